// A fish weighing the tied-on fly: how the fly matches the site's hatches,
// how the group's liking, selectivity, the tippet, a soaked fly, the leader
// and the skill turn that into an appeal, and what decides a take and the
// guide's comments on the way.
#include "fish/appraisal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/guide_state.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "said_log.h"
#include "sim/rod_line.h"

namespace {

using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::RecordSay;
using fishtest::Said;
using fishtest::SaidCount;

const int kMayfly = foodTypeFromKey("MAYFLY");
const int kCaddis = foodTypeFromKey("CADDIS");
const int kMidge = foodTypeFromKey("MIDGE");

constexpr uint16_t kFlyColour = Rgb565(10, 20, 10);
// A colour e steps from the fly's (e up to 31 on blue alone, then red).
uint16_t ColourAway(int e) {
    const int blue = e < 21 ? e : 21;
    const int red = e - blue;
    return Rgb565(10 + red, 20, 10 + blue);
}

// Hook sizes of naturals of these lengths (feet).
constexpr double kSize15 = 0.08;  // 0.08 / 0.00533 = 15.01
constexpr double kSize12 = 0.10;  // 18.76
constexpr double kSize18 = 0.066;

class AppraisalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        PinRandSeed(12345);
        SetSayHandler(RecordSay);
        gSaid.clear();

        // A floating mayfly, size 14, on an 8X tippet and a 10 ft leader.
        Tackle& t = GameTackle();
        t.flySlot = 0;
        t.flyLoaded = true;
        t.tiedFly.folder = "Test_Dun";
        t.tiedFly.type = kMayfly;
        t.tiedFly.sinkRate = 0.0;
        t.flySinkRate = 0.0;
        t.hookSize = 14;
        t.flyColour = kFlyColour;
        t.tippetX = 8;
        t.leaderLength = 120;

        SiteLife& life = CurrentVisit().site.life;
        life.groupCount = 1;
        Group().selectivity = 50;  // the match passes through unchanged
        Group().activity = 50;

        AddFish()->group = 0;
        Catch().flyPosition = {0.0, 30.0, -5.0};  // on the surface, 30 ft out
        StraightLeader();
    }
    void TearDown() override {
        ResetAll();
        SetSayHandler(nullptr);
        SetFishingHost(FishingHost{});
        UnpinRandSeed();
    }
    static void ResetAll() {
        ResetFish();
        ResetCatchState();
        ResetVisit();
        ResetTackle();
        ResetTacklePanel();
        ResetCastWatch();
        ResetSettingsState();
        ResetHiddenModes();
        ResetRodLine();
        ResetFishingScreen();
    }

    static FishGroup& Group() { return CurrentVisit().site.life.groups[0]; }
    // The group's liking for every food type comes from the fish.def.
    static void OwnPreference(int mayfly) {
        Group().hasOwnPreferences = true;
        Group().foodPreference[kMayfly] = mayfly;
    }
    static int AddHatch(int type, double length, int feeding, int images, uint16_t colour) {
        Visit& visit = CurrentVisit();
        Hatch& hatch = visit.site.life.hatch;
        const int i = hatch.foodItemCount++;
        FoodType& food = hatch.foodItems[i];
        food.type = type;
        food.length = length;
        food.feedingIntensity = feeding;
        food.imageCount = images;
        visit.images.hatchColour[i] = colour;
        return i;
    }

    // 20 ft of line, the leader starting at point 60 and the next-to-last
    // point 119; span feet of it lie straight on the water.
    static void LeaderOnWater(double span) {
        FlyLine& line = CurrentFlyLine();
        line.wholeFeet = 20;
        line.count = 120;
        line.pos[60] = {0.0, 20.0, -5.2};
        line.pos[119] = {0.0, 20.0 + span, -5.2};
    }
    static void StraightLeader() {
        LeaderOnWater(0.0);
        CurrentFlyLine().pos[60].z = -4.0;  // still in the air: counts as straight
    }

    // FlyScore once the fish has paid attention (the gate is the only draw).
    static int ScoreOnceSeen(int skill) {
        for (int i = 0; i < 1000; ++i) {
            const int s = FlyScore(0, skill);
            if (s != -1) return s;
        }
        ADD_FAILURE() << "the fish never looked at the fly";
        return -1;
    }
    static HatchMatchResult Match(int hatch, int group = 0, int skill = 0) {
        HatchMatchResult r;
        HatchMatch(hatch, group, skill, r);
        return r;
    }
    // Fly-choice comments of the last JudgeFly.
    static std::vector<Said> ChoiceComments() {
        std::vector<Said> out;
        for (const Said& s : gSaid)
            if (s.name.find("_FLY_CH") != std::string::npos) out.push_back(s);
        return out;
    }
};

// ---------------------------------------------------------------------------
// Natural size and colour distance

TEST(AppraisalMeasureTest, NaturalSizeTruncatesTheLengthInSteps) {
    struct Case {
        double length;
        int size;
    };
    const Case cases[] = {{0.0, 30}, {0.04, 23}, {0.066, 18}, {0.08, 15}, {0.1, 12}, {0.16, 0}, {0.2, -7}};
    for (const Case& c : cases) EXPECT_EQ(NaturalSize(c.length), c.size) << c.length;
}

TEST(AppraisalMeasureTest, ColourDistanceUsesFiveBitsOfEachChannel) {
    struct Case {
        uint16_t a, b;
        int distance;
    };
    const Case cases[] = {
        {0x0000, 0x0000, 0},
        {0xFFFF, 0x0000, 93},  // the far end
        {0x0000, 0xFFFF, 93},
        {0xF800, 0x0000, 31},                               // red alone
        {0x001F, 0x0000, 31},                               // blue alone
        {0x07E0, 0x0000, 31},                               // green's six bits count as five
        {0x0020, 0x0000, 0},                                // the lowest green bit is dropped
        {0x0040, 0x0000, 1},                                // the next one counts
        {Rgb565(10, 20, 5), Rgb565(12, 27, 1), 2 + 3 + 4},  // green 10 vs 13
        {Rgb565(12, 27, 1), Rgb565(10, 20, 5), 2 + 3 + 4},  // either way round
        {kFlyColour, ColourAway(12), 12},
        {kFlyColour, ColourAway(30), 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourDistance(c.a, c.b), c.distance) << std::hex << c.a << " " << c.b;
}

// ---------------------------------------------------------------------------
// Hatch match

TEST_F(AppraisalTest, SizeFactorFavoursAFlyOneOrTwoSizesSmaller) {
    AddHatch(kMayfly, kSize15, 100, 1, ColourAway(2));  // colour factor 1.0
    struct Case {
        int hook;  // d = hook - 15
        int value;
    };
    const Case cases[] = {{9, 20},   {10, 50},  {11, 50}, {12, 80}, {13, 80}, {14, 100}, {15, 100},
                          {16, 110}, {17, 110}, {18, 80}, {19, 50}, {20, 50}, {21, 20},  {2, 20}};
    for (const Case& c : cases) {
        GameTackle().hookSize = c.hook;
        const HatchMatchResult r = Match(0);
        EXPECT_EQ(r.value, c.value) << "hook " << c.hook;
        EXPECT_TRUE(r.matched);
        EXPECT_EQ(r.naturalSize, 15);
    }
}

TEST_F(AppraisalTest, ColourFactorAndGradeFollowTheColourDistance) {
    struct Case {
        int e;
        int value;  // of feeding intensity 100 at the right size
        int grade;
    };
    const Case cases[] = {{0, 110, 9}, {1, 100, 8}, {3, 100, 6}, {4, 90, 5},  {7, 90, 2},
                          {8, 75, 1},  {9, 75, 0},  {11, 75, 0}, {12, 40, 0}, {15, 40, 0},
                          {16, 10, 0}, {40, 10, 0}, {93, 10, 0}};
    for (const Case& c : cases) {
        ResetVisit();
        const uint16_t colour = c.e == 93 ? 0xFFFF : ColourAway(c.e);
        if (c.e == 93) GameTackle().flyColour = 0;
        AddHatch(kMayfly, kSize15, 100, 1, colour);
        GameTackle().hookSize = 15;
        const HatchMatchResult r = Match(0);
        EXPECT_EQ(r.value, c.value) << "e " << c.e;
        EXPECT_EQ(r.grade, c.grade) << "e " << c.e;
        GameTackle().flyColour = kFlyColour;
    }
}

TEST_F(AppraisalTest, GradeNineNeedsAnExactColourOnAMatchingHatch) {
    GameTackle().hookSize = 15;
    // A caddis of the fly's very colour does not match a mayfly.
    AddHatch(kCaddis, kSize15, 100, 1, kFlyColour);
    AddHatch(kMayfly, kSize15, 100, 1, ColourAway(5));
    AddHatch(kMayfly, kSize15, 30, 1, ColourAway(2));
    HatchMatchResult all = Match(-1);
    EXPECT_EQ(all.grade, 7);  // the closest colour of the mayflies
    EXPECT_EQ(all.value, 90);
    EXPECT_EQ(Match(0).value, 0);
    EXPECT_FALSE(Match(0).matched);

    // A hatch without pictures counts as an exact colour.
    AddHatch(kMayfly, kSize15, 50, 0, ColourAway(40));
    all = Match(-1);
    EXPECT_EQ(all.grade, 9);
    EXPECT_EQ(all.value, 90);
    EXPECT_EQ(Match(3).value, 55);
}

TEST_F(AppraisalTest, AllHatchesAddTheBasePreferenceScaledBySkill) {
    GameTackle().hookSize = 15;
    AddHatch(kMayfly, kSize15, 50, 1, ColourAway(2));
    AddHatch(kMayfly, kSize12, 80, 1, ColourAway(2));  // d = 3: 80 * 0.8 = 64
    Hatch& hatch = CurrentVisit().site.life.hatch;
    hatch.strongestInterest[kMayfly] = 90;
    Group().foodPreference[kMayfly] = 60;

    EXPECT_EQ(Match(0).value, 50);  // one hatch: no base
    EXPECT_EQ(Match(1).value, 64);
    struct Case {
        int group, skill, value;
    };
    const Case cases[] = {
        {0, 0, 64},   // the group's 60 is below the best hatch
        {-1, 0, 90},  // any group: the strongest interest
        {-1, 1, 67},  // 90 * 3 / 4
        {-1, 2, 64},  // 90 / 2 = 45, the hatch is better
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match(-1, c.group, c.skill).value, c.value) << c.group << " " << c.skill;

    // The hatches count the same at every skill; only the base is scaled.
    ResetVisit();
    CurrentVisit().site.life.hatch.strongestInterest[kMayfly] = 90;
    EXPECT_EQ(Match(-1, -1, 2).value, 45);
    EXPECT_FALSE(Match(-1, -1, 2).matched);
}

TEST_F(AppraisalTest, NaturalSizeIsThatOfTheHatchWithTheSmallestDifference) {
    GameTackle().hookSize = 14;
    AddHatch(kMayfly, kSize12, 10, 1, ColourAway(2));  // d = 2
    AddHatch(kMayfly, kSize15, 10, 1, ColourAway(2));  // d = -1
    EXPECT_EQ(Match(-1).naturalSize, 15);
    EXPECT_EQ(Match(0).naturalSize, 12);
}

TEST_F(AppraisalTest, WithoutAMatchingHatchTheCallersValuesStay) {
    AddHatch(kCaddis, kSize15, 100, 1, kFlyColour);
    Group().foodPreference[kMayfly] = 40;
    for (int hatch : {-1, 0, 1, 7}) {
        HatchMatchResult r;
        r.value = -9;
        r.naturalSize = 77;
        r.grade = 4;
        r.matched = true;
        HatchMatch(hatch, 0, 0, r);
        EXPECT_EQ(r.value, hatch == -1 ? 40 : 0) << hatch;
        EXPECT_EQ(r.naturalSize, 77) << hatch;
        EXPECT_EQ(r.grade, 4) << hatch;
        EXPECT_TRUE(r.matched) << hatch;
        r.matched = false;
        HatchMatch(hatch, 0, 0, r);
        EXPECT_FALSE(r.matched) << hatch;
    }
}

TEST_F(AppraisalTest, SmallFloatingFlyCountsAsAMidge) {
    Group().foodPreference[kMayfly] = 20;
    Group().foodPreference[kMidge] = 70;
    struct Case {
        int hook;
        double sinkRate;
        int base;            // no hatches
        bool matchesMidges;  // against a midge hatch
    };
    const Case cases[] = {
        {18, 0.0, 70, true},  {20, 0.0, 70, true}, {18, 1.0, 20, true},
        {16, 0.0, 20, false}, {24, 0.0, 70, true},
    };
    for (const Case& c : cases) {
        ResetVisit();
        CurrentVisit().site.life.groupCount = 1;
        Group().foodPreference[kMayfly] = 20;
        Group().foodPreference[kMidge] = 70;
        GameTackle().hookSize = c.hook;
        GameTackle().flySinkRate = c.sinkRate;
        GameTackle().tiedFly.sinkRate = c.sinkRate;
        EXPECT_EQ(Match(-1).value, c.base) << c.hook << " " << c.sinkRate;

        AddHatch(kMidge, kSize18, 100, 0, 0);
        const HatchMatchResult r = Match(-1);
        EXPECT_EQ(r.matched, c.matchesMidges) << c.hook << " " << c.sinkRate;
        if (c.hook == 18) {
            EXPECT_EQ(r.value, 110);
            EXPECT_EQ(r.naturalSize, 18);
        }
    }
}

// ---------------------------------------------------------------------------
// Fly score

TEST_F(AppraisalTest, AttentionGateIgnoresTheFlyMoreOftenAtHigherSkill) {
    OwnPreference(50);
    struct Case {
        int skill, gate;
        double ignored;  // share of draws rand % 100 above the gate
    };
    const Case cases[] = {{0, 100, 0.0}, {1, 50, 0.49}, {2, 20, 0.79}};
    const int trials = 5000;
    for (const Case& c : cases) {
        // A second generator from the same seed predicts each draw.
        PinRandSeed(777);
        Lcg shadow;
        shadow.seed(777);
        int ignored = 0, wrong = 0, atGate = 0;
        for (int i = 0; i < trials; ++i) {
            const int draw = shadow.next() % 100;
            atGate += draw == c.gate ? 1 : 0;
            const bool isIgnored = FlyScore(0, c.skill) == -1;
            ignored += isIgnored ? 1 : 0;
            wrong += isIgnored != (draw > c.gate) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "skill " << c.skill;
        if (c.gate < 100) {
            EXPECT_GT(atGate, 0) << "a draw equal to the gate comes up";
        }
        EXPECT_NEAR(static_cast<double>(ignored) / trials, c.ignored, 0.03) << "skill " << c.skill;
    }
}

TEST_F(AppraisalTest, OwnPreferencesTakeThePlaceOfTheHatches) {
    Group().foodPreference[kMayfly] = 80;
    GameTackle().hookSize = 15;
    AddHatch(kMayfly, kSize15, 100, 1, kFlyColour);  // a perfect match: 110

    EXPECT_EQ(ScoreOnceSeen(0), 110 * 5 + 50);
    Group().hasOwnPreferences = true;
    EXPECT_EQ(ScoreOnceSeen(0), 80 * 5 + 50);
    // Size and colour no longer matter.
    GameTackle().hookSize = 4;
    GameTackle().flyColour = 0xFFFF;
    EXPECT_EQ(ScoreOnceSeen(0), 80 * 5 + 50);
    Group().hasOwnPreferences = false;
    EXPECT_EQ(ScoreOnceSeen(0), 80 * 5 + 50);  // the base alone now
    Group().foodPreference[kMayfly] = 0;
    EXPECT_EQ(ScoreOnceSeen(0), 2 * 5 + 50);  // the hatch at d = -11 and e = 63: 20 x 0.10
}

TEST_F(AppraisalTest, SelectivityPunishesOrForgivesAPoorMatch) {
    struct Case {
        int match, selectivity, q;
    };
    const Case cases[] = {
        {60, 100, 20},                                                // 100 - 40 * 2
        {60, 75, 40},                                                 // 100 - 40 * 1.5
        {60, 50, 60},    {60, 49, 61},   {60, 20, 90}, {60, 0, 100},  // capped
        {100, 100, 100}, {10, 100, -80},  // a selective group and a poor fly: below zero
    };
    for (const Case& c : cases) {
        OwnPreference(c.match);
        Group().selectivity = c.selectivity;
        EXPECT_EQ(ScoreOnceSeen(0), c.q * 5 + 50) << c.match << " " << c.selectivity;
    }
}

TEST_F(AppraisalTest, FinerTippetRaisesTheScore) {
    OwnPreference(100);
    struct Case {
        int x, r;
    };
    const Case cases[] = {{-2, 0}, {-1, 10}, {0, 20}, {5, 70}, {8, 100}};
    for (const Case& c : cases) {
        GameTackle().tippetX = c.x;
        EXPECT_EQ(ScoreOnceSeen(0), c.r * 5 + 50) << c.x << "X";
    }
}

TEST_F(AppraisalTest, SoakedFloatingFlyLosesItsAppeal) {
    OwnPreference(90);
    struct Case {
        double sinkRate;
        float soak;
        int skill, score;
    };
    const Case cases[] = {
        {0.0, 5000.0f, 0, 90 * 5 + 50},  // not yet soaked
        {0.0, 5001.0f, 0, 30 * 5 + 50}, {0.0, 5001.0f, 1, 30 * 2 + 20},
        {0.0, 5001.0f, 2, 15},                                  // a third, then a half at expert
        {0.0, 5000.0f, 2, 90},          {1.5, 7500.0f, 2, 90},  // a sinking fly is meant to be wet
    };
    for (const Case& c : cases) {
        GameTackle().flySinkRate = c.sinkRate;
        GameTackle().tiedFly.sinkRate = c.sinkRate;
        Catch().flySoak = c.soak;
        EXPECT_EQ(ScoreOnceSeen(c.skill), c.score) << c.sinkRate << " " << c.soak << " skill " << c.skill;
    }
}

TEST_F(AppraisalTest, SlackLeaderRaisesTheScoreAboveBeginner) {
    OwnPreference(90);  // r = 90
    struct Case {
        double span;  // feet lying straight of the 10 ft leader; < 0: in the air
        int beginner, experienced, expert;
    };
    const Case cases[] = {
        {-1.0, 500, 200, 90},  // straight: unchanged
        {10.0, 500, 200, 90},  // straight on the water
        {5.0, 500, 200 * 100 / 75, 90 * 100 / 50},
        {3.33, 500, 200 * 100 / 66, 90 * 100 / 33},  // ratio 33.3 truncated
        {0.05, 500, 200 * 100 / 50, 90 * 100 / 1},   // ratio 0.5 counts as 1
        {0.0, 500, 200 * 100 / 50, 90 * 100 / 1},    // heaped on itself
    };
    for (const Case& c : cases) {
        if (c.span < 0.0) {
            StraightLeader();
        } else {
            LeaderOnWater(c.span);
        }
        EXPECT_EQ(ScoreOnceSeen(0), c.beginner) << c.span;
        EXPECT_EQ(ScoreOnceSeen(1), c.experienced) << c.span;
        EXPECT_EQ(ScoreOnceSeen(2), c.expert) << c.span;
    }
}

// ---------------------------------------------------------------------------
// Judging the fly

TEST_F(AppraisalTest, FishLeaveTheFlyAloneWhenItCannotBeTaken) {
    OwnPreference(100);  // a sure take once weighed
    double clock = 0.0;
    SetFishingHost(FishingHost{nullptr, nullptr, &clock, nullptr});
    ASSERT_TRUE(JudgeFly(0));

    struct Case {
        const char* what;
        int flySlot;
        bool instantTake, firstVisit;
        double clock;
        bool noClock, panelOpen;
        bool take;
    };
    const Case cases[] = {
        {"no fly", -1, false, false, 0.0, false, false, false},
        {"no fly, instant takes", -1, true, false, 0.0, false, false, false},
        {"instant takes", 0, true, true, 10.0, false, true, true},
        {"first visit, 90 s", 0, false, true, 90.0, false, false, false},
        {"first visit, 90.04 s", 0, false, true, 90.04, false, false, true},
        {"first visit, no clock", 0, false, true, 0.0, true, false, false},
        {"panel open", 0, false, false, 0.0, false, true, false},
    };
    for (const Case& c : cases) {
        GameTackle().flySlot = c.flySlot;
        Hidden().instantTake = c.instantTake;
        CurrentVisit().firstVisit = c.firstVisit;
        clock = c.clock;
        SetFishingHost(FishingHost{nullptr, nullptr, c.noClock ? nullptr : &clock, nullptr});
        Panel().panelOpen = c.panelOpen;
        CastWatch& watch = GuideCastWatch();
        watch.freshCastTimer = 0.5;
        watch.castCounted = true;
        gSaid.clear();
        EXPECT_EQ(JudgeFly(0), c.take) << c.what;
        if (!c.take || c.instantTake) {
            // Refused or taken outright before the guide looks at the cast.
            EXPECT_TRUE(gSaid.empty()) << c.what;
            EXPECT_EQ(GuideCastWatch().freshCastTimer, 0.5) << c.what;
        }
    }
}

TEST_F(AppraisalTest, DepthBandsPickTheGroupsFeedingHabit) {
    OwnPreference(100);
    enum Band { kSurface, kSubsurface, kBottom, kAny };
    struct Case {
        double z;
        Band band;
    };
    const Case cases[] = {
        {-7.5, kBottom},  {-7.0, kSubsurface}, {-6.0, kSubsurface}, {-5.05, kSubsurface},
        {-5.0, kSurface}, {-4.96, kSurface},   {-4.95, kAny},       {-3.0, kAny},
    };
    for (const Case& c : cases) {
        Catch().flyPosition.z = c.z;
        // Only the expected band is fed on: every fish takes. Then every band
        // but that one: the fish refuse (rand % 100 above 0), except where no
        // band applies.
        for (bool fedOn : {true, false}) {
            Group().feedOnSurface = (c.band == kSurface) == fedOn ? 100 : 0;
            Group().feedSubsurface = (c.band == kSubsurface) == fedOn ? 100 : 0;
            Group().feedOnBottom = (c.band == kBottom) == fedOn ? 100 : 0;
            int takes = 0;
            for (int i = 0; i < 100; ++i) takes += JudgeFly(0) ? 1 : 0;
            if (fedOn || c.band == kAny) {
                EXPECT_EQ(takes, 100) << "z " << c.z;
            } else {
                EXPECT_LT(takes, 10) << "z " << c.z;
            }
        }
    }
}

TEST_F(AppraisalTest, FishTurnedAwayByDepthSayNothingOfTheFly) {
    GameTackle().tippetX = -2;  // score 50: grade 2
    Group().activity = 200;     // would always take
    Group().feedSubsurface = 30;
    Catch().flyPosition.z = -6.0;
    int takes = 0;
    for (int i = 0; i < 400; ++i) {
        gSaid.clear();
        const bool take = JudgeFly(0);
        takes += take ? 1 : 0;
        const std::vector<Said> said = ChoiceComments();
        if (take) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].name, "GOOD_FLY_CHOICE_ACCEPTED");
        } else {
            EXPECT_TRUE(said.empty());
        }
    }
    EXPECT_NEAR(takes / 400.0, 0.31, 0.06);
}

TEST_F(AppraisalTest, GuideGradesTheFlyChoiceAfterTheFishDecides) {
    GameSettings().skill = 2;  // the score is the match itself on a straight 8X leader
    struct Case {
        int match;
        const char* accepted;
        const char* rejected;
    };
    const Case cases[] = {
        {5, "POOR_FLY_CHOICE_ACCEPTED", "POOR_FLY_CHOICE_REJECTED"},
        {25, "FAIR_FLY_CHOICE_ACCEPTED", "FAIR_FLY_CHOICE_REJECTED"},
        {45, "GOOD_FLY_CHOICE_ACCEPTED", "GOOD_FLY_CHOICE_REJECTED"},
        {65, "VERY_GOOD_FLY_CHIOCE_ACCEPTED", "VERY_GOOD_FLY_CHIOCE_REJECTED"},
        {99, "GREAT_FLY_CHOICE_ACCEPTED", "GREAT_FLY_CHOICE_REJECTED"},
        {100, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        OwnPreference(c.match);
        for (bool take : {true, false}) {
            Group().activity = take ? 10000 : 0;
            const char* expected = take ? c.accepted : c.rejected;
            std::vector<Said> said;
            bool result = false;
            // Past the expert's attention gate a take or a comment shows the fish weighed the fly.
            for (int i = 0; i < 1000; ++i) {
                gSaid.clear();
                result = JudgeFly(0);
                said = ChoiceComments();
                if (take ? result : !said.empty()) break;
            }
            if (expected == nullptr) {
                EXPECT_TRUE(said.empty()) << c.match << " " << take;
                continue;
            }
            EXPECT_EQ(result, take) << c.match;
            ASSERT_EQ(said.size(), 1u) << c.match << " " << take;
            EXPECT_EQ(said[0].name, expected);
            EXPECT_EQ(said[0].chance, take ? 30 : 50);
            EXPECT_FALSE(said[0].force);
        }
    }
}

TEST_F(AppraisalTest, NoFlyChoiceCommentWhileAnotherFishIsOn) {
    GameTackle().tippetX = -2;  // score 50: grade 2
    Group().activity = 0;       // never takes
    EXPECT_FALSE(JudgeFly(0));
    ASSERT_EQ(ChoiceComments().size(), 1u);
    EXPECT_EQ(ChoiceComments()[0].name, "GOOD_FLY_CHOICE_REJECTED");

    Catch().hookedFish = 1;
    gSaid.clear();
    EXPECT_FALSE(JudgeFly(0));
    Group().activity = 200;
    EXPECT_TRUE(JudgeFly(0));
    EXPECT_TRUE(gSaid.empty());
}

// The guide as RecordSay hears it, except that the comments whose names
// begin with one of the refused prefixes lose their roll.
std::vector<std::string> gRefused;
bool RefusingSay(const char* name, int chance, bool force) {
    RecordSay(name, chance, force);
    for (const std::string& prefix : gRefused)
        if (std::string(name).rfind(prefix, 0) == 0) return false;
    return true;
}

TEST_F(AppraisalTest, FirstFishToSeeAFreshCastCommentsOnIt) {
    OwnPreference(100);  // score 550: no fly-choice comment
    struct Tried {
        const char* prefix;  // the comment, a family when it ends in "_"
        int chance;
    };
    struct Case {
        const char* what;
        bool counted, soft;
        double y;
        std::vector<std::string> refused;
        std::vector<Tried> tried;  // in order
    };
    const Tried good{"GOOD_CAST_", 70}, softCast{"SOFT_CAST_", 70}, great{"GREAT_CAST", 30};
    const Case cases[] = {
        {"good cast", true, false, 30.0, {}, {good}},
        {"soft landing", true, true, 30.0, {}, {softCast}},
        {"long cast", true, true, 50.5, {}, {great}},
        {"50 ft is not long", true, false, 50.0, {}, {good}},
        {"cast not counted", false, true, 60.0, {}, {}},
        // A comment that loses its roll leaves the way to the plainer ones.
        {"soft landing not heard", true, true, 30.0, {"SOFT_CAST_"}, {softCast, good}},
        {"long cast not heard", true, false, 50.5, {"GREAT_CAST"}, {great, good}},
        {"long soft cast not heard", true, true, 50.5, {"GREAT_CAST"}, {great, softCast}},
        {"long soft cast, neither heard",
         true,
         true,
         50.5,
         {"GREAT_CAST", "SOFT_CAST_"},
         {great, softCast, good}},
    };
    SetSayHandler(RefusingSay);
    for (const Case& c : cases) {
        ResetCastWatch();
        CastWatch& watch = GuideCastWatch();
        watch.freshCastTimer = 1.96;
        watch.castCounted = c.counted;
        watch.softLanding = c.soft;
        Catch().flyPosition.y = c.y;
        gRefused = c.refused;
        gSaid.clear();
        EXPECT_TRUE(JudgeFly(0)) << c.what;
        EXPECT_EQ(watch.freshCastTimer, 99.0) << c.what;
        EXPECT_TRUE(watch.fishSawCast) << c.what;
        EXPECT_EQ(watch.goodCastRun, c.counted ? 1 : 0) << c.what;
        EXPECT_EQ(watch.castInRun, c.counted) << c.what;
        ASSERT_EQ(gSaid.size(), c.tried.size()) << c.what;
        for (size_t k = 0; k < c.tried.size(); ++k) {
            const std::string prefix = c.tried[k].prefix;
            EXPECT_EQ(gSaid[k].name.substr(0, prefix.size()), prefix) << c.what;
            if (prefix.back() != '_') {
                EXPECT_EQ(gSaid[k].name, prefix) << c.what;
            }
            EXPECT_EQ(gSaid[k].chance, c.tried[k].chance) << c.what;
        }
    }
    gRefused.clear();
}

TEST_F(AppraisalTest, LaterFishNoticeTheFlyNearThem) {
    OwnPreference(100);
    CastWatch& watch = GuideCastWatch();
    watch.freshCastTimer = 2.0;  // no longer fresh
    watch.castCounted = true;
    EXPECT_TRUE(JudgeFly(0));
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_EQ(gSaid[0].name.rfind("FLY_NEAR_FISH_", 0), 0u) << gSaid[0].name;
    EXPECT_EQ(gSaid[0].chance, 50);
    EXPECT_EQ(watch.freshCastTimer, 2.0);
    EXPECT_EQ(watch.goodCastRun, 0);

    // Nothing while a fish is on, or after a cast that did not count.
    Catch().hookedFish = 1;
    gSaid.clear();
    JudgeFly(0);
    Catch().hookedFish = -1;
    watch.castCounted = false;
    JudgeFly(0);
    EXPECT_TRUE(gSaid.empty());
}

TEST_F(AppraisalTest, ThirdCountedCastInARowEarnsGoodCasting) {
    OwnPreference(100);
    CastWatch& watch = GuideCastWatch();
    auto cast = [&] {
        // What the guide does as a counting cast lands.
        watch.freshCastTimer = 0.0;
        watch.castCounted = true;
        watch.castInRun = false;
        gSaid.clear();
        JudgeFly(0);
        JudgeFly(0);  // a second fish sees the same cast
    };
    auto praised = [] {
        int n = 0;
        for (const Said& s : gSaid)
            if (s.name == "GOOD_CASTING") {
                EXPECT_EQ(s.chance, 100);
                ++n;
            }
        return n;
    };
    cast();
    cast();
    EXPECT_EQ(watch.goodCastRun, 2);
    EXPECT_EQ(praised(), 0);
    cast();
    EXPECT_EQ(watch.goodCastRun, 3);
    EXPECT_EQ(praised(), 1);

    // The same cast fresh again is not counted twice, and a fourth is not praised again.
    watch.freshCastTimer = 0.0;
    gSaid.clear();
    JudgeFly(0);
    EXPECT_EQ(watch.goodCastRun, 3);
    cast();
    EXPECT_EQ(watch.goodCastRun, 4);
    EXPECT_EQ(praised(), 0);
}

TEST_F(AppraisalTest, BeginnerTakeChanceNeverBelowAQuarterAtActivityFifty) {
    // The worst flies an unselective group can be offered all score 50: a
    // draw below 2500 of rand % 10000. The 15-bit generator makes the low
    // remainders a little likelier, so that is 30.5 %, not 25 %.
    auto chance = [](int below) {
        int n = 0;
        for (int v = 0; v < 32768; ++v) n += v % 10000 < below ? 1 : 0;
        return n / 32768.0;
    };
    struct Case {
        const char* what;
        int tippetX;
        float soak;
        bool poorHatch;
        double span;
        int score;
    };
    const Case cases[] = {
        {"no liking, 50 lb leader", -2, 0.0f, false, 10.0, 50},
        {"soaked on a 30 lb leader", -1, 7000.0f, false, 10.0, 50},
        {"a hatch it matches badly", -2, 0.0f, true, 10.0, 50},
        {"slack leader", -2, 0.0f, false, 0.0, 50},
        {"a poor fly on 5X", 5, 0.0f, true, 10.0, 55},  // 2 x 7 / 10 = 1
    };
    const int trials = 4000;
    for (const Case& c : cases) {
        ResetVisit();
        CurrentVisit().site.life.groupCount = 1;
        if (c.poorHatch) {
            GameTackle().hookSize = 4;
            AddHatch(kMayfly, kSize15, 100, 1, 0xFFFF);  // 20 x 0.10 = 2
        }
        GameTackle().tippetX = c.tippetX;
        Catch().flySoak = c.soak;
        LeaderOnWater(c.span);
        int takes = 0;
        for (int i = 0; i < trials; ++i) takes += JudgeFly(0) ? 1 : 0;
        const double rate = static_cast<double>(takes) / trials;
        EXPECT_GE(rate, 0.25) << c.what;
        EXPECT_NEAR(rate, chance(50 * c.score), 0.025) << c.what;
    }
}

TEST(AppraisalAdviceTest, AdviceNamesForTheGrades) {
    EXPECT_STREQ(FlyChoiceAdvice(0, true), "POOR_FLY_CHOICE_ACCEPTED");
    EXPECT_STREQ(FlyChoiceAdvice(3, false), "VERY_GOOD_FLY_CHIOCE_REJECTED");
    EXPECT_EQ(FlyChoiceAdvice(5, true), nullptr);
    EXPECT_EQ(FlyChoiceAdvice(-1, false), nullptr);
    EXPECT_STREQ(FlyMatchAdvice(0), "FLY_MATCH_0");
    EXPECT_STREQ(FlyMatchAdvice(7), "FLY_MATCH_7");
    EXPECT_STREQ(FlyMatchAdvice(12), "FLY_MATCH_9");
}

}  // namespace
