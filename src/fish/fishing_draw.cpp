#include "fish/fishing_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/settings.h"
#include "fish/cast_rhythm.h"
#include "fish/panel.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/effects.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "sim/draw_line.h"
#include "sim/rod_line.h"
#include "sim/world.h"

namespace {

constexpr uint16_t kWaterLineBlue = 0x001F;
constexpr uint16_t kDragLineWhite = 0xFFFF;

// Picture slots are drawn with their own colour key.
bool SlotKeyed(int slot) {
    return slot >= 0 && slot < kImageSlots && ImageSlotAt(slot).keyed != 0;
}

bool Visible(int x) {
    return x != kNotVisibleX;
}

// ---------------------------------------------------------------------------
// Rod

struct RodPainter {
    int w = 0;
    int h = 0;
    uint16_t colour = 0;

    // One rod rectangle of side s at a point that lies on the screen.
    void Block(int x, int y, int s) {
        if (x < 0 || x >= w || y < -s || y >= h) return;
        FillRectangle(x, y, std::min(x + s - 1, w), std::min(y + s, h), colour);
    }
};

// The guides sit at these fractions of the rod, from the tip down.
constexpr double kGuideFractions[6] = {1.0, 0.92, 0.84, 0.72, 0.56, 0.37};

void DrawGuides(const Rod& rod, int rodWeight, double elevation, uint16_t lineColour, int w) {
    const int n = rod.segments;
    const bool keyed = SlotKeyed(kPicRodGuide);
    // Where the line passes through each guide: the centre of its picture.
    int eyeX[6], eyeY[6];
    bool shown[6];
    for (int k = 0; k < 6; ++k) {
        const int j = static_cast<int>((n - 1) * kGuideFractions[k]);
        shown[k] = Visible(rod.screenX[j]);
        if (!shown[k]) continue;
        const int g = GuideSize(n, j, rodWeight);
        const int width = LayoutScaled(g, w);
        const int height = LayoutScaled(GuideHeight(g, elevation), w);
        const int x = rod.screenX[j] - LayoutScaled(g / 2, w);
        const int y = rod.screenY[j];
        if (width > 0 && height > 0)
            BlendedDraw(kPicRodGuide, 0, 0, 0, 0, x, y, width, height, 100, false, keyed);
        eyeX[k] = x + width / 2;
        eyeY[k] = y + height / 2;
    }
    for (int k = 0; k + 1 < 6; ++k)
        if (shown[k] && shown[k + 1])
            DrawLine(eyeX[k], eyeY[k], eyeX[k + 1], eyeY[k + 1], lineColour, 100, false);
}

// ---------------------------------------------------------------------------
// Cast aid

struct SideView {
    int w = 0;
    int originY = 0;

    int X(const Vec3& p) const { return w / 2 + static_cast<int>(std::trunc(10.0 * p.y)) * w / 1024; }
    int Y(const Vec3& p) const { return originY - static_cast<int>(std::trunc(10.0 * p.z)) * w / 1024; }
    void Segment(const Vec3& a, const Vec3& b, uint16_t colour) const {
        DrawLine(X(a), Y(a), X(b), Y(b), colour, 100, false);
    }
};

// A dark band at half brightness behind the cast aid's texts, so they read
// over bright water.
void ShadeRectangle(int left, int top, int right, int bottom) {
    Surface* back = BackBuffer();
    if (back == nullptr) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, back->width);
    bottom = std::min(bottom, back->height);
    for (int y = top; y < bottom; ++y) {
        uint16_t* row = back->row(y);
        for (int x = left; x < right; ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & 0x7BEF);
    }
}

void FrameRectangle(int left, int top, int right, int bottom, uint16_t colour) {
    DrawLine(left, top, right - 1, top, colour, 100, false);
    DrawLine(left, bottom - 1, right - 1, bottom - 1, colour, 100, false);
    DrawLine(left, top, left, bottom - 1, colour, 100, false);
    DrawLine(right - 1, top, right - 1, bottom - 1, colour, 100, false);
}

int TextWidth(const char* text) {
    return static_cast<int>(std::strlen(text)) * FontGlyphWidth();
}

// ---------------------------------------------------------------------------
// Edge marks

// A triangle with its apex on the screen edge at (x, y), pointing out of
// the screen: size deep, about size wide at its base, widened by widen on
// either side.
void EdgeTriangle(int x, int y, ScreenEdge edge, int size, int widen, uint16_t colour) {
    for (int k = 0; k < size; ++k) {
        const int half = k / 2 + widen;
        switch (edge) {
            case kEdgeTop:
                FillRectangle(x - half, y + k, x + half + 1, y + k + 1, colour);
                break;
            case kEdgeBottom:
                FillRectangle(x - half, y - k, x + half + 1, y - k + 1, colour);
                break;
            case kEdgeLeft:
                FillRectangle(x + k, y - half, x + k + 1, y + half + 1, colour);
                break;
            case kEdgeRight:
                FillRectangle(x - k, y - half, x - k + 1, y + half + 1, colour);
                break;
        }
    }
}

// The mark in its colour over a rim that stands out from it: black round a
// light colour, white round a dark one.
void EdgeMark(int x, int y, int edge, int size, uint16_t colour) {
    const bool light = Red5(colour) + Green6(colour) / 2 + Blue5(colour) > 40;
    const ScreenEdge e = static_cast<ScreenEdge>(edge);
    EdgeTriangle(x, y, e, size + 2, 1, light ? 0x0000 : 0xFFFF);
    EdgeTriangle(x, y, e, size, 0, colour);
}

// Keeps a mark whole: its apex stays a base's half-width from the corners.
void KeepOffCorners(int& x, int& y, int edge, int size, int w, int h) {
    const int inset = size / 2 + 2;
    if (edge == kEdgeTop || edge == kEdgeBottom)
        x = std::clamp(x, inset, std::max(inset, w - 1 - inset));
    else
        y = std::clamp(y, inset, std::max(inset, h - 1 - inset));
}

bool MarkToward(int ax, int ay, const Vec3& p, int& x, int& y, int& edge) {
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    int sx, sy;
    if (Project(p, sx, sy)) return false;
    // The projection of a point beside the eye can be far out; its direction
    // is what counts. (Project writes whole pixels, so sx and sy stay within int.)
    ScreenEdge e;
    if (!ScreenEdgePoint(ax, ay, sx, sy, w, h, 0, x, y, e)) return false;
    edge = e;
    KeepOffCorners(x, y, edge, EdgeMarkSize(w), w, h);
    return true;
}

// ---------------------------------------------------------------------------
// Fly box

// A picture's size on the screen; it loads on first use, before it is
// first drawn, so its size is asked for only after loading it.
int LoadedWidth(int slot) {
    LoadImage(slot);
    return ImageWidth(slot);
}
int LoadedHeight(int slot) {
    LoadImage(slot);
    return ImageHeight(slot);
}

// The width a picture was authored at: the store scales pictures to the
// screen when it loads them, unless the slot keeps the file's own size.
int LayoutWidthOf(int slot, int screenWidth) {
    const int width = LoadedWidth(slot);
    if (ImageSlotAt(slot).unscaled & 1) return width;
    return screenWidth > 0 ? width * 1024 / screenWidth : 0;
}

// ---------------------------------------------------------------------------
// Selection marks

void Mark(int button) {
    if (button >= 0) DrawPictureInButton(button, kPicSelected);
}

// The button of a value that runs first, first + step, ... over count buttons; -1 off the steps.
int SteppedButton(int value, int first, int step, int count, int firstButton) {
    const int offset = value - first;
    if (offset < 0 || offset % step != 0 || offset / step >= count) return -1;
    return firstButton + offset / step;
}

int RodWeightButton(int weight) {
    if (weight >= 2 && weight <= 12) return kBtnRodWeightFirst + weight - 2;
    if (weight == 14) return kBtnRodWeightFirst + 11;
    if (weight == 16) return kBtnRodWeightFirst + 12;
    return -1;
}

void MarkOptions(const Settings& s) {
    if (s.skill >= 0 && s.skill <= 2) Mark(kBtnSkillFirst + s.skill);
    Mark(s.castAid ? kBtnCastAidOn : kBtnCastAidOff);
    if (s.screenWidth == 640) Mark(kBtnResolutionFirst);
    if (s.screenWidth == 800) Mark(kBtnResolutionFirst + 1);
    if (s.screenWidth == 1024) Mark(kBtnResolutionFirst + 2);
    Mark(s.fullscreen ? kBtnFullScreenOn : kBtnFullScreenOff);
    Mark(s.preserveResolution ? kBtnPreserveOn : kBtnPreserveOff);
    Mark(s.lineVisibility == 2   ? kBtnLineVisibilityFirst + 1
         : s.lineVisibility == 4 ? kBtnLineVisibilityFirst + 2
                                 : kBtnLineVisibilityFirst);
    Mark(s.joystick ? kBtnJoystickOn : kBtnJoystickOff);
    Mark(s.forceFeedback ? kBtnForceOn : kBtnForceOff);
    Mark(s.advice ? kBtnAdviceOn : kBtnAdviceOff);
    Mark(s.flyFilter == 0   ? kBtnFlyFilterFirst
         : s.flyFilter == 1 ? kBtnFlyFilterFirst + 1
                            : kBtnFlyFilterFirst + 2);
}

// ---------------------------------------------------------------------------
// Challenge bar

void FormatClock(double seconds, char (&out)[32]) {
    const long long whole = static_cast<long long>(std::trunc(seconds));
    std::snprintf(out, sizeof out, "%0lld:%02lld", whole / 60, whole % 60);
}

}  // namespace

// ---------------------------------------------------------------------------
// Rod

int RodRectangleSize(int points, int i, int rodWeight, int screenWidth) {
    if (points <= 0) return 0;
    return ((points - i) * (rodWeight + 1) / points + 4) * screenWidth / 1024;
}

int GuideSize(int points, int j, int rodWeight) {
    if (points <= 0) return 0;
    return 22 * (points - j) / points + rodWeight / 3 + 1;
}

int GuideHeight(int guideSize, double elevation) {
    const int e = static_cast<int>(std::trunc(elevation));
    return std::max(2, guideSize - e * guideSize / 90);
}

bool DrawRod(const Rod& rod, int rodWeight, double elevation, uint16_t rodColour, uint16_t lineColour) {
    const int n = rod.segments;
    if (n <= 0 || n > kMaxRodSegments) return false;
    // A tip behind the eye would project mirrored; the rod is not drawn at all.
    if (rod.points[n - 1].y <= 0.0 || !Visible(rod.screenX[n - 1])) return false;

    RodPainter paint;
    paint.w = GraphicsScreenWidth();
    paint.h = GraphicsScreenHeight();
    paint.colour = rodColour;
    bool guidesDrawn = false;

    for (int i = n - 1; i >= 0; --i) {
        const int s = RodRectangleSize(n, i, rodWeight, paint.w);
        if (s <= 0) continue;
        const int x = rod.screenX[i], y = rod.screenY[i];
        if (Visible(x)) paint.Block(x, y, s);

        // The guides go on where the rod starts to rise on the screen.
        if (!guidesDrawn && i < n - 1 && Visible(x) && Visible(rod.screenX[i + 1]) &&
            y > rod.screenY[i + 1]) {
            DrawGuides(rod, rodWeight, elevation, lineColour, paint.w);
            guidesDrawn = true;
        }

        if (i == 0 || !Visible(x) || !Visible(rod.screenX[i - 1])) continue;
        // A point just in front of the eye projects far off the screen, so
        // the offsets are worked out in 64 bits; every filler lies between
        // the two points and fits again.
        const long long dx = static_cast<long long>(rod.screenX[i - 1]) - x;
        const long long dy = static_cast<long long>(rod.screenY[i - 1]) - y;
        const int m = static_cast<int>(
            std::min<long long>(90, std::max((std::llabs(dx) + 1) / s, (std::llabs(dy) + 1) / s) + 1));
        for (int j = 1; j <= m; ++j)
            paint.Block(static_cast<int>(x + dx * j / (m + 1)), static_cast<int>(y + dy * j / (m + 1)), s);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Cast aid

int CastGaugePicture(double elevation) {
    const int picture = 17 - static_cast<int>(std::trunc(elevation / 25.0));
    return std::clamp(picture, int{kPicCastGaugeFirst}, int{kPicCastGaugeLast});
}

void DrawCastAid(const Rod& rod, const FlyLine& line, double elevation, double tension, uint16_t rodColour,
                 uint16_t lineColour) {
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    DrawImage(CastGaugePicture(elevation), LayoutScaled(485, w), LayoutScaled(693, w), 0, 0, 0, 0);

    SideView side;
    side.w = w;
    side.originY = static_cast<int>(0.8 * h) + LayoutScaled(83, w);

    const int n = std::clamp(rod.segments, 0, kMaxRodSegments);
    if (tension > 0.0) {
        Vec3 from = rod.hand;
        for (int i = 0; i < n; ++i) {
            side.Segment(from, rod.points[i], rodColour);
            from = rod.points[i];
        }
    } else {
        side.Segment(rod.hand, rod.tip, rodColour);
    }

    const int waterRow = LayoutScaled(749, w);
    DrawLine(0, waterRow, w - 1, waterRow, kWaterLineBlue, 50, false);
    const int count = std::clamp(line.count, 0, kMaxLinePoints);
    for (int i = 1; i <= count; ++i) side.Segment(line.pos[i - 1], line.pos[i], lineColour);
}

CastAidLayout CastAidLayoutFor(int screenWidth, int glyphHeight) {
    CastAidLayout l;
    const int w = screenWidth;
    l.right = LayoutScaled(478, w);
    l.labelY = LayoutScaled(762, w) - glyphHeight;
    l.barBottom = l.labelY - 3;
    l.barTop = l.barBottom - std::max(6, LayoutScaled(10, w));
    l.barRight = l.right;
    l.barLeft = l.right - LayoutScaled(120, w);
    l.lineOutY = l.barTop - 3 - glyphHeight;
    return l;
}

int CastAidTextX(const CastAidLayout& layout, const char* text) {
    return layout.right - TextWidth(text);
}

void LineOutText(double lineOut, char (&out)[32]) {
    const int feet = lineOut > 0.0 ? static_cast<int>(std::trunc(std::min(lineOut, 99999.0))) : 0;
    std::snprintf(out, sizeof out, "Line out %d ft", feet);
}

void DrawCastAidReadout(double lineOut, const RhythmReading& rhythm) {
    const int w = GraphicsScreenWidth();
    const CastAidLayout l = CastAidLayoutFor(w, FontGlyphHeight());
    char text[32];
    LineOutText(lineOut, text);
    const char* label = rhythm.cue == RhythmCue::kForward  ? kRhythmForwardText
                        : rhythm.cue == RhythmCue::kNotYet ? kRhythmNotYetText
                                                           : nullptr;

    const int textLeft = CastAidTextX(l, text);
    ShadeRectangle(std::min(textLeft, l.barLeft) - 3, l.lineOutY - 2, l.right + 3,
                   l.lineOutY + FontGlyphHeight() + 1);
    DrawText(text, textLeft, l.lineOutY, 1);

    ShadeRectangle(l.barLeft - 1, l.barTop - 1, l.barRight + 1, l.barBottom + 1);
    const int inner = l.barRight - l.barLeft - 2;
    const int filled = static_cast<int>(std::clamp(rhythm.fill, 0.0, 1.0) * inner);
    if (filled > 0)
        FillRectangle(l.barLeft + 1, l.barTop + 1, l.barLeft + 1 + filled, l.barBottom - 1,
                      rhythm.cue == RhythmCue::kForward ? kRhythmForwardColour : kRhythmWaitColour);
    FrameRectangle(l.barLeft, l.barTop, l.barRight, l.barBottom,
                   rhythm.cue == RhythmCue::kForward ? kRhythmForwardColour : 0xFFFF);

    if (label) {
        const int labelLeft = CastAidTextX(l, label);
        ShadeRectangle(labelLeft - 3, l.labelY - 1, l.right + 3, l.labelY + FontGlyphHeight() + 1);
        DrawText(label, labelLeft, l.labelY, 1);
    }
}

// ---------------------------------------------------------------------------
// Reading the cast on the water

int FlyMarkRadius(int screenWidth) {
    return std::max(4, LayoutScaled(7, screenWidth));
}

bool DrawFlyMark(const Vec3& fly, bool overWater) {
    if (fly.z > kFlyAirborneAbove || !overWater) return false;
    int sx, sy;
    if (!Project(fly.x, fly.y, kWaterLevel, sx, sy)) return false;
    const int r = FlyMarkRadius(GraphicsScreenWidth());
    DrawRing(sx, sy, r + 1, kFlyMarkOutline, 100);
    DrawRing(sx, sy, r - 2, kFlyMarkOutline, 100);
    DrawRing(sx, sy, r, kFlyMarkColour, 100);
    DrawRing(sx, sy, r - 1, kFlyMarkColour, 100);
    return true;
}

int EdgeMarkSize(int screenWidth) {
    return std::max(7, LayoutScaled(14, screenWidth));
}

bool TipMarkAt(const Rod& rod, int& x, int& y, int& edge) {
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    const int n = std::clamp(rod.segments, 0, kMaxRodSegments);
    int ax = w / 2, ay = h - 1;
    // The rod's last point on the screen, while the tip is in front of the eye.
    if (rod.tip.y > 0.0)
        for (int i = n - 1; i >= 0; --i) {
            const int px = rod.screenX[i], py = rod.screenY[i];
            if (Visible(px) && px >= 0 && px < w && py >= 0 && py < h) {
                ax = px;
                ay = py;
                break;
            }
        }
    return MarkToward(ax, ay, rod.tip, x, y, edge);
}

bool FlyEdgeMarkAt(const Vec3& fly, int& x, int& y, int& edge) {
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    return MarkToward(w / 2, h - 1, fly, x, y, edge);
}

void DrawOffScreenMarks(const Rod& rod, const Vec3& fly, bool flyInAir, uint16_t rodColour,
                        uint16_t lineColour) {
    const int size = EdgeMarkSize(GraphicsScreenWidth());
    int x, y, edge;
    if (flyInAir && FlyEdgeMarkAt(fly, x, y, edge)) EdgeMark(x, y, edge, size * 2 / 3, lineColour);
    if (rod.segments > 0 && TipMarkAt(rod, x, y, edge)) EdgeMark(x, y, edge, size, rodColour);
}

// ---------------------------------------------------------------------------
// Fly box page

void DrawFlyBoxPage(const TacklePanel& panel, const FlyBoxView& view) {
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    const int w0 = LoadedWidth(kPicHandBox), h0 = LoadedHeight(kPicHandBox);
    const int offset = std::clamp(panel.slideOffset, 0, w0);
    // Only the part of the box that has come in from the left edge.
    if (offset > 0) DrawImage(kPicHandBox, 0, h - h0, w0 - offset, 0, w0, h0);

    const int shift = w0 - offset;
    for (int i = 0; i < 6; ++i) {
        const int slot = panel.cellImage[i];
        if (slot < 0) continue;
        const int pw = LoadedWidth(slot), ph = LoadedHeight(slot);
        if (pw <= 0 || ph <= 0) continue;
        const int x = LayoutScaled(366 + 163 * (i % 3), w) + (LayoutScaled(150, w) - pw) / 2 - shift;
        const int y = LayoutScaled(268 + 135 * (i / 3), w) + (LayoutScaled(100, w) - ph) / 2;
        DrawImage(slot, x, y, 0, 0, 0, 0);
    }

    if (w0 <= 0 || offset < w0) return;

    // The tied fly and the netted natural on one scale: 1343 layout pixels to the foot.
    if (view.flyTied && view.bigHookGap > 0) {
        const double f = LayoutWidthOf(kPicBigFly, w) * (45.0 / view.bigHookGap) / 254.0;
        const long long d = static_cast<long long>(std::trunc(f * (30 - view.hookSize) * 0.00533 * 1343.0));
        const int width = static_cast<int>(w * d / 1024);
        if (width > 0)
            BlendedDraw(kPicBigFly, 0, 0, 0, 0, LayoutScaled(420, w), LayoutScaled(60, w), width, 0, 100,
                        false, SlotKeyed(kPicBigFly));
    }
    if (view.nettedImage >= 0) {
        const long long length = static_cast<long long>(std::trunc(view.nettedLength * 1343.0));
        const int width = static_cast<int>(w * length / 1024);
        if (width > 0)
            BlendedDraw(view.nettedImage, 0, 0, 0, 0, LayoutScaled(810, w) - width, LayoutScaled(60, w),
                        width, 0, 90, false, SlotKeyed(view.nettedImage));
    }
}

int FlyBoxCellAt(int x, int y, int screenWidth) {
    const int left = LayoutScaled(366, screenWidth), right = LayoutScaled(855, screenWidth);
    const int top = LayoutScaled(268, screenWidth), bottom = LayoutScaled(538, screenWidth);
    const int columnWidth = LayoutScaled(163, screenWidth), rowHeight = LayoutScaled(135, screenWidth);
    if (columnWidth <= 0 || rowHeight <= 0) return -1;
    if (x < left || x > right || y < top || y > bottom) return -1;
    const int column = (x - left) / columnWidth;
    const int row = (y - top) / rowHeight;
    // The grid's right and lower bounds start a fourth column and a third
    // row that hold no cell; the right bound must not wrap into the next row.
    if (column > 2 || row > 1) return -1;
    return 3 * row + column;
}

// ---------------------------------------------------------------------------
// Selection marks

void DrawSelectionMarks(const TacklePanel& panel, const Tackle& tackle, const Settings& settings) {
    if (panel.leaderOpen) {
        Mark(SteppedButton(tackle.leaderLength, 90, 6, 6, kBtnLeaderLengthFirst));
        Mark(SteppedButton(tackle.tippetX, -2, 1, 11, kBtnTippetFirst));
    } else if (panel.shotOpen) {
        Mark(SteppedButton(tackle.splitShot, 0, 1, 4, kBtnShotFirst));
        Mark(SteppedButton(tackle.indicatorDistance, 0, 1, 7, kBtnIndicatorFirst));
    } else if (panel.rodsOpen) {
        Mark(SteppedButton(tackle.rodLength, 90, 6, 6, kBtnRodLengthFirst));
        Mark(RodWeightButton(tackle.rodWeight));
        if (tackle.lineKind == 1) Mark(kBtnFloatingLine);
        if (tackle.lineKind == 3) Mark(kBtnSinkingLine);
    } else if (panel.optionsOpen) {
        MarkOptions(settings);
    }
}

// ---------------------------------------------------------------------------
// Challenge bar

std::string ChallengeClockText(double seconds) {
    char text[32];
    FormatClock(seconds, text);
    return text;
}

int ChallengeTextRow(int screenWidth) {
    const int d1024 = std::abs(screenWidth - 1024), d800 = std::abs(screenWidth - 800),
              d640 = std::abs(screenWidth - 640);
    if (d1024 <= d800 && d1024 <= d640) return 32;
    if (d800 <= d640) return 30;
    return 27;
}

void DrawChallengeDisplay(int fishNumber, int siteCount, double inchesLanded, double clockSeconds) {
    const int w = GraphicsScreenWidth();
    DrawImage(kPicChallengeStatus, LayoutScaled(12, w), 0, 0, 0, 0, 0);
    const int row = LayoutScaled(ChallengeTextRow(w), w);
    char text[32];
    std::snprintf(text, sizeof text, "%d", fishNumber);
    DrawText(text, LayoutScaled(47, w), row, 1);
    std::snprintf(text, sizeof text, "%d", siteCount);
    DrawText(text, LayoutScaled(86, w), row, 1);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::trunc(inchesLanded)));
    DrawText(text, LayoutScaled(209, w), row, 1);
    FormatClock(clockSeconds, text);
    DrawText(text, LayoutScaled(356, w), LayoutScaled(30, w), 1);
}

// ---------------------------------------------------------------------------
// Tension meter

int TensionBarRows(double tension, double strength) {
    if (!(tension > 0.0) || !(strength > 0.0)) return 0;
    const double rows = tension * 638.0 / strength;
    return rows >= 638.0 ? 638 : static_cast<int>(rows);
}

void DrawTensionMeter(double tension, double drag, double tippetNominal) {
    const int w = GraphicsScreenWidth();
    DrawImage(kPicTensionFrame, LayoutScaled(974, w), LayoutScaled(50, w), 0, 0, 0, 0);

    // The bar grows up from row 703: the lowest t rows of the bar picture.
    const int t = TensionBarRows(tension, tippetNominal);
    const int top = LayoutScaled(638 - t, w), bottom = LayoutScaled(638, w);
    if (t > 0 && bottom > top)
        DrawImage(kPicTensionBar, LayoutScaled(989, w), LayoutScaled(703 - t, w), 0, top, LayoutScaled(20, w),
                  bottom);

    const int m = TensionBarRows(drag, tippetNominal);
    DrawImage(kPicDragMark, LayoutScaled(874, w), LayoutScaled(678 - m, w), 0, 0, 0, 0);
    const int row = LayoutScaled(703 - m, w);
    for (const int r : {row - 1, row + 1})
        DrawLine(LayoutScaled(988, w), r, LayoutScaled(1007, w), r, kDragLineWhite, 100, false);
}

// ---------------------------------------------------------------------------
// Pointer and sampling net

void PointerAndNet(TacklePanel& panel, int pointerX, int pointerY, bool flyBoxShown, void (*takeSample)()) {
    if (!flyBoxShown) {
        if (panel.panelOpen) DrawPointer(pointerX, pointerY);
        return;
    }
    // A box sliding in or out with the panel down shows no pointer and holds the net.
    if (!panel.panelOpen && panel.slideStep != 0) return;

    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    // netY is the row of the pointer picture as it drops out and comes back;
    // netX is the row of the net picture while it dips into the water.
    int& netRow = panel.netY;
    int& netPictureRow = panel.netX;
    switch (panel.netPhase) {
        case 0:
            DrawImage(kPicPointer, pointerX, pointerY, 0, 0, 0, 0);
            break;
        case 1:
            netPictureRow = 0;
            netRow += LayoutScaled(30, w);
            if (netRow > h) {
                panel.netPhase = 2;
                break;
            }
            DrawImage(kPicPointer, pointerX, netRow, 0, 0, 0, 0);
            break;
        case 2:
        case 3:
        case 6:
        case 7:
            ++panel.netPhase;
            break;
        case 4: {
            const int next = netPictureRow + LayoutScaled(40, w);
            if (next > LayoutScaled(80, w)) {
                if (takeSample) takeSample();
                panel.netPhase = 5;
            } else {
                netPictureRow = next;
            }
            DrawImage(kPicNet, kFlushRight, netPictureRow, 0, 0, 0, 0);
            break;
        }
        case 5:
            netPictureRow -= LayoutScaled(40, w);
            if (netPictureRow < LayoutScaled(-100, w)) {
                panel.netPhase = 6;
                break;
            }
            DrawImage(kPicNet, kFlushRight, netPictureRow, 0, 0, 0, 0);
            break;
        case 8:
            netRow -= LayoutScaled(30, w);
            if (netRow <= h - LayoutScaled(21, w)) {
                panel.netPhase = 0;
                break;
            }
            DrawImage(kPicPointer, pointerX, netRow, 0, 0, 0, 0);
            break;
        default:
            break;
    }
}
