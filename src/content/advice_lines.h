#pragma once
// The guide's words as text, for the subtitles: "advice\lines.txt" of the
// content pack holds one line per comment,
//
//     NAME=text
//
// where NAME is an advice name (the name of the comment's recording) or
// one of the catch's captions below. Spaces around the name and the text
// are dropped, the name is matched without regard to case, a later line of
// the same name wins, and lines that are empty or begin with ";" or "#"
// are notes. A line ending in "\r\n" reads as one ending in "\n". Tabs
// read as spaces and other control characters are left out; other bytes
// are kept and shown with the font's cell for them. A text longer than
// kMaxAdviceLineText is cut back to the last word that fits. Lines with an
// unknown name or no "=" are skipped; a comment no line names has no text
// and shows no subtitle. A missing file leaves every comment without text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "content/advice_names.h"

inline constexpr std::string_view kAdviceLinesFile = "advice\\lines.txt";

// What happens to the hooked fish, shown whether or not the guide's advice
// is on; their texts stand in the same file under these names.
enum class CatchCaption { FishOn, FishLost, LineBroken, FishLanded };
inline constexpr int kCatchCaptionCount = 4;
inline constexpr std::array<std::string_view, kCatchCaptionCount> kCatchCaptionNames = {
    "EVENT_FISH_ON", "EVENT_FISH_LOST", "EVENT_LINE_BROKEN", "EVENT_FISH_LANDED"};

// The table's entries: the advice ids 0..233 in their own order, then the captions.
inline constexpr int kAdviceLineCount = kAdviceCount + kCatchCaptionCount;
inline constexpr int captionLine(CatchCaption caption) {
    return kAdviceCount + static_cast<int>(caption);
}

inline constexpr size_t kMaxAdviceLineText = 150;

struct AdviceLines {
    std::array<std::string, kAdviceLineCount> text;  // empty: no text
};

// What a read found, for the content tool and the tests.
struct AdviceLinesRead {
    bool found = false;  // the file was there and could be read
    int taken = 0;       // lines that gave an entry its text
    int unknown = 0;     // lines whose name is neither an advice name nor a caption
    int malformed = 0;   // lines without "=" or without a name
};

// The entry of a name (advice name or caption, without regard to case), -1 none.
int adviceLineIndex(std::string_view name);

// Empties the table, then takes every line of the file's text.
AdviceLinesRead parseAdviceLines(std::string_view file, AdviceLines& lines);
// The same for advice\lines.txt read through the content paths.
AdviceLinesRead loadAdviceLines(AdviceLines& lines);

// A text broken into at most two rows of at most `columns` characters,
// between words where it can and inside a word longer than a row. The rows
// point into the text. `cut` is set when the text needs more than two rows.
struct WrappedAdvice {
    int rows = 0;
    std::array<std::string_view, 2> row{};
    bool cut = false;
};
WrappedAdvice wrapAdviceText(std::string_view text, int columns);

// The subtitle strip holds at least this many characters a row at every
// screen width the game runs at; every text of the default pack fits in
// two such rows.
inline constexpr int kNarrowestSubtitleColumns = 48;
