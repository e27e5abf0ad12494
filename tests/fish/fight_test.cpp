// The fight: the hooked fish's weight and strength, the line tension, the
// fish tiring and getting its second wind, the break and drag check,
// landing and the force feedback.
#include "fish/fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "fish/water_fixture.h"
#include "platform/input.h"
#include "platform/input_haptic.h"
#include "platform/random.h"
#include "platform/window.h"
#include "records/catch_record.h"
#include "records/challenge_state.h"
#include "reset_modules.h"
#include "said_log.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"

namespace {

using fishtest::Cell;

using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::RecordSay;
using fishtest::Said;
using fishtest::SaidCount;

// Filled by ReceiveCatch, which stands in for the catch records. SetUp empties it, and a test that
// lands several fish has to clear it between them, or an earlier catch would pass for the new one.
std::vector<LandedFish> gLanded;
void ReceiveCatch(const LandedFish& fish) {
    gLanded.push_back(fish);
}

// 4 ft deep for x < 0, 0.6 ft for 0 <= x < 10, 0.2 ft beyond.
Cell StepsToTheShallows(double x, double) {
    // The first value of a cell is the depth in tenths of a foot, so 40 gives 4 ft and 6 gives 0.6
    // ft. Only x matters, so a test picks deep or shallow water by the x it gives the fish.
    if (x < 0.0) return {40, 0, 0};
    if (x < 10.0) return {6, 0, 0};
    return {2, 0, 0};
}

// Base for the fight tests. The modules under test keep their state in globals reached through
// Catch(), Fight(), GameTackle() and the like, so the fixture resets them on both sides of a test
// and then sets one known outfit: a 6-weight rod, a 5X tippet and a fly in slot 0.
class FightTest : public fishtest::WaterFixture {
  protected:
    void SetUp() override {
        WaterFixture::SetUp();
        ResetModules();
        SetSayHandler(RecordSay);
        SetCatchReceiver(ReceiveCatch);
        gSaid.clear();
        gLanded.clear();
        LoadMap(StepsToTheShallows);
        GameTackle().rodWeight = 6;
        GameTackle().flySlot = 0;
        GameTackle().tippetX = 5;
        SetTippet(5);
        // Far above the few pounds an ordinary stretch gives, so the drag does not pay out line in
        // tests about something else. Tests of the drag lower it themselves.
        Catch().drag = 100.0;
    }
    // Handlers and host are taken away as well as the state. One landing test gives the host the
    // address of a local variable, which must not be kept once that test has returned.
    void TearDown() override {
        ResetModules();
        SetSayHandler(nullptr);
        SetCatchReceiver(nullptr);
        SetFishingHost({});
        WaterFixture::TearDown();
    }
    static void ResetModules() { fishtest::ResetCatchModules(); }
    // A hooked fish at p; the rod tip is at the origin.
    static int Hook(Vec3 p, double length = 1.0) {
        Fish* f = AddFish();
        f->position = p;
        f->destination = p;
        f->home = p;
        f->length = length;
        f->weight = 1.0;
        f->strength = 1.0;
        Catch().hookedFish = FishCount() - 1;
        Catch().fishOn = true;
        return FishCount() - 1;
    }
};

// ---------------------------------------------------------------------------
// Weight and strength

TEST_F(FightTest, StrengthFromLengthWithTheSmallFishBonus) {
    const struct {
        double feet;
        int inches;
        // Expected strength per pound before the other factors. The values fit 1.5 plus 0.1 for
        // each inch under 15: a 10 inch fish gets 1.5 + 0.5 = 2.0 and a 6 inch fish 1.5 + 0.9 =
        // 2.4, while 15 and 20 inches stay at 1.5.
        double k;
    } cases[] = {{1.25, 15, 1.5}, {10.0 / 12.0, 10, 2.0}, {20.0 / 12.0, 20, 1.5}, {6.0 / 12.0, 6, 2.4}};
    // The group's strength is a percentage, so 200 doubles the result. That is the factor 2.0 in
    // the expectation below.
    CurrentVisit().site.life.groups[0].strength = 200;
    for (const auto& k : cases) {
        ResetFish();
        // The tiny addition keeps a length such as 10/12 ft from falling just under 10 inches when
        // it is cut down to whole inches.
        const int fish = Hook({0.0, 20.0, -6.0}, k.feet + 1e-9);
        constexpr uint32_t kSeed = 77;
        Lcg mirror;
        mirror.seed(kSeed);
        mirror.next();  // the draw spent before the girth
        // Girth is 60 to 69 percent of the length. With a draw of 5, a 10 inch fish has a girth of
        // 6.5 inches and weighs 6.5 * 6.5 * 10 / 800, about 0.53 lb. The mirror generator must
        // make its draws in the same order as ComputeHookedFishStrength, so an extra draw there
        // breaks this test.
        const double girth = (mirror.next() % 10 + 60) / 100.0 * k.inches;
        SeedRand(kSeed);

        ComputeHookedFishStrength();

        const Fish& f = FishAt(fish);
        EXPECT_NEAR(f.weight, girth * girth * k.inches / 800.0, 1e-9) << k.inches;
        // Long fish are weaker for their weight, by the cube of length over 36 inches. At 20
        // inches the factor is about 0.95, at 10 inches about 0.99.
        const double longFish = 1.0 - 0.3 * std::pow(k.inches / 36.0, 3.0);
        EXPECT_NEAR(f.strength / f.weight, k.k * 2.0 * longFish, 1e-9) << k.inches;
        EXPECT_DOUBLE_EQ(Catch().initialStrength, f.strength) << k.inches;
    }
}

// At 40 inches the cubic factor would be about 0.59, but the expected value is 0.7, so the loss
// stops growing once the fish reaches 36 inches. The group's strength is left at the fixture's
// value, which counts as 100 percent here.
TEST_F(FightTest, GirthIsTheSecondDrawAndVeryLongFishLoseAThird) {
    // Seeds whose first and second draws give different girths, so the
    // skipped draw shows in the weight.
    const int fish = Hook({0.0, 20.0, -6.0}, 40.0 / 12.0 + 1e-9);
    int checked = 0;
    for (uint32_t seed = 1; seed < 40 && checked < 5; ++seed) {
        Lcg mirror;
        mirror.seed(seed);
        const int first = mirror.next() % 10, second = mirror.next() % 10;
        if (first == second) continue;
        ++checked;
        SeedRand(seed);
        ComputeHookedFishStrength();
        const double girth = (second + 60) / 100.0 * 40;
        EXPECT_NEAR(FishAt(fish).weight, girth * girth * 40 / 800.0, 1e-9) << seed;
        EXPECT_NEAR(FishAt(fish).strength, FishAt(fish).weight * 1.5 * 0.7, 1e-9) << seed;
    }
    // Guards against the loop skipping its way to the end and passing without having compared five
    // fish.
    EXPECT_EQ(checked, 5);
}

// ---------------------------------------------------------------------------
// Tension

TEST_F(FightTest, TensionGrowsWithTheSquareOfTheStretch) {
    // The fish is 20 ft from the rod tip, so stretch is 20 minus the line out. With 15 ft out and
    // a 6-weight the tension is 5 * 5 * 0.05 * 6 * 0.2 = 1.5 lb; a 3-weight gives half of that.
    // Line beyond 20 ft becomes slack instead, and at exactly 20 ft both are zero.
    CatchState& c = Catch();
    const struct {
        double lineOut;
        int rodWeight;
        double tension, slack;
    } cases[] = {
        {15.0, 6, 25 * 0.05 * 6 * 0.2, 0.0},
        {18.0, 6, 4 * 0.05 * 6 * 0.2, 0.0},
        {15.0, 3, 25 * 0.05 * 3 * 0.2, 0.0},
        {25.0, 6, 0.0, 5.0},
        {20.0, 6, 0.0, 0.0},
    };
    Hook({0.0, 20.0, 0.0});
    for (const auto& k : cases) {
        GameTackle().rodWeight = k.rodWeight;
        c.lineOut = k.lineOut;
        // A stale value, so the test also shows that a tight line sets the slack back to zero.
        c.slack = 99.0;
        UpdateTension();
        EXPECT_NEAR(c.tension, k.tension, 1e-9) << k.lineOut;
        EXPECT_NEAR(c.slack, k.slack, 1e-9) << k.lineOut;
        // StretchForTension undoes the formula for the current rod weight. It is only checked on a
        // tight line, because zero tension fits a whole range of line lengths.
        if (k.tension > 0.0) {
            EXPECT_NEAR(StretchForTension(k.tension), 20.0 - k.lineOut, 1e-9);
        }
    }
}

// With a snag the distance runs to snagPoint in place of a fish: 12 ft away with 10 ft out is 2 ft
// of stretch, or 0.24 lb. With neither fish nor snag the old tension must not linger.
TEST_F(FightTest, TensionOnASnagAndOnNothing) {
    CatchState& c = Catch();
    c.lineOut = 10.0;
    c.snagged = true;
    c.snagPoint = {0.0, 12.0, 0.0};
    UpdateTension();
    EXPECT_NEAR(c.tension, 4 * 0.05 * 6 * 0.2, 1e-9);
    c.snagged = false;
    UpdateTension();
    EXPECT_DOUBLE_EQ(c.tension, 0.0);
}

TEST_F(FightTest, HighTensionNearTheTippetsStrength) {
    CatchState& c = Catch();
    Hook({0.0, 20.0, 0.0});
    // The two line lengths are worked back from tensions of 79 and 81 percent of the tippet's
    // nominal strength, which puts the warning's threshold of about 80 percent between them.
    c.lineOut = 20.0 - StretchForTension(0.79 * c.tippetNominal);
    UpdateTension();
    EXPECT_EQ(SaidCount("HIGH_TENSION"), 0);
    c.lineOut = 20.0 - StretchForTension(0.81 * c.tippetNominal);
    UpdateTension();
    EXPECT_EQ(SaidCount("HIGH_TENSION"), 1);
}

// ---------------------------------------------------------------------------
// Fight step

TEST_F(FightTest, TiringUnderTensionStopsAtTheFloor) {
    CatchState& c = Catch();
    const int fish = Hook({-3.0, 40.0, -6.0});
    CurrentVisit().site.life.groups[0].stamina = 1;  // tires fast
    FishAt(fish).strength = 0.5;
    c.initialStrength = 0.5;
    // Marks the second wind as already decided. Otherwise the fish could get its starting strength
    // back on the way down, and the check that strength never rises would fail.
    c.secondWindChecked = true;
    double last = FishAt(fish).strength;
    bool fell = false;
    for (int n = 0; n < 100; ++n) {
        // Keep the line tight.
        c.lineOut = std::max(0.0, Distance(CurrentRod().tip, FishAt(fish).position) - 3.0);
        FightStep(fish);
        const double s = FishAt(fish).strength;
        ASSERT_GE(s, 0.02);
        ASSERT_LE(s, last + 1e-12);
        fell = fell || s < last;
        last = s;
    }
    EXPECT_TRUE(fell);
    EXPECT_DOUBLE_EQ(last, 0.02);
}

TEST_F(FightTest, ASlackLineDoesNotTireTheFish) {
    CatchState& c = Catch();
    const int fish = Hook({-3.0, 30.0, -6.0});
    FishAt(fish).strength = 0.5;
    c.initialStrength = 0.5;
    for (int n = 0; n < 50; ++n) {
        // Twenty feet more line than distance keeps the tension at zero wherever the fish swims.
        // Strength must then stay exactly at 0.5, so tiring comes from the line and not from time
        // alone.
        c.lineOut = Distance(CurrentRod().tip, FishAt(fish).position) + 20.0;
        FightStep(fish);
    }
    EXPECT_DOUBLE_EQ(FishAt(fish).strength, 0.5);
}

TEST_F(FightTest, SecondWindComesAtMostOnceAndRestoresTheStart) {
    // The share is current strength over starting strength. At a quarter the fish recovers even
    // with 40 ft of line out; at 45 percent it recovers with 10 ft out but not with 40. A group
    // whose secondWind is 0 gets none, however tired the fish is.
    const struct {
        const char* what;
        int secondWind;
        double share;
        double lineOut;
        bool restored;
    } cases[] = {
        {"worn out", 100, 0.25, 40.0, true},
        {"half spent near the angler", 100, 0.45, 10.0, true},
        {"half spent far off", 100, 0.45, 40.0, false},
        {"species without one", 0, 0.1, 40.0, false},
    };
    for (const auto& k : cases) {
        ResetFish();
        // The one-time mark lives in the catch state. Without this reset the first case would use
        // up the second wind for the later ones.
        ResetCatchState();
        SetTippet(0);
        CurrentVisit().site.life.groups[0].secondWind = k.secondWind;
        const int fish = Hook({-3.0, 45.0, -6.0});
        CatchState& c = Catch();
        c.initialStrength = 2.0;
        FishAt(fish).strength = 2.0 * k.share;
        c.lineOut = k.lineOut;
        FightStep(fish);
        EXPECT_EQ(c.secondWindOn, k.restored) << k.what;
        if (k.restored) {
            EXPECT_DOUBLE_EQ(FishAt(fish).strength, 2.0) << k.what;
            // Worn out again: no second second wind.
            FishAt(fish).strength = 0.2;
            c.lineOut = 10.0;
            FightStep(fish);
            EXPECT_LT(FishAt(fish).strength, 0.21) << k.what;
        } else {
            EXPECT_LE(FishAt(fish).strength, 2.0 * k.share) << k.what;
        }
    }
}

TEST_F(FightTest, ARodHeldLowTooLongDrawsAComment) {
    const int fish = Hook({-3.0, 45.0, -6.0});
    // More line than distance, so the line stays slack while the rod is held low.
    Catch().lineOut = 100.0;
    SetRodAngles(10.0, 0.0);
    for (int n = 0; n < 70; ++n) FightStep(fish);  // 2.8 s
    EXPECT_EQ(SaidCount("FIGHTING_ROD_ANGLE"), 0);
    // The seven extra steps reach 3.08 s, so the limit of about 3 s falls among them. The loop
    // stops at the comment itself, so that the next check sees the timer just after its reset and
    // before it counts up again.
    for (int n = 0; n < 7 && SaidCount("FIGHTING_ROD_ANGLE") == 0; ++n) FightStep(fish);
    EXPECT_EQ(SaidCount("FIGHTING_ROD_ANGLE"), 1);
    EXPECT_DOUBLE_EQ(Fight().rodLowSeconds, 0.0);
    SetRodAngles(45.0, 0.0);
    FightStep(fish);
    EXPECT_DOUBLE_EQ(Fight().rodLowSeconds, 0.0);
}

TEST_F(FightTest, ALineHarderThanTheFishDrawsItIn) {
    CatchState& c = Catch();
    const int fish = Hook({0.0, 30.0, -5.5});
    FishAt(fish).strength = 0.05;
    FishAt(fish).weight = 1.0;
    FishAt(fish).speed = 0.0;
    c.initialStrength = 0.05;
    c.secondWindChecked = true;
    // The fish is 30.5 ft from the tip, so the stretch is 3.5 ft and the pull about 0.74 lb
    // against a strength of 0.05.
    c.lineOut = 27.0;
    const double before = Distance(CurrentRod().tip, FishAt(fish).position);
    FightStep(fish);
    EXPECT_LT(Distance(CurrentRod().tip, FishAt(fish).position), before);
}

// ---------------------------------------------------------------------------
// Break check

class FightBreakTest : public FightTest {
  protected:
    // Frames over the limit until the line breaks, averaged over trials.
    double MeanFramesToBreak(int difficulty) {
        constexpr int kTrials = 2000;
        long frames = 0;
        for (int t = 0; t < kTrials; ++t) {
            ResetFish();
            Hook({0.0, 30.0, -6.0});
            CatchState& c = Catch();
            c.difficulty = difficulty;
            c.tippetStrength = c.tippetNominal;
            GameTackle().flySlot = 0;
            int n = 0;
            while (c.hookedFish >= 0 && n < 1000) {
                c.tension = 2.0 * c.tippetNominal;
                BreakCheck();
                ++n;
            }
            frames += n;
        }
        return static_cast<double>(frames) / kTrials;
    }
};

TEST_F(FightBreakTest, OverTheLimitTheLineBreaksSoonerForExperts) {
    // With a fixed chance per frame the mean wait is one over that chance, so a mean near 12 is
    // about 1 in 12 for a beginner and a mean near 2 is 1 in 2 at difficulty 5. An expert's mean
    // must still lie above 1.0, so not every first frame breaks the line. Over 2000 trials the
    // beginner's mean strays by roughly 0.26, well inside the limits.
    const double beginner = MeanFramesToBreak(0);
    EXPECT_GT(beginner, 11.0);
    EXPECT_LT(beginner, 13.0);
    const double experienced = MeanFramesToBreak(5);
    EXPECT_GT(experienced, 1.8);
    EXPECT_LT(experienced, 2.2);
    const double expert = MeanFramesToBreak(10);
    EXPECT_GT(expert, 1.0);
    EXPECT_LT(expert, 1.2);
}

TEST_F(FightBreakTest, ABreakLosesFishAndFly) {
    CatchState& c = Catch();
    Hook({0.0, 30.0, -6.0});
    c.difficulty = 10;
    int frames = 0;
    while (c.hookedFish >= 0 && frames < 100) {
        c.tension = 6.0;
        BreakCheck();
        ++frames;
    }
    EXPECT_EQ(c.hookedFish, -1);
    EXPECT_DOUBLE_EQ(c.tension, 0.0);
    EXPECT_EQ(GameTackle().flySlot, -1);
    EXPECT_EQ(Challenge().breakOffs, 1);
    // The comment has numbered variants and SaidCount matches on the part of the name given, so
    // this counts whichever variant was picked.
    EXPECT_EQ(SaidCount("FISH_BROKE_LINE_"), 1);
    EXPECT_EQ(SaidCount("SNAG_BROKE_LINE"), 0);
}

TEST_F(FightBreakTest, HeavyTippetsNeverGiveTheFifthBreakComment) {
    // The fifth variant is heard only from 1X on; 0X and heavier tippets must never draw it. If
    // the variants are picked evenly, 300 breaks make it practically certain that a permitted one
    // turns up.
    const struct {
        int tippetX;
        bool fifthHeard;
    } cases[] = {{-2, false}, {-1, false}, {0, false}, {1, true}, {5, true}};
    for (const auto& k : cases) {
        gSaid.clear();
        GameTackle().tippetX = k.tippetX;
        for (int n = 0; n < 300; ++n) {
            ResetFish();
            Hook({0.0, 30.0, -6.0});
            Catch().difficulty = 10;
            while (Catch().hookedFish >= 0) {
                // Tension is a thousand times the tippet's strength and difficulty is at expert
                // level, so the inner loop ends after a frame or two.
                Catch().tension = 1000.0;
                Catch().tippetStrength = 1.0;
                BreakCheck();
            }
        }
        EXPECT_EQ(SaidCount("FISH_BROKE_LINE_"), 300) << k.tippetX;
        EXPECT_EQ(SaidCount("FISH_BROKE_LINE_5") > 0, k.fifthHeard) << k.tippetX;
        EXPECT_EQ(SaidCount("FISH_BROKE_LINE_6"), 0);
    }
}

TEST_F(FightBreakTest, GraceFramesHoldTheFirstJerk) {
    CatchState& c = Catch();
    Hook({0.0, 30.0, -6.0});
    c.difficulty = 10;
    // Each check under load uses up one grace frame. The fish must survive exactly these twelve,
    // even at 100 lb and expert difficulty, and the line can break from the thirteenth on.
    c.graceFrames = 12;
    for (int n = 0; n < 12; ++n) {
        c.tension = 100.0;
        BreakCheck();
        ASSERT_EQ(c.hookedFish, 0) << n;
    }
    EXPECT_EQ(c.graceFrames, 0);
    for (int n = 0; n < 50 && c.hookedFish >= 0; ++n) {
        c.tension = 100.0;
        BreakCheck();
    }
    EXPECT_EQ(c.hookedFish, -1);
}

TEST_F(FightBreakTest, GraceDoesNotProtectASnaggedLine) {
    CatchState& c = Catch();
    c.difficulty = 10;  // experts never pull a snag free by force
    c.snagged = true;
    c.snagPoint = {0.0, 30.0, -6.0};
    c.graceFrames = 12;
    for (int n = 0; n < 50 && GameTackle().flySlot >= 0; ++n) {
        c.tension = 100.0;
        BreakCheck();
    }
    EXPECT_EQ(GameTackle().flySlot, -1);
    EXPECT_EQ(SaidCount("SNAG_BROKE_LINE"), 1);
    EXPECT_EQ(SaidCount("FISH_BROKE_LINE_"), 0);
    EXPECT_FALSE(c.snagged);
    // Frames are left over, so the break came while a hooked fish would still have been protected.
    EXPECT_GT(c.graceFrames, 0);
}

TEST_F(FightBreakTest, ASoftSnagFreesAsSoonAsTheLineTightens) {
    CatchState& c = Catch();
    c.snagged = c.softSnag = true;
    // With no pull the soft snag must hold; 0.3 lb is already enough to free it. It goes without a
    // comment, unlike a hard snag.
    c.tension = 0.0;
    BreakCheck();
    EXPECT_TRUE(c.snagged);
    c.tension = 0.3;
    BreakCheck();
    EXPECT_FALSE(c.snagged);
    EXPECT_FALSE(c.softSnag);
    EXPECT_DOUBLE_EQ(c.tension, 0.0);
    EXPECT_TRUE(gSaid.empty());
}

TEST_F(FightBreakTest, HardSnagsComeFreeUnderForceBelowExpert) {
    const struct {
        int difficulty;
        bool freedByForce;
    } cases[] = {{0, true}, {5, true}, {10, false}};
    for (const auto& k : cases) {
        gSaid.clear();
        int freed = 0, broken = 0;
        for (int n = 0; n < 2000; ++n) {
            // The reset also wipes the tippet, drag and difficulty, so they are set again after
            // it. The fly is part of the tackle and is put back separately.
            ResetCatchState();
            SetTippet(5);
            Catch().drag = 100.0;
            Catch().difficulty = k.difficulty;
            Catch().snagged = true;
            Catch().snagPoint = {0.0, 30.0, -6.0};
            GameTackle().flySlot = 0;
            Catch().tension = 6.0;
            BreakCheck();
            // A snag that is gone with the fly lost was a break; with the fly still there it came
            // free. Trials in which the snag holds count as neither.
            if (!Catch().snagged) (GameTackle().flySlot < 0 ? broken : freed) += 1;
        }
        EXPECT_EQ(SaidCount("SNAG_FREED_MAX_TENS"), freed) << k.difficulty;
        EXPECT_EQ(SaidCount("SNAG_BROKE_LINE"), broken) << k.difficulty;
        if (k.freedByForce) {
            // About half of the 2000 single checks free the snag. Chance moves that count by some
            // 22 either way, so a margin of 150 will not fail by bad luck.
            EXPECT_GT(freed, 850) << k.difficulty;
            EXPECT_LT(freed, 1150) << k.difficulty;
        } else {
            EXPECT_EQ(freed, 0);
        }
    }
}

TEST_F(FightBreakTest, UnderTheLimitAHardSnagWorksLooseByTension) {
    // trunc(10 * 2.5) = 25 in 1000 per frame.
    int freed = 0;
    constexpr int kFrames = 20000;
    for (int n = 0; n < kFrames; ++n) {
        // Snag and tippet are renewed each frame, which makes the 20000 frames independent tries
        // under the same load. About 500 should come free, and the limits allow 400 to 600.
        Catch().tippetStrength = Catch().tippetNominal;
        Catch().snagged = true;
        Catch().softSnag = false;
        Catch().snagPoint = {0.0, 30.0, -6.0};
        Catch().tension = 2.5;
        BreakCheck();
        freed += !Catch().snagged;
    }
    EXPECT_EQ(SaidCount("SNAG_FREED"), freed);
    const double rate = static_cast<double>(freed) / kFrames;
    EXPECT_GT(rate, 0.020);
    EXPECT_LT(rate, 0.030);
}

TEST_F(FightBreakTest, TheDragPaysOutTheExcessAtMostThreeFeet) {
    CatchState& c = Catch();
    Hook({0.0, 30.0, 0.0});
    SetTippet(-2);  // 50 lb: nothing breaks here
    // Line goes out by a foot for each pound over the drag, up to 3 ft in one frame. At 6 lb, a
    // drag of 4 lets out 2 ft, while a drag of 1 is 5 lb over and is held to 3 ft.
    const struct {
        double lineOut, drag;
        bool reeling;
        double after;
    } cases[] = {
        // 10 ft of stretch on a 6-weight: 6 lb.
        {20.0, 4.0, false, 22.0},  // 2 lb over the drag
        {20.0, 1.0, false, 23.0},  // 5 lb over: 3 ft a frame
        {20.0, 6.5, false, 20.0},  // the drag holds
        {20.0, 1.0, true, 20.0},   // reeling in: nothing goes out
    };
    for (const auto& k : cases) {
        c.lineOut = k.lineOut;
        c.drag = k.drag;
        Fight().reeling = k.reeling;
        UpdateTension();
        BreakCheck();
        EXPECT_NEAR(c.lineOut, k.after, 1e-9) << k.drag << (k.reeling ? " reeling" : "");
        EXPECT_EQ(Fight().lineRunning, k.after != k.lineOut);
        // The tension is worked out again after the payout: with 22 ft out the stretch is 8 ft and
        // the tension 3.84 lb, down from 6.
        EXPECT_NEAR(c.tension, std::pow(30.0 - k.after, 2) * 0.05 * 6 * 0.2, 1e-9);
    }
}

TEST_F(FightBreakTest, AHardPullOnTheDragDragsTheFlyOutOfASnag) {
    CatchState& c = Catch();
    SetTippet(-2);
    c.drag = 1.0;
    c.snagged = true;
    c.snagPoint = {0.0, 30.0, 0.0};
    c.lineOut = 20.0;
    c.graceFrames = 0;
    UpdateTension();  // 6 lb: 5 over the drag
    // A seed whose first rolls neither wear the tippet nor work the snag
    // loose (60 in 1000 at 6 lb): only the drag can free it.
    uint32_t seed = 1;
    for (;; ++seed) {
        Lcg mirror;
        mirror.seed(seed);
        // The mirror repeats the order of the rolls in BreakCheck: first the 1 in 7500 wear, then
        // the 1000-sided roll for the snag. A roll added before them would make this choice of
        // seed meaningless.
        if (mirror.next() % 7500 != 0 && mirror.next() % 1000 >= 60) break;
    }
    SeedRand(seed);
    BreakCheck();
    EXPECT_FALSE(c.snagged);
    // Only 1.5 ft goes out, where the same 5 lb excess on a fish pays out 3 ft.
    EXPECT_NEAR(c.lineOut, 21.5, 1e-9);
    EXPECT_DOUBLE_EQ(c.tension, 0.0);
    EXPECT_TRUE(gSaid.empty());
}

TEST_F(FightBreakTest, LongRunsGoIntoTheBacking) {
    CatchState& c = Catch();
    SetTippet(-2);
    // The stretch starts at 140 ft, which is over 1100 lb, so even the heaviest tippet used here
    // would part.
    c.tippetStrength = c.tippetNominal = 100000.0;
    Hook({0.0, 200.0, 0.0});
    c.drag = 0.5;
    c.lineOut = 60.0;
    int frames = 0;
    // At 3 ft a frame the line goes 60, 63 and so on to 75, which is still not backing. The sixth
    // frame makes it 78 and brings the comment.
    while (c.lineOut <= 75.0) {
        UpdateTension();
        BreakCheck();
        ASSERT_TRUE(Fight().lineRunning);
        ++frames;
        if (c.lineOut <= 75.0) {
            ASSERT_EQ(SaidCount("INTO_BACKING"), 0);
        }
    }
    EXPECT_EQ(SaidCount("INTO_BACKING"), 1);
    // Still running: every frame asks again.
    UpdateTension();
    BreakCheck();
    EXPECT_EQ(SaidCount("INTO_BACKING"), 2);

    // More than a second of line running gives the running comment.
    for (int n = frames + 1; n < 20; ++n) {
        UpdateTension();
        BreakCheck();
    }
    EXPECT_EQ(SaidCount("HOOKED_FISH_RUNNING"), 0);
    for (int n = 20; n < 27; ++n) {
        UpdateTension();
        BreakCheck();
    }
    EXPECT_GT(SaidCount("HOOKED_FISH_RUNNING"), 0);
    // A frame without payout starts the count again.
    c.drag = 1e9;
    BreakCheck();
    EXPECT_DOUBLE_EQ(Fight().dragRunSeconds, 0.0);
}

// ---------------------------------------------------------------------------
// Landing

TEST_F(FightTest, LandingNeedsTheFishCloseAndTheHookSetASecond) {
    // Neighbouring cases differ in little, so each pins one limit: 1.5 against 0.9 s since the
    // hook set, 11 against 13 ft of line, and a height of -5.2 against -5.6. Heights count from
    // the rod tip, with the water's surface between -4.9, a jumping fish, and -5.2, one just under
    // it.
    const struct {
        const char* what;
        double lineOut;
        Vec3 at;  // x < 0 is 4 ft deep, 10 and beyond 0.2 ft
        float since;
        bool landed;
    } cases[] = {
        {"short line, fish close", 7.0, {-2.0, 7.9, -6.0}, 1.5f, true},
        {"too soon after the hook set", 7.0, {-2.0, 7.9, -6.0}, 0.9f, false},
        {"short line, fish out in deep water", 7.0, {-2.0, 9.0, -6.0}, 1.5f, false},
        {"short line, fish in the shallows", 7.0, {12.0, 9.0, -5.1}, 1.5f, true},
        {"fish at the angler's feet", 30.0, {-2.0, 4.9, -6.0}, 1.5f, true},
        {"near the top within 10 ft", 11.0, {12.0, 9.5, -5.2}, 1.5f, true},
        {"too deep to lift", 11.0, {12.0, 9.5, -5.6}, 1.5f, false},
        {"jumping in the shallows", 11.0, {12.0, 20.0, -4.9}, 1.5f, true},
        {"under the top, far out", 11.0, {12.0, 20.0, -5.2}, 1.5f, false},
        {"line too long", 13.0, {12.0, 7.0, -5.2}, 1.5f, false},
    };
    for (const auto& k : cases) {
        ResetFish();
        gLanded.clear();
        // Landing adds to this count in the visit, so it starts at zero for each case to read as 0
        // or 1.
        CurrentVisit().landedOnOuting = 0;
        Hook(k.at);
        Catch().lineOut = k.lineOut;
        Catch().sinceHookSet = k.since;
        LandingCheck();
        EXPECT_EQ(!gLanded.empty(), k.landed) << k.what;
        EXPECT_EQ(CurrentVisit().landedOnOuting, k.landed ? 1 : 0) << k.what;
    }
    // Nothing on the line: nothing to land.
    ResetFish();
    gLanded.clear();
    Catch().hookedFish = -1;
    LandingCheck();
    EXPECT_TRUE(gLanded.empty());
}

TEST_F(FightTest, TheLandedFishGoesToTheRecordsWithTheTackle) {
    int screen = 14;
    FishingHost host;
    host.screenState = &screen;
    SetFishingHost(host);
    Visit& visit = CurrentVisit();
    visit.challengeMode = true;
    visit.outing.name = "Cedar Fork";
    visit.site.life.groups[1].name = "Brown Trout";
    Tackle& tackle = GameTackle();
    tackle.tiedFly.name = "Elk Hair Caddis";
    tackle.flyName = "elk";
    tackle.hookSize = 14;
    tackle.tippetX = 6;
    tackle.rodWeight = 4;
    tackle.splitShot = 2;
    tackle.indicatorDistance = 3;
    GameSettings().skill = 2;
    Challenge().inchesLanded = 10.0f;

    // A length of 14.375 inches is recorded as 14 and 37 hundredths: the half is cut off, not
    // rounded up. The challenge total takes the full 14.375. Group 1 shows that the species name
    // follows the fish's own group and not simply the first.
    const int fish = Hook({-2.0, 6.0, -6.0}, 14.375 / 12.0);
    FishAt(fish).group = 1;
    Catch().lineOut = 6.0;
    Catch().sinceHookSet = 2.0f;
    LandingCheck();

    ASSERT_EQ(gLanded.size(), 1u);
    const LandedFish& l = gLanded[0];
    EXPECT_EQ(l.speciesName, "Brown Trout");
    EXPECT_EQ(l.wholeInches, 14);
    EXPECT_EQ(l.hundredths, 37);
    EXPECT_EQ(l.flyName, "Elk Hair Caddis");
    EXPECT_EQ(l.hookSize, 14);
    EXPECT_EQ(l.tippetX, 6);
    EXPECT_EQ(l.outingName, "Cedar Fork");
    EXPECT_EQ(l.skill, 2);
    EXPECT_EQ(l.rodWeight, 4);
    EXPECT_EQ(l.splitShot, 2);
    EXPECT_EQ(l.indicatorDistance, 3);
    EXPECT_EQ(l.group, 1);
    // The landing writes the new screen through the host's pointer, moving it from 14 to 19.
    EXPECT_EQ(screen, 19);
    EXPECT_NEAR(Challenge().inchesLanded, 10.0f + 14.375f, 1e-4);
    EXPECT_EQ(visit.landedOnOuting, 1);

    // Without a tied fly's own name the tackle's fly name is recorded.
    ResetFish();
    gLanded.clear();
    tackle.tiedFly.name.clear();
    visit.challengeMode = false;
    Hook({-2.0, 6.0, -6.0});
    Catch().sinceHookSet = 2.0f;
    LandingCheck();
    ASSERT_EQ(gLanded.size(), 1u);
    EXPECT_EQ(gLanded[0].flyName, "elk");
    EXPECT_NEAR(Challenge().inchesLanded, 10.0f + 14.375f, 1e-4);  // not a challenge now
}

TEST_F(FightTest, AFishLandedInTheShallowsLeavesTheVisit) {
    const struct {
        double x;  // the map's depth there
        double depth;
        bool leaves;
    } cases[] = {{-2.0, 4.0, false}, {5.0, 0.6, true}, {12.0, 0.2, true}};
    for (const auto& k : cases) {
        ResetFish();
        // Checks that the map really has the depth the case relies on, so a change to the map
        // fails here and not in a puzzling way below.
        ASSERT_NEAR(depthAt(k.x, 6.0), k.depth, 1e-9);
        const int fish = Hook({k.x, 6.0, -5.1});
        FishAt(fish).speed = 0.15;
        FishAt(fish).activity = 50;
        Catch().lineOut = 6.0;
        Catch().sinceHookSet = 2.0f;
        LandingCheck();
        // The fish keeps its slot in the list after leaving, so the index is still good. It is put
        // at y = -100 and stopped, and its home moves with it, so it has no reason to swim back.
        const Fish& f = FishAt(fish);
        if (k.leaves) {
            EXPECT_DOUBLE_EQ(f.position.y, -100.0) << k.x;
            EXPECT_DOUBLE_EQ(f.speed, 0.0);
            EXPECT_EQ(f.activity, 0);
            EXPECT_EQ(f.home, f.position);
        } else {
            EXPECT_EQ(f.position, (Vec3{k.x, 6.0, -5.1})) << k.x;
            EXPECT_EQ(f.activity, 50);
        }
    }
}

// ---------------------------------------------------------------------------
// Force feedback

TEST_F(FightTest, ForceMagnitudeByTheShareOfTheTippet) {
    // Only tension as a share of the tippet counts, here out of 10 lb. Below a tenth there is no
    // force, at a tenth it starts at 3000, and from eight tenths it stays at 10000 however hard
    // the pull. Negative tension gives none.
    const struct {
        double tension;
        int magnitude;
    } cases[] = {{0.0, 0},    {-1.0, 0},   {0.9, 0},    {1.0, 3000},  {2.5, 3500},  {3.0, 4500},  {4.0, 7000},
                 {5.0, 8000}, {6.0, 9000}, {7.0, 9500}, {8.0, 10000}, {9.9, 10000}, {30.0, 10000}};
    for (const auto& k : cases) EXPECT_EQ(ForceMagnitudeFor(k.tension, 10.0), k.magnitude) << k.tension;
}

TEST_F(FightTest, ForceUpdatesAtMostEvery101Milliseconds) {
    CatchState& c = Catch();
    c.tippetNominal = 10.0;
    c.tension = 5.0;
    UpdateFightForce(1000);
    EXPECT_EQ(Fight().forceLevel, 0);  // force feedback is off
    GameSettings().forceFeedback = 1;
    // The same time as the call before it, yet this one takes effect: a call with force feedback
    // off does not start the wait. After it 1100 is too early and 1101 is accepted.
    UpdateFightForce(1000);
    EXPECT_EQ(Fight().forceLevel, 5);
    c.tension = 7.0;
    UpdateFightForce(1100);
    EXPECT_EQ(Fight().forceLevel, 5);
    UpdateFightForce(1101);
    EXPECT_EQ(Fight().forceLevel, 7);
    c.tension = 0.0;
    UpdateFightForce(1300);
    EXPECT_EQ(Fight().forceLevel, 0);
}

// The force the fight asks of a stick that can push, as the stick's effect
// sees it: a recording in place of the rumble device.
std::vector<std::string> gEffectCalls;
// Only its address is used, as a handle that is not null. The recording functions never look
// behind it.
char gRumbleDevice;
// The entries are given by position and must follow the order of the fields in HapticDriver.
// Creating an effect returns 1 as its id; the zeros mean success, as in SDL.
const HapticDriver kRecordingRumble = {
    [](SDL_Joystick*) { return reinterpret_cast<SDL_Haptic*>(&gRumbleDevice); },
    [](SDL_Haptic*, SDL_HapticEffect* e) {
        gEffectCalls.push_back("new " + std::to_string(e->constant.level));
        return 1;
    },
    [](SDL_Haptic*, int, Uint32) {
        gEffectCalls.push_back("run");
        return 0;
    },
    [](SDL_Haptic*, int, SDL_HapticEffect* e) {
        gEffectCalls.push_back("update " + std::to_string(e->constant.level));
        return 0;
    },
    [](SDL_Haptic*, int) {
        gEffectCalls.push_back("stop");
        return 0;
    },
    [](SDL_Haptic*, int) { gEffectCalls.push_back("destroy"); },
    [](SDL_Haptic*) { gEffectCalls.push_back("close"); },
};

TEST_F(FightTest, ASlackLineStopsTheForceAndATightOneStartsItAgain) {
    ASSERT_TRUE(StartPlatform());
    ResetInputForTests();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.name = "Rumble pad";
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
    // Must be in place before InitializeInput, so that the stick is opened through the recording
    // driver.
    SetHapticDriverForTests(&kRecordingRumble);
    GameSettings().forceFeedback = 1;
    SetForceFeedbackSetting(true);
    ASSERT_EQ(InitializeInput(true), 1);
    StartForce(0);  // as the display set-up does

    CatchState& c = Catch();
    c.tippetNominal = 10.0;
    c.tension = 5.0;
    // Drops the calls made while setting up, so the list below holds only what the fight asks for.
    gEffectCalls.clear();
    UpdateFightForce(1000);
    c.tension = 0.0;
    UpdateFightForce(1200);
    UpdateFightForce(1400);  // stopped once
    c.tension = 8.0;
    UpdateFightForce(1600);
    // Half the tippet's strength is a magnitude of 8000, and 8000 of 10000 on SDL's scale of 32767
    // is 26213 after cutting. The first update needs no run because StartForce(0) has already
    // started the effect; after the stop, the tight line has to run it again. The calls are 200 ms
    // apart to clear the update limit.
    EXPECT_EQ(gEffectCalls, (std::vector<std::string>{"update 26213", "stop", "update 32767", "run"}));

    // Input lets go of the stick before it is detached, and the joystick subsystem closes before
    // the platform does.
    ResetInputForTests();
    while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    StopPlatform();
}

}  // namespace
