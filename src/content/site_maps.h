#pragma once
// The maps of the site being visited: depth, current speed and current
// direction on a 400 x 400 grid laid over the water in front of the angler.
// There is one set of maps for the program; a visit loads its site's
// sitemap.dat into it, and the line, the fish and the food read it through
// the lookups below.
//
// Grid geometry: the world point (x, y) in feet (z plays no part) lies in
// column i = 200 + trunc(4x + 0.5) and row j = 399 - trunc(4y + 0.5), so a
// cell is a quarter of a foot wide, column 200 is at x = 0, row 399 at y = 0
// and row 0 is the far side. The grid spans about x -50..+50 and y 0..+100;
// outside it there is dry land with no current.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct Outing;

inline constexpr int kSiteMapSize = 400;
inline constexpr size_t kSiteMapCells = static_cast<size_t>(kSiteMapSize) * kSiteMapSize;

// The layout of sitemap.dat, for the map loader and for tools that turn a
// map into pictures and back. Three planes of 400 x 400 bytes, no header;
// each plane is stored row by row, row 0 first, each row from column 0 to
// 399 (byte offset of cell (i, j) in a plane: j * 400 + i). Every stored byte
// is the value plus kStoredOffset, modulo 256.
struct SiteMapFileLayout {
    static constexpr size_t kPlaneBytes = kSiteMapCells;
    static constexpr size_t kSpeedOffset = 0;                // current speed per cell
    static constexpr size_t kDirectionOffset = kPlaneBytes;  // direction in steps of 2 degrees
    static constexpr size_t kDepthOffset = 2 * kPlaneBytes;  // depth in tenths of a foot
    static constexpr size_t kFileBytes = 3 * kPlaneBytes;    // 480000
    static constexpr uint8_t kStoredOffset = 32;

    static constexpr uint8_t decode(uint8_t stored) { return static_cast<uint8_t>(stored - kStoredOffset); }
    static constexpr uint8_t encode(uint8_t value) { return static_cast<uint8_t>(value + kStoredOffset); }
    static constexpr size_t cellIndex(int column, int row) {
        return static_cast<size_t>(row) * kSiteMapSize + static_cast<size_t>(column);
    }
};

struct SiteMaps {
    uint8_t speed[kSiteMapSize][kSiteMapSize];      // [row][column], current speed value
    uint8_t direction[kSiteMapSize][kSiteMapSize];  // [row][column], steps of 2 degrees
    uint8_t depth[kSiteMapSize][kSiteMapSize];      // [row][column], tenths of a foot
    double currentDivisor;                          // 1000 / current factor * 100
    double depthScale;                              // depth factor / 100
};

// The one set of maps (read only for its users; change it through the
// operations below).
const SiteMaps& CurrentSiteMaps();
// Clears the grids (all land, no current) and sets both factors to 100.
void ResetSiteMaps();

// Reads outings\<outingFolder>\<siteFolder>\sitemap.dat into the maps.
// A file that cannot be opened, or holds fewer than the three full planes,
// adds "Couldn't open site map site %s in outing %s.\n" to the content
// errors, clears the grids and gives false; bytes beyond the three planes
// are ignored. The outing and site are given by their folder names (the
// outing's loader sits above this module).
bool loadSiteMap(std::string_view outingFolder, std::string_view siteFolder);
// The same for site number siteIndex of a loaded outing (an index outside
// its sites reads nothing).
bool loadSiteMap(const Outing& outing, int siteIndex);

// The site's current factor in percent: currents are scaled by factor / 100.
// A factor of 0 stops every current.
void setCurrentFactor(int factor);
// The site's depth factor in percent: depths are scaled by factor / 100.
void setDepthFactor(int factor);

// The cell of a world point; false when it lies outside the grid.
bool SiteMapCell(double x, double y, int& column, int& row);

// Depth in feet at the point: the depth byte / 10 * depth scale; 0 outside.
double depthAt(double x, double y);
// Water where the depth byte is above 0, whatever the depth factor; false
// outside the grid.
bool isWater(double x, double y);
// The current at the point in feet per frame: direction 0 flows toward +y,
// 45 (90 degrees) toward +x. Outside the grid vx = vy = 0 and false.
bool currentAt(double x, double y, double& vx, double& vy);
// The current's heading in whole degrees (2 x the direction byte) and the
// cell of the point. Outside the grid the result is 0 and the cell is the
// nearest cell of the grid's edge.
int currentDirectionAt(double x, double y, int& column, int& row);
