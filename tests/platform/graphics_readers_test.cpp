// The picture readers: bitmaps of every depth and JPEG pictures written by
// another program, scaling, tinting, the bitmap writer, and bad files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "platform/graphics.h"

using namespace gfxtest;

namespace {

// The 5-6-5 channels of a pixel as 8-bit values, for tolerant JPEG checks.
struct Rgb {
    int r, g, b;
};
// Multiplies before dividing, because integer division first would lose nearly everything: red 18
// gives 18 * 255 / 31 = 148, and a full 31 gives exactly 255.
Rgb Channels(uint16_t c) {
    return {Red5(c) * 255 / 31, Green6(c) * 255 / 63, Blue5(c) * 255 / 31};
}

::testing::AssertionResult Near(uint16_t got, int r, int g, int b, int tolerance = 24) {
    const Rgb c = Channels(got);
    // One step of a 5-bit channel is about 8, so the default tolerance of 24 allows roughly three
    // steps for JPEG loss and rounding.
    if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << c.r << "," << c.g << "," << c.b << " want " << r << "," << g << "," << b;
}

// Columns 0 to 31 are red and 32 to 63 blue. Tests sample well away from that edge, where JPEG
// mixes the two.
const char kHalves[] = "-size 64x32 xc:'#FF0000' -fill '#0000FF' -draw 'rectangle 32,0 63,31'";

struct BmpCase {
    // Must equal the file name at the end of convertArgs, since the test reads back the file under
    // this name.
    const char* name;
    std::string convertArgs;
    int bitsPerPixel;
    uint16_t left, right;  // colours at (8, 8) and (40, 8)
};

// Twenty grey points keep ImageMagick from choosing a smaller palette.
std::string GreyPoints() {
    // The greys run from 0 to 190 along the bottom row, columns 0 to 19, clear of the sampled
    // pixels. With red and blue that makes 22 colours, more than the 16 a 4-bit palette can hold.
    std::string s;
    for (int i = 0; i < 20; ++i)
        s += " -fill 'rgb(" + std::to_string(i * 10) + "," + std::to_string(i * 10) + "," +
             std::to_string(i * 10) + ")' -draw 'point " + std::to_string(i) + ",31'";
    return s;
}

TEST_F(GraphicsTest, BitmapsOfEveryDepthFromAnotherProgramReadBackExactly) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    const std::string halves = kHalves;
    // The green band in b4 adds a third colour, so one bit per pixel is not enough. It starts at
    // row 24, below the sampled rows 0 and 8.
    const BmpCase cases[] = {
        {"b1.bmp", "-size 64x32 xc:black -fill white -draw 'rectangle 32,0 63,31' -monochrome BMP3:b1.bmp", 1,
         0, kWhite},
        {"b4.bmp", halves + " -fill '#00FF00' -draw 'rectangle 0,24 63,31' -type palette BMP3:b4.bmp", 4,
         kRed, kBlue},
        {"b8.bmp", halves + GreyPoints() + " -type palette -compress none BMP3:b8.bmp", 8, kRed, kBlue},
        {"r8.bmp", halves + GreyPoints() + " -type palette -compress RLE BMP3:r8.bmp", 8, kRed, kBlue},
        {"b24.bmp", halves + " -type truecolor BMP3:b24.bmp", 24, kRed, kBlue},
        {"b32.bmp", halves + " -alpha on b32.bmp", 32, kRed, kBlue},
    };
    for (const BmpCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Convert(folder, c.convertArgs));
        const std::string bytes = folder.read(c.name);
        ASSERT_GT(bytes.size(), 30u);
        // Byte 28 is the low byte of the header's bits-per-pixel field. Checking it proves that
        // the converter wrote the intended depth; otherwise a row could pass without testing its
        // own case.
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), c.bitsPerPixel);
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPictureSize(c.name, w, h));
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 32);
        // Starts out grey, a colour that no row expects, so a pixel the reader never wrote cannot
        // pass.
        Surface s = Filled(64, 32, kGrey);
        ASSERT_TRUE(ReadPictureInto(c.name, s));
        EXPECT_EQ(s.at(8, 8), c.left);
        EXPECT_EQ(s.at(40, 8), c.right);
        EXPECT_EQ(s.at(63, 0), c.right);
    }
}

// A 16-bit (5-5-5) bitmap, 2 x 2, bottom-up: red, green / blue, white.
std::string Bitmap16() {
    // The headers take 14 + 40 = 54 bytes. A row of two 2-byte pixels is 4 bytes, already a
    // multiple of four, so the two rows need 8 bytes and no padding.
    std::string d(54 + 8, '\0');
    // Stores the lowest n bytes of v, low byte first, as bitmap headers require: 54 in four bytes
    // becomes 54, 0, 0, 0.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) d[at + i] = static_cast<char>((v >> (8 * i)) & 255);
    };
    d[0] = 'B';
    d[1] = 'M';
    put(2, d.size(), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    // A positive height means that the rows are stored from the bottom up, which is why blue and
    // white are written first.
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 16, 2);
    // Bottom row first: blue, white; then the top row: red, green.
    put(54, 0x001F, 2);
    put(56, 0x7FFF, 2);
    put(58, 0x7C00, 2);
    put(60, 0x03E0, 2);
    return d;
}

TEST_F(GraphicsTest, SixteenBitBitmapsAndNearestNeighbourStretching) {
    folder.write("b16.bmp", Bitmap16());
    Surface s = Filled(4, 4, 0);
    ASSERT_TRUE(ReadPictureInto("b16.bmp", s));
    // Going from 2 to 4 pixels, target 1 reads source 1 * 2 / 4 = 0 and target 2 reads source 1.
    // Each source pixel therefore fills a 2 x 2 block.
    EXPECT_EQ(s.at(0, 0), kRed);
    EXPECT_EQ(s.at(1, 1), kRed);
    EXPECT_EQ(s.at(2, 0), kGreen);
    EXPECT_EQ(s.at(0, 2), kBlue);
    EXPECT_EQ(s.at(3, 3), kWhite);

    const uint16_t columns[] = {kRed, kGreen, kBlue, kWhite};
    WritePicture("cols.bmp", 4, 2, [&](int x, int) { return columns[x]; });
    Surface wide = Filled(8, 4, 0);
    ASSERT_TRUE(ReadPictureInto("cols.bmp", wide));
    // Target column x takes source column x * 4 / 8, which is x / 2.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(wide.at(x, 3), columns[x / 2]) << x;
    Surface narrow = Filled(2, 1, 0);
    ASSERT_TRUE(ReadPictureInto("cols.bmp", narrow));
    EXPECT_EQ(narrow.at(0, 0), kRed);
    // Shrinking picks a pixel and does not average: target column 1 reads source 1 * 4 / 2 = 2,
    // the blue one.
    EXPECT_EQ(narrow.at(1, 0), kBlue);
}

TEST_F(GraphicsTest, JpegFromAnotherProgramDecodesAndScales) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    ASSERT_TRUE(Convert(folder, std::string(kHalves) + " -quality 95 Halves.JPG"));
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPictureSize("halves.jpg", w, h));  // names match without case
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    Surface s = Filled(64, 32, 0);
    ASSERT_TRUE(ReadPictureInto("halves.jpg", s));
    EXPECT_TRUE(Near(s.at(8, 8), 255, 0, 0));
    EXPECT_TRUE(Near(s.at(48, 24), 0, 0, 255));
    // At half size, (4, 4) stands for (8, 8) in the picture and (28, 12) for (56, 24), so both
    // points stay deep inside their colour.
    Surface half = Filled(32, 16, 0);
    ASSERT_TRUE(ReadPictureInto("halves.jpg", half));
    EXPECT_TRUE(Near(half.at(4, 4), 255, 0, 0));
    EXPECT_TRUE(Near(half.at(28, 12), 0, 0, 255));
}

struct TintCase {
    // The percent is the share of the tint colour r, g, b; the picture keeps the rest. At 0 the
    // picture is unchanged, at 100 only the tint remains.
    const char* file;
    int percent, r, g, b;
    uint16_t expected;
};

TEST_F(GraphicsTest, BackgroundTintMixesEachChannelBeforeConversion) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    ASSERT_TRUE(Convert(folder, "-size 16x16 xc:white white.jpg"));
    ASSERT_TRUE(Convert(folder, "-size 16x16 xc:black black.jpg"));
    SetUpScreen(16, 16);
    const TintCase cases[] = {
        {"white.jpg", 0, 10, 20, 30, kWhite},
        // (255 * 60 + 40 * 0) / 100 = 153 -> 153 * 31 / 255 = 18, 153 * 63 / 255 = 37; blue stays 255.
        {"white.jpg", 40, 0, 0, 255, Rgb565(18, 37, 31)},
        // (0 + 25 * 200) / 100 = 50 -> 6; 25 -> 6; 10 -> 1.
        {"black.jpg", 25, 200, 100, 40, Rgb565(6, 6, 1)},
        {"black.jpg", 100, 255, 255, 255, kWhite},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.percent));
        ASSERT_EQ(LoadBackground1(c.file, c.percent, c.r, c.g, c.b), 1);
        EXPECT_EQ(Background1()->at(7, 7), c.expected);
    }
    // Bitmaps are never tinted.
    WriteSolid("grey.bmp", 4, 4, kGrey);
    ASSERT_EQ(LoadBackground2("grey.bmp", 50, 255, 0, 0), 1);
    // The bitmap is 4 x 4, so a pixel at (7, 7) also shows that the background was stretched to
    // the 16 x 16 screen.
    EXPECT_EQ(Background2()->at(7, 7), kGrey);
}

TEST_F(GraphicsTest, WrittenBitmapIsAByteExactBottomUpWindowsBitmap) {
    Surface s = Filled(3, 2, 0);
    s.set(0, 0, Rgb565(31, 63, 31));
    s.set(1, 0, Rgb565(16, 32, 1));
    s.set(2, 1, Rgb565(1, 2, 30));
    std::filesystem::create_directories(folder.file("out"));
    ASSERT_TRUE(WriteBmp24("out/frame.bmp", s));
    const std::string d = folder.read("out/frame.bmp");
    // Goes through unsigned char because plain char may be signed, and a byte of 128 or more would
    // then spoil the combined value.
    auto u16 = [&](size_t at) {
        return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8;
    };
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16;
    };
    // Three pixels take 9 bytes, padded to 12 per row, so two rows and the 54 header bytes make
    // 78. The check is fatal because the reads below index into these bytes.
    ASSERT_EQ(d.size(), 54u + 2 * 12);
    EXPECT_EQ(d.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), d.size());
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);
    EXPECT_EQ(u16(26), 1);
    EXPECT_EQ(u16(28), 24);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), 24u);
    EXPECT_EQ(u32(38), 2835u);
    EXPECT_EQ(u32(42), 2835u);
    // The picture's bottom row comes first: black, black, then (1, 2, 30), then padding.
    const unsigned char bottom[12] = {0, 0, 0, 0, 0, 0, 30 << 3 | 30 >> 2, 2 << 2 | 2 >> 4, 1 << 3 | 1 >> 2,
                                      0, 0, 0};
    // Pixels are stored blue, green, red. A 5-bit value v becomes v << 3 | v >> 2, which repeats
    // its top bits at the bottom so that 31 reaches 255: 16 gives 128 + 4 = 132. Six-bit green
    // uses v << 2 | v >> 4, so 32 gives 130.
    const unsigned char top[12] = {255, 255, 255, 1 << 3, 32 << 2 | 32 >> 4, 16 << 3 | 16 >> 2, 0, 0,
                                   0,   0,   0,   0};
    EXPECT_EQ(std::memcmp(d.data() + 54, bottom, 12), 0);
    EXPECT_EQ(std::memcmp(d.data() + 66, top, 12), 0);

    // Another reader agrees.
    SDL_Surface* read = SDL_LoadBMP(folder.file("out/frame.bmp").c_str());
    ASSERT_NE(read, nullptr) << SDL_GetError();
    EXPECT_EQ(read->w, 3);
    EXPECT_EQ(read->h, 2);
    SDL_FreeSurface(read);
    // A surface without pixels is refused.
    EXPECT_FALSE(WriteBmp24("empty.bmp", Surface{}));
}

// ---- Bad files ---------------------------------------------------------------

std::string Put16At(std::string d, size_t at, int v) {
    d[at] = static_cast<char>(v & 255);
    d[at + 1] = static_cast<char>((v >> 8) & 255);
    return d;
}

std::string Put32At(std::string d, size_t at, uint32_t v) {
    // Writes the low half first: 60000 is 0xEA60 and becomes the bytes 60 EA 00 00.
    return Put16At(Put16At(d, at, v & 0xFFFF), at + 2, v >> 16);
}

// The start-of-frame segment's height and width set to 60000.
std::string HugeJpeg(std::string d) {
    // Frame markers run from 0xC0 to 0xCF, apart from C4, C8 and CC, which mean other things.
    // After the marker come two length bytes and one precision byte, so the height is at i + 5 and
    // the width at i + 7, high byte first: EA 60 is 60000. With no such marker the result is
    // empty, which the caller checks.
    for (size_t i = 0; i + 9 < d.size(); ++i)
        if (static_cast<unsigned char>(d[i]) == 0xFF &&
            (static_cast<unsigned char>(d[i + 1]) & 0xF0) == 0xC0 &&
            static_cast<unsigned char>(d[i + 1]) != 0xC4 && static_cast<unsigned char>(d[i + 1]) != 0xC8 &&
            static_cast<unsigned char>(d[i + 1]) != 0xCC) {
            d[i + 5] = d[i + 7] = static_cast<char>(0xEA);
            d[i + 6] = d[i + 8] = static_cast<char>(0x60);
            return d;
        }
    return {};
}

// Every Huffman table segment's code counts made impossible.
std::string BadHuffman(std::string d) {
    // After the marker, two length bytes and one table number byte come 16 code counts, at i + 5
    // to i + 20. Setting them to 255 claims 16 * 255 = 4080 codes, far above the 256 a table may
    // hold. The loop bound keeps the last count inside the data.
    for (size_t i = 0; i + 21 < d.size(); ++i)
        if (static_cast<unsigned char>(d[i]) == 0xFF && static_cast<unsigned char>(d[i + 1]) == 0xC4)
            for (int k = 0; k < 16; ++k) d[i + 5 + k] = static_cast<char>(0xFF);
    return d;
}

struct BadCase {
    const char* what;
    std::string name;
    std::string bytes;
};

TEST_F(GraphicsTest, BadPictureFilesLeaveTheirSlotFailedOrUnloaded) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    ASSERT_TRUE(Convert(folder, std::string(kHalves) + " good.jpg"));
    ASSERT_TRUE(Convert(folder, std::string(kHalves) + " -type truecolor BMP3:good.bmp"));
    const std::string jpg = folder.read("good.jpg");
    const std::string bmp = folder.read("good.bmp");
    ASSERT_FALSE(HugeJpeg(jpg).empty());
    // Keeps just the 54 header bytes. At 3 bytes a pixel the claimed picture needs 10,800,000,000
    // bytes, more than a 32-bit size can hold.
    const std::string hugeBmp = Put32At(Put32At(bmp.substr(0, 54), 18, 60000), 22, 60000);
    // Two rows hold a valid picture under the other extension and must fail, so the name and not
    // the contents selects the reader. The offset 0x7FFFFFF0 is 15 below the largest signed 32-bit
    // value, so adding a row's length to it would overflow such a number.
    const BadCase cases[] = {
        {"truncated jpg", "t.jpg", jpg.substr(0, jpg.size() / 3)},
        {"jpg header only", "h.jpg", jpg.substr(0, 20)},
        {"empty jpg", "z.jpg", ""},
        {"60000 x 60000 jpg", "huge.jpg", HugeJpeg(jpg)},
        {"jpg with bitmap bytes", "m.jpg", bmp},
        {"corrupt Huffman tables", "c.jpg", BadHuffman(jpg)},
        {"truncated bmp", "t.bmp", bmp.substr(0, bmp.size() / 2)},
        {"bmp header cut short", "h.bmp", bmp.substr(0, 20)},
        {"empty bmp", "z.bmp", ""},
        {"60000 x 60000 bmp", "huge.bmp", hugeBmp},
        {"60000 x 60000 bmp with data", "huge2.bmp", hugeBmp + std::string(70000, '\x55')},
        {"bmp with jpeg bytes", "m.bmp", jpg},
        {"bmp with 13 bits a pixel", "d.bmp", Put16At(bmp, 28, 13)},
        {"bmp with an unknown compression", "u.bmp", Put32At(bmp, 30, 9)},
        {"bmp with pixel data past the end", "o.bmp", Put32At(bmp, 10, 0x7FFFFFF0)},
        {"bmp with a zero width", "w.bmp", Put32At(bmp, 18, 0)},
    };
    int slot = 0;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(c.name, c.bytes);
        // Registering succeeds even for a damaged file; the damage is found when the slot is
        // loaded.
        ASSERT_EQ(RegisterImage(slot, c.name.c_str(), 0, 1), 1);
        EXPECT_EQ(LoadImage(slot), 0);
        const int state = ImageSlotAt(slot).state;
        EXPECT_TRUE(state == kImageFailed || state == kImageRegistered) << state;
        EXPECT_EQ(ImageSurface(slot), nullptr);
        EraseScreenWhite();
        DrawImage(slot, 0, 0, 0, 0, 0, 0);
        // Drawing a slot without a picture must leave the screen white.
        EXPECT_EQ(back.at(0, 0), kWhite);
        Surface s = Filled(64, 64, kGrey);
        EXPECT_FALSE(ReadPictureInto(c.name.c_str(), s));
        // A fresh slot per case keeps the state left by one failure from affecting the next.
        ++slot;
    }
    int w = 0, h = 0;
    // The size alone is no reason for ReadPictureSize to fail, so a true result does not mean that
    // the picture can be loaded.
    EXPECT_TRUE(ReadPictureSize("huge.jpg", w, h));  // the header itself reads fine
    EXPECT_EQ(w, 60000);
    EXPECT_FALSE(ReadPictureSize("missing.bmp", w, h));
    EXPECT_FALSE(ReadPictureSize("z.bmp", w, h));
}

TEST_F(GraphicsTest, JpegProblemsAreReportedWithTheirMessages) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    ASSERT_TRUE(Convert(folder, std::string(kHalves) + " good.jpg"));
    folder.write("bad.jpg", BadHuffman(folder.read("good.jpg")));
    struct {
        const char* file;
        // Matched as part of the output, so other text may surround it. The message for a missing
        // file quotes the path as the caller gave it, backslash included.
        const char* says;
    } cases[] = {
        {"pictures\\gone.jpg", "JPEG :\nCan't open pictures\\gone.jpg\n"},
        {"bad.jpg", "JPEG Fatal Error: Bogus Huffman table definition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Surface s = Filled(8, 8, 0);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadPictureInto(c.file, s));
        // Also ends the capture, which must happen before the next case starts a new one.
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    // A missing bitmap fails quietly.
    Surface s = Filled(8, 8, 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadPictureInto("gone.bmp", s));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
