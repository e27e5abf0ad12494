/*
 * Spreads pictures around a circle of headings, and fills a site's water with fish at the start of
 * a visit. StockSite first looks for water, then empties the fish table and adds each group's fish
 * in turn. ChoosePlace draws random positions and keeps the one whose depth suits the group best,
 * with Fallback supplying a place when none will do. The random draws share one generator, so
 * adding or reordering a draw changes the ones after it.
 */
#include "fish/stocking.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/site_maps.h"
#include "content/species.h"
#include "fish/fish.h"
#include "fish/food.h"
#include "platform/random.h"
#include "sim/world.h"

// ---------------------------------------------------------------------------
// Heading tables.

void FillHeadingTable(HeadingTable& table, std::span<const int> images, std::span<const int> angles) {
    // The given pictures stay apart from the result, so an entry filled by copying never serves as
    // the source for another.
    HeadingTable given;
    given.fill(kNoHeadingImage);
    const size_t count = std::min(images.size(), angles.size());
    for (size_t k = 0; k < count; ++k) {
        // Angles come in as 0..359; anything else still lands in the circle.
        const int entry = ((angles[k] / 10) % kHeadingEntries + kHeadingEntries) % kHeadingEntries;
        // Angle 370 lands in entry 1 and angle -10 in entry 35.
        given[static_cast<size_t>(entry)] = images[k];
    }
    table = given;
    // With no picture at all the searches below would circle forever.
    if (count == 0) return;
    for (int i = 0; i < kHeadingEntries; ++i) {
        if (given[static_cast<size_t>(i)] != kNoHeadingImage) continue;
        int forward = 1;
        while (given[static_cast<size_t>((i + forward) % kHeadingEntries)] == kNoHeadingImage) ++forward;
        int backward = 1;
        while (given[static_cast<size_t>((i - backward + kHeadingEntries) % kHeadingEntries)] ==
               kNoHeadingImage)
            ++backward;
        // With pictures in entries 0 and 10, entry 6 copies 10 (4 steps against 6), while entry 5
        // is a tie and copies 0.
        const int from = forward < backward ? (i + forward) % kHeadingEntries
                                            : (i - backward + kHeadingEntries) % kHeadingEntries;
        table[static_cast<size_t>(i)] = given[static_cast<size_t>(from)];
    }
}

// ---------------------------------------------------------------------------
// Stocking.

namespace {

// A place must beat this error to be kept at all; an error of kPerfectError or less ends the
// search at once.
constexpr double kBestErrorLimit = 100.0;
constexpr double kPerfectError = 0.1;
constexpr double kHighHoldingBottom = -6.0;  // the bottom must lie below this for a fish to hold high
constexpr double kHighHoldingTop = -6.5;     // plus up to 0.99 ft
constexpr std::string_view kSurfaceFoods[] = {"MAYFLY",  "CADDIS", "MIDGE", "HOPPER",
                                              "CRICKET", "BEETLE", "ANT"};

double Fraction() {
    return (Rand() % 100) / 100.0;
}

// No water at (0, 10): any water in x -12..10, y 5..29 (steps of 2) will do.
bool WaterNearAngler(Vec3& found) {
    if (isWater(0.0, 10.0)) {
        found = {0.0, 10.0, kWaterLevel};
        return true;
    }
    for (double x = -12.0; x < 12.0; x += 2.0)
        for (double y = 5.0; y < 30.0; y += 2.0)
            if (isWater(x, y)) {
                found = {x, y, kWaterLevel};
                return true;
            }
    return false;
}

bool OnTheScreen(double x, double y) {
    int sx, sy;
    return Project(x, y, kWaterLevel, sx, sy);
}

// The sentinel is compared with a small tolerance because depths are floating point.
bool HasDepthPreference(const FishGroup& group) {
    return std::fabs(group.depth - kNoPreferredDepth) > 1e-9;
}

// How far the water at a usable point is from the depth the group likes.
double DepthError(const FishGroup& group, double depth) {
    if (!HasDepthPreference(group)) return 0.0;
    const double error = std::fabs(group.depth - depth);
    // A miss of under a fifth of the liked depth counts as none: for 5 ft, water of 4.5 ft gives 0
    // but 3.5 ft gives 1.5.
    return error < 0.2 * group.depth ? 0.0 : error;
}

// The deepest water on the screen, for a fish that found no usable place.
// With no water on the screen at all, the water the site was checked with.
class Fallback {
  public:
    explicit Fallback(const Vec3& nearAngler) : point_(nearAngler) {}
    Vec3 point() {
        // The whole-map scan is costly, so it runs on first need only and its answer serves every
        // later fish of the same stocking.
        if (!searched_) Search();
        return point_;
    }

  private:
    void Search() {
        searched_ = true;
        double deepest = 0.0;
        // Near rows first, so of equally deep places the nearest wins.
        for (int row = kSiteMapSize - 1; row >= 0; --row)
            for (int column = 0; column < kSiteMapSize; ++column) {
                // Map cells are a quarter foot wide: column 200 is x = 0, column 240 is x = 10,
                // and the last row is y = 0.
                const double x = (column - 200) / 4.0;
                const double y = (kSiteMapSize - 1 - row) / 4.0;
                const double depth = depthAt(x, y);
                // The strict comparison keeps the earlier of two equally deep places; the
                // projection is tested last, only for cells that would win.
                if (isWater(x, y) && depth > deepest && OnTheScreen(x, y)) {
                    deepest = depth;
                    point_ = {x, y, kWaterLevel};
                }
            }
    }
    Vec3 point_;
    bool searched_ = false;
};

Vec3 ChoosePlace(const FishGroup& group, Fallback& fallback) {
    Vec3 best{};
    double bestError = kBestErrorLimit;
    bool found = false;
    int usable = 0;
    for (int n = 0; n < kStockingCandidates && usable < kStockingUsableWanted; ++n) {
        // The fraction is drawn in its own statement because C++ leaves the order of calls within
        // one expression open.
        const double xFraction = Fraction();
        const double x = (Rand() % 40 - 20) + xFraction;
        const double yFraction = Fraction();
        // The first try reaches from 4 ft out, later ones from 10 ft, each over a span of 40 ft.
        const double y = Rand() % 40 + (n == 0 ? 4.0 : 10.0) + yFraction;
        const double depth = depthAt(x, y);
        if (depth < kStockingMinDepth || !OnTheScreen(x, y)) continue;
        ++usable;
        const double error = DepthError(group, depth);
        if (error < bestError) {
            bestError = error;
            // The height is left at 0 here; StockSite sets it from the bottom.
            best = {x, y, 0.0};
            found = true;
        }
        if (error <= kPerfectError) break;
    }
    return found ? best : fallback.point();
}

// Rolls once per food even after a hit, so the number of draws is fixed. Two foods at 50 and the
// rest at 0 give a 75 percent chance.
bool LikesSurfaceFood(const FishGroup& group) {
    bool likes = false;
    for (std::string_view key : kSurfaceFoods) {
        const int type = foodTypeFromKey(key);
        if (Rand() % 100 < group.foodPreference[static_cast<size_t>(type)]) likes = true;
    }
    return likes;
}

double DrawLength(const FishGroup& group, bool largerFish) {
    const double range = group.maxLength - group.minLength;
    double length = group.minLength;
    // A range under a hundredth of a foot gives the minimum length, which also keeps the modulus
    // below from being 0. Lengths 1.0 to 1.5 give 1.000 to 1.499.
    if (static_cast<int>(range * 100) != 0) {
        length = group.minLength + (Rand() % static_cast<int>(range * 1000)) / 1000.0;
        while (length < group.minLength) length += (Rand() % 1000) / 12000.0;
        while (length > group.maxLength) length -= (Rand() % 1000) / 12000.0;
    }
    // Added after the limits are applied, so a larger fish may exceed its group's maximum by up to
    // 0.99 ft.
    if (largerFish) length += Fraction();
    return length;
}

// Half a circle from the current's direction: 270 gives 90.
int IntoTheCurrent(const Vec3& p) {
    int column, row;
    return (currentDirectionAt(p.x, p.y, column, row) + 180) % 360;
}

}  // namespace

bool StockSite(const SiteLife& site, const StockingOptions& options) {
    Vec3 water;
    // Tested before anything is cleared, so a failed try leaves the fish table and the sight grid
    // as they were.
    if (!WaterNearAngler(water)) return false;
    ClearSightGrid();
    SeedRandFromClock();
    ResetFish();
    Fallback fallback(water);

    const int groups = std::clamp(site.groupCount, 0, kMaxFishGroups);
    for (int g = 0; g < groups; ++g) {
        const FishGroup& group = site.groups[static_cast<size_t>(g)];
        for (int n = 0; n < group.quantity; ++n) {
            Fish* fish = AddFish();
            if (!fish) return true;  // the table is full: later groups get none
            fish->group = g;
            Vec3 p = ChoosePlace(group, fallback);
            const double bottom = kWaterLevel - depthAt(p.x, p.y);
            p.z = bottom;
            // The food rolls are made only when the activity roll succeeds. Over a bottom at -8
            // the fish holds between -6.5 and -5.51; over one at -6.2 the maximum keeps it from
            // going below the bed.
            if (Rand() % 100 < group.activity && LikesSurfaceFood(group) && bottom < kHighHoldingBottom)
                p.z = std::max(Fraction() + kHighHoldingTop, bottom);
            fish->position = p;
            fish->heading = IntoTheCurrent(p);
            fish->length = DrawLength(group, options.largerFish);
            fish->destination = p;
            fish->home = p;
            fish->destinationDistance = -1.0;
            fish->desiredSpeed = 0.0;
            fish->activity = group.activity;
            fish->spooked = false;
            fish->foodTarget = -1;
            fish->flyTarget = false;
            fish->resting = false;
            fish->cruisePaused = false;
            fish->cruiser = group.cruisingSpeed >= 1;
            if (fish->cruiser) {
                // The new fish is the last in the table. Its station and destination are set
                // before the call, so the callback can replace the destination, while the speed is
                // set after it.
                if (options.chooseCruiseWaypoint) options.chooseCruiseWaypoint(FishCount() - 1, 10, 7);
                fish->desiredSpeed = group.cruisingSpeed / 100.0;
            }
        }
    }
    return true;
}
