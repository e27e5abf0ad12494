#include "content/validation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/content_fixture.h"
#include "content/def_file.h"
#include "support/temp_folder.h"

namespace {

struct IdentityCase {
    const char* file;
    const char* text;
    int32_t code;
};

TEST(ValidationCode, IdentityLineOfDefFiles) {
    const IdentityCase cases[] = {
        {"a.def", "VC=117\nNAME = x\n", 117},
        {"b.def", "VC = 117\n", 0},          // spaces: not the identity line
        {"c.def", "vc=117\n", 0},            // lower case
        {"d.def", "VC=117\r\n", 117},        // the line end is trimmed
        {"k.def", "  VC=117\n", 0},          // spaces are not
        {"e.def", "NAME = x\nVC=117\n", 0},  // only the first line counts
        {"f.def", "VC=-42", -42},            // no final line break
        {"g.DEF", "VC=9\n", 9},              // extension in any case
        {"h.def", "", 0},                    // empty file
        {"i.def", "VC=12abc\n", 12},         // digits up to the first other character
        {"j.txt", "VC=117\n", 0},            // not a .def: a content code instead (checked below)
    };
    TempProgramFolder tmp;
    for (const auto& c : cases) {
        tmp.write(c.file, c.text);
        if (std::string(c.file) == "j.txt") {
            EXPECT_NE(validationCode(c.file), 117) << c.file;
            EXPECT_NE(validationCode(c.file), 0) << c.file;
        } else {
            EXPECT_EQ(validationCode(c.file), c.code) << c.file;
        }
    }
    EXPECT_EQ(validationCode("missing.def"), 0);
    EXPECT_EQ(validationCode("missing.bmp"), 0);
    // ".def" alone is too short to be a definition file name: a content code.
    tmp.write(".def", "VC=5\n");
    EXPECT_NE(validationCode(".def"), 5);
}

TEST(ValidationCode, ScrambledDefFileIsReadThroughTheScrambler) {
    TempProgramFolder tmp;
    DefFile out;
    ASSERT_TRUE(out.openWrite("site.def", true));
    ASSERT_TRUE(out.writeLine("VC=2468\n"));
    ASSERT_TRUE(out.writeLine("FRAME 1 IMAGE NAME = a.jpg\n"));
    ASSERT_TRUE(out.close());
    ASSERT_TRUE(isScrambledFile("site.def"));
    EXPECT_EQ(tmp.read("site.def").find("VC=2468"), std::string::npos);
    EXPECT_EQ(validationCode("site.def"), 2468);
}

// The word at offset 0 repeated S times, with wrap-around: easy to work out by hand.
TEST(ValidationCode, ContentCodeOfShortFiles) {
    static_assert(kContentCodeSamples == 4096);
    TempProgramFolder tmp;
    struct Case {
        std::string bytes;
        int32_t code;
    } cases[] = {
        {std::string("\x01\x00\x00\x00", 4), 4096},  // 4096 x 1
        {std::string("\x01\x00\x00\x00zz", 6), 4096},
        // -1 x 4096 = -4096, absolute value.
        {std::string("\xFF\xFF\xFF\xFF", 4), 4096},
        // 2^20 x 4096 = 2^32 wraps to 0: the replacement value.
        {std::string("\x00\x00\x10\x00", 4), kContentCodeForZeroSum},
        // 2^19 x 4096 = 2^31 = INT32_MIN, which has no absolute value.
        {std::string("\x00\x00\x08\x00", 4), INT32_MAX},
        // Shorter than one word: nothing can be read, every word is 0.
        {std::string("abc"), kContentCodeForZeroSum},
        {std::string(), kContentCodeForZeroSum},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "p" + std::to_string(i) + ".bmp";
        tmp.write(name, cases[i].bytes);
        EXPECT_EQ(validationCode(name), cases[i].code) << i;
    }
}

TEST(ValidationCode, WordRunningPastTheEndRepeatsThePreviousWord) {
    TempProgramFolder tmp;
    // 4098 bytes: step 1, samples at offsets 0..4095. The word at 4094 is
    // the last whole one (its top byte, the file's last, is 1); the word at
    // 4095 cannot be read whole and counts as the word at 4094 again.
    std::string bytes(4098, '\0');
    bytes[4097] = 1;
    tmp.write("map.dat", bytes);
    EXPECT_EQ(validationCode("map.dat"), 2 * 0x01000000);
}

TEST(ValidationCode, ChangedSampledByteChangesTheCode) {
    TempProgramFolder tmp;
    const std::string map = content_fixture::MakeSiteMap(7);
    tmp.write("sitemap.dat", map);
    const int32_t before = validationCode("sitemap.dat");
    EXPECT_GT(before, 0);
    std::string changed = map;
    changed[0] = static_cast<char>(changed[0] + 1);
    tmp.write("sitemap.dat", changed);
    EXPECT_NE(validationCode("sitemap.dat"), before);

    // A short picture too: every sample is offset 0.
    const std::string bmp = content_fixture::MakeBmp(2, 2, 1, 2, 3);
    tmp.write("tiny.bmp", bmp);
    const int32_t tiny = validationCode("tiny.bmp");
    EXPECT_NE(tiny, 0);
    std::string tinyChanged = bmp;
    tinyChanged[0] = 'C';
    tmp.write("tiny.bmp", tinyChanged);
    EXPECT_NE(validationCode("tiny.bmp"), tiny);
}

TEST(ValidationCode, EditInTheMiddleOfAPictureChangesTheCode) {
    // A picture of about 300 kB repainted in one block of rows: with 4096
    // samples a sample falls every ~75 bytes, so any edit of a few rows moves
    // the code.
    TempProgramFolder tmp;
    std::string bmp = content_fixture::MakeBmp(320, 320, 40, 80, 120);
    tmp.write("frame.bmp", bmp);
    const int32_t before = validationCode("frame.bmp");
    for (size_t i = 150000; i < 150000 + 320 * 3; ++i) bmp[i] = static_cast<char>(0xEE);
    tmp.write("frame.bmp", bmp);
    EXPECT_NE(validationCode("frame.bmp"), before);
}

}  // namespace
