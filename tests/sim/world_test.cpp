/*
 * Pins the pixel arithmetic that turns a point in feet into a screen position, along with the
 * angle and distance helpers. The camera and the screen size are state shared across calls, so the
 * fixture sets both before each test and resets them after it. A table of hand-worked points runs
 * through Project at several screen sizes, and later tests move the horizon and the zoom and look
 * at the same point again. The angle tests hold two different values of pi apart.
 */
#include "sim/world.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace {

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCamera();
        SetGraphicsScreenSize(1024, 768);
    }
    void TearDown() override {
        ResetCamera();
        SetGraphicsScreenSize(0, 0);
    }
};

// The pixel is checked even for rows that are not visible, so Project must fill sx and sy when it
// returns false. A positive xShift moves the picture left: 645 becomes 633 with a shift of 12.
struct ProjectionCase {
    const char* what;
    int width, height;
    double x, y, z;
    int xShift;
    int sx, sy;
    bool visible;
};

// Pixels worked by hand: sx = W/2 - shift + trunc(W*1.3*x/|y|),
// sy = trunc(22*W/1024) - trunc(H*1.3*z/|y|).
const ProjectionCase kProjection[] = {
    {"surface at 10 ft", 1024, 768, 0, 10, -5, 0, 512, 521, true},
    {"surface at 100 ft", 1024, 768, 0, 100, -5, 0, 512, 71, true},
    {"5 ft right at 50 ft", 1024, 768, 5, 50, -5, 0, 645, 121, true},
    {"shifted left by 12", 1024, 768, 5, 50, -5, 12, 633, 121, true},
    {"right edge itself counts", 1024, 768, 3.85, 10, 0, 0, 1024, 22, true},
    {"one column past the edge", 1024, 768, 3.86, 10, 0, 0, 1025, 22, false},
    {"just above the eye line", 1024, 768, 0, 10, 0.16, 0, 512, 7, true},
    {"above the top row", 1024, 768, 0, 10, 0.3, 0, 512, -7, false},
    {"2 ft away is too near", 1024, 768, 0, 2.0, 0, 0, 512, 22, false},
    {"2.01 ft away is seen", 1024, 768, 0, 2.01, 0, 0, 512, 22, true},
    {"behind the eye mirrors", 1024, 768, 5, -50, -5, 0, 645, 121, false},
    {"below the bottom row", 1024, 768, 0, 3, -5, 0, 512, 1686, false},
    // At 800 x 600 the horizon is 22*800/1024 = 17 and each axis scales
    // with its own size: 600*1.3*0.5 = 390.
    {"800 x 600 surface at 10 ft", 800, 600, 0, 10, -5, 0, 400, 407, true},
    {"640 x 480 5 ft right at 50 ft", 640, 480, 5, 50, -5, 0, 403, 75, true},
};

TEST_F(WorldTest, ProjectsWorkedValues) {
    for (const auto& c : kProjection) {
        SetGraphicsScreenSize(c.width, c.height);
        // No row expects -1, so an output left unwritten fails the row.
        int sx = -1, sy = -1;
        EXPECT_EQ(Project(c.x, c.y, c.z, sx, sy, c.xShift), c.visible) << c.what;
        EXPECT_EQ(sx, c.sx) << c.what;
        EXPECT_EQ(sy, c.sy) << c.what;
    }
}

TEST_F(WorldTest, CameraSettersMoveThePicture) {
    int sx, sy;
    SetHorizonRow(40);  // layout row: 40 at 1024 wide, 31 at 800
    EXPECT_EQ(HorizonRow(), 40);
    EXPECT_TRUE(Project(0, 10, -5, sx, sy));
    EXPECT_EQ(sy, 539);
    SetGraphicsScreenSize(800, 600);
    // The row follows the screen width, 40*800/1024 = 31.25 cut to 31, while the layout row stays
    // 40.
    EXPECT_EQ(HorizonRow(), 31);
    EXPECT_EQ(HorizonLayoutRow(), 40);
    SetGraphicsScreenSize(1024, 768);

    SetFocalFactor(2.6);  // twice the zoom: 768*2.6*0.5 = 998.4 below the horizon
    EXPECT_DOUBLE_EQ(FocalFactor(), 2.6);
    // Row 1038 lies below the 768 rows; doubling the distance to 20 ft halves the drop to 499 and
    // brings the point back.
    EXPECT_FALSE(Project(0, 10, -5, sx, sy));
    EXPECT_EQ(sy, 40 + 998);
    EXPECT_TRUE(Project(0, 20, -5, sx, sy));
    EXPECT_EQ(sy, 40 + 499);

    ResetCamera();
    EXPECT_DOUBLE_EQ(FocalFactor(), 1.3);
    EXPECT_EQ(HorizonRow(), 22);
}

TEST_F(WorldTest, ScreenSizeIsTheDisplayMode) {
    SetGraphicsScreenSize(800, 600);
    EXPECT_EQ(ScreenWidth(), 800);
    EXPECT_EQ(ScreenHeight(), 600);
}

// Both points have y = 0, the divisor of the projection, so only the return value is checked.
TEST_F(WorldTest, ProjectingTheEyeItselfIsNeverVisible) {
    int sx, sy;
    EXPECT_FALSE(Project(0, 0, 0, sx, sy));
    EXPECT_FALSE(Project(1, 0, -5, sx, sy));
}

TEST(AngleHelpers, RadiansUseTheLongPi) {
    // The tolerance is a few units in the last place, so a full-precision pi, about 1e-11 away,
    // would fail here.
    EXPECT_DOUBLE_EQ(DegToRad(180.0), 3.1415926536);
    EXPECT_DOUBLE_EQ(DegToRad(90.0), 1.5707963268);
    EXPECT_DOUBLE_EQ(RadToDeg(3.1415926536), 180.0);
    EXPECT_DOUBLE_EQ(RadToDeg(DegToRad(37.5)), 37.5);
}

TEST(AngleHelpers, HeadingsUseTheShortPi) {
    // With pi = 3.14159 half a turn falls 2.65359e-6 short, so its sine is
    // that much above zero; a quarter turn leaves a cosine of 1.32679e-6.
    EXPECT_NEAR(SinHeading(180), 2.65358979e-6, 1e-12);
    EXPECT_NEAR(NegCosHeading(90), -1.32679490e-6, 1e-12);
    EXPECT_DOUBLE_EQ(NegCosHeading(0), -1.0);
    EXPECT_NEAR(SinHeading(90), 1.0, 1e-11);
    EXPECT_NEAR(SinHeading(30), 0.5, 1e-5);
    // The short pi leaves this about 3.5e-12 under one, hence the wider tolerance.
    EXPECT_NEAR(NegCosHeading(180), 1.0, 1e-11);
}

TEST(AngleHelpers, DistanceBetweenPoints) {
    EXPECT_DOUBLE_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5.0);
    EXPECT_DOUBLE_EQ(Distance({0, 0, -5}, {0, 0, -5}), 0.0);
    EXPECT_DOUBLE_EQ(Distance({-1, 0, 0}, {1, 0, 0}), 2.0);
    // Height is left out: 3 and 4 give 5, where counting the 12 would give 13.
    EXPECT_DOUBLE_EQ(HorizontalLength({3, 4, 12}), 5.0);
}

}  // namespace
