// Choosing an outing starts the challenge afresh: whatever the last run left
// in the record, the reset brings back a clean run at the first site. The
// run is scored from its time, its fish and its break-offs, and its score
// code carries the score.
#include "records/challenge_state.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "records/score_code.h"

namespace {

// Each field is first given a value other than its cleared one, so a field the reset forgets would
// show. A field added to ChallengeState needs a line in both halves of this test.
TEST(ChallengeStateTest, ResetClearsAFinishedRun) {
    ChallengeState& c = Challenge();
    c.elapsedSeconds = 630.0;
    c.breakOffs = 2;
    c.skillAtStart = 2;
    c.inchesLanded = 25.5f;
    c.minutes = 10;
    c.seconds = 30;
    c.fishPoints = 255;
    c.noBreakBonus = 100;
    c.timeBonus = 42;
    c.total = 595;
    c.completed = true;
    c.siteIndex = 2;
    ResetChallengeState();
    const ChallengeState& r = Challenge();
    EXPECT_EQ(r.elapsedSeconds, 0.0);
    EXPECT_EQ(r.breakOffs, 0);
    EXPECT_EQ(r.skillAtStart, 0);
    EXPECT_EQ(r.inchesLanded, 0.0f);
    EXPECT_EQ(r.minutes, 0);
    EXPECT_EQ(r.seconds, 0);
    EXPECT_EQ(r.fishPoints, 0);
    EXPECT_EQ(r.noBreakBonus, 0);
    EXPECT_EQ(r.timeBonus, 0);
    EXPECT_EQ(r.total, 0);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.siteIndex, 0);
}

// The challenge state, the score-code state and the clock driver outlive a test. They are put back
// afterwards so that neither a finished run nor the fake clock reaches the next test.
class ChallengeTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetChallengeState(); }
    void TearDown() override {
        ResetChallengeState();
        ResetScoreCodeState();
        SetClockDriver(nullptr);
    }
};

TEST_F(ChallengeTest, ChoosingAnOutingStartsAFreshRunAtTheCurrentSkill) {
    ChallengeState& c = Challenge();
    c.elapsedSeconds = 812.5;
    c.breakOffs = 3;
    // Differs from the skill passed in below, so the 2 expected afterwards can only come from the
    // argument.
    c.skillAtStart = 0;
    c.inchesLanded = 40.0f;
    c.total = 700;
    c.completed = true;
    c.siteIndex = 2;
    startChallengeState(2);
    // The reference taken before the call sees the new run, so the state is changed in place and
    // callers may keep their reference.
    EXPECT_EQ(c.elapsedSeconds, 0.0);
    EXPECT_EQ(c.breakOffs, 0);
    EXPECT_EQ(c.skillAtStart, 2);
    EXPECT_EQ(c.inchesLanded, 0.0f);
    EXPECT_EQ(c.total, 0);
    EXPECT_FALSE(c.completed);
    EXPECT_EQ(c.siteIndex, 0);
}

// Lengths are handed over in feet and kept in inches, added up over the run. The two fish make 15
// + 10.5 = 25.5.
TEST_F(ChallengeTest, LandedFishAddInchesAndBreakOffsCount) {
    challengeFishLanded(1.25);   // 15 inches
    challengeFishLanded(0.875);  // 10.5 inches
    challengeBreakOff();
    challengeBreakOff();
    EXPECT_FLOAT_EQ(Challenge().inchesLanded, 25.5f);
    EXPECT_EQ(Challenge().breakOffs, 2);
}

TEST_F(ChallengeTest, ScoringByTimeFishBreakOffsAndSkill) {
    struct Case {
        const char* what;
        int sites;
        double elapsed;
        float inches;
        int breakOffs;
        bool completed;
        int skill;
        int minutes, seconds, fishPoints, timeBonus, noBreakBonus, total;
    };
    // Fish points are ten to the inch: 25.5 gives 255. A completed beginner run adds its bonuses,
    // 255 + 42 + 100 = 397. The experienced total is 1.25 times that, 496.25 cut to 496, and the
    // expert total 1.5 times, 595.5 cut to 595. The time bonus falls as the run gets longer and
    // goes below zero: with three sites it is 42 at 10:30, -30 at 25:00 and -55 at 29:59. From
    // 30:00 on it is 0, so a run just under the limit scores less than one just over it.
    const Case cases[] = {
        {"beginner, 10:30", 3, 630.0, 25.5f, 0, true, 0, 10, 30, 255, 42, 100, 397},
        {"experienced", 3, 630.0, 25.5f, 0, true, 1, 10, 30, 255, 42, 100, 496},
        {"expert", 3, 630.0, 25.5f, 0, true, 2, 10, 30, 255, 42, 100, 595},
        {"seconds truncated", 3, 630.99, 25.5f, 0, true, 0, 10, 30, 255, 42, 100, 397},
        {"a break-off loses the bonus", 3, 630.0, 25.5f, 1, true, 0, 10, 30, 255, 42, 0, 297},
        {"on the minute", 2, 120.0, 10.0f, 0, true, 0, 2, 0, 100, 55, 100, 255},
        {"29:59 still timed, negative", 3, 1799.9, 25.5f, 0, true, 0, 29, 59, 255, -55, 100, 300},
        {"past six minutes a site", 3, 1500.0, 25.5f, 0, true, 0, 25, 0, 255, -30, 100, 325},
        {"30:00 has no time bonus", 3, 1800.0, 25.5f, 0, true, 0, 30, 0, 255, 0, 100, 355},
        {"an hour has none either", 6, 3725.0, 25.5f, 2, true, 0, 62, 5, 255, 0, 0, 255},
        {"ended early: fish points only", 3, 630.0, 25.5f, 0, false, 0, 10, 30, 255, 0, 0, 255},
        {"ended early at expert", 3, 630.0, 25.5f, 0, false, 2, 10, 30, 255, 0, 0, 382},
        {"ended early, nothing landed", 3, 5.0, 0.0f, 0, false, 1, 0, 5, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        // A state of its own for each case, as scoreChallenge works on the state it is given and
        // not on the shared one.
        ChallengeState s;
        s.elapsedSeconds = k.elapsed;
        s.inchesLanded = k.inches;
        s.breakOffs = k.breakOffs;
        s.completed = k.completed;
        scoreChallenge(s, k.sites, k.skill);
        // Minutes are not carried into hours and fractions of a second are cut off: 3725 s is
        // 62:05, and 1799.9 s is still 29:59.
        EXPECT_EQ(s.minutes, k.minutes) << k.what;
        EXPECT_EQ(s.seconds, k.seconds) << k.what;
        EXPECT_EQ(s.fishPoints, k.fishPoints) << k.what;
        EXPECT_EQ(s.timeBonus, k.timeBonus) << k.what;
        EXPECT_EQ(s.noBreakBonus, k.noBreakBonus) << k.what;
        EXPECT_EQ(s.total, k.total) << k.what;
    }
}

TEST_F(ChallengeTest, ScoringAgainReplacesTheBonuses) {
    // A run scored as completed and then, ended early, scored again keeps no
    // stale bonus from the first scoring.
    ChallengeState s;
    s.elapsedSeconds = 630.0;
    s.inchesLanded = 25.5f;
    s.completed = true;
    scoreChallenge(s, 3, 0);
    ASSERT_EQ(s.total, 397);
    // The fish points stay at 255, while the 42 and 100 from the first scoring must go back to
    // zero and not just be left out of the total.
    s.completed = false;
    scoreChallenge(s, 3, 0);
    EXPECT_EQ(s.timeBonus, 0);
    EXPECT_EQ(s.noBreakBonus, 0);
    EXPECT_EQ(s.total, 255);
}

TEST_F(ChallengeTest, TheChallengeCodeCarriesTheScore) {
    UseFakeClock(5000);
    // Covers zero, one to four digits and totals below zero, which a slow run can reach. number2
    // stays 0 for each of them, so the sign has to travel elsewhere in the code.
    for (int total : {0, 7, 99, 397, 1000, 2599, -9, -63, -165}) {
        ChallengeState s;
        s.total = total;
        s.skillAtStart = 1;
        const std::string code = makeChallengeCode(s, "Cedar_Fork", 2, 36);
        ScoreCodeFields f;
        ASSERT_TRUE(checkScoreCode(code, f)) << total;
        EXPECT_TRUE(isChallengeCode(f));
        EXPECT_EQ(challengeTotalOf(f), total);
        EXPECT_EQ(f.first, "CHLLNG");
        EXPECT_EQ(f.number2, 0);
        EXPECT_EQ(f.second, "FLXXXXXXXXXXXXXX");
        EXPECT_EQ(f.small[2], 1);
        EXPECT_EQ(f.small[3], 20);
        EXPECT_EQ(f.small[4], 2);
        // The last two arguments of makeChallengeCode end up here. The second is reduced modulo
        // 26, so 36 is carried as 10 and cannot be recovered in full.
        EXPECT_EQ(f.small[5], 36 % 26);
        // Vowels and the underscore are dropped, the rest is put in capitals, and X fills the
        // field up to 16 characters: Cedar_Fork leaves CDRFRK and ten X.
        EXPECT_EQ(f.outing, "CDRFRKXXXXXXXXXX");
    }
}

// The line ends in a newline of its own, so lines can be appended to a log one after another.
TEST_F(ChallengeTest, ChallengeLine) {
    EXPECT_EQ(challengeLine("Cedar_Fork", 397, "ABCDEF"),
              "Challenge: Cedar_Fork; Score: 397; Code: ABCDEF\n");
}

}  // namespace
