#include "fish/cast_rhythm.h"

#include <gtest/gtest.h>

namespace {

// A rod back at 110 degrees: its tip 3.57 ft behind the eye, 6.3 ft up.
Rod RodBack() {
    Rod rod;
    rod.segments = 1;
    rod.tip = {0.2, -3.57, 6.32};
    rod.points[0] = rod.tip;
    return rod;
}

TEST(CastRhythm, TheGaugeReadsTheGuidesMeasureWhileTheRodIsBack) {
    const Rod rod = RodBack();
    struct Case {
        const char* what;
        double elevation;
        Vec3 fly;
        double lineOut;
        bool hooked;
        RhythmCue cue;
        double fill;
    };
    const Vec3 tip = rod.tip;
    const Case cases[] = {
        {"the rod not back", 90.0, {tip.x, tip.y - 20.0, tip.z}, 30.0, false, RhythmCue::kIdle, 0.0},
        {"a fish on", 120.0, {tip.x, tip.y - 20.0, tip.z}, 30.0, true, RhythmCue::kIdle, 0.0},
        // Far enough by the measure, but still on the water in front.
        {"the line still in front", 110.0, {0.2, 22.0, -4.9}, 30.0, false, RhythmCue::kNotYet, 0.0},
        {"unrolling behind, a third straight",
         110.0,
         {tip.x, tip.y - 5.0, tip.z},
         30.0,
         false,
         RhythmCue::kNotYet,
         5.0 / 15.0},
        {"just short of half the line out",
         110.0,
         {tip.x, tip.y - 14.99, tip.z},
         30.0,
         false,
         RhythmCue::kNotYet,
         14.99 / 15.0},
        {"exactly half the line out",
         110.0,
         {tip.x, tip.y - 15.0, tip.z},
         30.0,
         false,
         RhythmCue::kForward,
         1.0},
        {"straight out behind", 110.0, {tip.x, tip.y - 26.0, tip.z}, 30.0, false, RhythmCue::kForward, 1.0},
    };
    for (const Case& c : cases) {
        const RhythmReading r = ReadRhythm(rod, c.elevation, c.fly, c.lineOut, c.hooked);
        EXPECT_EQ(r.cue, c.cue) << c.what;
        EXPECT_NEAR(r.fill, c.fill, 1e-9) << c.what;
        // "Forward" is shown exactly where the guide counts the stroke as correct.
        if (c.cue != RhythmCue::kIdle && c.fly.y < tip.y) {
            EXPECT_EQ(r.cue == RhythmCue::kForward, LineStraightened(rod, c.fly, c.lineOut)) << c.what;
        }
    }
}

}  // namespace
