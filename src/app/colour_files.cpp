#include "app/colour_files.h"

#include <algorithm>
#include <string>

#include "platform/files.h"

namespace {

constexpr size_t kMaxColourLine = 199;

// A digit below 'A' counts as its value above '0', anything else as its code
// minus 55: 'A'..'F' are 10..15, lower case lands far above.
int DigitValue(char c) {
    const int code = static_cast<unsigned char>(c);
    return code < 'A' ? code - '0' : code - 55;
}

}  // namespace

uint16_t ColourFromLine(std::string_view line) {
    auto at = [&](size_t i) { return i < line.size() ? line[i] : '0'; };
    const int r = DigitValue(at(1)) * 16 + DigitValue(at(2));
    const int g = DigitValue(at(3)) * 16 + DigitValue(at(4));
    const int b = DigitValue(at(5)) * 16 + DigitValue(at(6));
    // Multiplying rather than shifting keeps odd (even negative) digit values
    // well defined; the result wraps to 16 bits.
    const int packed = (r / 8) * 2048 + (g / 4) * 32 + b / 8;
    return static_cast<uint16_t>(packed & 0xFFFF);
}

bool ReadColourFile(std::string_view path, uint16_t& colour) {
    std::string data;
    if (!ReadWholeFile(path, data)) return false;
    std::string_view line(data);
    line = line.substr(0, std::min(line.find('\n'), kMaxColourLine));
    // A file saved with CR LF line ends: the CR is not part of the colour.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    colour = ColourFromLine(line);
    return true;
}
