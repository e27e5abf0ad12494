#pragma once
// The fishing screen's drawings over the water: the rod with its line
// guides, the marks that help the player read the cast (the fly's place on
// the water, the rod tip and the fly at the screen's edge while they are off
// it), the cast aid with its line-out figure and rhythm gauge, the fly box page, the selection marks of the
// tackle pages, the challenge bar, the tension meter and the pointer with the sampling net. The fishing loop
// calls them in its frame order; each draws on the back buffer from what it is given and keeps no state of
// its own (the net's phase lives in the tackle panel).
//
// Positions are layout pixels of a 1024-pixel-wide screen, scaled to the
// screen's width W as v * W / 1024 with integer arithmetic.
#include <cstdint>
#include <string>

struct Rod;            // sim/rod_line.h
struct FlyLine;        // sim/rod_line.h
struct Tackle;         // fish/tackle.h
struct TacklePanel;    // fish/tackle.h
struct Settings;       // content/settings.h
struct Vec3;           // sim/world.h
struct RhythmReading;  // fish/cast_rhythm.h

inline int LayoutScaled(int value, int screenWidth) {
    return value * screenWidth / 1024;
}

// ---------------------------------------------------------------------------
// Rod

// Side of the square-ish rod rectangle at rod point i of n:
// trunc((trunc((n - i) * (rodWeight + 1) / n) + 4) * W / 1024).
int RodRectangleSize(int points, int i, int rodWeight, int screenWidth);
// Layout size of the guide at rod point j of n: trunc(22 * (n - j) / n) +
// trunc(rodWeight / 3) + 1.
int GuideSize(int points, int j, int rodWeight);
// Layout height of a guide of size g on a rod raised to elevation degrees:
// max(2, g - trunc(trunc(e) * g / 90)).
int GuideHeight(int guideSize, double elevation);

// Draws the rod of this frame (already built and projected) from the tip to
// the butt in the rod colour, filling the gaps between its points, with its
// six line guides (picture 20) and the fly line through them. Nothing while
// the tip lies behind the eye (false then, and for a rod without points).
bool DrawRod(const Rod& rod, int rodWeight, double elevation, uint16_t rodColour, uint16_t lineColour);

// ---------------------------------------------------------------------------
// Cast aid

// The elevation gauge's picture: 17 - trunc(e / 25), limited to 11..17.
int CastGaugePicture(double elevation);
// The gauge at (485, 693), the side view of the rod (bent segments while
// there is tension, else one line from the hand to the tip) and of the line
// over a blue water line at row 749.
void DrawCastAid(const Rod& rod, const FlyLine& line, double elevation, double tension, uint16_t rodColour,
                 uint16_t lineColour);

// What the cast aid reads out beside its gauge: the line out in whole feet
// ("Line out 32 ft") and the rhythm gauge, a bar that fills as the line
// straightens behind and turns green with "Forward now" when the forward
// stroke should begin ("Not yet" while the line unrolls; no label while the
// rod is not back). The text block stands right-aligned against the
// elevation gauge.
inline constexpr const char* kRhythmNotYetText = "Not yet";
inline constexpr const char* kRhythmForwardText = "Forward now";
inline constexpr uint16_t kRhythmWaitColour = 0xFD20;     // amber
inline constexpr uint16_t kRhythmForwardColour = 0x07E0;  // green
struct CastAidLayout {
    int right = 0;                                             // the texts end here
    int lineOutY = 0;                                          // top row of the line-out text
    int barLeft = 0, barTop = 0, barRight = 0, barBottom = 0;  // the bar's frame, right and bottom excluded
    int labelY = 0;                                            // top row of the label
};
// Rows and columns scale with the screen's width as every layout position
// does; the texts are one glyph high.
CastAidLayout CastAidLayoutFor(int screenWidth, int glyphHeight);
// The left of a text of the current font ending at the layout's right.
int CastAidTextX(const CastAidLayout& layout, const char* text);
// "Line out %d ft" with the whole feet of the line out, into a buffer of the caller's.
void LineOutText(double lineOut, char (&out)[32]);
void DrawCastAidReadout(double lineOut, const RhythmReading& rhythm);

// ---------------------------------------------------------------------------
// Reading the cast on the water

// A fly above this height is in the air.
inline constexpr double kFlyAirborneAbove = -4.9;

// The mark where the fly lies: a small orange ring outlined in black around
// the projection of the fly's point on the surface. Nothing for a fly in the
// air, over land or off the screen; true when it was drawn.
inline constexpr uint16_t kFlyMarkColour = 0xF980;
inline constexpr uint16_t kFlyMarkOutline = 0x0000;
int FlyMarkRadius(int screenWidth);
bool DrawFlyMark(const Vec3& fly, bool overWater);

// Where the rod's tip, or the fly in the air, is while it is off the screen:
// a small triangle at the screen's edge pointing the way it lies. The tip's
// mark lies where the rod leaves the screen (the way from the rod's last
// point on the screen toward the tip), or, with no rod on the screen (a tip
// back over the head), on the way from the bottom middle of the screen;
// the fly's mark, smaller and in the line colour, on the way from the bottom
// middle. A point behind the eye is taken at its mirrored projection, which
// keeps its side and its height. The mark's apex point and the edge go out
// through x, y and edge; false when the point is on the screen.
bool TipMarkAt(const Rod& rod, int& x, int& y, int& edge);
bool FlyEdgeMarkAt(const Vec3& fly, int& x, int& y, int& edge);
int EdgeMarkSize(int screenWidth);
// Draws both marks that apply; the fly's only while it is in the air.
void DrawOffScreenMarks(const Rod& rod, const Vec3& fly, bool flyInAir, uint16_t rodColour,
                        uint16_t lineColour);

// ---------------------------------------------------------------------------
// Fly box page

// What the open fly box shows beside the panel state (whose cellImage
// gives the first picture of each of the six cells).
struct FlyBoxView {
    bool flyTied = false;  // a fly is tied on and has pictures (picture 25 is its enlarged one)
    int hookSize = 10;
    int bigHookGap = 0;  // the tied fly's BIG HOOK GAP; 0 or less: the enlarged picture is not drawn
    // The netted natural's first picture and its LENGTH in feet; slot -1 when none.
    int nettedImage = -1;
    double nettedLength = 0.0;
};
// The box sliding in from the left edge, its six cells moving with it and,
// once it is fully in, the tied fly enlarged and the netted natural beside
// it on one scale (1343 layout pixels per foot). The enlarged fly's size
// comes from its picture's width as authored, so the two keep one scale at
// every screen width.
void DrawFlyBoxPage(const TacklePanel& panel, const FlyBoxView& view);

// The fly box cell under the pointer (screen pixels): columns of 163 from x
// 366 to 855 and rows of 135 from y 268 to 538 (layout pixels), bounds
// included, cell = 3 * row + column; -1 outside the grid and on the grid's
// right and lower bounds, which begin a column and a row without cells.
int FlyBoxCellAt(int x, int y, int screenWidth);

// ---------------------------------------------------------------------------
// Selection marks

// On the first open page of leader, shot, rods and options, picture 22 in
// the button of each current value.
void DrawSelectionMarks(const TacklePanel& panel, const Tackle& tackle, const Settings& settings);

// ---------------------------------------------------------------------------
// Challenge bar

// "%0d:%02d" of the truncated clock: whole minutes, then seconds 00..59.
std::string ChallengeClockText(double seconds);
// The layout row of the challenge texts: 32, 30 or 27 at 1024, 800 and 640
// wide (the nearest of them for other widths).
int ChallengeTextRow(int screenWidth);
// Picture 1 at (12, 0), the fish number, the site count, the inches landed
// and the clock.
void DrawChallengeDisplay(int fishNumber, int siteCount, double inchesLanded, double clockSeconds);

// ---------------------------------------------------------------------------
// Tension meter

// Rows of the bar for tension T against the tippet's strength S:
// min(638, trunc(T * 638 / S)); 0 for T <= 0 or S <= 0.
int TensionBarRows(double tension, double strength);
// The gauge, the bar and the drag mark.
void DrawTensionMeter(double tension, double drag, double tippetNominal);

// ---------------------------------------------------------------------------
// Pointer and sampling net

// One frame of the pointer with the net: the pointer sprite while the
// panel is open and the box closed; with the box open (panel open, or the
// box's slide step 0) the net advances one phase step and is drawn.
// takeSample is called once when the net reaches the water. Nothing while
// the pointer steers the rod. The net keeps its state in the panel: netPhase,
// netY the row of the pointer picture as it drops out of the screen and
// comes back, netX the row of the net picture while it dips into the water.
void PointerAndNet(TacklePanel& panel, int pointerX, int pointerY, bool flyBoxShown, void (*takeSample)());
