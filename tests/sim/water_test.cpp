/*
 * Checks the water rules of a fishing simulation against worked numbers: drift, floating, sinking
 * and bed contact of line points, splash rings, soaking of the fly, pulling and measuring the
 * line, and drawing of line, indicator and fly. The line tests load a written site map and lay a
 * straight line on it, overwrite the points of interest and compare positions, velocities or
 * pixels. Splashes and guide comments go to recording functions that append to two global vectors,
 * which have to be cleared before they are counted. The drawing tests add a fixed camera and
 * screen to that fixture.
 */
#include "sim/water.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/site_maps.h"
#include "platform/graphics.h"
#include "platform/graphics_test_support.h"
#include "sim/rod_line.h"
#include "support/temp_folder.h"

namespace {

// ---------------------------------------------------------------------------
// Recording doubles for the fish's splash and the guide's comments.

struct SplashCall {
    double x, y;
    int count, life, spook, volume;
};
// Global because RecordSplash is a free function with nowhere else to keep the call. It outlives a
// single test, so the fixture or the test has to clear it before counting entries.
std::vector<SplashCall> gSplashes;
void RecordSplash(double x, double y, int count, int life, int spook, int volume) {
    gSplashes.push_back({x, y, count, life, spook, volume});
}

struct SayCall {
    std::string name;
    int chance;
    bool force;
};
std::vector<SayCall> gSaid;
// Returns true whatever the chance, so no dice roll decides what is recorded. The name is copied
// into a string and does not depend on the caller's pointer afterwards.
bool RecordSay(const char* name, int chance, bool force) {
    gSaid.push_back({name, chance, force});
    return true;
}

const WaterContext kRecording{RecordSplash, RecordSay};

// Every pixel that is no longer the background colour.
std::vector<std::pair<int, int>> Changed(const Surface& s, uint16_t background) {
    // A pixel drawn in the background colour itself is not counted, so an empty result means no
    // visible change rather than no drawing.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != background) out.push_back({x, y});
    return out;
}

// ---------------------------------------------------------------------------
// A small site: x >= 0 is 3 ft deep with a current of 0.05 ft per frame
// toward +y (speed 50, direction 0); x < 0 is 1 ft deep with 0.02 toward +x
// (speed 20, direction 45 = 90 degrees). Beyond y = 90 ft it is land.
void WriteFixtureSite(const TempProgramFolder& folder) {
    // The file is filled with the encoded zero, not with zero bytes, so a cell that the loop skips
    // reads back as speed, direction and depth 0.
    std::string bytes(SiteMapFileLayout::kFileBytes, static_cast<char>(SiteMapFileLayout::encode(0)));
    for (int row = 0; row < kSiteMapSize; ++row) {
        if (row < 39) continue;  // y above about 90 ft: land
        for (int column = 0; column < kSiteMapSize; ++column) {
            const bool right = column >= 200;
            // One cell index serves the three tables, which differ in their offset. The stored
            // units are thousandths of a foot per frame for speed, steps of two degrees turning
            // from +y toward +x for direction, and tenths of a foot for depth: 50 is 0.05, 45 is
            // 90 degrees, 30 is 3.0 ft.
            const size_t cell = SiteMapFileLayout::cellIndex(column, row);
            bytes[SiteMapFileLayout::kSpeedOffset + cell] =
                static_cast<char>(SiteMapFileLayout::encode(right ? 50 : 20));
            bytes[SiteMapFileLayout::kDirectionOffset + cell] =
                static_cast<char>(SiteMapFileLayout::encode(right ? 0 : 45));
            bytes[SiteMapFileLayout::kDepthOffset + cell] =
                static_cast<char>(SiteMapFileLayout::encode(right ? 30 : 10));
        }
    }
    folder.write("outings/brook/pool/sitemap.dat", bytes);
}

class WaterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The loaded map is state shared by the whole program, so it is dropped before and after
        // each test. The file has to be written before loadSiteMap looks for it.
        ResetSiteMaps();
        WriteFixtureSite(folder);
        ASSERT_TRUE(loadSiteMap("brook", "pool"));
        gSplashes.clear();
        gSaid.clear();
        line = std::make_unique<FlyLine>();
    }
    void TearDown() override { ResetSiteMaps(); }

    // A line of n points out along +y at x = 0 on the surface.
    void LayLine(int n, double startY = 10.0, double z = -5.0) {
        // The count is the index of the last point, so n + 1 positions are filled: point 0 is the
        // rod tip and point n the fly. Points lie 1/6 ft apart, so LayLine(60) is 10 ft long and
        // runs from y = 10 to y = 20.
        line->count = n;
        line->wholeFeet = n / 6;
        // Velocities and the sink length are left as they were. A test that lays the line again in
        // a loop has to set those itself if they matter.
        for (int i = 0; i <= n; ++i) line->pos[i] = {0.0, startY + i / 6.0, z};
    }

    TempProgramFolder folder;
    std::unique_ptr<FlyLine> line;
};

// Guards the fixture: the expected velocities and bed heights in the later tests are worked out
// from these currents and depths, so a failure here explains failures there.
TEST_F(WaterTest, FixtureCurrents) {
    double vx, vy;
    ASSERT_TRUE(currentAt(2, 20, vx, vy));
    EXPECT_NEAR(vy, 0.05, 1e-12);
    ASSERT_TRUE(currentAt(-2, 20, vx, vy));
    EXPECT_NEAR(vx, 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(depthAt(2, 20), 3.0);
}

// ---------------------------------------------------------------------------
// ApplyWaterRules

struct WaterCase {
    const char* what;
    // Index of the point under test, counted from the rod tip; 60 is the fly end.
    int i;
    Vec3 p, vIn;
    // Feet from the fly end to the strike indicator, with 0 for none. At 3 ft the indicator sits
    // at point 60 - 3 * 6 = 42.
    float sinkLength;
    bool sinkLine;
    // Being above 0 is what makes the fly a sinking one here. It does not set the rate of the
    // leader, which sinks at 0.01 in these cases, against 0.02 for a sinking line.
    double flySinkSpeed;
    // The surface is at z = -5 and the bed at -5 less the depth. A floating point at -5.3 is put
    // back to -5.0 with no vertical speed; a sinking one keeps its place and gets a downward
    // speed. In x and y the incoming speed is replaced by the current, or by 0 off the map.
    Vec3 expectP, expectV;
    LineStatus expectStatus;
};

// Line of 60 points (10 ft) with a 5 ft leader: points below 30 are fly
// line; without an indicator points above 31 follow the fly; with the
// indicator at 3 ft the points above 42 do.
const WaterCase kWaterCases[] = {
    {"floating line rests on the surface and drifts",
     10,
     {2, 20, -5.3},
     {0.4, 0.4, -0.3},
     0,
     false,
     0,
     {2, 20, -5.0},
     {0, 0.05, 0},
     kLineFree},
    {"sinking line sinks at 0.02",
     10,
     {2, 20, -5.3},
     {0.4, 0.4, -0.3},
     0,
     true,
     0,
     {2, 20, -5.3},
     {0, 0.05, -0.02},
     kLineFree},
    {"current on the shallow side",
     10,
     {-2, 20, -5.3},
     {0, 0, -0.3},
     0,
     false,
     0,
     {-2, 20, -5.0},
     {0.02, 0, 0},
     kLineFree},
    {"off the map there is no current",
     10,
     {60, 20, -5.3},
     {0.4, 0.4, -0.3},
     0,
     false,
     0,
     {60, 20, -5.0},
     {0, 0, 0},
     kLineFree},
    {"leader point 31 still follows the line",
     31,
     {2, 20, -5.3},
     {0, 0, -0.3},
     0,
     true,
     3.0,
     {2, 20, -5.3},
     {0, 0.05, -0.02},
     kLineFree},
    {"leader point 32 follows a sinking fly",
     32,
     {2, 20, -5.3},
     {0, 0, -0.3},
     0,
     false,
     3.0,
     {2, 20, -5.3},
     {0, 0.05, -0.01},
     kLineFree},
    {"leader point 32 floats with a floating fly",
     32,
     {2, 20, -5.3},
     {0, 0, -0.3},
     0,
     true,
     0,
     {2, 20, -5.0},
     {0, 0.05, 0},
     kLineFree},
    {"a tiny sink length counts as no indicator",
     32,
     {2, 20, -5.3},
     {0, 0, -0.3},
     0.05f,
     true,
     3.0,
     {2, 20, -5.3},
     {0, 0.05, -0.01},
     kLineFree},
    {"above the indicator the leader follows the line",
     42,
     {2, 20, -5.3},
     {0, 0, -0.3},
     3,
     false,
     3.0,
     {2, 20, -5.0},
     {0, 0.05, 0},
     kLineFree},
    {"below the indicator the leader sinks with the fly",
     43,
     {2, 20, -5.3},
     {0, 0, -0.3},
     3,
     false,
     3.0,
     {2, 20, -5.3},
     {0, 0.05, -0.01},
     kLineFree},
    // (-1.7, 20) is looked up at (-1, 20): the 1 ft side, bed at -6.
    {"the end stops on the bed",
     60,
     {-1.7, 20, -6.5},
     {0, 0, -0.3},
     0,
     true,
     3.0,
     {-1.7, 20, -6.0},
     {0.02, 0, -0.01},
     kLineOnBed},
    {"a line point on the bed does not mark the end",
     10,
     {-1.7, 20, -6.5},
     {0, 0, -0.3},
     0,
     true,
     0,
     {-1.7, 20, -6.0},
     {0.02, 0, -0.02},
     kLineFree},
    // (-0.7, 20) is looked up at (0, 20): the 3 ft side, bed at -8.
    {"the bed is looked up at truncated x and y",
     60,
     {-0.7, 20, -6.5},
     {0, 0, -0.3},
     0,
     true,
     3.0,
     {-0.7, 20, -6.5},
     {0.02, 0, -0.01},
     kLineFree},
};

// The last case of the table separates two lookups: at x = -0.7 the bed comes from the 3 ft side,
// so z = -6.5 is still above it, while the current is that of the 1 ft side, 0.02 toward +x.
TEST_F(WaterTest, ApplyWaterRulesDriftBedFloatAndSink) {
    for (const auto& c : kWaterCases) {
        LayLine(60);
        line->sinkLength = c.sinkLength;
        line->pos[c.i] = c.p;
        line->vel[c.i] = c.vIn;
        WaterStepInputs step;
        step.leaderLength = 5.0;
        step.sinkLine = c.sinkLine;
        step.suppressRings = true;
        step.rodWeight = 5;
        step.flySinkSpeed = c.flySinkSpeed;
        // Set anew for each case, so that a point which does not touch the status shows kLineFree
        // and not the kLineOnBed of an earlier case.
        LineStatus status = kLineFree;
        ApplyWaterRules(*line, c.i, c.vIn, step, kRecording, status);
        const Vec3& p = line->pos[c.i];
        const Vec3& v = line->vel[c.i];
        EXPECT_NEAR(p.x, c.expectP.x, 1e-12) << c.what;
        EXPECT_NEAR(p.y, c.expectP.y, 1e-12) << c.what;
        EXPECT_NEAR(p.z, c.expectP.z, 1e-12) << c.what;
        EXPECT_NEAR(v.x, c.expectV.x, 1e-7) << c.what;  // the map turns directions with pi = 3.14159
        // The shortened pi misses 90 degrees by about 1.3e-6 radians, which leaves a cross current
        // of about 0.02 * 1.3e-6 = 2.7e-8. A tolerance of 1e-12 would fail on that, hence 1e-7 for
        // x and y.
        EXPECT_NEAR(v.y, c.expectV.y, 1e-7) << c.what;
        EXPECT_NEAR(v.z, c.expectV.z, 1e-12) << c.what;
        EXPECT_EQ(status, c.expectStatus) << c.what;
    }
    // Rings are suppressed in each step above, so even the points that start near the surface with
    // speed to lose must not reach the hook.
    EXPECT_TRUE(gSplashes.empty());
}

// The indicator is at point 60 - 18 = 42, which still floats, so points 43 to 60 sink. An error of
// one in the boundary would change both the count and the lowest sinking index.
TEST_F(WaterTest, IndicatorAtThreeFeetSinksExactlyTheLast18Points) {
    LayLine(60, 10.0, -5.2);
    line->sinkLength = 3.0f;
    WaterStepInputs step;
    step.leaderLength = 5.0;
    step.rodWeight = 5;
    step.suppressRings = true;
    step.flySinkSpeed = 4.0;
    LineStatus status = kLineFree;
    for (int i = 1; i <= 60; ++i) ApplyWaterRules(*line, i, line->vel[i], step, kRecording, status);
    int sinking = 0;
    for (int i = 1; i <= 60; ++i) {
        if (line->vel[i].z < 0.0) {
            ++sinking;
            EXPECT_GE(i, 43);
            // Sinking shows in the velocity alone: the rule leaves the height at -5.2, whereas a
            // floating point is moved to the surface within the same call.
            EXPECT_DOUBLE_EQ(line->pos[i].z, -5.2);
        } else {
            EXPECT_DOUBLE_EQ(line->pos[i].z, -5.0) << i;
        }
    }
    EXPECT_EQ(sinking, 18);
}

struct SplashCase {
    const char* what;
    int i;
    Vec3 p, vIn;
    bool suppress;
    // Caps the rings as well as scaling them: the count is at most the rod weight and the life at
    // most twice that, so r = 50 with weight 5 gives 5 and 10.
    int rodWeight;
    bool rings;
    int count, life;
};

// On the 3 ft side the water takes the point to (0, 0.05); the rings
// follow r = trunc(|speed lost across the water| * 20 * rod weight).
const SplashCase kSplashCases[] = {
    // lost (0.3, 0.4): r = trunc(0.5 * 100) = 50, capped to 5 and 10
    {"a slapped line", 10, {2, 20, -5.02}, {0.3, 0.45, -0.5}, false, 5, true, 5, 10},
    // lost (0.015, 0.02): r = trunc(2.5) = 2
    {"a gentle landing", 10, {2, 20, -5.02}, {0.015, 0.07, -0.1}, false, 5, true, 2, 2},
    // lost (0.003, 0.004): r = 0
    {"a feather landing", 10, {2, 20, -5.02}, {0.003, 0.054, -0.1}, false, 5, true, 0, 0},
    // r = trunc(0.5 * 20 * 8) = 80: count 8, life 16
    {"a heavy rod", 10, {2, 20, -5.02}, {0.3, 0.45, -0.5}, false, 8, true, 8, 16},
    {"rings suppressed", 10, {2, 20, -5.02}, {0.3, 0.45, -0.5}, true, 5, false, 0, 0},
    {"too near the angler", 10, {2, 5.0, -5.02}, {0.3, 0.45, -0.5}, false, 5, false, 0, 0},
    {"already deep", 10, {2, 20, -5.1}, {0.3, 0.45, -0.5}, false, 5, false, 0, 0},
    {"a leader point", 30, {2, 20, -5.02}, {0.3, 0.45, -0.5}, false, 5, false, 0, 0},
    {"the last fly-line point", 29, {2, 20, -5.02}, {0.3, 0.45, -0.5}, false, 5, true, 5, 10},
};

// The 5 ft leader takes 30 of the 60 points, so fly line ends at point 29. That is why the table
// has point 29 making rings and point 30 making none.
TEST_F(WaterTest, SplashRingsFromFlyLineEnteringTheWater) {
    for (const auto& c : kSplashCases) {
        gSplashes.clear();
        LayLine(60);
        line->pos[c.i] = c.p;
        WaterStepInputs step;
        step.leaderLength = 5.0;
        step.suppressRings = c.suppress;
        step.rodWeight = c.rodWeight;
        LineStatus status = kLineFree;
        // The incoming velocity is handed over as an argument and is not stored in the line here,
        // so the speed lost has to be measured from the argument.
        ApplyWaterRules(*line, c.i, c.vIn, step, kRecording, status);
        if (!c.rings) {
            EXPECT_TRUE(gSplashes.empty()) << c.what;
            continue;
        }
        // The feather landing also gets here: with r = 0 the hook is still called once, with a
        // count and life of 0. No rings to show is not the same as no call.
        ASSERT_EQ(gSplashes.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(gSplashes[0].x, c.p.x) << c.what;
        EXPECT_DOUBLE_EQ(gSplashes[0].y, c.p.y) << c.what;
        EXPECT_EQ(gSplashes[0].count, c.count) << c.what;
        EXPECT_EQ(gSplashes[0].life, c.life) << c.what;
        EXPECT_EQ(gSplashes[0].spook, 1) << c.what;
        EXPECT_EQ(gSplashes[0].volume, 0) << c.what;
    }
}

// A leader of 30 points on a line of 24 puts the end of the fly line below index 0. No point may
// then count as fly line, though each one enters the water as hard as the slapped line above.
TEST_F(WaterTest, LeaderLongerThanTheLineMakesNoRings) {
    LayLine(24);  // 4 ft of line, 5 ft of leader
    WaterStepInputs step;
    step.leaderLength = 5.0;
    step.rodWeight = 5;
    LineStatus status = kLineFree;
    for (int i = 1; i <= 24; ++i) {
        line->pos[i] = {2, 20, -5.02};
        ApplyWaterRules(*line, i, {0.3, 0.45, -0.5}, step, kRecording, status);
    }
    EXPECT_TRUE(gSplashes.empty());
}

// Uses the point and speed of the slapped line, which would call the splash hook. With an empty
// context the call is left out, and the point must still be floated up to -5.0.
TEST_F(WaterTest, NoSplashHookDoesNothing) {
    LayLine(60);
    line->pos[10] = {2, 20, -5.02};
    WaterStepInputs step;
    step.leaderLength = 5.0;
    step.rodWeight = 5;
    LineStatus status = kLineFree;
    ApplyWaterRules(*line, 10, {0.3, 0.45, -0.5}, step, WaterContext{}, status);
    EXPECT_DOUBLE_EQ(line->pos[10].z, -5.0);
}

// ---------------------------------------------------------------------------
// UpdateSoak

SoakInputs WetFly() {
    SoakInputs in;
    // The fly counts as wet when its z is below -4.95, so resting on the surface at -5.0 soaks it.
    in.flyPosition = {0, 20, -5.0};
    return in;
}

TEST(UpdateSoak, FloatingFlySoaksAfter5000WetFramesAndDriesInTheAir) {
    gSaid.clear();
    float soak = 0.0f, sinkSpeed = 0.0f;
    const SoakInputs wet = WetFly();
    // Stops one frame short of the limit, to show that nothing is said and the fly still floats at
    // 4999.
    for (int frame = 1; frame < 5000; ++frame) UpdateSoak(wet, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 4999.0f);
    EXPECT_TRUE(gSaid.empty());

    UpdateSoak(wet, soak, sinkSpeed, kRecording);  // frame 5000
    EXPECT_EQ(soak, 5000.0f);
    // The frame that reaches 5000 brings the comment but not yet the sinking; the sink speed
    // changes on the following wet frame.
    EXPECT_EQ(sinkSpeed, 0.0f);
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_EQ(gSaid[0].name, "FLY_SANK_1");
    EXPECT_EQ(gSaid[0].chance, 4);
    EXPECT_FALSE(gSaid[0].force);

    UpdateSoak(wet, soak, sinkSpeed, kRecording);  // the next wet frame sinks it
    EXPECT_EQ(sinkSpeed, 0.5f);
    // From 5000, another 4000 wet frames would give 9000, but the count stops at 7500. The comment
    // belongs to the moment of reaching 5000 and is not repeated while the fly stays soaked.
    for (int frame = 0; frame < 4000; ++frame) UpdateSoak(wet, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 7500.0f);
    EXPECT_EQ(gSaid.size(), 1u);

    SoakInputs dry = wet;
    dry.flyPosition.z = -4.95;  // not below -4.95: in the air
    // Drying takes one off per frame: 7500 - 2500 = 5000, where the fly still sinks. One more dry
    // frame gives 4999 and makes it float again.
    for (int frame = 0; frame < 2500; ++frame) UpdateSoak(dry, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 5000.0f);
    EXPECT_EQ(sinkSpeed, 0.5f);
    UpdateSoak(dry, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 4999.0f);
    EXPECT_EQ(sinkSpeed, 0.0f);
    // More dry frames than are left to take off, so the count has to stop at 0 and not go
    // negative. Drying past 5000 brings no comment either.
    for (int frame = 0; frame < 6000; ++frame) UpdateSoak(dry, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 0.0f);
    EXPECT_EQ(gSaid.size(), 1u);
}

TEST(UpdateSoak, SplitShotSoaksTheFlyAtOnce) {
    gSaid.clear();
    // Starts from a sink speed other than 0 to show that soaking by split shot replaces the value
    // with 1.0 and does not add to it.
    float soak = 0.0f, sinkSpeed = 4.0f;  // the equipment set 4 per shot
    SoakInputs in = WetFly();
    in.splitShot = 1;
    UpdateSoak(in, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 7500.0f);
    EXPECT_EQ(sinkSpeed, 1.0f);
    // In the air the soak drops by one frame as usual, but 7499 is still above 5000, so the sink
    // speed stays.
    in.flyPosition.z = 0.0;
    UpdateSoak(in, soak, sinkSpeed, kRecording);
    EXPECT_EQ(soak, 7499.0f);
    EXPECT_EQ(sinkSpeed, 1.0f);
    EXPECT_TRUE(gSaid.empty());
}

TEST(UpdateSoak, OnlyAFreeFloatingFlySoaks) {
    struct Case {
        const char* what;
        SoakInputs in;
    };
    // The input is rebuilt from the wet fly before each case, so exactly one reason keeps the fly
    // from soaking.
    std::vector<Case> cases;
    SoakInputs in = WetFly();
    in.flySinkRate = 2.0;
    cases.push_back({"a fly that sinks by itself", in});
    in = WetFly();
    in.fishHooked = true;
    cases.push_back({"a fish on", in});
    in = WetFly();
    in.snagged = true;
    cases.push_back({"snagged", in});
    in = WetFly();
    in.flyBoxOpen = true;
    cases.push_back({"fly box open", in});
    for (const auto& c : cases) {
        // One frame short of the limit and updated twice: if a case did soak, the first call would
        // reach 5000 and the second would set the sink speed, so both checks would notice.
        float soak = 4999.0f, sinkSpeed = 0.0f;
        UpdateSoak(c.in, soak, sinkSpeed, kRecording);
        UpdateSoak(c.in, soak, sinkSpeed, kRecording);
        EXPECT_EQ(soak, 4999.0f) << c.what;
        EXPECT_EQ(sinkSpeed, 0.0f) << c.what;
    }
}

// ---------------------------------------------------------------------------
// PullLineTowards

TEST_F(WaterTest, TautHookedLineIsStraightFromTheTipToTheFish) {
    LayLine(12);
    line->pos[0] = {0, 2, -1};
    // A crooked line, some of it in the air and some in the water.
    for (int i = 1; i < 12; ++i) line->pos[i] = {(i % 3) * 0.7, 3.0 + i, i < 6 ? -2.0 : -5.0};
    line->vel[3] = {0.4, 0.8, 0.2};
    // Point 8 lies at z = -5 before the pull, although the straight line will put it at -1 - 4.5 *
    // 8 / 12 = -4. Its expected velocity is that of a point in water, so the choice between air
    // and water uses the old position.
    line->vel[8] = {0.4, 0.8, 0.2};
    const Vec3 fish{3, 14, -5.5};
    PullLineTowards(*line, 12.0, fish, 2.0);
    EXPECT_EQ(line->pos[12], fish);
    // The rod tip is an input to the pull and must not move; the other end is put exactly on the
    // fish.
    EXPECT_EQ(line->pos[0], (Vec3{0, 2, -1}));
    // P[i] = fish - (fish - tip) * (1 - i / 12): i = 6 is half way.
    EXPECT_NEAR(line->pos[6].x, 1.5, 1e-12);
    EXPECT_NEAR(line->pos[6].y, 8.0, 1e-12);
    EXPECT_NEAR(line->pos[6].z, -3.25, 1e-12);
    for (int i = 1; i < 12; ++i) {
        EXPECT_NEAR(line->pos[i].x, 3.0 * i / 12, 1e-12) << i;
        EXPECT_NEAR(line->pos[i].y, 2.0 + 12.0 * i / 12, 1e-12) << i;
        EXPECT_NEAR(line->pos[i].z, -1.0 - 4.5 * i / 12, 1e-12) << i;
    }
    // In the air: (0.4, 0.8) * 0.75, z less a tenth of gravity, all halved.
    EXPECT_NEAR(line->vel[3].x, 0.15, 1e-12);
    EXPECT_NEAR(line->vel[3].y, 0.3, 1e-12);
    EXPECT_NEAR(line->vel[3].z, (0.2 - 0.10344553333333335) * 0.5, 1e-12);
    // In the water: the current (0, 0.05) with no sinking, halved.
    EXPECT_NEAR(line->vel[8].x, 0.0, 1e-12);
    EXPECT_NEAR(line->vel[8].y, 0.025, 1e-12);
    EXPECT_NEAR(line->vel[8].z, 0.0, 1e-12);

    // The fish moves: the next frame is straight again.
    const Vec3 moved{-4, 20, -6};
    // The points are placed from the tip and the fish alone, so nothing of the earlier shape may
    // remain in the second result.
    PullLineTowards(*line, 12.0, moved, 0.5);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_NEAR(line->pos[i].x, -4.0 * i / 12, 1e-12) << i;
        EXPECT_NEAR(line->pos[i].y, 2.0 + 18.0 * i / 12, 1e-12) << i;
        EXPECT_NEAR(line->pos[i].z, -1.0 - 5.0 * i / 12, 1e-12) << i;
    }
}

// Works from the anchor back toward the tip, each point being drawn to 1/6 ft from the neighbour
// just placed. The other direction would measure from points that have not moved yet. Point 5
// lands at 10.167, point 4 at 10.333 and so on.
TEST_F(WaterTest, SlackLineHangsFromTheAnchorOneSegmentAtATime) {
    LayLine(6, 10.0, -4.0);
    for (int i = 1; i < 6; ++i) line->pos[i] = {0, 12, -4};
    // Gives point 1 a distance of its own, to show that the result depends on the direction to its
    // neighbour and not on how far away it was.
    line->pos[1] = {0, 12.1, -4};
    const Vec3 snag{0, 10, -4};
    PullLineTowards(*line, 1.0, snag, 0.0);
    EXPECT_EQ(line->pos[6], snag);
    for (int i = 5; i >= 2; --i) {
        EXPECT_NEAR(line->pos[i].y, 10.0 + (6 - i) / 6.0, 1e-12) << i;
        EXPECT_NEAR(line->pos[i].z, -4.0, 1e-12) << i;
    }
    // Point 2 is at 10.667; point 1 at 12.1 is pulled to one segment from it.
    EXPECT_NEAR(line->pos[1].y, 10.0 + 5 / 6.0, 1e-12);
}

// ---------------------------------------------------------------------------
// Line queries

TEST_F(WaterTest, PointFromEndCountsSixPointsToTheFoot) {
    // The points all lie at different places, so comparing positions identifies the index. The
    // feet are multiplied by 6 and truncated: 2.99 ft is 17.94, thus 17 points back to 43, and 0.1
    // ft stays on the end. Lengths beyond the line stop at point 0.
    LayLine(60);
    struct {
        double feet;
        int point;
    } const cases[] = {{0, 60}, {3, 42}, {2.99, 43}, {0.1, 60}, {10, 0}, {20, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointFromEnd(*line, c.feet), line->pos[c.point]) << c.feet;
    }
}

TEST_F(WaterTest, JerkLineEndPullsThePointsBeforeTheNextToLast) {
    struct {
        int n;
        double inches;
        // Points are 2 inches apart, so trunc(inches / 2) of them move: 12 inches moves 53 to 58,
        // 5 inches moves 57 and 58, and 1 inch moves none. A pull of 1000 inches is limited to the
        // line and takes in point 0.
        int firstMoved;  // points firstMoved .. n-2 land on point n-1
    } const cases[] = {{60, 12, 53}, {60, 5, 57}, {60, 1, 59}, {10, 1000, 0}};
    for (const auto& c : cases) {
        LayLine(c.n);
        const Vec3 nextToLast = line->pos[c.n - 1];
        const Vec3 last = line->pos[c.n];
        // The point just before the moved ones is remembered to prove that the pull stops there.
        // When the pull reaches point 0 there is no such point, and reading index -1 has to be
        // avoided.
        const Vec3 before = c.firstMoved > 0 ? line->pos[c.firstMoved - 1] : Vec3{};
        JerkLineEnd(*line, c.inches);
        for (int i = c.firstMoved; i <= c.n - 2; ++i)
            EXPECT_EQ(line->pos[i], nextToLast) << c.inches << " " << i;
        EXPECT_EQ(line->pos[c.n - 1], nextToLast);
        EXPECT_EQ(line->pos[c.n], last);
        if (c.firstMoved > 0) {
            EXPECT_EQ(line->pos[c.firstMoved - 1], before) << c.inches;
        }
    }
}

// The x of the next-to-last point is compared with that of the end, which is 0 here. The results
// are indexes into the heading pictures, in steps of ten degrees; equal x counts as coming from
// the right.
TEST_F(WaterTest, FlyFacingPicksTheSidePicture) {
    LayLine(12);
    line->pos[11].x = -0.1;
    EXPECT_EQ(FlyFacing(*line), 27);  // the line comes from the left
    line->pos[11].x = 0.0;
    EXPECT_EQ(FlyFacing(*line), 9);
    line->pos[11].x = 0.3;
    EXPECT_EQ(FlyFacing(*line), 9);
}

// Measured from where the leader starts to the next-to-last point, not to the fly, and across the
// water only: the offsets of 3 and 4 ft give exactly 5.0 although the heights differ by 0.2.
TEST_F(WaterTest, LeaderSpanMeasuresHowStraightTheLeaderLies) {
    LayLine(60);  // 10 whole feet
    line->pos[6] = {1, 5, -5.0};
    line->pos[59] = {4, 9, -5.2};
    EXPECT_DOUBLE_EQ(LeaderSpan(*line, 9.0), 5.0);  // from point 6 * (10 - 9)
    EXPECT_DOUBLE_EQ(LeaderSpan(*line, 9.5), 5.0);  // trunc(9.5) = 9
    line->pos[6].z = -4.99;                         // that point still in the air
    // With the starting point above the surface there is nothing to measure on the water, so the
    // leader length itself is returned, as if it lay straight.
    EXPECT_DOUBLE_EQ(LeaderSpan(*line, 9.0), 9.0);
    line->pos[24] = {0, 6, -5.0};  // 6 * (10 - 6)
    EXPECT_DOUBLE_EQ(LeaderSpan(*line, 6.0), 5.0);
    // A leader longer than the line starts at the rod tip.
    line->pos[0] = {0, 1, -3};
    // The tip was just put at z = -3, in the air, so this too returns the full length. The start
    // index has to be held at 0, since 10 - 12 whole feet would make it negative.
    EXPECT_DOUBLE_EQ(LeaderSpan(*line, 12.0), 12.0);
}

// ---------------------------------------------------------------------------
// Drawing: on a 1024 x 768 screen with the start-up camera a line laid out
// along x = 0 projects into column 512, and a point on the surface at y ft
// lies on row 22 + trunc(4992 / y).

constexpr uint16_t kYellow = 0xFFE0;
// Backing and leader are drawn white and the line in this colour, so red or green in a pixel tells
// them from fly line.
constexpr uint16_t kBlueLine = 0x001F;

class WaterDrawTest : public WaterTest {
  protected:
    void SetUp() override {
        WaterTest::SetUp();
        GraphicsReset();
        // The expected rows and columns hold for the start-up camera and this screen size alone,
        // so both are set again for each test.
        ResetCamera();
        ResizeSurface(back, 1024, 768);
        // The graphics code is given the address of a member, so TearDown resets it while that
        // surface still exists.
        GraphicsSetUp(&back, nullptr);
        ResizeSurface(screen, 1024, 768);
    }
    void TearDown() override {
        GraphicsReset();
        SetGraphicsScreenSize(0, 0);
        WaterTest::TearDown();
    }
    void Picture(int slot, const std::string& name, int w, int h, uint16_t colour) {
        // The file is written before its slot is registered, so it is there whenever the picture
        // is loaded. One flat colour makes the opacity readable from a single pixel.
        gfxtest::WriteSolid(name, w, h, colour);
        RegisterImage(slot, name.c_str(), 0, 0);
    }
    Surface back, screen;
};

TEST_F(WaterDrawTest, LeaderLongerThanTheLineIsAllLeader) {
    LayLine(12);  // 2 ft of line under a 3 ft leader
    // The 3 scales the opacity of fly line and the 4 that of leader. The last number is the leader
    // length in feet, here 18 points on a line of 12.
    DrawFlyLine(&screen, *line, kYellow, 0, 3, 4, 3.0, WaterView{});
    int drawn = 0;
    for (int y = 0; y < 768; ++y) {
        const uint16_t c = screen.at(512, y);
        if (c == 0) continue;
        ++drawn;
        EXPECT_EQ(Red5(c), Blue5(c)) << "only white leader at row " << y;
    }
    EXPECT_GT(drawn, 0);
    // Segment 11 (rows 438..443): w0 = 20 - trunc(0.4 * 11.83) = 16 and
    // w = trunc(16 * 4 * (18 + 12 - 11) / 36) = 33, white at 33 over black.
    EXPECT_EQ(screen.at(512, 440), Rgb565(10, 20, 10));
}

TEST_F(WaterDrawTest, FlyLineThenLeaderFadingTowardTheFly) {
    // The 6 leader points fade by position: the factor (6 + 12 - 7) / 12 at segment 7 falls toward
    // the fly. Fly line at segment 6 works out at 147 and is held to 100, which gives the pure
    // colour.
    LayLine(12);  // 2 ft of line under a 1 ft leader: points 7..12 are leader
    DrawFlyLine(&screen, *line, kYellow, 0, 3, 4, 1.0, WaterView{});
    // Segment 6 (rows 469..475) is fly line: (60 - 11) * 3, at most 100.
    EXPECT_EQ(screen.at(512, 472), kYellow);
    // Segment 7 (rows 462..469): w = trunc(16 * 4 * (6 + 12 - 7) / 12) = 58.
    EXPECT_EQ(screen.at(512, 465), Rgb565(17, 36, 17));
}

TEST_F(WaterDrawTest, BackingIsWhiteMoreThan75FeetFromTheEnd) {
    // 75 ft is 450 points, so backing ends at 480 - 450 = 30. Blue line makes the change visible:
    // the backing pixel has red and green in it, the fly-line pixel has none.
    LayLine(480, 5.0);  // 80 ft: points 0..29 are backing
    DrawFlyLine(&screen, *line, kBlueLine, 0, 1, 1, 1.0, WaterView{});
    // Segment 25 at y = 9.17 ft (rows 556..566): w = 100 - trunc(2.75) = 98.
    EXPECT_EQ(screen.at(512, 560), Rgb565(30, 61, 30));
    // Segment 31 at y = 10.17 ft (rows 505..513) is fly line at 60 - 10 = 50.
    EXPECT_EQ(screen.at(512, 509), Rgb565(0, 0, 15));
}

TEST_F(WaterDrawTest, SunkenFlyLineFadesOverBrightWater) {
    // White has a brightness of 93 here, more than the 38 left to a sunken line, so the opacity
    // falls to nothing. The black screen below takes nothing off, which proves that the line was
    // hidden and not skipped.
    FillSurface(screen, 0xFFFF);
    LayLine(60, 20.0, -5.5);
    DrawFlyLine(&screen, *line, kYellow, 0, 1, 1, 1.0, WaterView{2.0, 1});
    // Under water the fly line is at most 40 - 2, less the 93 of white.
    EXPECT_TRUE(Changed(screen, 0xFFFF).empty());

    FillSurface(screen, 0);
    DrawFlyLine(&screen, *line, kYellow, 0, 1, 1, 1.0, WaterView{2.0, 1});
    EXPECT_FALSE(Changed(screen, 0).empty());

    // The same line on the surface is drawn over white without dimming.
    FillSurface(screen, 0xFFFF);
    LayLine(60, 20.0, -5.0);
    DrawFlyLine(&screen, *line, kYellow, 0, 1, 1, 1.0, WaterView{2.0, 1});
    EXPECT_FALSE(Changed(screen, 0xFFFF).empty());
}

// Drawing also writes to the line: the indicator distance passed here becomes the sink length that
// ApplyWaterRules reads to decide which leader points sink. It is stored without a surface being
// given, and 0 clears it again.
TEST_F(WaterDrawTest, DrawFlyLineSetsTheSinkLength) {
    LayLine(60);
    DrawFlyLine(nullptr, *line, kYellow, 3, 1, 1, 5.0, WaterView{});
    EXPECT_EQ(line->sinkLength, 3.0f);
    DrawFlyLine(&screen, *line, kYellow, 0, 1, 1, 5.0, WaterView{});
    EXPECT_EQ(line->sinkLength, 0.0f);
}

TEST_F(WaterDrawTest, StrikeIndicatorSprite) {
    Picture(kIndicatorPicture, "images/ind.bmp", 8, 8, gfxtest::kRed);
    struct Case {
        const char* what;
        double z, clarity;
        // Enlarges the sprite: about 4 pixels wide at 1, so it starts at column 510, and 9 at 4,
        // so it starts at column 508.
        int visibility;
        int x, y;  // a pixel of the sprite clear of the line
        uint16_t colour;
    };
    // The indicator sits on point 42 (3 ft from the end) at y = 27 ft:
    // 0.1 ft there is trunc(133.12 / 27) = 4 pixels, 0.2 ft 9 pixels.
    const Case cases[] = {
        {"on the surface", -5.0, 2.0, 1, 510, 205, gfxtest::kRed},
        {"larger with LINE VISIBILITY 4", -5.0, 2.0, 4, 508, 202, gfxtest::kRed},
        {"in the surface film it stays opaque", -5.005, 0.25, 1, 510, 206, gfxtest::kRed},
        {"under water fades: 100 - trunc(100 * 0.5 / 2)", -5.5, 2.0, 1, 510, 224, Rgb565(23, 0, 0)},
        {"opaque water hides it", -5.5, 0.0, 1, 510, 224, 0},
    };
    for (const auto& c : cases) {
        FillSurface(screen, 0);
        // The height of the whole line sets that of point 42, and with it whether the sprite is
        // drawn plainly or faded. A depth of 0.5 ft in water clear to 2 ft leaves 75 percent, and
        // 31 * 0.75 gives the red of 23.
        LayLine(60, 20.0, c.z);
        DrawFlyLine(&screen, *line, kBlueLine, 3, 1, 1, 5.0, WaterView{c.clarity, c.visibility});
        EXPECT_EQ(screen.at(c.x, c.y), c.colour) << c.what;
    }
    // At LINE VISIBILITY 1 the sprite does not reach column 508.
    FillSurface(screen, 0);
    LayLine(60, 20.0, -5.0);
    DrawFlyLine(&screen, *line, kBlueLine, 3, 1, 1, 5.0, WaterView{2.0, 1});
    EXPECT_EQ(screen.at(508, 203), 0);
    // No indicator, no sprite.
    FillSurface(screen, 0);
    DrawFlyLine(&screen, *line, kBlueLine, 0, 1, 1, 5.0, WaterView{2.0, 1});
    // The line itself is blue, so a pure red pixel near its column could come from the sprite
    // alone.
    for (int x = 505; x < 520; ++x) EXPECT_NE(screen.at(x, 205), gfxtest::kRed);
}

class FlyPictureTest : public WaterDrawTest {
  protected:
    void SetUp() override {
        WaterDrawTest::SetUp();
        // Heading k is mapped to image slot 100 + k, so using the heading index directly as an
        // image slot would pick a different picture.
        for (int k = 0; k < kHeadingEntries; ++k) slots[k] = 100 + k;
        // The side pictures at 90 and 270 degrees, the hanging one at 260,
        // and a placeholder in image slot 26 that must never show.
        Picture(100 + 9, "flies/f/right.bmp", 74, 37, gfxtest::kGreen);
        Picture(100 + 26, "flies/f/hang.bmp", 74, 37, gfxtest::kBlue);
        Picture(100 + 27, "flies/f/left.bmp", 74, 37, gfxtest::kRed);
        Picture(26, "images/placeholder.bmp", 74, 37, kYellow);
        fly.headingSlots = slots;
        fly.hookSize = 10;
        fly.hookGap = 5;
        LayLine(12);
    }
    int slots[kHeadingEntries];
    FlyDrawInputs fly;
};

TEST_F(FlyPictureTest, PictureOpacityAndPlace) {
    // Hook 10, gap 5, pictures 74 wide: the fly is 74 * 3 / 74 * 0.1066 =
    // 0.3198 ft wide; at 10 ft that is trunc(425.72 / 10) = 42 pixels (21
    // high), at 20 ft 21 pixels (10 high), centred on the projection.
    struct Case {
        const char* what;
        Vec3 at;
        // The x of point 11, with the end of the line at 0: below 0 selects the left picture at
        // index 27, otherwise the right one at 9. It has no effect on the near hanging fly.
        double nextToLastX;
        // Raises the opacity of a fly on the water: 80 percent at 1, 90 at 2 and full at 4, so a
        // green of 63 becomes 50, 56 and 63.
        int visibility;
        double clarity;
        // Overrides the fading of a sunken fly: the same half foot of depth gives 30 percent
        // without it and full green with it.
        bool fullOpacity;
        int x, y;
        uint16_t colour;
    };
    const Case cases[] = {
        {"near and in the air: hanging", {0, 10, -4.5}, 0.0, 1, 2.0, false, 512, 460, Rgb565(0, 0, 24)},
        {"just above -4.98 still hangs", {0, 10, -4.97}, 0.0, 1, 2.0, false, 512, 507, Rgb565(0, 0, 24)},
        {"far in the air, line from the left",
         {0, 20, -4.5},
         -0.1,
         1,
         2.0,
         false,
         512,
         240,
         Rgb565(24, 0, 0)},
        {"on the water, line from the right", {0, 10, -5.0}, 0.3, 1, 2.0, false, 512, 510, Rgb565(0, 50, 0)},
        {"on the water, line straight behind", {0, 10, -5.0}, 0.0, 1, 2.0, false, 512, 510, Rgb565(0, 50, 0)},
        {"LINE VISIBILITY 2", {0, 10, -5.0}, 0.0, 2, 2.0, false, 512, 510, Rgb565(0, 56, 0)},
        {"LINE VISIBILITY 4", {0, 10, -5.0}, 0.0, 4, 2.0, false, 512, 510, gfxtest::kGreen},
        {"in the surface film is drawn plainly",
         {0, 10, -5.005},
         0.0,
         1,
         0.0,
         false,
         512,
         510,
         Rgb565(0, 50, 0)},
        // 40 - trunc(40 * 0.5 / 2) = 30
        {"sunk half a foot", {0, 10, -5.5}, 0.0, 1, 2.0, false, 512, 560, Rgb565(0, 18, 0)},
        {"sunk, debug key", {0, 10, -5.5}, 0.0, 1, 2.0, true, 512, 560, gfxtest::kGreen},
        {"sunk as deep as the water is clear", {0, 10, -7.0}, 0.0, 1, 2.0, false, 512, 560, 0},
        {"sunk in opaque water", {0, 10, -5.5}, 0.0, 1, 0.0, false, 512, 560, 0},
    };
    for (const auto& c : cases) {
        FillSurface(screen, 0);
        line->pos[11].x = c.nextToLastX;
        fly.fullOpacity = c.fullOpacity;
        // DrawFly takes the position by reference and may write to it, so it gets a copy and the
        // table stays constant.
        Vec3 at = c.at;
        DrawFly(&screen, *line, at, fly, WaterView{c.clarity, c.visibility});
        EXPECT_EQ(screen.at(c.x, c.y), c.colour) << c.what;
        // The three fly pictures are pure red, green or blue, so a pixel with both red and green
        // in it can come only from the yellow placeholder.
        for (const auto& [x, y] : Changed(screen, 0)) {
            const uint16_t p = screen.at(x, y);
            ASSERT_FALSE(Red5(p) > 0 && Green6(p) > 0) << c.what << ": image slot 26 drawn";
        }
    }
}

TEST_F(FlyPictureTest, WhenNothingIsDrawn) {
    struct Case {
        const char* what;
        Vec3 at;
        FlyDrawInputs fly;
    };
    // Copied inside the test, once the fixture has filled in slots and sizes, so each variant
    // differs from a drawable fly in a single field.
    FlyDrawInputs hooked = fly, noFly = fly, noGap = fly;
    hooked.fishHooked = true;
    noFly.headingSlots = nullptr;
    noGap.hookGap = 0;
    const Case cases[] = {
        {"a fish is hooked", {0, 10, -5}, hooked},       {"no fly tied on", {0, 10, -5}, noFly},
        {"no hook gap to scale by", {0, 10, -5}, noGap}, {"too near to be seen", {0, 1.5, -5}, fly},
        {"behind the angler", {0, -10, -5}, fly},
    };
    // The screen is cleared before each case, so a fly drawn by one would not be blamed on the
    // next.
    for (const auto& c : cases) {
        FillSurface(screen, 0);
        Vec3 at = c.at;
        DrawFly(&screen, *line, at, c.fly, WaterView{2.0, 1});
        EXPECT_TRUE(Changed(screen, 0).empty()) << c.what;
    }
}

// The position passed in is far away and in the air. The snag point replaces it in the caller's
// variable too, so the expected pixel is that of a fly on the water at 10 ft.
TEST_F(FlyPictureTest, SnaggedFlyIsDrawnAtTheSnag) {
    fly.snagged = true;
    fly.snagPoint = {0, 10, -5.0};
    Vec3 at{0, 30, -4.0};
    DrawFly(&screen, *line, at, fly, WaterView{2.0, 1});
    EXPECT_EQ(at, fly.snagPoint);
    EXPECT_EQ(screen.at(512, 510), Rgb565(0, 50, 0));
}

// A null surface selects the buffer that the fixture gave to GraphicsSetUp, and the pixel is the
// same as when the screen is passed.
TEST_F(FlyPictureTest, DrawsOnTheBackBufferByDefault) {
    Vec3 at{0, 10, -5.0};
    DrawFly(nullptr, *line, at, fly, WaterView{2.0, 1});
    EXPECT_EQ(back.at(512, 510), Rgb565(0, 50, 0));
}

}  // namespace
