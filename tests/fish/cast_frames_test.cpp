// A false cast as the player sees it at 1024, 800 and 640 wide: the rod's
// tip marked at the top edge while it is up and back, the cast aid's
// rhythm gauge through the back cast, and the mark where the fly lies once
// it is down. The frames are kept when BROOKVANE_CAPTURE_DIR is set
// (scripts/fishing-screenshots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fish/cast_rhythm.h"
#include "fish/fishing_draw.h"
#include "sim/draw_line.h"
#include "support/screen_reading.h"
#include "visit_fixture.h"

using namespace fishtest;

namespace {

void Capture(const Surface& back, const std::string& name) {
    const char* dir = std::getenv("BROOKVANE_CAPTURE_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    WriteBmp24(std::string(dir) + "/" + name + ".bmp", back);
}

class CastFrames : public PackVisit {
  protected:
    RhythmReading Rhythm() const {
        return ReadRhythm(CurrentRod(), RodElevation(), Catch().flyPosition, Catch().lineOut, false);
    }
    void At(double elevation) { FrameWithPointer(200, static_cast<int>(elevation * 4)); }
    // The rod flicked back to 110 degrees in four frames.
    void Flick() {
        for (int i = 1; i <= 4; ++i) At(10 + 25 * i);
    }
    // The forward stroke down to 30 degrees, then the rod lowered while the line falls.
    void Forward(int lowering) {
        for (int i = 1; i <= 4; ++i) At(110 - 20 * i);
        for (int i = 0; i < lowering; ++i) At(30 - i * 0.4);
    }
};

}  // namespace

TEST_F(CastFrames, BackCastForwardCastAndTheFlyOnTheWater) {
    for (int width : {1024, 800, 640}) {
        SCOPED_TRACE(width);
        const std::string w = std::to_string(width);
        StartOn("Cedar_Fork", 0, width, width * 3 / 4);
        TakeTheRod();
        GameSettings().castAid = 1;
        GameSettings().flyMark = 1;
        Catch().lineOut = 30.0;
        // The line let out falls in a heap; one cast lays it out on the water.
        for (int i = 0; i < 60; ++i) At(10);
        Flick();
        for (int i = 0; i < 40 && Rhythm().cue != RhythmCue::kForward; ++i) At(110);
        Forward(50);
        ASSERT_GT(Catch().flyPosition.y, 20.0) << "the first cast did not lay the line out";

        // The back cast: the tip is behind the eye, no rod is drawn, and its
        // mark stands at the top edge; the gauge first waits, then says go.
        Flick();
        const CastAidLayout layout = CastAidLayoutFor(width, FontGlyphHeight());
        bool unrolling = false, straight = false;
        for (int i = 0; i < 40 && !straight; ++i) {
            At(110);
            const RhythmReading r = Rhythm();
            if (!unrolling && r.cue == RhythmCue::kNotYet && r.fill > 0.3) {
                unrolling = true;
                EXPECT_TRUE(ShowsText(back, kRhythmNotYetText, CastAidTextX(layout, kRhythmNotYetText),
                                      layout.labelY));
                EXPECT_EQ(ColourIn(back, kRhythmForwardColour, layout.barLeft, layout.barTop, layout.barRight,
                                   layout.barBottom),
                          0);
                Capture(back, "cast_back_unrolling_" + w);
            }
            if (r.cue == RhythmCue::kForward) {
                straight = true;
                EXPECT_TRUE(ShowsText(back, kRhythmForwardText, CastAidTextX(layout, kRhythmForwardText),
                                      layout.labelY));
                EXPECT_GT(ColourIn(back, kRhythmForwardColour, layout.barLeft, layout.barTop, layout.barRight,
                                   layout.barBottom),
                          layout.barRight - layout.barLeft);
                Capture(back, "cast_back_straight_" + w);
            }
        }
        EXPECT_TRUE(unrolling);
        ASSERT_TRUE(straight);
        ASSERT_LT(CurrentRod().tip.y, 0.0);
        int mx, my, edge;
        ASSERT_TRUE(TipMarkAt(CurrentRod(), mx, my, edge));
        EXPECT_EQ(edge, kEdgeTop);
        EXPECT_EQ(my, 0);
        EXPECT_NEAR(mx, width / 2, width / 10);
        EXPECT_GT(ColourIn(back, kTestRodColour, mx - 8, 0, mx + 9, 16), 10);
        // (the cast aid's side view draws the rod again in the strip at the bottom)
        EXPECT_EQ(ColourIn(back, kTestRodColour, 0, 20, width, width * 3 / 8), 0) << "no rod below the mark";

        // The forward cast: the loop goes out over the water in front.
        for (int i = 1; i <= 4; ++i) At(110 - 20 * i);
        for (int i = 0; i < 12; ++i) At(30 - i * 0.4);
        Capture(back, "cast_forward_" + w);
        for (int i = 12; i < 80; ++i) At(30 - i * 0.4);

        // Down on the water: the mark rings the fly's place on the surface.
        const Vec3 fly = Catch().flyPosition;
        ASSERT_LE(fly.z, kFlyAirborneAbove);
        int sx, sy;
        ASSERT_TRUE(Project(fly.x, fly.y, kWaterLevel, sx, sy));
        const int r = FlyMarkRadius(width) + 2;
        EXPECT_GT(ColourIn(back, kFlyMarkColour, sx - r, sy - r, sx + r + 1, sy + r + 1), 8);
        Capture(back, "cast_landed_" + w);
        TearDown();
    }
}
