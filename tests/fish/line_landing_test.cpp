// A cast through the fishing loop on a pack site: where the fly line comes
// down on the water it throws rings in proportion to the speed the water
// takes off it, so a line driven down onto the water rings it and can spook
// a fish lying near it, while a line that unrolls high and floats down
// makes far fewer rings.
#include <gtest/gtest.h>

#include <vector>

#include "fish/advice.h"
#include "said_log.h"
#include "visit_fixture.h"

using namespace fishtest;

namespace {

// The line's splashes go on to the fish's own Splash; the ring particles
// each of them started are counted.
int gLineRings = 0;
void CountedSplash(double x, double y, int count, int life, int spook, int volume) {
    const int before = LiveRingCount();
    Splash(x, y, count, life, spook, volume);
    gLineRings += LiveRingCount() - before;
}

int RowFor(double elevation) {
    return static_cast<int>(elevation * 4);
}

struct Cast {
    const char* what;
    int strokeFrames;  // the forward stroke from 150 degrees down to stop
    double stop;
    int holdFrames;   // the rod held at stop while the line unrolls
    int lowerFrames;  // then lowered to 10 degrees
};

// The rod's path: 30 ft of line out and hanging, a back cast to 150 degrees
// with a pause for the loop to unroll behind, the forward cast, and time for
// the line to come down and settle.
std::vector<double> RodPath(const Cast& cast) {
    std::vector<double> path;
    for (int i = 0; i < 20; ++i) path.push_back(60);
    for (int i = 0; i <= 6; ++i) path.push_back(60 + 15 * i);
    for (int i = 0; i < 10; ++i) path.push_back(150);
    for (int i = 1; i <= cast.strokeFrames; ++i)
        path.push_back(150 - (150 - cast.stop) * i / cast.strokeFrames);
    for (int i = 0; i < cast.holdFrames; ++i) path.push_back(cast.stop);
    for (int i = 1; i <= cast.lowerFrames; ++i)
        path.push_back(cast.stop - (cast.stop - 10) * i / cast.lowerFrames);
    for (int i = 0; i < 40; ++i) path.push_back(cast.lowerFrames > 0 ? 10 : cast.stop);
    return path;
}

const Cast kHard{"driven down onto the water", 3, 10, 0, 0};
const Cast kSoft{"stopped high and let float down", 6, 70, 10, 30};

class LineLanding : public PackVisit {
  protected:
    void Visit() {
        StartOn("Cirque_Lake", 1);  // Drop_Off: a sandy flat before the angler, barely a drift
        TakeTheRod();
        FishingCalls calls = CurrentFishingCalls();
        calls.splash = CountedSplash;
        SetFishingCalls(calls);
        previousSay_ = CurrentSayHandler();
        SetSayHandler(RecordSay);
        gSaid.clear();
        gLineRings = 0;
        Catch().lineOut = 30.0;
    }
    void CastWith(const Cast& cast) {
        for (double elevation : RodPath(cast)) FrameWithPointer(200, RowFor(elevation));
    }
    void TearDown() override {
        SetSayHandler(previousSay_);
        PackVisit::TearDown();
    }
    SayHandler previousSay_ = nullptr;
};

}  // namespace

TEST_F(LineLanding, AHardCastRingsTheWaterASoftOneFarLess) {
    int rings[2] = {0, 0};
    const Cast* casts[2] = {&kHard, &kSoft};
    for (int k = 0; k < 2; ++k) {
        Visit();
        CastWith(*casts[k]);
        // Both casts put the fly on the water well out in front.
        EXPECT_GT(Catch().flyPosition.y, 20.0) << casts[k]->what;
        EXPECT_LE(Catch().flyPosition.z, -4.95) << casts[k]->what;
        rings[k] = gLineRings;
        TearDown();
    }
    EXPECT_GT(rings[0], 100) << kHard.what;
    EXPECT_GT(rings[1], 0) << kSoft.what;
    EXPECT_LT(rings[1], rings[0] / 2) << "hard " << rings[0] << ", soft " << rings[1];
}

TEST_F(LineLanding, ALineSlappedDownSpooksAFishLyingUnderIt) {
    Visit();
    ASSERT_GT(FishCount(), 0);
    // One fish holds under where the line comes down; the others are far
    // beyond it.
    for (int i = 0; i < FishCount(); ++i) {
        Fish& f = FishAt(i);
        f.position = f.home = f.destination = i == 0 ? Vec3{0.5, 20.0, -5.6} : Vec3{-30.0, 85.0, -8.0};
        f.spooked = false;
    }
    GameSettings().skill = 2;  // an expert's fish take fright at a full chance
    // Every splash reseeds the generator (from the clock in play, from the
    // pinned seed here), so the seed fixes the fright roll of the first fish
    // within 10 ft: seed 0 draws 38 of 10000, under the chance a full splash
    // of this rod (count 5) gives over a fish within a foot, 5 x SPOOKINESS
    // (155 or more at this site). A splash of count 0 gives no chance.
    PinRandSeed(0);
    CastWith(kHard);
    EXPECT_TRUE(FishAt(0).spooked);
    EXPECT_GE(SaidCount("SPLASH_SPOOK_") + SaidCount("LINE_SPOOK"), 1);
    for (const Said& s : gSaid) {
        if (s.name.rfind("SPLASH_SPOOK_", 0) == 0 || s.name == "LINE_SPOOK") {
            EXPECT_EQ(s.chance, 100) << s.name;
        }
    }
}
