// The pack's frame: its canvas and writers, its text, the three bitmap
// fonts, the pictures of images\ and images\fp\, loading every generated
// picture through the game's picture store, and identical output on two
// runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pack_canvas.h"
#include "pack_text.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kPack = BROOKVANE_PACK_DIR;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string PackFile(const std::string& contentPath) {
    std::string path = kPack + "/";
    for (char c : contentPath) path += c == '\\' ? '/' : c;
    return path;
}

bool LoadPackBmp(const std::string& contentPath, Canvas& canvas) {
    return DecodeBmp(ReadBytes(PackFile(contentPath)), canvas);
}

// Every file under a folder, as relative paths with "/", sorted.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// ----- canvas and writers ------------------------------------------------

TEST(PackCanvas, BmpIsBottomUp24BitWithPaddedRowsAndReadsBack) {
    // 3 pixels wide: 9 bytes of pixels padded to 12 a row.
    Canvas canvas(3, 2, {10, 20, 30});
    canvas.Set(0, 0, {200, 0, 0});  // top-left
    canvas.Set(2, 1, {0, 0, 200});  // bottom-right
    const std::vector<uint8_t> bmp = EncodeBmp(canvas);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    auto le16 = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8; };
    EXPECT_EQ(le16(18), 3);   // width where the game reads it
    EXPECT_EQ(le16(22), 2);   // positive height: bottom-up rows
    EXPECT_EQ(le16(28), 24);  // bits a pixel
    // The first stored row is the bottom one, pixels as blue, green, red.
    EXPECT_EQ(bmp[54 + 6], 200);       // bottom-right blue
    EXPECT_EQ(bmp[54 + 12 + 2], 200);  // top-left red, in the second stored row
    Canvas back;
    ASSERT_TRUE(DecodeBmp(bmp, back));
    EXPECT_EQ(back.pixels(), canvas.pixels());
}

TEST(PackCanvas, KeyedEdgesNeverTintWithTheKeyAndNearKeyColoursAreSealed) {
    Canvas canvas(40, 40, kKeyMagenta);
    canvas.SetKey(kKeyMagenta);
    canvas.FillCircle(20, 20, 12.3f, {20, 200, 40});
    canvas.Set(1, 1, {250, 2, 251});  // turns into magenta in 5-6-5
    canvas.SealKey();
    int key = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgb c = canvas.Get(x, y);
            if (c == kKeyMagenta) {
                ++key;
                continue;
            }
            EXPECT_NE(To565(c), To565(kKeyMagenta)) << x << "," << y;
            // A smoothed edge mixed with magenta would carry red and blue.
            const Rgb green{20, 200, 40};
            EXPECT_TRUE(c == green || (x == 1 && y == 1)) << x << "," << y;
        }
    EXPECT_GT(key, 0);
}

TEST(PackCanvas, JpegIsBaselineThreeComponentAndRepeatable) {
    Canvas canvas(64, 48);
    canvas.HorizontalGradient(0, 0, 64, 48, {0, 40, 200}, {250, 200, 10});
    canvas.Mottle(0, 0, 64, 48, 8, 0.2f, 7);
    const std::vector<uint8_t> jpeg = EncodeJpeg(canvas);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg, EncodeJpeg(canvas));
    // Find the frame header: SOF0 (baseline), 8-bit samples, 3 components.
    bool baseline = false;
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF) continue;
        const uint8_t marker = jpeg[i + 1];
        ASSERT_FALSE(marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            << "not a baseline frame: marker " << int(marker);
        if (marker == 0xC0) {
            baseline = true;
            EXPECT_EQ(jpeg[i + 4], 8);
            EXPECT_EQ((jpeg[i + 5] << 8 | jpeg[i + 6]), 48);
            EXPECT_EQ((jpeg[i + 7] << 8 | jpeg[i + 8]), 64);
            EXPECT_EQ(jpeg[i + 9], 3);
            break;
        }
    }
    EXPECT_TRUE(baseline);
}

// ----- text --------------------------------------------------------------

TEST(PackText, MeasuresWrapsAndDrawsInsideItsBox) {
    std::string why;
    ASSERT_TRUE(TextAvailable(&why)) << why;
    TextStyle style;
    style.pixelSize = 20;
    const int plain = MeasureText("Cast upstream", style);
    style.outline = 2;
    EXPECT_EQ(MeasureText("Cast upstream", style), plain + 4);
    style.widthPercent = 70;
    EXPECT_LT(MeasureText("Cast upstream", style), plain);
    style.widthPercent = 100;

    const std::string text = "Strip line with the right button and reel in with the left one.";
    const std::vector<std::string> lines = WrapText(text, style, 160);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(MeasureText(line, style), 160) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);

    // Drawn in a box, every painted pixel lies inside it.
    Canvas canvas(300, 80, kKeyMagenta);
    canvas.SetKey(kKeyMagenta);
    DrawTextInBox(canvas, 50, 20, 200, 40, "Reel", style);
    int painted = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 300; ++x)
            if (!canvas.IsKey(x, y)) {
                ++painted;
                EXPECT_TRUE(x >= 50 && x < 250 && y >= 20 && y < 60) << x << "," << y;
            }
    EXPECT_GT(painted, 50);
}

// ----- fonts -------------------------------------------------------------

struct FontCase {
    const char* path;
    int glyphWidth, glyphHeight;
};

class PackFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(PackFont, GridHoldsLightRimmedGlyphsOnABlackKeyForEveryCharacter) {
    const FontCase font = GetParam();
    Canvas canvas;
    ASSERT_TRUE(LoadPackBmp(font.path, canvas)) << font.path;
    EXPECT_EQ(canvas.width(), 16 * font.glyphWidth);
    EXPECT_EQ(canvas.height() % font.glyphHeight, 0);
    const int cells = (canvas.width() / font.glyphWidth) * (canvas.height() / font.glyphHeight);
    EXPECT_GE(cells, 222);                   // codes 33..127 and 129..255
    EXPECT_EQ(canvas.Get(0, 0), kKeyBlack);  // the key the game reads
    const uint16_t key = To565(kKeyBlack);
    for (int code = 33; code <= 126; ++code) {
        const int cell = code - 33;
        const int cx = (cell % 16) * font.glyphWidth, cy = (cell / 16) * font.glyphHeight;
        int light = 0, dark = 0;
        for (int y = cy; y < cy + font.glyphHeight; ++y)
            for (int x = cx; x < cx + font.glyphWidth; ++x) {
                const Rgb c = canvas.Get(x, y);
                if (c == kKeyBlack) continue;
                EXPECT_NE(To565(c), key) << font.path << " code " << code;
                if (Luma(c) > 0.75f) ++light;
                if (Luma(c) < 0.25f) ++dark;
            }
        // Light ink that reads on black, and a dark rim that reads on white.
        EXPECT_GT(light, 0) << font.path << " code " << code;
        EXPECT_GT(dark, 0) << font.path << " code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, PackFont,
                         ::testing::Values(FontCase{"images\\easciis.bmp", 8, 14},
                                           FontCase{"images\\easciim.bmp", 12, 21},
                                           FontCase{"images\\easciil.bmp", 16, 28}));

// ----- images\ and images\fp\ -------------------------------------------

struct PictureCase {
    const char* path;
    int width, height;
    bool keyed;  // clear (magenta) somewhere besides the top-left pixel
};

constexpr PictureCase kPictures[] = {
    {"images\\pointer.bmp", 20, 20, true},         {"images\\paused.bmp", 200, 80, true},
    {"images\\build.bmp", 200, 24, false},         {"images\\signin.bmp", 800, 68, true},
    {"images\\cheat.bmp", 400, 90, true},          {"images\\cheatl.bmp", 400, 90, true},
    {"images\\record.bmp", 600, 80, true},         {"images\\top10fish.bmp", 600, 80, true},
    {"images\\personalrecord.bmp", 600, 80, true}, {"images\\outingrec.bmp", 600, 80, true},
    {"images\\top10score.bmp", 600, 80, true},     {"images\\personaloutingrecord.bmp", 600, 80, true},
    {"images\\handbox.bmp", 900, 560, false},      {"images\\fp\\net.bmp", 300, 450, true},
    {"images\\fp\\c1.bmp", 54, 75, true},          {"images\\fp\\c2.bmp", 54, 75, true},
    {"images\\fp\\c3.bmp", 54, 75, true},          {"images\\fp\\c4.bmp", 54, 75, true},
    {"images\\fp\\c5.bmp", 54, 75, true},          {"images\\fp\\c6.bmp", 54, 75, true},
    {"images\\fp\\c7.bmp", 54, 75, true},          {"images\\fp\\tensfr.bmp", 50, 668, true},
    {"images\\fp\\tens.bmp", 21, 639, false},      {"images\\fp\\guide.bmp", 32, 32, true},
    {"images\\fp\\drag.bmp", 100, 50, true},       {"images\\fp\\ind.bmp", 32, 32, true},
    {"images\\fp\\flycard.bmp", 420, 90, false},   {"images\\fp\\size.bmp", 48, 40, true},
    {"images\\fp\\ro\\size.bmp", 48, 40, true},
};

TEST(PackImages, SpritesHaveTheirSizesAndAKeyNoOpaquePixelShares) {
    for (const PictureCase& picture : kPictures) {
        SCOPED_TRACE(picture.path);
        Canvas canvas;
        ASSERT_TRUE(LoadPackBmp(picture.path, canvas));
        EXPECT_EQ(canvas.width(), picture.width);
        EXPECT_EQ(canvas.height(), picture.height);
        // Whether or not the game draws it keyed, only what is meant to be
        // clear has the colour of the top-left pixel once in 5-6-5.
        const Rgb key = canvas.Get(0, 0);
        int clear = 0, nearKey = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const Rgb c = canvas.Get(x, y);
                if (c == key)
                    ++clear;
                else if (To565(c) == To565(key))
                    ++nearKey;
            }
        EXPECT_EQ(nearKey, 0);
        if (picture.keyed) {
            EXPECT_EQ(key, kKeyMagenta);
            EXPECT_GT(clear, 1);
            EXPECT_LT(clear, canvas.width() * canvas.height());
        } else {
            EXPECT_EQ(clear, 1) << "an opaque picture loses only its corner pixel when keyed";
        }
    }
}

TEST(PackImages, GaugesAndTheFlyBoxLeaveTheGameRoomWhereItDraws) {
    // The tension bar shows through the frame's window (x 15..35, y 15..653).
    Canvas frame;
    ASSERT_TRUE(LoadPackBmp("images\\fp\\tensfr.bmp", frame));
    for (int y = 15; y <= 653; y += 7)
        for (int x = 15; x <= 35; ++x) ASSERT_TRUE(frame.Get(x, y) == kKeyMagenta) << x << "," << y;
    // The bar runs from red at the top (danger) to green at the bottom.
    Canvas bar;
    ASSERT_TRUE(LoadPackBmp("images\\fp\\tens.bmp", bar));
    EXPECT_GT(bar.Get(10, 2).r, bar.Get(10, 2).g);
    EXPECT_GT(bar.Get(10, 636).g, bar.Get(10, 636).r);
    // The drag mark points right with its tip on row 25: that row reaches
    // furthest right, to the picture's edge.
    Canvas drag;
    ASSERT_TRUE(LoadPackBmp("images\\fp\\drag.bmp", drag));
    auto rightmost = [&](int y) {
        for (int x = drag.width() - 1; x >= 0; --x)
            if (!(drag.Get(x, y) == kKeyMagenta)) return x;
        return -1;
    };
    EXPECT_GE(rightmost(25), 95);
    for (int y = 0; y < drag.height(); ++y)
        if (y < 23 || y > 27) {
            EXPECT_LT(rightmost(y), rightmost(25)) << "row " << y;
        }
    // The hook-size marker is clear inside so the size under it shows.
    Canvas size;
    ASSERT_TRUE(LoadPackBmp("images\\fp\\size.bmp", size));
    EXPECT_TRUE(size.Get(24, 20) == kKeyMagenta);
    // The six cells of the fly box (screen x 366 + 163 c, y 268 + 135 r, the
    // box drawn at y = 208) are plain light foam that a fly shows up on.
    Canvas box;
    ASSERT_TRUE(LoadPackBmp("images\\handbox.bmp", box));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const Rgb centre = box.Get(366 + 163 * c + 75, 268 + 135 * r - 208 + 12);
            EXPECT_GT(Luma(centre), 0.7f) << "cell " << c << "," << r;
        }
    // The cast gauge: c4 (upright) has the rod tip high in the middle, c7
    // (along the water) has it low on the right.
    Canvas c4, c7;
    ASSERT_TRUE(LoadPackBmp("images\\fp\\c4.bmp", c4));
    ASSERT_TRUE(LoadPackBmp("images\\fp\\c7.bmp", c7));
    auto highestInk = [](const Canvas& c) {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (!(c.Get(x, y) == kKeyMagenta)) return y;
        return c.height();
    };
    EXPECT_LT(highestInk(c4), 15);
    EXPECT_GT(highestInk(c7), 35);
}

// ----- every picture through the game's picture store --------------------

class PackPictureStore : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override {
        GraphicsReset();
        SetProgramFolder(".");
    }
    Surface back;
};

TEST_P(PackPictureStore, EveryGeneratedPictureLoadsAtItsScaledSize) {
    const int screenWidth = GetParam();
    const int screenHeight = screenWidth * 3 / 4;
    GraphicsReset();
    ASSERT_TRUE(ResizeSurface(back, screenWidth, screenHeight));
    GraphicsSetUp(&back, [](const Surface&) {});
    SetProgramFolder(kPack);
    int loaded = 0;
    for (const std::string& file : FilesUnder(kPack)) {
        const std::string ext = file.size() > 4 ? file.substr(file.size() - 4) : "";
        if (ext != ".bmp" && ext != ".jpg") continue;
        std::string contentPath = file;
        std::replace(contentPath.begin(), contentPath.end(), '/', '\\');
        SCOPED_TRACE(contentPath);
        int width = 0, height = 0;
        ASSERT_TRUE(ReadPictureSize(contentPath.c_str(), width, height));
        const int slot = 0;
        ASSERT_EQ(RegisterImage(slot, contentPath.c_str(), 0, 1), 1);
        ASSERT_EQ(LoadImage(slot), 1);
        EXPECT_EQ(ImageWidth(slot), width * screenWidth / 1024);
        EXPECT_EQ(ImageHeight(slot), height * screenWidth / 1024);
        FreeImage(slot);
        ++loaded;
    }
    EXPECT_GT(loaded, 40);  // at least the images\ and images\fp\ pictures
}

INSTANTIATE_TEST_SUITE_P(Widths, PackPictureStore, ::testing::Values(1024, 800, 640));

// ----- the whole generator -------------------------------------------------

TEST(PackGenerator, TwoRunsWriteTheSameFilesByteForByte) {
    TempProgramFolder temp;
    const std::string first = temp.path() + "/first", second = temp.path() + "/second";
    for (const std::string& out : {first, second}) {
        const auto start = std::chrono::steady_clock::now();
        const std::string command = std::string("'") + BROOKVANE_PACK_TOOL + "' '" + out + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 120.0) << "the pack must be written within two minutes";
        std::printf("pack written in %.1f s\n", seconds);
    }
    const std::vector<std::string> files = FilesUnder(first);
    ASSERT_EQ(files, FilesUnder(second));
    EXPECT_GT(files.size(), 40u);
    for (const std::string& file : files) {
        EXPECT_EQ(file.find(".part"), std::string::npos) << file;
        EXPECT_TRUE(ReadBytes(first + "/" + file) == ReadBytes(second + "/" + file)) << file << " differs";
    }
    for (const char* never : {"nosuch1.bmp", "nosuch2.bmp"})
        for (const std::string& file : files)
            EXPECT_EQ(fs::path(file).filename().string().find(never), std::string::npos);
}

TEST(PackGenerator, RefusesAMissingOutputFolderArgument) {
    const std::string command = std::string("'") + BROOKVANE_PACK_TOOL + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_NE(status, -1);
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
