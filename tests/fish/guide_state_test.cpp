// The guide's watch over the casting starts each visit clean, so nothing
// from the last visit's casts counts towards a comment on the next.
#include "fish/guide_state.h"

#include <gtest/gtest.h>

namespace {

TEST(CastWatchTest, ResetForgetsTheLastVisitsCasting) {
    CastWatch& w = GuideCastWatch();
    w.airTime = 4.2;
    w.freshCastTimer = 99.0;
    w.castCounted = w.softLanding = true;
    w.goodCastRun = 2;
    w.backStrokeTime = 0.4;
    w.forwardStrokeTime = 0.8;
    w.correctStrokes = 2;
    w.earlyStrokes = 3;
    w.betterDue = true;
    w.reachStarted = true;
    w.sDirection = -1;
    w.sReversals = 4;
    w.prevSideAngle = -31.0;
    w.prevRaiseAngle = 95.0;
    w.prevFlyHeight = -4.2;
    ResetCastWatch();
    const CastWatch& r = GuideCastWatch();
    EXPECT_EQ(r.airTime, 0.0);
    EXPECT_EQ(r.freshCastTimer, 0.0);
    EXPECT_FALSE(r.castCounted);
    EXPECT_FALSE(r.softLanding);
    EXPECT_EQ(r.goodCastRun, 0);
    EXPECT_EQ(r.backStrokeTime, 0.0);
    EXPECT_EQ(r.forwardStrokeTime, 0.0);
    EXPECT_EQ(r.correctStrokes, 0);
    EXPECT_EQ(r.earlyStrokes, 0);
    EXPECT_FALSE(r.betterDue);
    EXPECT_FALSE(r.reachStarted);
    EXPECT_EQ(r.sDirection, 0);
    EXPECT_EQ(r.sReversals, 0);
    EXPECT_EQ(r.prevSideAngle, 0.0);
    EXPECT_EQ(r.prevRaiseAngle, 0.0);
    EXPECT_EQ(r.prevFlyHeight, 0.0);
}

}  // namespace
