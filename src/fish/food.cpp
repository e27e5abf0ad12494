#include "fish/food.h"

#include <cmath>

#include "content/site_maps.h"
#include "content/species.h"
#include "fish/catch_state.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

// Where an eaten item goes: off the map, so it comes back elsewhere on the
// next frame.
constexpr double kEatenX = -100.0;
constexpr double kEatenY = -10.0;

struct FoodModule {
    FoodItem items[kFoodItemSlots];
    int count = 0;
    bool created = false;
    SightGrid grid = [] {
        SightGrid g;
        for (auto& column : g.cells)
            for (int& cell : column) cell = kSightEmpty;
        return g;
    }();
    FoodHooks hooks;
};
FoodModule gFood;

const Hatch* VisitHatch() {
    return gFood.hooks.visitHatch ? gFood.hooks.visitHatch() : nullptr;
}

// A random point of the water in front of the angler, the fraction of each
// coordinate drawn before its whole part.
Vec3 RandomFoodPosition() {
    const double xFraction = (Rand() % 100) / 100.0;
    const double x = (Rand() % 40 - 20) + xFraction;
    const double yFraction = (Rand() % 100) / 100.0;
    const double y = Rand() % 40 + yFraction;
    return {x, y, kWaterLevel};
}

// While an item's place is drawn again at creation only flowing water takes
// it; the first draw needs only water, so still water has naturals too.
bool FlowingWater(const Vec3& p) {
    if (!isWater(p.x, p.y)) return false;
    double vx, vy;
    currentAt(p.x, p.y, vx, vy);
    return vx != 0.0 || vy != 0.0;
}

bool OnScreen(const Vec3& p) {
    int sx, sy;
    return Project(p, sx, sy);
}

// False when no place was found in the allowed tries.
bool PlaceAtCreation(Vec3& p) {
    p = RandomFoodPosition();
    if (isWater(p.x, p.y)) return true;
    for (int retry = 0; retry < kFoodPlacementRetries; ++retry) {
        p = RandomFoodPosition();
        if (FlowingWater(p)) return true;
    }
    return false;
}

void CreateFood(const Hatch* hatch) {
    ClearSightGrid();
    SeedRandFromClock();
    gFood.count = 0;
    if (!hatch) return;
    for (int k = 0; k < hatch->foodItemCount && gFood.count < kFoodItemSlots; ++k) {
        const int intensity = hatch->foodItems[k].hatchIntensity;
        for (int n = 0; n < intensity && gFood.count < kFoodItemSlots; ++n) {
            FoodItem& item = gFood.items[gFood.count];
            if (!PlaceAtCreation(item.position)) {
                gFood.count = 0;  // the fish feed only on the fly this visit
                return;
            }
            item.claimed = false;
            item.angle = Rand() % 360;
            item.age = 0;
            item.hatch = k;
            ++gFood.count;
        }
    }
}

// Puts an item that has drifted away, onto land or lived too long somewhere
// new. A site whose only water lies off the screen would never give a place,
// so the search stops after the creation's number of tries; the item then
// waits where it is for the next frame. False in that case.
bool Respawn(int i) {
    FoodItem& item = gFood.items[i];
    const auto needsPlace = [&item] {
        return !isWater(item.position.x, item.position.y) || !OnScreen(item.position) ||
               item.age > kFoodMaxAge;
    };
    if (!needsPlace()) return true;
    bool placed = false;
    for (int tries = 0; tries < kFoodPlacementRetries; ++tries) {
        item.position = RandomFoodPosition();
        item.age = 0;
        if (!needsPlace()) {
            placed = true;
            break;
        }
    }
    if (item.claimed) {
        item.claimed = false;
        if (gFood.hooks.sendFishHome) gFood.hooks.sendFishHome(i);
    }
    return placed;
}

void DrawItem(const FoodItem& item, const FoodType& food) {
    if (!gFood.hooks.hatchImage) return;
    int sx, sy, ex, ey;
    if (!Project(item.position, sx, sy)) return;
    Project(item.position.x + food.length, item.position.y, item.position.z, ex, ey);
    const int width = static_cast<int>(std::hypot(ex - sx, ey - sy));
    const int slot = gFood.hooks.hatchImage(item.hatch, (item.angle / 10) % kMaxFoodImages);
    if (slot < 0 || slot >= kImageSlots || width <= 0) return;
    const int imageWidth = ImageWidth(slot);
    const int height = imageWidth > 0 ? width * ImageHeight(slot) / imageWidth : width;
    BlendedDraw(slot, 0, 0, 0, 0, sx - width / 2, sy - height / 2, width, height, kFoodOpacity, false,
                ImageSlotAt(slot).keyed != 0);
}

void See(const Vec3& p, int what) {
    int column, row;
    if (SightCellOf(p.x, p.y, column, row)) gFood.grid.cells[column][row] = what;
}

}  // namespace

void SetFoodHooks(const FoodHooks& hooks) {
    gFood.hooks = hooks;
}

const FoodHooks& CurrentFoodHooks() {
    return gFood.hooks;
}

bool WaterAtAngler() {
    return isWater(0.0, 10.0);
}

bool WaterNearAngler() {
    if (WaterAtAngler()) return true;
    for (int x = -12; x < 12; x += 4)
        for (int y = 5; y < 30; y += 5)
            if (isWater(x, y)) return true;
    return false;
}

void UpdateFoodItems() {
    const Hatch* hatch = VisitHatch();
    if (!gFood.created) {
        if (!WaterNearAngler()) return;  // tried again next frame
        CreateFood(hatch);
        gFood.created = true;
    }
    for (int i = 0; i < gFood.count; ++i) {
        FoodItem& item = gFood.items[i];
        if (!hatch || item.hatch < 0 || item.hatch >= hatch->foodItemCount) continue;
        const FoodType& food = hatch->foodItems[item.hatch];
        if (!food.visible) continue;  // stays where it was placed, unseen

        double vx, vy;
        currentAt(item.position.x, item.position.y, vx, vy);
        item.position.x += vx;
        item.position.y += vy;
        item.position.z = kWaterLevel;
        if (!item.claimed) ++item.age;

        if (!Respawn(i)) continue;
        if (item.position.y > kFoodNearestSeen) {
            DrawItem(item, food);
            See(item.position, i);
        }
    }
    const CatchState& c = Catch();
    if (c.flyPosition.z <= kFlySeenDepth && c.hookedFish < 0 && !c.snagged && c.lineOut > kFlySeenLineOut)
        See(c.flyPosition, kSightFly);
}

void ResetFood() {
    // The last visit's items are gone at once, not only when the new food
    // is created: a site without water in front would otherwise keep them.
    gFood.created = false;
    gFood.count = 0;
}

bool FoodCreated() {
    return gFood.created;
}

int FoodItemCount() {
    return gFood.count;
}

FoodItem& FoodItemAt(int i) {
    return gFood.items[i];
}

void EatFoodItem(int i) {
    if (i < 0 || i >= gFood.count) return;
    FoodItem& item = gFood.items[i];
    item.position.x = kEatenX;
    item.position.y = kEatenY;
    item.claimed = false;
}

void ClearSightGrid() {
    for (auto& column : gFood.grid.cells)
        for (int& cell : column) cell = kSightEmpty;
}

bool SightCellOf(double x, double y, int& column, int& row) {
    const double c = std::trunc(x) + 50.0;
    const double r = std::trunc(y);
    if (!(c >= 0.0 && c < kSightGridSize && r >= 0.0 && r < kSightGridSize)) return false;
    column = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
}

int SightCell(int column, int row) {
    if (column < 0 || column >= kSightGridSize || row < 0 || row >= kSightGridSize) return kSightEmpty;
    return gFood.grid.cells[column][row];
}

const SightGrid& Sight() {
    return gFood.grid;
}

void ResetFoodState() {
    gFood.count = 0;
    gFood.created = false;
    gFood.hooks = FoodHooks{};
    for (FoodItem& item : gFood.items) item = FoodItem{};
    ClearSightGrid();
}
