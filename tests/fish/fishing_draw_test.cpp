/*
 * Checks the drawing of the fishing screen by letting the drawing functions paint into an
 * in-memory surface and reading single pixels back. Helpers that only compute a size, row, cell or
 * text are tested from tables without a surface. The drawing tests share a fixture that owns the
 * surface and a temporary program folder, writes small one-colour pictures there and registers
 * them in image slots, so that a colour found on the surface tells which picture was drawn and
 * where. Positions are given for a 1024-wide layout, and repeating cases at 640 or 512 shows how
 * they are cut down to whole pixels. Graphics, tackle panel, text and settings are program-wide
 * state, so the fixture resets them around each of its tests.
 */
#include "fish/fishing_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/settings.h"
#include "fish/panel.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "sim/rod_line.h"
#include "sim/world.h"
#include "support/temp_folder.h"

namespace {

// Deliberately not black: a black pixel left by a drawing function still differs from an untouched
// one. Its blue of 2 also enters the half-weight sum for the water line.
constexpr uint16_t kBackground = Rgb565(2, 4, 2);
constexpr uint16_t kRodColour = Rgb565(20, 10, 4);
constexpr uint16_t kLineColour = Rgb565(31, 63, 0);
// Picture colours go through a 24-bit bitmap file: full and empty channels come back exactly.
constexpr uint16_t kPictureColour = Rgb565(0, 63, 31);
constexpr uint16_t kOtherColour = Rgb565(31, 0, 0);
// The transparent colour of keyed pictures. Test pictures that need a key put it in the top-left
// pixel, where the loader looks for it.
constexpr uint16_t kKey = Rgb565(31, 0, 31);
constexpr uint16_t kWhite = 0xFFFF;

// Base fixture for the drawing tests. Its surface stands in for the back buffer, and pictures go
// through real files in the temporary folder, so loading is exercised along with drawing.
class FishingDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetButtonsForTests();
        ResetTextForTests();
        ResetCamera();
        ResetTacklePanel();
        ResetTackle();
        ResetSettingsState();
        Screen(1024, 768);
    }
    // GraphicsSetUp was handed the address of back, a member that dies with the fixture, so the
    // graphics state is reset here while the surface still exists. The other resets keep tackle,
    // settings and camera values from leaking into the next test.
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        ResetButtonsForTests();
        ResetTextForTests();
        ResetCamera();
        ResetTacklePanel();
        ResetTackle();
        ResetSettingsState();
    }

    // Starts over with an empty screen of the given size. FreeAll also drops the registered
    // pictures, so a test that changes the size in the middle has to register again whatever
    // pictures it still wants to see. A failed ASSERT in this helper leaves only the helper, not
    // the calling test.
    void Screen(int width, int height) {
        FreeAll();
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back, width, height));
        FillSurface(back, kBackground);
        GraphicsSetUp(&back, nullptr);
        SetGraphicsScreenSize(width, height);
    }

    // Writes a picture into the program folder.
    void WritePicture(const std::string& name, int w, int h,
                      const std::function<uint16_t(int, int)>& colour) {
        Surface s;
        ASSERT_TRUE(ResizeSurface(s, w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.set(x, y, colour(x, y));
        folder.write(name, "");
        ASSERT_TRUE(WriteBmp24(name, s));
    }
    // A one-colour picture in an image slot, drawn without a key.
    void SolidSlot(int slot, int w, int h, uint16_t colour) {
        // The slot number is part of the file name, so two slots in one test do not overwrite each
        // other's picture.
        const std::string name = "pictures/slot" + std::to_string(slot) + ".bmp";
        WritePicture(name, w, h, [colour](int, int) { return colour; });
        ASSERT_EQ(RegisterImage(slot, name.c_str(), slot, 0), 1);
    }

    // Counts exact matches only. Pixels that were blended or darkened while drawing have another
    // value and are not included.
    int Count(uint16_t colour) const {
        return static_cast<int>(std::count(back.pixels.begin(), back.pixels.end(), colour));
    }
    // The rows and columns where a colour shows: {top, bottom, left, right}, all included.
    struct Box {
        // A colour that does not occur leaves the four values at -1, which cannot be mistaken for
        // a box at row or column 0.
        int top = -1, bottom = -1, left = -1, right = -1;
    };
    Box Extent(uint16_t colour) const {
        Box b;
        for (int y = 0; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) {
                if (back.at(x, y) != colour) continue;
                if (b.top < 0 || y < b.top) b.top = y;
                if (y > b.bottom) b.bottom = y;
                if (b.left < 0 || x < b.left) b.left = x;
                if (x > b.right) b.right = x;
            }
        return b;
    }
    // Compares colours, so it holds when the background is the only colour on the surface.
    bool Untouched() const { return Count(kBackground) == back.width * back.height; }

    TempProgramFolder folder;
    Surface back;
};

// ---------------------------------------------------------------------------
// Rod

TEST(FishingDrawRod, RectangleAndGuideSizes) {
    // A 108-inch rod has 40 points; weight 6 is 4 pixels at the tip and 11 at the butt.
    struct Case {
        int points, i, weight, width, expected;
    };
    // Point 0 is the butt and the highest index the tip, so sizes shrink as i grows. At 640 the
    // size is scaled and its fraction dropped: 4 * 640 / 1024 = 2.5 gives 2, and 11 * 640 / 1024 =
    // 6.875 gives 6.
    const Case rectangles[] = {
        {40, 39, 6, 1024, 4}, {40, 0, 6, 1024, 11}, {40, 39, 6, 640, 2},
        {40, 0, 6, 640, 6},   {40, 20, 6, 1024, 7}, {33, 0, 16, 1024, 21},
    };
    for (const Case& c : rectangles)
        EXPECT_EQ(RodRectangleSize(c.points, c.i, c.weight, c.width), c.expected) << c.points << " " << c.i;

    // The expected sizes fit 22 * (points - i) / points in whole numbers plus 3: at the tip 22 * 1
    // / 40 is 0 and leaves 3, at the butt 22 + 3 = 25, halfway 11 + 3 = 14.
    EXPECT_EQ(GuideSize(40, 39, 6), 3);
    EXPECT_EQ(GuideSize(40, 0, 6), 25);
    EXPECT_EQ(GuideSize(40, 20, 7), 14);

    struct Height {
        int g;
        double e;
        int expected;
    };
    // The expected heights fit g minus the whole part of g * e / 90, held at 2 or more. A guide of
    // 22 at 60 degrees loses 14 and keeps 8; one of 10 at 85 degrees would keep 1 and at 120
    // degrees less than nothing, and both come out as 2.
    const Height heights[] = {{10, 85.0, 2}, {10, 0.0, 10}, {10, 45.9, 5}, {22, 60.0, 8}, {10, 120.0, 2}};
    for (const Height& c : heights) EXPECT_EQ(GuideHeight(c.g, c.e), c.expected) << c.g << " at " << c.e;
}

// From 90 degrees on, the tip's y is no longer in front of the eye. DrawRod then has to return
// false before it paints anything, guides included, which is why a guide picture is registered
// although none may appear.
TEST_F(FishingDrawTest, RodWithTipBehindTheEyeDrawsNothing) {
    SolidSlot(kPicRodGuide, 32, 32, kPictureColour);
    for (const double elevation : {90.0, 100.0, 150.0}) {
        BuildRod(elevation, 0.0, 108, 6, 0.0, nullptr);
        // Guards the premise: if BuildRod placed the tip elsewhere, the checks below would say
        // nothing about this case.
        ASSERT_LE(CurrentRod().tip.y, 0.0) << elevation;
        EXPECT_FALSE(DrawRod(CurrentRod(), 6, elevation, kRodColour, kLineColour)) << elevation;
        EXPECT_TRUE(Untouched()) << elevation;
    }
}

// Uses a rod from BuildRod instead of hand-set points, so the projection and the drawing are
// tested together at two screen sizes.
TEST_F(FishingDrawTest, RaisedRodRisesFromTheLowerEdgeToItsTip) {
    for (const int width : {1024, 640}) {
        Screen(width, width * 3 / 4);
        // Raised 10 degrees the tip shows in the upper part of the screen.
        BuildRod(10.0, 0.0, 108, 6, 0.0, nullptr);
        const Rod& rod = CurrentRod();
        ASSERT_EQ(rod.segments, 40);
        ASSERT_GT(rod.screenY[39], 0);
        EXPECT_TRUE(DrawRod(rod, 6, 10.0, kRodColour, kLineColour)) << width;

        // The butt lies below the screen: the rod comes in at the lower edge
        // and ends at its tip, thin at the top and thick at the bottom. (The
        // line through the guides covers part of the thin tip.)
        const auto isRod = [&](int x, int y) {
            return back.at(x, y) == kRodColour || back.at(x, y) == kLineColour;
        };
        int top = -1;
        // Only the outer loop watches top, so the row is finished after the first hit. That does
        // no harm, since further hits in it store the same y.
        for (int y = 0; y < back.height && top < 0; ++y)
            for (int x = 0; x < back.width; ++x)
                if (isRod(x, y)) top = y;
        EXPECT_EQ(top, rod.screenY[39]) << width;
        ASSERT_GE(top, 0);
        EXPECT_EQ(Extent(kRodColour).bottom, back.height - 1) << width;
        int bottomRun = 0;
        for (int y = top; y < back.height; ++y) {
            int run = 0;
            // Adds up the rod pixels of one row, each true counting as 1. A row with none would be
            // a hole between two rod points.
            for (int x = 0; x < back.width; ++x) run += isRod(x, y);
            ASSERT_GT(run, 0) << "gap in the rod at row " << y << ", width " << width;
            if (y == top) {
                EXPECT_LE(run, RodRectangleSize(40, 39, 6, width)) << width;
            }
            bottomRun = run;
        }
        // Point 10 is used because points nearer the butt may be below the screen. The minus 1 is
        // there because a rectangle of size s covers s - 1 columns.
        EXPECT_GE(bottomRun, RodRectangleSize(40, 10, 6, width) - 1) << width;
        // The line runs down through the guides.
        EXPECT_GT(Count(kLineColour), 0) << width;
    }
}

// Two points straight above each other: the tip at (100, 100) and the butt at
// (100, 200), so the rod rises on the screen at the butt.
Rod TwoPointRod() {
    Rod rod;
    rod.segments = 2;
    // World points as x, y, z. The tip's y is 6, in front of the eye; with a y of 0 or less
    // DrawRod would refuse the rod whatever its screen points say.
    rod.points[0] = {0.0, 5.0, 0.0};
    rod.points[1] = {0.0, 6.0, 1.0};
    rod.tip = rod.points[1];
    rod.screenX[0] = 100;
    rod.screenY[0] = 200;
    rod.screenX[1] = 100;
    rod.screenY[1] = 100;
    return rod;
}

TEST_F(FishingDrawTest, RodRectanglesFillTheGapBetweenPoints) {
    const Rod rod = TwoPointRod();
    ASSERT_TRUE(DrawRod(rod, 6, 0.0, kRodColour, kLineColour));
    // Tip rectangles 6 wide (s = 7) fill down to the butt's 10-wide rectangle (s = 11).
    for (int y = 100; y < 200; ++y) {
        // The fishing line may lie over the rod here, so either colour will do. Column 99 checks
        // that the filling starts at the point's own column and is not centred on it.
        EXPECT_NE(back.at(101, y), kBackground) << y;
        EXPECT_EQ(back.at(99, y), kBackground) << y;
    }
    // Between the two points the filling keeps the tip's width, columns 100 to 105, and does not
    // widen gradually towards the butt.
    EXPECT_EQ(back.at(104, 150), kRodColour);
    EXPECT_EQ(back.at(106, 150), kBackground);
    // A rectangle of size s is s - 1 columns wide and s rows tall. The butt's size of 11 therefore
    // covers columns 100 to 109 and rows 200 to 210.
    EXPECT_EQ(back.at(109, 205), kRodColour);
    EXPECT_EQ(back.at(110, 205), kBackground);
    EXPECT_EQ(back.at(105, 210), kRodColour);
    EXPECT_EQ(back.at(105, 211), kBackground);
    EXPECT_EQ(back.at(105, 99), kBackground);
}

// A guide's height depends on the rod's elevation while its width does not: level, the 14-pixel
// tip guide is also 14 rows high, and at 85 degrees it is a strip of 2 rows.
TEST_F(FishingDrawTest, GuidesShowEdgeOnOnARaisedRod) {
    SolidSlot(kPicRodGuide, 32, 32, kPictureColour);
    const Rod rod = TwoPointRod();
    // The tip's guide has size 22 / 2 + 2 + 1 = 14 and sits at (100 - 7, 100);
    // the other five are at the butt, size 25.
    ASSERT_TRUE(DrawRod(rod, 6, 0.0, kRodColour, kLineColour));
    EXPECT_EQ(back.at(93, 100), kPictureColour);
    EXPECT_EQ(back.at(92, 100), kBackground);
    EXPECT_EQ(back.at(93, 113), kPictureColour);
    EXPECT_EQ(back.at(93, 114), kBackground);
    // The butt guide is centred on column 100 with whole-number halving: 25 / 2 = 12, so its left
    // edge is 88. Its 25 rows run from 200 to 224.
    EXPECT_EQ(back.at(88, 200), kPictureColour);
    EXPECT_EQ(back.at(88, 224), kPictureColour);
    EXPECT_EQ(back.at(88, 225), kBackground);
    // The line runs from the tip guide's eye down to the butt's.
    EXPECT_EQ(back.at(100, 150), kLineColour);

    // Raised to 85 degrees the guides are 2 pixels high; at 640 the tip
    // guide is 8 wide and 1 high.
    FillSurface(back, kBackground);
    ASSERT_TRUE(DrawRod(rod, 6, 85.0, kRodColour, kLineColour));
    EXPECT_EQ(back.at(93, 101), kPictureColour);
    EXPECT_EQ(back.at(93, 102), kBackground);
    EXPECT_EQ(back.at(88, 201), kPictureColour);
    EXPECT_EQ(back.at(88, 202), kBackground);

    Screen(640, 480);
    SolidSlot(kPicRodGuide, 32, 32, kPictureColour);
    ASSERT_TRUE(DrawRod(rod, 6, 85.0, kRodColour, kLineColour));
    // The screen points are fixed in the rod, so only the guide shrinks: 14 * 640 / 1024 gives 8
    // columns, centred from 96 to 103, and a height of 2 gives 1 row.
    EXPECT_EQ(back.at(96, 100), kPictureColour);
    EXPECT_EQ(back.at(95, 100), kBackground);
    EXPECT_EQ(back.at(103, 100), kPictureColour);
    EXPECT_NE(back.at(104, 100), kPictureColour);
    EXPECT_NE(back.at(96, 101), kPictureColour);
}

// A marked point must not be joined to its neighbour. Otherwise the filling would run from the tip
// towards the coordinates that merely mean "not visible".
TEST_F(FishingDrawTest, RodPointsOffTheScreenOrNotVisibleDrawNoRectangle) {
    Rod rod = TwoPointRod();
    rod.screenX[0] = kNotVisibleX;
    rod.screenY[0] = kNotVisibleX;
    EXPECT_TRUE(DrawRod(rod, 6, 0.0, kRodColour, kLineColour));
    // Only the tip's own rectangle: no gap towards a point that is not visible.
    const Box b = Extent(kRodColour);
    EXPECT_EQ(b.top, 100);
    EXPECT_EQ(b.bottom, 106);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 105);

    FillSurface(back, kBackground);
    rod = TwoPointRod();
    // A start column of -1 is enough to drop the whole rectangle, although 6 columns from there
    // would reach column 4 on the screen.
    rod.screenX[1] = -1;
    rod.screenX[0] = -20;
    DrawRod(rod, 6, 0.0, kRodColour, kLineColour);
    EXPECT_TRUE(Untouched());
}

// ---------------------------------------------------------------------------
// Cast aid

TEST(FishingDrawCastAid, GaugePicture) {
    struct Case {
        double e;
        int picture;
    };
    // The picture number falls by one for each full 25 degrees and is held between 17 and 11: 24.9
    // still gives 17, 100 gives 17 - 4 = 13, and 150 reaches 11, where higher angles stay.
    const Case cases[] = {{-30.0, 17}, {0.0, 17},   {24.9, 17},  {25.0, 16}, {100.0, 13},
                          {149.0, 12}, {150.0, 11}, {175.0, 11}, {400.0, 11}};
    for (const Case& c : cases) EXPECT_EQ(CastGaugePicture(c.e), c.picture) << c.e;
}

// In the side view a world point's y goes right and its z goes up, 10 pixels to the unit at 1024
// wide. The line's end at y 10, z 2 thus lands at (512 + 100, 697 - 20) = (612, 677).
TEST_F(FishingDrawTest, CastAidSideView) {
    SolidSlot(15, 20, 10, kPictureColour);
    FlyLine& line = CurrentFlyLine();
    line.count = 1;
    line.pos[0] = {0.0, 0.0, 0.0};
    line.pos[1] = {0.0, 10.0, 2.0};
    Rod rod;
    rod.segments = 2;
    rod.hand = {0.0, 0.0, 0.0};
    // This point lies off the straight line from hand to tip. That line passes column 532 at row
    // 677, while the point itself maps to row 667, so one pixel tells the bent rod from the unbent
    // one.
    rod.points[0] = {0.0, 2.0, 3.0};
    rod.points[1] = {0.0, 5.0, 5.0};
    rod.tip = rod.points[1];

    // 55 degrees: gauge picture 15 at (485, 693). Origin (512, 614 + 83).
    DrawCastAid(rod, line, 55.0, 0.0, kRodColour, kLineColour);
    EXPECT_EQ(back.at(485, 693), kPictureColour);
    EXPECT_EQ(back.at(484, 693), kBackground);
    EXPECT_EQ(back.at(612, 677), kLineColour);
    EXPECT_EQ(back.at(562, 647), kRodColour);   // the unbent rod: hand to tip
    EXPECT_EQ(back.at(532, 667), kBackground);  // the bent point is not drawn
    // The water line: pure blue at half weight across the screen.
    EXPECT_EQ(Blue5(back.at(0, 749)), (31 + 2) / 2);
    // Half weight means the mean of the line's blue 31 and the background's 2, which is 16 in
    // whole numbers. The last column is checked so that the line is known to reach both sides.
    EXPECT_EQ(Blue5(back.at(1023, 749)), (31 + 2) / 2);
    EXPECT_EQ(back.at(10, 748), kBackground);

    // Under tension each bent segment is drawn.
    FillSurface(back, kBackground);
    DrawCastAid(rod, line, 55.0, 3.0, kRodColour, kLineColour);
    EXPECT_EQ(back.at(532, 667), kRodColour);
    EXPECT_EQ(back.at(562, 647), kRodColour);

    // At 640 x 480 the origin is (320, 384 + 51) and the scale 0.625.
    Screen(640, 480);
    DrawCastAid(rod, line, 55.0, 0.0, kRodColour, kLineColour);
    // At 6.25 pixels to the unit the line's end is 62.5 right and 12.5 up, both cut to whole
    // pixels.
    EXPECT_EQ(back.at(320 + 62, 435 - 12), kLineColour);
    EXPECT_EQ(Blue5(back.at(5, 468)), (31 + 2) / 2);
}

// ---------------------------------------------------------------------------
// Fly box page

TEST(FishingDrawFlyBox, CellUnderThePointer) {
    struct Case {
        int x, y, width, cell;
    };
    // Cells are numbered across three columns and then down two rows, so a cell is row * 3 +
    // column, and -1 means outside the grid. At 1024 a column is 163 wide and a row 135 high: x
    // 528 is the last column of cell 0 because 366 + 163 = 529 starts cell 1.
    const Case cases[] = {
        {366, 268, 1024, 0},
        {365, 268, 1024, -1},
        {366, 267, 1024, -1},
        {528, 300, 1024, 0},
        {529, 300, 1024, 1},
        {854, 268, 1024, 2},
        {855, 268, 1024, -1},
        {856, 268, 1024, -1},
        {855, 450, 1024, -1},
        {600, 402, 1024, 1},
        {600, 403, 1024, 4},
        {600, 537, 1024, 4},
        {600, 538, 1024, -1},
        {600, 539, 1024, -1},
        {400, 500, 1024, 3},
        // At 640 the grid runs from x 228 to 534 (columns of 101) and y 167 to 336 (rows of 84).
        {228, 167, 640, 0},
        {227, 167, 640, -1},
        {329, 167, 640, 1},
        {530, 200, 640, 2},
        {531, 200, 640, -1},
        {340, 334, 640, 4},
        {300, 334, 640, 3},
        {300, 336, 640, -1},
        {300, 337, 640, -1},
    };
    // Origin and step are cut to whole pixels separately before the division. At 640 the columns
    // start at 228, 329 and 430, so x 530 is the last one in cell 2 and 531 is already outside.
    for (const Case& c : cases)
        EXPECT_EQ(FlyBoxCellAt(c.x, c.y, c.width), c.cell) << c.x << ", " << c.y << " at " << c.width;
}

TEST_F(FishingDrawTest, FlyBoxSlidesInWithItsCells) {
    // The box: each column in its own colour (red = x / 16).
    WritePicture("images/box.bmp", 400, 300, [](int x, int) { return Rgb565(x / 16, 20, 3); });
    ASSERT_EQ(RegisterImage(kPicHandBox, "images/box.bmp", 0, 0), 1);
    SolidSlot(100, 20, 10, kPictureColour);
    SolidSlot(kPicBigFly, 100, 50, kOtherColour);
    SolidSlot(101, 40, 20, kWhite);

    TacklePanel panel;
    FlyBoxView view;
    // The panel holds slot numbers, not pictures. Cell 4 is the middle cell of the lower row and
    // shows slot 100.
    panel.cellImage[4] = 100;
    view.flyTied = true;
    view.hookSize = 10;
    view.bigHookGap = 45;
    view.nettedImage = 101;
    view.nettedLength = 0.1;

    // A quarter in: the rightmost 100 columns at the left edge, the cell 300 pixels to the left.
    panel.slideOffset = 100;
    DrawFlyBoxPage(panel, view);
    // Compares with the loaded picture and not with the colours written above, since channels that
    // are neither full nor empty need not survive the trip through the 24-bit file unchanged.
    const Surface* box = ImageSurface(kPicHandBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(back.at(0, 768 - 300), box->at(300, 0));
    EXPECT_EQ(back.at(99, 766), box->at(399, 298));
    EXPECT_NE(box->at(300, 0), box->at(0, 0));
    EXPECT_EQ(back.at(100, 700), kBackground);
    EXPECT_EQ(back.at(0, 767 - 300), kBackground);
    // Cell 4: x = 366 + 163 + 65, y = 268 + 135 + 45.
    EXPECT_EQ(back.at(594 - 300, 448), kPictureColour);
    EXPECT_EQ(back.at(593 - 300, 448), kBackground);
    // The tied fly and the netted natural wait until the box is fully in; during the slide only
    // the box and its cells show.
    EXPECT_EQ(Count(kOtherColour), 0);
    EXPECT_EQ(Count(kWhite), 0);

    // Fully in: the cell in its place, the tied fly at (420, 60) 56 pixels wide
    // and the netted natural (0.1 ft = 134 pixels) with its right edge at 810.
    FillSurface(back, kBackground);
    panel.slideOffset = 400;
    DrawFlyBoxPage(panel, view);
    EXPECT_EQ(back.at(594, 448), kPictureColour);
    EXPECT_EQ(back.at(593, 448), kBackground);
    const Box fly = Extent(kOtherColour);
    EXPECT_EQ(fly.left, 420);
    EXPECT_EQ(fly.right, 475);
    EXPECT_EQ(fly.top, 60);
    // The height follows the picture's own proportions: 100 x 50 drawn 56 wide is 28 high, rows 60
    // to 87.
    EXPECT_EQ(fly.bottom, 87);
    EXPECT_NE(back.at(809, 60), kBackground);
    EXPECT_EQ(back.at(810, 60), kBackground);
    EXPECT_NE(back.at(676, 60), kBackground);
    EXPECT_EQ(back.at(675, 60), kBackground);
    EXPECT_NE(back.at(676, 60), kWhite);  // drawn at 90 percent

    // A smaller screen keeps the fly and the natural on one scale: both half as wide.
    Screen(512, 384);
    WritePicture("images/box.bmp", 400, 300, [](int x, int) { return Rgb565(x / 16, 20, 3); });
    ASSERT_EQ(RegisterImage(kPicHandBox, "images/box.bmp", 0, 0), 1);
    SolidSlot(kPicBigFly, 100, 50, kOtherColour);
    SolidSlot(101, 40, 20, kWhite);
    // The box is scaled too: 400 * 512 / 1024 = 200, so this offset already means fully in, and
    // the fly and the natural are drawn.
    panel.slideOffset = 200;
    DrawFlyBoxPage(panel, view);
    const Box small = Extent(kOtherColour);
    EXPECT_EQ(small.left, 210);
    EXPECT_EQ(small.right, 210 + 28 - 1);
    EXPECT_NE(back.at(404, 30), kBackground);
    EXPECT_EQ(back.at(405, 30), kBackground);
    EXPECT_NE(back.at(405 - 67, 30), kBackground);
    EXPECT_EQ(back.at(405 - 68, 30), kBackground);
}

// ---------------------------------------------------------------------------
// Selection marks

class FishingDrawMarks : public FishingDrawTest {
  protected:
    // Lays out small buttons in a grid with background between them and never draws them. After
    // DrawSelectionMarks a button's area is still background unless it was marked.
    void SetUp() override {
        FishingDrawTest::SetUp();
        WritePicture("buttons/b.bmp", 10, 10, [](int, int) { return kOtherColour; });
        for (int n = kBtnSkillFirst; n <= kBtnSinkingLine; ++n)
            ASSERT_EQ(LoadButton("buttons\\b.bmp", "", X(n), Y(n), n, 0), 1) << n;
        // Larger than a button, so the mark is cut to the button.
        SolidSlot(kPicSelected, 20, 20, kPictureColour);
    }
    // Sixteen buttons to a row at steps of 60 keep the last one at column 900, inside the
    // 1024-wide screen. The gaps around each 10 x 10 button make a mark that runs over its edge
    // visible.
    static int X(int n) { return ((n - kBtnSkillFirst) % 16) * 60; }
    static int Y(int n) { return ((n - kBtnSkillFirst) / 16) * 20 + 100; }

    // Returns the numbers of the marked buttons and checks each mark's size on the way: filled up
    // to offset 9, nothing at offset 10, though the mark picture is 20 x 20. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    std::set<int> Marked() const {
        std::set<int> out;
        for (int n = kBtnSkillFirst; n <= kBtnSinkingLine; ++n) {
            if (back.at(X(n), Y(n)) != kPictureColour) continue;
            out.insert(n);
            EXPECT_EQ(back.at(X(n) + 9, Y(n) + 9), kPictureColour) << n;
            EXPECT_EQ(back.at(X(n) + 10, Y(n)), kBackground) << n;
            EXPECT_EQ(back.at(X(n), Y(n) + 10), kBackground) << n;
        }
        return out;
    }
};

TEST_F(FishingDrawMarks, FirstOpenPageMarksItsValues) {
    Tackle tackle;
    tackle.leaderLength = 96;
    tackle.tippetX = 5;
    tackle.splitShot = 2;
    tackle.indicatorDistance = 0;
    tackle.rodLength = 120;
    tackle.rodWeight = 14;
    tackle.lineKind = 3;
    Settings settings;

    struct Case {
        const char* what;
        std::function<void(TacklePanel&, Tackle&, Settings&)> set;
        std::set<int> marked;
    };
    // One page is marked at a time, and when several are open the leader page wins over shot and
    // rods, and shot over options. Within a page, a value that has no button leaves its group
    // without a mark instead of falling to the nearest one.
    const Case cases[] = {
        {"leader", [](TacklePanel& p, Tackle&, Settings&) { p.leaderOpen = true; }, {79, 91}},
        {"leader before shot and rods",
         [](TacklePanel& p, Tackle&, Settings&) { p.leaderOpen = p.shotOpen = p.rodsOpen = true; },
         {79, 91}},
        {"leader length between the buttons, 50 lb tippet",
         [](TacklePanel& p, Tackle& t, Settings&) {
             // A length of 100 has no button, so the mark at 79 goes away. Tippet buttons run in
             // step with the value: 5 is button 91, and -2, seven lower, is button 84.
             p.leaderOpen = true;
             t.leaderLength = 100;
             t.tippetX = -2;
         },
         {84}},
        {"shot, no indicator", [](TacklePanel& p, Tackle&, Settings&) { p.shotOpen = true; }, {98, 101}},
        {"shot before options, 6 ft indicator",
         [](TacklePanel& p, Tackle& t, Settings&) {
             // Distance 0 is button 101, the "no indicator" choice, and 6 is button 107. The shot
             // count of 2 keeps its mark at 98.
             p.shotOpen = p.optionsOpen = true;
             t.indicatorDistance = 6;
         },
         {98, 107}},
        {"rods", [](TacklePanel& p, Tackle&, Settings&) { p.rodsOpen = true; }, {115, 128, 132}},
        {"rods: weight 13 and an unknown line",
         [](TacklePanel& p, Tackle& t, Settings&) {
             // Weight 13 and line kind 2 match no button, which leaves only the rod length of 90
             // at button 110.
             p.rodsOpen = true;
             t.rodWeight = 13;
             t.lineKind = 2;
             t.rodLength = 90;
         },
         {110}},
        {"rods: weight 16, floating line",
         [](TacklePanel& p, Tackle& t, Settings&) {
             p.rodsOpen = true;
             t.rodWeight = 16;
             t.lineKind = 1;
         },
         {115, 129, 131}},
        {"options at their defaults",
         [](TacklePanel& p, Tackle&, Settings&) { p.optionsOpen = true; },
         {49, 52, 56, 57, 60, 61, 65, 67, 69, 70}},
        {"options changed",
         [](TacklePanel& p, Tackle&, Settings& s) {
             // Moves each of the ten settings to another button, so no default mark may remain. An
             // on/off pair such as the cast aid changes from 52 to 53.
             p.optionsOpen = true;
             s.skill = 2;
             s.castAid = 0;
             s.screenWidth = 800;
             s.fullscreen = 0;
             s.preserveResolution = 1;
             s.lineVisibility = 4;
             s.joystick = 1;
             s.forceFeedback = 1;
             s.advice = 1;
             s.flyFilter = 2;
         },
         {51, 53, 55, 58, 59, 63, 64, 66, 68, 72}},
        {"options off the buttons",
         [](TacklePanel& p, Tackle&, Settings& s) {
             // Skill 3 and a width of 1280 have no button, so eight marks are left instead of ten.
             // Line visibility 2 and fly filter 1 are the middle choices, 62 and 71.
             p.optionsOpen = true;
             s.skill = 3;
             s.screenWidth = 1280;
             s.lineVisibility = 2;
             s.flyFilter = 1;
         },
         {52, 57, 60, 62, 65, 67, 69, 71}},
        {"no page open", [](TacklePanel& p, Tackle&, Settings&) { p.panelOpen = p.flyBoxOpen = true; }, {}},
    };
    for (const Case& c : cases) {
        FillSurface(back, kBackground);
        TacklePanel panel;
        // Each case edits copies, so its changes do not carry over into the next one.
        Tackle t = tackle;
        Settings s = settings;
        c.set(panel, t, s);
        DrawSelectionMarks(panel, t, s);
        EXPECT_EQ(Marked(), c.marked) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Challenge bar

TEST(FishingDrawChallenge, ClockTextAndRow) {
    struct Clock {
        double seconds;
        const char* text;
    };
    // Seconds are cut, not rounded, so 59.9 still reads 0:59. Minutes do not roll over into hours:
    // 7384 seconds are 123 full minutes and 4 seconds.
    const Clock clocks[] = {{0.0, "0:00"},    {59.9, "0:59"},    {60.0, "1:00"},    {61.0, "1:01"},
                            {600.5, "10:00"}, {3599.9, "59:59"}, {3600.0, "60:00"}, {7384.0, "123:04"}};
    for (const Clock& c : clocks) EXPECT_EQ(ChallengeClockText(c.seconds), c.text) << c.seconds;

    struct Row {
        int width, row;
    };
    // There are just three rows in the table, and widths in between take one of them: 700 gets the
    // row of 640, 900 that of 800, and 950 already that of 1024. Very small and very large widths
    // take the outer ones.
    const Row rows[] = {{1024, 32}, {800, 30}, {640, 27}, {1280, 32},
                        {900, 30},  {950, 32}, {700, 27}, {320, 27}};
    for (const Row& r : rows) EXPECT_EQ(ChallengeTextRow(r.width), r.row) << r.width;
}

TEST_F(FishingDrawTest, ChallengeDisplayPlacesItsTexts) {
    // A font of 4 x 6 solid white glyphs in one row, keyed by its top-left pixel.
    for (const int width : {1024, 640}) {
        Screen(width, width * 3 / 4);
        // Screen has just freed the pictures, so the font is dropped and loaded anew for each
        // width.
        ResetTextForTests();
        WritePicture("images/font.bmp", 4 * 94, 6,
                     [](int x, int y) { return x == 0 && y == 0 ? kKey : kWhite; });
        SetFont("images\\font.bmp", 4, 6, "", 1);
        SolidSlot(kPicChallengeStatus, 20, 10, kPictureColour);

        // The third number is shown without its fraction, 27.8 as "27", and 75 seconds as "1:15".
        DrawChallengeDisplay(3, 9, 27.8, 75.0);
        const int l12 = 12 * width / 1024;
        EXPECT_EQ(back.at(l12, 0), kPictureColour) << width;
        EXPECT_EQ(back.at(l12 - 1, 0), kBackground) << width;

        const int row = ChallengeTextRow(width) * width / 1024;
        struct Text {
            int x, characters, y;
        };
        // "3", "9", "27" on the row and "1:15" on layout row 30.
        const Text texts[] = {{47, 1, row}, {86, 1, row}, {209, 2, row}, {356, 4, 30 * width / 1024}};
        int expectedWhite = 0;
        for (const Text& t : texts) {
            // Only the place of a text is scaled, for example 47 * 640 / 1024 = 29. The glyphs
            // keep their 4 x 6 pixels, so the end of a text is found with unscaled widths.
            const int x = t.x * width / 1024;
            EXPECT_EQ(back.at(x, t.y), kWhite) << width << " x " << t.x;
            EXPECT_EQ(back.at(x + 4 * t.characters - 1, t.y + 5), kWhite) << width << " x " << t.x;
            EXPECT_NE(back.at(x - 1, t.y), kWhite) << width << " x " << t.x;
            EXPECT_NE(back.at(x, t.y - 1), kWhite) << width << " x " << t.x;
            EXPECT_NE(back.at(x + 4 * t.characters, t.y), kWhite) << width << " x " << t.x;
            expectedWhite += 24 * t.characters;
        }
        // Solid glyphs make 24 white pixels per character. The total shows that nothing else was
        // written and that no two texts overlap.
        EXPECT_EQ(Count(kWhite), expectedWhite) << width;
    }
}

// ---------------------------------------------------------------------------
// Tension meter

TEST(FishingDrawTension, BarRows) {
    struct Case {
        double tension, strength;
        int rows;
    };
    // The rows are the whole part of 638 * tension / strength: 9.99 of 10 gives 637. Tension above
    // the strength stays at the full 638, and a strength of zero or less gives no rows, so no
    // division by zero can show up as a bar.
    const Case cases[] = {{5.0, 10.0, 319}, {10.0, 10.0, 638}, {25.0, 10.0, 638}, {9.99, 10.0, 637},
                          {0.0, 10.0, 0},   {-2.0, 10.0, 0},   {5.0, 0.0, 0},     {5.0, -1.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(TensionBarRows(c.tension, c.strength), c.rows) << c.tension;
}

TEST_F(FishingDrawTest, TensionBarGrowsUpFromRow703) {
    struct Case {
        int width;
        double tension;
        int top, bottom, left, right;
    };
    // The bar stands on row 703, which is itself not painted, and grows upwards. At 640 that row
    // becomes 439 and half of the 398 rows is 199, so the bar covers rows 240 to 438; its 20
    // columns become 12.
    const Case cases[] = {
        {1024, 5.0, 703 - 319, 702, 989, 1008},
        {1024, 12.0, 703 - 638, 702, 989, 1008},
        // 640: rows 199 .. 398 of the 399-row picture from row 240 down to 438.
        {640, 5.0, 240, 438, 618, 629},
    };
    for (const Case& c : cases) {
        Screen(c.width, c.width * 3 / 4);
        SolidSlot(kPicTensionBar, 21, 639, kPictureColour);
        // The drag mark's white lines cross the bar at layout row 512.
        DrawTensionMeter(c.tension, 3.0, 10.0);
        const Box b = Extent(kPictureColour);
        EXPECT_EQ(b.top, c.top) << c.width << " " << c.tension;
        EXPECT_EQ(b.bottom, c.bottom) << c.width << " " << c.tension;
        EXPECT_EQ(b.left, c.left) << c.width << " " << c.tension;
        EXPECT_EQ(b.right, c.right) << c.width << " " << c.tension;
        int inside = 0;
        // Counts the bar's pixels together with the white ones lying over it, so a gap inside the
        // box would make the sum too small.
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                inside += back.at(x, y) == kPictureColour || back.at(x, y) == kWhite;
        EXPECT_EQ(inside, (b.bottom - b.top + 1) * (b.right - b.left + 1)) << c.width << " " << c.tension;
        // Each of the two white lines starts one column to the left of the bar, at 988 against 989
        // in the 1024 layout. That puts exactly two white pixels outside the box.
        EXPECT_EQ(Count(kPictureColour) + Count(kWhite), inside + 2) << c.width << " " << c.tension;
    }

    // No tension: no bar.
    Screen(1024, 768);
    SolidSlot(kPicTensionBar, 21, 639, kPictureColour);
    DrawTensionMeter(0.0, 0.0, 10.0);
    EXPECT_EQ(Count(kPictureColour), 0);
}

// With no tension there is no bar to hide anything, so frame, drag picture and white lines can be
// checked alone. The drag is measured on the bar's scale: 638 * 2.5 / 10 = 159.5, cut to 159 rows
// above the foot.
TEST_F(FishingDrawTest, TensionGaugeAndDragMark) {
    SolidSlot(kPicTensionFrame, 50, 668, kOtherColour);
    SolidSlot(kPicDragMark, 12, 8, kPictureColour);
    // Drag of a quarter of the strength: m = 159.
    DrawTensionMeter(0.0, 2.5, 10.0);
    EXPECT_EQ(back.at(974, 50), kOtherColour);
    EXPECT_EQ(back.at(973, 50), kBackground);
    EXPECT_EQ(back.at(874, 678 - 159), kPictureColour);
    EXPECT_EQ(back.at(874, 677 - 159), kBackground);
    for (const int row : {703 - 159 - 1, 703 - 159 + 1}) {
        EXPECT_EQ(back.at(988, row), kWhite) << row;
        EXPECT_EQ(back.at(1007, row), kWhite) << row;
        EXPECT_NE(back.at(1008, row), kWhite) << row;
    }
    // The two lines enclose the drag's exact row, 544, and leave it free. With 20 columns each,
    // they account for the 40 white pixels counted next.
    EXPECT_NE(back.at(990, 703 - 159), kWhite);
    EXPECT_EQ(Count(kWhite), 2 * 20);
}

// ---------------------------------------------------------------------------
// Pointer and net

int gSamples = 0;
// The sample callback takes no arguments, so what it sees is kept in file-wide variables. It reads
// the shared panel, which means a test has to pass Panel() itself to PointerAndNet for these
// values to mean anything.
int gPhaseAtSample = -1;
// Filled from netX, which holds the row of the net's upper edge; netY holds the row of the pointer
// picture.
int gNetRowAtSample = 0;
void CountSample() {
    ++gSamples;
    gPhaseAtSample = Panel().netPhase;
    gNetRowAtSample = Panel().netX;
}

// Adds the pointer picture, the net and the pointer sprite, each recognisable by its colour. The
// counters outlive a test, so they are cleared before each one.
class FishingDrawNet : public FishingDrawTest {
  protected:
    void SetUp() override {
        FishingDrawTest::SetUp();
        gSamples = 0;
        gPhaseAtSample = -1;
        SolidSlot(kPicPointer, 10, 10, kPictureColour);
        SolidSlot(kPicNet, 50, 120, kOtherColour);
        WritePicture("images/sprite.bmp", 8, 8,
                     [](int x, int y) { return x == 0 && y == 0 ? kKey : kWhite; });
        ASSERT_EQ(LoadPointer("images\\sprite.bmp"), 1);
    }
};

// Follows one sweep frame by frame: the pointer picture leaves at the lower edge, the net dips in
// from above at the right side, one sample is taken, the net withdraws and the pointer returns.
TEST_F(FishingDrawNet, FullSweepTakesOneSample) {
    TacklePanel& panel = Panel();
    panel.panelOpen = true;
    panel.netPhase = 1;
    panel.netY = 300;

    std::vector<int> phases{1};
    int frames = 0;
    // The limit ends the test with failed checks instead of hanging if the phases should stop
    // advancing.
    while (frames < 200) {
        FillSurface(back, kBackground);
        // PointerAndNet moves the row and the phase in the same call that draws, so both are saved
        // first to tell what this frame should show.
        const int before = panel.netPhase;
        const int netRow = panel.netY;
        PointerAndNet(panel, 40, 300, true, CountSample);
        ++frames;
        const int after = panel.netPhase;
        // Records changes only, so phases lasting several frames appear once and the list can be
        // compared with the expected order.
        if (after != phases.back()) phases.push_back(after);

        const bool drewPointer = Count(kPictureColour) > 0;
        const bool drewNet = Count(kOtherColour) > 0;
        EXPECT_EQ(Count(kWhite), 0) << "the sprite is not the net's pointer";
        if (before == 1 && after == 1) {
            EXPECT_EQ(back.at(40, netRow + 30), kPictureColour) << frames;
            EXPECT_FALSE(drewNet);
        } else if (before == 4 || (before == 5 && after == 5)) {
            // The frame that turns from 4 to 5 still draws the net, unlike the other turns. While
            // the net withdraws, netX drops below 0 and its upper part is cut off, so the first
            // visible row is then 0.
            EXPECT_FALSE(drewPointer);
            EXPECT_EQ(back.at(1024 - 50, std::max(panel.netX, 0)), kOtherColour) << frames;
            EXPECT_EQ(back.at(1024 - 51, std::max(panel.netX, 0)), kBackground) << frames;
        } else if (before == 8 && after == 8) {
            EXPECT_EQ(back.at(40, netRow - 30), kPictureColour) << frames;
        } else {
            // The turns 1 -> 2, 5 -> 6 and 8 -> 0 and the resting phases draw nothing.
            EXPECT_FALSE(drewPointer || drewNet) << "phase " << before << " -> " << after;
        }
        if (after == 0) break;
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(gSamples, 1);
    // The callback runs while the panel is still in phase 4 with the net at its lowest row, 80;
    // the step to phase 5 comes after it.
    EXPECT_EQ(gPhaseAtSample, 4);
    EXPECT_EQ(gNetRowAtSample, 80);
    // 16 frames out (300 + 16 * 30 > 768), 2 resting, 3 dipping in, 5 out, 2 resting, 2 back.
    EXPECT_EQ(frames, 16 + 2 + 3 + 5 + 2 + 2);

    // Idle with the box open: picture 3 at the pointer.
    FillSurface(back, kBackground);
    PointerAndNet(panel, 40, 300, true, CountSample);
    EXPECT_EQ(back.at(40, 300), kPictureColour);
    EXPECT_EQ(panel.netPhase, 0);
    EXPECT_EQ(gSamples, 1);
}

// Walks through the conditions under which the net may move. When they are not met the phase and
// position must stay as they are, so that an interrupted sweep goes on later from the same place.
TEST_F(FishingDrawNet, WhoGetsThePointer) {
    TacklePanel& panel = Panel();
    panel.netPhase = 4;
    panel.netX = 40;
    panel.netY = 790;

    // The rod is steered: nothing at all, the net waits.
    PointerAndNet(panel, 40, 300, false, CountSample);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(panel.netPhase, 4);
    EXPECT_EQ(panel.netX, 40);

    // Panel up, box closed: the pointer sprite, the net still waits.
    panel.panelOpen = true;
    PointerAndNet(panel, 40, 300, false, CountSample);
    // Looks one pixel in from the pointer position because the sprite's top-left pixel is the key
    // colour and is not drawn.
    EXPECT_EQ(back.at(41, 301), kWhite);
    EXPECT_EQ(Count(kOtherColour) + Count(kPictureColour), 0);
    EXPECT_EQ(panel.netPhase, 4);

    // Box open with the panel down: only once the box has stopped sliding.
    panel.panelOpen = false;
    panel.slideStep = 150;
    FillSurface(back, kBackground);
    PointerAndNet(panel, 40, 300, true, CountSample);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(panel.netX, 40);
    panel.slideStep = 0;
    PointerAndNet(panel, 40, 300, true, CountSample);
    EXPECT_EQ(panel.netX, 80);
    EXPECT_EQ(back.at(1024 - 50, 80), kOtherColour);
    // Reaching row 80 takes no sample yet; that happens on the following step, the one that would
    // go past it.
    EXPECT_EQ(gSamples, 0);
}

TEST_F(FishingDrawNet, StepsScaleWithTheScreen) {
    Screen(640, 480);
    SolidSlot(kPicPointer, 10, 10, kPictureColour);
    TacklePanel& panel = Panel();
    panel.panelOpen = true;
    panel.netPhase = 1;
    panel.netY = 470;
    PointerAndNet(panel, 10, 470, true, CountSample);
    // From 470 the row goes to 488, past the 480-row screen, so this single step already ends
    // phase 1.
    EXPECT_EQ(panel.netY, 488);  // 30 layout pixels are 18
    EXPECT_EQ(panel.netPhase, 2);

    panel.netPhase = 4;
    panel.netX = 0;
    int frames = 0;
    while (panel.netPhase == 4 && frames++ < 10) PointerAndNet(panel, 10, 470, true, CountSample);
    // The phase is tested before frames is increased, so the count stops at the number of calls
    // made. The third call takes the sample and leaves the net where it was, at 50.
    EXPECT_EQ(frames, 3);  // 25, 50, then 75 would pass 50
    EXPECT_EQ(panel.netX, 50);
    EXPECT_EQ(gSamples, 1);

    panel.netPhase = 8;
    panel.netY = 488;
    PointerAndNet(panel, 10, 470, true, CountSample);
    // Two steps of 18 bring the row from 488 to 470 and then to 452. The first is still beyond
    // 467, the second is not and ends the sweep.
    EXPECT_EQ(panel.netPhase, 8);  // 470 is still below 480 - 13
    PointerAndNet(panel, 10, 470, true, CountSample);
    EXPECT_EQ(panel.netPhase, 0);
}

}  // namespace
