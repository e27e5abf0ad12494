// Score codes.
//
// Layout of a code (60 characters, upper-case letters and digits):
//
//   [0, 2)    the key, 0..675, as two base-26 letters ('A' = 0), high first
//   [2, 58)   the 56-character body, scrambled under the key
//   [58, 60)  two check letters drawn from a generator seeded by the checksum
//
// The body before scrambling:
//
//   [0, 6)    first text, letters only, vowels and Y removed, X-padded
//   [6, 8)    first number  (number mod 676, as two base-26 letters, high first)
//   [8, 10)   second number (the same)
//   [10, 26)  second text, letters and digits, vowels and Y removed, X-padded
//   [26, 32)  six small numbers, each mod 26 as one letter
//   [32, 48)  the outing folder, abbreviated like the second text
//   [48, 50)  the fixed letters kFixedLetters ("BV")
//   [50, 53)  the date: ((day - 1) * 12 + (month - 1)) * 10 + last year digit,
//             at most 3719, as three base-26 letters, high first
//   [53, 56)  the checksum of [0, 53) as three base-26 letters, high first
//
// Every letter of the body is written in upper case from the start, so the
// checksum is the checksum of the characters the code carries.
//
// Checksum: kChecksumStart (7919) + sum over i of (i + 1) * (character code
// of body[i]), for i in [0, 53), modulo 26^3 = 17576. Any single changed
// character moves the sum by at most 42 * 53 = 2226 < 26^3, and swapping
// neighbours moves it by their difference, so neither goes unnoticed.
//
// Generators: the game's linear congruential generator (Lcg: multiplier
// 214013, increment 2531011, 15-bit draws), each used only here so that the
// game's shared sequence is never disturbed.
//   - key: one generator seeded from the process clock at the first code of
//     the run and kept from then on (two codes in the same millisecond still
//     get different draws); kKeyDiscards (3) draws are thrown away after
//     seeding; each key is draw mod 676.
//   - scrambling: seeded with kScrambleSalt (0x5CA1AB1E) + key *
//     kScrambleStep (2654435761), modulo 2^32, then kScrambleDiscards (5)
//     draws thrown away; one draw per body character, in order; a letter
//     moves forward by draw mod 26 within A..Z, a digit by draw mod 10
//     within 0..9.
//   - check letters: seeded with kCheckSalt (0x0C0DE5EE) + checksum, then
//     kCheckDiscards (4) draws thrown away; two draws, each mod 26 as a letter.
#include "records/score_code.h"

#include <cstdint>
#include <ctime>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

constexpr int kKeyCount = 26 * 26;              // 676 keys
constexpr int kChecksumModulus = 26 * 26 * 26;  // three letters
constexpr uint32_t kChecksumStart = 7919;
constexpr std::string_view kFixedLetters = "BV";

constexpr int kKeyDiscards = 3;
constexpr uint32_t kScrambleSalt = 0x5CA1AB1Eu;
constexpr uint32_t kScrambleStep = 2654435761u;
constexpr int kScrambleDiscards = 5;
constexpr uint32_t kCheckSalt = 0x0C0DE5EEu;
constexpr int kCheckDiscards = 4;

// The packed date: day 1..31, month 1..12, one year digit.
constexpr int kDateMonths = 12;
constexpr int kDateYearDigits = 10;
constexpr int kDateLimit = 31 * kDateMonths * kDateYearDigits;  // 3720 <= 26^3

// Widths and places in the body.
constexpr size_t kFirstWidth = 6;
constexpr size_t kTextWidth = 16;
constexpr size_t kBodyLength = 56;
constexpr size_t kCheckedLength = 53;
constexpr size_t kFirstAt = 0;
constexpr size_t kNumber1At = 6;
constexpr size_t kNumber2At = 8;
constexpr size_t kSecondAt = 10;
constexpr size_t kSmallAt = 26;
constexpr size_t kOutingAt = 32;
constexpr size_t kFixedAt = 48;
constexpr size_t kDateAt = 50;
constexpr size_t kChecksumAt = 53;
constexpr size_t kKeyLength = 2;
constexpr size_t kCheckLettersAt = kKeyLength + kBodyLength;
static_assert(kCheckLettersAt + 2 == kScoreCodeLength);
static_assert(kChecksumAt == kCheckedLength && kChecksumAt + 3 == kBodyLength);
static_assert(kDateLimit <= kChecksumModulus);

struct ScoreCodeModule {
    Lcg keys;
    bool keysSeeded = false;
};
ScoreCodeModule gScoreCode;

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
int PositiveMod(int value, int modulus) {
    const int m = value % modulus;
    return m < 0 ? m + modulus : m;
}
char Letter(int value) {
    return static_cast<char>('A' + PositiveMod(value, 26));
}

// Appends value (already within 26^digits) as base-26 letters, high first.
void AppendBase26(std::string& out, int value, int digits) {
    int scale = 1;
    for (int i = 1; i < digits; ++i) scale *= 26;
    for (; scale > 0; scale /= 26) out += Letter(value / scale);
}
// Reads digits base-26 letters; false when one is not a letter.
bool ReadBase26(std::string_view text, int& value) {
    value = 0;
    for (char c : text) {
        if (!IsUpper(c)) return false;
        value = value * 26 + (c - 'A');
    }
    return true;
}

int Checksum(std::string_view checked) {
    uint32_t sum = kChecksumStart;
    for (size_t i = 0; i < checked.size(); ++i)
        sum += static_cast<uint32_t>(i + 1) * static_cast<unsigned char>(checked[i]);
    return static_cast<int>(sum % kChecksumModulus);
}

Lcg SeededGenerator(uint32_t seed, int discards) {
    Lcg generator;
    generator.seed(seed);
    for (int i = 0; i < discards; ++i) generator.next();
    return generator;
}

// Moves every letter and digit of the body forward (direction +1) or back
// (-1) by the key's draws.
void Scramble(std::string& body, int key, int direction) {
    Lcg generator =
        SeededGenerator(kScrambleSalt + static_cast<uint32_t>(key) * kScrambleStep, kScrambleDiscards);
    for (char& c : body) {
        const int draw = generator.next();
        if (IsUpper(c))
            c = static_cast<char>('A' + PositiveMod(c - 'A' + direction * (draw % 26), 26));
        else if (IsDigit(c))
            c = static_cast<char>('0' + PositiveMod(c - '0' + direction * (draw % 10), 10));
    }
}

std::string CheckLetters(int checksum) {
    Lcg generator = SeededGenerator(kCheckSalt + static_cast<uint32_t>(checksum), kCheckDiscards);
    std::string letters;
    letters += Letter(generator.next());
    letters += Letter(generator.next());
    return letters;
}

int PackDate(int day, int month, int year) {
    day = day < 1 ? 1 : (day > 31 ? 31 : day);
    month = month < 1 ? 1 : (month > 12 ? 12 : month);
    return ((day - 1) * kDateMonths + (month - 1)) * kDateYearDigits + PositiveMod(year, kDateYearDigits);
}

bool IsCodeCharacter(char c) {
    return IsUpper(c) || IsDigit(c);
}
bool AllLetters(std::string_view text) {
    for (char c : text)
        if (!IsUpper(c)) return false;
    return true;
}

}  // namespace

std::string abbreviateForCode(std::string_view name, size_t width, bool keepDigits) {
    std::string out;
    for (char c : name) {
        if (out.size() == width) break;
        const char upper = ToUpper(c);
        const bool letter = IsUpper(upper);
        if (!letter && !(keepDigits && IsDigit(upper))) continue;
        if (letter && std::string_view("AEIOUY").find(upper) != std::string_view::npos) continue;
        out += upper;
    }
    out.resize(width, 'X');
    return out;
}

std::string makeScoreCodeWith(std::string_view first, int number1, int number2, std::string_view second,
                              const std::array<int, 6>& small, std::string_view outing, int day, int month,
                              int year, int key) {
    key = PositiveMod(key, kKeyCount);
    std::string body;
    body.reserve(kBodyLength);
    body += abbreviateForCode(first, kFirstWidth, false);
    AppendBase26(body, PositiveMod(number1, kKeyCount), 2);
    AppendBase26(body, PositiveMod(number2, kKeyCount), 2);
    body += abbreviateForCode(second, kTextWidth, true);
    for (int n : small) body += Letter(n);
    body += abbreviateForCode(outing, kTextWidth, true);
    body += kFixedLetters;
    AppendBase26(body, PackDate(day, month, year), 3);
    const int checksum = Checksum(body);
    AppendBase26(body, checksum, 3);

    Scramble(body, key, +1);
    std::string code;
    code.reserve(kScoreCodeLength);
    AppendBase26(code, key, 2);
    code += body;
    code += CheckLetters(checksum);
    return code;
}

std::string makeScoreCode(std::string_view first, int number1, int number2, std::string_view second,
                          const std::array<int, 6>& small, std::string_view outing) {
    if (!gScoreCode.keysSeeded) {
        gScoreCode.keys = SeededGenerator(ProcessClockMs(), kKeyDiscards);
        gScoreCode.keysSeeded = true;
    }
    const int key = gScoreCode.keys.next() % kKeyCount;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    int day = 1, month = 1, year = 0;
    if (localtime_r(&now, &local)) {
        day = local.tm_mday;
        month = local.tm_mon + 1;
        year = local.tm_year + 1900;
    }
    return makeScoreCodeWith(first, number1, number2, second, small, outing, day, month, year, key);
}

bool checkScoreCode(std::string_view code, ScoreCodeFields& fields) {
    if (code.size() != static_cast<size_t>(kScoreCodeLength)) return false;
    for (char c : code)
        if (!IsCodeCharacter(c)) return false;
    int key = 0;
    if (!ReadBase26(code.substr(0, kKeyLength), key)) return false;

    std::string body(code.substr(kKeyLength, kBodyLength));
    Scramble(body, key, -1);
    const std::string_view b(body);
    int stored = 0;
    if (!ReadBase26(b.substr(kChecksumAt, 3), stored)) return false;
    const int checksum = Checksum(b.substr(0, kCheckedLength));
    if (stored != checksum) return false;
    if (code.substr(kCheckLettersAt) != CheckLetters(checksum)) return false;

    // The fields must be what a code is made of: letters where letters go,
    // the fixed letters, a date that packs.
    const std::string_view firstText = b.substr(kFirstAt, kFirstWidth);
    int number1 = 0, number2 = 0, date = 0;
    if (!AllLetters(firstText) || !ReadBase26(b.substr(kNumber1At, 2), number1) ||
        !ReadBase26(b.substr(kNumber2At, 2), number2) || !AllLetters(b.substr(kSmallAt, 6)) ||
        b.substr(kFixedAt, kFixedLetters.size()) != kFixedLetters ||
        !ReadBase26(b.substr(kDateAt, 3), date) || date >= kDateLimit)
        return false;

    fields.first = std::string(firstText);
    fields.number1 = number1;
    fields.number2 = number2;
    fields.second = std::string(b.substr(kSecondAt, kTextWidth));
    for (size_t i = 0; i < fields.small.size(); ++i) fields.small[i] = b[kSmallAt + i] - 'A';
    fields.outing = std::string(b.substr(kOutingAt, kTextWidth));
    fields.yearDigit = date % kDateYearDigits;
    fields.month = date / kDateYearDigits % kDateMonths + 1;
    fields.day = date / (kDateYearDigits * kDateMonths) + 1;
    return true;
}

bool isChallengeCode(const ScoreCodeFields& fields) {
    return fields.first == abbreviateForCode(kChallengeFirstText, kFirstWidth, false) &&
           fields.second == abbreviateForCode(kChallengeSecondText, kTextWidth, true) &&
           fields.small[3] == kChallengeRodWeight;
}

namespace {
// A field that wrapped a negative part of the score round its range: the
// upper half stands for the negative values.
int SignedField(int value, int range) {
    return value >= range / 2 ? value - range : value;
}
}  // namespace

int challengeTotalOf(const ScoreCodeFields& fields) {
    // A late finish can leave the total below zero, which every part carries.
    return SignedField(fields.number1, 676) * 100 + SignedField(fields.small[0], 26) * 10 +
           SignedField(fields.small[1], 26);
}

void ResetScoreCodeState() {
    gScoreCode = ScoreCodeModule{};
}
