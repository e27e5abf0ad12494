#include "content/def_file.h"

#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "platform/files.h"

namespace {

bool IsSpaceForNumber(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Leading white space, an optional sign and the digits that follow, as a
// double so that long digit runs keep their value. Sets negative when a
// minus sign stood before the digits.
double ReadDigits(std::string_view text, bool* negative) {
    size_t i = 0;
    while (i < text.size() && IsSpaceForNumber(text[i])) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        neg = text[i] == '-';
        ++i;
    }
    double value = 0.0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10.0 + (text[i] - '0');
    if (negative) *negative = neg;
    return neg ? -value : value;
}

// The part after the "." read as an integer and divided by ten to the power
// of its length: "5x" is 0.05. Worked out digit by digit so that a long run
// of digits neither overflows nor loses the result.
double ReadFraction(std::string_view after) {
    size_t i = 0;
    while (i < after.size() && IsSpaceForNumber(after[i])) ++i;
    double sign = 1.0;
    if (i < after.size() && (after[i] == '-' || after[i] == '+')) {
        if (after[i] == '-') sign = -1.0;
        ++i;
    }
    const size_t start = i;
    double value = 0.0;     // the digits as an integer (exact for the usual few)
    double mantissa = 0.0;  // the same digits as 0.d1d2d3...
    double scale = 0.1;
    for (; i < after.size() && after[i] >= '0' && after[i] <= '9'; ++i) {
        value = value * 10.0 + (after[i] - '0');
        mantissa += (after[i] - '0') * scale;
        scale /= 10.0;
    }
    const size_t digits = i - start;
    if (digits == 0) return 0.0;
    const double length = static_cast<double>(after.size());
    // The plain division rounds best; the mantissa form serves the runs of
    // digits whose power of ten would overflow.
    if (after.size() <= 300) return sign * value / std::pow(10.0, length);
    return sign * mantissa * std::pow(10.0, static_cast<double>(digits) - length);
}

}  // namespace

// ---------------------------------------------------------------------------
// DefFile

bool DefFile::openRead(std::string_view path) {
    return open(path, false);
}
bool DefFile::openReadLegacy(std::string_view path) {
    return open(path, true);
}

bool DefFile::open(std::string_view path, bool legacy) {
    close();
    if (!ReadWholeFile(path, data_)) {
        data_.clear();
        return false;
    }
    mode_ = Mode::Reading;
    position_ = 0;
    if (!data_.empty() && (data_[0] == '@' || data_[0] == '%')) {
        // The header is never scrambled: read it as a plain line.
        std::string header;
        nextLine(header, false);
        scrambled_ = true;
        byteRotation_ = data_[0] == '%' && !legacy;
        // Printable rotation is read as text: a line break stored as CR LF
        // counts as one line feed, so its CR never reaches the unscrambler.
        // Byte rotation is read byte for byte, CR and all.
        textLineBreaks_ = !byteRotation_;
        chainSeed_ = parseInteger(std::string_view(header).substr(1));
        generator_.seed(static_cast<uint32_t>(chainSeed_));
    }
    return true;
}

bool DefFile::openWrite(std::string_view path, bool scramble) {
    close();
    // Cheap early refusal: the folder the file goes into must exist.
    const size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos && cut > 0 && !FolderExists(path.substr(0, cut))) return false;
    path_.assign(path);
    data_.clear();
    mode_ = Mode::Writing;
    if (scramble) {
        // A generator of its own, so a fresh seed draws nothing from the shared one.
        Lcg clockGenerator;
        clockGenerator.seed(ProcessClockMs());
        const int high = clockGenerator.next();
        const int32_t seed = (high << 15) | clockGenerator.next();
        scrambled_ = true;
        byteRotation_ = true;
        chainSeed_ = seed;
        generator_.seed(static_cast<uint32_t>(seed));
        data_ = "%" + std::to_string(seed) + "\n";
    }
    return true;
}

bool DefFile::nextLine(std::string& line, bool keepBreak) {
    line.clear();
    if (position_ >= data_.size()) return false;
    const bool decode = scrambled_;  // still false while the header is read
    size_t kept = 0;
    while (position_ < data_.size()) {
        const unsigned char stored = static_cast<unsigned char>(data_[position_++]);
        if (decode && textLineBreaks_ && stored == '\r' && position_ < data_.size() &&
            data_[position_] == '\n')
            continue;
        const char plain = decode ? unscramble(stored) : static_cast<char>(stored);
        if (stored == '\n') {
            if (keepBreak) line += '\n';
            break;
        }
        if (kept < kMaxDefLineLength) {
            line += plain;
            ++kept;
        }
    }
    return true;
}

bool DefFile::readLine(std::string& line, bool trim) {
    line.clear();
    if (mode_ != Mode::Reading) return false;
    if (scrambled_) generator_.seed(static_cast<uint32_t>(chainSeed_));
    if (!nextLine(line, !trim)) return false;
    if (trim) trimNonPrintable(line);
    return true;
}

char DefFile::unscramble(unsigned char stored) {
    const int m = rotationSize();
    const int k = generator_.next() % m;
    int value = stored;
    if (value >= 32 && value < 32 + m) value = ((value - 32 - k) % m + m) % m + 32;
    const char plain = static_cast<char>(value);
    chainSeed_ = generator_.next() + static_cast<int8_t>(plain);
    generator_.seed(static_cast<uint32_t>(chainSeed_));
    return plain;
}

char DefFile::scramble(unsigned char plain) {
    const int m = rotationSize();
    const int k = generator_.next() % m;
    int value = plain;
    if (value >= 32 && value < 32 + m) value = (value - 32 + k) % m + 32;
    chainSeed_ = generator_.next() + static_cast<int8_t>(plain);
    generator_.seed(static_cast<uint32_t>(chainSeed_));
    return static_cast<char>(value);
}

bool DefFile::writeLine(std::string_view text) {
    if (mode_ != Mode::Writing) return false;
    for (const char c : text) data_ += scrambled_ ? scramble(static_cast<unsigned char>(c)) : c;
    return true;
}

bool DefFile::atEnd() const {
    return mode_ != Mode::Reading || position_ >= data_.size();
}

bool DefFile::close() {
    bool ok = true;
    if (mode_ == Mode::Writing) ok = WriteFileSafely(path_, data_);
    mode_ = Mode::Closed;
    scrambled_ = false;
    byteRotation_ = false;
    textLineBreaks_ = false;
    chainSeed_ = 0;
    position_ = 0;
    data_.clear();
    path_.clear();
    return ok;
}

// ---------------------------------------------------------------------------
// Helpers

bool isScrambledFile(std::string_view path) {
    std::string data;
    if (!ReadWholeFile(path, data) || data.empty()) return false;
    return data[0] == '@' || data[0] == '%';
}

void trimSpaces(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

void trimNonPrintable(std::string& text) {
    auto printable = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 32 && u <= 126;
    };
    size_t first = 0;
    while (first < text.size() && !printable(text[first])) ++first;
    size_t end = text.size();
    while (end > first && !printable(text[end - 1])) --end;
    text = text.substr(first, end - first);
}

bool splitKeyValue(std::string_view line, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    const size_t n = line.size();
    const size_t found = line.find('=');
    const size_t i = found == std::string_view::npos ? n : found;
    if (n < 2 || i + 1 >= n) return false;
    key.assign(line.substr(0, i));
    value.assign(line.substr(i + 1));
    trimSpaces(key);
    trimSpaces(value);
    return true;
}

int32_t parseInteger(std::string_view text) {
    const double value = ReadDigits(text, nullptr);
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double parseDecimal(std::string_view text) {
    const size_t dot = text.find('.');
    bool negative = false;
    const double whole = ReadDigits(text.substr(0, dot), &negative);
    const double fraction = dot == std::string_view::npos ? 0.0 : ReadFraction(text.substr(dot + 1));
    // The sign belongs to the whole number, so "-0.5" is -0.5, not 0.5.
    return negative ? -(std::fabs(whole) + fraction) : whole + fraction;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

bool parseFlagWord(std::string_view value) {
    return equalNoCase(value, "TRUE");
}

bool parseFlagLetter(std::string_view value) {
    return !value.empty() && (value[0] == 'y' || value[0] == 'Y');
}

void displayNameFromFolder(std::string& text) {
    for (char& c : text)
        if (c == '_') c = ' ';
}
