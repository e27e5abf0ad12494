#include "sim/rod_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/site_maps.h"
#include "support/temp_folder.h"

namespace {

constexpr double kTol = 1e-6;
// Gravity of one frame for a fly-line point and a leader point (9.8 and 4.0
// ft/s/s scaled to the frame), as the line falls with no drag at all.
constexpr double kLineFall = 1.0344553333333335;
constexpr double kLeaderFall = 0.42222666666666667;

void ExpectNear(const Vec3& a, const Vec3& b, double tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class RodLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetRodLine();
        ResetSiteMaps();
    }
    void TearDown() override {
        ResetRodLine();
        ResetSiteMaps();
    }

    // A line of the given points, all still, with the rod tip at rest at
    // point 0 (so the tip gives no velocity).
    static void Lay(std::initializer_list<Vec3> points) {
        FlyLine& line = CurrentFlyLine();
        int i = 0;
        for (const Vec3& p : points) {
            line.pos[i] = p;
            line.vel[i] = Vec3{};
            ++i;
        }
        line.count = i - 1;
        line.prevTip = line.pos[0];
    }
    // One step with the tip held at point 0 and the line length kept.
    static LineStatus Step(double leaderLength = 0.0, double flySinkSpeed = 0.0) {
        FlyLine& line = CurrentFlyLine();
        Vec3 end;
        LineStatus status = kLineFree;
        StepLine(line.count / 6.0 + 0.01, line.pos[0], false, false, leaderLength, 6, flySinkSpeed,
                 WaterContext{}, end, status);
        EXPECT_EQ(end, line.pos[line.count]);
        return status;
    }
};

// ---------------------------------------------------------------------------
// Line length

TEST_F(RodLineTest, PointCountIsSixPerFootTruncatedAndCappedAt999) {
    struct Case {
        double feet;
        int points;
        int wholeFeet;
    };
    const Case cases[] = {
        {8.0, 48, 8},
        {8.1, 48, 8},
        {8.2, 49, 8},
        {0.0, 0, 0},
        {-3.0, 0, 0},
        {166.0, 996, 166},
        {166.5, 999, 166},
        // Six times 167 whole feet would not fit the 1000 points.
        {167.0, 999, 166},
        {400.0, 999, 166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        ResetRodLine();
        ResizeLine(c.feet, Vec3{0, 1, 2});
        EXPECT_EQ(CurrentFlyLine().count, c.points);
        EXPECT_EQ(CurrentFlyLine().wholeFeet, c.wholeFeet);
    }
}

TEST_F(RodLineTest, LineLetOutEntersAtTheTipWithTenTimesTheTipsLastDisplacement) {
    FlyLine& line = CurrentFlyLine();
    ResizeLine(8.0, Vec3{});
    for (int i = 0; i <= 48; ++i) {
        line.pos[i] = Vec3{0.0, i / 6.0, -5.0};
        line.vel[i] = Vec3{0.01 * i, 0.0, 0.0};
    }
    line.prevTip = Vec3{0.5, 1.0, 2.0};
    const Vec3 tip{0.6, 1.2, 2.05};

    ResizeLine(9.0, tip);

    ASSERT_EQ(line.count, 54);
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(line.pos[i], tip);
        ExpectNear(line.vel[i], Vec3{1.0, 2.0, 0.5});
    }
    // The line that was out keeps its place and speed beyond the new points.
    for (int i = 7; i <= 54; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(line.pos[i], Vec3{0.0, (i - 6) / 6.0, -5.0});
        ExpectNear(line.vel[i], Vec3{0.01 * (i - 6), 0.0, 0.0});
    }
}

TEST_F(RodLineTest, LineTakenInIsRemovedNextToTheTip) {
    FlyLine& line = CurrentFlyLine();
    ResizeLine(9.0, Vec3{});
    for (int i = 0; i <= 54; ++i) {
        line.pos[i] = Vec3{0.0, i / 6.0, -5.0};
        line.vel[i] = Vec3{0.0, 0.0, -0.001 * i};
    }
    line.prevTip = Vec3{};

    ResizeLine(8.0, Vec3{0.0, 0.0, 1.0});

    ASSERT_EQ(line.count, 48);
    ExpectNear(line.pos[0], Vec3{0.0, 0.0, 1.0});
    ExpectNear(line.vel[0], Vec3{0.0, 0.0, 10.0});
    for (int i = 1; i <= 48; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(line.pos[i], Vec3{0.0, (i + 6) / 6.0, -5.0});
        ExpectNear(line.vel[i], Vec3{0.0, 0.0, -0.001 * (i + 6)});
    }
}

TEST_F(RodLineTest, StepResizesTheLineFirst) {
    Vec3 end;
    LineStatus status;
    StepLine(8.2, Vec3{0, 5, 0}, false, false, 7.5, 6, 0.0, WaterContext{}, end, status);
    EXPECT_EQ(CurrentFlyLine().count, 49);
    StepLine(8.1, Vec3{0, 5, 0}, false, false, 7.5, 6, 0.0, WaterContext{}, end, status);
    EXPECT_EQ(CurrentFlyLine().count, 48);
    ExpectNear(CurrentFlyLine().prevTip, Vec3{0, 5, 0});
}

// ---------------------------------------------------------------------------
// Rod

TEST_F(RodLineTest, UnloadedRodIsStraightFromTheHandAlongItsAngles) {
    struct Case {
        double e, w;
        Vec3 hand, tip;
    };
    // 108-inch rod: 40 segments of 0.225 ft, 9 ft from hand to tip.
    const Case cases[] = {
        {30, 0, {0.2, 0.1666667, -2.3571429}, {0.2, 7.9608953, 2.1428571}},
        {45, 20, {0.2, 0.0, -2.1428571}, {-1.9766029, 5.9801672, 4.2211039}},
        {0, -15, {0.2, 0.5, -2.7857143}, {2.5293714, 9.1933324, -2.7857143}},
        {120, 0, {0.2, -0.8333333, -1.5}, {0.2, -5.3333333, 6.2942286}},
        // Upright exactly: the segments lean back at 90.01 degrees.
        {90, 0, {0.2, -0.5, -1.5}, {0.2, -0.5015708, 7.4999999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        BuildRod(c.e, c.w, 108, 6, 0.0, nullptr);
        const Rod& rod = CurrentRod();
        ASSERT_EQ(rod.segments, 40);
        ExpectNear(rod.hand, c.hand, 1e-6);
        ExpectNear(rod.tip, c.tip, 1e-6);
        // Every point lies on the line from the hand to the tip, 0.225 ft apart.
        for (int i = 0; i < 40; ++i) {
            ExpectNear(rod.points[i], rod.hand + (rod.tip - rod.hand) * ((i + 1) / 40.0), 1e-6);
        }
        if (c.w == 0 && c.e != 90) ExpectNear(rod.unbentTip, rod.tip, 1e-6);
        // A rod raised past upright lies behind the eye and is not shown.
        EXPECT_EQ(rod.screenX[39] == kNotVisibleX, rod.tip.y <= 0.0);
    }
}

TEST_F(RodLineTest, SegmentCountFollowsTheRodLength) {
    const int lengths[][2] = {{90, 33},  {96, 35},  {102, 37}, {108, 40},
                              {114, 42}, {120, 44}, {0, 0},    {1000, 64}};
    for (const auto& l : lengths) {
        BuildRod(45, 0, l[0], 6, 0.0, nullptr);
        EXPECT_EQ(CurrentRod().segments, l[1]) << l[0];
    }
    // No segments: the line hangs from the hand.
    ExpectNear(CurrentRod().tip, CurrentRod().points[63]);
    BuildRod(45, 0, 0, 6, 0.0, nullptr);
    ExpectNear(CurrentRod().tip, CurrentRod().hand);
}

TEST_F(RodLineTest, SegmentStiffnessFallsFromButtToTip) {
    struct Case {
        int segment, segments, weight, stiffness;
    };
    const Case cases[] = {
        {0, 40, 6, 176},   // k = 23: trunc(529 / 6) = 88, x 8 / 4
        {20, 40, 6, 56},   // k = 13: 28 x 8 / 4
        {39, 40, 6, 2},    // k = 3: 1 x 8 / 4
        {0, 37, 6, 176},   // the butt is as stiff on every rod length
        {39, 40, 0, 0},    // 1 x 2 / 4
        {39, 40, 1, 0},    // 1 x 3 / 4
        {38, 40, 1, 1},    // k = 4: 2 x 3 / 4
        {0, 40, 12, 308},  // 88 x 14 / 4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RodSegmentStiffness(c.segment, c.segments, c.weight), c.stiffness)
            << c.segment << "/" << c.segments << " weight " << c.weight;
    }
}

TEST_F(RodLineTest, FullTensionPointsTheWholeRodAtTheTarget) {
    // 1000 lb is beyond the stiffest segment (176): every segment turns fully.
    const Vec3 fish{0.2, 20.0, -5.0};
    BuildRod(60, 0, 108, 6, 1000.0, &fish);
    const Rod& rod = CurrentRod();
    ExpectNear(rod.hand, Vec3{0.2, -0.1666667, -1.9285714});
    ExpectNear(rod.tip, Vec3{0.2, 8.7307330, -3.2836654});
    // The unbent tip still shows where the straight rod would be.
    ExpectNear(rod.unbentTip, Vec3{0.2, -0.1666667 + 4.5, -1.9285714 + 7.7942286});
}

TEST_F(RodLineTest, PartialTensionBendsTheTipMoreThanTheButt) {
    const Vec3 fish{0.2, 30.0, -5.0};
    BuildRod(80, 0, 108, 6, 20.0, &fish);
    const Rod& rod = CurrentRod();
    const auto elevationOf = [&](int i) {
        const Vec3 a = i == 0 ? rod.hand : rod.points[i - 1];
        const Vec3 d = rod.points[i] - a;
        return std::atan2(d.z, d.y) * 180.0 / 3.1415926536;
    };
    // The butt (stiffness 176) gives 20/176 of the way; the angles then carry,
    // so each segment leans at least as far toward the fish as the one before.
    // From the hand the fish lies 6.3040575 degrees down.
    EXPECT_NEAR(elevationOf(0), 80.0 - (80.0 + 6.3040575) * 20.0 / 176.0, 1e-6);
    for (int i = 1; i < 40; ++i) EXPECT_LE(elevationOf(i), elevationOf(i - 1) + 1e-9) << i;
    EXPECT_LT(elevationOf(39), 0.0);
    // The tip never points below the line to the fish.
    const Vec3 toFish = fish - rod.points[38];
    EXPECT_GE(elevationOf(39), std::atan2(toFish.z, toFish.y) * 180.0 / 3.1415926536 - 1e-6);
}

TEST_F(RodLineTest, SoftestSegmentsOfAWeightlessRodBendFullyUnderAnyTension) {
    const Vec3 fish{0.2, 20.0, -5.0};
    for (int weight : {0, 1}) {
        SCOPED_TRACE(weight);
        BuildRod(60, 0, 108, weight, 1e-6, &fish);
        const Rod& rod = CurrentRod();
        // The stiff segments barely move under a millionth of a pound...
        const Vec3 straight38 =
            rod.hand + Vec3{0.0, std::cos(3.1415926536 / 3), std::sin(3.1415926536 / 3)} * (39 * 0.225);
        ExpectNear(rod.points[38], straight38, 1e-4);
        // ...but the last one, with no stiffness at all, points at the fish.
        const Vec3 seg = rod.tip - rod.points[38];
        const Vec3 aim = fish - rod.points[38];
        EXPECT_NEAR(seg.z / seg.y, aim.z / aim.y, 1e-9);
        EXPECT_NEAR(Distance(rod.tip, rod.points[38]), 0.225, 1e-9);

        // Without tension it stays straight, with no division by nothing.
        BuildRod(60, 0, 108, weight, 0.0, &fish);
        ExpectNear(CurrentRod().tip, rod.hand + Vec3{0.0, 4.5, 7.7942286}, 1e-6);
    }
    // A rod of weight 2 has stiffness 1 there and hardly bends at all.
    BuildRod(60, 0, 108, 2, 1e-6, &fish);
    ExpectNear(CurrentRod().tip, CurrentRod().hand + Vec3{0.0, 4.5, 7.7942286}, 1e-5);
}

// ---------------------------------------------------------------------------
// Default model

TEST_F(RodLineTest, AirbornePointsFallByTheLineOrTheLeadersGravity) {
    struct Case {
        double leader;
        int lastLinePoint;  // points up to this one are fly line, the rest leader
    };
    const Case cases[] = {{0.0, 6}, {0.5, 3}, {10.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        ResetRodLine();
        // Slack line in the air: no segment is stretched, so no correction.
        Lay({{0, 5, 0}, {0, 5.1, 0}, {0, 5.2, 0}, {0, 5.3, 0}, {0, 5.4, 0}, {0, 5.5, 0}, {0, 5.6, 0}});
        Step(c.leader);
        // The air damping before any visit is 10 per mille.
        for (int i = 1; i <= 6; ++i) {
            const double fall = i <= c.lastLinePoint ? kLineFall : kLeaderFall;
            EXPECT_NEAR(CurrentFlyLine().vel[i].z, -fall * 0.99, kTol) << i;
        }
    }
}

TEST_F(RodLineTest, StretchedSegmentFeedsItsCorrectionBackAndSlowsThePointBehind) {
    // The constants before any visit: follow 150, speed and tension drag 45.
    Lay({{0, 0, 0}, {0, 0.3, 0}, {0, 0.4, 0}});
    Step();
    const FlyLine& line = CurrentFlyLine();
    // Point 1 falls 1.0241108 freely, then is pulled back to 1/6 ft from the
    // tip: its correction (0, -0.1333333, 1.0241108) comes back at 15 %.
    ExpectNear(line.pos[1], Vec3{0, 1.0 / 6.0, 0});
    EXPECT_NEAR(line.dist[1], 0.3, kTol);
    ExpectNear(line.vel[1], Vec3{0, -0.02, -0.8704942});
    // Point 2 falls with the divisor 1 + 45 x 0.1333333 = 7.
    ExpectNear(line.pos[2], Vec3{0, 1.0 / 3.0, 0});
    ExpectNear(line.vel[2], Vec3{0, -0.01, -0.1243563});
}

TEST_F(RodLineTest, HorizontalSpeedDragsTheFall) {
    Lay({{0, 0, 0}, {0, 0.1, 0}});
    CurrentFlyLine().vel[1] = Vec3{0.02, 0.0, 0.0};
    Step();
    // Divisor 1 + 45 x 0.02 = 1.9; damping 0.99.
    ExpectNear(CurrentFlyLine().vel[1], Vec3{0.0198, 0.0, -kLineFall / 1.9 * 0.99});
    ExpectNear(CurrentFlyLine().pos[1], Vec3{0.02, 0.1, 0.0});
}

TEST_F(RodLineTest, EndOfStepStatus) {
    // Points 1..5 along the surface (exactly -5: neither flying nor sinking),
    // the end 1/6 ft beyond. A yank pulls the points before the end toward
    // the rod; a drift moves the end itself away, stretching the last
    // segment to 1/6 + drift.
    struct Case {
        const char* name;
        double endZ;
        double yank;
        double drift;
        LineStatus status;
    };
    const Case cases[] = {
        {"resting end left alone", -5.0, 0.0, 0.0, kLineResting},
        {"resting end within the band", -4.96, 0.0, 0.0, kLineResting},
        {"resting end yanked", -5.0, -1.0, 0.0, kLineLifted},
        {"last segment stretched to 0.2867", -5.0, 0.0, 0.12, kLineLifted},
        {"last segment stretched to 0.2567", -5.0, 0.0, 0.09, kLineResting},
        {"end in the air yanked", -3.0, -1.0, 0.0, kLineFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRodLine();
        Lay({{0, 0, -5},
             {0, 1 / 6.0, -5},
             {0, 2 / 6.0, -5},
             {0, 3 / 6.0, -5},
             {0, 4 / 6.0, -5},
             {0, 5 / 6.0, -5},
             {0, 1.0, c.endZ}});
        for (int i = 1; i < 6; ++i) CurrentFlyLine().vel[i] = Vec3{0, c.yank, 0};
        CurrentFlyLine().vel[6] = Vec3{0, c.drift, 0};
        EXPECT_EQ(Step(), c.status);
    }
}

TEST_F(RodLineTest, EndSinkingThroughTheBedReportsTheBed) {
    // No site map: depth 0 everywhere, the bed is the surface itself.
    Lay({{0, 5, -4.9}, {0, 5.1, -4.9}});
    CurrentFlyLine().vel[1] = Vec3{0, 0, -0.3};
    EXPECT_EQ(Step(), kLineOnBed);
    EXPECT_NEAR(CurrentFlyLine().pos[1].z, -5.0, kTol);
}

TEST_F(RodLineTest, SinkingFlyKeepsSinkingAtItsOwnSpeed) {
    Lay({{0, 5, -5}, {0, 5.1, -5}});
    Step(0.0, 3.0);
    EXPECT_NEAR(CurrentFlyLine().vel[1].z, -0.01, kTol);
    // A floating fly on the surface is left alone.
    ResetRodLine();
    Lay({{0, 5, -5}, {0, 5.1, -5}});
    Step(0.0, 0.0);
    EXPECT_EQ(CurrentFlyLine().vel[1].z, 0.0);
}

void LineSet(const std::string& text) {
    ParseLineSet(text.data(), text.size());
}

// A short cast-like sequence: the tip sweeps up and forward while line is let
// out, so points fly, stretch and land. Returns the whole line afterwards.
std::string Swing() {
    ResetSiteMaps();
    FlyLine& line = CurrentFlyLine();
    ResizeLine(4.0, Vec3{0.2, 0.5, -5.0});
    for (int i = 0; i <= line.count; ++i) line.pos[i] = Vec3{0.2, 0.5 + i / 6.0, -5.0};
    line.prevTip = line.pos[0];
    Vec3 end;
    LineStatus status;
    for (int f = 0; f < 40; ++f) {
        const Vec3 tip{0.2, 0.5 + 0.1 * f, -5.0 + 0.2 * (f < 20 ? f : 40 - f)};
        StepLine(4.0 + 0.05 * f, tip, false, false, 1.0, 6, 0.0, WaterContext{}, end, status);
    }
    std::string out;
    for (int i = 0; i <= line.count; ++i) {
        out += std::to_string(line.pos[i].x) + "," + std::to_string(line.pos[i].y) + "," +
               std::to_string(line.pos[i].z) + "," + std::to_string(line.vel[i].z) + ";";
    }
    return out;
}

TEST_F(RodLineTest, UnusedConstantsHaveNoEffect) {
    LineSet("150 50 45 20 90 old");
    const std::string base = Swing();
    ResetRodLine();
    LineSet("150 9999 45 20 90 old");
    EXPECT_EQ(Swing(), base) << "the second value is read and kept only";
    ResetRodLine();
    LineSet("150 50 45 30 90 old");
    EXPECT_NE(Swing(), base) << "the tension drag is used";

    // The alternative model reads none of the five.
    ResetRodLine();
    SetLineModel(LineModel::Alternative);
    const std::string alternative = Swing();
    EXPECT_NE(alternative, base);
    ResetRodLine();
    LineSet("1 2 3 4 5 new");
    EXPECT_EQ(CurrentLineModel(), LineModel::Alternative);
    EXPECT_EQ(Swing(), alternative);
}

// ---------------------------------------------------------------------------
// Alternative model

TEST_F(RodLineTest, AlternativeModelFallsToTerminalVelocity) {
    SetLineModel(LineModel::Alternative);
    Lay({{0, 5, 0}, {0, 5.1, 0}, {0, 5.2, 10}});
    CurrentFlyLine().vel[2] = Vec3{0, 0, -0.1};
    Step();
    // Air drag 200 per mille, then gravity at full scale (no divisor).
    EXPECT_NEAR(CurrentFlyLine().vel[1].z, -kLineFall, kTol);
    // At half gravity a point falling at 0.1 reaches -0.1 x 0.8 - 0.5172277.
    const struct {
        const char* physics;
        double v;
    } cases[] = {{"TERMINAL_VELOCITY=0.7\nGRAVITY=50", -0.5972277},
                 {"TERMINAL_VELOCITY=0.5\nGRAVITY=50", -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.physics);
        ResetRodLine();
        ParsePhysics(c.physics, std::char_traits<char>::length(c.physics));
        SetLineModel(LineModel::Alternative);
        Lay({{0, 5, 0}, {0, 5.1, 0}});
        CurrentFlyLine().vel[1] = Vec3{0, 0, -0.1};
        Step();
        EXPECT_NEAR(CurrentFlyLine().vel[1].z, c.v, kTol);
    }
}

TEST_F(RodLineTest, AlternativeModelPullsForwardAndPassesTensionBack) {
    struct Case {
        const char* physics;
        double v1y;  // the speed of point 1 after the backward pass
    };
    // Three stretched points at rest along y: corrections -1/30, -1/15, -1/10.
    // Point 1 gets 0.8 of its move (-1/30), loses 20 % to air drag, and then
    // 1/180 of the next correction times the backward pull.
    const Case cases[] = {
        {"", -0.8 * 0.8 / 30 + (1.0 / 15) * 0.15 / 180},
        {"PULL_BACKWARD = 100", -0.8 * 0.8 / 30 + (1.0 / 15) * 1.0 / 180},
        {"pull_forward=50\nAIR_DRAG=0", -0.5 / 30 + (1.0 / 15) * 0.15 / 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physics);
        ResetRodLine();
        ParsePhysics(c.physics, std::char_traits<char>::length(c.physics));
        SetLineModel(LineModel::Alternative);
        Lay({{0, 0, 0}, {0, 0.2, 0}, {0, 0.4, 0}, {0, 0.6, 0}});
        Step();
        const FlyLine& line = CurrentFlyLine();
        ExpectNear(line.pos[3], Vec3{0, 0.5, 0});
        EXPECT_NEAR(line.vel[1].y, c.v1y, 1e-7);
        EXPECT_NEAR(line.vel[1].z, -kLineFall, kTol);
    }
}

// ---------------------------------------------------------------------------
// Tuning files

TEST_F(RodLineTest, SkillSetsTheTensionDragAndTheDefaultModel) {
    const int drags[][2] = {{0, 25}, {1, 20}, {2, 15}, {-1, 25}, {7, 15}};
    for (const auto& d : drags) {
        SetLineModel(LineModel::Alternative);
        SetSkillConstants(d[0]);
        const LineConstants& c = CurrentLineConstants();
        EXPECT_EQ(c.followGain, 150);
        EXPECT_EQ(c.secondValue, 50);
        EXPECT_EQ(c.speedDrag, 45);
        EXPECT_EQ(c.tensionDrag, d[1]) << d[0];
        EXPECT_EQ(c.airDamping, 90);
        EXPECT_EQ(CurrentLineModel(), LineModel::Default);
    }
}

TEST_F(RodLineTest, LineSetFile) {
    struct Case {
        const char* text;
        LineConstants constants;
        LineModel model;
    };
    // Start from the skill-1 set (150 50 45 20 90); numbers that cannot be
    // read keep their value.
    const Case cases[] = {
        {"120 60 40 30 80 NEWTON\n", {120, 60, 40, 30, 80}, LineModel::Alternative},
        {"1\n2\t3   4 5\r\nNe", {1, 2, 3, 4, 5}, LineModel::Default},
        {"1 2 3 4 5 old", {1, 2, 3, 4, 5}, LineModel::Default},
        {"7 x 8 9.5 -3 nEw", {7, 50, 8, 20, -3}, LineModel::Alternative},
        {"", {150, 50, 45, 20, 90}, LineModel::Default},
        {"99999999999 1 1 1 1", {150, 1, 1, 1, 1}, LineModel::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempProgramFolder folder;
        folder.write("lineset.txt", c.text);
        SetSkillConstants(1);
        EXPECT_TRUE(ReadLineSet());
        const LineConstants& got = CurrentLineConstants();
        EXPECT_EQ(got.followGain, c.constants.followGain);
        EXPECT_EQ(got.secondValue, c.constants.secondValue);
        EXPECT_EQ(got.speedDrag, c.constants.speedDrag);
        EXPECT_EQ(got.tensionDrag, c.constants.tensionDrag);
        EXPECT_EQ(got.airDamping, c.constants.airDamping);
        EXPECT_EQ(CurrentLineModel(), c.model);
    }
    // A missing file changes nothing, the model included.
    TempProgramFolder empty;
    SetSkillConstants(2);
    SetLineModel(LineModel::Alternative);
    EXPECT_FALSE(ReadLineSet());
    EXPECT_EQ(CurrentLineConstants().tensionDrag, 15);
    EXPECT_EQ(CurrentLineModel(), LineModel::Alternative);
}

TEST_F(RodLineTest, PhysicsFile) {
    TempProgramFolder folder;
    folder.write("physics.txt",
                 "# tuning\r\n"
                 "  gravity =  150 \r\n"
                 "PULL_FORWARD=50\n"
                 "Pull_Backward=2.5\n"
                 "AIR_DRAG = 1e1\n"
                 "TERMINAL_VELOCITY=-3 ft\n"
                 "X_FACTOR=\n"        // '=' last: not a setting
                 "Y_FACTOR = fast\n"  // not a number: kept
                 "Z_FACTOR = nan\n"   // not a number: kept
                 "SPEED=9\n"          // not a key of this file
                 "=5\n"
                 "SYSTEM = New\n");
    EXPECT_TRUE(ReadPhysics());
    const PhysicsTuning& t = CurrentPhysicsTuning();
    EXPECT_FLOAT_EQ(t.gravityScale, 1.5f);
    EXPECT_FLOAT_EQ(t.forwardPull, 500.0f);
    EXPECT_FLOAT_EQ(t.backwardPull, 25.0f);
    EXPECT_FLOAT_EQ(t.airDrag, 100.0f);
    EXPECT_FLOAT_EQ(t.terminalVelocity, -3.0f);
    EXPECT_FLOAT_EQ(t.xFactor, 1.0f);
    EXPECT_FLOAT_EQ(t.yFactor, 1.0f);
    EXPECT_FLOAT_EQ(t.zFactor, 1.0f);
    EXPECT_EQ(CurrentLineModel(), LineModel::Alternative);

    // SYSTEM needs an upper-case N; the model is set back to default first,
    // also when the file is missing.
    folder.write("physics.txt", "SYSTEM=new\nX_FACTOR=2\n");
    EXPECT_TRUE(ReadPhysics());
    EXPECT_EQ(CurrentLineModel(), LineModel::Default);
    EXPECT_FLOAT_EQ(CurrentPhysicsTuning().xFactor, 2.0f);
    SetLineModel(LineModel::Alternative);
    std::filesystem::remove(folder.file("physics.txt"));
    EXPECT_FALSE(ReadPhysics());
    EXPECT_EQ(CurrentLineModel(), LineModel::Default);
    EXPECT_FLOAT_EQ(CurrentPhysicsTuning().xFactor, 2.0f);
}

TEST_F(RodLineTest, PhysicsLinesAreReadUpTo199Characters) {
    // The value's digits that fall beyond the 199th character are not read.
    std::string line = "GRAVITY=" + std::string(186, ' ') + "12345";
    ASSERT_EQ(line.size(), 199u);
    line += "6789\nZ_FACTOR=3";
    ParsePhysics(line.data(), line.size());
    EXPECT_FLOAT_EQ(CurrentPhysicsTuning().gravityScale, 123.45f);
    EXPECT_FLOAT_EQ(CurrentPhysicsTuning().zFactor, 3.0f);
}

}  // namespace
