// The image store: registering, lazy loading with scaling and sharing,
// freeing, drawing with the clipped blit, backgrounds and display loss.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics_test_support.h"
#include "platform/graphics.h"

using namespace gfxtest;

namespace {

// One row of the scaling table: a screen size, the unscaled flag, and the size that a 1024 x 768
// picture must have once it is loaded on that screen.
struct ScaleCase {
    int screenWidth, screenHeight;
    bool unscaled;
    int width, height;
};

class GraphicsScaling : public GraphicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GraphicsScaling, PicturesScaleByScreenWidthOnBothAxes) {
    const ScaleCase c = GetParam();
    // Changing the screen resets the whole store, so this has to come before the pictures are
    // registered.
    SetUpScreen(c.screenWidth, c.screenHeight);
    WriteSolid("images/big.bmp", 1024, 768, kGrey);
    // Tall pictures scale by the width too: 100 x 400 at 800 becomes 78 x 312.
    WriteSolid("images/tall.bmp", 100, 400, kGrey);
    ASSERT_EQ(RegisterImage(1, "images\\big.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(2, "images\\tall.bmp", 0, 0), 1);
    // The flag goes between the two steps around it: a fresh registration clears it, and the load
    // is where the size is decided.
    SetImageUnscaled(1, c.unscaled);
    SetImageUnscaled(2, c.unscaled);
    EXPECT_EQ(LoadImage(1), 1);
    EXPECT_EQ(LoadImage(2), 1);
    EXPECT_EQ(ImageWidth(1), c.width);
    EXPECT_EQ(ImageHeight(1), c.height);
    // This is an assertion that stops the test because the lines below read through the pointer.
    ASSERT_NE(ImageSurface(1), nullptr);
    EXPECT_EQ(ImageSurface(1)->width, c.width);
    EXPECT_EQ(ImageSurface(1)->height, c.height);
    // The far corner shows that the scaled picture is filled right to its last column and row.
    EXPECT_EQ(ImageSurface(1)->at(c.width - 1, c.height - 1), kGrey);
    // Multiplying before dividing keeps the integer arithmetic useful, since 100 / 1024 alone
    // would be 0. The fraction is cut off: at 640 the tall picture becomes 62 x 250, from 62.5 and
    // 250.
    const int tallWidth = c.unscaled ? 100 : c.screenWidth * 100 / 1024;
    const int tallHeight = c.unscaled ? 400 : c.screenWidth * 400 / 1024;
    EXPECT_EQ(ImageWidth(2), tallWidth);
    EXPECT_EQ(ImageHeight(2), tallHeight);
}

// The first three rows scale 1024 x 768 to the screen exactly. The last two set the unscaled flag
// and must keep the file's size, although the picture is then larger than the screen.
INSTANTIATE_TEST_SUITE_P(Screens, GraphicsScaling,
                         ::testing::Values(ScaleCase{1024, 768, false, 1024, 768},
                                           ScaleCase{800, 600, false, 800, 600},
                                           ScaleCase{640, 480, false, 640, 480},
                                           ScaleCase{800, 600, true, 1024, 768},
                                           ScaleCase{640, 480, true, 1024, 768}));

// A picture whose pixel says where it came from.
Surface Numbered(int w, int h) {
    // Each pixel holds 1 + x + 100 * y, which stays unique while the picture is at most 100 wide.
    // For 40 x 10 the values run from 1 to 940, so none can be mistaken for the white fill or for
    // black.
    Surface s;
    ResizeSurface(s, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set(x, y, static_cast<uint16_t>(1 + x + 100 * y));
    return s;
}

// The value Numbered stores at a source pixel. The two formulas must stay the same, or the probes
// compare against the wrong pixel.
uint16_t Number(int sx, int sy) {
    return static_cast<uint16_t>(1 + sx + 100 * sy);
}

// One blit onto the 100 x 50 screen: where the source rectangle is placed, and four points to look
// at afterwards.
struct ClipCase {
    const char* what;
    int x, y;
    Rect rect;
    // Destination pixels and the source pixel each must show (-1: untouched).
    struct Probe {
        int dx, dy, sx, sy;
    } probes[4];
};

TEST_F(GraphicsTest, BlitClipsAtTheScreenEdgesAndNeverDrawsTheLastColumnOrRow) {
    SetUpScreen(100, 50);
    const Surface source = Numbered(40, 10);
    // The rectangles are left, top, right, bottom, with right and bottom exclusive. The
    // sub-rectangle {10, 2, 20, 4} is 10 x 2 pixels, so at 5,5 it covers columns 5 to 14 and rows
    // 5 and 6. With x = -20 the first 20 source columns fall off, and screen pixel 0,0 shows
    // source pixel 20,0, which is 21. At x = 60 the picture would end at column 99, the last one,
    // and that column stays white.
    const ClipCase cases[] = {
        {"inside",
         10,
         5,
         {0, 0, 40, 10},
         {{10, 5, 0, 0}, {49, 14, 39, 9}, {50, 5, -1, -1}, {10, 15, -1, -1}}},
        {"left edge loses 20 columns",
         -20,
         0,
         {0, 0, 40, 10},
         {{0, 0, 20, 0}, {19, 9, 39, 9}, {20, 0, -1, -1}, {0, 10, -1, -1}}},
        {"top edge loses 4 rows",
         0,
         -4,
         {0, 0, 40, 10},
         {{0, 0, 0, 4}, {39, 5, 39, 9}, {0, 6, -1, -1}, {40, 0, -1, -1}}},
        {"right edge reaching the width loses the last column",
         60,
         0,
         {0, 0, 40, 10},
         {{60, 0, 0, 0}, {98, 0, 38, 0}, {99, 0, -1, -1}, {98, 9, 38, 9}}},
        {"far right keeps what is left of the screen",
         90,
         0,
         {0, 0, 40, 10},
         {{90, 0, 0, 0}, {98, 3, 8, 3}, {99, 3, -1, -1}, {89, 3, -1, -1}}},
        {"bottom edge never draws the last row",
         0,
         40,
         {0, 0, 40, 10},
         {{0, 40, 0, 0}, {0, 48, 0, 8}, {0, 49, -1, -1}, {39, 48, 39, 8}}},
        {"sub-rectangle",
         5,
         5,
         {10, 2, 20, 4},
         {{5, 5, 10, 2}, {14, 6, 19, 3}, {15, 5, -1, -1}, {5, 7, -1, -1}}},
        {"entirely off the left",
         -40,
         0,
         {0, 0, 40, 10},
         {{0, 0, -1, -1}, {39, 9, -1, -1}, {0, 5, -1, -1}, {5, 0, -1, -1}}},
        {"rectangle past the picture is refused",
         0,
         0,
         {0, 0, 41, 10},
         {{0, 0, -1, -1}, {39, 9, -1, -1}, {1, 1, -1, -1}, {2, 2, -1, -1}}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one back buffer, so it is filled again each time. Otherwise pixels from
        // the previous case would spoil the probes that expect white.
        FillSurface(back, kWhite);
        BlitClipped(&source, &back, c.x, c.y, c.rect, false);
        for (const auto& p : c.probes) {
            // A negative source column marks a pixel the blit must leave alone, and the source row
            // is then ignored.
            const uint16_t want = p.sx < 0 ? kWhite : Number(p.sx, p.sy);
            EXPECT_EQ(back.at(p.dx, p.dy), want) << "at " << p.dx << "," << p.dy;
        }
    }
}

TEST_F(GraphicsTest, KeyedBlitLeavesKeyColouredPixelsAndSmallDestinationsStayInBounds) {
    SetUpScreen(100, 50);
    Surface sprite = Filled(4, 4, kBlue);
    sprite.set(1, 1, kRed);
    // The corner has to be coloured before the next line, which takes the key from that pixel.
    sprite.set(0, 0, kGreen);  // the key
    KeySurfaceFromTopLeft(sprite);
    FillSurface(back, kWhite);
    BlitClipped(&sprite, &back, 10, 10, Rect{0, 0, 4, 4}, true);
    EXPECT_EQ(back.at(10, 10), kWhite);
    EXPECT_EQ(back.at(11, 11), kRed);
    // This pixel comes from 2,0 of the sprite, in the same row as the key pixel, so the key drops
    // single pixels and not whole rows.
    EXPECT_EQ(back.at(12, 10), kBlue);
    // The same sprite unkeyed copies the key colour too.
    BlitClipped(&sprite, &back, 10, 10, Rect{0, 0, 4, 4}, false);
    EXPECT_EQ(back.at(10, 10), kGreen);

    // A button-sized destination is cut at its own edges (ASan would object otherwise).
    Surface small = Filled(3, 2, kWhite);
    const Surface big = Filled(20, 20, kRed);
    // Of the 20 x 20 source, just columns 1 and 2 of row 1 fit into the 3 x 2 destination. The
    // corner 2,1 is expected to be red, so the unpainted last column and row of the screen cases
    // do not apply to this destination.
    BlitClipped(&big, &small, 1, 1, Rect{0, 0, 20, 20}, false);
    EXPECT_EQ(small.at(0, 0), kWhite);
    EXPECT_EQ(small.at(2, 1), kRed);
}

TEST_F(GraphicsTest, DrawImageFlushRightAndSourceRectangleDefaults) {
    SetUpScreen(800, 600);
    WriteSolid("images/badge.bmp", 128, 64, kRed);  // 100 x 50 at this width
    ASSERT_EQ(RegisterImage(5, "images\\badge.bmp", 0, 0), 1);
    // Nothing has called LoadImage, so drawing has to load the registered slot itself. Flush right
    // puts the left edge at 800 - 100 = 700, and a source rectangle of zeros stands for the whole
    // picture.
    DrawImage(5, kFlushRight, 10, 0, 0, 0, 0);
    EXPECT_EQ(ImageWidth(5), 100);
    EXPECT_EQ(back.at(699, 10), 0);
    EXPECT_EQ(back.at(700, 10), kRed);
    EXPECT_EQ(back.at(798, 59), kRed);
    EXPECT_EQ(back.at(799, 10), 0);  // the last column is never drawn
    // The picture covers rows 10 to 59, so row 60 is the first one below it.
    EXPECT_EQ(back.at(700, 60), 0);

    EraseScreenWhite();
    // Left 10, top 20 and right 30 with the height of 50 as bottom give a part of 20 x 30 pixels.
    // Drawn at 0,0 it ends at 19,29.
    DrawImage(5, 0, 0, 10, 20, 30, 0);  // bottom 0 means the picture's height
    EXPECT_EQ(back.at(19, 29), kRed);
    EXPECT_EQ(back.at(20, 0), kWhite);
    EXPECT_EQ(back.at(0, 30), kWhite);

    // Slots outside the store and unloaded slots draw nothing.
    EraseScreenWhite();
    DrawImage(1000, 0, 0, 0, 0, 0, 0);
    // Slot 6 has no registered file, unlike slot 5 above, which was registered and was loaded by
    // the draw.
    DrawImage(6, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(back.at(0, 0), kWhite);
}

TEST_F(GraphicsTest, SameFileLoadsOnceAndFreeingOneEmptiesTheOther) {
    WriteSolid("images/tree.bmp", 64, 32, kGreen);
    ASSERT_EQ(RegisterImage(3, "images\\tree.bmp", 0, 0), 1);
    // The second name differs in case, and the slots must still be seen as holding the same file.
    // The name check in RegisterImage is stricter and does tell case apart.
    ASSERT_EQ(RegisterImage(7, "IMAGES\\Tree.BMP", 0, 1), 1);
    EXPECT_EQ(LoadImage(3), 1);
    ASSERT_TRUE(folder.exists("images/tree.bmp"));
    std::filesystem::remove(folder.file("images/tree.bmp"));
    // Taken from slot 3 without reading the (now missing) file; such a load returns 0.
    EXPECT_EQ(LoadImage(7), 0);
    EXPECT_EQ(ImageSlotAt(7).state, kImageLoaded);
    EXPECT_EQ(ImageSurface(7), ImageSurface(3));
    EXPECT_EQ(ImageWidth(7), 64);
    EXPECT_EQ(LoadImage(7), 1);  // already loaded

    // Slot 7 borrowed its surface from slot 3, so it has to be emptied along with the lender
    // instead of keeping a pointer to a picture it does not own.
    FreeImage(3);
    EXPECT_EQ(ImageSlotAt(3).state, kImageEmpty);
    // Freeing a loaded slot also drops its file name. A slot that was registered but not loaded
    // keeps the name when freed.
    EXPECT_EQ(ImageSlotAt(3).fileName[0], '\0');
    EXPECT_EQ(ImageSlotAt(7).state, kImageEmpty);
    EXPECT_EQ(ImageSurface(7), nullptr);
}

TEST_F(GraphicsTest, TheHighestLowerLoadedSlotLendsItsPicture) {
    WriteSolid("images/sky.bmp", 512, 256, kBlue);
    // The screen is half of 1024 wide, so the 512 x 256 file loads at a width of 512 * 512 / 1024
    // = 256. The scaled and unscaled copies can then be told apart by width.
    SetGraphicsScreenSize(512, 384);
    ASSERT_EQ(RegisterImage(2, "images\\sky.bmp", 0, 0), 1);
    EXPECT_EQ(LoadImage(2), 1);
    EXPECT_EQ(ImageWidth(2), 256);
    ASSERT_EQ(RegisterImage(1, "images\\sky.bmp", 0, 0), 1);
    SetImageUnscaled(1, true);
    EXPECT_EQ(LoadImage(1), 1);  // nothing below it: its own picture
    EXPECT_EQ(ImageWidth(1), 512);
    ASSERT_EQ(RegisterImage(4, "images\\sky.bmp", 0, 0), 1);
    // Slots 1 and 2 both hold the file below slot 4, at widths 512 and 256. The search must settle
    // on slot 2, the nearer one, and take its picture at the size it already has.
    EXPECT_EQ(LoadImage(4), 0);
    EXPECT_EQ(ImageSurface(4), ImageSurface(2));
    EXPECT_EQ(ImageWidth(4), 256);
}

TEST_F(GraphicsTest, FlyPicturesNeverShareASurface) {
    WriteSolid("flies/c0000_ant/fly.bmp", 32, 32, kRed);
    ASSERT_EQ(RegisterImage(10, "flies\\c0000_ant\\fly.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(11, "flies\\c0000_ant\\fly.bmp", 0, 0), 1);
    // Both loads return 1, which means both read the file, where an ordinary second load of the
    // same name returns 0. Freeing slot 10 therefore leaves slot 11 loaded.
    EXPECT_EQ(LoadImage(10), 1);
    EXPECT_EQ(LoadImage(11), 1);
    EXPECT_NE(ImageSurface(10), ImageSurface(11));
    FreeImage(10);
    EXPECT_EQ(ImageSlotAt(11).state, kImageLoaded);
}

TEST_F(GraphicsTest, RegisterKeepsASlotLoadedUnderTheSameName) {
    WriteSolid("a.bmp", 16, 16, kRed);
    WriteSolid("b.bmp", 16, 16, kBlue);
    // Three refusals that return 0: one slot past the end, a negative slot, and a name of 300
    // characters.
    EXPECT_EQ(RegisterImage(kImageSlots, "a.bmp", 0, 0), 0);
    EXPECT_EQ(RegisterImage(-1, "a.bmp", 0, 0), 0);
    EXPECT_EQ(RegisterImage(0, std::string(300, 'x').c_str(), 0, 0), 0);

    ASSERT_EQ(RegisterImage(0, "a.bmp", 4, 0), 1);
    SetImageUnscaled(0, true);
    ASSERT_EQ(LoadImage(0), 1);
    // Same name (case-sensitive): stays loaded, flags kept.
    EXPECT_EQ(RegisterImage(0, "a.bmp", 2, 1), 1);
    EXPECT_EQ(ImageSlotAt(0).state, kImageLoaded);
    // The second registration asked for number 2 and keyed 1, but a slot already loaded under that
    // name ignores the new values.
    EXPECT_EQ(ImageSlotAt(0).number, 4);
    EXPECT_EQ(ImageSlotAt(0).unscaled, 1);
    // Another spelling is another name: registered afresh, unscaled cleared.
    EXPECT_EQ(RegisterImage(0, "A.bmp", 2, 1), 1);
    EXPECT_EQ(ImageSlotAt(0).state, kImageRegistered);
    EXPECT_EQ(ImageSlotAt(0).number, 2);
    EXPECT_EQ(ImageSlotAt(0).keyed, 1);
    EXPECT_EQ(ImageSlotAt(0).unscaled, 0);

    // A registered slot freed keeps its name; registering it again is enough.
    ASSERT_EQ(RegisterImage(1, "b.bmp", 0, 0), 1);
    FreeImage(1);
    EXPECT_EQ(ImageSlotAt(1).state, kImageEmpty);
    EXPECT_STREQ(ImageSlotAt(1).fileName, "b.bmp");
    EXPECT_EQ(RegisterImage(1, "b.bmp", 0, 0), 1);
    EXPECT_EQ(ImageSlotAt(1).state, kImageRegistered);

    // After a reset and before another set-up, registering and loading return 0 and the width
    // reads as 0.
    GraphicsReset();
    EXPECT_EQ(RegisterImage(0, "a.bmp", 0, 0), 0);
    EXPECT_EQ(LoadImage(0), 0);
    EXPECT_EQ(ImageWidth(0), 0);
}

TEST_F(GraphicsTest, ASlotReusesItsSurfaceWhenTheSizeIsUnchanged) {
    WriteSolid("a.bmp", 64, 32, kRed);
    WriteSolid("b.bmp", 64, 32, kBlue);
    WriteSolid("c.bmp", 32, 32, kGreen);
    ASSERT_EQ(RegisterImage(2, "a.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(2), 1);
    // The address is kept to show that registering another file in the slot and loading it at the
    // same 64 x 32 size paints into the existing surface.
    const Surface* first = ImageSurface(2);
    ASSERT_EQ(RegisterImage(2, "b.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(2), 1);
    EXPECT_EQ(ImageSurface(2), first);
    EXPECT_EQ(ImageSurface(2)->at(0, 0), kBlue);
    ASSERT_EQ(RegisterImage(2, "c.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(2), 1);
    // A different size must give a surface of that size. The address is not compared here, because
    // an allocator may hand out the same one again.
    EXPECT_EQ(ImageSurface(2)->width, 32);
    EXPECT_EQ(ImageSurface(2)->at(0, 0), kGreen);
}

TEST_F(GraphicsTest, ReusingASurfaceNeverRepaintsAnotherSlotsPicture) {
    WriteSolid("a.bmp", 64, 32, kRed);
    WriteSolid("b.bmp", 64, 32, kBlue);
    ASSERT_EQ(RegisterImage(1, "a.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(2, "a.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(1), 1);
    ASSERT_EQ(LoadImage(2), 0);  // shares slot 1's surface
    ASSERT_EQ(RegisterImage(2, "b.bmp", 0, 0), 1);
    // Slot 2 last pointed at slot 1's surface, and the new picture has the same size. Reusing that
    // surface would turn slot 1 blue, so slot 2 needs one of its own.
    ASSERT_EQ(LoadImage(2), 1);
    EXPECT_NE(ImageSurface(2), ImageSurface(1));
    EXPECT_EQ(ImageSurface(1)->at(0, 0), kRed);
    EXPECT_EQ(ImageSurface(2)->at(0, 0), kBlue);
}

TEST_F(GraphicsTest, KeyedSlotsKeyOnTheirTopLeftPixelAndReloadReadsTheFileAgain) {
    WritePicture("k.bmp", 8, 8, [](int x, int y) { return x == 0 && y == 0 ? kGreen : kRed; });
    ASSERT_EQ(RegisterImage(0, "k.bmp", 0, 1), 1);
    SetImageUnscaled(0, true);
    ASSERT_EQ(LoadImage(0), 1);
    EXPECT_TRUE(ImageSurface(0)->keyed);
    EXPECT_EQ(ImageSurface(0)->key, kGreen);
    EraseScreenWhite();
    // The slot was registered as keyed, so drawing it leaves out the green corner and the white
    // below shows through.
    DrawImage(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(back.at(0, 0), kWhite);
    EXPECT_EQ(back.at(1, 0), kRed);

    // The file changes on disk while the slot is loaded, so the blue pixel can come just from
    // reading the file again.
    WriteSolid("k.bmp", 8, 8, kBlue);
    EXPECT_EQ(ReloadImage(0), 1);
    EXPECT_EQ(ImageSurface(0)->at(3, 3), kBlue);
    EXPECT_EQ(ReloadImage(1), 0);  // nothing loaded there
}

TEST_F(GraphicsTest, FirstFreeSlotAndPreload) {
    WriteSolid("a.bmp", 8, 8, kRed);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(RegisterImage(i, "a.bmp", 0, 0), 1);
    EXPECT_EQ(FirstFreeSlot(0), 3);
    EXPECT_EQ(FirstFreeSlot(1), 3);
    EXPECT_EQ(FirstFreeSlot(500), 500);
    // 999 is the last slot, so a search starting there has nowhere further to go.
    ASSERT_EQ(RegisterImage(999, "a.bmp", 0, 0), 1);
    EXPECT_EQ(FirstFreeSlot(999), 999);  // none free from there: the start itself
    // Both ends of the range are included. The three slots name the same file, so the later ones
    // may be filled by sharing, and they must still count as loaded.
    Preload(0, 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ImageSlotAt(i).state, kImageLoaded) << i;
    EXPECT_EQ(ImageSlotAt(999).state, kImageRegistered);
}

TEST_F(GraphicsTest, FreeingReleasesPicturesAndTellsTheModulesBuiltOnTheStore) {
    // Static variables can be used in a lambda without being captured, and a lambda without
    // captures converts to a plain function pointer. They keep their values between runs, so they
    // are zeroed below.
    static int freedImages, freedAll;
    freedImages = freedAll = 0;
    SetFreeImagesCallback([] { ++freedImages; });
    SetFreeAllCallback([] { ++freedAll; });
    WriteSolid("a.bmp", 8, 8, kRed);
    ASSERT_EQ(RegisterImage(0, "a.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(1, "missing.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(0), 1);
    EXPECT_EQ(LoadImage(1), 0);
    // LoadImage also returns 0 when it shares a surface, so the state is what tells a failed load
    // from a borrowed picture.
    EXPECT_EQ(ImageSlotAt(1).state, kImageFailed);
    // The range includes slot 1, and the callback runs once for the call, not once for each slot.
    FreeImages(0, 1);
    EXPECT_EQ(freedImages, 1);
    EXPECT_EQ(ImageSlotAt(0).state, kImageEmpty);
    EXPECT_EQ(ImageSlotAt(0).surface, nullptr);  // unshared: released
    EXPECT_EQ(ImageSlotAt(1).state, kImageEmpty);
    EXPECT_EQ(ImageSlotAt(1).fileName[0], '\0');

    WriteSolid("bg.bmp", 16, 16, kBlue);
    ASSERT_EQ(LoadBackground1("bg.bmp", 0, 0, 0, 0), 1);
    ASSERT_EQ(LoadBackground2("bg.bmp", 0, 0, 0, 0), 1);
    ASSERT_EQ(RegisterImage(0, "a.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(1, "a.bmp", 0, 0), 1);
    // Both slots name the same file, so FreeAll meets a shared surface here and has to clear the
    // pointer in both slots.
    Preload(0, 1);
    FreeAll();
    EXPECT_EQ(freedAll, 1);
    EXPECT_TRUE(Background1()->empty());
    EXPECT_TRUE(Background2()->empty());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ImageSlotAt(i).state, kImageEmpty);
        EXPECT_EQ(ImageSlotAt(i).surface, nullptr);
    }
}

TEST_F(GraphicsTest, BackgroundsFillTheScreenAndTheSecondFallsBackToTheFirst) {
    SetUpScreen(320, 240);
    // Stretched from 64 to 320 columns, each source column becomes 5 wide. The colour changes at
    // 32 * 5 = 160, which is why columns 159 and 160 are checked.
    WritePicture("bg1.bmp", 64, 48, [](int x, int) { return x < 32 ? kRed : kBlue; });
    WriteSolid("bg2.bmp", 10, 10, kGreen);
    EXPECT_EQ(DrawBackground1(), 0);  // nothing loaded yet
    ASSERT_EQ(LoadBackground1("bg1.bmp", 0, 0, 0, 0), 1);
    EraseScreenWhite();
    EXPECT_EQ(DrawBackground2(), 1);  // empty: background 1
    EXPECT_EQ(back.at(0, 0), kRed);
    EXPECT_EQ(back.at(159, 239), kRed);
    EXPECT_EQ(back.at(160, 0), kBlue);
    EXPECT_EQ(back.at(319, 239), kBlue);  // a full copy, not a clipped blit
    ASSERT_EQ(LoadBackground2("bg2.bmp", 0, 0, 0, 0), 1);
    EXPECT_EQ(DrawBackground2(), 1);
    EXPECT_EQ(back.at(319, 239), kGreen);
    // A failed load must leave background 2 empty, not showing the green picture it held before.
    EXPECT_EQ(LoadBackground2("missing.bmp", 0, 0, 0, 0), 0);
    EXPECT_TRUE(Background2()->empty());

    FillSurface(back, kGrey);
    back.set(5, 5, kWhite);
    SaveBackground1();
    // The screen is wiped after saving, so the grey and white pixels can return just from the
    // saved copy.
    EraseScreen();
    EXPECT_EQ(DrawBackground1(), 1);
    EXPECT_EQ(back.at(5, 5), kWhite);
    EXPECT_EQ(back.at(6, 5), kGrey);
}

TEST_F(GraphicsTest, ShowPictureDrawsTheOverlayCentredWithItsKey) {
    SetUpScreen(200, 100);
    WriteSolid("pic.bmp", 50, 25, kBlue);
    WritePicture("over.bmp", 20, 10, [](int x, int) { return x < 10 ? kGreen : kRed; });
    // The overlay is stretched to 40 x 20 and starts at (200 - 40) / 2 = 80 and (100 - 20) / 2 =
    // 40. It covers columns 80 to 119 and rows 40 to 59, and its green left half, columns 80 to
    // 99, is left out as the key.
    EXPECT_EQ(ShowPicture("pic.bmp", "over.bmp", 40, 20), 1);
    EXPECT_EQ(gFlips, 2);
    EXPECT_EQ(back.at(0, 0), kBlue);
    EXPECT_EQ(back.at(199, 99), kBlue);
    EXPECT_EQ(back.at(80, 40), kBlue);  // the overlay's key colour (left half)
    EXPECT_EQ(back.at(100, 40), kRed);
    EXPECT_EQ(back.at(119, 59), kRed);
    EXPECT_EQ(back.at(120, 40), kBlue);
}

TEST_F(GraphicsTest, DisplayLossRestoresOnceAndTheFlagReadsOnceThenClears) {
    WriteSolid("a.bmp", 8, 8, kRed);
    ASSERT_EQ(RegisterImage(0, "a.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(0), 1);
    FillSurface(back, kWhite);
    EXPECT_EQ(SurfaceLost(), 0);
    // Restoring empties the store, erases the back buffer, flips once and raises the flag that
    // SurfaceLost reads and clears.
    RestoreAfterLoss();
    EXPECT_EQ(SurfaceLost(), 1);
    EXPECT_EQ(SurfaceLost(), 0);
    EXPECT_EQ(back.at(10, 10), 0);  // erased
    EXPECT_EQ(gFlips, 1);
    EXPECT_EQ(ImageSlotAt(0).state, kImageEmpty);

    // A presenter that loses its device during a flip gets one restore, even
    // though it reports the loss again while the restore flips.
    static int presented;
    presented = 0;
    GraphicsReset();
    GraphicsSetUp(&back, [](const Surface&) {
        ++presented;
        ReportDisplayLost();
    });
    ASSERT_EQ(RegisterImage(0, "a.bmp", 0, 0), 1);
    ASSERT_EQ(LoadImage(0), 1);
    // The first presentation reports a loss, the restore flips again, and the report from that
    // second presentation must be ignored. Without that guard the two would call each other
    // without end.
    Flip();
    EXPECT_EQ(presented, 2);
    EXPECT_EQ(SurfaceLost(), 1);
    EXPECT_EQ(ImageSlotAt(0).state, kImageEmpty);
}

}  // namespace
