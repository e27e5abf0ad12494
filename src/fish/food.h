#pragma once
// Natural food on the water and the sight grid.
//
// Every visible hatch of the site puts its insects (or other naturals) on
// the water in front of the angler. They drift with the current, are drawn
// at the size of the natural, and come back at a random place when they
// drift off the screen or onto land, when a fish has eaten them, or when
// nobody took them for 60 s. Fish do not search the items: each frame every
// seen item and the fly write themselves into a coarse grid of the water,
// and a fish looks at the one cell ahead of its nose.
//
// This module owns the table of at most 99 food items and the grid. The
// hatches of the visit, the hatch pictures and the fish that go for an item
// belong to other modules and are reached through FoodHooks.
#include "sim/world.h"

struct Hatch;  // content/species.h

inline constexpr int kFoodItemSlots = 99;
inline constexpr int kFoodMaxAge = 1500;  // frames: 60 s unclaimed, then it moves on
inline constexpr int kFoodPlacementRetries = 500;
inline constexpr double kFoodNearestSeen = 5.0;  // items nearer than this are neither drawn nor seen
inline constexpr int kFoodOpacity = 90;

struct FoodItem {
    Vec3 position{};       // on the surface
    int age = 0;           // frames since it was (re)placed; counts only while unclaimed
    int angle = 0;         // orientation of its picture, 0..359
    int hatch = 0;         // index of its food in the site's hatch list
    bool claimed = false;  // a fish is going for it
};

// The grid: one cell per square foot, x from -50 to 49 (column trunc(x) + 50)
// and y from 0 to 99 (row trunc(y)). A cell keeps whatever was written last,
// so it may name an item or the fly that has since moved on.
inline constexpr int kSightGridSize = 100;
inline constexpr int kSightEmpty = -1;
inline constexpr int kSightFly = 101;

struct SightGrid {
    int cells[kSightGridSize][kSightGridSize];  // [column][row]
};

// The fly enters the grid only while it is in the water with more than this
// much line out and nothing hooked or snagged.
inline constexpr double kFlySeenDepth = -4.95;
inline constexpr double kFlySeenLineOut = 3.0;

struct FoodHooks {
    // The hatches of the site being visited; null: none.
    const Hatch* (*visitHatch)() = nullptr;
    // The image slot for heading entry 0..35 of food hatch's picture table,
    // -1 when it has none.
    int (*hatchImage)(int hatch, int entry) = nullptr;
    // A claimed item moved on: every fish going for it turns home.
    void (*sendFishHome)(int item) = nullptr;
};
void SetFoodHooks(const FoodHooks& hooks);
const FoodHooks& CurrentFoodHooks();

// Once per frame of the fishing screen. The first call of a visit (after
// ResetFood) creates the items: nothing happens while there is no water in
// front of the angler, and a visit where an item finds no place in 500
// tries gets no food at all. Every call, the first included, then drifts,
// respawns and draws the items of visible hatches on the back buffer and
// writes them and the fly into the grid.
void UpdateFoodItems();
// The items are gone and the next UpdateFoodItems creates the food afresh
// (a visit to a site begins).
void ResetFood();
bool FoodCreated();

int FoodItemCount();
// Item i of the table (0 <= i < FoodItemCount()).
FoodItem& FoodItemAt(int i);
// A fish ate item i: it leaves the map unclaimed and comes back elsewhere
// on the next frame.
void EatFoodItem(int i);

// Every cell back to kSightEmpty.
void ClearSightGrid();
// The cell of (x, y); false when it lies outside the grid.
bool SightCellOf(double x, double y, int& column, int& row);
// The cell's content; kSightEmpty outside the grid.
int SightCell(int column, int row);
const SightGrid& Sight();

// Whether the site map has water in front of the angler: at (0, 10) or, for
// the food, anywhere in x -12..8 (step 4) and y 5..25 (step 5).
bool WaterAtAngler();
bool WaterNearAngler();

// Everything back to the start of the program: no items, no hooks, the grid
// empty and the food to be created (tests).
void ResetFoodState();
