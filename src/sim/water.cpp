/*
 * Applies the water's effect to line points one at a time, keeps the fly's soak level, pins the
 * line to an anchor and draws line and fly. Stepping and drawing share the FlyLine: the rules
 * rewrite pos and vel in place, and the drawing reads pos. The link also runs back, since
 * DrawFlyLine stores the sinkLength by which ApplyWaterRules picks the points that follow the fly.
 * UpdateSoak changes only the caller's two values, which reach the rules through WaterStepInputs.
 */
#include "sim/water.h"

#include <algorithm>
#include <cmath>

#include "content/site_maps.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "sim/draw_line.h"
#include "sim/rod_line.h"

namespace {

constexpr double kJustEnteredDepth = -5.1;  // a point above this has only just entered the water
constexpr double kSplashNearest = 5.0;      // no rings at the angler's feet
constexpr double kSinkingLineSpeed = -0.02;
constexpr double kSinkDivisor = 300.0;
constexpr double kPinnedGravity = 0.10344553333333335;  // a tenth of the fly line's gravity step
constexpr double kPinnedDamping = 0.75;
constexpr double kTautDamping = 0.5;
constexpr double kWetLevel = -4.95;
constexpr int kBackingPoints = 450;  // line more than 75 ft from the end is backing

// A line point index the callers may name: clamped into the points 0..N.
int ClampPoint(const FlyLine& line, int i) {
    return std::clamp(i, 0, std::max(0, line.count));
}

}  // namespace

void ApplyWaterRules(FlyLine& line, int i, Vec3 velocityIn, const WaterStepInputs& step,
                     const WaterContext& context, LineStatus& status) {
    const int n = line.count;
    if (i < 0 || i > n) return;
    Vec3& p = line.pos[i];
    Vec3& v = line.vel[i];
    const double leaderPoints = 6.0 * step.leaderLength;

    // The water carries the point (no current off the map).
    double cx = 0.0, cy = 0.0;
    currentAt(p.x, p.y, cx, cy);
    v.x = cx;
    v.y = cy;

    // A fly-line point slapping down makes rings in proportion to how much
    // speed the water took off it.
    if (!step.suppressRings && p.y > kSplashNearest && p.z > kJustEnteredDepth && i < n - leaderPoints) {
        // v already holds the current here, so the difference is what the water took. With 0.0625
        // ft per frame lost and rod weight 5, r = trunc(6.25) = 6: count is capped at 5, while
        // life, capped at 10, stays 6.
        const Vec3 change = velocityIn - v;
        const int r = static_cast<int>(HorizontalLength(change) * 20.0 * step.rodWeight);
        if (context.splash != nullptr) {
            context.splash(p.x, p.y, std::min(r, step.rodWeight), std::min(r, 2 * step.rodWeight), 1, 0);
        }
    }

    // Depth is read at whole feet, truncated toward zero, so x = -0.7 and x = 0.7 both read at 0;
    // the current above takes the exact position.
    const double bed = kWaterLevel - depthAt(std::trunc(p.x), std::trunc(p.y));
    // The rules below still run after this stop: a floating point goes on to the surface, and a
    // sinking one gets its downward speed back and needs this clamp again later.
    if (p.z < bed) {
        if (i == n) status = kLineOnBed;
        v.z = 0.0;
        p.z = bed;
    }

    // The leader below the indicator, or the whole leader without one,
    // does what the fly does; the rest of the line what the line does.
    const double sinkLength = line.sinkLength;
    // With 300 points, a 9 ft leader and no indicator, points above 247 follow the fly; with
    // sinkLength 4 it is points above 276. At sinkLength 0 the second test is i > n and adds none.
    const bool followsFly =
        (sinkLength < 0.1 && i > n - leaderPoints + 1) || i > n - static_cast<int>(6.0 * sinkLength);
    if (followsFly) {
        if (step.flySinkSpeed > 0.0) {
            v.z = -step.flySinkSpeed / kSinkDivisor;
        } else {
            v.z = 0.0;
            p.z = kWaterLevel;
        }
    } else if (step.sinkLine) {
        v.z = kSinkingLineSpeed;
    } else {
        v.z = 0.0;
        p.z = kWaterLevel;
    }
}

void UpdateSoak(const SoakInputs& in, float& flySoak, float& flySinkSpeed, const WaterContext& context) {
    if (in.flySinkRate != 0.0 || in.fishHooked || in.snagged || in.flyBoxOpen) return;
    if (in.flyPosition.z < kWetLevel) {
        if (in.splitShot > 0) {
            // Shot fills the level to the limit, so drying to below 5000 afterwards takes 2501
            // frames in the air.
            flySoak = kSoakLimit;
            flySinkSpeed = kShotSinkSpeed;
            return;
        }
        flySoak = std::min(flySoak + 1.0f, kSoakLimit);
        // Steps of one keep a whole-number level exact, so the equality can hit. At exactly 5000
        // the speed stays as it was: sinking starts at 5001, floating returns at 4999.
        if (flySoak == kSoakedLevel && context.say != nullptr)
            context.say(kFlySankAdvice, kFlySankChance, false);
        if (flySoak > kSoakedLevel) flySinkSpeed = kSoakedSinkSpeed;
    } else {
        flySoak = std::max(flySoak - 1.0f, 0.0f);
        if (flySoak < kSoakedLevel) flySinkSpeed = 0.0f;
    }
}

// Works from the anchor back toward the rod tip, so point i + 1 is already in place when point i
// is set. Point 0 is not moved, and velocities are updated but not added to positions here.
void PullLineTowards(FlyLine& line, double /*lineOut*/, const Vec3& anchor, double tension) {
    const int n = line.count;
    if (n <= 0) return;
    line.pos[n] = anchor;
    const Vec3 span = anchor - line.pos[0];
    for (int i = n - 1; i >= 1; --i) {
        Vec3& p = line.pos[i];
        Vec3& v = line.vel[i];
        v.x *= kPinnedDamping;
        v.y *= kPinnedDamping;
        if (p.z <= kWaterLevel) {
            double cx = 0.0, cy = 0.0;
            currentAt(p.x, p.y, cx, cy);
            v.x = cx;
            v.y = cy;
            v.z = 0.0;
        } else {
            v.z -= kPinnedGravity;
        }
        if (tension <= 0.0) {
            // toNext runs from the next point to this one, so scaling it keeps the direction: a
            // 0.5 ft gap times 1/3 gives 1/6 ft. Shorter gaps stay, which also keeps d = 0 out of
            // the division.
            const Vec3 toNext = p - line.pos[i + 1];
            const double d = std::sqrt(toNext.x * toNext.x + toNext.y * toNext.y + toNext.z * toNext.z);
            if (d > kLineSegment) p = line.pos[i + 1] + toNext * (kLineSegment / d);
        } else {
            // Even spacing along the span: with n = 4, point 1 lies at anchor - 0.75 * span, a
            // quarter of the way out from the tip.
            p = anchor - span * (1.0 - static_cast<double>(i) / n);
            v = v * kTautDamping;
        }
    }
}

Vec3 PointFromEnd(const FlyLine& line, double feet) {
    return line.pos[ClampPoint(line, line.count - static_cast<int>(6.0 * feet))];
}

void JerkLineEnd(FlyLine& line, double inches) {
    const int n = line.count;
    if (n < 2) return;
    const int moved = static_cast<int>(6.0 * inches / 12.0);
    const Vec3 target = line.pos[n - 1];
    for (int k = 1; k <= moved && n - 1 - k >= 0; ++k) line.pos[n - 1 - k] = target;
}

int FlyFacing(const FlyLine& line) {
    const int n = line.count;
    if (n < 1) return kFlyFacingRightEntry;
    return line.pos[n - 1].x < line.pos[n].x ? kFlyFacingLeftEntry : kFlyFacingRightEntry;
}

double LeaderSpan(const FlyLine& line, double length) {
    // Counts from the rod tip: 40 whole feet and a 9 ft leader give m = 31, point 186. A negative
    // m is clamped to point 0.
    const int m = line.wholeFeet - static_cast<int>(length);
    const Vec3& q = line.pos[ClampPoint(line, 6 * m)];
    if (q.z > kWaterLevel) return length;
    const Vec3& nextToLast = line.pos[ClampPoint(line, line.count - 1)];
    return HorizontalLength(nextToLast - q);
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// A picture of the image store ready to draw, or null.
const Surface* LoadedPicture(int slot) {
    if (slot < 0 || slot >= kImageSlots) return nullptr;
    LoadImage(slot);
    if (ImageSlotAt(slot).state != kImageLoaded) return nullptr;
    const Surface* s = ImageSurface(slot);
    return (s == nullptr || s->empty()) ? nullptr : s;
}

// The screen width of `feet` of world length along x at the point.
int ProjectedWidth(const Vec3& p, double feet, int sx, int sy) {
    int ex, ey;
    Project(p.x + feet, p.y, p.z, ex, ey);
    const double dx = ex - sx, dy = ey - sy;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// Opacity under water, fading with depth against the site's clarity.
int UnderwaterOpacity(int full, double z, double clarity) {
    if (clarity <= 0.0) return 0;
    // At clarity 4 and full 40, one foot down gives 30 and four feet 0; deeper turns negative, so
    // callers must test the result.
    return full - static_cast<int>(full * (kWaterLevel - z) / clarity);
}

void DrawIndicator(Surface& surface, const FlyLine& line, double distance, const WaterView& view) {
    const Surface* picture = LoadedPicture(kIndicatorPicture);
    if (picture == nullptr) return;
    const Vec3 p = PointFromEnd(line, distance);
    int sx, sy;
    if (!Project(p, sx, sy)) return;
    const double size = view.lineVisibility == 4 ? 0.2 : view.lineVisibility == 2 ? 0.15 : 0.1;
    const int w = ProjectedWidth(p, size, sx, sy);
    const int opacity = p.z < -5.01 ? UnderwaterOpacity(100, p.z, view.waterClarity) : 100;
    if (w <= 0 || opacity <= 0) return;
    BlendedDrawOn(*picture, surface, 0, 0, 0, 0, sx - w / 2, sy - w / 2, w, 0, opacity, false,
                  ImageSlotAt(kIndicatorPicture).keyed != 0);
}

}  // namespace

void DrawFlyLine(Surface* surface, FlyLine& line, uint16_t colour, double indicatorDistance,
                 int flyLineWeight, int leaderWeight, double leaderLength, const WaterView& view) {
    // Must come before the early return, so that the line step gets the length even when nothing
    // is drawn.
    line.sinkLength = static_cast<float>(indicatorDistance);
    if (surface == nullptr || surface->empty()) return;
    const int n = line.count;
    const double leaderPoints = 6.0 * leaderLength;
    const int indicatorPoint = n - static_cast<int>(6.0 * indicatorDistance);

    int nextX = 0, nextY = 0;
    bool nextOn = false;
    for (int i = n; i >= 0; --i) {
        const Vec3& p = line.pos[i];
        int sx, sy;
        const bool on = Project(p, sx, sy);
        if (i < n && (on || nextOn)) {
            const Vec3& next = line.pos[i + 1];
            const bool under = p.z < kWaterLevel || next.z < kWaterLevel;
            if (i > n - leaderPoints) {
                const int w0 = std::max(1, 20 - static_cast<int>(0.4 * p.y));
                // The fraction falls from nearly 1 at the fly line to just over one half at the
                // fly. Reaching this branch with i < n needs leaderPoints above 1, so leaderLength
                // cannot be 0 in the division.
                int w = static_cast<int>(w0 * leaderWeight * (leaderPoints + n - i) / (12.0 * leaderLength));
                if (under) {
                    // Each hundredth of a foot of depth at either end takes one off w: heights of
                    // -5.25 and -5.5 take 25 and 50.
                    w += static_cast<int>(100.0 * (p.z + 5.0)) - static_cast<int>(100.0 * (-5.0 - next.z));
                }
                DrawLineOn(*surface, sx, sy, nextX, nextY, kLeaderColour, w, false);
            } else if (i < n - kBackingPoints) {
                int w = std::max(10, 100 - static_cast<int>(0.3 * p.y)) * flyLineWeight;
                if (p.z < kWaterLevel) w += 10 * static_cast<int>(p.z);
                DrawLineOn(*surface, sx, sy, nextX, nextY, kBackingColour, w, false);
            } else {
                // The cap comes after the weight: at y = 20 and weight 5, 40 * 5 = 200 becomes
                // 100; from 55 ft on it is 25.
                int w = std::min(100, std::max(5, 60 - static_cast<int>(p.y)) * flyLineWeight);
                const bool below = p.z < kWaterLevel;
                if (below) w += static_cast<int>(5.0 * (p.z + 5.0));
                if (w > 0) DrawLineOn(*surface, sx, sy, nextX, nextY, colour, w, below);
            }
        }
        // The sprite is drawn in mid-walk, after the segments toward the fly and before those
        // toward the tip. A distance beyond the line's length matches no point and draws no
        // sprite.
        if (i == indicatorPoint && indicatorDistance > 0.0)
            DrawIndicator(*surface, line, indicatorDistance, view);
        nextX = sx;
        nextY = sy;
        nextOn = on;
    }
}

void DrawFly(Surface* surface, const FlyLine& line, Vec3& flyPosition, const FlyDrawInputs& fly,
             const WaterView& view) {
    if (fly.fishHooked) return;
    // Changes the caller's position before the drawing checks, so the move holds even when nothing
    // is drawn.
    if (fly.snagged) flyPosition = fly.snagPoint;
    Surface* target = surface != nullptr ? surface : BackBuffer();
    if (target == nullptr || target->empty() || fly.headingSlots == nullptr || fly.hookGap <= 0) return;
    const Vec3 p = flyPosition;
    int sx, sy;
    if (!Project(p, sx, sy)) return;

    const bool sidePicture = p.z <= -4.98 || p.y >= 15.0;
    const int entry = sidePicture ? FlyFacing(line) : kHangingFlyEntry;
    const int slot = fly.headingSlots[entry];
    const Surface* picture = LoadedPicture(slot);
    if (picture == nullptr) return;

    const double size = (30 - fly.hookSize) * 0.00533;
    // Only the ratio of picture width to hook gap counts: 74 with 15 and 148 with 30 both give 1.
    const double factor = ImageWidth(slot) * (15.0 / fly.hookGap) / 74.0;
    const int w = ProjectedWidth(p, factor * size, sx, sy);
    if (w <= 0) return;

    const bool keyed = ImageSlotAt(slot).keyed != 0;
    if (p.z >= -5.01 || fly.fullOpacity) {
        const int opacity = fly.fullOpacity            ? 100
                            : view.lineVisibility == 4 ? 100
                            : view.lineVisibility == 2 ? 90
                                                       : 80;
        BlendedDrawOn(*picture, *target, 0, 0, 0, 0, sx - w / 2, sy - w / 2, w, 0, opacity, false, keyed);
        return;
    }
    const int opacity = UnderwaterOpacity(40, p.z, view.waterClarity);
    if (opacity <= 0) return;
    BlendedDrawOn(*picture, *target, 0, 0, 0, 0, sx - w / 2, sy - w / 2, w, 0, opacity, true, keyed);
}
