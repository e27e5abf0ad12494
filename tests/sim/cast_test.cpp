// A whole cast, frame by frame: the rod angles go through a back cast and a
// forward cast with 30 ft of line out over a small pool, and the line has to
// unroll behind, come forward and lie down on the water in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/site_maps.h"
#include "sim/rod_line.h"
#include "support/temp_folder.h"

namespace {

constexpr int kRodLength = 108;
constexpr int kRodWeight = 6;
constexpr double kLineOut = 30.0;
constexpr double kLeader = 90 / 12.0;

struct SplashRecord {
    double x, y;
    int count;
};
std::vector<SplashRecord> g_splashes;
void RecordSplash(double x, double y, int count, int, int, int) {
    g_splashes.push_back({x, y, count});
}

// A pool 4 ft deep over the whole map, still water.
std::string StillPoolMap() {
    std::string bytes(SiteMapFileLayout::kFileBytes, static_cast<char>(SiteMapFileLayout::encode(0)));
    std::fill(bytes.begin() + SiteMapFileLayout::kDepthOffset, bytes.end(),
              static_cast<char>(SiteMapFileLayout::encode(40)));
    return bytes;
}

class CastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.write("outings/Test_Water/Pool/sitemap.dat", StillPoolMap());
        ResetSiteMaps();
        ASSERT_TRUE(loadSiteMap("Test_Water", "Pool"));
        ResetRodLine();
        SetSkillConstants(1);
        g_splashes.clear();
        water_.splash = RecordSplash;
    }
    void TearDown() override {
        ResetRodLine();
        ResetSiteMaps();
    }

    // One fishing frame of the rod and line.
    void Frame(double elevation) {
        BuildRod(elevation, 0.0, kRodLength, kRodWeight, 0.0, nullptr);
        StepLine(kLineOut, CurrentRod().tip, false, false, kLeader, kRodWeight, 0.0, water_, fly_, status_);
    }

    TempProgramFolder folder_;
    WaterContext water_;
    Vec3 fly_{};
    LineStatus status_ = kLineFree;
};

TEST_F(CastTest, BackCastAndForwardCastLayTheLineOnTheWaterInFront) {
    // The line hangs from the rod tip, held low, down to the water and lies
    // straight out in front; a few frames let it settle.
    BuildRod(10.0, 0.0, kRodLength, kRodWeight, 0.0, nullptr);
    FlyLine& line = CurrentFlyLine();
    const Vec3 tip = CurrentRod().tip;
    ResizeLine(kLineOut, tip);
    ASSERT_EQ(line.count, 180);
    const double drop = tip.z + 5.0;
    for (int i = 0; i <= line.count; ++i) {
        const double s = i / 6.0;
        line.pos[i] = s < drop ? Vec3{tip.x, tip.y, tip.z - s} : Vec3{tip.x, tip.y + s - drop, -5.0};
        line.vel[i] = Vec3{};
    }
    line.prevTip = tip;
    for (int f = 0; f < 20; ++f) Frame(10.0);
    ASSERT_EQ(status_, kLineResting);
    ASSERT_GT(fly_.y, 30.0);

    // Back cast: lift the rod to 150 degrees in 8 frames, then hold it while
    // the line unrolls behind.
    bool liftedOff = false;
    double e = 10.0;
    for (int f = 0; f < 8; ++f) {
        e += 140.0 / 8;
        Frame(e);
        liftedOff = liftedOff || status_ == kLineLifted;
    }
    EXPECT_TRUE(liftedOff) << "the fly is pulled off the water as the rod lifts";
    bool airborne = true;
    for (int f = 0; f < 12; ++f) {
        Frame(e);
        airborne = airborne && fly_.z > -4.95;
    }
    EXPECT_LT(fly_.y, -15.0) << "the line has unrolled behind the angler";
    EXPECT_TRUE(airborne) << "the back cast keeps the fly in the air";

    // Forward cast: drive the rod to 40 degrees in 6 frames, then follow
    // through to 10 and let the line unroll and fall.
    g_splashes.clear();
    double farthestBeforeTouching = fly_.y;
    bool touched = false;
    for (int f = 0; f < 100; ++f) {
        e = std::max(10.0, f < 6 ? e - 110.0 / 6 : e - 3.0);
        Frame(e);
        touched = touched || fly_.z <= -4.95 || status_ == kLineOnBed;
        if (!touched) farthestBeforeTouching = std::max(farthestBeforeTouching, fly_.y);
    }
    // The loop carries the fly over the angler's head and out in front
    // before it comes down...
    EXPECT_GT(farthestBeforeTouching, 20.0);
    // ...and the fly rests on the water there, more than 20 ft out.
    EXPECT_GT(fly_.y, 20.0);
    EXPECT_NEAR(fly_.x, 0.2, 0.5);
    EXPECT_NEAR(fly_.z, -5.0, 0.05);
    EXPECT_EQ(status_, kLineResting);
    // The line lies on the water in front, in order out to the fly.
    int onWater = 0;
    for (int i = 1; i <= line.count; ++i) {
        if (line.pos[i].z > -5.05 && line.pos[i].z < -4.95 && line.pos[i].y > 0.0) ++onWater;
    }
    EXPECT_GT(onWater, line.count * 3 / 4);
    EXPECT_GT(line.pos[line.count].y, line.pos[line.count / 2].y);
    // Laying the fly line down threw rings, all on the water in front.
    ASSERT_FALSE(g_splashes.empty());
    int rings = 0;
    for (const SplashRecord& s : g_splashes) {
        EXPECT_GT(s.y, 5.0);
        rings += s.count;
    }
    EXPECT_GT(rings, 0) << "the speed the water took off the line sets the rings";
}

}  // namespace
