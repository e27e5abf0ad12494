#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "support/temp_folder.h"

namespace brookvane_test {

// Writes a 24-bit bottom-up bitmap whose pixels read back as exactly the
// given 5-6-5 colours, whether a reader truncates the 8-bit channels or
// scales them by 31/255 and 63/255.
void WriteTestBmp(const std::string& path, int width, int height,
                  const std::function<uint16_t(int, int)>& colour) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes) * height;
    std::vector<uint8_t> out(54 + dataSize, 0);
    auto put16 = [&](size_t at, uint32_t v) {
        out[at] = v & 0xFF;
        out[at + 1] = (v >> 8) & 0xFF;
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out.data() + 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint16_t c = colour(x, y);
            row[x * 3 + 0] = static_cast<uint8_t>(Blue5(c) * 8 + 7);
            row[x * 3 + 1] = static_cast<uint8_t>(Green6(c) * 4 + 3);
            row[x * 3 + 2] = static_cast<uint8_t>(Red5(c) * 8 + 7);
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}

}  // namespace brookvane_test

namespace {

using brookvane_test::WriteTestBmp;

constexpr int kGlyphW = 16;
constexpr int kGlyphH = 28;
constexpr int kFontW = 160;  // ten cells to a row
constexpr int kFontH = 23 * kGlyphH;

// Every cell differs from its neighbours and every pixel from the ones
// beside it, so a glyph taken from the wrong place shows.
uint16_t FontColour(int x, int y) {
    return Rgb565(x / kGlyphW + 1, y / kGlyphH + 1, (x % kGlyphW + y % kGlyphH) % 32);
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseFakeClock();
        ResetTextForTests();
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(screen, 1024, 768));
        GraphicsSetUp(&screen, nullptr);
        SetGraphicsScreenSize(1024, 768);
        WriteTestBmp(folder.file("images/font.bmp"), kFontW, kFontH, FontColour);
    }
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        ResetTextForTests();
        SetClockDriver(nullptr);
    }

    // The glyph at (x, y) of the surface is the font cell at (left, top).
    static ::testing::AssertionResult GlyphAt(const Surface& s, int x, int y, int left, int top) {
        for (int j = 0; j < kGlyphH; ++j)
            for (int i = 0; i < kGlyphW; ++i)
                if (s.at(x + i, y + j) != FontColour(left + i, top + j))
                    return ::testing::AssertionFailure()
                           << "pixel (" << x + i << ", " << y + j << ") is " << s.at(x + i, y + j)
                           << ", not cell (" << left << ", " << top << ")";
        return ::testing::AssertionSuccess();
    }
    static bool Untouched(const Surface& s, int x, int y, uint16_t background = 0) {
        for (int j = 0; j < kGlyphH; ++j)
            for (int i = 0; i < kGlyphW; ++i)
                if (s.at(x + i, y + j) != background) return false;
        return true;
    }

    TempProgramFolder folder;
    Surface screen;
};

struct CellCase {
    unsigned char c;
    int glyphW, glyphH, pictureW, pictureH;
    bool has;
    Rect cell;
};

TEST(TextGlyphs, CellsFollowCodeOrderAndWrapByPictureWidth) {
    const CellCase cases[] = {
        {'!', 16, 28, 160, 644, true, {0, 0, 16, 28}},
        {'*', 16, 28, 160, 644, true, {144, 0, 160, 28}},  // right edge on the picture's edge stays
        {'+', 16, 28, 160, 644, true, {0, 28, 16, 56}},
        {'A', 16, 28, 160, 644, true, {32, 84, 48, 112}},
        {0x80, 16, 28, 160, 644, true, {64, 252, 80, 280}},   // 128 reads as 127
        {0xC8, 16, 28, 160, 644, true, {96, 448, 112, 476}},  // 200 reads as 199
        {0xFF, 16, 28, 160, 644, true, {16, 616, 32, 644}},   // 254: the last row of cells
        // A width that is no whole number of cells: each wrap takes the picture width off.
        {'A', 16, 28, 168, 644, true, {8, 84, 24, 112}},
        {' ', 16, 28, 160, 644, false, {}},
        {'\t', 16, 28, 160, 644, false, {}},
        {'A', 16, 28, 160, 56, false, {}},    // below the picture
        {'!', 200, 28, 160, 644, false, {}},  // wider than the picture
    };
    for (const CellCase& t : cases) {
        Rect cell{-1, -1, -1, -1};
        const bool has = GlyphRect(t.c, t.glyphW, t.glyphH, t.pictureW, t.pictureH, cell);
        EXPECT_EQ(has, t.has) << "code " << int(t.c) << " in a " << t.pictureW << "-wide picture";
        if (!has || !t.has) continue;
        EXPECT_EQ(cell.left, t.cell.left) << int(t.c);
        EXPECT_EQ(cell.top, t.cell.top) << int(t.c);
        EXPECT_EQ(cell.right, t.cell.right) << int(t.c);
        EXPECT_EQ(cell.bottom, t.cell.bottom) << int(t.c);
    }
}

TEST_F(TextTest, NewlineReturnsToStartAndGoesDownOneGlyph) {
    SetFont("images\\font.bmp", kGlyphW, kGlyphH, "", 0);
    DrawText("AB\nD", 10, 20, 0);
    EXPECT_TRUE(GlyphAt(screen, 10, 20, 32, 84));  // A
    EXPECT_TRUE(GlyphAt(screen, 26, 20, 48, 84));  // B
    EXPECT_TRUE(GlyphAt(screen, 10, 48, 80, 84));  // D
    EXPECT_TRUE(Untouched(screen, 42, 20));        // the newline draws nothing
    EXPECT_TRUE(Untouched(screen, 26, 48));
}

TEST_F(TextTest, SpacesAndControlsAdvanceWithoutDrawing) {
    SetFont("images\\font.bmp", kGlyphW, kGlyphH, "", 0);
    DrawText("A B\tC\x80\xC8", 0, 100, 0);
    EXPECT_TRUE(GlyphAt(screen, 0, 100, 32, 84));    // A
    EXPECT_TRUE(Untouched(screen, 16, 100));         // space
    EXPECT_TRUE(GlyphAt(screen, 32, 100, 48, 84));   // B
    EXPECT_TRUE(Untouched(screen, 48, 100));         // tab
    EXPECT_TRUE(GlyphAt(screen, 64, 100, 64, 84));   // C
    EXPECT_TRUE(GlyphAt(screen, 80, 100, 64, 252));  // byte 128
    EXPECT_TRUE(GlyphAt(screen, 96, 100, 96, 448));  // byte 200
}

TEST_F(TextTest, FontTakesFirstFreeSlotAndKeepsItsPixelSize) {
    SetGraphicsScreenSize(800, 600);
    ASSERT_EQ(RegisterImage(0, "images\\a.bmp", 0, 0), 1);
    ASSERT_EQ(RegisterImage(1, "images\\b.bmp", 0, 0), 1);
    SetFont("images\\font.bmp", kGlyphW, kGlyphH, "!\"#", 1);
    EXPECT_EQ(FontSlot(), 2);
    EXPECT_EQ(ImageSlotAt(2).state, kImageRegistered);  // loads on first use
    EXPECT_EQ(ImageSlotAt(2).keyed, 1);
    DrawText("A", 0, 0, 0);
    EXPECT_EQ(ImageWidth(2), kFontW);  // not scaled to the 800-pixel screen
    EXPECT_EQ(ImageHeight(2), kFontH);
    EXPECT_TRUE(GlyphAt(screen, 0, 0, 32, 84));
}

TEST_F(TextTest, FreeingARangeDropsTheFont) {
    SetFont("images\\font.bmp", kGlyphW, kGlyphH, "", 0);
    ASSERT_EQ(FontSlot(), 0);
    FreeImages(0, 10);
    EXPECT_EQ(FontSlot(), kNoFontSlot);
    DrawText("A", 0, 0, 0);
    EXPECT_TRUE(Untouched(screen, 0, 0));
}

TEST_F(TextTest, OnSurfaceEveryCharacterAdvancesAndKeyedGlyphsKeepTheBackground) {
    SetFont("images\\font.bmp", kGlyphW, kGlyphH, "", 1);
    Surface target;
    ASSERT_TRUE(ResizeSurface(target, 120, 40));
    const uint16_t fill = Rgb565(31, 0, 31);
    FillSurface(target, fill);
    DrawTextOnSurface(&target, "A\nB !", 2, 3, 1);
    EXPECT_TRUE(GlyphAt(target, 2, 3, 32, 84));   // A
    EXPECT_TRUE(Untouched(target, 18, 3, fill));  // the newline only advances
    EXPECT_TRUE(GlyphAt(target, 34, 3, 48, 84));  // B
    EXPECT_TRUE(Untouched(target, 50, 3, fill));
    // The font's key colour is its top-left pixel, the first pixel of "!".
    EXPECT_EQ(target.at(66, 3), fill);
    EXPECT_EQ(target.at(67, 3), FontColour(1, 0));
    EXPECT_EQ(target.at(66, 4), FontColour(0, 1));
}

}  // namespace
