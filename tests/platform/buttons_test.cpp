/*
 * Drives the button slots and the mouse pointer end to end: small bitmaps are written to a
 * temporary program folder, loaded into numbered slots, drawn on an in-memory screen and read back
 * pixel by pixel. Flat colours stand for the normal picture, the rollover and the transparent key,
 * so one pixel tells which was drawn. Slots, fonts, graphics and clock are shared by the whole
 * process, so the fixture resets them around a test. The screen comes first, because pictures are
 * scaled to its width when loaded.
 */
#include "platform/buttons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "support/temp_folder.h"

namespace brookvane_test {
// In text_test.cpp.
void WriteTestBmp(const std::string& path, int width, int height,
                  const std::function<uint16_t(int, int)>& colour);
}  // namespace brookvane_test

namespace {

using brookvane_test::WriteTestBmp;

constexpr uint16_t kNormal = Rgb565(20, 10, 5);
constexpr uint16_t kRollover = Rgb565(5, 50, 20);
constexpr uint16_t kKey = Rgb565(31, 0, 31);

class ButtonFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        UseFakeClock();
        ResetButtonsForTests();
        ResetTextForTests();
        Screen(1024, 768);
    }
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        ResetButtonsForTests();
        ResetTextForTests();
        // Null brings the real clock back, so fake time does not leak into a later test.
        SetClockDriver(nullptr);
    }
    void Screen(int width, int height) {
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(screen, width, height));
        GraphicsSetUp(&screen, nullptr);
        SetGraphicsScreenSize(width, height);
    }
    // A picture of one colour, or keyed: its top-left pixel in the key colour.
    void Picture(const std::string& name, int width, int height, uint16_t colour, bool keyCorner = false) {
        // The key colour fills a 2 x 2 corner, so (0, 0) is keyed while (2, 2) already has the
        // picture's colour.
        WriteTestBmp(folder.file(name), width, height,
                     [=](int x, int y) { return keyCorner && x < 2 && y < 2 ? kKey : colour; });
    }
    // A button of 200 x 50 design pixels with its rollover picture in ro\.
    int Button(int n, int x, int y, const std::string& name = "b.bmp") {
        Picture("buttons/" + name, 200, 50, kNormal);
        Picture("buttons/ro/" + name, 200, 50, kRollover);
        // The empty second name sends the loader to the ro folder, and the last argument 0 means
        // no key colour. The result is 1 on success and 0 when the load is refused.
        return LoadButton(("buttons\\" + name).c_str(), "", x, y, n, 0);
    }
    uint16_t Pixel(int x, int y) const { return screen.at(x, y); }

    TempProgramFolder folder;
    Surface screen;
};

using ButtonTest = ButtonFixture;
using PointerTest = ButtonFixture;

struct PlaceCase {
    int screenW, screenH, x, y;
    int width, height, placedX, placedY;
};

TEST_F(ButtonTest, PicturesScaleByScreenWidthAndSpecialPositionsPlaceThem) {
    // Both sides scale by screen width / 1024, rounded down: at 800, 200 x 800 / 1024 = 156 and 50
    // x 800 / 1024 = 39. The special positions use the scaled size: centred x is (800 - 156) / 2 =
    // 322, and bottom y leaves one pixel free, 600 - 39 - 1 = 560.
    const PlaceCase cases[] = {
        {1024, 768, 30, 40, 200, 50, 30, 40},
        {800, 600, 0, 0, 156, 39, 0, 0},
        {640, 480, 0, 0, 125, 31, 0, 0},
        {1024, 768, kCentreX, kBottomY, 200, 50, 412, 717},
        {800, 600, kCentreX, kBottomY, 156, 39, 322, 560},
    };
    for (const PlaceCase& t : cases) {
        Screen(t.screenW, t.screenH);
        ASSERT_EQ(Button(0, t.x, t.y), 1) << t.screenW;
        const ButtonSlot& b = ButtonSlotAt(0);
        EXPECT_EQ(b.width, t.width) << t.screenW;
        EXPECT_EQ(b.height, t.height) << t.screenW;
        EXPECT_EQ(b.normal.width, t.width) << t.screenW;
        EXPECT_EQ(b.rollover.height, t.height) << t.screenW;
        EXPECT_EQ(b.x, t.placedX) << t.screenW;
        EXPECT_EQ(b.y, t.placedY) << t.screenW;
        EXPECT_EQ(b.visible, 1);
    }
}

TEST(ButtonRollover, FolderRoGoesBeforeTheFileName) {
    EXPECT_EQ(RolloverFileName("buttons\\outingrecs.bmp"), "buttons\\ro\\outingrecs.bmp");
    EXPECT_EQ(RolloverFileName("flies\\box\\b.bmp"), "flies\\box\\ro\\b.bmp");
    EXPECT_EQ(RolloverFileName("ok.bmp"), "ro\\ok.bmp");
}

TEST_F(ButtonTest, RolloverComesFromRoFolderOrTheGivenFile) {
    ASSERT_EQ(Button(1, 0, 0, "outingrecs.bmp"), 1);
    EXPECT_EQ(ButtonSlotAt(1).normal.at(10, 10), kNormal);
    EXPECT_EQ(ButtonSlotAt(1).rollover.at(10, 10), kRollover);

    const uint16_t own = Rgb565(1, 2, 3);
    Picture("pictures/loading.bmp", 200, 50, own);
    // No ro folder exists beside this file. Naming the normal picture twice still counts as having
    // a rollover, so the button starts visible.
    ASSERT_EQ(LoadButton("pictures\\loading.bmp", "pictures\\loading.bmp", 0, 0, 2, 0), 1);
    EXPECT_EQ(ButtonSlotAt(2).rollover.at(10, 10), own);
    EXPECT_EQ(ButtonVisible(2), 1);
}

TEST_F(ButtonTest, MissingRolloverLeavesTheButtonHidden) {
    Picture("buttons/plain.bmp", 200, 50, kNormal);
    ASSERT_EQ(LoadButton("buttons\\plain.bmp", "", 100, 100, 3, 0), 1);
    EXPECT_EQ(ButtonVisible(3), 0);
    EXPECT_FALSE(ButtonSlotAt(3).hasRollover());
    EXPECT_EQ(ButtonAt(150, 120), -1);
    // Shown, it draws its one picture even under the pointer.
    ShowButton(3);
    DrawButtons(150, 120);
    EXPECT_EQ(Pixel(150, 120), kNormal);
}

TEST_F(ButtonTest, RefusedLoadsAndNumbers) {
    ASSERT_EQ(Button(5, 100, 100), 1);
    EXPECT_EQ(LoadButton("buttons\\missing.bmp", "", 100, 100, 5, 0), 0);
    EXPECT_TRUE(ButtonSlotAt(5).normal.empty());  // the old pictures are gone with it
    EXPECT_EQ(ButtonVisible(5), 0);
    EXPECT_EQ(ButtonAt(150, 120), -1);

    // Slots run from 0 to 399. Load, show, hide and visibility give 0 for a number outside that
    // range, so a 0 from ButtonVisible can mean hidden or out of range.
    EXPECT_EQ(Button(400, 0, 0), 0);
    EXPECT_EQ(Button(-1, 0, 0), 0);
    EXPECT_EQ(Button(399, 0, 0), 1);
    EXPECT_EQ(ShowButton(400), 0);
    EXPECT_EQ(HideButton(400), 0);
    EXPECT_EQ(ButtonVisible(400), 0);
    EXPECT_EQ(ShowButton(399), 1);
    EXPECT_EQ(HideButton(399), 1);

    // The pictures for slot 6 are written as usual, so this refusal comes from having no screen.
    GraphicsReset();
    EXPECT_EQ(Button(6, 0, 0), 0);
}

struct HitCase {
    int x, y, button;
};

TEST_F(ButtonTest, HitTestExcludesLeftAndTopEdges) {
    ASSERT_EQ(Button(7, 100, 100), 1);  // covers 100..299 x 100..149
    // A hit needs x < px < x + width, and the same for y. With x = 100 and width 200, 100 fails,
    // 101 to 299 pass and 300 fails.
    const HitCase cases[] = {
        {100, 120, -1}, {101, 120, 7}, {299, 120, 7}, {300, 120, -1},
        {150, 100, -1}, {150, 101, 7}, {150, 149, 7}, {150, 150, -1},
    };
    for (const HitCase& t : cases) EXPECT_EQ(ButtonAt(t.x, t.y), t.button) << t.x << ", " << t.y;
}

TEST_F(ButtonTest, FirstVisibleButtonWinsAndHiddenOnesAreNeverHit) {
    // Slot 9 is loaded first and both cover (200, 130), so getting 4 shows that the slot number
    // decides, not the load order.
    ASSERT_EQ(Button(9, 100, 100), 1);
    ASSERT_EQ(Button(4, 150, 120), 1);
    EXPECT_EQ(ButtonAt(200, 130), 4);
    HideButton(4);
    EXPECT_EQ(ButtonAt(200, 130), 9);
    HideAllButtons();
    EXPECT_EQ(ButtonAt(200, 130), -1);
    ShowAllButtons();
    EXPECT_EQ(ButtonAt(200, 130), 4);

    // Moving keeps the loaded size: the 200 x 50 button at (500, 500) is hit from (501, 501) to
    // (699, 549).
    SetButtonPosition(4, 500, 500);
    EXPECT_EQ(ButtonAt(200, 130), 9);
    EXPECT_EQ(ButtonAt(501, 501), 4);
    EXPECT_EQ(ButtonAt(699, 549), 4);
    EXPECT_EQ(ButtonSlotAt(4).width, 200);
}

TEST_F(ButtonTest, DrawButtonsShowsRolloverUnderThePointer) {
    ASSERT_EQ(Button(0, 100, 100), 1);
    ASSERT_EQ(Button(1, 400, 100), 1);
    ASSERT_EQ(Button(2, 700, 100), 1);
    HideButton(2);
    // The result is not the slot number: button 0 is under the pointer here, yet 1 comes back.
    EXPECT_EQ(DrawButtons(150, 120), 1);
    EXPECT_EQ(Pixel(101, 101), kRollover);
    EXPECT_EQ(Pixel(450, 120), kNormal);
    EXPECT_EQ(Pixel(750, 120), 0);  // hidden
    // Drawn whole at (x, y), pixels on its left and top edges included.
    EXPECT_EQ(Pixel(100, 100), kRollover);
    EXPECT_EQ(Pixel(299, 149), kRollover);
    EXPECT_EQ(Pixel(300, 120), 0);
}

struct BlinkCase {
    uint32_t now;
    int px, py;
    uint16_t shown;
};

// The period is now / 500 in whole numbers, and an even one shows the rollover: 499 gives 0, 500
// gives 1, 1000 gives 2, 1500 gives 3. The pointer at (0, 0) is off the button, so time alone
// decides there.
TEST_F(ButtonTest, BlinkingShowsRolloverInEvenHalfSeconds) {
    ASSERT_EQ(Button(0, 100, 100), 1);
    SetBlinking(0, 1);
    const BlinkCase cases[] =
        {
            {0, 0, 0, kRollover},        {499, 0, 0, kRollover},  {500, 0, 0, kNormal},
            {999, 0, 0, kNormal},        {1000, 0, 0, kRollover}, {1500, 0, 0, kNormal},
            {1500, 150, 120, kRollover},  // the pointer wins in an odd period
        };
    for (const BlinkCase& t : cases) {
        UseFakeClock(t.now);
        DrawButtons(t.px, t.py);
        EXPECT_EQ(Pixel(150, 120), t.shown) << "at " << t.now << " ms";
    }
    // At time 0 a blinking button would show its rollover, so the normal picture proves that
    // blinking is off.
    SetBlinking(0, 0);
    UseFakeClock(0);
    DrawButtons(0, 0);
    EXPECT_EQ(Pixel(150, 120), kNormal);
}

TEST_F(ButtonTest, DrawHoveredDrawsOnlyRolloversAndNamesTheLastHovered) {
    ASSERT_EQ(Button(0, 100, 100), 1);
    ASSERT_EQ(Button(1, 150, 120), 1);  // overlaps 0 around (200, 130)
    ASSERT_EQ(Button(2, 400, 300), 1);
    ASSERT_EQ(Button(3, 700, 300), 1);
    SetBlinking(3, 1);
    UseFakeClock(1000);  // even period: the blinking one shows its rollover
    // Where hovered buttons overlap, the highest number is returned, while ButtonAt gives the
    // lowest.
    EXPECT_EQ(DrawHovered(200, 130), 1);
    EXPECT_EQ(Pixel(120, 110), kRollover);  // 0 is under the pointer too
    EXPECT_EQ(Pixel(200, 130), kRollover);
    EXPECT_EQ(Pixel(450, 320), 0);          // not hovered: left alone
    EXPECT_EQ(Pixel(750, 320), kRollover);  // blinking, yet not the hovered one

    // DrawHovered does not put normal pictures back, so the screen is cleared first. 1500 / 500 =
    // 3 is odd, so nothing is drawn, and -1 means no button is under the pointer.
    FillSurface(screen, 0);
    UseFakeClock(1500);
    EXPECT_EQ(DrawHovered(0, 0), -1);
    EXPECT_EQ(Pixel(750, 320), 0);
}

TEST_F(ButtonTest, KeyedButtonsLeaveTheirKeyColourTransparent) {
    Picture("buttons/k.bmp", 200, 50, kNormal, true);
    Picture("buttons/ro/k.bmp", 200, 50, kRollover, true);
    ASSERT_EQ(LoadButton("buttons\\k.bmp", "", 100, 100, 0, 1), 1);
    const uint16_t back = Rgb565(3, 3, 3);
    // The background differs from the key colour, so a copied key pixel would show up at (100,
    // 100).
    FillSurface(screen, back);
    DrawButtons(0, 0);
    EXPECT_EQ(Pixel(100, 100), back);
    EXPECT_EQ(Pixel(102, 102), kNormal);
    DrawButtons(150, 120);
    EXPECT_EQ(Pixel(100, 100), back);
    EXPECT_EQ(Pixel(102, 102), kRollover);
}

TEST_F(ButtonTest, TintChangesBothPicturesButNotTheKey) {
    Picture("buttons/k.bmp", 200, 50, kNormal, true);
    Picture("buttons/ro/k.bmp", 200, 50, kRollover, true);
    ASSERT_EQ(LoadButton("buttons\\k.bmp", "", 100, 100, 3, 1), 1);
    // The amounts are added to red, green and blue: (20, 10, 5) becomes (22, 7, 6). The key pixel
    // must stay exact, or it would stop matching the key and be drawn as a colour.
    ASSERT_EQ(TintButton(3, 2, -3, 1), 1);
    const ButtonSlot& b = ButtonSlotAt(3);
    EXPECT_EQ(b.normal.at(5, 5), Rgb565(22, 7, 6));
    EXPECT_EQ(b.rollover.at(5, 5), Rgb565(7, 47, 21));
    EXPECT_EQ(b.normal.at(0, 0), kKey);
    EXPECT_EQ(TintButton(4, 1, 1, 1), 0);
}

TEST_F(ButtonTest, CaptionIsCentredInBothPicturesAndCutToFit) {
    const uint16_t ink = Rgb565(0, 63, 0);
    // A font of 16 x 28 cells, ten to a row, ink on a keyed background: one
    // column of ink whose place in the cell tells the cell's column (3 + column).
    WriteTestBmp(folder.file("images/font.bmp"), 160, 280,
                 [=](int x, int y) { return (x % 16 == x / 16 + 3 && y % 28 > 0) ? ink : kKey; });
    SetFont("images\\font.bmp", 16, 28, "", 1);
    ASSERT_EQ(Button(0, 0, 0), 1);
    ButtonCaption(0, "AB", 0, 0);
    // x = (200 - 2 x 16) / 2 = 84, y = (50 - 28) / 2 = 11; A is in column 2, B in 3.
    for (const Surface* s : {&ButtonSlotAt(0).normal, &ButtonSlotAt(0).rollover}) {
        const uint16_t paper = s == &ButtonSlotAt(0).normal ? kNormal : kRollover;
        // The ink column is 3 + the cell's column, so A has it at 84 + 5 = 89 and B at 84 + 16 + 6
        // = 106. Row 12 is read because a cell's top row, 11 here, has no ink.
        EXPECT_EQ(s->at(89, 12), ink);
        EXPECT_EQ(s->at(106, 12), ink);
        EXPECT_EQ(s->at(89, 11), paper);  // the font's key colour lets the button show
        EXPECT_EQ(s->at(88, 12), paper);
        EXPECT_EQ(s->at(90, 12), paper);
        EXPECT_EQ(s->at(122, 12), paper);
    }

    ASSERT_EQ(Button(1, 0, 0, "c.bmp"), 1);
    // Twelve characters take 192 of the 200 pixels, hence x = (200 - 192) / 2 = 4. The last
    // argument moves the text down: 11 + 3 = 14.
    ButtonCaption(1, "ABCDEFGHIJKLMNOP", 0, 3);  // 12 of 16 characters fit: x = 4, y = 14
    const Surface& s = ButtonSlotAt(1).normal;
    EXPECT_EQ(s.at(4 + 5, 15), ink);            // A
    EXPECT_EQ(s.at(4 + 16 + 6, 15), ink);       // B
    EXPECT_EQ(s.at(4 + 11 * 16 + 6, 15), ink);  // L, column 3
    EXPECT_EQ(s.at(4 + 5, 14), kNormal);
}

TEST_F(ButtonTest, PictureInButtonIsCutToTheButton) {
    ASSERT_EQ(Button(0, 100, 100), 1);
    const uint16_t mark = Rgb565(9, 9, 9);
    Picture("buttons/big.bmp", 300, 100, mark);
    Picture("buttons/small.bmp", 20, 10, mark);
    ASSERT_EQ(RegisterImage(22, "buttons\\big.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(23, "buttons\\small.bmp", 0, 0), 1);
    // The picture goes straight to the screen at the button's top-left corner, and the button
    // itself is not drawn. That is why (520, 305), inside button 1 but beside the 20 x 10 picture,
    // stays 0.
    EXPECT_EQ(DrawPictureInButton(0, 22), 1);
    EXPECT_EQ(Pixel(100, 100), mark);
    EXPECT_EQ(Pixel(299, 149), mark);
    EXPECT_EQ(Pixel(300, 120), 0);
    EXPECT_EQ(Pixel(150, 150), 0);

    ASSERT_EQ(Button(1, 500, 300), 1);
    EXPECT_EQ(DrawPictureInButton(1, 23), 1);
    EXPECT_EQ(Pixel(519, 309), mark);
    EXPECT_EQ(Pixel(520, 305), 0);
    EXPECT_EQ(Pixel(505, 310), 0);
}

TEST_F(ButtonTest, ReleaseHidesAndFreeAllReleasesEverything) {
    ASSERT_EQ(Button(0, 100, 100), 1);
    ASSERT_EQ(Button(1, 400, 100), 1);
    // Releasing both empties and hides the slot. FreeAll, further down, clears the pointer sprite
    // as well.
    ReleaseButton(0);
    EXPECT_EQ(ButtonVisible(0), 0);
    EXPECT_TRUE(ButtonSlotAt(0).normal.empty());
    EXPECT_EQ(ButtonAt(150, 120), -1);
    ReleaseAllButtons();
    EXPECT_EQ(ButtonAt(450, 120), -1);

    ASSERT_EQ(Button(2, 100, 100), 1);
    Picture("images/pointer.bmp", 32, 32, kNormal, true);
    ASSERT_EQ(LoadPointer("images\\pointer.bmp"), 1);
    FreeAll();
    EXPECT_EQ(ButtonVisible(2), 0);
    EXPECT_TRUE(ButtonSlotAt(2).rollover.empty());
    EXPECT_TRUE(PointerSprite().empty());
}

TEST_F(PointerTest, ScaledKeyedAndReleased) {
    EXPECT_EQ(DrawPointer(10, 10), 0);
    Screen(800, 600);
    Picture("images/pointer.bmp", 32, 32, kNormal, true);
    ASSERT_EQ(LoadPointer("images\\pointer.bmp"), 1);
    // 32 x 800 / 1024 = 25, so drawn at (10, 10) the pointer covers 10 to 34, and column 35 shows
    // the background.
    EXPECT_EQ(PointerSprite().width, 25);
    EXPECT_EQ(PointerSprite().height, 25);
    const uint16_t back = Rgb565(3, 3, 3);
    FillSurface(screen, back);
    EXPECT_EQ(DrawPointer(10, 10), 1);
    EXPECT_EQ(Pixel(10, 10), back);  // the key colour
    EXPECT_EQ(Pixel(20, 20), kNormal);
    EXPECT_EQ(Pixel(35, 20), back);
    ReleasePointer();
    EXPECT_EQ(DrawPointer(10, 10), 0);
    EXPECT_EQ(LoadPointer("images\\missing.bmp"), 0);
}

}  // namespace
