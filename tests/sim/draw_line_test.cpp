/*
 * Draws lines, segments and rings onto in-memory surfaces and compares the pixels that changed
 * with results worked out by hand. The table tests hand DrawLineOn a surface directly, which keeps
 * stepping, clipping and blending apart from the shared graphics state. DrawLine, DrawWorldSegment
 * and DrawRing find their target through that state, so their tests register a surface with
 * GraphicsSetUp first and reset the state before the surface is destroyed. ScreenEdgePoint draws
 * nothing and is checked through its output arguments alone.
 */
#include "sim/draw_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "support/test_surfaces.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;

// Every pixel that is no longer the background colour.
Pixels Changed(const Surface& s, uint16_t background) {
    Pixels out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != background) out.insert({x, y});
    return out;
}

// The expected set is exact: a stray pixel fails the case just as a missing one does.
struct StepCase {
    const char* what;
    int w, h;
    int x0, y0, x1, y1;
    Pixels expected;
};

// The minor coordinate is truncated from the end with the smaller major coordinate, whichever way
// the line is drawn. Stepping back from (6, 3) with its own truncation would put x = 5 at 3 -
// trunc(3/6) = 3, but the table wants (5, 2). For the line leaving the bottom, x = trunc(2y/10) is
// still 0 in the last row, y = 4. The far-off ends lie 4,000,000,000 columns apart, more than a
// 32-bit int can hold.
const StepCase kStepping[] = {
    {"horizontal, both ends", 8, 5, 0, 2, 4, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {"shallow: y = trunc(3x/6)", 8, 5, 0, 0, 6, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}},
    {"shallow drawn backwards hits the same pixels",
     8,
     5,
     6,
     3,
     0,
     0,
     {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}},
    {"steep: x = trunc(2y/5)", 8, 8, 0, 0, 2, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}}},
    {"a single point", 4, 4, 2, 1, 2, 1, {{2, 1}}},
    {"clipped at the left edge", 4, 3, -4, 1, 3, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
    {"clipped at both corners", 5, 5, -10, -10, 20, 20, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    // The clipped part keeps the slope of the whole line: y = x + 3 only
    // meets the 4 x 4 surface at (0, 3).
    {"clipped part stays on the original line", 4, 4, -3, 0, 3, 6, {{0, 3}}},
    {"crossing out of the bottom", 5, 5, 0, 0, 2, 10, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    {"wholly outside to the upper left", 5, 5, -5, -5, -1, -1, {}},
    {"wholly below", 5, 5, 0, 7, 4, 9, {}},
    {"far-off ends still clip",
     5,
     5,
     -2000000000,
     2,
     2000000000,
     2,
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {"not-visible marker at the start", 8, 5, 9999, 2, 3, 2, {}},
    {"not-visible marker at the end", 8, 5, 1, 2, 9999, 2, {}},
};

TEST(DrawLine, StepsAndClips) {
    for (const auto& c : kStepping) {
        Surface s = Filled(c.w, c.h, kBlack);
        // Weight 100 without dimming writes the colour unchanged, so a failure here is one of
        // geometry and not of blending.
        DrawLineOn(s, c.x0, c.y0, c.x1, c.y1, kWhite, 100, false);
        EXPECT_EQ(Changed(s, kBlack), c.expected) << c.what;
        // Changed only shows that a pixel differs from the background; this makes sure it received
        // the full line colour.
        for (const auto& [x, y] : c.expected) EXPECT_EQ(s.at(x, y), kWhite) << c.what;
    }
}

// The weight is a percentage of the line colour, the rest coming from the background. With dim
// set, the brightness of the pixel below is first taken off the weight.
struct BlendCase {
    const char* what;
    uint16_t background, colour;
    int weight;
    bool dim;
    uint16_t expected;
};

// At weight 50 over white the dimming leaves 50 - 93 = -43, and a weight of zero or less keeps the
// background. Over black nothing is taken off, so weight 100 still writes the plain colour.
const BlendCase kBlending[] = {
    {"weight 100 writes", kBlack, Rgb565(3, 5, 7), 100, false, Rgb565(3, 5, 7)},
    {"weight above 100 writes", kBlack, Rgb565(3, 5, 7), 250, false, Rgb565(3, 5, 7)},
    {"weight 0 draws nothing", kWhite, kBlack, 0, false, kWhite},
    {"negative weight draws nothing", kWhite, kBlack, -20, false, kWhite},
    {"black at 50 on white halves every channel", kWhite, kBlack, 50, false, Rgb565(15, 31, 15)},
    // red 31*30/100 = 9, blue 31*70/100 = 21
    {"red at 30 over blue", Rgb565(0, 0, 31), Rgb565(31, 0, 0), 30, false, Rgb565(9, 0, 21)},
    // white is 63/2 + 31 + 31 = 93 bright: weight 100 becomes 7,
    // so red 31*93/100 = 28, green 63*93/100 = 58
    {"dimmed to 7 over white", kWhite, kBlack, 100, true, Rgb565(28, 58, 28)},
    {"dimmed to nothing over white", kWhite, kBlack, 50, true, kWhite},
    {"no dimming over black", kBlack, kWhite, 100, true, kWhite},
    // (4, 8, 2) is 4 + 4 + 2 = 10 bright: weight 60 becomes 50
    {"dimmed by the grey below", Rgb565(4, 8, 2), Rgb565(24, 48, 22), 60, true, Rgb565(14, 28, 12)},
    // 150 - 93 = 57 still blends: red 31*43/100 = 13
    {"heavy weight dimmed below 100 blends", kWhite, kBlack, 150, true, Rgb565(13, 27, 13)},
};

TEST(DrawLine, BlendsByWeightAndDimsOverBrightPixels) {
    for (const auto& c : kBlending) {
        // Shallow and steep lines step along different axes, so each blend is checked both ways
        // and must give the same colour.
        for (const bool steep : {false, true}) {
            Surface s = Filled(6, 6, c.background);
            if (steep) {
                DrawLineOn(s, 2, 0, 2, 5, c.colour, c.weight, c.dim);
            } else {
                DrawLineOn(s, 0, 2, 5, 2, c.colour, c.weight, c.dim);
            }
            // A pixel from the middle of the line: (3, 2) on the row y = 2, or (2, 3) on the
            // column x = 2.
            const int x = steep ? 2 : 3, y = steep ? 3 : 2;
            EXPECT_EQ(s.at(x, y), c.expected) << c.what << (steep ? " (steep)" : " (shallow)");
            // A pixel beside the line, (0, 3) or (3, 0), must keep the background.
            EXPECT_EQ(s.at(steep ? 3 : 0, steep ? 0 : 3), c.background) << c.what;
        }
    }
}

class BackBufferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphicsReset();
        ResetCamera();
        ResizeSurface(back, 1024, 768);
        // The graphics state is given the address of the fixture's own surface, so TearDown has to
        // reset that state while the surface still exists.
        GraphicsSetUp(&back, nullptr);
    }
    void TearDown() override {
        GraphicsReset();
        SetGraphicsScreenSize(0, 0);
    }
    Surface back;
};

TEST_F(BackBufferTest, DrawLineGoesToTheBackBufferWithinTheScreen) {
    DrawLine(10, 5, 12, 5, kWhite, 100, false);
    EXPECT_EQ(Changed(back, kBlack), (Pixels{{10, 5}, {11, 5}, {12, 5}}));

    // A screen smaller than the buffer bounds the line.
    FillSurface(back, kBlack);
    // The last column is now 19, so of columns 15 to 40 only 15 to 19 are drawn, although the
    // buffer itself has 1024.
    SetGraphicsScreenSize(20, 10);
    DrawLine(15, 3, 40, 3, kWhite, 100, false);
    EXPECT_EQ(Changed(back, kBlack), (Pixels{{15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}}));
}

TEST(DrawLineWithoutDisplay, DrawsNothingAndSurvives) {
    GraphicsReset();
    DrawLine(0, 0, 10, 10, kWhite, 100, false);
    DrawWorldSegment({0, 10, -5}, {5, 50, -5}, kWhite, 100);
    // A surface with no pixels has nowhere to draw; the calls below must return without writing to
    // it or making it grow.
    Surface empty;
    DrawLineOn(empty, 0, 0, 10, 10, kWhite, 100, false);
    DrawWorldSegmentOn(nullptr, {0, 10, -5}, {5, 50, -5}, kWhite, 100);
    DrawWorldSegmentOn(&empty, {0, 10, -5}, {5, 50, -5}, kWhite, 100);
    EXPECT_TRUE(empty.pixels.empty());
}

TEST_F(BackBufferTest, WorldSegmentJoinsTheProjections) {
    // (0, 10, -5) projects to (512, 521) and (5, 50, -5) to (645, 121).
    DrawWorldSegment({0, 10, -5}, {5, 50, -5}, kWhite, 100);
    EXPECT_EQ(back.at(512, 521), kWhite);
    EXPECT_EQ(back.at(645, 121), kWhite);
    // The segment spans 400 rows but only 133 columns, so it steps by row: 521 - 121 + 1 = 401
    // pixels.
    EXPECT_EQ(Changed(back, kBlack).size(), 401u);  // one pixel per row from 121 to 521
}

TEST_F(BackBufferTest, WorldSegmentNeedsOneEndOnTheScreen) {
    Surface s = Filled(1024, 768, kBlack);
    // One end 1.5 ft away projects far below the screen: the line runs from
    // (512, 521) down to the bottom row.
    DrawWorldSegmentOn(&s, {0, 10, -5}, {0, 1.5, -5}, kWhite, 100);
    EXPECT_EQ(s.at(512, 521), kWhite);
    EXPECT_EQ(s.at(512, 767), kWhite);
    // Rows 521 to 767 inclusive, one pixel each: 767 - 521 + 1 = 247.
    EXPECT_EQ(Changed(s, kBlack).size(), 247u);

    // Both ends nearer than 2 ft: their pixels would lie on the screen, but
    // neither end counts as visible.
    FillSurface(s, kBlack);
    DrawWorldSegmentOn(&s, {0, 1.9, 0}, {0.1, 1.9, 0}, kWhite, 100);
    EXPECT_TRUE(Changed(s, kBlack).empty());
}

TEST(ScreenEdgePoint, WhereTheWayTowardATargetLeavesTheScreen) {
    struct Case {
        const char* what;
        int ax, ay;
        // Targets may lie billions of pixels away, so they are wider than the anchor's int
        // coordinates.
        long long tx, ty;
        int margin;
        bool found;
        int x, y;
        ScreenEdge edge;
    };
    // A 100 x 80 screen: columns 0..99, rows 0..79.
    const Case cases[] = {
        {"straight up from the bottom middle", 50, 79, 50, -1000, 0, true, 50, 0, kEdgeTop},
        {"up and a little right: the column in proportion", 50, 79, 60, -79, 0, true, 55, 0, kEdgeTop},
        {"far above the screen", 50, 79, 1000, -2000000000LL, 0, true, 50, 0, kEdgeTop},
        {"off to the right", 50, 40, 500, 40, 0, true, 99, 40, kEdgeRight},
        {"off to the left, the margin kept", 50, 40, -500, 40, 3, true, 3, 40, kEdgeLeft},
        {"below", 20, 10, 20, 300, 0, true, 20, 79, kEdgeBottom},
        {"a target inside is carried on to the edge", 50, 79, 50, 40, 0, true, 50, 0, kEdgeTop},
        {"out through the corner's nearer side", 0, 79, 200, -1, 0, true, 99, 39, kEdgeRight},
        {"anchor and target the same", 50, 40, 50, 40, 0, false, 0, 0, kEdgeTop},
        {"a margin larger than the screen", 50, 40, 50, -10, 60, false, 0, 0, kEdgeTop},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        ScreenEdge edge = kEdgeBottom;
        // A wrong return value ends the test here, because the outputs checked below count only
        // when a point was found.
        ASSERT_EQ(ScreenEdgePoint(c.ax, c.ay, c.tx, c.ty, 100, 80, c.margin, x, y, edge), c.found) << c.what;
        if (!c.found) continue;
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
        EXPECT_EQ(edge, c.edge) << c.what;
    }
}

TEST(DrawRing, ARingOfTheRadiusAroundItsCentre) {
    Surface s = Filled(40, 40, kBlack);
    GraphicsSetUp(&s, nullptr);
    SetGraphicsScreenSize(40, 40);
    DrawRing(20, 20, 7, kWhite, 100);
    const Pixels ring = Changed(s, kBlack);
    // A circle of radius 7 is about 44 pixels round, so more than 30 rules out a ring with large
    // gaps.
    EXPECT_GT(ring.size(), 30u);
    for (const auto& [x, y] : ring) {
        const double r = std::hypot(x - 20.0, y - 20.0);
        EXPECT_GE(r, 6.0) << x << "," << y;
        EXPECT_LE(r, 7.5) << x << "," << y;
    }
    // All round it: every quarter holds part of the ring.
    for (const auto& [qx, qy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
        int n = 0;
        // Multiplying by the signs turns each quarter into the positive one: for (1, -1) the pixel
        // (25, 15) gives 5 and 5 and is counted. Pixels level with the centre on either axis
        // belong to no quarter.
        for (const auto& [x, y] : ring) n += (x - 20) * qx > 0 && (y - 20) * qy > 0;
        EXPECT_GT(n, 4) << qx << "," << qy;
    }
    // The surface is local to this test, so the graphics state must let go of it before it is
    // destroyed.
    GraphicsReset();
}

}  // namespace
