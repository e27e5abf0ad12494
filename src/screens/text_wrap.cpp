/*
 * Breaks text into lines for a fixed number of columns. WrapWords splits at newlines and hands
 * each paragraph to WrapParagraph, which appends its lines to one shared result in order.
 */
#include "screens/text_wrap.h"

#include <algorithm>

namespace {

void TrimTrailingSpaces(std::string_view& s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
}

void TrimLeadingSpaces(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

// With width 5, "abc defgh" breaks at index 3 into "abc" and "defgh". A space right after a full
// line counts too, so "abcde fg" gives "abcde".
void WrapParagraph(std::string_view rest, size_t width, std::vector<std::string>& out) {
    while (rest.size() > width) {
        // Break at the last space that leaves at most `width` characters
        // before it; with none after the line's first word, cut the word.
        size_t cut = rest.rfind(' ', width);
        std::string_view line = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
        TrimTrailingSpaces(line);
        if (line.empty()) {
            // Cutting at width, which is at least 1, shortens the rest, so the loop ends.
            cut = width;
            line = rest.substr(0, width);
        }
        out.emplace_back(line);
        rest.remove_prefix(cut);
        TrimLeadingSpaces(rest);
    }
    out.emplace_back(rest);
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int columns) {
    const size_t width = static_cast<size_t>(std::max(columns, 1));
    std::vector<std::string> out;
    for (;;) {
        const size_t newline = text.find('\n');
        WrapParagraph(text.substr(0, newline), width, out);
        // Tested after wrapping, so empty text gives one empty line.
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return out;
}
