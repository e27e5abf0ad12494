#pragma once
// Breaking a text into lines that fit a box of the bitmap font's fixed
// character cells.
#include <string>
#include <string_view>
#include <vector>

// The lines of text at most `columns` characters long, broken at spaces: a
// line that fits stands as it is (inner runs of spaces kept); at a break the
// spaces around it go. Only a word longer than a whole line is cut, at the
// line's end. A newline always breaks. Columns below 1 count as 1.
std::vector<std::string> WrapWords(std::string_view text, int columns);
