#pragma once
// The line, leader and fly on and in the water.
//
// The line step hands every point that has gone below the surface to
// ApplyWaterRules: it drifts with the current, a fly-line point that has
// just entered the water throws splash rings, the bed stops it, and it
// either rests on the surface or sinks by the fly's rule (the leader below
// the strike indicator, or the whole leader without one) or the line's rule
// (floating or sinking line). Once per frame UpdateSoak waterlogs a floating
// fly left on the water and dries it in the air; PullLineTowards pins the
// line to a hooked fish or a snag; DrawFlyLine and DrawFly draw line, leader,
// indicator and fly.
//
// This module holds no catch or tackle state of its own. The fishing loop
// passes what it needs: the fly's soak level and sink speed (UpdateSoak),
// the fly position, the snag and hooked flags and the tied fly's pictures
// (DrawFly), the site's water clarity and the LINE VISIBILITY setting
// (WaterView). Calls into the fish and the guide go through WaterContext,
// whose null entries do nothing.
#include <cstdint>

#include "platform/surface.h"
#include "sim/world.h"

struct FlyLine;         // sim/rod_line.h
enum LineStatus : int;  // sim/rod_line.h

// The fish module's splash: rings at (x, y) on the surface, possibly
// spooking fish and playing a sound.
using SplashFn = void (*)(double x, double y, int count, int life, int spook, int volume);
// The guide's comment by advice name; true when it was played.
using SayFn = bool (*)(const char* adviceName, int chance, bool force);

struct WaterContext {
    SplashFn splash = nullptr;
    SayFn say = nullptr;
};

// What the line step knows about this step, for the water rules.
struct WaterStepInputs {
    double leaderLength = 0.0;   // feet
    bool sinkLine = false;       // the reel holds a sinking line
    bool suppressRings = false;  // a fish is hooked or the fly snagged
    int rodWeight = 0;           // scales the splash rings
    double flySinkSpeed = 0.0;   // 0 floats; else the fly sinks at flySinkSpeed / 300 ft per frame
};

// The water rules for point i of the line, which lies below the surface
// (z < -5.0) after its free motion. velocityIn is its velocity before this
// call, taken as a copy: the line step passes the point's own velocity,
// which the current overwrites before the splash is measured. Sets status
// to kLineOnBed when the line's end touched the bed.
void ApplyWaterRules(FlyLine& line, int i, Vec3 velocityIn, const WaterStepInputs& step,
                     const WaterContext& context, LineStatus& status);

// ---------------------------------------------------------------------------
// Soaking

inline constexpr float kSoakLimit = 7500.0f;
inline constexpr float kSoakedLevel = 5000.0f;  // above it a floating fly sinks
inline constexpr float kSoakedSinkSpeed = 0.5f;
inline constexpr float kShotSinkSpeed = 1.0f;
inline constexpr const char* kFlySankAdvice = "FLY_SANK_1";
inline constexpr int kFlySankChance = 4;

struct SoakInputs {
    double flySinkRate = 0.0;  // the tied fly's own SINK RATE; only a fly with 0 soaks
    int splitShot = 0;
    bool fishHooked = false;
    bool snagged = false;
    bool flyBoxOpen = false;
    Vec3 flyPosition{};
};

// Once per frame before the rod is built. A floating fly on or in the water
// (z < -4.95) gains one soak level a frame, gives the FLY_SANK_1 comment
// when it reaches exactly 5000 and sinks at 0.5 above it; with split shot it
// is soaked at once (7500) and sinks at 1.0. In the air it loses one level a
// frame and floats again below 5000. The level stays within 0..7500.
void UpdateSoak(const SoakInputs& in, float& flySoak, float& flySinkSpeed, const WaterContext& context);

// ---------------------------------------------------------------------------
// Pinned line

// After the line step while a fish is hooked (anchor = its mouth) or the
// fly is snagged (anchor = the snag point). The end point is put on the
// anchor; a taut line (tension > 0) becomes the straight line from the rod
// tip to the anchor, a slack one hangs from the anchor one segment at a
// time. lineOut is accepted for the callers' sake and not used.
void PullLineTowards(FlyLine& line, double lineOut, const Vec3& anchor, double tension);

// ---------------------------------------------------------------------------
// Drawing

// Pictures of the fishing screen's image set used here, and the entries of
// the tied fly's 36-entry heading table (one picture per 10 degrees).
inline constexpr int kIndicatorPicture = 23;  // image slot of the strike indicator sprite
inline constexpr int kHangingFlyEntry = 26;   // heading entry of the fly hanging in the air (260 degrees)
inline constexpr int kFlyFacingLeftEntry = 27;
inline constexpr int kFlyFacingRightEntry = 9;
inline constexpr int kHeadingEntries = 36;

inline constexpr uint16_t kLeaderColour = 0xFFFF;
inline constexpr uint16_t kBackingColour = 0xFFFF;

struct WaterView {
    double waterClarity = 0.0;  // the site's WATER CLARITY; 0 or less hides everything under water
    int lineVisibility = 1;     // the LINE VISIBILITY setting
};

// Draws the line from the end to the rod tip on the surface (null or empty:
// nothing): the leader in white fading toward the fly, the backing more
// than 75 ft from the end in white, the fly line in its colour, dimmed over
// bright water below the surface, and the strike indicator sprite at
// indicatorDistance feet from the end. Sets the line's sink length to
// indicatorDistance for the next step.
void DrawFlyLine(Surface* surface, FlyLine& line, uint16_t colour, double indicatorDistance,
                 int flyLineWeight, int leaderWeight, double leaderLength, const WaterView& view);

struct FlyDrawInputs {
    // The tied fly's heading table: 36 image slots, one per 10 degrees; null
    // when no fly is tied on.
    const int* headingSlots = nullptr;
    int hookSize = 10;
    int hookGap = 0;  // the fly's HOOK GAP; 0 or less cannot be scaled and is not drawn
    bool fishHooked = false;
    bool snagged = false;
    Vec3 snagPoint{};
    bool fullOpacity = false;  // the debug key that shows the fly at full opacity
};

// Draws the tied fly at the fly position on the surface (null: the back
// buffer). A snagged fly is first moved to the snag point. Nothing is drawn
// while a fish is hooked or when the position does not project onto the
// screen.
void DrawFly(Surface* surface, const FlyLine& line, Vec3& flyPosition, const FlyDrawInputs& fly,
             const WaterView& view);

// ---------------------------------------------------------------------------
// Line queries

// The point trunc(6 * feet) points before the end (point 0 when the line is
// shorter).
Vec3 PointFromEnd(const FlyLine& line, double feet);
// A take's twitch: the trunc(6 * inches / 12) points before the next-to-last
// point are put on the next-to-last point.
void JerkLineEnd(FlyLine& line, double inches);
// 27 when the next-to-last point lies left of the last, else 9: the heading
// entry of the fly's side picture.
int FlyFacing(const FlyLine& line);
// The leader's straightness: length itself while the point where the leader
// of that length begins is above the surface, else the horizontal distance
// from that point to the next-to-last point.
double LeaderSpan(const FlyLine& line, double length);
