// The waters of the default pack: site designs, their maps and the pictures
// painted from the maps through the game's camera.
#include "pack_sitemap_design.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "content/site_maps.h"
#include "platform/graphics.h"
#include "sim/world.h"

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kDegree = 0.0174532925f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float SmoothStep(float a, float b, float v) {
    const float t = Clamp01((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Smooth noise in world feet, -0.5..0.5.
float Wobble(double x, double y, float cellFeet, uint32_t seed, int octaves = 2) {
    return ValueNoise(static_cast<float>(x) * 16.0f, static_cast<float>(y) * 16.0f, cellFeet * 16.0f, seed,
                      octaves) -
           0.5f;
}
float HeadingOf(float dx, float dy) {
    float h = std::atan2(dx, dy) / kDegree;
    if (h < 0.0f) h += 360.0f;
    return h;
}

// ---------------------------------------------------------------------------
// A river channel: a smooth centre line from upstream to downstream, with a
// half width, a deepest depth and a speed at each control point. Queries
// give the nearest point of the centre line, how far along the line it is
// and the signed distance from it (positive to the left of the flow).

struct ChannelPoint {
    float x, y, halfWidth, depth, speed;
};

struct ChannelHit {
    float along = 0.0f;   // feet from the upstream end
    float offset = 0.0f;  // feet from the centre line, + on the left bank side
    float rel = 0.0f;     // offset / half width: -1..1 inside the channel
    float heading = 0.0f;
    float halfWidth = 1.0f, depth = 0.0f, speed = 0.0f;
};

class Channel {
  public:
    explicit Channel(std::vector<ChannelPoint> control) {
        // Catmull-Rom through the control points, 24 samples a span.
        const size_t n = control.size();
        auto at = [&](long i) { return control[static_cast<size_t>(std::clamp<long>(i, 0, long(n) - 1))]; };
        for (size_t i = 0; i + 1 < n; ++i) {
            const ChannelPoint p0 = at(long(i) - 1), p1 = at(long(i)), p2 = at(long(i) + 1),
                               p3 = at(long(i) + 2);
            for (int s = 0; s < 24; ++s) {
                const float t = static_cast<float>(s) / 24.0f, t2 = t * t, t3 = t2 * t;
                auto cr = [&](float a, float b, float c, float d) {
                    return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                                   (-a + 3 * b - 3 * c + d) * t3);
                };
                samples_.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y),
                                    Lerp(p1.halfWidth, p2.halfWidth, t), Lerp(p1.depth, p2.depth, t),
                                    Lerp(p1.speed, p2.speed, t)});
            }
        }
        samples_.push_back(control.back());
        length_.resize(samples_.size(), 0.0f);
        for (size_t i = 1; i < samples_.size(); ++i)
            length_[i] = length_[i - 1] +
                         std::hypot(samples_[i].x - samples_[i - 1].x, samples_[i].y - samples_[i - 1].y);
    }

    ChannelHit Nearest(double px, double py) const {
        const float x = static_cast<float>(px), y = static_cast<float>(py);
        // Coarse search over segments, then the exact nearest point on the best few.
        size_t best = 0;
        float bestD = 1e30f;
        for (size_t i = 0; i + 1 < samples_.size(); i += 4) {
            const float d = std::hypot(samples_[i].x - x, samples_[i].y - y);
            if (d < bestD) bestD = d, best = i;
        }
        const size_t lo = best >= 8 ? best - 8 : 0, hi = std::min(samples_.size() - 1, best + 8);
        ChannelHit hit;
        bestD = 1e30f;
        for (size_t i = lo; i < hi; ++i) {
            const ChannelPoint &a = samples_[i], &b = samples_[i + 1];
            const float dx = b.x - a.x, dy = b.y - a.y, len2 = std::max(1e-6f, dx * dx + dy * dy);
            float t = ((x - a.x) * dx + (y - a.y) * dy) / len2;
            const bool first = i == 0, last = i + 2 == samples_.size();
            if (!first) t = std::max(t, 0.0f);
            if (!last) t = std::min(t, 1.0f);
            const float cx = a.x + dx * t, cy = a.y + dy * t;
            const float d = std::hypot(x - cx, y - cy);
            if (d >= bestD) continue;
            bestD = d;
            const float len = std::sqrt(len2);
            const float tc = Clamp01(t);
            hit.along = length_[i] + len * t;
            // Left of the flow direction (dx, dy) is (-dy, dx).
            hit.offset = ((x - cx) * -dy + (y - cy) * dx) / len;
            hit.heading = HeadingOf(dx, dy);
            hit.halfWidth = Lerp(a.halfWidth, b.halfWidth, tc);
            hit.depth = Lerp(a.depth, b.depth, tc);
            hit.speed = Lerp(a.speed, b.speed, tc);
        }
        hit.rel = hit.offset / std::max(0.5f, hit.halfWidth);
        return hit;
    }

  private:
    std::vector<ChannelPoint> samples_;
    std::vector<float> length_;
};

// A bed that is flat in the middle and shelves up to the banks: 1 at the
// centre line, 0 at the edges. skew > 0 moves the deepest water to the
// right bank side (rel < 0).
float BedShape(float rel, float skew, float power = 4.0f) {
    const float r = std::clamp(rel + skew * (1.0f - rel * rel), -1.0f, 1.0f);
    return 1.0f - std::pow(std::fabs(r), power);
}

// Water across a channel: depth, speed and flow-aligned coordinates.
WaterSample ChannelWater(const ChannelHit& h, float depthShape, float edgeDepth, float speedShape) {
    WaterSample s;
    s.depth = edgeDepth + (h.depth - edgeDepth) * Clamp01(depthShape);
    s.speed = h.speed * Clamp01(speedShape);
    s.heading = h.heading;
    s.along = h.along;
    s.across = h.offset;
    return s;
}

WaterSample Land(Ground g) {
    WaterSample s;
    s.ground = g;
    return s;
}

// A boulder: dry rock within radius r of (cx, cy), ragged at the edge.
bool InBoulder(double x, double y, float cx, float cy, float r, uint32_t seed) {
    const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
    return d < r * (1.0f + 0.5f * Wobble(x, y, 0.9f, seed, 1));
}

// ---------------------------------------------------------------------------
// Cedar Fork: a freestone river.

// Riffle: the river runs from right to left across the view over shallow
// cobble, fast and broken, with a dry gravel bar mid-stream on the right
// and a deeper seam against the far bank.
WaterSample RiffleAt(double x, double y) {
    static const Channel channel({{70, 50, 40, 2.2f, 38},
                                  {30, 46, 39, 2.0f, 36},
                                  {0, 44, 38, 2.2f, 34},
                                  {-30, 47, 38, 2.4f, 36},
                                  {-70, 52, 40, 2.2f, 38}});
    const ChannelHit h = channel.Nearest(x, y);
    const float bank = 1.0f + 1.5f * Wobble(x, y, 6.0f, 11);
    if (std::fabs(h.offset) > h.halfWidth + bank) return Land(h.offset > 0 ? Ground::Gravel : Ground::Grass);
    // The gravel bar and a few dry cobbles.
    const float bx = static_cast<float>(x) - 13.0f, by = static_cast<float>(y) - 40.0f;
    if ((bx * bx) / 64.0f + (by * by) / 7.0f < 1.0f + 0.6f * Wobble(x, y, 1.5f, 12))
        return Land(Ground::Gravel);
    const float rel = h.offset / (h.halfWidth + bank);
    float shape = BedShape(rel, 0.0f, 3.0f) * (0.75f + 0.5f * Wobble(x, y, 3.0f, 13));
    // The seam: deeper water along the far (left-of-flow) side.
    shape += 0.8f * SmoothStep(0.2f, 0.55f, rel) * (1.0f - SmoothStep(0.75f, 0.95f, rel));
    // Shallower over the tail of the bar.
    shape -= 0.6f * std::exp(-((bx + 10) * (bx + 10) / 120.0f + by * by / 10.0f));
    WaterSample s = ChannelWater(h, shape, 0.3f, 0.35f + 0.65f * BedShape(rel, 0.0f, 2.0f));
    s.speed *= 0.85f + 0.3f * (Wobble(x, y, 2.0f, 14) + 0.5f);
    s.heading += 14.0f * Wobble(x, y, 4.0f, 15);
    s.foam = Clamp01(1.6f * (0.5f + Wobble(x, y, 0.8f, 16, 3)) - 0.9f) * (s.depth < 1.4f ? 1.0f : 0.3f);
    s.ground = h.offset > 0 ? Ground::Gravel : Ground::Grass;
    return s;
}

// Long run: an even, deeper run coming down towards the angler from the
// upper right, a grassy bank on the right, a cobble beach on the left.
WaterSample RunAt(double x, double y) {
    static const Channel channel({{48, 130, 22, 5.0f, 24},
                                  {30, 90, 24, 5.5f, 24},
                                  {12, 50, 27, 6.0f, 22},
                                  {-6, 15, 30, 5.5f, 20},
                                  {-25, -20, 32, 5.0f, 20}});
    const ChannelHit h = channel.Nearest(x, y);
    const float bank = 1.2f * Wobble(x, y, 5.0f, 21);
    // Flowing towards the angler, the left of the flow is the angler's right.
    if (h.offset > h.halfWidth + bank) return Land(Ground::Grass);
    if (h.offset < -h.halfWidth - bank) return Land(Ground::Gravel);
    const float rel = h.offset / (h.halfWidth + bank);
    const float shape = BedShape(rel, 0.25f, 2.5f) * (0.9f + 0.25f * Wobble(x, y, 5.0f, 22));
    WaterSample s = ChannelWater(h, shape, 0.4f, 0.3f + 0.7f * BedShape(rel, 0.2f, 2.0f));
    s.heading += 6.0f * Wobble(x, y, 8.0f, 23);
    s.ground = h.offset > 0 ? Ground::Grass : Ground::Gravel;
    return s;
}

// Bend pool: the river sweeps from left to right round a bend; the angler
// stands on the inside gravel with the shallows before him, the current
// has cut a pool 12 ft deep under a rock wall on the far side, and a slow
// back eddy turns along the near edge on the left.
WaterSample BendPoolAt(double x, double y) {
    static const Channel channel({{-80, 58, 34, 8.0f, 16},
                                  {-40, 62, 42, 11.0f, 12},
                                  {0, 58, 48, 12.5f, 9},
                                  {35, 46, 44, 11.0f, 12},
                                  {75, 26, 36, 7.0f, 18}});
    const ChannelHit h = channel.Nearest(x, y);
    const float bank = 1.5f * Wobble(x, y, 5.0f, 31);
    // Flowing to the right, the left of the flow is the far side.
    if (h.offset > h.halfWidth + bank) return Land(Ground::Rock);
    if (h.offset < -h.halfWidth - bank) return Land(Ground::Gravel);
    const float rel = h.offset / (h.halfWidth + bank);
    // Deepest two thirds of the way to the rock wall, shelving gently to the
    // near gravel, which runs out into a skin of water where a fish is beached.
    const float r = (rel - 0.45f) / (rel > 0.45f ? 0.6f : 1.45f);
    const float shape = (1.0f - std::pow(std::fabs(std::clamp(r, -1.0f, 1.0f)), 1.6f)) *
                        (0.92f + 0.16f * Wobble(x, y, 6.0f, 32));
    WaterSample s =
        ChannelWater(h, shape, h.offset < 0 ? 0.1f : 0.3f, 0.35f + 0.65f * SmoothStep(-0.9f, 0.3f, rel));
    s.ground = h.offset > 0 ? Ground::Rock : Ground::Gravel;
    // The back eddy: along the near edge upstream of the angler the water turns back.
    const float eddy = SmoothStep(-0.45f, -0.75f, rel) * SmoothStep(12.0f, -6.0f, static_cast<float>(x));
    if (eddy > 0.5f) {
        s.heading = std::fmod(h.heading + 180.0f - 30.0f * (eddy - 0.5f), 360.0f);
        s.speed = 3.0f + 3.0f * eddy;
        s.along = -h.along;
    }
    return s;
}

// Pocket water: steep fast water tumbling towards the angler between
// boulders; behind every boulder (on the angler's side) a slow, deeper
// pocket where the fish sit.
struct Boulder {
    float x, y, r;
};
constexpr std::array<Boulder, 14> kPocketBoulders{{{-6, 19, 1.6f},
                                                   {5, 24, 2.0f},
                                                   {-11, 31, 2.4f},
                                                   {1, 36, 1.8f},
                                                   {12, 40, 2.6f},
                                                   {-4, 47, 2.8f},
                                                   {-17, 52, 2.2f},
                                                   {8, 56, 2.4f},
                                                   {20, 62, 3.0f},
                                                   {-9, 65, 2.6f},
                                                   {2, 74, 3.0f},
                                                   {-22, 76, 2.8f},
                                                   {14, 82, 3.2f},
                                                   {-6, 88, 3.0f}}};

WaterSample PocketAt(double x, double y) {
    static const Channel channel({{10, 130, 30, 2.8f, 44},
                                  {4, 80, 34, 2.8f, 42},
                                  {-2, 40, 36, 2.6f, 40},
                                  {-4, 0, 38, 2.6f, 40},
                                  {-6, -30, 38, 2.6f, 40}});
    const ChannelHit h = channel.Nearest(x, y);
    const float bank = 1.5f * Wobble(x, y, 4.0f, 41);
    if (std::fabs(h.offset) > h.halfWidth + bank) return Land(Ground::Rock);
    for (size_t i = 0; i < kPocketBoulders.size(); ++i) {
        const Boulder& b = kPocketBoulders[i];
        if (InBoulder(x, y, b.x, b.y, b.r, 42 + static_cast<uint32_t>(i))) return Land(Ground::Rock);
    }
    const float rel = h.offset / (h.halfWidth + bank);
    float shape = BedShape(rel, 0.0f, 3.0f) * (0.7f + 0.6f * (Wobble(x, y, 2.5f, 43) + 0.5f));
    WaterSample s = ChannelWater(h, shape, 0.3f, 0.4f + 0.6f * BedShape(rel, 0.0f, 2.0f));
    s.heading += 18.0f * Wobble(x, y, 3.0f, 44);
    s.ground = Ground::Rock;
    s.foam = Clamp01(1.8f * (0.5f + Wobble(x, y, 0.6f, 45, 3)) - 1.0f);
    // Pockets below each boulder (towards the angler, who looks upstream).
    for (const Boulder& b : kPocketBoulders) {
        const float dx = static_cast<float>(x) - b.x, dy = b.y - static_cast<float>(y);
        if (dy < -b.r || dy > b.r * 4.0f || std::fabs(dx) > b.r * 1.8f) continue;
        const float d = std::hypot(dx, dy - b.r * 1.2f);
        const float pocket = SmoothStep(b.r * 2.6f, b.r * 0.8f, d);
        if (pocket <= 0.0f) continue;
        s.depth = std::max(s.depth, Lerp(s.depth, 3.6f + 0.3f * b.r, pocket));
        s.speed = Lerp(s.speed, 4.0f, pocket);
        // The water curls round behind the rock.
        s.heading = std::fmod(s.heading + pocket * (dx > 0 ? -110.0f : 110.0f) + 360.0f, 360.0f);
        s.foam = std::max(s.foam * (1.0f - pocket), 0.9f * SmoothStep(b.r * 1.6f, b.r * 1.0f, d));
    }
    return s;
}

// ---------------------------------------------------------------------------
// Watercress Spring: a spring creek in a meadow.

// Meadow bend: a narrow creek snaking away through the grass, undercut on
// the outside of every bend, weed along the inside.
WaterSample MeadowBendAt(double x, double y) {
    static const Channel channel = [] {
        std::vector<ChannelPoint> pts;
        for (int i = -2; i <= 12; ++i) {
            const float yy = static_cast<float>(i) * 10.0f;
            pts.push_back(
                {-2.0f + 7.0f * std::sin(yy / 15.0f), yy, 8.5f + 1.5f * std::sin(yy / 9.0f), 4.5f, 10.0f});
        }
        return Channel(pts);
    }();
    const ChannelHit h = channel.Nearest(x, y);
    const float bank = 0.5f * Wobble(x, y, 3.0f, 51);
    if (std::fabs(h.offset) > h.halfWidth + bank) return Land(Ground::Grass);
    const float rel = h.offset / (h.halfWidth + bank);
    // The outside of the bend is where the centre line swings away from.
    const float curl = std::cos(static_cast<float>(y) / 15.0f);  // sign of the bend
    const float shape = BedShape(rel, 0.35f * curl, 2.2f) * (0.85f + 0.2f * Wobble(x, y, 4.0f, 52));
    WaterSample s = ChannelWater(h, shape, 0.6f, 0.35f + 0.65f * BedShape(rel, 0.3f * curl, 2.0f));
    s.weed =
        Clamp01(2.2f * (0.5f + Wobble(x, y, 1.6f, 53, 3)) - 1.1f) * SmoothStep(1.0f, 3.5f, 4.5f - s.depth);
    s.depth = std::max(0.5f, s.depth - 0.8f * s.weed);
    s.ground = Ground::Grass;
    return s;
}

// Weed glide: a broad, slow glide moving from right to left over beds of
// weed, with channels of clean gravel between them.
WaterSample WeedGlideAt(double x, double y) {
    static const Channel channel({{70, 33, 20, 5.0f, 9},
                                  {30, 30, 22, 5.0f, 8},
                                  {0, 30, 23, 5.2f, 8},
                                  {-30, 32, 22, 5.0f, 8},
                                  {-70, 36, 20, 5.0f, 9}});
    const ChannelHit h = channel.Nearest(x, y);
    const float bank = 0.8f * Wobble(x, y, 4.0f, 61);
    if (std::fabs(h.offset) > h.halfWidth + bank) return Land(Ground::Grass);
    const float rel = h.offset / (h.halfWidth + bank);
    WaterSample s = ChannelWater(h, BedShape(rel, 0.0f, 2.5f), 0.6f, 0.4f + 0.6f * BedShape(rel, 0.0f, 2.0f));
    // Long weed beds lying with the current.
    const float bed = 0.5f + Wobble(h.along * 0.25f, h.offset, 2.2f, 62, 3);
    s.weed = SmoothStep(0.5f, 0.65f, bed);
    s.depth = std::max(0.6f, s.depth - 2.6f * s.weed);
    s.speed *= 1.0f - 0.35f * s.weed;
    s.ground = Ground::Grass;
    return s;
}

// Spring pool: the pool where the creek rises, 9 ft deep over the boil,
// drifting out towards the angler and away through a tail on the left.
WaterSample SpringPoolAt(double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float cx = 2.0f, cy = 40.0f;
    const float dx = fx - cx, dy = fy - cy;
    const float radius = 34.0f + 3.0f * std::sin(std::atan2(dy, dx) * 3.0f) + 2.0f * Wobble(x, y, 5.0f, 71);
    const float dist = std::hypot(dx * 0.95f, dy * 1.05f);
    // The outlet: a channel leaving towards the near left.
    const float ox = fx + 24.0f + 0.4f * fy, outlet = std::fabs(ox) < 7.0f && fy < 30.0f ? 1.0f : 0.0f;
    if (dist > radius && outlet == 0.0f) return Land(Ground::Grass);
    WaterSample s;
    const float t = Clamp01(dist / radius);
    s.depth = outlet > 0.0f && dist > radius
                  ? 2.5f
                  : 0.6f + 8.6f * (1.0f - t * t) * (0.9f + 0.2f * Wobble(x, y, 5.0f, 72));
    // From the boil out towards the outlet at (-24, 0).
    const float tx = -24.0f - fx, ty = -0.0f - fy;
    const float rx = dx, ry = dy;
    const float mix = SmoothStep(0.2f, 0.9f, t);
    const float hx = Lerp(rx, tx, mix), hy = Lerp(ry, ty, mix);
    s.heading = HeadingOf(hx, hy);
    s.speed = 3.0f + 7.0f * SmoothStep(0.5f, 1.1f, 1.0f - fy / 60.0f) * (outlet > 0.0f ? 1.3f : 1.0f);
    s.along = -std::hypot(fx + 24.0f, fy);
    s.across = std::atan2(hx, hy) * 20.0f;
    s.weed = Clamp01(2.0f * (0.5f + Wobble(x, y, 2.0f, 73, 3)) - 1.0f) * SmoothStep(0.6f, 0.9f, t);
    s.ground = Ground::Grass;
    return s;
}

// ---------------------------------------------------------------------------
// Cirque Lake: a mountain lake under scree and snow.

// Inlet shore: the angler stands on a rocky shore; a stream tumbles in on
// the left and fans out over a shelf that drops into deep blue water.
WaterSample InletShoreAt(double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float farShore = 90.0f + 5.0f * std::sin(fx / 13.0f) + 2.0f * Wobble(x, y, 6.0f, 81);
    const float nearShore = 4.5f + 0.004f * fx * fx + 1.0f * Wobble(x, y, 3.0f, 82);
    // The inlet stream comes in from the left bank.
    const float inletY = 34.0f + 0.25f * (fx + 50.0f);
    const bool inInlet = fx < -24.0f && std::fabs(fy - inletY) < 4.0f + 0.15f * (fx + 50.0f);
    if (!inInlet && (fy > farShore || fy < nearShore || fx < -30.0f - 3.0f * Wobble(x, y, 5.0f, 83)))
        return Land(fy > farShore ? Ground::Scree : Ground::Rock);
    WaterSample s;
    const float fromShore = std::min(fy - nearShore, farShore - fy);
    const float shelf = 1.2f + 1.6f * SmoothStep(0.0f, 14.0f, fromShore);
    const float drop = SmoothStep(16.0f, 28.0f, fromShore);
    s.depth = inInlet ? 1.2f : Lerp(shelf, 11.5f, drop) * (0.92f + 0.16f * Wobble(x, y, 8.0f, 84));
    // A faint drift down the lake from the inlet; the inlet itself runs.
    const float inlet = inInlet ? 1.0f : std::exp(-std::hypot(fx + 28.0f, fy - inletY) / 10.0f);
    s.heading = Lerp(100.0f, 75.0f, inlet);
    s.speed = 1.0f + 13.0f * inlet;
    s.along = fx;
    s.across = fy;
    s.ground = fy > 50.0f ? Ground::Scree : Ground::Rock;
    return s;
}

// Drop-off: a pale sandy flat before the angler ends at a sharp edge where
// the lake falls away to 12 ft; a rocky point reaches out on the right.
WaterSample DropOffAt(double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float farShore = 94.0f + 4.0f * Wobble(x, y, 8.0f, 91) + 3.0f * std::sin(fx / 9.0f);
    const float nearShore = 5.0f + 1.0f * Wobble(x, y, 3.0f, 92);
    // The rocky point: from the right bank out towards the middle.
    const float pointY = 58.0f + 0.3f * (fx - 20.0f);
    const bool onPoint =
        fx > 14.0f && std::fabs(fy - pointY) < 2.0f + 0.25f * (fx - 14.0f) + 1.5f * Wobble(x, y, 2.0f, 93);
    if (fy > farShore || fy < nearShore || onPoint) return Land(fy > farShore ? Ground::Scree : Ground::Rock);
    WaterSample s;
    const float edge = 30.0f + 4.0f * std::sin(fx / 7.0f) + 2.0f * Wobble(x, y, 4.0f, 94);
    const float flat = 0.8f + 0.9f * SmoothStep(nearShore, edge, fy);
    s.depth = Lerp(flat, 12.0f, SmoothStep(edge, edge + 5.0f, fy)) * (0.95f + 0.1f * Wobble(x, y, 3.0f, 95));
    s.depth = std::min(s.depth,
                       2.0f + 0.6f * std::hypot(fx - 30.0f, fy - pointY) + 0.5f * std::max(0.0f, 14.0f - fx));
    s.heading = 60.0f;
    s.speed = 1.0f;
    s.along = 0.87f * fx + 0.5f * fy;
    s.across = 0.5f * fx - 0.87f * fy;
    s.ground = fy > 50.0f ? Ground::Scree : Ground::Rock;
    return s;
}

// ---------------------------------------------------------------------------

Landscape RiverSky(uint32_t seed) {
    Landscape l;
    l.skyTop = {78, 126, 190};
    l.skyHorizon = {196, 212, 224};
    l.mountains = {92, 108, 132};
    l.trees = {36, 66, 42};
    l.mountainHeight = 110.0f;
    l.cloudiness = 0.45f;
    l.river = false;
    l.seed = seed;
    return l;
}
Landscape MeadowSky(uint32_t seed) {
    Landscape l = RiverSky(seed);
    l.skyTop = {96, 146, 206};
    l.skyHorizon = {214, 224, 228};
    l.trees = {52, 80, 44};
    l.mountains = {118, 130, 146};
    l.mountainHeight = 60.0f;
    l.cloudiness = 0.3f;
    l.sun = true;
    l.sunAt = {820, 60};
    return l;
}
Landscape LakeSky(uint32_t seed) {
    Landscape l = RiverSky(seed);
    l.skyTop = {56, 104, 184};
    l.skyHorizon = {186, 204, 224};
    l.mountains = {104, 112, 130};
    l.trees = {30, 56, 44};
    l.mountainHeight = 230.0f;
    l.cloudiness = 0.25f;
    return l;
}

WaterLook RiverLook() {
    return {};
}
WaterLook CreekLook() {
    WaterLook w;
    w.shallow = {66, 118, 96};
    w.deep = {14, 52, 58};
    w.streaks = 0.9f;
    w.wavelength = 1.8f;
    return w;
}
WaterLook LakeLook() {
    WaterLook w;
    w.shallow = {92, 132, 128};
    w.deep = {12, 40, 74};
    w.streaks = 0.5f;
    w.wavelength = 2.6f;
    return w;
}

}  // namespace

const std::vector<SiteDesign>& WaterSiteDesigns() {
    static const std::vector<SiteDesign> designs = {
        {"Cedar_Fork", "Riffle", 176, RiffleAt, RiverLook(), RiverSky(1101)},
        {"Cedar_Fork", "Long_Run", 170, RunAt, RiverLook(), RiverSky(1102)},
        {"Cedar_Fork", "Bend_Pool", 182, BendPoolAt, RiverLook(), RiverSky(1103)},
        {"Cedar_Fork", "Pocket_Water", 164, PocketAt, RiverLook(), RiverSky(1104)},
        {"Watercress_Spring", "Meadow_Bend", 196, MeadowBendAt, CreekLook(), MeadowSky(1201)},
        {"Watercress_Spring", "Weed_Glide", 190, WeedGlideAt, CreekLook(), MeadowSky(1202)},
        {"Watercress_Spring", "Spring_Pool", 186, SpringPoolAt, CreekLook(), MeadowSky(1203)},
        {"Cirque_Lake", "Inlet_Shore", 230, InletShoreAt, LakeLook(), LakeSky(1301), Ground::Scree},
        {"Cirque_Lake", "Drop_Off", 236, DropOffAt, LakeLook(), LakeSky(1302), Ground::Scree},
    };
    return designs;
}

const SiteDesign* FindSiteDesign(std::string_view outing, std::string_view site) {
    for (const SiteDesign& d : WaterSiteDesigns())
        if (d.outing == outing && d.site == site) return &d;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The map.

namespace {

// A world point inside cell (i, j): the game's cell of this point is (i, j).
void CellPoint(int i, int j, double& x, double& y) {
    const int ci = i - 200, cj = 399 - j;
    // Cells at and below the middle are shifted by the truncation toward zero.
    x = ci > 0 ? ci / 4.0 : (ci < 0 ? (ci - 1) / 4.0 : -0.125);
    y = cj > 0 ? cj / 4.0 : -0.125;
}

uint8_t DirectionByte(float heading) {
    float h = std::fmod(heading, 360.0f);
    if (h < 0.0f) h += 360.0f;
    return static_cast<uint8_t>(static_cast<int>(std::lround(h / 2.0f)) % 180);
}

}  // namespace

DesignedMap BuildSiteMap(const SiteDesign& design) {
    DesignedMap map;
    map.speed.assign(kSiteMapCells, 0);
    map.direction.assign(kSiteMapCells, 0);
    map.depth.assign(kSiteMapCells, 0);
    for (int j = 0; j < kSiteMapSize; ++j) {
        for (int i = 0; i < kSiteMapSize; ++i) {
            double x, y;
            CellPoint(i, j, x, y);
            const WaterSample s = design.sample(x, y);
            const size_t at = SiteMapFileLayout::cellIndex(i, j);
            if (s.depth <= 0.0f) continue;
            map.depth[at] = static_cast<uint8_t>(std::clamp<long>(std::lround(s.depth * 10.0f), 1, 125));
            map.speed[at] = static_cast<uint8_t>(std::clamp<long>(std::lround(s.speed), 1, 90));
            map.direction[at] = DirectionByte(s.heading);
        }
    }
    return map;
}

std::vector<uint8_t> EncodeSiteMap(const DesignedMap& map) {
    std::vector<uint8_t> bytes(SiteMapFileLayout::kFileBytes);
    for (size_t k = 0; k < kSiteMapCells; ++k) {
        bytes[SiteMapFileLayout::kSpeedOffset + k] = SiteMapFileLayout::encode(map.speed[k]);
        bytes[SiteMapFileLayout::kDirectionOffset + k] = SiteMapFileLayout::encode(map.direction[k]);
        bytes[SiteMapFileLayout::kDepthOffset + k] = SiteMapFileLayout::encode(map.depth[k]);
    }
    return bytes;
}

// ---------------------------------------------------------------------------
// The pictures.

namespace {

constexpr int kW = 1024, kH = 768;

// The game's camera is process-wide: one site at a time is rendered.
std::mutex& CameraLock() {
    static std::mutex lock;
    return lock;
}

Rgb GroundColour(Ground g, double x, double y, float wet) {
    Rgb base;
    float grain = 0.25f;
    switch (g) {
        case Ground::Grass:
            base = {82, 104, 46}, grain = 0.3f;
            break;
        case Ground::Gravel:
            base = {146, 130, 104}, grain = 0.35f;
            break;
        case Ground::Rock:
            base = {124, 116, 106}, grain = 0.45f;
            break;
        case Ground::Mud:
            base = {96, 78, 54};
            break;
        case Ground::Sand:
            base = {180, 164, 126};
            break;
        case Ground::Scree:
            base = {138, 126, 110}, grain = 0.5f;
            break;
    }
    const float fine = Wobble(x, y, g == Ground::Grass ? 0.35f : 0.2f, 501, 3);
    const float coarse = Wobble(x, y, 3.0f, 502, 2);
    Rgb c = Shade(base, 1.0f + grain * fine + 0.25f * coarse);
    if (g == Ground::Grass) c = Mix(c, {118, 116, 58}, Clamp01(0.5f + 1.5f * Wobble(x, y, 5.0f, 503)));
    return Shade(c, 1.0f - 0.35f * wet);
}

struct PixelWater {
    Rgb base;
    float along = 0, across = 0, amount = 0;  // streaks
    float glint = 0;
    float froth = 0;  // fixed noise that breaks the white water into blotches
};

}  // namespace

std::vector<Canvas> RenderSiteFrames(const SiteDesign& design, const DesignedMap& map, int& mismatches) {
    std::lock_guard<std::mutex> hold(CameraLock());
    SetGraphicsScreenSize(kW, kH);
    ResetCamera();
    SetHorizonRow(design.horizon);
    const int horizon = HorizonRow();
    const double fx = ScreenWidth() * FocalFactor();                  // 1331.2 at 1024 wide
    const double fz = ScreenHeight() * FocalFactor() * -kWaterLevel;  // 4992 at 768 high
    mismatches = 0;

    // Above the horizon: the sky, the far ridges and the tree line.
    Canvas sky(kW, kH);
    Landscape scene = design.sky;
    scene.horizon = horizon;
    PaintLandscape(sky, scene);

    Canvas still(kW, kH);
    std::vector<PixelWater> water(static_cast<size_t>(kW) * kH);
    std::vector<uint8_t> isWater(static_cast<size_t>(kW) * kH, 0);
    const WaterLook& look = design.look;
    for (int sy = 0; sy < kH; ++sy) {
        for (int sx = 0; sx < kW; ++sx) {
            if (sy < horizon) {
                still.Set(sx, sy, sky.Get(sx, sy));
                continue;
            }
            // The surface point this pixel sees: the middle of the range of
            // points the camera puts on it (truncation toward zero).
            const int dr = sy - horizon, dc = sx - kW / 2;
            const double y = fz / (dr + 0.5);
            const double ratio = dc > 0 ? dc + 0.5 : (dc < 0 ? dc - 0.5 : 0.0);
            const double x = ratio * y / fx;
            int px = 0, py = 0;
            Project(x, y, kWaterLevel, px, py);
            if (px != sx || py != sy) ++mismatches;
            int col = 0, row = 0;
            const bool inside = SiteMapCell(x, y, col, row);
            const size_t cell = inside ? SiteMapFileLayout::cellIndex(col, row) : 0;
            const bool wet = inside && map.depth[cell] > 0;
            const WaterSample s = design.sample(x, y);
            // Distance haze towards the horizon.
            const float far = SmoothStep(25.0f, 160.0f, static_cast<float>(y));
            if (!wet) {
                // Dark wet ground right at the water's edge.
                // Beyond the map the far country; elsewhere the design's bank.
                const float edge = inside && s.depth > 0.0f ? 1.0f : 0.0f;
                Rgb c = GroundColour(inside || s.depth <= 0.0f ? s.ground : design.farGround, x, y, edge);
                c = Mix(c, {172, 162, 138}, 0.3f * far);
                still.Set(sx, sy, c);
                continue;
            }
            const float depth = static_cast<float>(map.depth[cell]) / 10.0f;
            // Deeper is darker: a bed seen through the water fades with depth.
            const float dt = std::pow(SmoothStep(0.0f, 11.0f, depth), 0.7f);
            Rgb c = Mix(look.shallow, look.deep, dt);
            // The bed's texture shows through shallow water.
            const float bed = Wobble(x, y, 0.3f, 511, 3) + 0.6f * Wobble(x, y, 2.0f, 512, 2);
            c = Shade(c, 1.0f + (0.45f * bed) * (1.0f - dt));
            if (s.weed > 0.0f)
                c = Mix(c, Shade({34, 66, 48}, 1.0f + 0.5f * Wobble(x, y, 0.4f, 513, 2)), 0.7f * s.weed);
            // The sky's sheen on the far water.
            c = Mix(c, scene.skyHorizon, 0.45f * far);
            PixelWater& pw = water[static_cast<size_t>(sy) * kW + static_cast<size_t>(sx)];
            pw.base = c;
            pw.along = s.along;
            pw.across = s.across;
            const float speed = static_cast<float>(map.speed[cell]);
            pw.amount = look.streaks * (0.12f + 0.88f * SmoothStep(0.0f, 30.0f, speed)) * (1.0f - 0.5f * far);
            pw.glint = s.foam;
            pw.froth = ValueNoise(static_cast<float>(x) * 40.0f, static_cast<float>(y) * 40.0f, 9.0f, 531, 3);
            isWater[static_cast<size_t>(sy) * kW + static_cast<size_t>(sx)] = 1;
        }
    }

    std::vector<Canvas> frames;
    for (int f = 0; f < kWaterFrames; ++f) {
        Canvas frame = still;
        const float shift = static_cast<float>(f) / static_cast<float>(kWaterFrames);
        for (int sy = horizon; sy < kH; ++sy) {
            for (int sx = 0; sx < kW; ++sx) {
                const size_t k = static_cast<size_t>(sy) * kW + static_cast<size_t>(sx);
                if (!isWater[k]) continue;
                const PixelWater& pw = water[k];
                // Current lines: a pattern periodic along the flow that moves a
                // third of its period downstream every frame, so three frames
                // loop; its harmonics (1 and 4) all step forward by a third.
                const float u = pw.along / look.wavelength - shift;
                const float wave = ValueNoise(pw.across * 12.0f, 0.0f, 6.0f, 521, 2);
                const float wave2 = ValueNoise(pw.across * 12.0f, 0.0f, 14.0f, 522, 2);
                const float p = std::sin(kTwoPi * (u + 2.0f * wave)) +
                                0.45f * std::sin(kTwoPi * (4.0f * u + 3.0f * wave2));
                const float line = std::pow(Clamp01((p - 0.55f) / 0.9f), 1.5f);
                const float trough = Clamp01((-p - 0.8f) / 0.65f);
                Rgb c = pw.base;
                c = Mix(c, look.streak, 0.55f * line * pw.amount);
                c = Shade(c, 1.0f - 0.18f * trough * pw.amount);
                if (pw.glint > 0.0f) {
                    // Blotches of white water that drift with the lines.
                    const float sparkle = std::sin(kTwoPi * (u + 6.0f * pw.froth)) * 0.5f + 0.5f;
                    const float white = Clamp01((pw.froth * 0.8f + 0.5f * sparkle - 0.55f) * 3.0f);
                    c = Mix(c, look.glint, Clamp01(pw.glint * white));
                }
                frame.Set(sx, sy, c);
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}
