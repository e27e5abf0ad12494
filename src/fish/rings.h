#pragma once
// Rings on the water: every rise, splash and fish swimming just under the
// surface starts a handful of short-lived particles that spread outwards,
// drift with the current and fade, drawn as faint white points.
//
// This module owns the 2000 particle slots. Splashes start particles with
// StartRings; the fishing loop moves, draws and ages them once per frame
// with UpdateRings.
#include <cstdint>

#include "platform/surface.h"
#include "sim/world.h"

inline constexpr int kRingSlots = 2000;
inline constexpr int kRingPointsPerFrame = 1000;  // points drawn in one frame at most
inline constexpr double kRingSpeed = 0.02;        // feet per frame outwards
inline constexpr double kRingJitter = 0.00002;    // times rand % 100, per axis
inline constexpr uint16_t kRingColour = 0xFFFF;

struct RingParticle {
    Vec3 position{};
    double vx = 0.0;  // feet per frame
    double vy = 0.0;
    int life = 0;  // frames left; 0 is a free slot
};

// count particles at (x, y) on the surface, in free slots while there are
// any, each living rand % life + life / 2 frames and moving 0.02 ft per
// frame in a random direction plus a little jitter. Nothing with life <= 0.
void StartRings(double x, double y, int count, int life);

// Once per frame, when there is water in front of the angler: every live
// particle moves by its velocity and then by the current where it lands,
// its point is blended into the back buffer at opacity trunc(life / 4) + 5,
// and it loses one frame of life.
void UpdateRings();

// Blends one point: opacity below 1 leaves the pixel, 100 or more replaces
// it, anything between mixes each channel as (old * (100 - a) + new * a) / 100.
void BlendRingPoint(Surface& surface, int x, int y, int opacity, uint16_t colour);

const RingParticle& RingAt(int slot);
int LiveRingCount();
// Frees every slot (a visit begins; tests).
void FreeRings();
