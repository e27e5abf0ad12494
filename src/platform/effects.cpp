/*
 * Draws scaled, blended pictures onto a surface or the back buffer, and also tints, fills,
 * averages and cuts out parts of surfaces. A draw runs in a fixed order: Place works out the
 * clipped rectangles, MapColumns fills the shared column lookup, and a BlendRow variant then mixes
 * each row. The functions that take a slot look up the picture and the back buffer, return 0 when
 * either is absent, and pass on to the same cores as the versions that take surfaces. Cutting a
 * region finds what differs from a background pixel, shapes that rectangle, then samples it into a
 * new surface.
 */
#include "platform/effects.h"

#include <algorithm>
#include <limits>

#include "platform/graphics.h"

namespace {

// GradedCore leaves out rows whose opacity is below its threshold. The faded draws use the higher
// one, so a fade of the same strength stops sooner there.
constexpr int kGradedThreshold = 20;
constexpr int kFadedThreshold = 40;

// Scratch for the nearest-neighbour column lookup of one draw; it holds no
// state between calls, so nothing needs resetting.
struct EffectsScratch {
    // Entry 0 belongs to the first on-screen column of the draw, not to screen column 0. The
    // visible width must therefore fit in kMaxSurfaceSide entries.
    int32_t sourceColumn[kMaxSurfaceSide];
    uint16_t sourceRow[kMaxSurfaceSide];
};
// One scratch serves every draw, so two draws must not run at the same time.
EffectsScratch gScratch;

// How bright a destination pixel is for the dimming rule.
inline int16_t Brightness(uint16_t d) {
    // Green has 6 bits and is halved to the 0..31 range of the other two, so the channels count
    // alike. The sum runs from 0 for black to 93 for white.
    return static_cast<int16_t>(((d >> 5) & 63) / 2 + (d & 31) + (d >> 11));
}

// The sampled source row is gathered first so that the blend itself runs
// over straight arrays without branches, which the compiler vectorises.
template <bool kDim, bool kKeyed>
void BlendRow(const uint16_t* source, const int32_t* columns, uint16_t* destination, int count, int opacity,
              uint16_t key) {
    uint16_t* sampled = gScratch.sourceRow;
    for (int i = 0; i < count; ++i) sampled[i] = source[columns[i]];
    const int16_t full = static_cast<int16_t>(opacity);
    for (int i = 0; i < count; ++i) {
        const uint16_t s = sampled[i];
        const uint16_t d = destination[i];
        int16_t a = full;
        // At opacity 100 a white pixel leaves 100 - 93 = 7 and at opacity 60 it leaves nothing.
        // The floor of 0 matters because the weight is cast to unsigned below, where a negative
        // one would become huge.
        if (kDim) a = std::max<int16_t>(static_cast<int16_t>(a - Brightness(d)), 0);
        // A key pixel gets weight 0 instead of being skipped, which keeps the loop free of
        // branches.
        if (kKeyed) a = s == key ? 0 : a;
        destination[i] = MixPixels(s, d, static_cast<uint16_t>(a));
    }
}

using RowBlender = void (*)(const uint16_t*, const int32_t*, uint16_t*, int, int, uint16_t);

// The flags are settled once per draw, so the pixel loops never test them.
RowBlender PickBlender(bool dim, bool keyed) {
    if (dim) return keyed ? BlendRow<true, true> : BlendRow<true, false>;
    return keyed ? BlendRow<false, true> : BlendRow<false, false>;
}

// Where a scaled draw lands: the source rectangle, the destination rectangle
// and the part of it that lies on the screen.
struct Placement {
    int left, top, sourceWidth, sourceHeight;
    // These stay unclipped. Source lookup and the opacity gradient are measured from them, so a
    // picture partly off the screen is cut and not squeezed into what is left.
    int x, y, width, height;
    int x0, x1, y0, y1;  // on-screen destination columns [x0, x1) and rows [y0, y1)
};

// The part of a destination that is the screen: all of a given surface, or
// the screen size for the back buffer (never more than the surface holds).
struct Bounds {
    int width, height;
};
Bounds Whole(const Surface& s) {
    return {s.width, s.height};
}
Bounds ScreenOn(const Surface& back) {
    return {std::min(GraphicsScreenWidth(), back.width), std::min(GraphicsScreenHeight(), back.height)};
}

// Returns false when there is nothing to draw, and then p may be only partly filled. The cores
// read pixels and fill the lookup only after it has returned true.
bool Place(const Surface& source, const Surface& destination, Bounds screen, int left, int top, int right,
           int bottom, int x, int y, int width, int height, Placement& p) {
    if (!source.consistent() || !destination.consistent()) return false;
    screen.width = std::min(screen.width, destination.width);
    screen.height = std::min(screen.height, destination.height);
    // This tests the width of the whole picture, even when only a small part of it is drawn. One
    // column more than the screen is still accepted.
    if (source.width > screen.width + 1) return false;
    // A right or bottom of 0 stands for the picture's own edge. This must come before the
    // clamping, which would otherwise see an empty rectangle.
    if (right == 0) right = source.width;
    if (bottom == 0) bottom = source.height;
    // A rectangle reaching outside the picture reads only what the picture has.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, source.width);
    bottom = std::min(bottom, source.height);
    if (right <= left || bottom <= top || width <= 0) return false;
    p.left = left;
    p.top = top;
    p.sourceWidth = right - left;
    p.sourceHeight = bottom - top;
    if (height <= 0) {
        // Without a height the source's proportions are kept: a 200 x 100 part drawn 50 wide
        // becomes 50 * 100 / 200 = 25 high. A width of 1 would give 0 rows and is refused.
        const long long kept = static_cast<long long>(width) * p.sourceHeight / p.sourceWidth;
        if (kept <= 0 || kept > std::numeric_limits<int>::max()) return false;
        height = static_cast<int>(kept);
    }
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.x0 = std::max(x, 0);
    p.y0 = std::max(y, 0);
    // The sum is made in 64 bits because x + width can exceed an int. With x = -10 and width = 50
    // the visible columns are 0..39.
    p.x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, screen.width));
    p.y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, screen.height));
    return p.x0 < p.x1 && p.y0 < p.y1;
}

// Fills the column lookup; each block of n destination columns samples the
// source at the block's first column.
void MapColumns(const Placement& p, int block, bool mirror) {
    for (int dx = p.x0; dx < p.x1; ++dx) {
        // The difference is never negative, since x0 is at least x. With x = 10, blocks of 4 and
        // 100 source columns drawn 50 wide, column 17 gives i = 4 and offset 8; mirrored, that is
        // column 91 of the rectangle.
        const long long i = (static_cast<long long>(dx) - p.x) / block * block;
        const int offset = static_cast<int>(i * p.sourceWidth / p.width);
        gScratch.sourceColumn[dx - p.x0] = mirror ? p.left + p.sourceWidth - 1 - offset : p.left + offset;
    }
}

// Rows are grouped in the same way as the columns in MapColumns, so a block size of n gives
// squares of n x n destination pixels, cut at the edges.
inline int SourceRow(const Placement& p, int dy, int block) {
    const long long j = (static_cast<long long>(dy) - p.y) / block * block;
    return p.top + static_cast<int>(j * p.sourceHeight / p.height);
}

int BlendedCore(const Surface& source, Surface& destination, Bounds screen, int left, int top, int right,
                int bottom, int x, int y, int width, int height, int opacity, bool dimOnBright, bool keyed) {
    if (opacity < 1) return 0;
    Placement p;
    if (!Place(source, destination, screen, left, top, right, bottom, x, y, width, height, p)) return 0;
    MapColumns(p, 1, false);
    // Above 100 the mix would carry channels into their neighbours.
    opacity = std::min(opacity, 100);
    const RowBlender blend = PickBlender(dimOnBright, keyed);
    // The key is the top-left pixel of the whole picture, not of the rectangle being drawn.
    const uint16_t key = source.pixels[0];
    for (int dy = p.y0; dy < p.y1; ++dy)
        blend(source.row(SourceRow(p, dy, 1)), gScratch.sourceColumn, destination.row(dy) + p.x0, p.x1 - p.x0,
              opacity, key);
    return 1;
}

// Opacity runs in a straight line from the top row to the bottom row, and bright destination
// pixels always dim it further. A top opacity at or below the threshold draws nothing, whatever
// the bottom one is.
int GradedCore(const Surface& source, Surface& destination, Bounds screen, int left, int top, int right,
               int bottom, int x, int y, int width, int height, int topOpacity, int bottomOpacity,
               bool mirror, int block, bool keyed, int threshold) {
    if (topOpacity <= threshold) return 0;
    Placement p;
    if (!Place(source, destination, screen, left, top, right, bottom, x, y, width, height, p)) return 0;
    // A block size of 0 would divide by zero in the lookups.
    block = std::max(block, 1);
    MapColumns(p, block, mirror);
    const RowBlender blend = PickBlender(true, keyed);
    const uint16_t key = source.pixels[0];
    // The last row is height - 1, so it gets exactly the bottom opacity. A picture one row high
    // would divide by zero without the minimum of 1; it takes the top opacity.
    const long long span = std::max(p.height - 1, 1);
    for (int dy = p.y0; dy < p.y1; ++dy) {
        const long long j = static_cast<long long>(dy) - p.y;
        // From 100 to 0 over 101 rows, row 50 gets 50. With a threshold of 20, row 80 is the last
        // one drawn, as a value equal to the threshold still counts.
        const long long a = topOpacity + (static_cast<long long>(bottomOpacity) - topOpacity) * j / span;
        if (a < threshold) continue;
        blend(source.row(SourceRow(p, dy, block)), gScratch.sourceColumn, destination.row(dy) + p.x0,
              p.x1 - p.x0, static_cast<int>(std::min<long long>(a, 100)), key);
    }
    return 1;
}

// The tint's limits per channel.
constexpr int kTintTop[3] = {30, 62, 30};

}  // namespace

int BlendedDrawOn(const Surface& source, Surface& destination, int left, int top, int right, int bottom,
                  int x, int y, int width, int height, int opacity, bool dimOnBright, bool keyed) {
    return BlendedCore(source, destination, Whole(destination), left, top, right, bottom, x, y, width, height,
                       opacity, dimOnBright, keyed);
}

// The caller decides whether the key colour applies; the slot's own keyed setting is not
// consulted, unlike in GradedDraw.
int BlendedDraw(int slot, int left, int top, int right, int bottom, int x, int y, int width, int height,
                int opacity, bool dimOnBright, bool keyed) {
    const Surface* picture = ImageSurface(slot);
    Surface* screen = BackBuffer();
    if (!picture || !screen) return 0;
    return BlendedCore(*picture, *screen, ScreenOn(*screen), left, top, right, bottom, x, y, width, height,
                       opacity, dimOnBright, keyed);
}

int GradedDrawOn(const Surface& source, Surface& destination, int left, int top, int right, int bottom, int x,
                 int y, int width, int height, int topOpacity, int bottomOpacity, bool mirror, int blockSize,
                 bool keyed) {
    return GradedCore(source, destination, Whole(destination), left, top, right, bottom, x, y, width, height,
                      topOpacity, bottomOpacity, mirror, blockSize, keyed, kGradedThreshold);
}

int GradedDraw(int slot, int left, int top, int right, int bottom, int x, int y, int width, int height,
               int topOpacity, int bottomOpacity, bool mirror, int blockSize) {
    const Surface* picture = ImageSurface(slot);
    Surface* screen = BackBuffer();
    if (!picture || !screen) return 0;
    return GradedCore(*picture, *screen, ScreenOn(*screen), left, top, right, bottom, x, y, width, height,
                      topOpacity, bottomOpacity, mirror, blockSize, ImageSlotAt(slot).keyed != 0,
                      kGradedThreshold);
}

// The four zeros select the whole picture, and its own size is passed as the destination size, so
// nothing is scaled.
int FadedRowsOn(const Surface& source, Surface& destination, int x, int y, int topOpacity, int bottomOpacity,
                int blockSize, bool keyed) {
    return GradedCore(source, destination, Whole(destination), 0, 0, 0, 0, x, y, source.width, source.height,
                      topOpacity, bottomOpacity, false, blockSize, keyed, kFadedThreshold);
}

int FadedRows(int slot, int x, int y, int topOpacity, int bottomOpacity, int blockSize) {
    const Surface* picture = ImageSurface(slot);
    Surface* screen = BackBuffer();
    if (!picture || !screen) return 0;
    return GradedCore(*picture, *screen, ScreenOn(*screen), 0, 0, 0, 0, x, y, picture->width, picture->height,
                      topOpacity, bottomOpacity, false, blockSize, ImageSlotAt(slot).keyed != 0,
                      kFadedThreshold);
}

// A channel overflows when a positive amount carries it above its limit (30
// for red and blue, 62 for green): it stays at the limit and each of the
// other channels that did not overflow is lowered by 1, so pushing a colour
// that cannot get any stronger in that channel still shifts its hue that way,
// while a colour already at every limit (lightening white) stays as it is. A
// channel that was above its limit already, or is pushed below 1, is only held
// within 1..limit. Black and the key colour are never touched, so a tint can
// never make a pixel transparent or black.
int TintSurface(Surface& surface, int red, int green, int blue, bool keyed) {
    if (!surface.consistent()) return 0;
    const uint16_t key = surface.pixels[0];
    const int amount[3] = {red, green, blue};
    // The surface is changed in place, so a second tint adds to the first.
    for (uint16_t& pixel : surface.pixels) {
        if (pixel == 0 || (keyed && pixel == key)) continue;
        int c[3] = {Red5(pixel) + red, Green6(pixel) + green, Blue5(pixel) + blue};
        bool over[3];
        // All three tests are made before any channel is lowered, so the result does not depend on
        // channel order. Adding 5 to the red of (29, 40, 10) overflows and gives (30, 39, 9).
        for (int k = 0; k < 3; ++k) over[k] = amount[k] > 0 && c[k] > kTintTop[k];
        // Each overflowing channel lowers the others once, so when red and green both overflow,
        // blue drops by 2.
        for (int k = 0; k < 3; ++k) {
            if (!over[k]) continue;
            for (int o = 0; o < 3; ++o)
                if (!over[o]) --c[o];
        }
        // This applies even where the amount is 0: a tint of 0, 0, 0 still turns (31, 63, 31) into
        // (30, 62, 30) and raises empty channels to 1.
        for (int k = 0; k < 3; ++k) c[k] = std::clamp(c[k], 1, kTintTop[k]);
        pixel = Rgb565(c[0], c[1], c[2]);
    }
    return 1;
}

int TintImage(int slot, int red, int green, int blue) {
    Surface* picture = ImageSurface(slot);
    if (!picture) return 0;
    return TintSurface(*picture, red, green, blue, ImageSlotAt(slot).keyed != 0);
}

// Right and bottom are exclusive. Returns 0 when nothing of the rectangle lies on the surface.
int FillRectangleOn(Surface& destination, int left, int top, int right, int bottom, uint16_t colour) {
    if (!destination.consistent()) return 0;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, destination.width);
    bottom = std::min(bottom, destination.height);
    if (left >= right || top >= bottom) return 0;
    for (int y = top; y < bottom; ++y)
        std::fill(destination.row(y) + left, destination.row(y) + right, colour);
    return 1;
}

int FillRectangle(int left, int top, int right, int bottom, uint16_t colour) {
    Surface* screen = BackBuffer();
    if (!GraphicsIsSetUp() || !screen) return 0;
    return FillRectangleOn(*screen, left, top, right, bottom, colour);
}

uint16_t AverageColourOf(const Surface& surface, bool keyed) {
    if (!surface.consistent()) return 0;
    const uint16_t key = surface.pixels[0];
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (const uint16_t pixel : surface.pixels) {
        if (keyed && pixel == key) continue;
        r += Red5(pixel);
        g += Green6(pixel);
        b += Blue5(pixel);
        ++n;
    }
    // A picture made up only of key pixels has no average and gives 0, the same value as black.
    if (n == 0) return 0;
    return Rgb565(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

uint16_t AverageColour(int slot) {
    const Surface* picture = ImageSurface(slot);
    if (!picture) return 0;
    return AverageColourOf(*picture, ImageSlotAt(slot).keyed != 0);
}

bool CutRegion(const Surface& screen, const SaveRegionOptions& options, Surface& out) {
    if (!screen.consistent()) return false;
    if (kSaveReferenceX >= screen.width || kSaveReferenceY >= screen.height) return false;
    // One fixed pixel supplies the background colour, so it has to lie outside whatever is to be
    // cut out.
    const uint16_t background = screen.at(kSaveReferenceX, kSaveReferenceY);
    const int scanRight = std::min(kSaveScanRight, screen.width - 1);
    const int scanBottom = std::min(kSaveScanBottom, screen.height - 1);
    // The limits start inside out, so the first differing pixel sets all four. A maxX still at -1
    // afterwards means that none was found.
    int minX = screen.width, maxX = -1, minY = screen.height, maxY = -1;
    for (int y = kSaveScanTop; y <= scanBottom; ++y) {
        const uint16_t* row = screen.row(y);
        for (int x = kSaveScanLeft; x <= scanRight; ++x) {
            if (row[x] == background) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return false;

    const int margin = std::max(options.margin, 0);
    long long left = minX - margin, right = maxX + margin, top = minY - margin, bottom = maxY + margin;
    if (options.centreRow >= 0) {
        const long long c = options.centreRow;
        // The farther edge sets the reach on both sides, so the region only grows: rows 80..150
        // about centre row 100 become 50..150.
        const long long half = std::max(c - top, bottom - c);
        top = c - half;
        bottom = c + half;
    }
    if (options.square) {
        // The shorter side grows about its middle.
        const long long width = right - left + 1, height = bottom - top + 1;
        const long long grow = std::max(width, height) - std::min(width, height);
        long long& low = height < width ? top : left;
        long long& high = height < width ? bottom : right;
        // An odd difference puts the extra line on the high side: for 100 x 61 the 39 missing rows
        // are split into 19 above and 20 below.
        low -= grow / 2;
        high += grow - grow / 2;
    }
    // Clipping comes last, so a region near the edge of the screen may end up neither square nor
    // centred.
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, screen.width - 1);
    bottom = std::min<long long>(bottom, screen.height - 1);
    if (right < left || bottom < top) return false;

    const int factor = std::max(options.factor, 1);
    // Columns that do not fill a whole step are dropped: 101 columns at factor 2 give 50. Each
    // output pixel copies the top-left pixel of its step, without averaging.
    const int w = static_cast<int>((right - left + 1) / factor);
    const int h = static_cast<int>((bottom - top + 1) / factor);
    const bool turned = options.turn == 1 || options.turn == -1;
    if (!ResizeSurface(out, turned ? h : w, turned ? w : h)) return false;
    out.keyed = false;
    out.key = 0;
    for (int oy = 0; oy < out.height; ++oy) {
        for (int ox = 0; ox < out.width; ++ox) {
            // The mirroring flips the finished picture left to right, after any turn.
            const int mx = options.mirror ? out.width - 1 - ox : ox;
            // (sx, sy) in the scaled, unturned picture of w by h pixels.
            int sx = mx, sy = oy;
            if (options.turn == 1) {
                // A clockwise quarter turn: the bottom-left pixel of the region lands at the top
                // left.
                sx = oy;
                sy = h - 1 - mx;
            } else if (options.turn == -1) {
                // The opposite turn: the top-right pixel lands at the top left.
                sx = w - 1 - oy;
                sy = mx;
            }
            out.set(ox, oy,
                    screen.at(static_cast<int>(left) + sx * factor, static_cast<int>(top) + sy * factor));
        }
    }
    return true;
}

bool SaveRegionOf(const Surface& screen, const std::string& path, const SaveRegionOptions& options) {
    Surface picture;
    if (!CutRegion(screen, options, picture)) return false;
    return WriteBmp24(path, picture);
}

// Saves what the back buffer holds at the moment of the call, so the wanted picture must already
// be drawn there.
bool SaveRegion(const std::string& path, const SaveRegionOptions& options) {
    const Surface* screen = BackBuffer();
    if (!GraphicsIsSetUp() || !screen) return false;
    return SaveRegionOf(*screen, path, options);
}
