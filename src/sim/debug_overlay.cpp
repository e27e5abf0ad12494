#include "sim/debug_overlay.h"

#include "content/site_maps.h"
#include "platform/input.h"
#include "platform/random.h"
#include "sim/draw_line.h"
#include "sim/world.h"

namespace {

constexpr int kPlacementTries = 100;
constexpr int kTracerWeight = 50;
constexpr double kTracerStroke = 5.0;  // frames of drift a stroke shows
constexpr uint16_t kTracerColours[3] = {0xFFFF, 0xF800, 0x0000};

struct DebugOverlayState {
    bool showAllFish = false;
    bool flyFullOpacity = false;
    bool singleStep = false;
    bool seeded = false;
    int tracerCount = 0;
    Tracer tracers[kTracerCount];
} gDebug;

bool StillWater(double x, double y) {
    double vx, vy;
    currentAt(x, y, vx, vy);
    return vx == 0.0 && vy == 0.0;
}

// One random spot in the 40 x 40 ft square in front of the angler, on the
// surface; true when it is water.
bool TryPlace(Tracer& t) {
    const int wholeX = Rand() % 40;
    const int hundredthsX = Rand() % 100;
    t.x = wholeX - 20 + hundredthsX / 100.0;
    const int wholeY = Rand() % 40;
    const int hundredthsY = Rand() % 100;
    t.y = wholeY + hundredthsY / 100.0;
    t.z = kWaterLevel;
    return isWater(t.x, t.y);
}

bool PlaceOnWater(Tracer& t) {
    for (int tries = 0; tries < kPlacementTries; ++tries)
        if (TryPlace(t)) return true;
    return false;
}

// Whether the site has water where the tracers can find it: at (0, 10) or
// on a coarse grid across the near water.
bool HasWaterNearby() {
    if (isWater(0.0, 10.0)) return true;
    for (int x = -12; x <= 8; x += 4)
        for (int y = 5; y <= 25; y += 5)
            if (isWater(x, y)) return true;
    return false;
}

void SeedTracers(DebugOverlayState& s) {
    s.seeded = true;
    s.tracerCount = 0;
    for (int k = 0; k < kTracerCount; ++k) {
        Tracer& t = s.tracers[k];
        if (!PlaceOnWater(t)) break;  // too little water to find: keep those placed
        if (StillWater(t.x, t.y)) t.x = kParkedTracerX;
        t.age = 0;
        s.tracerCount = k + 1;
    }
}

void Renew(Tracer& t) {
    const bool placed = PlaceOnWater(t);
    t.age = placed && StillWater(t.x, t.y) ? kStillTracerAge : 0;
}

}  // namespace

void RunDebugKeys(uint32_t keys, bool cheatMode, bool noCheating) {
    DebugOverlayState& s = gDebug;
    const bool on = cheatMode;
    const bool overlays = on && !noCheating;
    const bool key1 = (keys & KeyDigitBit(1)) != 0;
    s.flyFullOpacity = on && key1;
    s.showAllFish = overlays && key1;
    s.singleStep = on && (keys & KeyDigitBit(4)) != 0;
    if (overlays && (keys & KeyDigitBit(2)) != 0) DrawBedGrid();
    if (overlays && (keys & KeyDigitBit(3)) != 0) UpdateAndDrawTracers();
}

bool DebugShowAllFish() {
    return gDebug.showAllFish;
}
bool DebugFlyFullOpacity() {
    return gDebug.flyFullOpacity;
}
bool DebugSingleStepHeld() {
    return gDebug.singleStep;
}

void DrawBedGrid() {
    const auto bed = [](double x, double y) { return Vec3{x, y, kWaterLevel - depthAt(x, y)}; };
    for (int x = -25; x <= 25; ++x) {
        for (int y = 4; y <= 80; ++y) {
            if (!isWater(x, y)) continue;
            DrawWorldSegment(bed(x - 0.5, y), bed(x + 0.5, y), kBedGridColour, 100);
            DrawWorldSegment(bed(x, y - 0.5), bed(x, y + 0.5), kBedGridColour, 100);
        }
    }
}

void UpdateAndDrawTracers() {
    DebugOverlayState& s = gDebug;
    if (!HasWaterNearby()) return;
    if (!s.seeded) SeedTracers(s);
    for (int k = 0; k < s.tracerCount; ++k) {
        Tracer& t = s.tracers[k];
        double vx, vy;
        currentAt(t.x, t.y, vx, vy);
        t.x += vx;
        t.y += vy;
        ++t.age;
        t.z = kWaterLevel;
        // Old tracers are likely to be renewed, so the marks keep spreading
        // over the water instead of piling up where the current leads.
        if (!isWater(t.x, t.y) || Rand() % 1000 < t.age) Renew(t);

        currentAt(t.x, t.y, vx, vy);
        const Vec3 from{t.x, t.y, t.z};
        const Vec3 to{t.x + kTracerStroke * vx, t.y + kTracerStroke * vy, t.z};
        DrawWorldSegment(from, to, kTracerColours[k % 3], kTracerWeight);
    }
}

const Tracer* Tracers(int& count) {
    count = gDebug.tracerCount;
    return gDebug.tracers;
}

void ResetDebugOverlay() {
    gDebug = DebugOverlayState{};
}
