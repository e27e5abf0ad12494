// The fish as animals: the shared geometry, spooking near the angler and by
// splashes, looking ahead for food and choosing how to approach it, fleeing
// and diving, runs and jumps, stranding and dry land, and how a fish is drawn.
#include "fish/behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/site_maps.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/food.h"
#include "fish/guide_state.h"
#include "fish/rings.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "fish/water_fixture.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/graphics_test_support.h"
#include "platform/input.h"
#include "platform/random.h"
#include "records/challenge_state.h"
#include "said_log.h"
#include "sim/debug_overlay.h"
#include "sim/world.h"

namespace {

using fishtest::Cell;

using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::RecordSay;
using fishtest::Said;
using fishtest::SaidCount;

// SetUp installs this as a food hook, so the food code works from the visit's own hatch. The
// first-frame test compares the installed hook with this function, so it has to be a plain
// function that can be named twice.
const Hatch* VisitHatch() {
    return &CurrentVisit().site.life.hatch;
}

// The first number of a cell is the depth in tenths of a foot. With the surface at -5 the bottom
// here lies at -6.5. The second number is 0, so there is no current, and a fish that changes place
// has swum.
Cell ShallowPool(double, double) {
    return {15, 0, 0};  // 1.5 ft
}
// The bottom lies at -5.2, so fish at -5.05 and -5.15 are both in the water and differ just in how
// near the surface they are.
Cell BarelyCovered(double, double) {
    return {2, 0, 0};  // 0.2 ft
}

// The modules keep their state in globals that outlive a test. This runs in both SetUp and
// TearDown, so a test neither inherits a setting, a tied fly or a ring nor leaves one behind.
void ResetModules() {
    ResetFishBehaviour();
    ResetCatchState();
    ResetVisit();
    ResetTackle();
    ResetTacklePanel();
    ResetFoodState();
    ResetCastWatch();
    ResetSettingsState();
    ResetHiddenModes();
    ResetChallengeState();
    ResetFightState();
    ResetDebugOverlay();
    FreeRings();
}

// Gives each test a visit with one group, one natural and a clear pool, but no fish. The fake
// clock starts at 5000 with a step of 0, so code that seeds itself from the clock repeats itself;
// tests that need varied seeds ask for another step.
class Behaviour : public fishtest::WaterFixture {
  protected:
    // The order matters: the modules are reset before the visit is filled in, since ResetVisit
    // would wipe these values. The hatch and its hook have to be in place before UpdateFoodItems
    // can make the natural.
    void SetUp() override {
        WaterFixture::SetUp();
        UseFakeClock(5000, 0);
        ResetModules();
        gSaid.clear();
        SetSayHandler(RecordSay);
        Visit& visit = CurrentVisit();
        visit.fishCreated = true;  // the tests put their own fish in the water
        visit.site.waterClarity = 100.0;
        SiteLife& life = visit.site.life;
        life.groupCount = 1;
        life.hatch.foodItemCount = 1;
        FoodType& natural = life.hatch.foodItems[0];
        natural.hatchIntensity = 1;  // one item on the water
        natural.feedingIntensity = 100;
        SetFoodHooks({VisitHatch, nullptr, nullptr});
        LoadMap(fishtest::FlowingPool);
        UpdateFoodItems();  // the visit's one natural, out of sight until a test puts it ahead of a fish
        ASSERT_EQ(FoodItemCount(), 1);
        // UpdateFoodItems enters items in the sight grid, as ItemAhead relies on. Emptying it
        // keeps a test's fish from finding the natural where it first appeared.
        ClearSightGrid();
    }
    void TearDown() override {
        SetSayHandler(nullptr);
        ResetModules();
        SetClockDriver(nullptr);
        WaterFixture::TearDown();
    }

    // AddAt copies the activity from here when a fish is added, so a test has to set it first.
    // ResetFish leaves the group alone, so its values carry over from one case to the next.
    FishGroup& Group() { return CurrentVisit().site.life.groups[0]; }

    // Position, home and destination start equal, so the fish is on station with nowhere to go
    // until a test changes one of them. The default heading of 180 faces into the current of
    // FlowingPool. A destinationDistance of -1 means not measured yet.
    Fish& AddAt(Vec3 at, int heading = 180) {
        Fish* f = AddFish();
        EXPECT_NE(f, nullptr);
        f->position = f->home = f->destination = at;
        f->heading = heading;
        f->group = 0;
        f->activity = Group().activity;
        f->length = 1.0;
        f->destinationDistance = -1.0;
        return *f;
    }

    // The visit's one natural, put in the sight cell two feet ahead of the
    // fish's nose and seen there.
    FoodItem& ItemAhead(const Fish& f) {
        // The cast truncates toward 0 before 50 is added, so column 50 holds everything between x
        // = -1 and 1. A fish at (0, 20) heading 180 looks 2 ft toward the angler, at y = 18:
        // column 50, row 18, and the item goes to (0.5, 18.5).
        const int column = static_cast<int>(f.position.x + 2.0 * SinHeading(f.heading)) + 50;
        const int row = static_cast<int>(f.position.y - 2.0 * NegCosHeading(f.heading));
        FoodItem& item = FoodItemAt(0);
        // Because column 50 is two feet wide, columns below it have their middle half a foot
        // further from the axis. An x of -1.5 truncates to -1, gives column 49, and comes back as
        // 49 - 50 - 0.5 = -1.5.
        const double x = column >= 50 ? column - 50 + 0.5 : column - 50 - 0.5;
        item.position = {x, row + 0.5, kWaterLevel};
        // Clearing the age and the claim makes the same item fresh again, so repeated trials can
        // offer it to a new fish. A test that wants it claimed has to say so after this call.
        item.age = 0;
        item.claimed = false;
        UpdateFoodItems();
        EXPECT_EQ(SightCell(column, row), 0);
        return item;
    }
};

// ---------------------------------------------------------------------------
// Geometry.

TEST(BehaviourGeometry, HeadingsClimbsDifferencesAndTurns) {
    struct HeadingCase {
        Vec3 from, to;
        int heading, climb;
    };
    // A zero difference counts as 0.0001, so due +x is 89.99 degrees and due
    // -x -89.99: both truncate toward 0. Radians become degrees with pi as
    // 3.1415926536, a hair above pi, so an exact 45 comes out as 44.
    const HeadingCase headings[] = {
        {{0, 0, 0}, {0, 1, 0}, 0, 0},      {{0, 0, 0}, {1, 0, 0}, 89, 0},   {{0, 0, 0}, {0, -1, 0}, 179, 0},
        {{0, 0, 0}, {-1, 0, 0}, 271, 0},   {{0, 0, 0}, {1, 1, 0}, 44, 0},   {{0, 0, 0}, {-1, 1, 0}, 316, 0},
        {{5, 5, 0}, {4, 4, 0}, 226, 0},    {{0, 0, 0}, {0.3, 1, 0}, 16, 0},  // 16.7
        {{0, 0, 0}, {-0.3, 1, 0}, 344, 0},                                   // -16.7 truncates to -16
        {{2, 3, 0}, {2, 3, 0}, 44, 0},  // nothing apart: 0.0001 both ways
        {{0, 0, 0}, {0, 2, 1}, 0, 26},  // atan(0.5) = 26.6
        {{0, 0, 0}, {0, 2, -1}, 0, -26},   {{0, 0, 0}, {0, 1, 3}, 0, 71},   {{0, 0, -5}, {0, 0, -6}, 44, -89},
    };
    // The angle is truncated while still negative and gets its 360 afterwards, so left-hand
    // headings come out a degree high. From (5, 5) to (4, 4) is -135, a hair less after
    // conversion, so -134 and then 226 instead of 225.
    for (const HeadingCase& c : headings) {
        SCOPED_TRACE(testing::Message() << c.to.x - c.from.x << ", " << c.to.y - c.from.y);
        EXPECT_EQ(HeadingTo(c.from, c.to), c.heading);
        EXPECT_EQ(ClimbTo(c.from, c.to), c.climb);
    }

    struct TurnCase {
        int a, b, difference, turn;
    };
    // The difference is taken the short way round and never exceeds 180: 350 to 10 is 20, not 340.
    // A turn of 1 raises the heading and -1 lowers it. Equal headings give 0, and an exact half
    // circle, which is as short either way, goes to -1.
    const TurnCase turns[] = {
        {0, 0, 0, 0},      {0, 90, 90, 1},   {90, 0, 90, -1},   {350, 10, 20, 1},
        {10, 350, 20, -1}, {0, 179, 179, 1}, {0, 180, 180, -1}, {359, 1, 2, 1},
    };
    for (const TurnCase& c : turns) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_EQ(AngleDifference(c.a, c.b), c.difference);
        EXPECT_EQ(TurnDirection(c.a, c.b), c.turn);
    }
}

TEST_F(Behaviour, IntoTheCurrentFacesUpstream) {
    // Direction byte 45 is 90 degrees: the water flows toward +x.
    LoadMap([](double x, double) { return x < 0 ? Cell{40, 10, 0} : Cell{40, 10, 45}; });
    // Direction byte 0 flows toward heading 0, away from the angler, so upstream is 180. On the
    // other half it is 90 + 180 = 270.
    EXPECT_EQ(IntoCurrentAt(-5.0, 20.0), 180);
    EXPECT_EQ(IntoCurrentAt(5.0, 20.0), 270);
}

// ---------------------------------------------------------------------------
// Spooking.

TEST_F(Behaviour, TheAnglerSpooksFishNearerThanTenFeet) {
    struct Case {
        double x, y;
        bool spooked;
    };
    // The angler stands at x = y = 0 and the limit itself does not spook: (6, 8) is exactly 10 ft.
    // Depth does not count, since a fish 9.99 ft out at z = -6 would be 11.65 ft from the eye in
    // space, yet it is spooked.
    const Case cases[] = {
        {0.0, 10.0, false}, {6.0, 8.0, false}, {0.0, 10.01, false}, {0.0, 9.99, true}, {6.0, 7.99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ResetFish();
        Fish& f = AddAt({c.x, c.y, -6.0});
        UpdateFish();
        EXPECT_EQ(f.spooked, c.spooked);
        if (c.spooked) {
            EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.15);
        }
    }
}

// The chance is in ten-thousandths: (10 - whole feet) * spookiness * count / 10, with the count
// capped at 20, then divided by 10 for skill 0 or by 4 for skill 1. The divisions drop fractions,
// so 3.7 ft, 33 and 7 give 7 * 33 * 7 / 10 = 161.
TEST(BehaviourSplash, SpookChanceByDistanceCountAndSkill) {
    struct Case {
        double distance;
        int spookiness, count, skill, chance;
    };
    const Case cases[] = {
        {9.5, 50, 20, 2, 100},   // 9.5 ft counts as 9: factor 1
        {9.99, 50, 20, 2, 100},  // still factor 1
        {10.0, 50, 20, 2, 0},    // 10 ft and beyond: none
        {0.3, 50, 20, 2, 1000},  // factor 10
        {0.3, 50, 40, 2, 1000},  // a count above 20 counts as 20
        {0.3, 50, 500, 2, 1000}, {0.3, 50, 5, 2, 250}, {0.3, 50, 20, 0, 100},  // beginner: a tenth
        {0.3, 50, 20, 1, 250},                                                 // experienced: a quarter
        {9.5, 50, 5, 1, 6},                                                    // integer arithmetic: 25 / 4
        {3.7, 33, 7, 2, 161},                                                  // 7 * 33 * 7 / 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " ft, count " << c.count << ", skill " << c.skill);
        EXPECT_EQ(SplashSpookChance(c.distance, c.spookiness, c.count, c.skill), c.chance);
    }
}

TEST_F(Behaviour, SplashSpooksFishWithinTenFeetAndTheGuideSaysWhy) {
    GameSettings().skill = 2;
    // Skill 2 leaves the chance undivided, so the near fish's 10000 in 10000 needs no luck with
    // the seed. The far fish, beyond 10 ft, has no chance at all.
    Group().spookiness = 500;  // 10 * 500 * 20 / 10 = 10000: certain next to the splash
    struct Case {
        double freshCast;
        const char* comment;  // prefix of what the guide says
    };
    // A freshCastTimer below 2.0 puts the blame on the splash, and from 2.0 on it falls on the
    // line. The splash remarks share a prefix, so just the start of the name is compared.
    const Case cases[] = {{0.5, "SPLASH_SPOOK_"}, {1.99, "SPLASH_SPOOK_"}, {2.0, "LINE_SPOOK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freshCast);
        ResetFish();
        gSaid.clear();
        Fish& near = AddAt({0.0, 20.5, -5.5});
        Fish& far = AddAt({0.0, 30.5, -5.5});  // 10.5 ft away
        // The timer has to be set before Splash, which picks the remark while it spooks the fish.
        GuideCastWatch().freshCastTimer = c.freshCast;
        Splash(0.0, 20.0, 20, 50, 1, 0);
        EXPECT_TRUE(near.spooked);
        EXPECT_DOUBLE_EQ(near.desiredSpeed, 0.15);
        EXPECT_FALSE(far.spooked);
        ASSERT_EQ(gSaid.size(), 1u);
        EXPECT_EQ(gSaid[0].name.rfind(c.comment, 0), 0u) << gSaid[0].name;
        EXPECT_EQ(gSaid[0].chance, 100);
    }
}

TEST_F(Behaviour, SplashDistanceIsTruncatedAndCountCappedAtTwenty) {
    GameSettings().skill = 2;
    UnpinRandSeed();
    UseFakeClock(5000, 977);  // every splash reseeds from a different clock
    // Repeats one splash on a fresh fish and counts how often it takes fright. The rings are freed
    // after each trial so that hundreds of splashes don't pile up in the ring slots.
    const auto spookedOutOf = [&](double distance, int count, int trials) {
        int spooked = 0;
        for (int n = 0; n < trials; ++n) {
            ResetFish();
            AddAt({0.0, 20.0 + distance, -5.0});
            Splash(0.0, 20.0, count, 50, 1, 0);
            spooked += FishAt(0).spooked ? 1 : 0;
            FreeRings();
        }
        return spooked;
    };
    // At 9.5 ft the factor is 10 - 9 = 1: 1 * 5000 * 20 / 10 = 10000, certain.
    Group().spookiness = 5000;
    // An untruncated distance would give a factor of 0.5 and a chance of 5000, so about 25 of the
    // 50 fish would spook. All 50 doing so shows that 9.5 counts as 9.
    EXPECT_EQ(spookedOutOf(9.5, 20, 50), 50);
    EXPECT_EQ(spookedOutOf(10.0, 20, 50), 0);
    // Next to the splash 10 * 250 * 20 / 10 = 5000 in 10000; counted uncapped
    // 40 drops would make it certain.
    Group().spookiness = 250;
    // At 5000 in 10000 about 100 of the 200 fish should spook, with a spread of about 7. The
    // bounds of 50 and 150 are thus far from chance, while an uncapped count would spook all 200.
    const int spooked = spookedOutOf(0.5, 40, 200);
    EXPECT_GT(spooked, 50);
    EXPECT_LT(spooked, 150);
}

TEST_F(Behaviour, SplashRingsNeedLifeAndAVisibleSpot) {
    struct Case {
        double y;
        int count, life, rings;
    };
    // The last row comes last on purpose: its rings stay alive for the loop below. A life of 400
    // capped at 100 gives at most 99 + 50 = 149 frames, while an uncapped one could reach 449.
    const Case cases[] = {
        {20.0, 10, 50, 10},
        {20.0, 10, 0, 0},  // no life: nothing
        {1.0, 10, 50, 0},  // too near to be seen: nothing
        {20.0, 30, 400, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " ft, life " << c.life);
        FreeRings();
        Splash(0.0, c.y, c.count, c.life, 0, 0);
        EXPECT_EQ(LiveRingCount(), c.rings);
    }
    // Life is capped at 100: rings live rand % 100 + 50 frames.
    for (int slot = 0; slot < kRingSlots; ++slot) EXPECT_LT(RingAt(slot).life, 150);
}

// ---------------------------------------------------------------------------
// Looking for food and approaching it.

TEST_F(Behaviour, OnlyFishFacingIntoTheCurrentLookUnlessCruisingOrInStillWater) {
    Group().activity = 100;
    struct Case {
        const char* what;
        int heading;
        bool cruiser, still, looks;
    };
    // Upstream is 180 here, so 165 and 195 sit on the limit, which still counts as facing the
    // current, and 196 is the first heading past it. Cruisers and still water lift the rule
    // altogether.
    const Case cases[] = {
        {"into the current", 180, false, false, true},
        {"15 degrees off", 195, false, false, true},
        {"15 degrees off the other way", 165, false, false, true},
        {"16 degrees off", 196, false, false, false},
        {"across the current", 90, false, false, false},
        {"a cruiser across the current", 90, true, false, true},
        {"across still water", 90, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCurrentFactor(c.still ? 0 : 100);
        bool tookIt = false;
        // Even a fish that looks takes the item by chance, so one success in 60 proves that it
        // looks, and a fish that must not look has to miss all 60 times.
        for (int trial = 0; trial < 60 && !tookIt; ++trial) {
            ResetFish();
            Fish& f = AddAt({0.0, 20.0, -5.5}, c.heading);
            f.home.x += 0.01;  // a hair off its station: arriving leaves the heading alone
            f.cruiser = c.cruiser;
            FoodItem& item = ItemAhead(f);
            // Seeding comes right before the call under test, so whatever the set-up drew, each
            // trial starts from its own repeatable sequence.
            SeedRand(100 + trial);
            UpdateFish();
            EXPECT_EQ(f.heading, c.heading);
            tookIt = f.foodTarget == 0;
            // Target and claim have to change together: a claim without a fish would keep the item
            // from others, and a target without a claim would let two fish go for it.
            EXPECT_EQ(item.claimed, tookIt);
        }
        EXPECT_EQ(tookIt, c.looks);
    }
}

TEST_F(Behaviour, StillWaterGivesDirectApproachesToNaturals) {
    Group().activity = 100;
    struct Case {
        const char* what;
        int currentFactor;
        int minDirect, maxDirect;  // of 200 items taken
    };
    // Flowing 0.01 ft per frame: rand % 600 > 300 about half the time, then 5 %.
    const Case cases[] = {{"still", 0, 196, 200}, {"flowing", 100, 70, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCurrentFactor(c.currentFactor);
        int taken = 0, direct = 0;
        for (int trial = 0; trial < 5000 && taken < 200; ++trial) {
            ResetFish();
            Fish& f = AddAt({0.0, 20.0, -5.5});
            ItemAhead(f);
            SeedRand(7000 + trial);
            UpdateFish();
            // Frames in which the fish let the item pass don't count, so the shares are of items
            // taken. The limit of 5000 trials ends the loop if fish stop feeding, and the ASSERT
            // after it then reports too few.
            if (f.foodTarget != 0) continue;
            ++taken;
            EXPECT_EQ(f.destination, FoodItemAt(0).position);
            // Approach 1 swims straight at the item at 0.1 ft a frame. Approach 2 holds still with
            // a desired speed of 0 and keeps its pace for later in riseSpeed. Both aim at the
            // item's position from the start.
            if (f.approach == 1) {
                ++direct;
                EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.1);
            } else {
                EXPECT_EQ(f.approach, 2);
                EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.0);
                EXPECT_GE(f.riseSpeed, 0.02);
                EXPECT_LE(f.riseSpeed, 0.92 + 1e-9);
            }
        }
        ASSERT_EQ(taken, 200);
        EXPECT_GE(direct, c.minDirect);
        EXPECT_LE(direct, c.maxDirect);
    }
}

TEST_F(Behaviour, SwimmingFliesAndDeepFliesAreAlwaysChasedStraight) {
    struct Case {
        const char* type;
        double flyZ;
        bool alwaysDirect;
    };
    // The first four types are chased whatever is drawn. For the others depth decides: -5.05 is
    // above the limit of -5.1 and leaves the choice open, while -5.11 is just below it and forces
    // the straight approach.
    const Case cases[] = {
        {"MINNOW", -5.0, true},  {"SCULPIN", -5.0, true},  {"CRAYFISH", -5.0, true}, {"LEECH", -5.0, true},
        {"CADDIS", -5.0, false}, {"HOPPER", -5.05, false}, {"CADDIS", -5.11, true},  // deeper than -5.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.flyZ);
        GameTackle().tiedFly.type = foodTypeFromKey(c.type);
        Catch().flyPosition = {0.0, 22.0, c.flyZ};
        int drifts = 0;
        for (int trial = 0; trial < 300; ++trial) {
            ResetFish();
            Fish& f = AddAt({0.0, 20.0, -5.5});
            SeedRand(300 + trial);
            // Called directly with fish index 0, so no other part of a frame can change the fish.
            // A type that is always chased must give approach 1 for all 300 seeds; for the others
            // more than 60 drifts is a loose bound that shows the choice is real.
            ChooseFlyApproach(0);
            if (f.approach == 1) {
                EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.1);
            } else {
                ASSERT_EQ(f.approach, 2);
                EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.0);  // left as it was
                ++drifts;
            }
        }
        if (c.alwaysDirect)
            EXPECT_EQ(drifts, 0);
        else
            EXPECT_GT(drifts, 60);
    }
}

TEST_F(Behaviour, AFishGivesUpATargetThatLeftItsReach) {
    ResetFish();
    Fish& f = AddAt({0.0, 20.0, -5.5});
    f.home = {1.0, 19.0, -6.0};
    FoodItem& item = ItemAhead(f);
    // ItemAhead clears the claim, so the pair of claim and target is set by hand afterwards, as a
    // fish that took the item would have it.
    item.claimed = true;
    f.foodTarget = 0;
    f.approach = 1;
    f.desiredSpeed = 0.1;
    // The item stays where it is and the destination alone is moved, 5.5 ft from the fish, so it
    // is the distance to the destination that makes the fish give up.
    f.destination = {0.0, 25.5, -5.0};  // more than 5 ft away
    UpdateFish();
    EXPECT_EQ(f.foodTarget, -1);
    EXPECT_EQ(f.destination, f.home);
    EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.05);
}

TEST_F(Behaviour, AFlyPulledFromTheWaterSendsTheFishHome) {
    struct Case {
        const char* what;
        double flyZ;
        bool panelOpen;
        int flySlot;
        bool comment;
    };
    // The surface is at -5, so -4.0 is in the air. An open panel sends the fish home even with the
    // fly still under water at -5.5. The remark needs both a fly out of the water and one tied on,
    // so two of the rows expect silence.
    const Case cases[] = {
        {"pulled out", -4.0, false, 0, true},
        {"pulled out, no fly tied on", -4.0, false, -1, false},
        {"panel opened", -5.5, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFish();
        gSaid.clear();
        Fish& f = AddAt({0.0, 20.0, -5.5});
        f.home = {2.0, 20.0, -6.0};
        f.flyTarget = true;
        f.approach = 1;
        f.destination = {0.0, 21.0, -5.5};
        Catch().flyPosition = {0.0, 21.0, c.flyZ};
        Panel().panelOpen = c.panelOpen;
        GameTackle().flySlot = c.flySlot;
        UpdateFish();
        EXPECT_FALSE(f.flyTarget);
        EXPECT_EQ(f.destination, f.home);
        EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.05);
        const bool said = !gSaid.empty() && gSaid[0].name == "PULLED_FLY_FROM_WATER";
        EXPECT_EQ(said, c.comment);
        if (said) {
            EXPECT_EQ(gSaid[0].chance, 50);
        }
    }
}

TEST_F(Behaviour, AFishTurnsAtMostTwentyDegreesAFrameUnlessClose) {
    setCurrentFactor(0);
    struct Case {
        int heading;
        Vec3 destination;
        double speed;
        int after;
    };
    // The third target is at atan(2 / 7.5) = 14.9 degrees, cut to 14, which one turn covers. In
    // the last row, steps of 0.5 ft with 20-degree turns would make a circle 9 ft round, about 1.4
    // ft in radius, and a point 1 ft to the side would lie inside it and never be reached.
    const Case cases[] = {
        {0, {10.0, 20.0, -6.0}, 0.05, 20},    // due +x, far: one 20-degree step
        {0, {-10.0, 20.0, -6.0}, 0.05, 340},  // due -x: turns the other way
        {0, {2.0, 27.5, -6.0}, 0.05, 14},     // within 21 degrees: straight on to it
        {0, {1.0, 20.0, -6.0}, 0.5, 89},      // too close to circle: faces it at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destination.x << ", " << c.destination.y);
        ResetFish();
        Fish& f = AddAt({0.0, 20.0, -6.0}, c.heading);
        f.destination = c.destination;
        f.desiredSpeed = c.speed;
        UpdateFish();
        EXPECT_EQ(f.heading, c.after);
        EXPECT_EQ(f.pitch, 0);
    }
}

// ---------------------------------------------------------------------------
// Fleeing, diving and calming down.

TEST_F(Behaviour, ASpookedFishDivesCalmsOnTheBottomAndNeverFeedsAgain) {
    // The group's activity is set high so that a fish refusing food later does so because of its
    // own activity of 0, not because the group feeds poorly.
    Group().activity = 100;
    Fish& f = AddAt({0.0, 20.0, -6.0});
    f.spooked = true;
    f.desiredSpeed = 0.15;
    int frames = 0;
    while (f.spooked && frames < 200) {
        UpdateFish();
        ++frames;
    }
    ASSERT_FALSE(f.spooked) << "still spooked after " << frames << " frames";
    EXPECT_NEAR(f.position.z, -9.0, 1e-9);  // 4 ft of water
    EXPECT_EQ(f.activity, 0);
    EXPECT_DOUBLE_EQ(f.desiredSpeed, 0.0);
    EXPECT_DOUBLE_EQ(f.speed, 0.0);
    // The fish takes the place where it calmed down as its new station. With the old home it would
    // have somewhere to swim back to.
    EXPECT_EQ(f.home, f.position);
    EXPECT_EQ(f.heading, 180);

    for (int trial = 0; trial < 100; ++trial) {
        ItemAhead(f);
        UpdateFish();
        EXPECT_EQ(f.foodTarget, -1);
    }
    EXPECT_FALSE(FoodItemAt(0).claimed);
}

TEST_F(Behaviour, ASpookedFishInShallowWaterKeepsRunning) {
    LoadMap(ShallowPool);
    UseFakeClock(5000, 3);       // runs are seeded from the tick count
    AddAt({-20.0, 60.0, -6.0});  // fish 0 holds far off
    Fish& f = AddAt({0.0, 20.0, -5.5});
    f.spooked = true;
    f.desiredSpeed = 0.15;
    const Vec3 start = f.position;
    std::vector<Vec3> destinations;
    for (int frame = 0; frame < 300; ++frame) {
        UpdateFish();
        // Shallow water never lets the fish calm down, so it must be spooked in each of the 300
        // frames, not just in the last one.
        ASSERT_TRUE(f.spooked) << "frame " << frame;
        // Notes a destination when it differs from the one before, so the list counts runs and not
        // frames. Five or more show that the fish picks a new run after finishing one.
        if (destinations.empty() || !(destinations.back() == f.destination))
            destinations.push_back(f.destination);
    }
    EXPECT_GE(destinations.size(), 5u);
    EXPECT_GT(HorizontalLength(f.position - start), 1.0);
    EXPECT_GT(f.activity, 0);
}

// ---------------------------------------------------------------------------
// Runs and jumps.

TEST_F(Behaviour, HookedFishRunsSlowByFightingSpeedAndMayJump) {
    struct Case {
        const char* what;
        bool hooked, jumping;
        int fightingSpeed, jumpingRate;
        double before, after;
        bool jumps;
    };
    // Choosing a run multiplies a hooked fish's speed by (FIGHTING SPEED / 100) to the tenth
    // power. 0.9 to the tenth is about 0.349, so 0.2 drops to about 0.07, while at 100 the factor
    // is 1. After a jump the speed goes back to 0.15 first and is then slowed, to about 0.052.
    const double tenth = std::pow(0.9, 10);
    const Case cases[] = {
        {"hooked, FIGHTING SPEED 90", true, false, 90, 0, 0.2, 0.2 * tenth, false},
        {"hooked, FIGHTING SPEED 100", true, false, 100, 0, 0.2, 0.2, false},
        {"free fish keeps its speed", false, false, 90, 1000, 0.2, 0.2, false},
        {"a jump ends at 0.15", true, true, 90, 0, 0.3, 0.15 * tenth, false},
        {"JUMPING RATE 1000 always jumps", true, false, 90, 1000, 0.2, 0.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFish();
        Group().fightingSpeed = c.fightingSpeed;
        Group().jumpingRate = c.jumpingRate;
        Fish& f = AddAt({0.0, 20.0, -6.0});
        f.desiredSpeed = c.before;
        f.jumping = c.jumping;
        Catch().hookedFish = c.hooked ? 0 : -1;
        // The 7 is a marker. The counter must go to 0 when a jump starts and stay untouched
        // otherwise, which a starting value of 0 could not show.
        JumpFrameCounter() = 7;
        ChooseRunDestination(0);
        EXPECT_NEAR(f.desiredSpeed, c.after, 1e-12);
        EXPECT_EQ(f.jumping, c.jumps);
        if (c.jumps) {
            // A jump aims straight up from where the fish is, to 10 ft above the surface at -5.
            EXPECT_EQ(f.destination, (Vec3{0.0, 20.0, 5.0}));
            EXPECT_EQ(JumpFrameCounter(), 0);
        } else {
            EXPECT_EQ(JumpFrameCounter(), 7);
        }
    }
}

TEST_F(Behaviour, RunsHeadForDeepWaterOrForShallowsByFightingDepth) {
    // Half a foot west of x = -1, 1.2 ft up to x = 0.5, 6 ft beyond.
    LoadMap([](double x, double) { return Cell{x < -1.0 ? 5 : x < 0.5 ? 12 : 60, 0, 0}; });
    // A jump would put the destination in the air above the fish and hide which water it chose.
    Group().jumpingRate = 0;
    struct Case {
        const char* what;
        bool hooked;
        int fightingDepth;
        double startX;  // on the other kind of water, so staying put shows
        double depth;   // of the destination chosen
    };
    // Fighting depth matters to a hooked fish alone, and 50 still counts as shallow. The shallows
    // it seeks need at least 1 ft, so it passes over the half-foot strip and settles for 1.2 ft.
    const Case cases[] = {
        {"free fish: the deepest", false, 100, 0.0, 6.0},
        {"free fish of a shallow-fighting group: still the deepest", false, 30, 0.0, 6.0},
        {"hooked, FIGHTING DEPTH 100: deep", true, 100, 0.0, 6.0},
        {"hooked, FIGHTING DEPTH 30: the shallowest of 1 ft or more", true, 30, 1.0, 1.2},
        {"hooked, FIGHTING DEPTH 50: shallow too", true, 50, 1.0, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFish();
        Group().fightingDepth = c.fightingDepth;
        Fish& f = AddAt({c.startX, 20.0, -6.0});
        f.desiredSpeed = 0.15;
        Catch().hookedFish = c.hooked ? 0 : -1;
        ChooseRunDestination(0);
        const double depth = depthAt(f.destination.x, f.destination.y);
        EXPECT_NEAR(depth, c.depth, 1e-9);
        EXPECT_LE(f.destination.z, kWaterLevel);
        // The surface less the depth is the bottom, -11 in the 6 ft part, so the destination has
        // to lie in the water column and not in the ground.
        EXPECT_GE(f.destination.z, kWaterLevel - depth);
        EXPECT_DOUBLE_EQ(f.destinationDistance, -1.0);
    }
}

// ---------------------------------------------------------------------------
// Stranding and dry land.

TEST_F(Behaviour, AFishOnAShallowBarLeavesAfter125Frames) {
    LoadMap(BarelyCovered);
    Fish& stranded = AddAt({0.0, 20.0, -5.05});
    Fish& covered = AddAt({3.0, 20.0, -5.15});  // not at the surface
    for (int frame = 0; frame < 125; ++frame) UpdateFish();
    // The fish is still in place after 125 counted frames; the 126th removes it. Removal moves it
    // to y = -100, far behind the angler, with no activity, and moves its home as well so that it
    // has no reason to swim back.
    EXPECT_DOUBLE_EQ(stranded.strandedFrames, 125.0);
    EXPECT_DOUBLE_EQ(stranded.position.y, 20.0);
    EXPECT_GT(stranded.activity, 0);
    UpdateFish();
    EXPECT_DOUBLE_EQ(stranded.position.y, -100.0);
    EXPECT_EQ(stranded.activity, 0);
    EXPECT_EQ(stranded.home.y, -100.0);

    EXPECT_DOUBLE_EQ(covered.strandedFrames, 0.0);
    EXPECT_DOUBLE_EQ(covered.position.y, 20.0);
}

TEST_F(Behaviour, AStepOntoLandIsUndoneAndTheFishRuns) {
    LoadMap([](double, double y) { return y < 30.0 ? Cell{40, 0, 0} : Cell{0, 0, 0}; });
    // The edge of the land is at y = 30, so a step of more than 0.2 ft crosses it. The fish must
    // end exactly where it started, at rest, with its dry destination at y = 40 replaced by one
    // that has water.
    Fish& f = AddAt({0.0, 29.8, -6.0}, 0);
    f.home = {0.0, 20.0, -6.0};
    f.destination = {0.0, 40.0, -6.0};
    f.desiredSpeed = 0.5;
    UpdateFish();
    EXPECT_DOUBLE_EQ(f.position.x, 0.0);
    EXPECT_DOUBLE_EQ(f.position.y, 29.8);
    EXPECT_DOUBLE_EQ(f.speed, 0.0);
    EXPECT_GT(depthAt(f.destination.x, f.destination.y), 0.0);
}

TEST_F(Behaviour, AFishOnDryLandGoesHomeOrLeaves) {
    LoadMap([](double, double y) { return y < 30.0 ? Cell{40, 0, 0} : Cell{0, 0, 0}; });
    Fish& back = AddAt({0.0, 35.0, -6.0});
    back.home = {0.0, 20.0, -6.0};
    // AddAt makes this fish's home the same dry spot, so going home would not help it and it
    // leaves the site. The other fish has a home in the water and is put back there, still active.
    Fish& gone = AddAt({5.0, 35.0, -6.0});
    // A speed other than 0, so that the check below shows it being cleared.
    gone.desiredSpeed = 0.1;
    UpdateFish();
    EXPECT_DOUBLE_EQ(back.position.y, 20.0);
    EXPECT_GT(back.activity, 0);
    EXPECT_DOUBLE_EQ(gone.position.y, -100.0);
    EXPECT_EQ(gone.activity, 0);
    EXPECT_DOUBLE_EQ(gone.desiredSpeed, 0.0);
    EXPECT_EQ(gone.home.y, -100.0);
}

// ---------------------------------------------------------------------------
// The visit's first frame and the food's hook.

TEST_F(Behaviour, TheFirstFrameStocksTheSiteAndInstallsTheFoodHook) {
    Visit& visit = CurrentVisit();
    FishGroup& g = Group();
    g.quantity = 6;
    // With both limits at 1.0 the group by itself can't give a longer fish, so a length above 1.0
    // must come from the larger-fish mode. An outing without cheating switches that mode off.
    g.minLength = g.maxLength = 1.0;
    struct Case {
        const char* what;
        bool largerFish, noCheating, longer;
    };
    const Case cases[] = {
        {"plain", false, false, false},
        {"larger fish", true, false, true},
        {"larger fish on an outing without cheating", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFish();
        visit.fishCreated = false;
        Hidden().largerFish = c.largerFish;
        visit.outing.noCheating = c.noCheating;
        UpdateFish();
        EXPECT_TRUE(visit.fishCreated);
        ASSERT_EQ(FishCount(), 6);
        bool longer = false;
        for (int i = 0; i < FishCount(); ++i) longer = longer || FishAt(i).length > 1.0;
        EXPECT_EQ(longer, c.longer);
    }
    // The hook was null after SetUp, so it was UpdateFish that installed it, beside the hatch hook
    // already there.
    EXPECT_EQ(CurrentFoodHooks().sendFishHome, SendFishHomeFromItem);
    EXPECT_EQ(CurrentFoodHooks().visitHatch, VisitHatch);  // the other hooks are kept

    // No water in front of the angler: nothing yet, tried again next frame.
    LoadMap([](double, double) { return Cell{}; });
    ResetFish();
    visit.fishCreated = false;
    UpdateFish();
    EXPECT_FALSE(visit.fishCreated);
    EXPECT_EQ(FishCount(), 0);
}

TEST_F(Behaviour, AnItemThatMovedOnSendsItsFishHome) {
    Fish& going = AddAt({0.0, 20.0, -6.0});
    going.home = {1.0, 18.0, -6.5};
    // No items 3 and 2 are on the water. The call goes by the fishes' own target numbers, so it
    // still works once an item has moved on.
    going.foodTarget = 3;
    going.destination = {0.0, 22.0, -5.0};
    Fish& other = AddAt({4.0, 20.0, -6.0});
    other.foodTarget = 2;
    other.destination = {4.0, 22.0, -5.0};
    other.desiredSpeed = 0.1;
    SendFishHomeFromItem(3);
    EXPECT_EQ(going.foodTarget, -1);
    EXPECT_EQ(going.destination, going.home);
    EXPECT_DOUBLE_EQ(going.desiredSpeed, 0.05);
    EXPECT_DOUBLE_EQ(going.destinationDistance, -1.0);
    EXPECT_EQ(other.foodTarget, 2);
    EXPECT_DOUBLE_EQ(other.desiredSpeed, 0.1);
}

// ---------------------------------------------------------------------------
// Drawing.

class BehaviourDrawing : public Behaviour {
  protected:
    // The base set-up comes first because it resets the visit and would drop the pictures.
    // Swimming is solid red and jumping solid green, so one pixel's colour tells which picture was
    // used.
    void SetUp() override {
        Behaviour::SetUp();
        setCurrentFactor(0);
        gfxtest::WriteSolid("fish/Trout/swim.bmp", 10, 10, gfxtest::kRed);
        gfxtest::WriteSolid("fish/Trout/jump.bmp", 10, 10, gfxtest::kGreen);
        ASSERT_EQ(RegisterImage(40, "fish/Trout/swim.bmp", 0, 0), 1);
        ASSERT_EQ(RegisterImage(41, "fish/Trout/jump.bmp", 0, 0), 1);
        CurrentVisit().images.swim[0].fill(40);
        CurrentVisit().images.jump[0].fill(41);
    }
    void TearDown() override {
        ResetFish();
        Behaviour::TearDown();
    }
    // The red of the drawn fish at the screen point of p.
    int RedAt(const Vec3& p) {
        int sx, sy;
        EXPECT_TRUE(Project(p, sx, sy));
        return Red5(back.at(sx, sy));
    }
    // A pixel other than 0 counts as drawn, so this is meaningful just after the surface has been
    // blanked, as DrawOne does.
    bool AnythingDrawn() const {
        return std::any_of(back.pixels.begin(), back.pixels.end(), [](uint16_t p) { return p != 0; });
    }
    // UpdateFish draws the fish as well as moving it, so the old fish and the old picture both
    // have to go before the frame.
    void DrawOne(Vec3 at, int heading = 180) {
        ResetFish();
        FillSurface(back, 0);
        AddAt(at, heading);
        UpdateFish();
    }
};

TEST_F(BehaviourDrawing, DeeperFishInMurkierWaterAreFainter) {
    struct Case {
        const char* what;
        double z, clarity;
        int red;  // at the fish's own point; 31 is full red
    };
    // Near the surface: D = 20.0 * 0.2 / 5.2 = 0.77, opacity 80 (79 lower down);
    // 3 ft down in water of clarity 20: D = 7.5, opacity 50 (47 lower down).
    const Case cases[] = {
        {"near the surface, clear", -5.2, 100.0, 24},
        {"deep, clear", -8.0, 100.0, 22},
        {"near the surface, murky", -5.2, 20.0, 22},
        {"deep, murky", -8.0, 20.0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentVisit().site.waterClarity = c.clarity;
        const Vec3 at{0.0, 20.0, c.z};
        DrawOne(at);
        EXPECT_EQ(RedAt(at), c.red);
        EXPECT_EQ(Green6(back.at(0, 0)), 0);
    }
    // Murky enough to hide it, unless every fish is shown.
    CurrentVisit().site.waterClarity = 5.0;
    DrawOne({0.0, 20.0, -8.0});
    EXPECT_FALSE(AnythingDrawn());
    // The setting outlasts the ResetFish inside DrawOne, so the same hidden fish now appears, at a
    // fixed opacity of 70 and thus a red of 21.
    RunDebugKeys(KeyDigitBit(1), true, false);
    DrawOne({0.0, 20.0, -8.0});
    EXPECT_EQ(RedAt({0.0, 20.0, -8.0}), 31 * 70 / 100);
}

TEST_F(BehaviourDrawing, TheHeadLiesAtThePositionOfAFishSwimmingAcross) {
    const Vec3 at{0.0, 20.0, -5.2};
    int sx, sy, ex, ey;
    ASSERT_TRUE(Project(at, sx, sy));
    Project(at.x + 1.0, at.y, at.z, ex, ey);
    const int width = ex - sx;  // one body length (1 ft) on the screen
    ASSERT_GT(width, 20);
    // A picture centred on the point has its head half a length away. Shifting it by 0.4 of the
    // length leaves the head just past the point: at a width of 100, a fish heading 90 spans sx -
    // 90 to sx + 9.
    const int shift = static_cast<int>(0.4 * width);
    struct Case {
        int heading, left;
    };
    const Case cases[] = {
        {90, sx - width / 2 - shift},   // swimming right: drawn to the left of its head
        {270, sx - width / 2 + shift},  // swimming left
        {180, sx - width / 2},          // away from the angler: centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        DrawOne(at, c.heading);
        // The first and last columns must be painted and their outer neighbours blank, which pins
        // both the place and the width to the pixel.
        EXPECT_NE(back.at(c.left, sy), 0);
        EXPECT_NE(back.at(c.left + width - 1, sy), 0);
        EXPECT_EQ(back.at(c.left - 1, sy), 0);
        EXPECT_EQ(back.at(c.left + width, sy), 0);
    }
}

TEST_F(BehaviourDrawing, JumpingFishUseTheJumpPictures) {
    const Vec3 at{0.0, 20.0, -5.2};
    ResetFish();
    FillSurface(back, 0);
    // DrawOne can't be used here, because the jumping flag has to be set between adding the fish
    // and drawing it.
    Fish& f = AddAt(at);
    f.jumping = true;
    UpdateFish();
    int sx, sy;
    ASSERT_TRUE(Project(at, sx, sy));
    EXPECT_GT(Green6(back.at(sx, sy)), 0);
    EXPECT_EQ(Red5(back.at(sx, sy)), 0);
}

TEST_F(BehaviourDrawing, NothingIsDrawnWithinFiveFeetOfTheAngler) {
    SetFocalFactor(0.3);  // so that a point 5 ft out is on the screen
    int sx, sy;
    // Makes sure the point is on the screen, so that an empty picture at exactly 5 ft is due to
    // the distance limit. At 5.01 ft the fish appears.
    ASSERT_TRUE(Project(0.0, 5.0, -5.2, sx, sy));
    DrawOne({0.0, 5.0, -5.2});
    EXPECT_FALSE(AnythingDrawn());
    DrawOne({0.0, 5.01, -5.2});
    EXPECT_TRUE(AnythingDrawn());
}

}  // namespace
