#pragma once
// The timing of a false cast: when the line behind has straightened so that
// the forward stroke may begin. The guide judges every forward stroke by
// this measure and the cast aid's rhythm gauge shows it while the rod is
// back, so what the gauge says and what the guide says never differ.
#include "sim/rod_line.h"
#include "sim/world.h"

// The rod's casting point: the tip the line hangs from.
inline const Vec3& CastingPoint(const Rod& rod) {
    return rod.tip;
}

// How far the line has straightened from the casting point: the distance
// to the fly over half the line out; 1 or more is straight enough.
double LineStraightening(const Rod& rod, const Vec3& fly, double lineOut);
// The fly lies at least half the line out from the casting point.
bool LineStraightened(const Rod& rod, const Vec3& fly, double lineOut);

// The rod is back for a false cast: raised beyond upright.
inline constexpr double kBackCastElevation = 90.0;

enum class RhythmCue {
    kIdle,     // the rod is not back (or a fish is on): nothing to time
    kNotYet,   // the line behind is still unrolling
    kForward,  // straight enough: start the forward stroke now
};

struct RhythmReading {
    RhythmCue cue = RhythmCue::kIdle;
    double fill = 0.0;  // 0..1: how far the line behind has straightened
};

// The gauge's reading for this frame. While the rod is back, the line
// counts as behind once the fly has passed the casting point; until then
// (the line still leaving the water in front) the cue is "not yet" with an
// empty bar, and after it the bar fills with the straightening and the cue
// turns to "forward" exactly when LineStraightened holds.
RhythmReading ReadRhythm(const Rod& rod, double elevation, const Vec3& fly, double lineOut, bool fishHooked);
