// Natural food: how many items the hatches put on the water and where, how
// they drift and come back, what the sight grid records for the fish, and
// the fly's place in it.
#include "fish/food.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "content/species.h"
#include "fish/catch_state.h"
#include "fish/water_fixture.h"
#include "platform/effects.h"
#include "platform/graphics_test_support.h"

namespace {

using fishtest::Cell;

Hatch gHatch;
const Hatch* TheHatch() {
    return &gHatch;
}
std::vector<int> gSentHome;
void RecordSentHome(int item) {
    gSentHome.push_back(item);
}
int gFoodSlot = -1;
int FoodPicture(int, int) {
    return gFoodSlot;
}

void SetHatches(std::initializer_list<int> intensities) {
    gHatch = Hatch{};
    for (int intensity : intensities) {
        FoodType& food = gHatch.foodItems[gHatch.foodItemCount++];
        food.name = "Mayfly";
        food.hatchIntensity = intensity;
        food.length = 1.0;
    }
}

class FoodTest : public fishtest::WaterFixture {
  protected:
    void SetUp() override {
        WaterFixture::SetUp();
        ResetFoodState();
        ResetCatchState();
        gSentHome.clear();
        gFoodSlot = -1;
        SetFoodHooks({TheHatch, FoodPicture, RecordSentHome});
        SetHatches({1});
    }
    void TearDown() override {
        ResetFoodState();
        ResetCatchState();
        WaterFixture::TearDown();
    }
    // Puts the visit's one item where a test wants it.
    FoodItem& OnlyItem(Vec3 at, int age = 0, bool claimed = false) {
        EXPECT_EQ(FoodItemCount(), 1);
        FoodItem& item = FoodItemAt(0);
        item.position = at;
        item.age = age;
        item.claimed = claimed;
        return item;
    }
};

TEST_F(FoodTest, HatchesPutTheirIntensityOnTheWaterUpToNinetyNine) {
    struct Case {
        std::vector<int> intensities;
        std::vector<int> perHatch;  // items expected of each hatch
    };
    const Case cases[] = {
        {{10, 5}, {10, 5}},
        {{0, 7}, {0, 7}},            // a hatch of intensity 0 puts nothing on the water
        {{60, 60, 5}, {60, 39, 0}},  // once 99 exist later hatches get none
        {{}, {}},
    };
    LoadMap(fishtest::FlowingPool);
    for (const Case& c : cases) {
        gHatch = Hatch{};
        for (int intensity : c.intensities)
            gHatch.foodItems[gHatch.foodItemCount++].hatchIntensity = intensity;
        ResetFood();
        UpdateFoodItems();
        ASSERT_TRUE(FoodCreated());
        std::vector<int> perHatch(c.perHatch.size(), 0);
        int total = 0;
        for (int i = 0; i < FoodItemCount(); ++i) {
            const FoodItem& item = FoodItemAt(i);
            ASSERT_GE(item.hatch, 0);
            ASSERT_LT(item.hatch, static_cast<int>(perHatch.size()));
            ++perHatch[item.hatch];
            ++total;
            EXPECT_GE(item.angle, 0);
            EXPECT_LT(item.angle, 360);
            EXPECT_EQ(item.position.z, kWaterLevel);
            EXPECT_TRUE(isWater(item.position.x, item.position.y));
            EXPECT_FALSE(item.claimed);
        }
        EXPECT_EQ(perHatch, c.perHatch);
        EXPECT_LE(total, kFoodItemSlots);
    }
}

TEST_F(FoodTest, ItemsStartInFlowingWaterInFrontOfTheAngler) {
    // Flowing water only in x 4..20, y 20..40; the rest is land.
    LoadMap([](double x, double y) {
        const bool water = x >= 4.0 && x < 20.0 && y >= 20.0 && y < 40.0;
        return Cell{water ? 40 : 0, water ? 10 : 0, 0};
    });
    SetHatches({30});
    UpdateFoodItems();
    ASSERT_EQ(FoodItemCount(), 30);
    for (int i = 0; i < FoodItemCount(); ++i) {
        // Placed in x -20..20, y 0..40, in flowing water, then one frame of drift.
        const Vec3& p = FoodItemAt(i).position;
        EXPECT_GE(p.x, 3.9);
        EXPECT_LT(p.x, 20.0);
        EXPECT_GE(p.y, 19.9);
        EXPECT_LT(p.y, 40.1);
    }
}

// An item's first place needs only water; the places drawn again after it
// fell on land need flowing water, and 500 of them failing leave the visit
// without food.
TEST_F(FoodTest, StillWaterTakesFoodWhereItFirstFalls) {
    struct Case {
        const char* what;
        Cell (*map)(double, double);
        int currentFactor;
        int items;
        bool someOnStillWater;
    };
    const Case cases[] = {
        {"a still pool", fishtest::StillPool, 100, 40, true},
        {"a current factor of 0", fishtest::FlowingPool, 0, 40, true},
        {"the current only beyond where food falls",
         [](double, double y) {
             return Cell{40, y >= 45.0 ? 10 : 0, 0};
         },
         100, 40, true},
        // An item that first falls on the land must find flowing water.
        {"still water left, land right",
         [](double x, double) {
             return Cell{x < 0.0 ? 40 : 0, 0, 0};
         },
         100, 0, false},
        {"still water left, flowing right",
         [](double x, double) {
             return Cell{40, x < 0.0 ? 0 : 10, 0};
         },
         100, 40, true},
        {"still water left, land between, flowing right",
         [](double x, double) {
             return Cell{x < -10.0 || x >= 10.0 ? 40 : 0, x >= 10.0 ? 10 : 0, 0};
         },
         100, 40, true},
    };
    SetHatches({20, 20});
    for (const Case& c : cases) {
        LoadMap(c.map);
        setCurrentFactor(c.currentFactor);
        ResetFood();
        UpdateFoodItems();
        EXPECT_TRUE(FoodCreated()) << c.what;
        ASSERT_EQ(FoodItemCount(), c.items) << c.what;
        int onStill = 0;
        for (int i = 0; i < FoodItemCount(); ++i) {
            const Vec3& p = FoodItemAt(i).position;
            EXPECT_TRUE(isWater(p.x, p.y)) << c.what;
            double vx, vy;
            currentAt(p.x, p.y, vx, vy);
            onStill += vx == 0.0 && vy == 0.0;
        }
        EXPECT_EQ(onStill > 0, c.someOnStillWater) << c.what;
    }
}

TEST_F(FoodTest, NoWaterInFrontOfTheAnglerWaitsForIt) {
    struct Case {
        double patchLeft;  // flowing water from here to x = 20, y 20..40
        bool created;
    };
    // The search looks at x = -12, -8, ... 8 and y = 5, 10, ... 25.
    const Case cases[] = {{4.0, true}, {8.0, true}, {8.5, false}, {20.0, false}};
    SetHatches({5});
    for (const Case& c : cases) {
        LoadMap([&c](double x, double y) {
            const bool water = x >= c.patchLeft && x < 20.0 && y >= 20.0 && y < 40.0;
            return Cell{water ? 40 : 0, water ? 10 : 0, 0};
        });
        ResetFood();
        UpdateFoodItems();
        EXPECT_EQ(FoodCreated(), c.created) << c.patchLeft;
        if (!c.created) {
            EXPECT_EQ(FoodItemCount(), 0);
        }
    }
    // Water turns up: the next frame creates the food.
    LoadMap(fishtest::FlowingPool);
    UpdateFoodItems();
    EXPECT_TRUE(FoodCreated());
    EXPECT_EQ(FoodItemCount(), 5);
}

TEST_F(FoodTest, ItemsDriftWithTheCurrentAndAgeWhileUnclaimed) {
    // 0.01 ft per frame along +y, and along +x with direction 45 (90 degrees).
    struct Case {
        int direction;
        bool claimed;
        Vec3 after100;
        int age;
    };
    const Case cases[] = {
        {0, false, {1.0, 31.0, kWaterLevel}, 100},
        {45, false, {2.0, 30.0, kWaterLevel}, 100},
        {0, true, {1.0, 31.0, kWaterLevel}, 0},
    };
    for (const Case& c : cases) {
        LoadMap([&c](double, double) { return Cell{40, 10, c.direction}; });
        ResetFood();
        UpdateFoodItems();
        OnlyItem({1.0, 30.0, -5.3}, 0, c.claimed);
        for (int frame = 0; frame < 100; ++frame) UpdateFoodItems();
        const FoodItem& item = FoodItemAt(0);
        // The map's angles use pi to ten places: a current across the view
        // carries a trace along y.
        EXPECT_NEAR(item.position.x, c.after100.x, 1e-5) << c.direction;
        EXPECT_NEAR(item.position.y, c.after100.y, 1e-5) << c.direction;
        EXPECT_EQ(item.position.z, kWaterLevel);
        EXPECT_EQ(item.age, c.age);
        EXPECT_EQ(item.claimed, c.claimed);
    }
}

TEST_F(FoodTest, ItemsComeBackElsewhereAfterFifteenHundredFramesOrOffTheWater) {
    struct Case {
        const char* what;
        Vec3 at;
        int age;
        bool claimed;
        bool respawns;
    };
    const Case cases[] = {
        {"age 1500 after this frame", {0.0, 30.0, kWaterLevel}, 1499, false, false},
        {"age 1501 after this frame", {0.0, 30.0, kWaterLevel}, 1500, false, true},
        {"a claimed item does not age", {0.0, 30.0, kWaterLevel}, 1500, true, false},
        {"off the screen to the right", {30.0, 10.0, kWaterLevel}, 0, false, true},
        {"off the screen, claimed", {30.0, 10.0, kWaterLevel}, 0, true, true},
        {"beyond the map, on land", {0.0, 120.0, kWaterLevel}, 0, true, true},
    };
    LoadMap(fishtest::FlowingPool);
    for (const Case& c : cases) {
        ResetFood();
        UpdateFoodItems();
        OnlyItem(c.at, c.age, c.claimed);
        gSentHome.clear();
        UpdateFoodItems();
        const FoodItem& item = FoodItemAt(0);
        if (!c.respawns) {
            EXPECT_NEAR(item.position.y, c.at.y + 0.01, 1e-9) << c.what;
            EXPECT_EQ(item.claimed, c.claimed) << c.what;
            EXPECT_TRUE(gSentHome.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(item.age, 0) << c.what;
        EXPECT_FALSE(item.claimed) << c.what;
        EXPECT_FALSE(std::fabs(item.position.x - c.at.x) < 1e-9 &&
                     std::fabs(item.position.y - c.at.y - 0.01) < 1e-9)
            << c.what;
        int sx, sy;
        EXPECT_TRUE(Project(item.position, sx, sy)) << c.what;
        EXPECT_TRUE(isWater(item.position.x, item.position.y)) << c.what;
        // A fish that was going for it turns home.
        EXPECT_EQ(gSentHome, c.claimed ? std::vector<int>{0} : std::vector<int>{}) << c.what;
    }
}

TEST_F(FoodTest, WaterOnlyOffTheScreenLeavesItemsWaitingInsteadOfHanging) {
    // Flowing water only at x -20..-12, y 5..10: found by the search in
    // front of the angler, but nowhere on it does a point project onto the screen.
    LoadMap([](double x, double y) {
        const bool water = x >= -20.0 && x < -11.5 && y >= 5.0 && y < 10.0;
        return Cell{water ? 40 : 0, water ? 10 : 0, 0};
    });
    SetHatches({3});
    UpdateFoodItems();
    ASSERT_TRUE(FoodCreated());
    ASSERT_EQ(FoodItemCount(), 3);
    FoodItemAt(1).claimed = true;
    UpdateFoodItems();
    for (int column = 0; column < kSightGridSize; ++column)
        for (int row = 0; row < kSightGridSize; ++row) EXPECT_EQ(SightCell(column, row), kSightEmpty);
    EXPECT_FALSE(FoodItemAt(1).claimed);
    EXPECT_EQ(gSentHome, std::vector<int>{1});
}

TEST_F(FoodTest, AnEatenItemComesBackOnTheNextFrame) {
    LoadMap(fishtest::FlowingPool);
    UpdateFoodItems();
    OnlyItem({0.0, 30.0, kWaterLevel}, 700, true);
    EatFoodItem(0);
    EXPECT_EQ(FoodItemAt(0).position.x, -100.0);
    EXPECT_EQ(FoodItemAt(0).position.y, -10.0);
    EXPECT_FALSE(FoodItemAt(0).claimed);
    UpdateFoodItems();
    EXPECT_EQ(FoodItemAt(0).age, 0);
    EXPECT_TRUE(isWater(FoodItemAt(0).position.x, FoodItemAt(0).position.y));
    EXPECT_TRUE(gSentHome.empty());  // the fish that ate it has already gone home
}

TEST_F(FoodTest, SeenItemsWriteTheirCell) {
    // Flowing at 0.01 ft per frame along +y; the cell is (trunc(x) + 50, trunc(y))
    // of the position after this frame's drift.
    struct Case {
        Vec3 at;
        int column, row;
        bool seen;
    };
    const Case cases[] = {
        {{3.7, 45.9, kWaterLevel}, 53, 45, true},
        {{-0.5, 30.2, kWaterLevel}, 50, 30, true},  // toward zero, not down
        {{-1.2, 30.2, kWaterLevel}, 49, 30, true},
        {{0.5, 29.995, kWaterLevel}, 50, 30, true},  // drifted over the line
        {{0.2, 5.5, kWaterLevel}, 50, 5, true},
        {{0.2, 4.5, kWaterLevel}, 50, 4, false},  // within 5 ft: not seen
    };
    LoadMap(fishtest::FlowingPool);
    SetFocalFactor(0.5);  // brings the water within 5 ft onto the screen
    for (const Case& c : cases) {
        ResetFood();
        UpdateFoodItems();
        ClearSightGrid();
        OnlyItem(c.at);
        UpdateFoodItems();
        EXPECT_EQ(SightCell(c.column, c.row), c.seen ? 0 : kSightEmpty) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(FoodTest, TheGridKeepsStaleSightingsUntilTheFoodIsCreatedAgain) {
    LoadMap(fishtest::FlowingPool);
    UpdateFoodItems();
    OnlyItem({0.5, 30.5, kWaterLevel});
    UpdateFoodItems();
    OnlyItem({0.5, 40.5, kWaterLevel});
    UpdateFoodItems();
    EXPECT_EQ(SightCell(50, 30), 0);
    EXPECT_EQ(SightCell(50, 40), 0);
    ResetFood();
    UpdateFoodItems();  // creates the food afresh and clears the grid first
    EXPECT_EQ(SightCell(50, 30), kSightEmpty);
    EXPECT_EQ(SightCell(50, 40), kSightEmpty);
}

TEST_F(FoodTest, ItemsOfAnInvisibleHatchStayPutUnseen) {
    LoadMap(fishtest::FlowingPool);
    gHatch.foodItems[0].visible = false;
    UpdateFoodItems();
    OnlyItem({30.0, 10.0, kWaterLevel});  // off the screen, yet it stays
    ClearSightGrid();
    for (int frame = 0; frame < 10; ++frame) UpdateFoodItems();
    EXPECT_EQ(FoodItemAt(0).position.x, 30.0);
    EXPECT_EQ(FoodItemAt(0).position.y, 10.0);
    EXPECT_EQ(FoodItemAt(0).age, 0);
    EXPECT_EQ(SightCell(80, 10), kSightEmpty);
}

TEST_F(FoodTest, TheFlyEntersTheGridOnlyWhenFishCouldTakeIt) {
    struct Case {
        const char* what;
        double z;
        int hookedFish;
        bool snagged;
        double lineOut;
        bool seen;
    };
    const Case cases[] = {
        {"on the water", -5.0, -1, false, 10.0, true},
        {"just in the water", -4.95, -1, false, 10.0, true},
        {"in the air", -4.9, -1, false, 10.0, false},
        {"a fish is hooked", -5.0, 0, false, 10.0, false},
        {"snagged", -5.5, -1, true, 10.0, false},
        {"3 ft of line out", -5.0, -1, false, 3.0, false},
        {"3.1 ft of line out", -5.0, -1, false, 3.1, true},
    };
    LoadMap(fishtest::FlowingPool);
    SetHatches({});
    for (const Case& c : cases) {
        ClearSightGrid();
        CatchState& state = Catch();
        state.flyPosition = {2.3, 20.4, c.z};
        state.hookedFish = c.hookedFish;
        state.snagged = c.snagged;
        state.lineOut = c.lineOut;
        UpdateFoodItems();
        EXPECT_EQ(SightCell(52, 20), c.seen ? kSightFly : kSightEmpty) << c.what;
    }
}

TEST_F(FoodTest, ItemsAreDrawnAtTheSizeOfTheNaturalWithOpacityNinety) {
    LoadMap(fishtest::StillPool);
    gfxtest::WriteSolid("food/Mayfly/m.bmp", 10, 10, gfxtest::kRed);
    ASSERT_EQ(RegisterImage(40, "food/Mayfly/m.bmp", 0, 0), 1);
    LoadImage(40);
    gFoodSlot = 40;
    // The one item on the still pool stays where it is put.
    UpdateFoodItems();
    OnlyItem({0.0, 20.0, kWaterLevel});
    FillSurface(back, 0);
    UpdateFoodItems();
    // (0, 20, -5) projects to (512, 22 + trunc(768 * 1.3 * 5 / 20)) = (512, 271);
    // 1 ft further along x is trunc(1024 * 1.3 / 20) = 66 pixels, so a 66 x 66
    // square centred there: x 479..544, y 238..303.
    const uint16_t drawn = Rgb565(31 * 90 / 100, 0, 0);
    EXPECT_EQ(back.at(512, 271), drawn);
    EXPECT_EQ(back.at(479, 238), drawn);
    EXPECT_EQ(back.at(544, 303), drawn);
    EXPECT_EQ(back.at(478, 271), 0);
    EXPECT_EQ(back.at(545, 271), 0);
    EXPECT_EQ(back.at(512, 237), 0);
    EXPECT_EQ(back.at(512, 304), 0);
}

TEST_F(FoodTest, ResetFoodStateForgetsTheVisit) {
    LoadMap(fishtest::FlowingPool);
    SetHatches({12});
    UpdateFoodItems();
    ASSERT_EQ(FoodItemCount(), 12);
    ResetFoodState();
    EXPECT_FALSE(FoodCreated());
    EXPECT_EQ(FoodItemCount(), 0);
    EXPECT_EQ(SightCell(50, 30), kSightEmpty);
    UpdateFoodItems();  // no hooks: no hatches, so no items
    EXPECT_TRUE(FoodCreated());
    EXPECT_EQ(FoodItemCount(), 0);
}

}  // namespace
