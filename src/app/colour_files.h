#pragma once
// The optional colour files "rodcolor.txt" and "linecolor.txt": a first line
// "#RRGGBB" giving the rod's or the fly line's colour. Only upper-case A to F
// read as hexadecimal digits; other letters give other (odd) values, as the
// files always have.
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kRodColourFile = "rodcolor.txt";
inline constexpr std::string_view kLineColourFile = "linecolor.txt";

// The 5-6-5 colour of a "#RRGGBB" line. The first character is skipped
// whatever it is; characters missing from a short line count as '0'.
uint16_t ColourFromLine(std::string_view line);

// Reads the file's first line into colour. False when the file cannot be
// opened; colour is then unchanged.
bool ReadColourFile(std::string_view path, uint16_t& colour);
