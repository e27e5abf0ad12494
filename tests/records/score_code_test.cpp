// Score codes: what a code carries comes back out of it, any altered code
// is refused, and codes of the same catch differ from one another.
#include "records/score_code.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

// The whole alphabet of a code, 36 characters. The tests use it twice: to check that a made code
// holds nothing else, and as the supply of replacements when every position of a good code is
// altered. Lower-case letters are not in it, so a code typed in lower case is malformed.
constexpr std::string_view kCodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A brown trout of 14.25 inches on a size-16 pheasant tail, and a challenge
// scored 397, as the game wrote them with these keys and dates. Codes handed
// out must keep checking, so these stay fixed; the tool's test reads the
// same two.
constexpr std::string_view kFishCode = "ETKNNWCUXDHHEBNHSJT12FWZTDXFZUNWXVNGIJRQEPYSJQHKGLLFWBCOSVZR";
// The first two letters give the key in base 26, A being 0. ZZ is 25 * 26 + 25 = 675, the highest
// key, and the ET of the fish code above is 4 * 26 + 19 = 123.
constexpr std::string_view kChallengeCode = "ZZKKCOUKNLEBGGBNHJQOBMOUCWPZQNTCENOAUKRVDCDZNJVKOGLDJUNASYFY";

// Everything but the key is fixed here, so two results can differ only because of their keys. With
// key 123 it must give kFishCode exactly, so changing any argument breaks the published-code test.
std::string FishCode(int key) {
    return makeScoreCodeWith("Brown_Trout", 14, 25, "Pheasant_Tail_16", {16, 5, 1, 5, 2, 3}, "Cedar_Fork", 17,
                             3, 2025, key);
}

// Letters are dropped first and the rest is then cut or padded to the width. Brown_Trout leaves
// BRWNTRT, seven letters, and loses the last T at width 6; fly leaves FL and gets fourteen X at
// width 16.
TEST(ScoreCodeTest, AbbreviationsDropVowelsAndYAndPadWithX) {
    struct Case {
        std::string_view name;
        size_t width;
        bool keepDigits;
        std::string_view expected;
    };
    // Each name is chosen for one rule, noted beside it. In the non-ASCII case the letter after
    // the hex escape has to stay outside A to F, since C++ would otherwise read it as part of the
    // escape.
    const Case cases[] = {
        {"challenge", 6, false, "CHLLNG"},
        {"fly", 16, true, "FLXXXXXXXXXXXXXX"},
        {"Brown_Trout", 6, false, "BRWNTR"},                               // cut to 6
        {"yellow perch", 6, false, "LLWPRC"},                              // lower case, Y, space
        {"Size16Nymph", 6, false, "SZNMPH"},                               // digits dropped
        {"Size16Nymph", 16, true, "SZ16NMPHXXXXXXXX"},                     // digits kept
        {"Cedar_Fork-2", 16, true, "CDRFRK2XXXXXXXXX"},                    // punctuation dropped
        {"Aeiouy", 6, false, "XXXXXX"},                                    // nothing left
        {"", 16, true, "XXXXXXXXXXXXXXXX"},                                // empty
        {"Bright\xC3\xA9Stream", 6, false, "BRGHTS"},                      // non-ASCII bytes dropped
        {"Hornberg_Streamer_Size_12_Long", 16, true, "HRNBRGSTRMRSZ12L"},  // cut to 16
    };
    for (const Case& c : cases)
        EXPECT_EQ(abbreviateForCode(c.name, c.width, c.keepDigits), c.expected) << c.name;
}

TEST(ScoreCodeTest, CodesAreSixtyCodeCharactersWithTheKeyInFront) {
    // The keys sit on the edges of the two-letter prefix: 25 is AZ, 26 carries into the first
    // letter as BA, and 675 is ZZ.
    for (int key : {0, 1, 25, 26, 123, 675}) {
        const std::string code = FishCode(key);
        // A fatal check, because the lines below index the first two characters.
        ASSERT_EQ(code.size(), static_cast<size_t>(kScoreCodeLength));
        for (char c : code) EXPECT_NE(kCodeCharacters.find(c), std::string_view::npos) << code;
        EXPECT_EQ(code[0], 'A' + key / 26) << key;
        EXPECT_EQ(code[1], 'A' + key % 26) << key;
    }
    // A key outside 0..675 wraps round.
    EXPECT_EQ(FishCode(676 + 123), FishCode(123));
}

// Makes a code from known arguments, has checkScoreCode read it back, and compares each field with
// what the format can hold. Names return as abbreviations, numbers are reduced to their range and
// the year shrinks to one digit, so the expected values are listed apart from the inputs.
TEST(ScoreCodeTest, FieldsComeBackOut) {
    struct Case {
        std::string_view first, second, outing;
        int number1, number2;
        std::array<int, 6> small;
        int day, month, year, key;
        // What comes back.
        std::string_view firstAbbrev, secondAbbrev, outingAbbrev;
        // The two numbers modulo 676, which is 26 * 26: 700 comes back as 24, while 675 still
        // fits.
        int back1, back2;
        // The small numbers modulo 26, brought into 0 to 25 even when negative: 40 comes back as
        // 14 and -1 as 25.
        std::array<int, 6> smallBack;
        // Only the last digit of the year can be read back, so 2025 gives 5 and 2030 gives 0.
        // Years ten apart cannot be told from each other by this field.
        int yearDigit;
    };
    const Case cases[] = {
        {"Brown_Trout",
         "Pheasant_Tail_16",
         "Cedar_Fork",
         14,
         25,
         {16, 5, 1, 5, 2, 3},
         17,
         3,
         2025,
         123,
         "BRWNTR",
         "PHSNTTL16XXXXXXX",
         "CDRFRKXXXXXXXXXX",
         14,
         25,
         {16, 5, 1, 5, 2, 3},
         5},
        // First and last days of the year, a year ending in 0.
        {"challenge",
         "fly",
         "Lake2",
         3,
         0,
         {9, 7, 2, 20, 1, 4},
         1,
         1,
         2030,
         0,
         "CHLLNG",
         "FLXXXXXXXXXXXXXX",
         "LK2XXXXXXXXXXXXX",
         3,
         0,
         {9, 7, 2, 20, 1, 4},
         0},
        {"Rainbow",
         "Woolly_Bugger_8",
         "Big_River_North",
         30,
         99,
         {0, 0, 0, 0, 0, 0},
         31,
         12,
         2029,
         675,
         "RNBWXX",
         "WLLBGGR8XXXXXXXX",
         "BGRVRNRTHXXXXXXX",
         30,
         99,
         {0, 0, 0, 0, 0, 0},
         9},
        // Numbers wrap at 676, small numbers at 26, negatives wrap upwards.
        {"Pike",
         "Popper",
         "Bay",
         700,
         675,
         {26, 27, 25, -1, 52, 40},
         29,
         2,
         2024,
         300,
         "PKXXXX",
         "PPPRXXXXXXXXXXXX",
         "BXXXXXXXXXXXXXXX",
         24,
         675,
         {0, 1, 25, 25, 0, 14},
         4},
    };
    for (const Case& c : cases) {
        const std::string code = makeScoreCodeWith(c.first, c.number1, c.number2, c.second, c.small, c.outing,
                                                   c.day, c.month, c.year, c.key);
        ScoreCodeFields f;
        // Fatal, since the fields mean nothing to the comparisons below if the code was refused.
        ASSERT_TRUE(checkScoreCode(code, f)) << code;
        EXPECT_EQ(f.first, c.firstAbbrev);
        EXPECT_EQ(f.number1, c.back1);
        EXPECT_EQ(f.number2, c.back2);
        EXPECT_EQ(f.second, c.secondAbbrev);
        EXPECT_EQ(f.small, c.smallBack);
        EXPECT_EQ(f.outing, c.outingAbbrev);
        EXPECT_EQ(f.day, c.day);
        EXPECT_EQ(f.month, c.month);
        EXPECT_EQ(f.yearDigit, c.yearDigit);
    }
}

// Keys 123 and 124 are neighbours, so this also shows that a step of one in the key changes the
// body. The slices compared start after the two key letters and leave out the last two of the
// sixty characters.
TEST(ScoreCodeTest, CodesOfOneCatchDifferButReadTheSame) {
    const std::string a = FishCode(123), b = FishCode(124), c = FishCode(500);
    EXPECT_NE(a.substr(0, 2), b.substr(0, 2));
    // The scrambled bodies differ too, not only the keys.
    EXPECT_NE(a.substr(2, 56), b.substr(2, 56));
    EXPECT_NE(a.substr(2, 56), c.substr(2, 56));
    EXPECT_NE(b.substr(2, 56), c.substr(2, 56));
    // The text fields do not show through the scrambling.
    EXPECT_EQ(a.find("BRWNTR"), std::string::npos);
    EXPECT_EQ(a.find("CDRFRK"), std::string::npos);

    ScoreCodeFields fa, fb, fc;
    ASSERT_TRUE(checkScoreCode(a, fa));
    ASSERT_TRUE(checkScoreCode(b, fb));
    ASSERT_TRUE(checkScoreCode(c, fc));
    for (const ScoreCodeFields* f : {&fb, &fc}) {
        EXPECT_EQ(f->first, fa.first);
        EXPECT_EQ(f->number1, fa.number1);
        EXPECT_EQ(f->number2, fa.number2);
        EXPECT_EQ(f->second, fa.second);
        EXPECT_EQ(f->small, fa.small);
        EXPECT_EQ(f->outing, fa.outing);
        EXPECT_EQ(f->day, fa.day);
        EXPECT_EQ(f->month, fa.month);
        EXPECT_EQ(f->yearDigit, fa.yearDigit);
    }
}

// Tries 60 positions with 35 other characters each, 2100 altered codes for every good one, and
// then the swaps. The key letters are altered along with the rest, so a wrong key must be noticed
// too.
TEST(ScoreCodeTest, EverySingleChangedCharacterIsRefused) {
    for (const std::string& good : {std::string(kFishCode), std::string(kChallengeCode), FishCode(0)}) {
        ScoreCodeFields f;
        ASSERT_TRUE(checkScoreCode(good, f)) << good;
        for (size_t i = 0; i < good.size(); ++i) {
            for (char replacement : kCodeCharacters) {
                // Putting the same character back would leave a good code, which must be accepted.
                if (replacement == good[i]) continue;
                std::string changed = good;
                changed[i] = replacement;
                EXPECT_FALSE(checkScoreCode(changed, f)) << "position " << i << ": " << changed;
            }
        }
        // Neighbours swapped.
        for (size_t i = 0; i + 1 < good.size(); ++i) {
            // Swapping two equal neighbours changes nothing. It happens in practice: kFishCode has
            // NN at positions 3 and 4, and key 0 starts a code with AA.
            if (good[i] == good[i + 1]) continue;
            std::string swapped = good;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(checkScoreCode(swapped, f)) << "swap at " << i << ": " << swapped;
        }
    }
}

TEST(ScoreCodeTest, MalformedCodesAreRefused) {
    const std::string good(kFishCode);
    std::string lower = good;
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The second and third are one character too short and too long. The space, newline and hyphen
    // cases keep the length at 60, so the stray character itself must be what is refused. The last
    // two have the right length and alphabet and must fail on their content.
    const std::vector<std::string> bad = {
        "",
        good.substr(0, 59),
        good + "A",
        " " + good.substr(1),
        good.substr(0, 59) + "\n",
        good.substr(0, 30) + "-" + good.substr(31),
        lower,
        std::string(60, 'A'),
        std::string(60, '0'),
    };
    for (const std::string& code : bad) {
        ScoreCodeFields f;
        EXPECT_FALSE(checkScoreCode(code, f)) << "'" << code << "'";
    }
}

// The round-trip tests would still pass if maker and checker changed together. Comparing with
// fixed strings catches that, since a changed format no longer reproduces codes already handed
// out.
TEST(ScoreCodeTest, PublishedCodesStillCheck) {
    // The codes are what the game makes of these arguments...
    EXPECT_EQ(FishCode(123), kFishCode);
    EXPECT_EQ(
        makeScoreCodeWith("challenge", 3, 0, "fly", {9, 7, 2, 20, 1, 4}, "Cedar_Fork", 31, 12, 2029, 675),
        kChallengeCode);
    // ...and read back as a fish and as a challenge.
    ScoreCodeFields fish, challenge;
    ASSERT_TRUE(checkScoreCode(kFishCode, fish));
    ASSERT_TRUE(checkScoreCode(kChallengeCode, challenge));
    EXPECT_FALSE(isChallengeCode(fish));
    EXPECT_TRUE(isChallengeCode(challenge));
    // The score is worked out from the decoded fields alone; nothing else is passed in.
    EXPECT_EQ(challengeTotalOf(challenge), 397);
}

// For makeScoreCode, which picks its own key and date. The key sequence depends on the clock and
// on state kept between calls, so each test starts with that state reset and the clock at a known
// reading.
class ScoreCodeClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetScoreCodeState();
        UseFakeClock(987654);
    }
    // The clock, the code state and the random seed outlive the test object, so all three are put
    // back for whichever test runs next in the process.
    void TearDown() override {
        SetClockDriver(nullptr);
        ResetScoreCodeState();
        UnpinRandSeed();
    }
};

TEST_F(ScoreCodeClockTest, CodesAreDatedTodayAndDrawFreshKeys) {
    // The times taken before and after bracket both codes. The date is checked against the system
    // calendar, not the fake clock.
    const std::time_t before = std::time(nullptr);
    const std::string a =
        makeScoreCode("Brown_Trout", 14, 25, "Pheasant_Tail_16", {16, 5, 1, 5, 2, 3}, "Cedar_Fork");
    const std::string b =
        makeScoreCode("Brown_Trout", 14, 25, "Pheasant_Tail_16", {16, 5, 1, 5, 2, 3}, "Cedar_Fork");
    const std::time_t after = std::time(nullptr);
    // Same clock reading, yet the second code has a key of its own.
    EXPECT_NE(a.substr(0, 2), b.substr(0, 2));

    ScoreCodeFields fa, fb;
    ASSERT_TRUE(checkScoreCode(a, fa));
    ASSERT_TRUE(checkScoreCode(b, fb));
    EXPECT_EQ(fa.first, "BRWNTR");
    EXPECT_EQ(fa.second, fb.second);
    EXPECT_EQ(fa.small, fb.small);
    // Today's date (either side of midnight, should the test straddle it).
    auto matches = [&](std::time_t t) {
        // The C library counts months from 0 and years from 1900, hence the corrections: 2025 is
        // stored as 125 and gives the digit 5.
        std::tm local{};
        localtime_r(&t, &local);
        return fa.day == local.tm_mday && fa.month == local.tm_mon + 1 &&
               fa.yearDigit == (local.tm_year + 1900) % 10;
    };
    EXPECT_TRUE(matches(before) || matches(after)) << fa.day << "." << fa.month << " " << fa.yearDigit;
    EXPECT_EQ(fa.day, fb.day);
}

TEST_F(ScoreCodeClockTest, TheKeySequenceFollowsTheClock) {
    const std::string first = makeScoreCode("Pike", 20, 0, "Popper", {}, "Bay").substr(0, 2);
    // The clock still reads the same, so resetting the state alone must restart the sequence at
    // the same key.
    ResetScoreCodeState();
    EXPECT_EQ(makeScoreCode("Pike", 20, 0, "Popper", {}, "Bay").substr(0, 2), first);
    // Another start of the clock, other keys.
    std::string keys, otherKeys;
    ResetScoreCodeState();
    // Four keys are joined and compared as one string, because with only 676 keys two different
    // sequences could well share a single one.
    for (int i = 0; i < 4; ++i) keys += makeScoreCode("Pike", 20, 0, "Popper", {}, "Bay").substr(0, 2);
    ResetScoreCodeState();
    UseFakeClock(12345);
    for (int i = 0; i < 4; ++i) otherKeys += makeScoreCode("Pike", 20, 0, "Popper", {}, "Bay").substr(0, 2);
    EXPECT_NE(keys, otherKeys);
}

// The first run draws eight numbers without interruption, the second makes a code after each draw.
// If makeScoreCode drew from or reseeded the generator behind Rand, the two lists would part from
// the second number on.
TEST_F(ScoreCodeClockTest, MakingACodeLeavesTheGameSequenceAlone) {
    SeedRand(4242);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(Rand());

    SeedRand(4242);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        seen.push_back(Rand());
        makeScoreCode("Pike", 20, i, "Popper", {}, "Bay");
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
