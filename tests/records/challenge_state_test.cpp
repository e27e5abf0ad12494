// Choosing an outing starts the challenge afresh: whatever the last run left
// in the record, the reset brings back a clean run at the first site.
#include "records/challenge_state.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
