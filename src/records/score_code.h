#pragma once
// Score codes: 60 letters and digits that carry a landed fish or a finished
// challenge with its circumstances, scrambled under a random key and
// checksummed, so whoever receives one can check it and read it back.
// Every numeric choice of the layout is written down once, in
// score_code.cpp; the game writes codes and the content tool checks them
// with the same code.
#include <array>
#include <string>
#include <string_view>

inline constexpr int kScoreCodeLength = 60;

// What a challenge puts where a landed fish has its species, its fly and its
// rod weight.
inline constexpr std::string_view kChallengeFirstText = "challenge";
inline constexpr std::string_view kChallengeSecondText = "fly";
inline constexpr int kChallengeRodWeight = 20;

struct ScoreCodeFields {
    std::string first;           // abbreviated species folder, or "CHLLNG" for a challenge
    int number1 = 0;             // whole inches, or total / 100
    int number2 = 0;             // hundredths, or 0
    std::string second;          // abbreviated fly folder (16, X-padded), or "FL" padded for a challenge
    std::array<int, 6> small{};  // each modulo 26
    std::string outing;          // abbreviated outing folder (16, X-padded)
    int day = 0;
    int month = 0;
    int yearDigit = 0;  // last digit of the year
};

// The code for the arguments of a landed fish or a challenge (see the
// callers), dated today.
std::string makeScoreCode(std::string_view first, int number1, int number2, std::string_view second,
                          const std::array<int, 6>& small, std::string_view outing);
// The same with a given date and key (tests, and the tool's checks).
std::string makeScoreCodeWith(std::string_view first, int number1, int number2, std::string_view second,
                              const std::array<int, 6>& small, std::string_view outing, int day, int month,
                              int year, int key);
// Checks both checksums and reads the fields back; false for a code that
// does not check.
bool checkScoreCode(std::string_view code, ScoreCodeFields& fields);

// The abbreviation of a name in a code: upper case, letters only (digits
// too when keepDigits), vowels and Y removed, cut or padded with X.
std::string abbreviateForCode(std::string_view name, size_t width, bool keepDigits);

// True when the fields carry a challenge rather than a landed fish.
bool isChallengeCode(const ScoreCodeFields& fields);
// The score a challenge code carries: hundreds in the first number, tens and
// units in the first two small numbers.
int challengeTotalOf(const ScoreCodeFields& fields);

// The key generator is seeded from the process clock at the first code; this
// forgets it so the next code seeds afresh (tests).
void ResetScoreCodeState();
