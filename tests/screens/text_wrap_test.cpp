// Breaking texts into lines of the bitmap font's cells: the outing
// descriptions of the pack at the three screen widths, and the edges of the
// rule (long words, newlines, runs of spaces).
#include "screens/text_wrap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/settings.h"
#include "platform/files.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Every line fits, no word is split across lines, and the words come out
// in their order.
void ExpectWrapped(const std::string& text, int columns) {
    const std::vector<std::string> lines = WrapWords(text, columns);
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        EXPECT_LE(static_cast<int>(line.size()), columns) << '"' << line << '"';
        EXPECT_TRUE(line.empty() || (line.front() != ' ' && line.back() != ' ')) << '"' << line << '"';
        for (const std::string& w : Words(line)) words.push_back(w);
    }
    EXPECT_EQ(words, Words(text)) << text;
}

TEST(WrapWords, ThePacksOutingTextsFitTheDescriptionBoxAtEveryWidthWithoutSplittingAWord) {
    // The outing selection's box (x 50 to 20 left of the 200-wide button
    // column at 820) in the menu font of each width.
    struct Width {
        int screen, glyph;
    };
    SetProgramFolder(BROOKVANE_PACK_DIR);
    OutingCatalogue& c = GameOutingCatalogue();
    c.count = buildOutingCatalogue(c.rows, c.flags, "");
    ASSERT_GE(c.count, 3);
    for (const Width w : {Width{1024, 16}, Width{800, 12}, Width{640, 8}}) {
        const int columns = (800 * w.screen / 1024 - 50 * w.screen / 1024) / w.glyph;
        for (int i = 0; i < c.count; ++i) {
            const OutingEntry& e = c.rows[static_cast<size_t>(i)];
            SCOPED_TRACE(e.folder + " at " + std::to_string(w.screen));
            for (const std::string* text : {&e.name, &e.desc1, &e.desc2}) {
                ASSERT_FALSE(text->empty());
                ExpectWrapped(*text, columns);
            }
            // The descriptions are longer than the box is wide at 1024.
            if (w.screen == 1024) {
                EXPECT_GT(WrapWords(e.desc1, columns).size(), 1u);
            }
        }
    }
    c.count = 0;
    SetProgramFolder(".");
}

TEST(WrapWords, EdgesOfTheRule) {
    struct Case {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"A short line", 20, {"A short line"}},
        {"", 10, {""}},
        {"Two  spaces kept", 20, {"Two  spaces kept"}},  // a line that fits stands as it is
        {"one two three", 7, {"one two", "three"}},      // a break exactly at the width
        {"one two   three", 8, {"one two", "three"}},    // the spaces at a break go
        {"unbreakable word", 5, {"unbre", "akabl", "e", "word"}},
        {"first\nsecond line", 6, {"first", "second", "line"}},
        {"x", 0, {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.columns), c.lines) << c.text;
}

}  // namespace
