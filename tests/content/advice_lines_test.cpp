/*
 * Checks that the advice lines can be found by name, filled from a text file on disk and wrapped
 * into two rows. Line turns a name into an index, and the reading test uses it to look up what
 * loadAdviceLines stored. Each reading case writes its own file into a new temporary program
 * folder, loads it, then compares the counters and the texts. The wrapping test needs no files and
 * feeds strings straight to wrapAdviceText.
 */
#include "content/advice_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

int Line(const char* name) {
    return adviceLineIndex(name);
}

// The bytes of a literal, NULs included.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
    // N counts the literal's closing NUL, so the text is N - 1 bytes. Without the length the
    // string would end at its first NUL, and "a\0b" would shrink to "a".
    return std::string(s, N - 1);
}

}  // namespace

TEST(AdviceLines, NamesAreTheAdviceTableThenTheCaptions) {
    EXPECT_EQ(Line("FLY_MATCH_0"), 0);
    EXPECT_EQ(Line("fishing_basics_3"), kAdviceCount - 1);
    EXPECT_EQ(Line("EVENT_FISH_ON"), captionLine(CatchCaption::FishOn));
    EXPECT_EQ(Line("Event_Fish_Landed"), kAdviceLineCount - 1);
    // Without its EVENT_ prefix this is no name at all, and a failed lookup gives -1, which must
    // not be used as an index.
    EXPECT_EQ(Line("FISH_ON"), -1);
    EXPECT_EQ(Line(""), -1);
}

// advice\lines.txt read through the content paths, one case a file.
TEST(AdviceLines, ReadsEachCommentsTextFromTheFile) {
    struct Want {
        const char* name;
        std::string text;
    };
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file at all
        std::string bytes;
        bool found;
        int taken, unknown, malformed;
        std::vector<Want> want;
    };
    const std::string longWords = [] {
        std::string s;
        while (s.size() < 200) s += "drift ";
        return s;
    }();
    // The cut looks for a space from the limit itself, because a space at index kMaxAdviceLineText
    // still leaves a text of the longest allowed length. A line counts as taken even when its text
    // is empty or a later line replaces it, so the NO_FLY case takes three lines for two names. In
    // the damaged file three lines hold no NAME=text.
    const Case cases[] = {
        {"a good file",
         "advice/lines.txt",
         "; notes first\n# and more notes\n\nHOOK_SET_1=Fish on! Raise the rod.\n"
         "  CAST_ON_LAND  =  That one landed on the bank.  \nEVENT_FISH_ON=Fish on!\n",
         true,
         3,
         0,
         0,
         {{"HOOK_SET_1", "Fish on! Raise the rod."},
          {"CAST_ON_LAND", "That one landed on the bank."},
          {"EVENT_FISH_ON", "Fish on!"},
          {"GOOD_CAST_1", ""}}},
        {"no file", nullptr, "", false, 0, 0, 0, {{"HOOK_SET_1", ""}, {"EVENT_FISH_ON", ""}}},
        {"the folder spelt in another case",
         "ADVICE/Lines.TXT",
         "GOOD_CAST_1=Good cast.\n",
         true,
         1,
         0,
         0,
         {{"GOOD_CAST_1", "Good cast."}}},
        {"CRLF line ends and no end at the last line",
         "advice/lines.txt",
         "GOOD_CAST_1=Good cast.\r\nGOOD_CAST_2=Nice cast.\r\nGOOD_CAST_3=Let it drift.",
         true,
         3,
         0,
         0,
         {{"GOOD_CAST_1", "Good cast."}, {"GOOD_CAST_2", "Nice cast."}, {"GOOD_CAST_3", "Let it drift."}}},
        {"a long text is cut back to the last word that fits",
         "advice/lines.txt",
         "MEND_1=" + longWords + "\nMEND_2=" + std::string(400, 'x') + "\n",
         true,
         2,
         0,
         0,
         {{"MEND_1", longWords.substr(0, longWords.rfind(' ', kMaxAdviceLineText))},
          {"MEND_2", std::string(kMaxAdviceLineText, 'x')}}},
        {"unknown names and lines that are no NAME=text",
         "advice/lines.txt",
         "FISH_ON=Fish on!\nHOOK_SET_9=No such hook set.\njust words\n=no name\nSNAGGED=Snag.\n",
         true,
         1,
         2,
         2,
         {{"SNAGGED", "Snag."}, {"HOOK_SET_1", ""}}},
        {"a later line wins, names in any case, = in the text",
         "advice/lines.txt",
         "no_fly=first\nNO_FLY=Tie on a fly = any fly.\nNET_EMPTY_1=\n",
         true,
         3,
         0,
         0,
         {{"NO_FLY", "Tie on a fly = any fly."}, {"NET_EMPTY_1", ""}}},
        {"tabs read as spaces, control bytes left out, other bytes kept",
         "advice/lines.txt",
         Bytes("GOOD_S=Nice\tS\x01 cast\x7f, caf\xe9.\nGOOD_REACH=a\0b\n"),
         true,
         2,
         0,
         0,
         {{"GOOD_S", "Nice S cast, caf\xe9."}, {"GOOD_REACH", "ab"}}},
        {"a damaged file: binary bytes around the lines that still read",
         "advice/lines.txt",
         Bytes("\xff\xfe\x00\x01junk\nTRY_S=Try an S cast.\n\x89PNG\r\n\x1a\n"),
         true,
         1,
         0,
         3,
         {{"TRY_S", "Try an S cast."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        if (c.file) folder.write(c.file, c.bytes);
        AdviceLines lines;
        lines.text[0] = "left over from before";
        const AdviceLinesRead read = loadAdviceLines(lines);
        EXPECT_EQ(read.found, c.found);
        EXPECT_EQ(read.taken, c.taken);
        EXPECT_EQ(read.unknown, c.unknown);
        EXPECT_EQ(read.malformed, c.malformed);
        EXPECT_EQ(lines.text[0], "");
        for (const Want& w : c.want) {
            const int i = Line(w.name);
            // A -1 would become a huge index in the cast below, so the test stops here.
            ASSERT_GE(i, 0) << w.name;
            EXPECT_EQ(lines.text[static_cast<size_t>(i)], w.text) << w.name;
        }
        for (const std::string& t : lines.text) EXPECT_LE(t.size(), kMaxAdviceLineText);
    }
}

TEST(AdviceLines, TextsWrapIntoTwoRowsBetweenWords) {
    struct Case {
        const char* text;
        int columns;
        int rows;
        const char* first;
        const char* second;
        bool cut;
    };
    // With 14 columns "Keep the rod" takes 12 and " up" would make 15, so the row ends there; the
    // second row holds 11 and " runs" would make 16, which leaves a word over and sets cut. The 20
    // letters of the long word fill two rows of 8 and lose 4. Blank text loses nothing, so cut
    // stays false, while zero columns lose the whole text.
    const Case cases[] = {
        {"Good cast.", 20, 1, "Good cast.", "", false},
        {"Keep the rod up while he runs", 14, 2, "Keep the rod", "up while he", true},
        {"Keep the rod up while", 12, 2, "Keep the rod", "up while", false},
        // A space just past the row ends it; spaces between rows go.
        {"abcd efgh   ijkl", 4, 2, "abcd", "efgh", true},
        {"abcd  efgh", 5, 2, "abcd", "efgh", false},
        // A word longer than a row is broken inside it.
        {"Supercalifragilistic", 8, 2, "Supercal", "ifragili", true},
        {"   ", 10, 0, "", "", false},
        {"", 10, 0, "", "", false},
        {"words", 0, 0, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WrappedAdvice w = wrapAdviceText(c.text, c.columns);
        EXPECT_EQ(w.rows, c.rows);
        EXPECT_EQ(w.row[0], c.first);
        EXPECT_EQ(w.row[1], c.second);
        EXPECT_EQ(w.cut, c.cut);
        for (int r = 0; r < w.rows; ++r) EXPECT_LE(w.row[static_cast<size_t>(r)].size(), size_t(c.columns));
    }
}
