#include "content/site_maps.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "content/content_errors.h"
#include "content/outings.h"
#include "content/species.h"
#include "platform/files.h"

namespace {

constexpr double kPi = 3.14159;  // the game's pi wherever an angle is turned into a sine

struct SiteMapState {
    SiteMaps maps{};
    SiteMapState() {
        clear();
        maps.currentDivisor = 1000.0;  // both factors at 100
        maps.depthScale = 1.0;
    }
    void clear() {
        std::memset(maps.speed, 0, sizeof maps.speed);
        std::memset(maps.direction, 0, sizeof maps.direction);
        std::memset(maps.depth, 0, sizeof maps.depth);
    }
} gSiteMaps;

// Reads exactly size bytes, or fails.
bool ReadExactly(std::FILE* file, uint8_t* out, size_t size) {
    return std::fread(out, 1, size, file) == size;
}

// One axis of the cell lookup: base + trunc(4 v + 0.5) for columns (sign +1)
// or base - trunc(4 v + 0.5) for rows (sign -1). Far-off and non-finite
// coordinates never reach an integer conversion.
bool AxisCell(double v, int base, int sign, int& cell) {
    const double t = std::trunc(v * 4.0 + 0.5);
    if (!(t > -1000.0 && t < 1000.0)) return false;
    cell = base + sign * static_cast<int>(t);
    return cell >= 0 && cell < kSiteMapSize;
}

}  // namespace

const SiteMaps& CurrentSiteMaps() {
    return gSiteMaps.maps;
}

void ResetSiteMaps() {
    gSiteMaps.clear();
    setCurrentFactor(100);
    setDepthFactor(100);
}

bool loadSiteMap(std::string_view outingFolder, std::string_view siteFolder) {
    const std::string outing(outingFolder);
    const std::string site(siteFolder);
    std::FILE* file = nullptr;
    if (isContentFolderName(outing) && isContentFolderName(site)) {
        const std::string real = ResolveRead("outings\\" + outing + "\\" + site + "\\sitemap.dat");
        if (!real.empty()) file = std::fopen(real.c_str(), "rb");
    }
    // Each plane is stored in the order the grid keeps it, so it is read
    // straight into place. Only the three planes are read: bytes beyond them
    // are ignored, and a file that ends early holds no usable map.
    bool read = file != nullptr;
    SiteMaps& maps = gSiteMaps.maps;
    read = read && ReadExactly(file, &maps.speed[0][0], SiteMapFileLayout::kPlaneBytes);
    read = read && ReadExactly(file, &maps.direction[0][0], SiteMapFileLayout::kPlaneBytes);
    read = read && ReadExactly(file, &maps.depth[0][0], SiteMapFileLayout::kPlaneBytes);
    if (file) std::fclose(file);
    if (!read) {
        // No half-read or stale map: the site is all dry land.
        gSiteMaps.clear();
        ContentErrors::add(
            formatContentMessage("Couldn't open site map site %s in outing %s.\n", {site, outing}));
        return false;
    }
    for (uint8_t* plane : {&maps.speed[0][0], &maps.direction[0][0], &maps.depth[0][0]})
        for (size_t k = 0; k < SiteMapFileLayout::kPlaneBytes; ++k)
            plane[k] = SiteMapFileLayout::decode(plane[k]);
    return true;
}

bool loadSiteMap(const Outing& outing, int siteIndex) {
    const bool listed = siteIndex >= 0 && siteIndex < outing.siteCount && siteIndex < kMaxOutingSites;
    return loadSiteMap(outing.folder,
                       listed ? std::string_view(outing.sites[siteIndex]) : std::string_view());
}

void setCurrentFactor(int factor) {
    // A factor of 0 makes the divisor infinite: no current at all.
    gSiteMaps.maps.currentDivisor =
        factor == 0 ? std::numeric_limits<double>::infinity() : 1000.0 / static_cast<double>(factor) * 100.0;
}

void setDepthFactor(int factor) {
    gSiteMaps.maps.depthScale = static_cast<double>(factor) / 100.0;
}

bool SiteMapCell(double x, double y, int& column, int& row) {
    int i = 0, j = 0;
    if (!AxisCell(x, 200, +1, i) || !AxisCell(y, kSiteMapSize - 1, -1, j)) return false;
    column = i;
    row = j;
    return true;
}

double depthAt(double x, double y) {
    int i, j;
    if (!SiteMapCell(x, y, i, j)) return 0.0;
    return gSiteMaps.maps.depth[j][i] / 10.0 * gSiteMaps.maps.depthScale;
}

bool isWater(double x, double y) {
    int i, j;
    return SiteMapCell(x, y, i, j) && gSiteMaps.maps.depth[j][i] > 0;
}

bool currentAt(double x, double y, double& vx, double& vy) {
    vx = vy = 0.0;
    int i, j;
    if (!SiteMapCell(x, y, i, j)) return false;
    const SiteMaps& maps = gSiteMaps.maps;
    if (std::isinf(maps.currentDivisor)) return true;  // still water everywhere
    const double theta = 2.0 * maps.direction[j][i] * kPi / 180.0;
    const double speed = maps.speed[j][i];
    vx = std::sin(theta) * speed / maps.currentDivisor;
    vy = std::cos(theta) * speed / maps.currentDivisor;
    return true;
}

int currentDirectionAt(double x, double y, int& column, int& row) {
    if (SiteMapCell(x, y, column, row)) return 2 * gSiteMaps.maps.direction[row][column];
    // Outside the grid: the nearest cell of its edge, with no current.
    const auto clampAxis = [](double t, int base, int sign) {
        if (std::isnan(t)) return base;
        const double c = base + sign * std::trunc(std::fmax(-1000.0, std::fmin(1000.0, t * 4.0 + 0.5)));
        return static_cast<int>(std::fmax(0.0, std::fmin(kSiteMapSize - 1.0, c)));
    };
    column = clampAxis(x, 200, +1);
    row = clampAxis(y, kSiteMapSize - 1, -1);
    return 0;
}
