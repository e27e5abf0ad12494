#include "platform/tying_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/effects.h"
#include "platform/graphics.h"
#include "support/temp_folder.h"
#include "support/test_surfaces.h"

namespace {

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kMagenta = Rgb565(31, 0, 31);
constexpr uint16_t kRed = Rgb565(31, 0, 0);
constexpr uint16_t kGreen = Rgb565(0, 63, 0);
constexpr uint16_t kBackdrop = Rgb565(5, 9, 7);

// A 4 by 4 keyed L: a stroke down column 1 and a foot along row 3 to the right.
Surface KeyedL() {
    Surface s = Filled(4, 4, kMagenta);
    for (int y = 0; y < 4; ++y) s.set(1, y, kRed);
    for (int x = 1; x < 4; ++x) s.set(x, 3, kRed);
    return s;
}

// The painted rows of column x: first row and count of pixels differing from the backdrop.
struct PaintedRun {
    int first = -1;
    int count = 0;
};
PaintedRun ColumnRun(const Surface& s, int x) {
    PaintedRun r;
    for (int y = 0; y < s.height; ++y) {
        if (s.at(x, y) == kBackdrop) continue;
        if (r.first < 0) r.first = y;
        ++r.count;
    }
    return r;
}

}  // namespace

// The L scaled twice over on a screen 7 wide and 30 high, at several places.
TEST(RowProfile, ScaledKeyedShapeClippedAtTheScreenEdges) {
    const Surface l = KeyedL();
    struct Case {
        const char* what;
        int x, y;
        bool keyed;
        std::vector<int> expected;
    } cases[] = {
        // Columns 1-2 are the empty key column, 3-4 the stroke, 5-6 the foot; the
        // foot's last source column falls off the right edge.
        {"whole height on the screen", 1, 10, true, {-1, -1, -1, 10, 10, 16, 16}},
        // Rows 25..29 show source rows 0..2 only: the foot lies below the screen.
        {"cut at the bottom", 1, 25, true, {-1, -1, -1, 25, 25, -1, -1}},
        // Destination rows 4..7 (source rows 2 and 3) are the screen's rows 0..3.
        {"cut at the top and left", -3, -4, true, {0, 2, 2, 2, 2, -1, -1}},
        {"unkeyed counts every pixel", 1, 10, false, {-1, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> rows(7, 99);
        EXPECT_EQ(RowProfileOn(l, 7, 30, c.x, c.y, 8, 8, c.keyed, rows.data()), 1);
        EXPECT_EQ(rows, c.expected);
    }
}

TEST(RowProfile, RefusalsLeaveAnEmptyProfile) {
    const Surface l = KeyedL();
    struct Case {
        const char* what;
        const Surface& source;
        int x, width, height;
    } cases[] = {
        {"zero width", l, 0, 0, 8},
        {"zero height", l, 0, 8, 0},
        {"wholly right of the screen", l, 7, 8, 8},
        {"wholly left of the screen", l, -8, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> rows(7, 99);
        EXPECT_EQ(RowProfileOn(c.source, 7, 30, c.x, 0, c.width, c.height, true, rows.data()), 0);
        EXPECT_EQ(rows, std::vector<int>(7, -1));
    }
    // Wider than the screen plus one pixel.
    std::vector<int> rows(7, 99);
    EXPECT_EQ(RowProfileOn(Filled(9, 2, kRed), 7, 30, 0, 0, 4, 4, false, rows.data()), 0);
    EXPECT_EQ(RowProfileOn(Filled(8, 2, kRed), 7, 30, 0, 0, 4, 4, false, rows.data()), 1);
    EXPECT_EQ(RowProfileOn(l, 7, 30, 0, 0, 8, 8, true, nullptr), 0);
}

// Without taper and turn the wrapped draw is the plain scaled draw, anchor
// wherever it is, keyed or not, cut at the screen's edges.
TEST(WrappedDraw, PlainPlacementIsTheScaledDraw) {
    Surface picture = Numbered(5, 3);
    picture.set(2, 1, picture.at(0, 0));  // a key-colour pixel inside the picture
    struct Case {
        const char* what;
        int x, y, width, height;
        bool keyed;
    } cases[] = {
        {"enlarged", 3, 2, 13, 7, false},
        {"enlarged, keyed", 3, 2, 13, 7, true},
        {"shrunk", 4, 4, 3, 2, false},
        {"cut at the left and bottom", -3, 15, 12, 9, true},
        {"cut at the top and right", 25, -2, 11, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface expected = Filled(30, 20, kBackdrop);
        ASSERT_EQ(
            BlendedDrawOn(picture, expected, 0, 0, 0, 0, c.x, c.y, c.width, c.height, 100, false, c.keyed),
            1);
        WrapStyle style;
        style.anchorX = 17;
        style.anchorY = -40;
        Surface drawn = Filled(30, 20, kBackdrop);
        EXPECT_EQ(WrappedDrawOn(picture, drawn, c.x, c.y, c.width, c.height, style, c.keyed), 1);
        EXPECT_EQ(drawn.pixels, expected.pixels);
    }
}

TEST(WrappedDraw, ColourKeySkipsPixels) {
    Surface picture = Filled(2, 2, kMagenta);
    picture.set(1, 1, kGreen);
    Surface screen = Filled(4, 4, kBackdrop);
    EXPECT_EQ(WrappedDrawOn(picture, screen, 0, 0, 4, 4, {}, true), 1);
    EXPECT_EQ(screen.at(0, 0), kBackdrop);
    EXPECT_EQ(screen.at(1, 3), kBackdrop);
    EXPECT_EQ(screen.at(3, 1), kBackdrop);
    EXPECT_EQ(screen.at(2, 2), kGreen);
    EXPECT_EQ(screen.at(3, 3), kGreen);
}

// Column c keeps 8 * (1 - 0.1 c) rows, at least one, centred on the anchor row 4.
TEST(WrappedDraw, TaperNarrowsTheFarEndTowardTheAnchorRow) {
    Surface screen = Filled(12, 12, kBackdrop);
    WrapStyle style;
    style.taper = 0.1f;
    style.anchorX = 0;
    style.anchorY = 4;
    EXPECT_EQ(WrappedDrawOn(Filled(10, 4, kWhite), screen, 0, 0, 10, 8, style, false), 1);
    struct Case {
        int column;
        int first, count;
    } cases[] = {{0, 0, 8}, {5, 2, 4}, {9, 3, 1}, {10, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const PaintedRun r = ColumnRun(screen, c.column);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.count, c.count);
    }
    for (int x = 1; x < 10; ++x) EXPECT_LE(ColumnRun(screen, x).count, ColumnRun(screen, x - 1).count) << x;
}

// An 8 by 2 bar pointing right from the anchor (10, 10), its first column green.
TEST(WrappedDraw, TurnAboutTheAnchor) {
    Surface bar = Filled(8, 2, kRed);
    bar.set(0, 0, kGreen);
    bar.set(0, 1, kGreen);
    struct Case {
        int turn;
        int left, top, right, bottom;  // the painted box, inclusive
        int greenX, greenY;            // a pixel of the bar's first column
        int redX, redY;                // a pixel of its last column
    } cases[] = {
        {90, 10, 2, 11, 9, 10, 9, 11, 2},     // stood up on its end
        {450, 10, 2, 11, 9, 10, 9, 11, 2},    // a turn and a quarter is a quarter
        {-90, 8, 10, 9, 17, 9, 10, 8, 17},    // hanging down
        {270, 8, 10, 9, 17, 9, 10, 8, 17},    // the same
        {180, 2, 8, 9, 9, 9, 9, 2, 8},        // pointing left
        {0, 10, 10, 17, 11, 10, 10, 17, 11},  // as drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        Surface screen = Filled(24, 24, kBackdrop);
        WrapStyle style;
        style.anchorX = 10;
        style.anchorY = 10;
        style.turn = c.turn;
        EXPECT_EQ(WrappedDrawOn(bar, screen, 10, 10, 8, 2, style, false), 1);
        int painted = 0, outside = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                if (screen.at(x, y) == kBackdrop) continue;
                ++painted;
                outside += x < c.left || x > c.right || y < c.top || y > c.bottom;
            }
        EXPECT_EQ(painted, 16);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(screen.at(c.greenX, c.greenY), kGreen);
        EXPECT_EQ(screen.at(c.redX, c.redY), kRed);
    }
}

TEST(WrappedDraw, TurnAtAnOddAngleKeepsTheBarsArea) {
    Surface screen = Filled(40, 40, kBackdrop);
    WrapStyle style;
    style.anchorX = 20;
    style.anchorY = 20;
    style.turn = 30;
    EXPECT_EQ(WrappedDrawOn(Filled(16, 4, kRed), screen, 20, 20, 16, 4, style, false), 1);
    int painted = 0;
    for (uint16_t p : screen.pixels) painted += p == kRed;
    EXPECT_NEAR(painted, 64, 8);
    // Thirty degrees up: the far end lies up and to the right of the anchor.
    EXPECT_EQ(screen.at(33, 13), kRed);  // 14.9 along the bar and 1.1 into it
    EXPECT_EQ(screen.at(33, 22), kBackdrop);
}

// Tint, translucency and blackout on one source pixel over one screen pixel.
TEST(WrappedDraw, ColourStepsBlendAndBlackout) {
    struct Case {
        const char* what;
        uint16_t source, below;
        int red, green, blue;
        bool translucent, blackout;
        uint16_t expected;
    } cases[] = {
        {"steps add", Rgb565(10, 20, 10), kBackdrop, 3, -5, 2, false, false, Rgb565(13, 15, 12)},
        {"steps clamp high and low", Rgb565(30, 60, 1), kBackdrop, 5, 5, -4, false, false, Rgb565(31, 63, 0)},
        {"black is tinted too", kBlack, kBackdrop, 2, 4, 2, false, false, Rgb565(2, 4, 2)},
        {"half and half", kRed, Rgb565(0, 63, 10), 0, 0, 0, true, false, Rgb565(15, 31, 5)},
        {"tinted, then mixed", Rgb565(20, 0, 0), Rgb565(0, 40, 0), 4, 0, 0, true, false, Rgb565(12, 20, 0)},
        {"a dark pixel is tinted without blackout", Rgb565(2, 5, 1), kWhite, 10, 10, 10, false, false,
         Rgb565(12, 15, 11)},
        {"blackout draws a dark pixel black", Rgb565(2, 5, 1), kWhite, 10, 10, 10, false, true, kBlack},
        {"blackout is solid when translucent", Rgb565(3, 6, 3), kWhite, 0, 0, 0, true, true, kBlack},
        {"a lighter pixel is no gap", Rgb565(4, 6, 3), kBackdrop, 0, 0, 0, false, true, Rgb565(4, 6, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface screen = Filled(3, 3, c.below);
        WrapStyle style;
        style.red = c.red;
        style.green = c.green;
        style.blue = c.blue;
        style.translucent = c.translucent;
        style.blackout = c.blackout;
        EXPECT_EQ(WrappedDrawOn(Filled(1, 1, c.source), screen, 1, 1, 1, 1, style, false), 1);
        EXPECT_EQ(screen.at(1, 1), c.expected);
        EXPECT_EQ(screen.at(0, 1), c.below);
        EXPECT_EQ(screen.at(2, 1), c.below);
    }
}

// A keyed strip 8 wide and 4 high with a red turn in column 4 and a dark gap
// in column 6: the overlapped copy lies half the height (2) further along.
TEST(WrappedDraw, OverlapDrawsASecondCopyAlongTheLength) {
    Surface strip = Filled(8, 4, kMagenta);
    for (int y = 0; y < 4; ++y) {
        strip.set(4, y, kRed);
        strip.set(6, y, Rgb565(1, 1, 1));
    }
    struct Case {
        const char* what;
        bool overlap, blackout;
        uint16_t columns[8];
    } cases[] = {
        {"one copy",
         false,
         false,
         {kBackdrop, kBackdrop, kBackdrop, kBackdrop, kRed, kBackdrop, Rgb565(1, 1, 1), kBackdrop}},
        {"overlapped",
         true,
         false,
         {kBackdrop, kBackdrop, kRed, kBackdrop, Rgb565(1, 1, 1), kBackdrop, Rgb565(1, 1, 1), kBackdrop}},
        // The copy's gap never covers the first copy's turn.
        {"overlapped with blackout",
         true,
         true,
         {kBackdrop, kBackdrop, kRed, kBackdrop, kRed, kBackdrop, kBlack, kBackdrop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface screen = Filled(10, 6, kBackdrop);
        WrapStyle style;
        style.overlap = c.overlap;
        style.blackout = c.blackout;
        EXPECT_EQ(WrappedDrawOn(strip, screen, 0, 1, 8, 4, style, true), 1);
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(screen.at(x, 1), c.columns[x]);
            EXPECT_EQ(screen.at(x, 4), c.columns[x]);
            EXPECT_EQ(screen.at(x, 0), kBackdrop);
            EXPECT_EQ(screen.at(x, 5), kBackdrop);
        }
    }
}

TEST(WrappedDraw, RefusalsDrawNothing) {
    const Surface picture = Filled(4, 4, kRed);
    struct Case {
        const char* what;
        int sourceWidth, x, y, width, height, turn;
    } cases[] = {
        {"zero width", 4, 0, 0, 0, 4, 0},
        {"zero height", 4, 0, 0, 4, 0, 0},
        {"negative size", 4, 0, 0, -4, 4, 0},
        {"wider than the screen plus one", 12, 0, 0, 4, 4, 0},
        {"wholly off the screen", 4, 30, 0, 4, 4, 0},
        {"turned off the screen", 4, 0, 0, 4, 4, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface screen = Filled(10, 10, kBackdrop);
        WrapStyle style;
        style.turn = c.turn;
        EXPECT_EQ(
            WrappedDrawOn(Filled(c.sourceWidth, 4, kRed), screen, c.x, c.y, c.width, c.height, style, false),
            0);
        EXPECT_EQ(screen.pixels, Filled(10, 10, kBackdrop).pixels);
    }
    Surface screen = Filled(10, 10, kBackdrop);
    EXPECT_EQ(WrappedDrawOn(Filled(11, 4, kRed), screen, 0, 0, 4, 4, {}, false), 1);  // exactly one wider
    EXPECT_EQ(WrappedDrawOn(Surface{}, screen, 0, 0, 4, 4, {}, false), 0);
    EXPECT_EQ(WrappedDrawOn(picture, screen, 0, 0, 4, 4, {}, false), 1);
}

TEST(TyingDrawSlots, WorkOnTheBackBufferWithTheSlotsKey) {
    std::vector<int> rows(1024, 99);
    GraphicsReset();
    EXPECT_EQ(RowProfile(5, 0, 0, 8, 8, rows.data()), 0);
    EXPECT_EQ(WrappedDraw(5, 0, 0, 8, 8, {}), 0);

    TempProgramFolder dir;
    Surface screen;
    ASSERT_TRUE(ResizeSurface(screen, 1024, 768));
    GraphicsSetUp(&screen, nullptr);
    SetGraphicsScreenSize(1024, 768);
    ASSERT_TRUE(WriteBmp24("l.bmp", KeyedL()));  // channels at 0 or full survive the file
    ASSERT_EQ(RegisterImage(5, "l.bmp", 0, 1), 1);

    EXPECT_EQ(RowProfile(5, 100, 200, 8, 8, rows.data()), 1);
    EXPECT_EQ(rows[99], -1);
    EXPECT_EQ(rows[101], -1);
    EXPECT_EQ(rows[102], 200);
    EXPECT_EQ(rows[105], 206);
    EXPECT_EQ(rows[107], 206);
    EXPECT_EQ(rows[108], -1);

    EXPECT_EQ(WrappedDraw(5, 100, 200, 8, 8, {}), 1);
    EXPECT_EQ(screen.at(100, 200), kBlack);  // the key is left out
    EXPECT_EQ(screen.at(102, 200), kRed);
    EXPECT_EQ(screen.at(107, 207), kRed);

    // The slot forms stop at the screen's size, not the back buffer's.
    SetGraphicsScreenSize(800, 600);
    EXPECT_EQ(WrappedDraw(5, 796, 596, 8, 8, {}), 1);
    EXPECT_EQ(screen.at(799, 599), kRed);
    EXPECT_EQ(screen.at(800, 599), kBlack);
    EXPECT_EQ(screen.at(799, 600), kBlack);

    EXPECT_EQ(RowProfile(kImageSlots, 0, 0, 8, 8, rows.data()), 0);
    EXPECT_EQ(rows[102], -1);
    EXPECT_EQ(WrappedDraw(kImageSlots, 0, 0, 8, 8, {}), 0);
    EXPECT_EQ(WrappedDraw(6, 0, 0, 8, 8, {}), 0);  // nothing registered there

    FreeAll();
    GraphicsReset();
}
