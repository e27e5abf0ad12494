// The take, the hook set, spitting the fly, the hook coming out on a slack
// line and snagging on the bottom or the bank.
#include "fish/strike.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "fish/water_fixture.h"
#include "platform/random.h"
#include "records/challenge_state.h"
#include "reset_modules.h"
#include "said_log.h"
#include "sim/rod_line.h"

namespace {

using fishtest::Cell;

using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::RecordSay;
using fishtest::Said;
using fishtest::SaidCount;

// Water 4 ft deep for x < 5, land beyond: a cast can end on the bank.
Cell PoolWithBank(double x, double) {
    return x < 5.0 ? Cell{40, 0, 0} : Cell{0, 0, 0};
}

// Runs the strike code on the real shared modules, with the guide's comments caught in gSaid.
// Tests drive one check at a time by writing Catch(), GameTackle() and the fish directly, then
// reading back the state and the log. Nothing moves between calls unless the called function moves
// it.
class StrikeTest : public fishtest::WaterFixture {
  protected:
    // The modules are reset before the tackle is set, because the reset puts flySlot back to -1
    // and without a fly there is no snag. The log is emptied last, so a test counts just its own
    // comments.
    void SetUp() override {
        WaterFixture::SetUp();
        ResetModules();
        SetSayHandler(RecordSay);
        gSaid.clear();
        LoadMap(PoolWithBank);
        GameTackle().flySlot = 0;
        GameTackle().rodWeight = 6;
    }
    void TearDown() override {
        ResetModules();
        // Later tests must not go on filling the log of this one.
        SetSayHandler(nullptr);
        WaterFixture::TearDown();
    }
    static void ResetModules() { fishtest::ResetCatchModules(); }

    // A fish at (x, y, z) whose home is at (x, 40, -7).
    static int AddFishAt(double x, double y, double z, double length = 1.0) {
        // AddFish appends, so the new fish has the last index, and that is what the other calls
        // take. After ResetFish the first fish added is 0, which several tests count on.
        Fish* f = AddFish();
        f->position = {x, y, z};
        f->destination = f->position;
        f->home = {x, 40.0, -7.0};
        f->length = length;
        f->heading = 100;
        return FishCount() - 1;
    }

    // A fish arriving at the fly, which lies at fly.
    static int FishAtFly(Vec3 fly) {
        // The fish lies exactly on the fly, with flyTarget set so that TakeTarget treats it as a
        // take of the fly rather than of food. The length of line out is left to the test.
        Catch().flyPosition = fly;
        const int i = AddFishAt(fly.x, fly.y, fly.z);
        FishAt(i).flyTarget = true;
        FishAt(i).destination = fly;
        return i;
    }

    // The fly in 4 ft of water 20 ft out with 25 ft of line, free to snag.
    static void FlyInWater(double z = -5.6) {
        // The surface is at -5, so the default puts the fly 0.6 ft under it, clear of the limits
        // that rule out a snag.
        Catch().flyPosition = {0.0, 20.0, z};
        Catch().lineOut = 25.0;
    }
};

// A higher X is a weaker tippet. Sizes run from -2 to 8, and 0 pounds marks a size that does not
// exist, which SetTippet then refuses.
TEST_F(StrikeTest, TippetStrengthsByX) {
    const struct {
        int x;
        double pounds;
    } cases[] = {{-3, 0.0}, {-2, 50.0}, {-1, 30.0}, {0, 24.0}, {1, 18.0}, {2, 14.0}, {3, 9.0},
                 {4, 7.0},  {5, 5.0},   {6, 4.0},   {7, 3.25}, {8, 2.5},  {9, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TippetStrength(c.x), c.pounds) << c.x << "X";
}

TEST_F(StrikeTest, SetTippetScalesTheDragAndIgnoresUnknownSizes) {
    CatchState& c = Catch();
    c.drag = 3.0;
    SetTippet(5);  // nothing chosen before: the drag stays
    EXPECT_DOUBLE_EQ(c.tippetNominal, 5.0);
    EXPECT_DOUBLE_EQ(c.drag, 3.0);

    c.tippetStrength = 2.0;  // worn
    SetTippet(0);
    EXPECT_DOUBLE_EQ(c.tippetNominal, 24.0);
    EXPECT_DOUBLE_EQ(c.tippetStrength, 24.0);
    EXPECT_DOUBLE_EQ(c.drag, 3.0 * 24.0 / 5.0);

    for (int bad : {9, -3, 100}) {
        SetTippet(bad);
        EXPECT_DOUBLE_EQ(c.tippetNominal, 24.0) << bad;
        EXPECT_DOUBLE_EQ(c.tippetStrength, 24.0) << bad;
        EXPECT_DOUBLE_EQ(c.drag, 3.0 * 24.0 / 5.0) << bad;
    }
}

// The unset hook: spitting per frame by skill.
TEST_F(StrikeTest, SpitRateFollowsSkill) {
    const struct {
        int difficulty;
        double low, high;
    } cases[] = {{0, 0.0, 0.0}, {5, 0.007, 0.013}, {10, 0.016, 0.024}};
    const int fish = AddFishAt(0.0, 20.0, -6.0);
    for (const auto& k : cases) {
        Catch().difficulty = k.difficulty;
        int spat = 0;
        constexpr int kFrames = 20000;
        for (int n = 0; n < kFrames; ++n) {
            // A spit clears hookedFish, so the fish is hooked again for each frame. Without this
            // the loop would count one spit and then idle.
            Catch().hookedFish = fish;
            SpitCheck(fish);
            if (Catch().hookedFish < 0) ++spat;
        }
        // Expected are about 1 in 100 at difficulty 5 and 1 in 50 at 10. Over 20000 frames that is
        // near 200 and 400 spits, so the limits sit well outside chance.
        const double rate = static_cast<double>(spat) / kFrames;
        EXPECT_GE(rate, k.low) << k.difficulty;
        EXPECT_LE(rate, k.high) << k.difficulty;
    }
    // A spat fly sends the fish home at 0.05 with a comment.
    EXPECT_EQ(FishAt(fish).destination, FishAt(fish).home);
    EXPECT_DOUBLE_EQ(FishAt(fish).desiredSpeed, 0.05);
    EXPECT_GT(SaidCount("FLY_SPIT_OUT_"), 0);
    EXPECT_EQ(SaidCount("FLY_SPIT_OUT_4"), 0);

    // Once the hook is set nothing is spat.
    Catch().difficulty = 10;
    Catch().fishOn = true;
    Catch().hookedFish = fish;
    // At about 1 in 50 per frame, 5000 frames would bring some hundred spits if fishOn were not
    // respected.
    for (int n = 0; n < 5000; ++n) SpitCheck(fish);
    EXPECT_EQ(Catch().hookedFish, fish);
}

TEST_F(StrikeTest, HookSlipsOnlyOnASlackLineOrInAJump) {
    const int fish = AddFishAt(0.0, 20.0, -6.0);
    GameTackle().flySinkRate = 0.0;
    // Share of frames in which the hook comes out. Hook and tension are put back before each
    // check, since a slip clears the hooked fish and one frame must not affect the next.
    auto slipRate = [&](int difficulty, double tension, bool jumping, int hookSlips) {
        CurrentVisit().site.life.groups[0].hookSlips = hookSlips;
        Catch().difficulty = difficulty;
        FishAt(fish).jumping = jumping;
        int slipped = 0;
        constexpr int kFrames = 100000;
        for (int n = 0; n < kFrames; ++n) {
            Catch().hookedFish = fish;
            Catch().tension = tension;
            HookSlipCheck();
            if (Catch().hookedFish < 0) ++slipped;
        }
        return static_cast<double>(slipped) / kFrames;
    };
    EXPECT_EQ(slipRate(0, 0.0, false, 100), 0.0);  // beginner: never
    EXPECT_EQ(slipRate(0, 0.0, true, 1000), 0.0);
    EXPECT_EQ(slipRate(10, 1.0, false, 100), 0.0);  // a tight line holds
    // hookSlips counts in units of 1 in 100000, so 100 means 0.001 per frame and the limits lie
    // around that.
    const double slack = slipRate(10, 0.0, false, 100);
    EXPECT_GT(slack, 0.0005);
    EXPECT_LT(slack, 0.0016);
    // HOOK SLIPS 500: 50 in 10000, a little more with the 15-bit generator.
    const double jump = slipRate(10, 1.0, true, 500);
    EXPECT_GT(jump, 0.0050);
    EXPECT_LT(jump, 0.0072);
    EXPECT_GT(SaidCount("FISH_SLIPPED_OFF_"), 0);
    EXPECT_EQ(ChanceOf("FISH_SOAKED_FLY_1"), 80);
}

// At 100000 the slip is certain, so a single call will do. The tension is 0 after the reset, which
// gives the slack line the slip needs.
TEST_F(StrikeTest, SinkingFlySlippingOffSaysNothingOfSoaking) {
    const int fish = AddFishAt(0.0, 20.0, -6.0);
    GameTackle().flySinkRate = 2.0;
    Catch().difficulty = 10;
    CurrentVisit().site.life.groups[0].hookSlips = 100000;  // always
    Catch().hookedFish = fish;
    HookSlipCheck();
    EXPECT_EQ(Catch().hookedFish, -1);
    EXPECT_EQ(SaidCount("FISH_SLIPPED_OFF_"), 1);
    EXPECT_EQ(SaidCount("FISH_SOAKED_FLY_1"), 0);
}

// ---------------------------------------------------------------------------
// Snags

TEST_F(StrikeTest, BottomDragSoftSnagsByTheSplitShot) {
    const struct {
        int shot;
        double low, high;
    } cases[] = {{0, 1.0, 1.0}, {1, 0.30, 0.37}, {3, 0.125, 0.160}};
    for (const auto& k : cases) {
        GameTackle().splitShot = k.shot;
        int snags = 0;
        constexpr int kTrials = 7000;
        for (int n = 0; n < kTrials; ++n) {
            // A snag lasts until it is cleared, so each trial has to start from a free fly.
            ResetCatchState();
            FlyInWater();
            SnagCheck(kLineOnBed);
            if (Catch().snagged) {
                ++snags;
                ASSERT_TRUE(Catch().softSnag);
            }
        }
        const double rate = static_cast<double>(snags) / kTrials;
        EXPECT_GE(rate, k.low) << k.shot;
        EXPECT_LE(rate, k.high) << k.shot;
    }
}

TEST_F(StrikeTest, ASnagHoldsTheFlyWhereItWasAndSlackensTheLine) {
    FlyInWater(-5.8);
    Catch().tension = 4.0;
    // With no split shot a fly dragged on the bed snags at once, so one call is enough.
    SnagCheck(kLineOnBed);
    ASSERT_TRUE(Catch().snagged);
    EXPECT_EQ(Catch().snagPoint, (Vec3{0.0, 20.0, -5.8}));
    // 25 ft of line to a snag about 21 ft from the rod tip: slack.
    EXPECT_DOUBLE_EQ(Catch().tension, 0.0);
    // The spare line, about 25 - 21 = 4 ft, shows up as slack, and the old tension of 4 must not
    // survive.
    EXPECT_GT(Catch().slack, 0.0);
    EXPECT_EQ(ChanceOf("FLY_BUMPING_BOTTOM"), 2);
    // A soft snag gets the bump comment; the snag comments belong to the hard kind.
    EXPECT_EQ(SaidCount("SNAGGED"), 0);
}

// Apart from the last, each row breaks one condition of a frame that would otherwise be sure to
// snag, with values just past the limit: -4.9 is above the surface at -5, and 9.9 ft is short of
// 10. The last row checks that an existing snag is left as it is and not turned into a soft one.
TEST_F(StrikeTest, NoSnagUnlessTheFlyIsOutInTheWaterOnScreen) {
    const struct {
        const char* what;
        Vec3 fly;
        double lineOut;
        int flySlot;
        int hooked;
        bool snagged;
    } cases[] = {
        {"in the air", {0.0, 20.0, -4.9}, 25.0, 0, -1, false},
        {"close in", {0.0, 9.9, -5.6}, 25.0, 0, -1, false},
        {"short line", {0.0, 20.0, -5.6}, 9.9, 0, -1, false},
        {"no fly tied on", {0.0, 20.0, -5.6}, 25.0, -1, -1, false},
        {"a fish is hooked", {0.0, 20.0, -5.6}, 25.0, 0, 0, false},
        {"off the screen", {-60.0, 20.0, -5.6}, 25.0, 0, -1, false},
        {"already snagged", {0.0, 20.0, -5.6}, 25.0, 0, -1, true},
    };
    // Gives index 0 a real fish for the row with hooked 0. Resetting the catch state inside the
    // loop does not remove it.
    AddFishAt(0.0, 30.0, -6.0);
    for (const auto& k : cases) {
        ResetCatchState();
        Catch().flyPosition = k.fly;
        Catch().lineOut = k.lineOut;
        Catch().hookedFish = k.hooked;
        Catch().snagged = k.snagged;
        // Set on each pass, because the catch reset leaves the tackle alone and the row without a
        // fly would spoil those after it.
        GameTackle().flySlot = k.flySlot;
        SnagCheck(kLineOnBed);
        EXPECT_EQ(Catch().snagged, k.snagged) << k.what;
        EXPECT_FALSE(Catch().softSnag) << k.what;
    }
}

// On land a snag is hard, and skill decides how often: never for a beginner, about 1 in 200 at
// difficulty 5 and 1 in 80 at 10. A fly merely resting is enough; it need not drag on a bed.
TEST_F(StrikeTest, HardSnagsOnTheBankBySkill) {
    // The fly lies on the bank beyond x = 5, in sight.
    const struct {
        int difficulty;
        double low, high;
    } cases[] = {{0, 0.0, 0.0}, {5, 0.0035, 0.0065}, {10, 0.0095, 0.0155}};
    for (const auto& k : cases) {
        int snags = 0;
        constexpr int kTrials = 20000;
        for (int n = 0; n < kTrials; ++n) {
            ResetCatchState();
            Catch().difficulty = k.difficulty;
            Catch().flyPosition = {8.0, 40.0, -5.0};
            Catch().lineOut = 25.0;
            SnagCheck(kLineResting);
            if (Catch().snagged) {
                ++snags;
                ASSERT_FALSE(Catch().softSnag);
            }
        }
        const double rate = static_cast<double>(snags) / kTrials;
        EXPECT_GE(rate, k.low) << k.difficulty;
        EXPECT_LE(rate, k.high) << k.difficulty;
    }
    EXPECT_GT(SaidCount("SNAGGED"), 0);
}

TEST_F(StrikeTest, BeginnersOnlyEverBumpTheBottom) {
    GameTackle().splitShot = 3;
    int soft = 0;
    for (int n = 0; n < 20000; ++n) {
        ResetCatchState();
        FlyInWater();
        SnagCheck(kLineOnBed);
        // The two flags must agree in each trial: snagged without softSnag would be a hard snag,
        // which difficulty 0 rules out.
        ASSERT_EQ(Catch().snagged, Catch().softSnag);
        soft += Catch().softSnag;
    }
    // Makes sure the loop met some snags, or the check above would have proved nothing.
    EXPECT_GT(soft, 0);
}

TEST_F(StrikeTest, AnExpertOnTheBedIsSometimesHardSnagged) {
    // 1 in 80 times 1 in 50 per frame: a few in 100000.
    GameTackle().splitShot = 3;
    int hard = 0;
    for (int n = 0; n < 100000; ++n) {
        ResetCatchState();
        Catch().difficulty = 10;
        FlyInWater(-6.5);
        SnagCheck(kLineOnBed);
        if (Catch().snagged && !Catch().softSnag) ++hard;
    }
    // 100000 / (80 * 50) gives 25 hard snags at most on average, hence the wide limits for so rare
    // an event.
    EXPECT_GE(hard, 8);
    EXPECT_LE(hard, 50);
    EXPECT_GT(SaidCount("HIT_IS_SNAG"), 0);
}

// ---------------------------------------------------------------------------
// Takes

TEST_F(StrikeTest, TakingTheFlyHooksTheFishOnAJustSlackLine) {
    CatchState& c = Catch();
    c.tippetNominal = 5.0;
    c.tippetStrength = 3.0;
    c.snagged = c.softSnag = true;
    c.secondWindChecked = c.secondWindOn = true;
    c.lineOut = 5.0;  // the fish is 20 ft from the rod tip: the line would be tight
    const int fish = FishAtFly({0.0, 20.0, -6.0});

    TakeTarget(fish);

    EXPECT_EQ(c.hookedFish, fish);
    EXPECT_FALSE(c.fishOn);
    EXPECT_DOUBLE_EQ(c.tippetStrength, 5.0);
    EXPECT_FALSE(c.snagged);
    EXPECT_FALSE(c.softSnag);
    EXPECT_FALSE(c.secondWindChecked);
    EXPECT_FALSE(c.secondWindOn);
    EXPECT_FALSE(FishAt(fish).flyTarget);
    EXPECT_GT(FishAt(fish).strength, 0.0);
    // The starting strength is noted at the take, so the fight can compare against it later.
    EXPECT_DOUBLE_EQ(c.initialStrength, FishAt(fish).strength);
    const double d = Distance(CurrentRod().tip, FishAt(fish).position);
    EXPECT_DOUBLE_EQ(c.tension, 0.0);
    // The line is let out from 5 ft to just past the distance d from the rod tip, less than 0.25
    // ft more. The take itself therefore never pulls, and the angler must tighten the line to set
    // the hook.
    EXPECT_GE(c.lineOut, d);
    EXPECT_LT(c.lineOut, d + 0.25);
    EXPECT_EQ(SaidCount("SUBSURFACE_STRIKE_"), 1);
}

// A surface strike needs both a fly near the top and fishOn left over from the fish before. When
// either is lacking the line twitches instead, and a deep fly after a lost fish gets no strike
// comment.
TEST_F(StrikeTest, SurfaceStrikeAfterALostFishElseTheLineTwitches) {
    FlyLine& line = CurrentFlyLine();
    auto layLine = [&] {
        line.count = 60;
        // Points 0 to 60 at 0.3 ft steps end at y 18. The fly lies half a foot to the side of that
        // end, so a twitch that moves the end can be told from no twitch.
        for (int i = 0; i <= line.count; ++i) line.pos[i] = {0.0, i * 0.3, -5.0};
    };
    const struct {
        const char* what;
        double flyZ;
        bool fishOn;
        int surface, subsurface;
        bool twitch;
    } cases[] = {
        {"surface fly after a lost fish", -5.1, true, 1, 0, false},
        {"surface fly, no fish before", -5.1, false, 0, 1, true},
        {"deep fly after a lost fish", -6.0, true, 0, 0, true},
    };
    for (const auto& k : cases) {
        // Emptying the table makes the taking fish index 0, as the last check expects.
        ResetFish();
        ResetCatchState();
        gSaid.clear();
        layLine();
        Catch().fishOn = k.fishOn;
        Catch().lineOut = 30.0;
        const Vec3 fly{0.5, 18.0, k.flyZ};
        const Vec3 before = line.pos[line.count];
        TakeTarget(FishAtFly(fly));
        EXPECT_EQ(SaidCount("SURFACE_STRIKE_"), k.surface) << k.what;
        EXPECT_EQ(SaidCount("SUBSURFACE_STRIKE_"), k.subsurface) << k.what;
        // The twitch pins the line's end on the fly.
        EXPECT_EQ(line.pos[line.count] == fly, k.twitch) << k.what;
        if (!k.twitch) {
            EXPECT_EQ(line.pos[line.count], before) << k.what;
        }
        EXPECT_FALSE(Catch().fishOn) << k.what;  // a new take clears it
        EXPECT_EQ(Catch().hookedFish, 0) << k.what;
    }
}

TEST_F(StrikeTest, SixthTakeInACycleIsTooMany) {
    for (int take = 1; take <= 7; ++take) {
        ResetFish();
        // The last fish has to be let go, or the next take would be refused as a second fish on
        // the line. takesInCycle is left alone, since the count across takes is what is tested.
        Catch().hookedFish = -1;
        TakeTarget(FishAtFly({0.0, 20.0, -6.0}));
        EXPECT_EQ(Catch().takesInCycle, take);
        // The log is kept through the loop, so this is a running total: 0 up to the fifth take, 1
        // at the sixth, 2 at the seventh.
        EXPECT_EQ(SaidCount("MANY_STRIKES"), std::max(0, take - 5)) << take;
    }
    EXPECT_EQ(ChanceOf("MANY_STRIKES"), 100);
}

// A refused take must leave the hooked fish as it was and drop both of the fish's targets, or it
// would try again at the same spot. It swims home slowly, at 0.0125, without being scared.
TEST_F(StrikeTest, ATakeWhileBusyOrAlreadyHookedSendsTheFishHome) {
    const struct {
        const char* what;
        bool panelOpen;
        bool flyBoxOpen;
        bool otherFishOn;
    } cases[] = {
        {"panel up", true, false, false},
        {"fly box page open", false, true, false},
        {"another fish on", false, false, true},
    };
    for (const auto& k : cases) {
        ResetFish();
        ResetCatchState();
        ResetTacklePanel();
        Panel().panelOpen = k.panelOpen;
        Panel().flyBoxOpen = k.flyBoxOpen;
        // Added in all three cases, so the fish that takes has the same index whether or not this
        // one is hooked.
        const int other = AddFishAt(-2.0, 25.0, -6.0);
        Catch().hookedFish = k.otherFishOn ? other : -1;
        const int fish = FishAtFly({0.0, 20.0, -6.0});
        TakeTarget(fish);
        EXPECT_EQ(Catch().hookedFish, k.otherFishOn ? other : -1) << k.what;
        const Fish& f = FishAt(fish);
        EXPECT_EQ(f.destination, f.home) << k.what;
        EXPECT_DOUBLE_EQ(f.destinationDistance, -1.0) << k.what;
        EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.0125) << k.what;
        EXPECT_FALSE(f.flyTarget) << k.what;
        EXPECT_EQ(f.foodTarget, -1) << k.what;
    }
}

TEST_F(StrikeTest, EatingANaturalNearTheTopIsARise) {
    Hatch hatch;
    hatch.foodItems[0].name = "Mayfly";
    hatch.foodItems[0].hatchIntensity = 1;
    hatch.foodItemCount = 1;
    // The hook's lambda captures nothing, so it reaches the hatch through a static pointer. The
    // hatch itself is local, which is why the hooks must be cleared before the test ends.
    static const Hatch* theHatch = nullptr;
    theHatch = &hatch;
    SetFoodHooks({[] { return theHatch; }, nullptr, nullptr});
    LoadMap(fishtest::FlowingPool);  // food is put only on flowing water
    UpdateFoodItems();
    ASSERT_GT(FoodItemCount(), 0);
    // Kept because eating moves the item off the map; each case puts it back here.
    const Vec3 item = FoodItemAt(0).position;

    const struct {
        double z;
        int hooked;  // another fish on the line
        bool rise;
    } cases[] = {{-5.2, -1, true}, {-5.6, -1, false}, {-5.2, 0, false}};
    // A rise needs the fish near the top and no other fish on the line: 0.2 ft under the surface
    // counts, 0.6 ft does not. In each case the food is eaten all the same; what differs is the
    // comment, the rise spot and the clock.
    for (const auto& k : cases) {
        ResetFish();
        gSaid.clear();
        Catch().riseSpot = {};
        Catch().sinceRise = 9.0;
        Catch().hookedFish = k.hooked;
        // Added before the eating fish, so that it gets index 0, the one hookedFish names.
        if (k.hooked >= 0) AddFishAt(3.0, 30.0, -6.0);
        FoodItemAt(0).position = item;
        FoodItemAt(0).claimed = true;
        const int fish = AddFishAt(item.x, item.y, k.z);
        Fish& f = FishAt(fish);
        f.foodTarget = 0;
        f.destination = item;
        TakeTarget(fish);

        EXPECT_EQ(SaidCount("FISH_FEEDING_"), k.rise ? 1 : 0) << k.z;
        EXPECT_EQ(Catch().riseSpot == item, k.rise) << k.z;
        EXPECT_DOUBLE_EQ(Catch().sinceRise, k.rise ? 0.0 : 9.0) << k.z;
        // Eaten: off the map and free to come back.
        EXPECT_DOUBLE_EQ(FoodItemAt(0).position.x, -100.0);
        EXPECT_FALSE(FoodItemAt(0).claimed);
        EXPECT_EQ(f.foodTarget, -1);
        // It creeps home and settles, turned a little.
        EXPECT_EQ(f.destination, f.home);
        EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.0125);
        EXPECT_TRUE(f.resting);
        // AddFishAt starts the fish at 100, so it turns by 20 degrees to either side or not at
        // all.
        EXPECT_TRUE(f.heading == 80 || f.heading == 100 || f.heading == 120) << f.heading;
        EXPECT_EQ(Catch().hookedFish, k.hooked);
    }
    SetFoodHooks({});
}

// ---------------------------------------------------------------------------
// Hook set

TEST_F(StrikeTest, TighteningTheLineSetsTheHook) {
    CatchState& c = Catch();
    const int fish = AddFishAt(0.0, 20.0, -6.0, 1.0);
    // Marks a fish that came after the fly, which brings the chase comment below.
    FishAt(fish).approach = 1;
    c.hookedFish = fish;
    c.lineOut = 18.0;
    c.tension = 2.5;
    c.flySinkSpeed = 0.0;
    c.graceFrames = 0;
    c.sinceHookSet = 3.0f;

    HookSetCheck();

    EXPECT_TRUE(c.fishOn);
    EXPECT_DOUBLE_EQ(c.lineOut, 20.5);  // the tension's pounds as feet of give
    EXPECT_FLOAT_EQ(c.flySoak, 7500.0f);
    EXPECT_FLOAT_EQ(c.flySinkSpeed, 0.5f);
    EXPECT_EQ(c.graceFrames, 12);
    EXPECT_FLOAT_EQ(c.sinceHookSet, 0.0f);
    EXPECT_DOUBLE_EQ(FishAt(fish).desiredSpeed, 0.15);
    EXPECT_TRUE(FishAt(fish).spooked);
    EXPECT_EQ(ChanceOf("FISH_FIGHTING"), 70);
    EXPECT_EQ(ChanceOf("REEL_MOUSE"), 2);
    EXPECT_EQ(SaidCount("HOOK_SET_"), 1);
    EXPECT_EQ(ChanceOf("FISH_CHASED"), 70);
    EXPECT_EQ(SaidCount("BIG_FISH_ON_"), 0);

    // Set once: a second check changes nothing.
    HookSetCheck();
    EXPECT_DOUBLE_EQ(c.lineOut, 20.5);
}

// Turns the conditions of the test before around: a fish already landed on the outing silences the
// fighting comment, the joystick swaps the reel advice, and a 1.6 ft fish gets the big fish
// comment in place of the usual one.
TEST_F(StrikeTest, HookSetCommentsDependOnTheVisitAndTheFish) {
    CatchState& c = Catch();
    const int big = AddFishAt(0.0, 20.0, -6.5, 1.6);
    CurrentVisit().landedOnOuting = 1;
    GameSettings().joystick = 1;
    c.flySinkSpeed = 2.0;  // a sinking fly keeps its own speed
    c.snagged = true;      // the fish took the fly off a snag
    c.hookedFish = big;
    c.tension = 1.0;
    HookSetCheck();
    EXPECT_FLOAT_EQ(c.flySinkSpeed, 2.0f);
    EXPECT_EQ(SaidCount("FISH_FIGHTING"), 0);
    EXPECT_EQ(ChanceOf("REEL_STICK"), 2);
    EXPECT_EQ(SaidCount("BIG_FISH_ON_"), 1);
    EXPECT_EQ(SaidCount("HOOK_SET_"), 0);

    // The reel advice is asked for once a visit.
    gSaid.clear();
    // Allows a fresh hook set. Otherwise the check would stop at fishOn, and the missing reel
    // advice would say nothing about the visit's memory.
    c.fishOn = false;
    HookSetCheck();
    EXPECT_EQ(SaidCount("REEL_"), 0);
}

// Without tension there is still a small chance per frame, about 0.8 in 100, or some 400 in this
// run. An angler who never tightens the line can thus still get the hook set.
TEST_F(StrikeTest, OnASlackLineTheHookSometimesSetsItself) {
    const int fish = AddFishAt(0.0, 20.0, -6.0);
    int set = 0;
    constexpr int kFrames = 50000;
    for (int n = 0; n < kFrames; ++n) {
        // Each frame starts unset with a slack line, so a set in one frame does not count again in
        // the next.
        Catch().fishOn = false;
        Catch().hookedFish = fish;
        Catch().tension = 0.0;
        HookSetCheck();
        set += Catch().fishOn;
    }
    const double rate = static_cast<double>(set) / kFrames;
    EXPECT_GT(rate, 0.0065);
    EXPECT_LT(rate, 0.0095);
}

}  // namespace
