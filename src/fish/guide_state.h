#pragma once
// What the guide keeps while watching the casting: how long the fly has been
// in the air, whether the last cast came down well, the run of good casts,
// the timing of the strokes, the reach and S-cast sweeps, and the rod and fly
// of the previous frame to compare against. It lasts for one visit.

struct CastWatch {
    double airTime = 0.0;         // seconds the fly has been in the air on this cast
    double freshCastTimer = 0.0;  // seconds since the last cast came down on the water
    bool castCounted = false;     // the last cast came down properly and counts
    bool softLanding = false;     // it came down softly
    int goodCastRun = 0;          // counted casts seen by a fish, in a row
    bool fishSawCast = false;     // a fish has seen the fly of the last cast
    bool castInRun = false;       // the last cast has been added to the run

    // Stroke timing: early forward strokes start before the line behind has straightened.
    double backStrokeTime = 0.0;
    double forwardStrokeTime = 0.0;
    int correctStrokes = 0;  // correct forward strokes in a row
    int earlyStrokes = 0;    // early forward strokes in a row
    bool betterDue = false;  // an early stroke was pointed out; praise the correction

    // Reach and S casts: the sideways sweep of the rod during one cast.
    bool reachStarted = false;  // the rod began the sweep on the upstream side
    int sDirection = 0;         // which way the side angle last moved: -1, 0 or 1
    int sReversals = 0;         // changes of that direction during the cast

    double prevSideAngle = 0.0;   // rod side angle, degrees, last frame
    double prevRaiseAngle = 0.0;  // rod raise angle, degrees, last frame
    double prevFlyHeight = 0.0;   // fly z, feet, last frame
};

CastWatch& GuideCastWatch();
// Back to the values above, as at the start of a visit.
void ResetCastWatch();
