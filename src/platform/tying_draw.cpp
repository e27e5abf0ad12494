/*
 * Draws a picture stretched, tapered, turned and tinted onto a surface, and finds the topmost
 * solid row of a stretched picture in each screen column. A wrapped draw goes through WrappedCore,
 * which checks sizes, fills a Wrap with the geometry and bounds the screen area, and then through
 * WrapPass, which maps the screen pixels of that area back to source pixels. An overlapping style
 * runs a second pass over the result of the first. The slot versions fetch the picture and its
 * keyed flag from the image store; the others take surfaces directly.
 */
#include "platform/tying_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace {

// About a tenth of full brightness in each channel; green's limit is doubled because it has twice
// the steps.
inline bool VeryDark(uint16_t c) {
    return Red5(c) <= 3 && Green6(c) <= 6 && Blue5(c) <= 3;
}

inline uint16_t Tinted(uint16_t c, int red, int green, int blue) {
    return Rgb565(std::clamp(Red5(c) + red, 0, 31), std::clamp(Green6(c) + green, 0, 63),
                  std::clamp(Blue5(c) + blue, 0, 31));
}

// Cosine and sine of a turn in whole degrees, exact for the quarter turns.
void TurnOf(int degrees, double& c, double& s) {
    // The remainder of a negative angle is negative, so 360 is added: -90 becomes 270.
    const int d = ((degrees % 360) + 360) % 360;
    switch (d) {
        case 0:
            c = 1, s = 0;
            return;
        case 90:
            c = 0, s = 1;
            return;
        case 180:
            c = -1, s = 0;
            return;
        case 270:
            c = 0, s = -1;
            return;
        default: {
            const double r = d * 3.14159265358979323846 / 180.0;
            c = std::cos(r);
            s = std::sin(r);
        }
    }
}

// Everything one pass of the wrapped draw needs; the geometry is worked out
// once per call.
struct Wrap {
    const Surface* source;
    Surface* destination;
    int x, y, width, height;
    double anchorX, anchorY, anchorRow;  // anchorRow: the anchor's row within the picture
    double cosine, sine, taper;
    int x0, x1, y0, y1;  // the screen box that can receive pixels, [x0, x1) by [y0, y1)
    bool keyed;
    uint16_t key;
};

// The height scale of destination column c, keeping at least one pixel.
inline double ColumnScale(const Wrap& w, long long c) {
    // With a taper of 0.01, column 50 is drawn at half height and column 100 would reach 0; the
    // lower limit keeps the division in WrapPass away from zero.
    const double scale = 1.0 - w.taper * static_cast<double>(c);
    return std::max(scale, 1.0 / w.height);
}

// True when some screen pixel lay on the picture.
bool WrapPass(const Wrap& w, const WrapStyle& style, long long shift, bool copy) {
    const Surface& source = *w.source;
    bool reached = false;
    for (int py = w.y0; py < w.y1; ++py) {
        uint16_t* row = w.destination->row(py);
        for (int px = w.x0; px < w.x1; ++px) {
            // Back from the screen to the untapered, unturned picture, at pixel centres.
            const double fx = px + 0.5 - w.anchorX, fy = py + 0.5 - w.anchorY;
            const double ux = w.anchorX + fx * w.cosine - fy * w.sine - w.x;
            const double uy = w.anchorY + fx * w.sine + fy * w.cosine - w.y;
            if (!(ux >= 0 && ux < w.width)) continue;
            const long long c = static_cast<long long>(std::floor(ux));
            // Rows shrink towards the anchor's row: with that at 20 and a scale of 0.5,
            // screen-side row 15 comes from picture row 20 - 5 / 0.5 = 10.
            const double v = w.anchorRow + (uy - w.anchorRow) / ColumnScale(w, c);
            if (!(v >= 0 && v < w.height)) continue;
            const long long j = static_cast<long long>(std::floor(v));
            reached = true;
            // The copy takes its colours from further along and wraps: with width 40 and shift 10,
            // column 35 reads column 5.
            const long long sc = copy ? (c + shift) % w.width : c;
            const uint16_t s = source.at(static_cast<int>(sc * source.width / w.width),
                                         static_cast<int>(j * source.height / w.height));
            if (w.keyed && s == w.key) continue;
            // The test uses the untinted colour, so tinting cannot lift a dark pixel out of it.
            // The first pass paints it solid black; the copy leaves what the first pass put there.
            if (style.blackout && VeryDark(s)) {
                if (!copy) row[px] = 0;
                continue;
            }
            const uint16_t t = Tinted(s, style.red, style.green, style.blue);
            // In the copy pass row[px] may already hold the first pass's colour, so a translucent
            // overlap mixes with that.
            row[px] = style.translucent ? MixPixels(t, row[px], 50) : t;
        }
    }
    return reached;
}

int WrappedCore(const Surface& source, Surface& destination, int screenWidth, int screenHeight, int x, int y,
                int width, int height, const WrapStyle& style, bool keyed) {
    if (!source.consistent() || !destination.consistent()) return 0;
    screenWidth = std::min(screenWidth, destination.width);
    screenHeight = std::min(screenHeight, destination.height);
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    if (source.width > screenWidth + 1 || width <= 0 || height <= 0) return 0;

    Wrap w;
    w.source = &source;
    w.destination = &destination;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.anchorX = style.anchorX;
    w.anchorY = style.anchorY;
    w.anchorRow = static_cast<double>(style.anchorY) - y;
    w.taper = style.taper;
    TurnOf(style.turn, w.cosine, w.sine);
    w.keyed = keyed;
    w.key = source.pixels[0];

    // The box the tapered picture fills before turning: its column scale runs
    // linearly from 1 at the first column to that of the last.
    const double scales[2] = {1.0, ColumnScale(w, width - 1)};
    double top = 0, bottom = height;
    for (const double s : scales) {
        // A negative taper makes later columns taller: height 100, anchor row 20 and a last scale
        // of 2 give top -20 and bottom 180.
        top = std::min(top, w.anchorRow - w.anchorRow * s);
        bottom = std::max(bottom, w.anchorRow + (height - w.anchorRow) * s);
    }
    // Its corners turned about the anchor (the forward turn of the mapping above).
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    const double cornerX[2] = {static_cast<double>(x), static_cast<double>(x) + width};
    const double cornerY[2] = {y + top, y + bottom};
    for (const double cx : cornerX) {
        for (const double cy : cornerY) {
            const double dx = cx - w.anchorX, dy = cy - w.anchorY;
            const double tx = w.anchorX + dx * w.cosine + dy * w.sine;
            const double ty = w.anchorY - dx * w.sine + dy * w.cosine;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    }
    // Clamped while still double, since converting a value outside int's range is undefined.
    w.x0 = static_cast<int>(std::clamp(std::floor(minX) - 1, 0.0, static_cast<double>(screenWidth)));
    w.x1 = static_cast<int>(std::clamp(std::ceil(maxX) + 1, 0.0, static_cast<double>(screenWidth)));
    w.y0 = static_cast<int>(std::clamp(std::floor(minY) - 1, 0.0, static_cast<double>(screenHeight)));
    w.y1 = static_cast<int>(std::clamp(std::ceil(maxY) + 1, 0.0, static_cast<double>(screenHeight)));
    if (w.x0 >= w.x1 || w.y0 >= w.y1) return 0;

    // The box is a pixel wider all round than the picture, so it can touch
    // the screen while the picture does not.
    if (!WrapPass(w, style, 0, false)) return 0;
    // The shift is half the drawn height, at least 1, taken modulo the width: height 30 gives 15
    // at width 100 and 5 at width 10.
    if (style.overlap) WrapPass(w, style, std::max(height / 2, 1) % width, true);
    return 1;
}

}  // namespace

// Fills topRows, which must hold screenWidth entries, with the first screen row in each column
// that is not the key colour, or -1. A picture starting above the screen is searched from row 0.
// The result is 1 once the rectangle meets the screen, even if every column stays -1.
int RowProfileOn(const Surface& source, int screenWidth, int screenHeight, int x, int y, int width,
                 int height, bool keyed, int* topRows) {
    if (!topRows || screenWidth <= 0 || screenWidth > kMaxSurfaceSide) return 0;
    std::fill(topRows, topRows + screenWidth, -1);
    if (!source.consistent() || screenHeight <= 0) return 0;
    if (source.width > screenWidth + 1 || width <= 0 || height <= 0) return 0;
    const int x0 = std::max(x, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, screenWidth));
    const int y0 = std::max(y, 0);
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, screenHeight));
    if (x0 >= x1 || y0 >= y1) return 0;
    const uint16_t key = source.pixels[0];
    for (int px = x0; px < x1; ++px) {
        const int sx = static_cast<int>((static_cast<long long>(px) - x) * source.width / width);
        for (int py = y0; py < y1; ++py) {
            const int sy = static_cast<int>((static_cast<long long>(py) - y) * source.height / height);
            if (keyed && source.at(sx, sy) == key) continue;
            topRows[px] = py;
            break;
        }
    }
    return 1;
}

int RowProfile(int slot, int x, int y, int width, int height, int* topRows) {
    const Surface* picture = ImageSurface(slot);
    if (!picture) {
        // RowProfileOn is not reached without a picture, so the columns are reset here.
        if (topRows && GraphicsIsSetUp() && GraphicsScreenWidth() > 0)
            std::fill(topRows, topRows + std::min(GraphicsScreenWidth(), kMaxSurfaceSide), -1);
        return 0;
    }
    return RowProfileOn(*picture, GraphicsScreenWidth(), GraphicsScreenHeight(), x, y, width, height,
                        ImageSlotAt(slot).keyed != 0, topRows);
}

int WrappedDrawOn(const Surface& source, Surface& destination, int x, int y, int width, int height,
                  const WrapStyle& style, bool keyed) {
    return WrappedCore(source, destination, destination.width, destination.height, x, y, width, height, style,
                       keyed);
}

// The key switch comes from the image slot, while the key colour is the source's first pixel; the
// surface's own keyed and key fields are not consulted.
int WrappedDraw(int slot, int x, int y, int width, int height, const WrapStyle& style) {
    const Surface* picture = ImageSurface(slot);
    Surface* screen = BackBuffer();
    if (!picture || !screen) return 0;
    return WrappedCore(*picture, *screen, GraphicsScreenWidth(), GraphicsScreenHeight(), x, y, width, height,
                       style, ImageSlotAt(slot).keyed != 0);
}
