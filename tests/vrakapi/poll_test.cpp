// One poll: buttons, pad, axes, the richer controllers' extra axes, the
// orientation, the dead band and the tilt angles; a failing controller.
#include "fake_fixture.h"

namespace vrak::fake {
namespace {

using PollTest = FakeVrakTest;

// Scripts raw joystick states into the fake world, polls, and reads the outcome back through the
// exported getters; TiltAngles and Permute are also called directly with plain numbers. Selector 1
// reads the current sample and 0 the reference. Samples carry over from one poll to the next, so
// in the step tables the order of rows matters: a reading is judged against the last accepted one,
// and angles appear only once a reading is held still.
TEST(TiltAnglesTest, DegreesFromAStillReading) {
    struct Case {
        int32_t x, y, z;
        int32_t xr, yr, zr;
    };
    // An angle is the arcsine of the axis over 63, cut to whole degrees: 30/63 gives 28.4, so 28.
    // With Z negative, X and Y continue past 90: 28 becomes 180 - 28 = 152, and 0 becomes -180. Z
    // does the same when Y is negative: 20/63 gives 18, then 180 - 18 = 162.
    const Case cases[] = {
        {30, 0, 50, 28, 0, 52},                                // truncated degrees
        {30, 0, -50, 152, -180, -52},                          // turned over: on towards 180
        {0, 0, 63, 0, 0, 90},                                  // upright
        {63, 0, 0, 90, 0, 0},                                  // full scale is exactly 90
        {0, 63, 0, 0, 90, 0},         {72, 0, 50, 90, 0, 52},  // beyond one g counts as one g
        {10, -30, 20, 9, -28, 162},                            // Y below: Z's angle goes past 90
        {0, -30, 0, 0, -28, -180},    {-20, 30, -40, -162, 152, -39},
        {1, 0, -70, -180, -180, -90},  // an X too small for a degree counts as negative
    };
    for (const Case& c : cases) {
        // Starting at 7, which no case expects, shows that each angle really was written.
        int32_t xr = 7, yr = 7, zr = 7;
        TiltAngles(c.x, c.y, c.z, xr, yr, zr);
        EXPECT_EQ(xr, c.xr) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(yr, c.yr) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(zr, c.zr) << c.x << "," << c.y << "," << c.z;
    }
    // At 73 or beyond on any axis the angles are left as they were.
    for (const int32_t big : {73, -73, 200}) {
        // Three different start values, packed into 789 below, show in one comparison that none
        // was changed or swapped.
        int32_t xr = 7, yr = 8, zr = 9;
        TiltAngles(0, big, 10, xr, yr, zr);
        EXPECT_EQ(xr * 100 + yr * 10 + zr, 789) << big;
    }
}

TEST_F(PollTest, AControllerLyingStillStaysExactlyAtRest) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    // Each reading is less than 5 from (0, 0, 63) on each axis: 60 is off by 3, and 67 by 4. So
    // none is accepted as a move, and the getters keep giving the exact rest values.
    for (const auto& raw : {StateOf(2, -3, 60), StateOf(-4, 4, 67), StateOf(0, 0, 63)}) {
        World().joysticks[0].state = raw;
        ASSERT_EQ(VrakMgrPoll(), 0);
        EXPECT_EQ(X(), 0);
        EXPECT_EQ(Y(), 0);
        EXPECT_EQ(Z(), 63);
        // Computed from the held (0, 0, 63).
        EXPECT_EQ(XR(), 0);
        EXPECT_EQ(YR(), 0);
        EXPECT_EQ(ZR(), 90);
    }
}

TEST_F(PollTest, DeadBandHoldsSmallMovesAndAnglesFollowOnlyStillReadings) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    struct Step {
        const char* what;
        int32_t x, y, z;
        int32_t outX, outZ;
        int32_t xr, yr, zr;
    };
    // The rows form one sequence and cannot be reordered. After 30 is accepted, 33 is only 3 away
    // and is held, while 35 is exactly 5 away and is taken. That move keeps the old angles; the
    // next equal reading gives 35/63, or 33 degrees. At 73 even a still reading leaves them alone,
    // because TiltAngles skips such values.
    const Step steps[] = {
        {"a move: taken, no angles yet", 30, 0, 50, 30, 50, 0, 0, 0},
        {"held still: angles", 30, 0, 50, 30, 50, 28, 0, 52},
        {"jitter below 5 is held", 33, 2, 46, 30, 50, 28, 0, 52},
        {"exactly 5: taken, angles kept", 35, 0, 50, 35, 50, 28, 0, 52},
        {"still again: new angles", 35, 0, 50, 35, 50, 33, 0, 52},
        {"to 73: a move", 73, 0, 50, 73, 50, 33, 0, 52},
        {"still at 73: angles kept", 73, 0, 50, 73, 50, 33, 0, 52},
        {"turned over", 30, 0, -50, 30, -50, 33, 0, 52},
        {"turned over and still", 30, 0, -50, 30, -50, 152, -180, -52},
    };
    for (const Step& s : steps) {
        Hold(0, s.x, s.y, s.z);
        ASSERT_EQ(VrakMgrPoll(), 0) << s.what;
        EXPECT_EQ(X(), s.outX) << s.what;
        EXPECT_EQ(Z(), s.outZ) << s.what;
        EXPECT_EQ(XR(), s.xr) << s.what;
        EXPECT_EQ(YR(), s.yr) << s.what;
        EXPECT_EQ(ZR(), s.zr) << s.what;
        // The reference follows every accepted reading and has no angles.
        EXPECT_EQ(X(0, 0), X()) << s.what;
        EXPECT_EQ(Z(0, 0), Z()) << s.what;
        // Zero here even after the current sample has angles, so a caller wanting tilt has to pass
        // selector 1.
        EXPECT_EQ(XR(0, 0), 0) << s.what;
        EXPECT_EQ(ZR(0, 0), 0) << s.what;
    }
}

TEST_F(PollTest, ButtonsPadAndExtraAxesByKind) {
    for (const int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        // Attach appends to the fake's lists, so each kind gets its own fake world and does not
        // add to the one before.
        UseFakeBackend();
        Attach(1, kind);
        ASSERT_EQ(VrakMgrOpen(), 0);
        JoyState2 s = StateOf(10, 20, 30);
        s.rgbButtons[0] = 0x80;
        s.rgbButtons[1] = 0x7F;  // only the high bit means held
        s.rgbButtons[3] = 0xFF;
        s.rgbButtons[5] = 0x80;
        s.rgbButtons[8] = 0x80;
        // One past the last button of the richest kind, which has nine (0 to 8); it must read as
        // not held for all three kinds.
        s.rgbButtons[9] = 0x80;
        s.rgdwPOV[0] = 13500;
        s.lRx = 100, s.lRy = -100, s.lRz = 50;
        s.rglSlider[0] = 7, s.rglSlider[1] = -9;
        World().joysticks[0].state = s;
        ASSERT_EQ(VrakMgrPoll(), 0);
        const bool rich = kind == 3;
        EXPECT_EQ(VrakMgrGetButtonCount(), rich ? 9 : 4);
        // Entries not listed are false. Buttons 5 and 8 are pressed in the raw state for each
        // kind, but count only where the kind has nine buttons and not four.
        const bool held[22] = {true, false, false, true, false, rich, false, false, rich};
        for (int b = 0; b < 22; ++b) EXPECT_EQ(VrakMgrIsButtonPushed(0, b), held[b] ? 1 : 0) << b;
        EXPECT_EQ(VrakMgrGetPOV(0), 13500u);
        EXPECT_TRUE(VrakMgrIsDownPushed(0));
        EXPECT_TRUE(VrakMgrIsRightPushed(0));
        const int32_t current = 1;
        EXPECT_EQ(VrakMgrGetAuxXAcc(0, &current), rich ? 100 : 0);
        EXPECT_EQ(VrakMgrGetAuxYAcc(0, &current), rich ? -100 : 0);
        EXPECT_EQ(VrakMgrGetAuxZAcc(0, &current), rich ? 50 : 0);
        EXPECT_EQ(VrakMgrGetUAxis(0, &current), rich ? 7 : 0);
        EXPECT_EQ(VrakMgrGetVAxis(0, &current), rich ? -9 : 0);
        // Closed inside the loop so that the next kind goes through a full open; an open on an
        // open library keeps its devices.
        VrakMgrClose();
    }
}

TEST_F(PollTest, SecondSensorHasItsOwnDeadBand) {
    Attach(1, 3);
    ASSERT_EQ(VrakMgrOpen(), 0);
    const int32_t current = 1, reference = 0;
    struct Step {
        int32_t rx, ry, rz;
        int32_t outX, outY, outZ;
    };
    // Also a sequence: 44 is 4 from the accepted 40 and is held, then 45 is 5 from that same 40
    // and is taken. The comparison is with the accepted value, not with the last raw one.
    const Step steps[] = {
        {3, -4, 4, 0, 0, 0},    // all within 5 of the start
        {40, 0, 0, 40, 0, 0},   // one moved: all three taken
        {44, 2, -3, 40, 0, 0},  // held
        {45, 0, 0, 45, 0, 0},   // exactly 5 is a move
    };
    for (const Step& s : steps) {
        // The main axes stay at rest throughout, so a move on the second sensor has to be accepted
        // without any help from them.
        JoyState2 st = StateOf(0, 0, 63);
        st.lRx = s.rx, st.lRy = s.ry, st.lRz = s.rz;
        World().joysticks[0].state = st;
        ASSERT_EQ(VrakMgrPoll(), 0);
        EXPECT_EQ(VrakMgrGetAuxXAcc(0, &current), s.outX) << s.rx;
        EXPECT_EQ(VrakMgrGetAuxYAcc(0, &current), s.outY) << s.rx;
        EXPECT_EQ(VrakMgrGetAuxZAcc(0, &current), s.outZ) << s.rx;
        EXPECT_EQ(VrakMgrGetAuxXAcc(0, &reference), s.outX) << s.rx;
    }
}

TEST(PermuteTest, GestureTypesTurnTheAxes) {
    struct Case {
        int32_t type;
        int32_t x, y, z;
    };
    // From (1, 2, 3).
    const Case cases[] = {
        {1, 1, 2, 3},  {2, 2, -1, 3},  {3, 1, -3, 2}, {4, -1, -3, -2}, {5, 3, 2, -1},
        {6, -3, 2, 1}, {7, 2, -3, -1}, {0, 1, 2, 3},  {8, 1, 2, 3},    {-2, 1, 2, 3},
    };
    for (const Case& c : cases) {
        int32_t x = 1, y = 2, z = 3;
        Permute(c.type, x, y, z);
        EXPECT_EQ(x, c.x) << c.type;
        EXPECT_EQ(y, c.y) << c.type;
        EXPECT_EQ(z, c.z) << c.type;
    }
}

TEST_F(PollTest, OrientationComesFromTheGestureTypeInEffect) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    Hold(0, 30, -20, 50);
    VrakMgrSetGestType(0, 2);
    ASSERT_EQ(VrakMgrPoll(), 0);
    // Requested, not yet in effect: the axes as read.
    EXPECT_EQ(VrakMgrGetGestType(0), 1);
    EXPECT_EQ(X(), 30);
    EXPECT_EQ(Y(), -20);
    // Starting recognition puts the requested type into effect. The next poll then gives (Y, -X,
    // Z), so (30, -20, 50) reads as (-20, -30, 50).
    VrakMgrStartRecognize(0);
    EXPECT_EQ(VrakMgrGetGestType(0), 2);
    ASSERT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(X(), -20);
    EXPECT_EQ(Y(), -30);
    EXPECT_EQ(Z(), 50);
}

TEST_F(PollTest, AFailedReadReloadsAndLeavesTheOtherControllersUnread) {
    Attach(2);
    ASSERT_EQ(VrakMgrOpen(), 0);
    Hold(1, 40, 0, 0);
    World().joysticks[0].stateResult = kFailed;
    // Taken after the open, so that the difference below counts the reload's passes alone.
    const int enumerations = World().enumerations;
    EXPECT_EQ(VrakMgrPoll(), 2);
    EXPECT_EQ(World().joysticks[0].reads, 1);
    EXPECT_EQ(World().joysticks[1].reads, 0);
    // The poll stops at the first failure, before it even acquires controller 1. Its reading of 40
    // therefore has to wait for the next poll that succeeds.
    EXPECT_EQ(World().joysticks[1].acquires, 0);
    EXPECT_EQ(World().enumerations, enumerations + 2);  // the reload's two passes
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 2);
    // Once the first reads again, both are read.
    World().joysticks[0].stateResult = kOk;
    EXPECT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(X(1), 40);
}

TEST_F(PollTest, TiltTestsOnTheCurrentSample) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    struct Case {
        int32_t x, y, z;
        bool left, right, up, down, out, in;
    };
    // A tilt counts from 15 to 73 in size, both ends included; 14 and 74 fall outside. Each row
    // must differ by 5 or more on some axis from the row before, or the dead band would hold it. X
    // moves by only 1 from -73 to -74, but that row is accepted because Y goes from -73 to -14.
    const Case cases[] = {
        {-15, 15, 15, true, false, true, false, true, false},
        {-73, -73, -73, true, false, false, true, false, true},
        {-74, -14, -74, false, false, false, false, false, false},
        {15, 73, 0, false, true, true, false, false, false},
        {-40, 0, -15, true, false, false, false, false, true},
        {74, 14, 74, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Hold(0, c.x, c.y, c.z);
        ASSERT_EQ(VrakMgrPoll(), 0);
        // Fatal, since a row held by the dead band would test the previous row's tilts.
        ASSERT_EQ(X(), c.x);
        EXPECT_EQ(VrakMgrIsTurnLeft(0), c.left) << c.x;
        EXPECT_EQ(VrakMgrIsTurnRight(0), c.right) << c.x;
        EXPECT_EQ(VrakMgrIsTurnUp(0), c.up) << c.y;
        EXPECT_EQ(VrakMgrIsTurnDown(0), c.down) << c.y;
        EXPECT_EQ(VrakMgrIsTurnOut(0), c.out) << c.z;
        EXPECT_EQ(VrakMgrIsTurnIn(0), c.in) << c.z;
    }
}

TEST_F(PollTest, DirectionPadTests) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    struct Case {
        uint32_t pov;
        bool up, down, left, right;
    };
    // Diagonals set two directions: 4500 is up and right, 31500 up and left. Values are matched
    // exactly and not by range, so 4501 gives no direction although VrakMgrGetPOV still returns
    // it. The centred pad, 0xFFFFFFFF, gives none either.
    const Case cases[] = {
        {0, true, false, false, false},
        {4500, true, false, false, true},
        {9000, false, false, false, true},
        {13500, false, true, false, true},
        {18000, false, true, false, false},
        {22500, false, true, true, false},
        {27000, false, false, true, false},
        {31500, true, false, true, false},
        {0xFFFFFFFFu, false, false, false, false},
        {4501, false, false, false, false},
    };
    for (const Case& c : cases) {
        World().joysticks[0].state.rgdwPOV[0] = c.pov;
        ASSERT_EQ(VrakMgrPoll(), 0);
        EXPECT_EQ(VrakMgrGetPOV(0), c.pov);
        EXPECT_EQ(VrakMgrIsUpPushed(0), c.up) << c.pov;
        EXPECT_EQ(VrakMgrIsDownPushed(0), c.down) << c.pov;
        EXPECT_EQ(VrakMgrIsLeftPushed(0), c.left) << c.pov;
        EXPECT_EQ(VrakMgrIsRightPushed(0), c.right) << c.pov;
    }
}

}  // namespace
}  // namespace vrak::fake
