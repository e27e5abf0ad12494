#pragma once
// Stocking a site at the start of a visit, and the tables that pick a
// picture by heading for the fish, the naturals and the fly.
#include <array>
#include <span>

#include "sim/water.h"  // kHeadingEntries

struct SiteLife;  // content/species.h

// ---------------------------------------------------------------------------
// Heading tables: one picture slot per 10 degrees of heading.

inline constexpr int kNoHeadingImage = -1;
using HeadingTable = std::array<int, kHeadingEntries>;

// Puts picture images[k] in entry (angles[k] / 10) % 36 (a later picture
// for the same entry replaces an earlier one), then fills every empty entry
// from the nearest filled one: the forward one (entry + 1, + 2, ... around
// the circle) when it is strictly nearer, else the backward one. Only the
// first min(images, angles) pictures are used; with none, every entry is
// kNoHeadingImage.
void FillHeadingTable(HeadingTable& table, std::span<const int> images, std::span<const int> angles);

// ---------------------------------------------------------------------------
// Stocking.

inline constexpr int kStockingCandidates = 10000;  // positions drawn per fish at most
inline constexpr int kStockingUsableWanted = 10;   // the search stops at this many usable ones
inline constexpr double kStockingMinDepth = 1.0;   // feet of water a fish needs

struct StockingOptions {
    // The cheat mode's larger fish, on an outing that allows cheating.
    bool largerFish = false;
    // Sends a new cruiser off to its first waypoint (fish index, passes,
    // span); without it a cruiser starts at its station.
    void (*chooseCruiseWaypoint)(int fish, int passes, int span) = nullptr;
};

// The first fish frame of a visit: puts the fish of the site's groups into
// the water in front of the angler, on the loaded site maps. With no water
// near the angler nothing happens and the result is false (try again next
// frame). Otherwise the fish table is emptied and refilled (at most
// kMaxFish fish, groups in file order), the sight grid is cleared and the
// result is true: the visit's fish are created.
bool StockSite(const SiteLife& site, const StockingOptions& options = {});
