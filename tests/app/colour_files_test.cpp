#include "app/colour_files.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

TEST(ColourFiles, LineTable) {
    struct Case {
        std::string line;
        uint16_t colour;
    } cases[] = {
        {"#FF8000", 0xFC00},  // red 31, green 32, blue 0
        {"#ff8000", 0x1C00},  // lower case is not hexadecimal: 'f' counts as 47
        {"#FFFFFF", 0xFFFF},     {"#000000", 0x0000}, {"#00FF00", 0x07E0}, {"#0000FF", 0x001F},
        {"#808080", 0x8410},     {"XFF8000", 0xFC00},  // the first character is skipped whatever it is
        {"#FF8000 rod", 0xFC00},                       // only six characters are read
        {"#FF", 0xF800},                               // missing characters count as '0'
        {"#", 0x0000},           {"", 0x0000},        {"FF8000", 0xF800},  // no hash sign: the digits shift
                                                                           // by one
    };
    for (const auto& c : cases) EXPECT_EQ(ColourFromLine(c.line), c.colour) << '"' << c.line << '"';
}

TEST(ColourFiles, ReadsTheFirstLineOfTheFile) {
    TempProgramFolder dir;
    uint16_t colour = 0x1234;
    EXPECT_FALSE(ReadColourFile(kRodColourFile, colour));
    EXPECT_EQ(colour, 0x1234);  // a missing file leaves the colour

    struct Case {
        std::string bytes;
        uint16_t colour;
    } cases[] = {
        {"#FF8000\n#FFFFFF\n", 0xFC00},
        {"#FF8000\r\n", 0xFC00},
        {"#FF\r\n#FFFFFF\n", 0xF800},  // a short line ends at its line break
        {"#FF8000", 0xFC00},
        {"", 0x0000},
        {std::string(300, '#') + "\n", ColourFromLine(std::string(199, '#'))},
    };
    for (const auto& c : cases) {
        dir.write("linecolor.txt", c.bytes);
        colour = 0x1234;
        EXPECT_TRUE(ReadColourFile(kLineColourFile, colour));
        EXPECT_EQ(colour, c.colour) << '"' << c.bytes << '"';
    }
}
