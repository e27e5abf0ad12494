/*
 * Checks the definition file reader and writer: splitting and parsing values, reading plain and
 * scrambled lines, and replacing a file only when a write is closed. ReadFile and WriteFile wrap a
 * whole open, transfer and close, and most file tests go through them. ReferenceScramble builds
 * scrambled bytes independently, so the reader can be checked without the writer and the writer's
 * output can be compared byte for byte. Scrambling is a chain in which each character sets the
 * seed for the next, so one lost or extra character spoils what follows it.
 */
#include "content/def_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> ReadAll(DefFile& file, bool trim) {
    std::vector<std::string> lines;
    std::string line;
    while (!file.atEnd()) {
        // A read can fail although the end was not reported, and the break keeps that from looping
        // for ever.
        if (!file.readLine(line, trim)) break;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ReadFile(const std::string& path, bool trim) {
    DefFile file;
    // EXPECT is used because ASSERT can't return from a function that gives back a value. After a
    // failed open the file reports its end at once, so the result is an empty list.
    EXPECT_TRUE(file.openRead(path)) << path;
    auto lines = ReadAll(file, trim);
    EXPECT_TRUE(file.close());
    return lines;
}

bool WriteFile(const std::string& path, const std::vector<std::string>& texts, bool scramble) {
    DefFile file;
    if (!file.openWrite(path, scramble)) return false;
    // writeLine adds no line break, so each text brings its own, and one text may hold several
    // lines.
    for (const auto& t : texts) EXPECT_TRUE(file.writeLine(t));
    // The result of close is the one that matters, since that is when the file reaches the disk
    // and a failed write shows up.
    return file.close();
}

// A second, deliberately plain scrambler written from the file format alone,
// so the reader is checked against something other than its own writer.
std::string ReferenceScramble(std::string_view text, char marker, int32_t seed) {
    // The '%' form rotates the 224 codes from 32 to 255, the other form only the 95 printable ones
    // from 32 to 126. In the printable form '~' moved on by 1 wraps to a space, and 0x7f is left
    // as it is.
    const int m = marker == '%' ? 224 : 95;
    std::string out = std::string(1, marker) + std::to_string(seed) + "\n";
    Lcg g;
    g.seed(static_cast<uint32_t>(seed));
    for (char c : text) {
        const int code = static_cast<unsigned char>(c);
        // Two draws are made for each character, even for a line break or control byte that is
        // written unchanged. Skipping them there would put the rest of the text out of step.
        const int k = g.next() % m;
        out += (code >= 32 && code < 32 + m) ? static_cast<char>((code - 32 + k) % m + 32) : c;
        // The next seed depends on the plain character taken as signed, so 0xe9 adds -23 and not
        // 233. A reader using unsigned bytes would lose the chain at the first high byte.
        seed = g.next() + static_cast<signed char>(c);
        g.seed(static_cast<uint32_t>(seed));
    }
    return out;
}

}  // namespace

TEST(DefFileSplit, KeyValueTable) {
    struct Case {
        std::string line;
        bool ok;
        std::string key, value;
    } cases[] = {
        {"  Water Clarity =  1.5  ", true, "Water Clarity", "1.5"},
        {"NAME=Lake=North", true, "NAME", "Lake=North"},
        {"NAME =", false, "", ""},
        {"NAME", false, "", ""},
        {"=", false, "", ""},
        {"", false, "", ""},
        {"=x", true, "", "x"},
        {"KEY= ", true, "KEY", ""},
        {"SPEED\t= 2", true, "SPEED\t", "2"},  // the tab stays, so the key is not SPEED
        {" A = \tb\t ", true, "A", "\tb\t"},
        {"just a comment line", false, "", ""},
    };
    for (const auto& c : cases) {
        // The junk shows that a line that fails to split empties both strings and doesn't leave
        // the caller's old values in place.
        std::string key = "junk", value = "junk";
        EXPECT_EQ(splitKeyValue(c.line, key, value), c.ok) << '"' << c.line << '"';
        EXPECT_EQ(key, c.key) << '"' << c.line << '"';
        EXPECT_EQ(value, c.value) << '"' << c.line << '"';
    }
    EXPECT_TRUE(equalNoCase("Water Clarity", "WATER CLARITY"));
    EXPECT_FALSE(equalNoCase("SPEED\t", "SPEED"));
}

TEST(DefFileSplit, TrimTable) {
    struct Case {
        std::string in, nonPrintable, spaces;
    } cases[] = {
        {"  a b  ", "  a b  ", "a b"},
        {"\t a b \r\n", " a b ", "\t a b \r\n"},
        {"\x01\x02\x1f\x7f", "", "\x01\x02\x1f\x7f"},
        {"\xc3\xa9t\xc3\xa9", "t", "\xc3\xa9t\xc3\xa9"},
        {"   ", "   ", ""},
        {"", "", ""},
        {"a\tb", "a\tb", "a\tb"},
    };
    for (const auto& c : cases) {
        std::string a = c.in, b = c.in;
        trimNonPrintable(a);
        trimSpaces(b);
        EXPECT_EQ(a, c.nonPrintable) << '"' << c.in << '"';
        EXPECT_EQ(b, c.spaces) << '"' << c.in << '"';
    }
    // Each underscore becomes one space, so a double one gives two.
    std::string folder = "Big_Horn__River";
    displayNameFromFolder(folder);
    EXPECT_EQ(folder, "Big Horn  River");
}

TEST(DefFileValues, DecimalTable) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2.05", 2.05},  {".5", 0.5},    {"3", 3.0},         {"1.5x", 1.05},
        {"-1.5", -1.5},  {"-2.5", -2.5}, {"-0.5", -0.5},     {"-.25", -0.25},
        {"abc", 0.0},    {"", 0.0},      {"0.600000", 0.6},  {"  7.25", 7.25},
        {"12abc", 12.0}, {"1.", 1.0},    {"4.0001", 4.0001}, {"0.123456789012", 0.123456789012},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseDecimal(c.text), c.value) << c.text;
    // Runs of digits far beyond any power of ten a double holds stay finite.
    const double longFraction = parseDecimal("1." + std::string(600, '9'));
    EXPECT_TRUE(std::isfinite(longFraction));
    EXPECT_NEAR(longFraction, 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(parseDecimal("1." + std::string(500, '0') + "x"), 1.0);
}

TEST(DefFileValues, IntegerAndFlagTable) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {" 42x", 42},
        {"-7", -7},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"1.9", 1},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;

    EXPECT_TRUE(parseFlagWord("TRUE"));
    EXPECT_TRUE(parseFlagWord("tRuE"));
    // The word form compares the whole text, so a trailing space makes it false, while the letter
    // form looks only for a leading y in either case.
    EXPECT_FALSE(parseFlagWord("TRUE "));
    EXPECT_FALSE(parseFlagWord("yes"));
    EXPECT_TRUE(parseFlagLetter("yes"));
    EXPECT_TRUE(parseFlagLetter("Y"));
    EXPECT_FALSE(parseFlagLetter("no"));
    EXPECT_FALSE(parseFlagLetter(""));
}

TEST(DefFileRead, PlainLinesTrimmedAndUntrimmed) {
    TempProgramFolder dir;
    // CR LF line ends, an empty line, and a last line without a line break.
    dir.write("Outings/Lake/site.def",
              "VC=117\r\n  Water Clarity =  1.5  \r\n\r\n\t\x01\r\nNAME=Lake=North\nLAST=1");
    EXPECT_FALSE(isScrambledFile("outings\\lake\\site.def"));
    // Trimming takes the line ends and control bytes but leaves outer spaces, which are for
    // splitKeyValue to remove. A line of a tab and a control byte becomes empty but still counts
    // as a line.
    EXPECT_EQ(ReadFile("outings\\lake\\site.def", true),
              (std::vector<std::string>{"VC=117", "  Water Clarity =  1.5  ", "", "", "NAME=Lake=North",
                                        "LAST=1"}));
    EXPECT_EQ(ReadFile("outings\\lake\\site.def", false),
              (std::vector<std::string>{"VC=117\r\n", "  Water Clarity =  1.5  \r\n", "\r\n", "\t\x01\r\n",
                                        "NAME=Lake=North\n", "LAST=1"}));

    DefFile file;
    ASSERT_TRUE(file.openRead("outings\\lake\\site.def"));
    EXPECT_FALSE(file.scrambled());
    ReadAll(file, true);
    // A read past the end fails and also empties the string, so a caller that ignores the result
    // doesn't handle the last line twice.
    std::string line = "left over";
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.readLine(line, true));
    EXPECT_EQ(line, "");
}

TEST(DefFileRead, MissingAndEmptyFiles) {
    TempProgramFolder dir;
    DefFile file;
    std::string line;
    EXPECT_FALSE(file.openRead("nothing.def"));
    EXPECT_FALSE(file.openReadLegacy("nothing.def"));
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.readLine(line, true));
    EXPECT_FALSE(isScrambledFile("nothing.def"));

    dir.write("empty.def", "");
    // The same object is opened again here and below without a close in between, so each open has
    // to reset what the last one left.
    ASSERT_TRUE(file.openRead("empty.def"));
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.readLine(line, false));
    EXPECT_FALSE(isScrambledFile("empty.def"));

    // A header and nothing after it: scrambled, but no lines.
    dir.write("header.def", "%12345\n");
    ASSERT_TRUE(file.openRead("header.def"));
    EXPECT_TRUE(file.scrambled());
    EXPECT_EQ(file.chainSeed(), 12345);
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.readLine(line, true));
}

TEST(DefFileRead, PlainFileStartingWithMarkerIsTakenAsScrambled) {
    TempProgramFolder dir;
    dir.write("a.def", "%not a header\nKEY=1\n");
    dir.write("b.def", "@7\nKEY=1\n");
    // The first byte alone decides, whatever follows it, so a plain file must not begin with
    // either marker.
    EXPECT_TRUE(isScrambledFile("a.def"));
    EXPECT_TRUE(isScrambledFile("b.def"));
    const auto lines = ReadFile("b.def", true);
    // The marker line is used up as the header, which leaves one line, and that line is run
    // through the chain and comes out changed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0], "KEY=1");
}

TEST(DefFileRead, OverlongLineDropsItsRestInsteadOfMakingANewLine) {
    TempProgramFolder dir;
    // If the part past the limit became a line of its own, it would read as a JOYSTICK setting.
    const std::string longLine = std::string(kMaxDefLineLength, 'x') + "JOYSTICK=ON" + std::string(3000, 'y');
    // The line of z is exactly as long as the limit. It must come back whole, with no empty line
    // after it from its own line break.
    const std::string text = longLine + "\nKEY=1\n" + std::string(kMaxDefLineLength, 'z') + "\nEND=2";
    dir.write("plain.txt", text);
    ASSERT_TRUE(WriteFile("scrambled.txt",
                          {longLine + "\n", "KEY=1\n", std::string(kMaxDefLineLength, 'z') + "\n", "END=2"},
                          true));
    const std::vector<std::string> expected = {std::string(kMaxDefLineLength, 'x'), "KEY=1",
                                               std::string(kMaxDefLineLength, 'z'), "END=2"};
    EXPECT_EQ(ReadFile("plain.txt", true), expected);
    // The dropped characters still pass through the chain of seeds, so the
    // lines after them decode correctly.
    EXPECT_EQ(ReadFile("scrambled.txt", true), expected);
}

TEST(DefFileScrambled, RoundTripKeepsEveryByteAndLineBreak) {
    TempProgramFolder dir;
    std::string high, control;
    for (int c = 128; c <= 255; ++c) high += static_cast<char>(c);
    // The line feed is left out because it would end the line early.
    for (int c = 1; c < 32; ++c)
        if (c != '\n') control += static_cast<char>(c);
    const std::vector<std::string> texts = {
        "VC=117\n",
        "NAME = Lake North\n",
        "\n",
        high + "\n",
        control + "\n",
        std::string(1, '\0') + "x\n",
        "   \t spaced \t  \n",
        "LAST=no line break",
    };
    ASSERT_TRUE(WriteFile("round.def", texts, true));

    const std::string raw = dir.read("round.def");
    ASSERT_EQ(raw[0], '%');
    const size_t headerEnd = raw.find('\n');
    const long long seed = std::stoll(raw.substr(1, headerEnd - 1));
    // The start seed stands in the header as a decimal number and isn't negative.
    EXPECT_GE(seed, 0);
    EXPECT_TRUE(isScrambledFile("round.def"));
    // Line breaks stand where they stood, and the text itself is unreadable.
    std::string plain;
    for (const auto& t : texts) plain += t;
    const std::string body = raw.substr(headerEnd + 1);
    // Scrambling replaces one byte with one byte, so positions in the body and in the plain text
    // can be compared directly.
    ASSERT_EQ(body.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(body[i] == '\n', plain[i] == '\n') << i;
    EXPECT_EQ(body.find("Lake North"), std::string::npos);

    DefFile file;
    ASSERT_TRUE(file.openRead("round.def"));
    EXPECT_TRUE(file.scrambled());
    EXPECT_TRUE(file.byteRotation());
    EXPECT_EQ(ReadAll(file, false), texts);
    file.close();
    // The lines made of high or control bytes trim to nothing, and the NUL before x goes as well.
    // The spaced line keeps its tabs, because the trim stops at the outer spaces.
    EXPECT_EQ(ReadFile("round.def", true),
              (std::vector<std::string>{"VC=117", "NAME = Lake North", "", "", "", "x", "   \t spaced \t  ",
                                        "LAST=no line break"}));
}

TEST(DefFileScrambled, ReadsFilesScrambledByTheFormatRules) {
    TempProgramFolder dir;
    const std::string text = "VC=3\nFISH NAME = Brown Trout\n\xe9t\xe9\x7f~\nLAST=1";
    dir.write("byte.def", ReferenceScramble(text, '%', 4242));
    dir.write("printable.def", ReferenceScramble(text, '@', 99));
    // Rotates over the 95 printable codes but carries the '%' marker, so the marker alone would
    // lead the reader to the wrong rotation. openReadLegacy takes the printable rotation whichever
    // marker is there.
    dir.write("legacy.rec", ReferenceScramble(text, '@', 1234).replace(0, 1, "%"));
    const std::vector<std::string> lines = {"VC=3\n", "FISH NAME = Brown Trout\n", "\xe9t\xe9\x7f~\n",
                                            "LAST=1"};

    EXPECT_EQ(ReadFile("byte.def", false), lines);
    EXPECT_EQ(ReadFile("printable.def", false), lines);
    DefFile file;
    ASSERT_TRUE(file.openReadLegacy("legacy.rec"));
    EXPECT_FALSE(file.byteRotation());
    EXPECT_EQ(ReadAll(file, false), lines);
    ASSERT_TRUE(file.openReadLegacy("printable.def"));
    EXPECT_EQ(ReadAll(file, false), lines);
    // Read the normal way, the legacy file gives garbage, which is how the
    // record readers know to retry.
    EXPECT_NE(ReadFile("legacy.rec", false), lines);

    // With the clock pinned, the writer's output is the same bytes.
    UseFakeClock(777);
    Lcg clock;
    clock.seed(777);
    const int high = clock.next();
    const int32_t seed = (high << 15) | clock.next();
    ASSERT_TRUE(WriteFile("written.def", {text}, true));
    SetClockDriver(nullptr);
    EXPECT_EQ(dir.read("written.def"), ReferenceScramble(text, '%', seed));
}

// Scrambled files whose lines end in CR LF, one of each rotation. Printable
// rotation is read as text, so its CR LF is one line feed that the writer
// scrambled; byte rotation is read byte for byte, so its CR was scrambled
// with the line (as when a CR LF text is scrambled by the content tool).
TEST(DefFileScrambled, CrLfFilesOfEachRotation) {
    const std::string fixtures = std::string(BROOKVANE_FIXTURES) + "/def_files/";
    const std::vector<std::string> trimmed = {"VC=117", "NAME = Willow Bend", "WATER CLARITY = 1.5",
                                              "DESC1=Slow water under the willows", "LAST=1"};
    std::vector<std::string> lf, crlf;
    for (const auto& line : trimmed) {
        lf.push_back(line + "\n");
        crlf.push_back(line + "\r\n");
    }
    // The expected lines are held by reference, so lf and crlf must be filled first and outlive
    // the table. One printable file is opened both ways, as its own marker already selects that
    // rotation.
    struct Case {
        const char* file;
        bool legacy;
        bool byteRotation;
        const std::vector<std::string>& untrimmed;
    } cases[] = {
        {"printable_crlf.def", false, false, lf},
        {"printable_crlf.def", true, false, lf},
        {"legacy_crlf.rec", true, false, lf},
        {"byte_crlf.def", false, true, crlf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.legacy ? " legacy" : ""));
        for (const bool trim : {true, false}) {
            DefFile file;
            ASSERT_TRUE(c.legacy ? file.openReadLegacy(fixtures + c.file) : file.openRead(fixtures + c.file));
            EXPECT_TRUE(file.scrambled());
            EXPECT_EQ(file.byteRotation(), c.byteRotation);
            // Trimming removes CR and LF alike, so both rotations give the same trimmed lines and
            // differ only untrimmed.
            EXPECT_EQ(ReadAll(file, trim), trim ? trimmed : c.untrimmed);
        }
    }
    // A CR that ends no line is text like any other and stays in the chain.
    TempProgramFolder dir;
    const std::string text = "A=1\rB\nC=2\n";
    dir.write("lone.def", ReferenceScramble(text, '@', 5));
    EXPECT_EQ(ReadFile("lone.def", false), (std::vector<std::string>{"A=1\rB\n", "C=2\n"}));
}

TEST(DefFileScrambled, ScramblerDrawsNothingFromTheSharedGenerator) {
    TempProgramFolder dir;
    SeedRand(5);
    // Records what seed 5 gives first. After seeding again, writing and reading a scrambled file,
    // the next draw must be that same number; a single draw taken by the scrambler would shift it.
    const int first = Rand();
    SeedRand(5);
    ASSERT_TRUE(WriteFile("s.def", {"A=1\n", "B=2\n"}, true));
    ReadFile("s.def", true);
    EXPECT_EQ(Rand(), first);
}

TEST(DefFileWrite, PlainWriteAndSafeReplace) {
    TempProgramFolder dir;
    ASSERT_TRUE(WriteFile("records.txt", {"A=1\n", "B=2\n"}, false));
    EXPECT_EQ(dir.read("records.txt"), "A=1\nB=2\n");
    EXPECT_FALSE(isScrambledFile("records.txt"));

    // A write that fails leaves the previous file as it was.
    SetWriteFailureForTests(true);
    DefFile file;
    ASSERT_TRUE(file.openWrite("records.txt", false));
    EXPECT_TRUE(file.writeLine("A=9\n"));
    EXPECT_FALSE(file.close());
    SetWriteFailureForTests(false);
    EXPECT_EQ(dir.read("records.txt"), "A=1\nB=2\n");

    // Nothing reaches the disk before close, and a write never closed is abandoned.
    {
        // The inner scope destroys the object without a close, and the old content has to survive
        // that too.
        DefFile abandoned;
        ASSERT_TRUE(abandoned.openWrite("records.txt", false));
        abandoned.writeLine("HALF");
        EXPECT_EQ(dir.read("records.txt"), "A=1\nB=2\n");
    }
    EXPECT_EQ(dir.read("records.txt"), "A=1\nB=2\n");

    // Opening for writing doesn't create folders, and after the failed open the object takes no
    // lines.
    EXPECT_FALSE(file.openWrite("no_such_folder\\x.txt", false));
    EXPECT_FALSE(file.writeLine("X\n"));
    EXPECT_FALSE(dir.exists("no_such_folder"));

    // Reading and writing are separate modes.
    std::string line;
    // Nothing is written before the close, so this also shows that an empty write still makes a
    // file, which the read below then opens.
    ASSERT_TRUE(file.openWrite("other.txt", false));
    EXPECT_FALSE(file.readLine(line, true));
    ASSERT_TRUE(file.close());
    ASSERT_TRUE(file.openRead("other.txt"));
    EXPECT_FALSE(file.writeLine("X\n"));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(dir.read("other.txt"), "");
}
