#pragma once
// The waters of the default pack: each site's water is designed as smooth
// functions of the world point (banks, bars, channels, boulders, depths and
// currents), sampled into the site's sitemap.dat, and its FRAME pictures are
// then painted from that map through the game's own camera, so a pixel
// shows water exactly where the map's cell under it is water.
#include <cstdint>
#include <string_view>
#include <vector>

#include "pack_canvas.h"
#include "pack_pictures.h"

// What dry ground looks like where the map is land.
enum class Ground : uint8_t { Grass, Gravel, Rock, Mud, Sand, Scree };

// The design of one world point (x across, y away from the angler, feet).
struct WaterSample {
    float depth = 0.0f;    // feet; 0 or less is dry land
    float speed = 0.0f;    // the map's speed value (10 = 0.25 ft/s)
    float heading = 0.0f;  // where the current flows, degrees: 0 away, 90 to the right
    // Texture coordinates that follow the flow (feet): along the current
    // and across it. Streaks drift along `along` from frame to frame.
    float along = 0.0f, across = 0.0f;
    float weed = 0.0f;  // 0..1 weed growing on the bed (darker green)
    float foam = 0.0f;  // 0..1 broken white water (riffles, behind boulders)
    Ground ground = Ground::Grass;
};

// How a site's water and ground are coloured.
struct WaterLook {
    Rgb shallow{70, 112, 102};  // a few inches of water over the bed
    Rgb deep{16, 44, 60};       // 10 ft and more
    Rgb streak{182, 204, 214};  // current lines and ripples
    Rgb glint{210, 230, 246};   // sun on the broken surface
    float streaks = 1.0f;       // how strongly the current shows
    float wavelength = 1.5f;    // spacing of the current lines along the flow (ft)
};

struct SiteDesign {
    std::string_view outing;  // outing folder
    std::string_view site;    // site folder
    int horizon;              // horizon row at 1024 wide (horizon.txt)
    WaterSample (*sample)(double x, double y);
    WaterLook look;
    Landscape sky;                     // what stands above the horizon (its horizon is set from `horizon`)
    Ground farGround = Ground::Grass;  // the country beyond the map
};

// Every site of the pack, outing by outing in their outings' site order.
const std::vector<SiteDesign>& WaterSiteDesigns();
const SiteDesign* FindSiteDesign(std::string_view outing, std::string_view site);

// The site's map as stored values (not yet offset), one plane each,
// cell (column i, row j) at j * 400 + i.
struct DesignedMap {
    std::vector<uint8_t> speed, direction, depth;
};
DesignedMap BuildSiteMap(const SiteDesign& design);
// The 480 000 bytes of sitemap.dat.
std::vector<uint8_t> EncodeSiteMap(const DesignedMap& map);

// How many FRAME pictures a site's animation has.
inline constexpr int kWaterFrames = 3;

// Paints FRAME 1..kWaterFrames of a site from its map at 1024 x 768 through
// the game's projection at the site's horizon. mismatches counts the
// pixels whose world point does not project back onto that pixel (0 when
// the camera and the painter agree).
std::vector<Canvas> RenderSiteFrames(const SiteDesign& design, const DesignedMap& map, int& mismatches);

// The colour rule the painter keeps and the checks use: water is clearly
// bluer than it is red, dry ground is redder than it is blue.
inline bool LooksLikeWater(int r, int g, int b) {
    (void)g;
    return b - r >= 8;
}
inline bool LooksLikeLand(int r, int g, int b) {
    (void)g;
    return b - r <= -3;
}
