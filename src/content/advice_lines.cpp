/*
 * Reads the subtitle texts into a table and breaks a text into rows for the strip. loadAdviceLines
 * fetches the file and parseAdviceLines cuts it into lines, finds each name's entry with
 * adviceLineIndex and stores the cleaned text. wrapAdviceText works separately on a finished text
 * and returns views into it, so that text must outlive the result.
 */
#include "content/advice_lines.h"

#include <algorithm>

#include "content/def_file.h"
#include "platform/files.h"

namespace {

std::string_view TrimmedSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The text as the font can show it: tabs become spaces, other control
// characters go, and a text too long for the strip is cut back to a word end.
std::string Shown(std::string_view raw) {
    std::string text;
    text.reserve(std::min(raw.size(), kMaxAdviceLineText + 1));
    for (const char ch : raw) {
        // Unsigned, so that bytes from 128 up pass the test below; as a signed char they would be
        // negative and be dropped.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\t')
            text += ' ';
        else if (c >= 32 && c != 127)
            text += ch;
        // Stops one character past the limit, which is enough to show that the text is too long.
        if (text.size() > kMaxAdviceLineText) break;
    }
    if (text.size() > kMaxAdviceLineText) {
        // The search includes index 150 itself: a space there means the first 150 characters end
        // on a whole word. With no space to break at, the text is cut at 150.
        const size_t space = text.rfind(' ', kMaxAdviceLineText);
        text.resize(space != std::string::npos && space > 0 ? space : kMaxAdviceLineText);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Dropping a control character can uncover spaces that the caller's trimming did not reach.
    size_t lead = 0;
    while (lead < text.size() && text[lead] == ' ') ++lead;
    text.erase(0, lead);
    return text;
}

}  // namespace

int adviceLineIndex(std::string_view name) {
    for (int i = 0; i < kAdviceCount; ++i)
        if (equalNoCase(kAdviceNames[static_cast<size_t>(i)], name)) return i;
    // Captions follow the advice ids, the same numbering captionLine uses.
    for (int k = 0; k < kCatchCaptionCount; ++k)
        if (equalNoCase(kCatchCaptionNames[static_cast<size_t>(k)], name)) return kAdviceCount + k;
    return -1;
}

AdviceLinesRead parseAdviceLines(std::string_view file, AdviceLines& lines) {
    for (std::string& t : lines.text) t.clear();
    AdviceLinesRead read;
    read.found = true;
    size_t pos = 0;
    while (pos < file.size()) {
        size_t end = file.find('\n', pos);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(pos, end - pos);
        // For a last line without a line feed this passes the file's end, which ends the loop.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimmedSpaces(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // The first "=" divides the line, so the text may contain more of them.
        const size_t equals = line.find('=');
        const std::string_view name =
            equals == std::string_view::npos ? "" : TrimmedSpaces(line.substr(0, equals));
        if (name.empty()) {
            ++read.malformed;
            continue;
        }
        const int index = adviceLineIndex(name);
        if (index < 0) {
            ++read.unknown;
            continue;
        }
        // A repeated name replaces the earlier text and counts in taken again; "NAME=" stores an
        // empty text.
        lines.text[static_cast<size_t>(index)] = Shown(TrimmedSpaces(line.substr(equals + 1)));
        ++read.taken;
    }
    return read;
}

AdviceLinesRead loadAdviceLines(AdviceLines& lines) {
    std::string file;
    if (!ReadWholeFile(kAdviceLinesFile, file)) {
        // Clears texts from an earlier load, so none outlive a missing file.
        for (std::string& t : lines.text) t.clear();
        return AdviceLinesRead{};
    }
    return parseAdviceLines(file, lines);
}

WrappedAdvice wrapAdviceText(std::string_view text, int columns) {
    WrappedAdvice wrapped;
    const auto skipSpaces = [&](size_t p) {
        while (p < text.size() && text[p] == ' ') ++p;
        return p;
    };
    size_t pos = skipSpaces(0);
    if (columns <= 0) {
        wrapped.cut = pos < text.size();
        return wrapped;
    }
    const size_t width = static_cast<size_t>(columns);
    while (pos < text.size() && wrapped.rows < 2) {
        std::string_view row;
        if (text.size() - pos <= width) {
            row = text.substr(pos);
            pos = text.size();
        } else {
            // The last space that leaves the row no longer than the width
            // (a space just past the row's end breaks there too).
            const size_t space = text.rfind(' ', pos + width);
            // With 7 columns "cast up stream" breaks at index 7, giving "cast up" and "stream". A
            // space found before pos belongs to the previous row and does not count.
            if (space != std::string_view::npos && space > pos) {
                row = text.substr(pos, space - pos);
                pos = skipSpaces(space);
            } else {
                // No break inside the row: the word is split at the full width.
                row = text.substr(pos, width);
                pos = skipSpaces(pos + width);
            }
        }
        while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
        wrapped.row[static_cast<size_t>(wrapped.rows++)] = row;
    }
    wrapped.cut = pos < text.size();
    return wrapped;
}
