/*
 * Times the forward stroke by comparing the distance from rod tip to fly with half the line out.
 */
#include "fish/cast_rhythm.h"

#include <algorithm>

double LineStraightening(const Rod& rod, const Vec3& fly, double lineOut) {
    const double half = lineOut / 2.0;
    const double d = Distance(CastingPoint(rod), fly);
    // With no line out this avoids dividing by zero and agrees with LineStraightened, which then
    // holds too.
    if (!(half > 0.0)) return 1.0;
    return d / half;
}

bool LineStraightened(const Rod& rod, const Vec3& fly, double lineOut) {
    return Distance(CastingPoint(rod), fly) >= lineOut / 2.0;
}

RhythmReading ReadRhythm(const Rod& rod, double elevation, const Vec3& fly, double lineOut, bool fishHooked) {
    RhythmReading r;
    if (fishHooked || !(elevation > kBackCastElevation)) return r;
    r.cue = RhythmCue::kNotYet;
    if (fly.y >= CastingPoint(rod).y) return r;  // still in front of the rod
    // With 30 feet out and the fly 9 feet away, 9 / 15 gives 0.6.
    r.fill = std::clamp(LineStraightening(rod, fly, lineOut), 0.0, 1.0);
    if (LineStraightened(rod, fly, lineOut)) {
        r.cue = RhythmCue::kForward;
        r.fill = 1.0;
    }
    return r;
}
