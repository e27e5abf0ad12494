// The content tool's scramble, unscramble and sitemap commands and its
// command line, run as the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/def_file.h"
#include "content/site_maps.h"
#include "support/temp_folder.h"
#include "tool_fixture.h"
#include "tool_runner.h"

namespace {

// Each line keeps its '\n', and a last line without one is kept as it is: "a\nb" gives "a\n" and
// "b", while empty input gives no lines. A missing final line break or a CRLF therefore shows up
// when the lists are compared.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

TEST(ScrambleTool, RoundTripInPlaceGivesTheSameBytes) {
    // Bytes from 0x80 up must survive the round trip as well; they are negative where char is
    // signed.
    const std::string high = "NAME = Caf\xe9 \xff\x80\n";
    const std::vector<std::string> texts = {
        "VC=12\nNAME = Willow Creek\nSITE FOLDER = Riffle\n",
        "NAME = no final line break",
        "A = 1\r\nB = 2\r\n\r\n",
        high + "TAB\t= x\n",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The constructor also makes this the program folder, which the bare name given to
        // ReadDefLines below depends on; the tool gets the same folder through tmp.path().
        const TempProgramFolder tmp;
        tmp.write("a.def", text);
        const ToolRun scramble = RunTool({"scramble", "a.def"}, tmp.path());
        ASSERT_EQ(scramble.exitCode, 0) << scramble.err;
        const std::string scrambled = tmp.read("a.def");
        ASSERT_FALSE(scrambled.empty());
        // The leading '%' marks a scrambled file. Even the empty text must give a file with this
        // mark, or unscramble could not tell that there was something to turn back.
        EXPECT_EQ(scrambled[0], '%');
        EXPECT_EQ(tool_fixture::ReadDefLines("a.def"), LinesOf(text));
        // The start of the plain text must not be readable in the scrambled bytes. The length
        // check leaves out the empty text, whose empty prefix would be found at position 0 in any
        // string.
        if (text.size() > 8) {
            EXPECT_EQ(scrambled.find(text.substr(0, 8)), std::string::npos);
        }

        // Scrambling a scrambled file leaves it alone.
        EXPECT_EQ(RunTool({"scramble", "a.def"}, tmp.path()).exitCode, 0);
        EXPECT_EQ(tmp.read("a.def"), scrambled);

        const ToolRun unscramble = RunTool({"unscramble", "a.def"}, tmp.path());
        ASSERT_EQ(unscramble.exitCode, 0) << unscramble.err;
        EXPECT_EQ(tmp.read("a.def"), text);
    }
}

TEST(ScrambleTool, StandardOutputAndOutputFileLeaveTheInputAlone) {
    const TempProgramFolder tmp;
    const std::string text = "VC=5\nNAME = Bend Pool\nFRAME 1 IMAGE NAME = p1.jpg\n";
    tmp.write("site.def", text);

    // With --stdout the scrambled bytes go to the output and the input stays plain. They are saved
    // as a file next, since a def file is read back by name.
    const ToolRun toStdout = RunTool({"scramble", "--stdout", "site.def"}, tmp.path());
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    EXPECT_EQ(tmp.read("site.def"), text);
    ASSERT_FALSE(toStdout.out.empty());
    EXPECT_EQ(toStdout.out[0], '%');
    tmp.write("scrambled.def", toStdout.out);
    EXPECT_EQ(tool_fixture::ReadDefLines("scrambled.def"), LinesOf(text));

    // An output name of "-" means standard output, so the plain text is compared without another
    // file.
    const ToolRun back = RunTool({"unscramble", "-o", "-", "scrambled.def"}, tmp.path());
    EXPECT_EQ(back.exitCode, 0);
    EXPECT_EQ(back.out, text);
    EXPECT_EQ(tmp.read("scrambled.def"), toStdout.out);

    EXPECT_EQ(RunTool({"unscramble", "-o", "plain.def", "scrambled.def"}, tmp.path()).exitCode, 0);
    EXPECT_EQ(tmp.read("plain.def"), text);
    // The output is given as a full path here and as a bare name above; both must end up in the
    // temporary folder.
    EXPECT_EQ(RunTool({"scramble", "-o", tmp.file("again.def"), "plain.def"}, tmp.path()).exitCode, 0);
    EXPECT_EQ(tool_fixture::ReadDefLines("again.def"), LinesOf(text));

    // Outputs are refused inside a folder that does not exist; a missing input fails.
    EXPECT_EQ(RunTool({"scramble", "-o", "no/such/x.def", "plain.def"}, tmp.path()).exitCode, 1);
    EXPECT_EQ(RunTool({"unscramble", "-o", "no/such/x.def", "scrambled.def"}, tmp.path()).exitCode, 1);
    // The refused outputs must not have created the folder on the way.
    EXPECT_FALSE(tmp.exists("no"));
    EXPECT_EQ(RunTool({"scramble", "missing.def"}, tmp.path()).exitCode, 1);
}

// A map whose three planes hold every byte value in different places.
std::string PatternMap() {
    std::string map(SiteMapFileLayout::kFileBytes, '\0');
    // Within a run of 400 bytes the value goes up by 7 modulo 256, and as 7 is odd, 256 neighbours
    // take every value once. The i / 400 * 3 term shifts each run: byte 400 is (2800 + 3) & 0xFF =
    // 243. Bytes 0, 160000 and 320000 are 0, 176 and 96, so planes that were swapped would not
    // compare equal.
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<char>((i * 7 + i / 400 * 3) & 0xFF);
    return map;
}

TEST(SitemapTool, PicturesHoldTheGamesValuesAndConvertBackExactly) {
    const TempProgramFolder tmp;
    const std::string map = PatternMap();
    tmp.write("site/sitemap.dat", map);
    const ToolRun toImages = RunTool({"sitemap", "to-images", "site/sitemap.dat", "art/riffle"}, tmp.path());
    // The tool does not create the folder of its output prefix, so the same command fails here and
    // succeeds once art/ exists.
    EXPECT_EQ(toImages.exitCode, 1) << "the folder art/ does not exist";
    std::filesystem::create_directories(tmp.file("art"));
    ASSERT_EQ(RunTool({"sitemap", "to-images", "site/sitemap.dat", "art/riffle"}, tmp.path()).exitCode, 0);

    const std::string header = "P5\n400 400\n255\n";
    struct Plane {
        const char* file;
        size_t offset;
    };
    for (const Plane plane : {Plane{"art/riffle_depth.pgm", SiteMapFileLayout::kDepthOffset},
                              Plane{"art/riffle_speed.pgm", SiteMapFileLayout::kSpeedOffset},
                              Plane{"art/riffle_direction.pgm", SiteMapFileLayout::kDirectionOffset}}) {
        SCOPED_TRACE(plane.file);
        const std::string pgm = tmp.read(plane.file);
        ASSERT_EQ(pgm.size(), header.size() + SiteMapFileLayout::kPlaneBytes);
        EXPECT_EQ(pgm.substr(0, header.size()), header);
        // Pixel (column 10, row 20) is that cell's value as the game reads it.
        const size_t cell = SiteMapFileLayout::cellIndex(10, 20);
        // PGM pixels follow the header row by row, one byte each, so row 20, column 10 is 20 * 400
        // + 10 = 8010 bytes after it. The map byte is decoded before comparing, because the file
        // does not have to store the value the game uses.
        EXPECT_EQ(static_cast<uint8_t>(pgm[header.size() + 20 * 400 + 10]),
                  SiteMapFileLayout::decode(static_cast<uint8_t>(map[plane.offset + cell])));
    }

    ASSERT_EQ(RunTool({"sitemap", "from-images", "art/riffle", "rebuilt.dat"}, tmp.path()).exitCode, 0);
    EXPECT_EQ(tmp.read("rebuilt.dat"), map);

    // A picture saved as text PGM by a paint program reads the same.
    const std::string pgm = tmp.read("art/riffle_speed.pgm");
    std::string text = "P2\n# saved by a paint program\n400 400\n255\n";
    // Text PGM takes any white space between values, so the line breaks may fall anywhere; here
    // one follows each index divisible by 17. Just the speed picture is replaced, so the tool must
    // also accept a mix of text and binary pictures.
    for (size_t i = header.size(); i < pgm.size(); ++i)
        text += std::to_string(static_cast<uint8_t>(pgm[i])) + ((i % 17) ? " " : "\n");
    tmp.write("art/riffle_speed.pgm", text);
    ASSERT_EQ(RunTool({"sitemap", "from-images", "art/riffle", "rebuilt2.dat"}, tmp.path()).exitCode, 0);
    EXPECT_EQ(tmp.read("rebuilt2.dat"), map);
}

TEST(SitemapTool, RefusesMapsAndPicturesOfTheWrongSize) {
    const TempProgramFolder tmp;
    // One byte less than a full map: the message must give the size found, 479999, and no picture
    // may be written.
    tmp.write("short.dat", std::string(SiteMapFileLayout::kFileBytes - 1, ' '));
    const ToolRun shortMap = RunTool({"sitemap", "to-images", "short.dat", "short"}, tmp.path());
    EXPECT_EQ(shortMap.exitCode, 1);
    EXPECT_NE(shortMap.err.find("479999"), std::string::npos);
    EXPECT_FALSE(tmp.exists("short_depth.pgm"));

    tmp.write("map.dat", content_fixture::MakeSiteMap(4));
    ASSERT_EQ(RunTool({"sitemap", "to-images", "map.dat", "m"}, tmp.path()).exitCode, 0);
    const std::string good = tmp.read("m_direction.pgm");
    // The number of values is right, 1 + 159999, and just the first one, 101, is above the stated
    // maximum of 100. The refusal can then come from nothing but the range.
    std::string aboveMaxval = "P2\n400 400\n100\n101";
    for (int i = 1; i < 400 * 400; ++i) aboveMaxval += " 0";
    struct Case {
        const char* what;
        std::string pgm;
    };
    // Each binary case except the cut one carries as much data as its own header asks for: 399 *
    // 400 bytes, two bytes per 16-bit value, three per colour pixel. It is the format or size that
    // is refused, not a lack of data.
    const Case cases[] = {
        {"399 columns", "P5\n399 400\n255\n" + std::string(399 * 400, '\0')},
        {"pixels cut short", good.substr(0, good.size() - 1)},
        {"16-bit values", "P5\n400 400\n65535\n" + std::string(400 * 400 * 2, '\0')},
        {"colour picture", "P6\n400 400\n255\n" + std::string(400 * 400 * 3, '\0')},
        {"text value above maxval", aboveMaxval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The depth and speed pictures from the good map stay in place, so the direction picture
        // is the one the error has to name.
        tmp.write("m_direction.pgm", c.pgm);
        const ToolRun run = RunTool({"sitemap", "from-images", "m", "out.dat"}, tmp.path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("m_direction.pgm"), std::string::npos) << run.err;
        EXPECT_FALSE(tmp.exists("out.dat"));
    }
}

TEST(ToolCommandLine, HelpAndUsageErrors) {
    const std::vector<std::vector<std::string>> helps = {
        {"--help"},
        {"help"},
        {"help", "stamp"},
        {"stamp", "--help"},
        {"scramble", "-h"},
        {"unscramble", "--help"},
        {"validate", "--help"},
        {"sitemap", "--help"},
        {"sitemap", "to-images", "--help"},
    };
    for (const auto& args : helps) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("usage: brookvane-tool"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(RunTool({"stamp", "--help"}).out.find("MRVC"), std::string::npos);

    const TempProgramFolder tmp;
    tmp.write("a.def", "A = 1\n");
    // Exit status 2 is for a wrong command line, and it includes a stamp or validate folder that
    // does not exist. A missing input file of scramble is an ordinary failure with status 1, as
    // tested above.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"paint"},
        {"stamp"},
        {"stamp", tmp.path(), tmp.path()},
        {"stamp", tmp.file("missing")},
        {"validate"},
        {"validate", tmp.file("missing")},
        {"validate", "--verbose"},
        {"scramble"},
        {"scramble", "--bogus", "a.def"},
        {"scramble", "-o"},
        {"scramble", "-o", "x.def", "a.def", "a.def"},
        {"unscramble", "--stdout", "-o", "x.def", "a.def"},
        {"sitemap"},
        {"sitemap", "to-images", "a.dat"},
        {"sitemap", "paint", "a", "b"},
    };
    for (const auto& args : usage) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ToolRun run = RunTool(args, tmp.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
    // A refused command line must stop before any file is touched, also when it names a real input
    // and an output.
    EXPECT_EQ(tmp.read("a.def"), "A = 1\n");
    EXPECT_FALSE(tmp.exists("x.def"));
}

}  // namespace
