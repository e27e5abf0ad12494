#pragma once
// The rod and the fly line in the air.
//
// Each frame the fishing loop builds the rod from the two rod angles set by
// the player's input (BuildRod) and then steps the fly line once (StepLine).
// The line is a chain of point masses, six to the foot, hanging from the rod
// tip; a back cast, the loop, the turnover and the fall to the water all come
// out of this one step. Points that reach the water are handed to the water
// rules (sim/water.h), which move them with the current, rest them on the
// surface or sink them, and stop them on the bed.
//
// This module owns the Rod (rebuilt every frame), the one FlyLine of the
// program (fixed arrays, never allocated), the line constants and the line
// model with the tuning files that set them ("lineset.txt", "physics.txt").
// It declares nothing of the catch state or the tackle: the fishing loop
// passes the tension, the target of the bend (hooked fish or snag point), the
// rod, leader and line values, and the fly's sink speed as parameters, and
// the water rules get the rest through their own context (WaterContext).
#include "sim/water.h"
#include "sim/world.h"

// ---------------------------------------------------------------------------
// Rod

// Segments are 0.225 ft whatever the rod length; the longest rod of the
// equipment (120 in) has 44. A rod length from a hand-edited file that asks
// for more is cut to this many segments.
inline constexpr int kMaxRodSegments = 64;
inline constexpr double kRodSegmentLength = 0.225;

struct Rod {
    Vec3 hand{};
    // Where the tip would be if the rod were straight; line tension is
    // measured from it.
    Vec3 unbentTip{};
    int segments = 0;                // n = trunc(rod length / 2.7)
    Vec3 points[kMaxRodSegments]{};  // point i is the end of segment i
    int screenX[kMaxRodSegments]{};  // kNotVisibleX when the point is behind the eye
    int screenY[kMaxRodSegments]{};
    Vec3 tip{};  // the last rod point (the hand when there are no segments)
};

const Rod& CurrentRod();

// Builds this frame's rod. elevation: degrees, 0 along the water, 90 upright,
// 170 far back. sideways: degrees, positive swings the rod to the left.
// rodLength in inches; rodWeight is the rod's line weight (its stiffness).
// tension: the line tension in pounds, 0 when no fish is hooked and the fly
// is not snagged. target: the snag point when snagged, else the hooked
// fish's position, else null (no bend).
void BuildRod(double elevation, double sideways, int rodLength, int rodWeight, double tension,
              const Vec3* target);

// Stiffness of rod segment i of n: trunc(trunc(k * k / 6) * (weight + 2) / 4)
// with k = trunc(20 * (n - i) / n) + 3.
int RodSegmentStiffness(int segment, int segments, int rodWeight);

// ---------------------------------------------------------------------------
// Fly line

inline constexpr int kMaxLinePoints = 999;   // N never exceeds this
inline constexpr int kLineArraySize = 1000;  // points 0..N
inline constexpr double kLineSegment = 1.0 / 6.0;

// What the line's end did in the last step.
enum LineStatus : int {
    kLineFree = 0,
    kLineLifted = 1,   // was resting on the surface and is being pulled away
    kLineOnBed = 2,    // the end touched the stream bed during the step
    kLineResting = 5,  // the end rests on the water surface
};

struct FlyLine {
    // Point count N (0..999): the line has points 0..N; point 0 hangs on the
    // rod tip, point N is the end of the leader where the fly is tied.
    int count = 0;
    Vec3 pos[kLineArraySize]{};
    Vec3 vel[kLineArraySize]{};     // feet per frame
    Vec3 oldPos[kLineArraySize]{};  // 1..N: positions at the start of the step
    // 1..N: distance from point i-1 to point i after the free motion of the
    // step, before the length constraint.
    double dist[kLineArraySize]{};
    Vec3 prevTip{};  // the rod tip at the end of the last step
    // trunc(line length), or 166 when six times that exceeds 1000.
    int wholeFeet = 0;
    // How much of the line's far end follows the fly's float or sink rule;
    // the line drawing sets it each frame to the strike indicator distance.
    float sinkLength = 0.0f;
};

FlyLine& CurrentFlyLine();

// The point count a line length asks for: trunc(6 * length), at most 999.
int LinePointsFor(double lineLength);

// The first part of every step: grows or shortens the line at the rod tip to
// the point count of lineLength. Let-out line enters at the tip, with ten
// times the tip's last displacement as its velocity; taken-in line is
// removed next to the tip and the far part keeps its place. Then point 0 is
// put on the tip.
void ResizeLine(double lineLength, const Vec3& rodTip);

// ---------------------------------------------------------------------------
// Line models and their tuning

struct LineConstants {
    int followGain = 150;  // per mille of the constraint correction fed back into velocity
    int secondValue = 50;  // read and kept, used by nothing
    int speedDrag = 45;    // weight of a point's horizontal speed in the gravity divisor
    int tensionDrag = 45;  // weight of the previous point's horizontal correction there
    int airDamping = 10;   // per mille of velocity lost per frame in the air
};

enum class LineModel : int { Default = 0, Alternative = 1 };

// The alternative model's values, as stored (already scaled from the file).
struct PhysicsTuning {
    float gravityScale = 1.0f;
    float forwardPull = 800.0f;   // used per mille
    float backwardPull = 150.0f;  // used times 0.001
    float airDrag = 200.0f;       // used per mille
    float terminalVelocity = 8.0f;
    float xFactor = 1.0f;
    float yFactor = 1.0f;
    float zFactor = 1.0f;
};

const LineConstants& CurrentLineConstants();
LineModel CurrentLineModel();
const PhysicsTuning& CurrentPhysicsTuning();
void SetLineModel(LineModel model);

inline constexpr const char* kLineSetFile = "lineset.txt";
inline constexpr const char* kPhysicsFile = "physics.txt";

// "lineset.txt": five whitespace-separated integers (the LineConstants in
// order) and a word; a word starting with "new" (any case) selects the
// alternative model, any other the default. A missing file changes nothing;
// a file that cannot be read whole keeps the current values. True when the
// file was read.
bool ReadLineSet();
// "physics.txt": KEY = value lines (GRAVITY, PULL_FORWARD, PULL_BACKWARD,
// AIR_DRAG, TERMINAL_VELOCITY, X_FACTOR, Y_FACTOR, Z_FACTOR, SYSTEM). The
// model is set to default first; SYSTEM with a value starting with 'N'
// selects the alternative. True when the file was opened.
bool ReadPhysics();
// The parsers behind the two readers, on text already in memory.
void ParseLineSet(const char* text, size_t size);
void ParsePhysics(const char* text, size_t size);

// Line constants for the player's skill (0 beginner, 1 experienced,
// 2 expert; other values count as the nearest) and the default model.
void SetSkillConstants(int skill);

// ---------------------------------------------------------------------------
// The step

// One step of the line in the active model. lineLength: the line out in
// feet; rodTip: this frame's rod tip; sinkLine: the reel holds a sinking
// line; suppressRings: a fish is hooked or the fly snagged; leaderLength in
// feet; rodWeight scales splash rings; flySinkSpeed: 0 for a floating fly,
// else the fly sinks at flySinkSpeed / 300 ft per frame. water: what the
// water rules need beyond the line (see sim/water.h). Writes the line's end
// (the fly's position) and the status of the step.
void StepLine(double lineLength, const Vec3& rodTip, bool sinkLine, bool suppressRings, double leaderLength,
              int rodWeight, double flySinkSpeed, const WaterContext& water, Vec3& endPosition,
              LineStatus& status);

// Empties the line, rebuilds nothing, and puts the constants, the model and
// the tuning back to their values before any visit (tests).
void ResetRodLine();
