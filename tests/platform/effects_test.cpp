/*
 * Checks pixel effects on small RGB565 surfaces whose results can be worked out by hand: blending,
 * graded and faded draws, tinting, filling, averaging and cutting a drawn region out of a screen.
 * A typical test fills a source and a destination, runs one effect, then compares the 1 or 0 it
 * returns and the pixels it leaves behind. The forms that take surfaces directly need no set-up.
 * The slot forms work on shared graphics state, so their tests reset it first, and drawing needs a
 * back buffer, a screen size and a registered picture before the first call.
 */
#include "platform/effects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "support/temp_folder.h"
#include "support/test_surfaces.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kMagenta = Rgb565(31, 0, 31);

std::vector<uint16_t> Row(const Surface& s, int y) {
    // The braces pick the vector's iterator-range constructor, since pointers cannot convert to
    // uint16_t elements. The result is a copy of the row, so it stays valid when the surface is
    // drawn on again.
    return {s.row(y), s.row(y) + s.width};
}

using Rows = std::vector<std::vector<uint16_t>>;
Rows AllRows(const Surface& s) {
    Rows rows;
    for (int y = 0; y < s.height; ++y) rows.push_back(Row(s, y));
    return rows;
}

// The top-left w by h pixels.
Rows Corner(const Surface& s, int w, int h) {
    // The caller keeps w and h within the surface, because the row pointers are advanced by w
    // without a check.
    Rows rows;
    for (int y = 0; y < h; ++y) rows.push_back({s.row(y), s.row(y) + w});
    return rows;
}

// Counts the pixels that differ from a background colour. Paired with Corner it shows that a draw
// touched nothing outside its rectangle, provided the source holds no pixel of the background
// colour.
int CountNot(const Surface& s, uint16_t colour) {
    int n = 0;
    for (uint16_t p : s.pixels) n += p != colour;
    return n;
}

}  // namespace

// Each case draws a 4 by 4 fill at (1, 1) on a 6 by 6 fill, leaving a border one pixel wide that
// must not change. Channels mix on their own 0..31 or 0..63 scale and fractions are cut: red 31 at
// 30 percent over 0 gives 9, and green 63 keeping 70 percent gives 44. The result tells whether a
// draw took place, not whether pixels changed: opacity 0 returns 0, while opacity 80 dimmed away
// by white still returns 1.
TEST(EffectsBlend, ChannelMixAndBrightDimming) {
    struct Case {
        const char* what;
        uint16_t source, destination;
        int opacity;
        bool dim;
        uint16_t expected;
        int result;
    } cases[] = {
        {"half black over white halves every channel", kBlack, kWhite, 50, false, Rgb565(15, 31, 15), 1},
        {"half white over black", kWhite, kBlack, 50, false, Rgb565(15, 31, 15), 1},
        {"each channel in its own range", Rgb565(31, 0, 0), Rgb565(0, 63, 0), 30, false, Rgb565(9, 44, 0), 1},
        {"full opacity copies", Rgb565(3, 40, 7), kWhite, 100, false, Rgb565(3, 40, 7), 1},
        {"above 100 acts as 100", Rgb565(3, 40, 7), kWhite, 250, false, Rgb565(3, 40, 7), 1},
        {"opacity 0 draws nothing", kBlack, kWhite, 0, false, kWhite, 0},
        {"negative opacity draws nothing", kBlack, kWhite, -10, false, kWhite, 0},
        // White is 31 + 63 / 2 + 31 = 93 bright.
        {"dimmed to 0 over white leaves it", kBlack, kWhite, 80, true, kWhite, 1},
        {"dimmed to exactly 0 leaves it", kBlack, kWhite, 93, true, kWhite, 1},
        {"100 over white keeps 7 percent", kBlack, kWhite, 100, true, Rgb565(28, 58, 28), 1},
        {"no dimming over black", kWhite, kBlack, 50, true, Rgb565(15, 31, 15), 1},
        // Brightness 10 + 20 / 2 + 5 = 25, so 60 becomes 35.
        {"dimmed by the pixel's brightness", kWhite, Rgb565(10, 20, 5), 60, true, Rgb565(17, 35, 14), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface src = Filled(4, 4, c.source);
        Surface dst = Filled(6, 6, c.destination);
        // The four zeros are an empty source rectangle, which stands for the whole picture.
        EXPECT_EQ(BlendedDrawOn(src, dst, 0, 0, 0, 0, 1, 1, 4, 4, c.opacity, c.dim, false), c.result);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
                ASSERT_EQ(dst.at(x, y), inside ? c.expected : c.destination) << x << "," << y;
            }
    }
}

// The last argument alone switches keying on, and the key colour is read from the source's pixel
// (0, 0). Keyed pixels leave the destination as it was, which shows as black here.
TEST(EffectsBlend, KeyIsTheSourceTopLeftPixel) {
    // A magenta frame around a red middle; the surface's own key flag plays no part.
    Surface src = Filled(3, 3, kMagenta);
    src.set(1, 1, Rgb565(31, 0, 0));
    src.keyed = false;
    const Rows keyed = {
        {kBlack, kBlack, kBlack}, {kBlack, Rgb565(31, 0, 0), kBlack}, {kBlack, kBlack, kBlack}};
    const Rows plain = {{kMagenta, kMagenta, kMagenta},
                        {kMagenta, Rgb565(31, 0, 0), kMagenta},
                        {kMagenta, kMagenta, kMagenta}};
    Surface dst = Filled(3, 3, kBlack);
    BlendedDrawOn(src, dst, 0, 0, 0, 0, 0, 0, 3, 3, 100, false, true);
    EXPECT_EQ(AllRows(dst), keyed);
    dst = Filled(3, 3, kBlack);
    BlendedDrawOn(src, dst, 0, 0, 0, 0, 0, 0, 3, 3, 100, false, false);
    EXPECT_EQ(AllRows(dst), plain);
    // A source rectangle that leaves out the top-left pixel still keys on it.
    dst = Filled(3, 3, kBlack);
    // The rectangle covers columns 1 and 2, so row 1 offers red and then magenta. Magenta is
    // skipped although pixel (0, 0) lies outside the rectangle; the third column is beyond the
    // two-pixel draw.
    BlendedDrawOn(src, dst, 1, 0, 3, 3, 0, 0, 2, 3, 100, false, true);
    EXPECT_EQ(Row(dst, 1), (std::vector<uint16_t>{Rgb565(31, 0, 0), kBlack, kBlack}));
}

// Each target pixel takes the source pixel at its offset times source size over target size,
// rounded down. Three quarters across reads columns 0, 4 / 3 = 1 and 8 / 3 = 2, giving 1, 2, 3.
// Half size reads columns 0 and 2, giving 1 and 3 with no averaging.
TEST(EffectsBlend, NearestNeighbourScaling) {
    const Surface src = Numbered(4, 2);  // 1 2 3 4 / 11 12 13 14
    struct Case {
        const char* what;
        int left, top, right, bottom, w, h;
        Rows expected;
    } cases[] = {
        {"twice the size",
         0,
         0,
         0,
         0,
         8,
         4,
         {{1, 1, 2, 2, 3, 3, 4, 4},
          {1, 1, 2, 2, 3, 3, 4, 4},
          {11, 11, 12, 12, 13, 13, 14, 14},
          {11, 11, 12, 12, 13, 13, 14, 14}}},
        {"half the size", 0, 0, 0, 0, 2, 1, {{1, 3}}},
        {"a source rectangle", 1, 0, 3, 2, 4, 2, {{2, 2, 3, 3}, {12, 12, 13, 13}}},
        {"three quarters across", 0, 0, 4, 1, 3, 1, {{1, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen must be at least as wide as the picture less one.
        Surface dst = Filled(8, 4, kBlack);
        ASSERT_EQ(
            BlendedDrawOn(src, dst, c.left, c.top, c.right, c.bottom, 0, 0, c.w, c.h, 100, false, false), 1);
        EXPECT_EQ(Corner(dst, c.w, c.h), c.expected);
        // Numbered pixels start at 1, so a drawn pixel can't be mistaken for the black background
        // and the count is exactly the drawn area.
        EXPECT_EQ(CountNot(dst, kBlack), c.w * c.h);
    }
}

// A height of 0 or less is worked out from the width: 8 by 4 drawn 4 wide becomes 4 * 4 / 8 = 2
// rows. Those rows read source rows 0 and 2, hence 1 and 21 at the left edge.
TEST(EffectsBlend, HeightZeroOrLessKeepsTheProportions) {
    const Surface src = Numbered(8, 4);
    for (int height : {0, -1}) {
        Surface dst = Filled(8, 4, kBlack);
        BlendedDrawOn(src, dst, 0, 0, 0, 0, 0, 0, 4, height, 100, false, false);
        EXPECT_EQ(Corner(dst, 4, 2), (Rows{{1, 3, 5, 7}, {21, 23, 25, 27}}));
        EXPECT_EQ(CountNot(dst, kBlack), 8);
    }
    // The proportions are those of the source rectangle, not of the picture.
    Surface dst = Filled(8, 4, kBlack);
    // The 2 by 4 rectangle drawn 2 wide gives 4 rows and 8 pixels. The proportions of the full 8
    // by 4 picture would have given a single row.
    BlendedDrawOn(src, dst, 0, 0, 2, 4, 0, 0, 2, 0, 100, false, false);
    EXPECT_EQ(CountNot(dst, kBlack), 8);
    EXPECT_EQ(Corner(dst, 2, 4), (Rows{{1, 2}, {11, 12}, {21, 22}, {31, 32}}));
}

TEST(EffectsBlend, ClippedToTheScreen) {
    const Surface src = Numbered(4, 4);
    Surface dst = Filled(6, 6, kBlack);
    // Off the top left: the visible part is the picture's lower right.
    EXPECT_EQ(BlendedDrawOn(src, dst, 0, 0, 0, 0, -2, -3, 4, 4, 100, false, false), 1);
    EXPECT_EQ(Row(dst, 0), (std::vector<uint16_t>{33, 34, 0, 0, 0, 0}));
    EXPECT_EQ(Row(dst, 1), (std::vector<uint16_t>(6, 0)));
    // Off the bottom right: unlike the plain blit the last column and row are drawn.
    dst = Filled(6, 6, kBlack);
    EXPECT_EQ(BlendedDrawOn(src, dst, 0, 0, 0, 0, 4, 5, 4, 4, 100, false, false), 1);
    EXPECT_EQ(Row(dst, 5), (std::vector<uint16_t>{0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(Row(dst, 4), (std::vector<uint16_t>(6, 0)));
    // Wholly off the screen, or no width: nothing.
    dst = Filled(6, 6, kBlack);
    EXPECT_EQ(BlendedDrawOn(src, dst, 0, 0, 0, 0, 6, 0, 4, 4, 100, false, false), 0);
    EXPECT_EQ(BlendedDrawOn(src, dst, 0, 0, 0, 0, 0, -4, 4, 4, 100, false, false), 0);
    EXPECT_EQ(BlendedDrawOn(src, dst, 0, 0, 0, 0, 0, 0, 0, 4, 100, false, false), 0);
    EXPECT_EQ(AllRows(dst), AllRows(Filled(6, 6, kBlack)));
}

// The limit applies to the source picture's own width, not the drawn width: on a screen 6 wide a
// picture of 7 passes and one of 8 is refused, though both are drawn 6 wide. The three surface
// draws share this rule.
TEST(EffectsBlend, RefusesPicturesWiderThanTheScreenPlusOne) {
    Surface dst = Filled(6, 2, kBlack);
    EXPECT_EQ(BlendedDrawOn(Filled(7, 1, kWhite), dst, 0, 0, 0, 0, 0, 0, 6, 1, 100, false, false), 1);
    EXPECT_EQ(Row(dst, 0), (std::vector<uint16_t>(6, kWhite)));
    EXPECT_EQ(BlendedDrawOn(Filled(8, 1, kWhite), dst, 0, 0, 0, 0, 0, 1, 6, 1, 100, false, false), 0);
    EXPECT_EQ(GradedDrawOn(Filled(8, 1, kWhite), dst, 0, 0, 0, 0, 0, 1, 6, 1, 90, 90, false, 1, false), 0);
    EXPECT_EQ(FadedRowsOn(Filled(8, 1, kWhite), dst, 0, 1, 90, 90, 1, false), 0);
    EXPECT_EQ(Row(dst, 1), (std::vector<uint16_t>(6, kBlack)));
}

TEST(EffectsBlend, SourceRectangleOutsideThePictureReadsOnlyThePicture) {
    const Surface src = Numbered(2, 2);
    Surface dst = Filled(2, 2, kBlack);
    // The rectangle is cut to the picture before scaling, so -5..9 becomes 0..2 and draws one to
    // one. Scaling from the uncut 14 columns would pick other pixels. The next rectangle starts
    // beyond the picture, leaves nothing after the cut and returns 0.
    EXPECT_EQ(BlendedDrawOn(src, dst, -5, -5, 9, 9, 0, 0, 2, 2, 100, false, false), 1);
    EXPECT_EQ(AllRows(dst), (Rows{{1, 2}, {11, 12}}));
    EXPECT_EQ(BlendedDrawOn(src, dst, 5, 0, 9, 2, 0, 0, 2, 2, 100, false, false), 0);
}

// Opacity moves in a straight line from the top value on the first row to the bottom value on the
// last: over 10 rows, 50 to 5 falls by 45 / 9 = 5 a row. A row at exactly 20 is still drawn,
// giving red 31 * 20 / 100 = 6, yet a top value of 20 refuses the whole draw even when the bottom
// is 100.
TEST(EffectsGraded, OpacityRunsDownTheRowsAndSkipsFaintRows) {
    // White onto black shows the row's opacity in the red channel: 31 * a / 100.
    const Surface src = Filled(2, 10, kWhite);
    Surface dst = Filled(2, 10, kBlack);
    ASSERT_EQ(GradedDrawOn(src, dst, 0, 0, 0, 0, 0, 0, 2, 10, 50, 5, false, 1, false), 1);
    // Opacity 50, 45, ... 5; rows under 20 stay black.
    const int red[10] = {15, 13, 12, 10, 9, 7, 6, 0, 0, 0};
    for (int y = 0; y < 10; ++y) EXPECT_EQ(Red5(dst.at(1, y)), red[y]) << "row " << y;

    struct Case {
        int top, bottom;
        int result;
        uint16_t first;
    } cases[] = {
        {20, 100, 0, kBlack},  // nothing at all when the top is 20 or less
        {21, 21, 1, Rgb565(6, 13, 6)},
        {100, 100, 1, kWhite},
    };
    for (const Case& c : cases) {
        Surface d = Filled(2, 10, kBlack);
        EXPECT_EQ(GradedDrawOn(src, d, 0, 0, 0, 0, 0, 0, 2, 10, c.top, c.bottom, false, 1, false), c.result);
        EXPECT_EQ(d.at(0, 0), c.first) << c.top;
        EXPECT_EQ(d.at(0, 9), c.first) << c.top;
    }
}

// There is no dimming switch here: white's brightness of 93 is taken from the opacity of 80, which
// leaves nothing to draw and the white unchanged.
TEST(EffectsGraded, AlwaysDimsOnBright) {
    const Surface src = Filled(2, 2, kBlack);
    Surface dst = Filled(2, 2, kWhite);
    GradedDrawOn(src, dst, 0, 0, 0, 0, 0, 0, 2, 2, 80, 80, false, 1, false);
    EXPECT_EQ(AllRows(dst), AllRows(Filled(2, 2, kWhite)));
}

// A block repeats one source pixel over a square of target pixels. The block start is found on the
// target first and mirrored afterwards: target column 2 becomes source column 3 - 2 = 1, so
// mirrored blocks read 4, 4, 2, 2. Mirroring the finished blocks would give 3, 3, 1, 1 instead.
TEST(EffectsGraded, MirrorBlocksAndKey) {
    const Surface src = Numbered(4, 4);
    struct Case {
        const char* what;
        int w, h;
        bool mirror;
        int block;
        Rows expected;
    } cases[] = {
        {"mirrored", 4, 1, true, 1, {{4, 3, 2, 1}}},
        {"mirrored at twice the width", 8, 1, true, 1, {{4, 4, 3, 3, 2, 2, 1, 1}}},
        {"blocks of two", 4, 4, false, 2, {{1, 1, 3, 3}, {1, 1, 3, 3}, {21, 21, 23, 23}, {21, 21, 23, 23}}},
        {"mirrored blocks", 4, 2, true, 2, {{4, 4, 2, 2}, {4, 4, 2, 2}}},
        {"block size 0 is plain pixels", 4, 1, false, 0, {{1, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface dst = Filled(c.w, c.h, kBlack);
        // The one-row cases read just the top source row. The others pass a bottom of 0 with a
        // right edge of 4, and 0 then stands for the picture's full height.
        ASSERT_EQ(GradedDrawOn(src, dst, 0, 0, 4, c.h == 1 ? 1 : 0, 0, 0, c.w, c.h, 100, 100, c.mirror,
                               c.block, false),
                  1);
        EXPECT_EQ(AllRows(dst), c.expected);
    }
    // The middle pixel matches the magenta at (0, 0) and is skipped too, so only the green one is
    // drawn.
    Surface keyedSrc = Filled(3, 1, kMagenta);
    keyedSrc.set(2, 0, Rgb565(0, 63, 0));
    Surface dst = Filled(3, 1, kBlack);
    GradedDrawOn(keyedSrc, dst, 0, 0, 0, 0, 0, 0, 3, 1, 100, 100, false, 1, true);
    EXPECT_EQ(Row(dst, 0), (std::vector<uint16_t>{kBlack, kBlack, Rgb565(0, 63, 0)}));
}

// FadedRowsOn takes no target size and draws 2 by 10 here, as the picture is. The step down is
// rounded toward zero before it is added: row 1 is 60 - 30 / 9 = 57 and row 2 is 60 - 60 / 9 = 54.
// A row at exactly 40 is drawn, although a top value of 40 draws nothing.
TEST(EffectsFadedRows, ThresholdFortyAtThePictureSize) {
    const Surface src = Filled(2, 10, kWhite);
    Surface dst = Filled(4, 10, kBlack);
    ASSERT_EQ(FadedRowsOn(src, dst, 1, 0, 60, 30, 1, false), 1);
    // Opacity 60, 57, 54, 50, 47, 44, 40, 37, 34, 30: the last three rows fall below 40.
    const int red[10] = {18, 17, 16, 15, 14, 13, 12, 0, 0, 0};
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(Red5(dst.at(1, y)), red[y]) << "row " << y;
        EXPECT_EQ(Red5(dst.at(2, y)), red[y]) << "row " << y;
        EXPECT_EQ(dst.at(0, y), kBlack);
        EXPECT_EQ(dst.at(3, y), kBlack);
    }
    // The same grading as a graded draw still shows the faint rows.
    Surface graded = Filled(2, 10, kBlack);
    GradedDrawOn(src, graded, 0, 0, 0, 0, 0, 0, 2, 10, 60, 30, false, 1, false);
    EXPECT_EQ(Red5(graded.at(0, 9)), 9);
    // A top opacity of 40 draws nothing.
    Surface none = Filled(2, 10, kBlack);
    EXPECT_EQ(FadedRowsOn(src, none, 0, 0, 40, 100, 1, false), 0);
    EXPECT_EQ(AllRows(none), AllRows(Filled(2, 10, kBlack)));
}

// Tinted channels are kept within 1..30 for red and blue and 1..62 for green. A channel pushed
// over its upper limit stops there and lowers each channel that did not overflow by 1. In the
// two-overflow case blue goes from 10 to 8 by its own change, then to 6 for red and green.
TEST(EffectsTint, ChannelLimitsAndOverflow) {
    struct Case {
        const char* what;
        uint16_t pixel;
        int r, g, b;
        uint16_t expected;
    } cases[] = {
        {"plain add", Rgb565(10, 20, 10), 1, 2, 1, Rgb565(11, 22, 11)},
        {"plain subtract", Rgb565(10, 20, 10), -1, -2, -1, Rgb565(9, 18, 9)},
        {"held at 1 from below", Rgb565(2, 3, 2), -5, -5, -5, Rgb565(1, 1, 1)},
        {"red overflows: held at 30, the others lowered", Rgb565(29, 40, 20), 5, 0, 0, Rgb565(30, 39, 19)},
        {"green overflows at 62", Rgb565(20, 60, 10), 0, 5, 0, Rgb565(19, 62, 9)},
        {"blue overflows", Rgb565(20, 40, 30), -1, -1, 1, Rgb565(18, 38, 30)},
        {"two overflow: the third lowered once for each", Rgb565(30, 62, 10), 1, 2, -2, Rgb565(30, 62, 6)},
        {"all at their limits stay", Rgb565(30, 62, 30), 1, 2, 1, Rgb565(30, 62, 30)},
        {"a lowered channel is still held at 1", Rgb565(30, 1, 1), 1, 0, 0, Rgb565(30, 1, 1)},
        {"full channels are held without overflow", Rgb565(31, 63, 31), 0, -1, 0, Rgb565(30, 62, 30)},
        {"black is untouched", kBlack, 5, 5, 5, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key pixel has to be magenta, a colour none of the cases use, or the pixel under test
        // would be skipped as key.
        Surface s = Filled(2, 1, kMagenta);  // the top-left pixel is the key
        s.set(1, 0, c.pixel);
        ASSERT_EQ(TintSurface(s, c.r, c.g, c.b, true), 1);
        EXPECT_EQ(s.at(1, 0), c.expected);
        EXPECT_EQ(s.at(0, 0), kMagenta);
    }
    // Unkeyed, the top-left colour is tinted like any other.
    Surface s = Filled(2, 1, Rgb565(10, 10, 10));
    TintSurface(s, 1, 1, 1, false);
    EXPECT_EQ(Row(s, 0), (std::vector<uint16_t>(2, Rgb565(11, 11, 11))));
}

// Right and bottom are exclusive, so 1..3 by 1..2 fills two pixels. The rectangle is cut to the 5
// by 3 surface first; if nothing is left, or it had no width to begin with, the result is 0 and no
// pixel changes.
TEST(EffectsFill, CutToTheSurface) {
    struct Case {
        int left, top, right, bottom;
        int result;
        Rows expected;
    } cases[] = {
        {1, 1, 3, 2, 1, {{0, 0, 0, 0, 0}, {0, 7, 7, 0, 0}, {0, 0, 0, 0, 0}}},
        {-2, -1, 2, 1, 1, {{7, 7, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {3, 1, 100, 100, 1, {{0, 0, 0, 0, 0}, {0, 0, 0, 7, 7}, {0, 0, 0, 7, 7}}},
        {5, 0, 9, 3, 0, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {2, 2, 2, 3, 0, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        Surface s = Filled(5, 3, kBlack);
        EXPECT_EQ(FillRectangleOn(s, c.left, c.top, c.right, c.bottom, 7), c.result);
        EXPECT_EQ(AllRows(s), c.expected) << c.left << "," << c.top;
    }
}

// Channels are averaged separately and rounded down. Without the key pixel, three pixels give 31 /
// 3 = 10 and 63 / 3 = 21. With magenta counted, red and blue are 62 / 4 = 15 and green is 63 / 4 =
// 15. With no pixels to count, whether keyed out or absent, the answer is 0 and there is no
// division by zero.
TEST(EffectsAverage, KeyPixelsLeftOutWhenKeyed) {
    Surface s = Filled(2, 2, kMagenta);
    s.set(1, 0, Rgb565(31, 0, 0));
    s.set(0, 1, Rgb565(0, 63, 0));
    s.set(1, 1, Rgb565(0, 0, 31));
    EXPECT_EQ(AverageColourOf(s, true), Rgb565(10, 21, 10));
    EXPECT_EQ(AverageColourOf(s, false), Rgb565(15, 15, 15));
    EXPECT_EQ(AverageColourOf(Filled(3, 3, kMagenta), true), 0);
    EXPECT_EQ(AverageColourOf(Filled(3, 3, kMagenta), false), kMagenta);
    EXPECT_EQ(AverageColourOf(Surface{}, false), 0);
}

namespace {

constexpr uint16_t kDesk = Rgb565(12, 30, 8);
// Six different colours, none equal to the desk, so a wrong turn, mirror or crop shows up as a
// misplaced letter. The last has middling channel values, which makes it the one that tests
// widening to 8 bits in the bitmap test.
constexpr uint16_t kA = Rgb565(31, 0, 0), kB = Rgb565(0, 63, 0), kC = Rgb565(0, 0, 31);
constexpr uint16_t kD = Rgb565(31, 63, 0), kE = Rgb565(0, 63, 31), kF = Rgb565(16, 32, 16);

// A bench screen with a 3 by 2 drawing "a b c / d e f" at (400, 300).
Surface Bench() {
    Surface s = Filled(1024, 768, kDesk);
    const uint16_t picture[2][3] = {{kA, kB, kC}, {kD, kE, kF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) s.set(400 + x, 300 + y, picture[y][x]);
    return s;
}

}  // namespace

// The options are, in order, margin, centre row or -1 for none, shrink factor, turn, mirror and
// square. Turning comes before mirroring: the clockwise row "d a" becomes "a d" when mirrored. A
// square grows the shorter side, and an odd extra row goes at the bottom.
TEST(EffectsSaveRegion, CropTurnAndMirror) {
    const Surface screen = Bench();
    constexpr uint16_t k_ = kDesk;
    struct Case {
        const char* what;
        SaveRegionOptions options;
        Rows expected;
    } cases[] = {
        {"cut to the drawing", {}, {{kA, kB, kC}, {kD, kE, kF}}},
        {"mirrored", {0, -1, 1, 0, true}, {{kC, kB, kA}, {kF, kE, kD}}},
        {"turned clockwise", {0, -1, 1, 1, false}, {{kD, kA}, {kE, kB}, {kF, kC}}},
        {"turned counter-clockwise", {0, -1, 1, -1, false}, {{kC, kF}, {kB, kE}, {kA, kD}}},
        {"turned and mirrored", {0, -1, 1, 1, true}, {{kA, kD}, {kB, kE}, {kC, kF}}},
        {"with a margin",
         {1, -1, 1, 0, false},
         {{k_, k_, k_, k_, k_}, {k_, kA, kB, kC, k_}, {k_, kD, kE, kF, k_}, {k_, k_, k_, k_, k_}}},
        {"symmetric about row 302",
         {0, 302, 1, 0, false},
         {{kA, kB, kC}, {kD, kE, kF}, {k_, k_, k_}, {k_, k_, k_}, {k_, k_, k_}}},
        {"symmetric about row 299",
         {0, 299, 1, 0, false},
         {{k_, k_, k_}, {k_, k_, k_}, {k_, k_, k_}, {kA, kB, kC}, {kD, kE, kF}}},
        {"square: the rows grow about the middle",
         {0, -1, 1, 0, false, true},
         {{kA, kB, kC}, {kD, kE, kF}, {k_, k_, k_}}},
        {"square about row 302",
         {0, 302, 1, 0, false, true},
         {{k_, kA, kB, kC, k_},
          {k_, kD, kE, kF, k_},
          {k_, k_, k_, k_, k_},
          {k_, k_, k_, k_, k_},
          {k_, k_, k_, k_, k_}}},
        {"halved", {0, -1, 2, 0, false}, {{kA}}},
        {"halved with a margin", {1, -1, 2, 0, false}, {{k_, k_}, {k_, kE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface out;
        ASSERT_TRUE(CutRegion(screen, c.options, out));
        EXPECT_FALSE(out.keyed);
        EXPECT_EQ(AllRows(out), c.expected);
    }
}

TEST(EffectsSaveRegion, ScanAreaAndScreenLimits) {
    Surface out;
    // Nothing drawn, or drawn only outside x 100..799, y 100..599: nothing to save.
    Surface screen = Filled(1024, 768, kDesk);
    EXPECT_FALSE(CutRegion(screen, {}, out));
    // These pixels lie just left of, right of and just below the scanned area, so they don't count
    // as drawing.
    screen.set(99, 300, kA);
    screen.set(850, 300, kA);
    screen.set(400, 600, kA);
    EXPECT_FALSE(CutRegion(screen, {}, out));
    // The scan's corners are inside it.
    screen.set(100, 100, kB);
    screen.set(799, 599, kC);
    ASSERT_TRUE(CutRegion(screen, {}, out));
    EXPECT_EQ(out.width, 700);
    EXPECT_EQ(out.height, 500);
    EXPECT_EQ(out.at(0, 0), kB);
    EXPECT_EQ(out.at(699, 499), kC);
    // A wide margin stops at the screen's edges; the centre row widens the box before that.
    ASSERT_TRUE(CutRegion(screen, {200, -1, 1, 0, false}, out));
    EXPECT_EQ(out.width, 1000);
    EXPECT_EQ(out.height, 768);
    EXPECT_EQ(out.at(0, 0), kDesk);
    EXPECT_EQ(out.at(100, 100), kB);
    ASSERT_TRUE(CutRegion(Bench(), {0, 700, 1, 0, false}, out));
    EXPECT_EQ(out.height, 768 - 300);  // rows 300..1100, cut at 767
    // The reference pixel must be on the screen.
    EXPECT_FALSE(CutRegion(Filled(640, 480, kDesk), {}, out));
    // A box smaller than the factor.
    EXPECT_FALSE(CutRegion(Bench(), {0, -1, 3, 0, false}, out));
}

namespace {

// Reads a little-endian number by starting at its last byte and shifting up. The cast to uint8_t
// matters where char is signed: a byte of 0x80 or more would otherwise set the high bits too. The
// caller makes sure the bytes exist.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

}  // namespace

TEST(EffectsSaveRegion, WrittenAsBottomUp24BitBitmap) {
    // The folder must exist before the save, since the bare file name is then read back through
    // it.
    TempProgramFolder dir;
    ASSERT_TRUE(SaveRegionOf(Bench(), "fly.bmp", {}));
    const std::string b = dir.read("fly.bmp");
    // 3 pixels are 9 bytes, padded to 12 per row; 2 rows.
    ASSERT_EQ(b.size(), 54u + 24u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le(b, 2, 4), 78u);  // file size
    EXPECT_EQ(Le(b, 6, 4), 0u);   // reserved
    EXPECT_EQ(Le(b, 10, 4), 54u);
    EXPECT_EQ(Le(b, 14, 4), 40u);
    EXPECT_EQ(Le(b, 18, 4), 3u);
    EXPECT_EQ(Le(b, 22, 4), 2u);  // positive: bottom-up
    EXPECT_EQ(Le(b, 26, 2), 1u);
    EXPECT_EQ(Le(b, 28, 2), 24u);
    EXPECT_EQ(Le(b, 30, 4), 0u);  // uncompressed
    EXPECT_EQ(Le(b, 38, 4), 2835u);
    EXPECT_EQ(Le(b, 42, 4), 2835u);
    // Rows bottom first, blue green red, each 5 or 6-bit channel widened to 8 bits.
    const std::string rows = b.substr(54);
    // Widening repeats a channel's top bits at the bottom, so full stays 0xFF: 16 of 31 becomes
    // 128 + 4 = 0x84 and 32 of 63 becomes 128 + 2 = 0x82.
    const unsigned char expected[24] = {
        0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x84, 0x82, 0x84, 0, 0, 0,  // d e f
        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0,  // a b c
    };
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(rows, std::string(reinterpret_cast<const char*>(expected), 24));
}

// After a reset with no set-up, every slot form must return 0 or false instead of reaching for a
// missing screen or picture.
TEST(EffectsSlotForms, DoNothingBeforeSetUp) {
    GraphicsReset();
    EXPECT_EQ(BlendedDraw(0, 0, 0, 0, 0, 0, 0, 10, 10, 100, false, false), 0);
    EXPECT_EQ(GradedDraw(0, 0, 0, 0, 0, 0, 0, 10, 10, 100, 100, false, 1), 0);
    EXPECT_EQ(FadedRows(0, 0, 0, 100, 100, 1), 0);
    EXPECT_EQ(TintImage(0, 1, 1, 1), 0);
    EXPECT_EQ(FillRectangle(0, 0, 10, 10, 7), 0);
    EXPECT_EQ(AverageColour(0), 0);
    EXPECT_FALSE(SaveRegion("x.bmp", {}));
}

// The slot forms draw a picture of the store onto the back buffer, keyed by
// the slot's flag.
TEST(EffectsSlotForms, DrawThePictureOfASlot) {
    TempProgramFolder dir;
    Surface screen;
    ASSERT_TRUE(ResizeSurface(screen, 1024, 768));
    GraphicsReset();
    GraphicsSetUp(&screen, nullptr);
    SetGraphicsScreenSize(1024, 768);
    // Channels at 0 or full survive the round trip through the 24-bit file.
    Surface picture = Filled(4, 4, Rgb565(31, 0, 0));
    picture.set(0, 0, kMagenta);
    picture.set(1, 1, Rgb565(0, 63, 0));
    ASSERT_TRUE(WriteBmp24("fx.bmp", picture));
    ASSERT_EQ(RegisterImage(5, "fx.bmp", 0, 1), 1);

    // Height 0 makes the 4 by 4 picture 8 by 8, so each source pixel covers 2 by 2. The keyed
    // corner covers (10, 20) to (11, 21), and green from (1, 1) starts at (12, 22).
    EXPECT_EQ(BlendedDraw(5, 0, 0, 0, 0, 10, 20, 8, 0, 100, false, true), 1);
    EXPECT_EQ(screen.at(10, 20), kBlack);
    EXPECT_EQ(screen.at(11, 21), kBlack);
    EXPECT_EQ(screen.at(12, 22), Rgb565(0, 63, 0));
    EXPECT_EQ(screen.at(17, 27), Rgb565(31, 0, 0));
    EXPECT_EQ(screen.at(18, 28), kBlack);
    EXPECT_EQ(GradedDraw(5, 0, 0, 0, 0, 100, 100, 4, 4, 100, 100, false, 1), 1);
    EXPECT_EQ(screen.at(100, 100), kBlack);
    EXPECT_EQ(screen.at(101, 101), Rgb565(0, 63, 0));
    EXPECT_EQ(FadedRows(5, 200, 200, 100, 100, 1), 1);
    EXPECT_EQ(screen.at(200, 200), kBlack);
    EXPECT_EQ(screen.at(203, 203), Rgb565(31, 0, 0));
    // This has to come before the tint, which changes the stored picture. Red is 14 * 31 / 15 = 28
    // and green 63 / 15 = 4.
    EXPECT_EQ(AverageColour(5), Rgb565(28, 4, 0));  // 14 red pixels and one green of 15
    EXPECT_EQ(BlendedDraw(kImageSlots, 0, 0, 0, 0, 0, 0, 8, 8, 100, false, false), 0);

    EXPECT_EQ(TintImage(5, -1, 0, 0), 1);
    EXPECT_EQ(ImageSurface(5)->at(0, 0), kMagenta);
    EXPECT_EQ(ImageSurface(5)->at(3, 3), Rgb565(30, 1, 1));  // green and blue raised to 1

    EXPECT_EQ(FillRectangle(900, 700, 910, 710, kWhite), 1);
    EXPECT_EQ(screen.at(909, 709), kWhite);
    EXPECT_EQ(screen.at(910, 709), kBlack);

    // The drawings at (100, 100) and (200, 200) span 104 pixels each way.
    ASSERT_TRUE(SaveRegion("out.bmp", {0, -1, 2, 0, false}));
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPictureSize("out.bmp", w, h));
    EXPECT_EQ(w, 52);
    EXPECT_EQ(h, 52);

    // The slot forms stop at the screen's size, not the back buffer's.
    SetGraphicsScreenSize(800, 600);
    EXPECT_EQ(BlendedDraw(5, 0, 0, 0, 0, 798, 598, 4, 4, 100, false, false), 1);
    EXPECT_EQ(screen.at(799, 599), Rgb565(1, 62, 1));  // the tinted green
    EXPECT_EQ(screen.at(800, 599), kBlack);
    EXPECT_EQ(screen.at(799, 600), kBlack);

    // GraphicsSetUp was given the address of a local surface, so the shared state is cleared
    // before that surface goes out of scope.
    FreeAll();
    GraphicsReset();
}
