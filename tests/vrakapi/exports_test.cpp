// What every exported function gives on a closed library, on an open one
// without controllers, and the open-twice and button-count rules.
#include <cstring>

#include "fake_fixture.h"

namespace vrak::fake {
namespace {

using ExportsTest = FakeVrakTest;

// Everything that asks about a controller, as one comparable record.
struct Answers {
    int base, connected, count, kind, buttonCount, button0, finished, gestType, fps;
    int turnLeft, turnRight, turnUp, turnDown, turnOut, turnIn;
    int up, down, left, right;
    uint32_t pov;
    int32_t x, y, z, xr, yr, zr, auxX, auxY, auxZ, u, v;
    bool list;
    bool operator==(const Answers&) const = default;
};

Answers Ask() {
    const int32_t current = 1;
    Answers a{};
    a.base = VrakMgrIsVrakBaseConnected();
    a.connected = VrakMgrIsVrakConnected(0);
    a.count = VrakMgrGetMaxVrakCount();
    a.kind = VrakMgrGetVrakType();
    a.buttonCount = VrakMgrGetButtonCount();
    a.button0 = VrakMgrIsButtonPushed(0, 0);
    a.finished = VrakMgrIsRecognizeFinished(0);
    a.gestType = VrakMgrGetGestType(0);
    a.fps = VrakMgrGetFPS();
    a.turnLeft = VrakMgrIsTurnLeft(0);
    a.turnRight = VrakMgrIsTurnRight(0);
    a.turnUp = VrakMgrIsTurnUp(0);
    a.turnDown = VrakMgrIsTurnDown(0);
    a.turnOut = VrakMgrIsTurnOut(0);
    a.turnIn = VrakMgrIsTurnIn(0);
    a.up = VrakMgrIsUpPushed(0);
    a.down = VrakMgrIsDownPushed(0);
    a.left = VrakMgrIsLeftPushed(0);
    a.right = VrakMgrIsRightPushed(0);
    a.pov = VrakMgrGetPOV(0);
    a.x = VrakMgrGetXAcc(0, &current);
    a.y = VrakMgrGetYAcc(0, &current);
    a.z = VrakMgrGetZAcc(0, &current);
    a.xr = VrakMgrGetXR(0, &current);
    a.yr = VrakMgrGetYR(0, &current);
    a.zr = VrakMgrGetZR(0, &current);
    a.auxX = VrakMgrGetAuxXAcc(0, &current);
    a.auxY = VrakMgrGetAuxYAcc(0, &current);
    a.auxZ = VrakMgrGetAuxZAcc(0, &current);
    a.u = VrakMgrGetUAxis(0, &current);
    a.v = VrakMgrGetVAxis(0, &current);
    a.list = VrakMgrGetRecognizeTypes(0) != nullptr;
    return a;
}

// A closed library: no, zero or nothing everywhere; the unchecked getters
// read a controller at rest, upright with its pad centred.
Answers Closed() {
    Answers a{};
    a.pov = 0xFFFFFFFFu;
    a.z = 63;
    return a;
}
const Answers kClosed = Closed();

TEST_F(ExportsTest, AClosedLibraryAnswersNoEverywhere) {
    EXPECT_EQ(Ask(), kClosed);
    EXPECT_EQ(VrakMgrReloadVrkDevice(), 2);
    // The commands do nothing and open nothing.
    VrakMgrStartRecognize(0);
    VrakMgrStopRecognize(0);
    VrakMgrSetGestType(0, 3);
    VrakMgrSetFPS(99);
    VrakMgrClose();
    VrakMgrClose();
    EXPECT_FALSE(HasManager());
    EXPECT_EQ(Ask(), kClosed);
    EXPECT_EQ(World().enumerations, 0);

    // Open with nothing attached: the same, with the manager there.
    ASSERT_EQ(VrakMgrOpen(), 0);
    EXPECT_TRUE(HasManager());
    EXPECT_EQ(Ask(), kClosed);
    VrakMgrClose();

    // Open and closed again.
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    EXPECT_FALSE(Ask() == kClosed);
    VrakMgrClose();
    EXPECT_EQ(Ask(), kClosed);
    // And it opens again afterwards, with the rate set while closed not kept.
    ASSERT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(VrakMgrGetFPS(), 40);
}

TEST_F(ExportsTest, IndexesOutsideTheControllersAnswerNo) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    JoyState2 s = StateOf(-30, 30, 30);
    s.rgbButtons[0] = 0x80;
    s.rgdwPOV[0] = 0;
    World().joysticks[0].state = s;
    ASSERT_EQ(VrakMgrPoll(), 0);
    const int32_t current = 1;
    for (const int32_t i : {-1, 1, 1000}) {
        EXPECT_EQ(VrakMgrIsVrakConnected(i), 0) << i;
        EXPECT_EQ(VrakMgrIsButtonPushed(i, 0), 0) << i;
        EXPECT_EQ(VrakMgrGetXAcc(i, &current), 0) << i;
        EXPECT_EQ(VrakMgrGetPOV(i), 0xFFFFFFFFu) << i;
        EXPECT_EQ(VrakMgrIsUpPushed(i), 0) << i;
        EXPECT_EQ(VrakMgrIsTurnLeft(i), 0) << i;
        EXPECT_EQ(VrakMgrGetRecognizeTypes(i), nullptr) << i;
        VrakMgrStartRecognize(i);
    }
    for (const int32_t b : {-1, 22, 127}) EXPECT_EQ(VrakMgrIsButtonPushed(0, b), 0) << b;
    EXPECT_EQ(VrakMgrIsButtonPushed(0, 0), 1);
    EXPECT_EQ(VrakMgrIsUpPushed(0), 1);
    EXPECT_EQ(VrakMgrIsTurnLeft(0), 1);
    // A missing selector reads the reference sample.
    EXPECT_EQ(VrakMgrGetXAcc(0, nullptr), -30);
    EXPECT_EQ(VrakMgrGetXR(0, nullptr), 0);
}

TEST_F(ExportsTest, CheckSuccessIsTrueOnlyForZero) {
    EXPECT_EQ(VrakMgrCheckVrakSuccess(0), 1);
    for (const int32_t code : {1, 2, 3, -1, 274}) EXPECT_EQ(VrakMgrCheckVrakSuccess(code), 0) << code;
}

TEST_F(ExportsTest, ButtonCountFollowsTheKindOfBase) {
    EXPECT_EQ(VrakMgrGetButtonCount(), 0);
    for (const int kind : {1, 2, 3}) {
        UseFakeBackend();
        Attach(1, kind);
        ASSERT_EQ(VrakMgrOpen(), 0);
        EXPECT_EQ(VrakMgrGetButtonCount(), kind == 3 ? 9 : 4) << kind;
        VrakMgrClose();
        EXPECT_EQ(VrakMgrGetButtonCount(), 0);
    }
}

TEST_F(ExportsTest, OpeningTwiceKeepsTheDevicesAndResetsSamplesAndRecognizers) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    Hold(0, 30, 0, 50);
    ASSERT_EQ(VrakMgrPoll(), 0);
    ASSERT_EQ(VrakMgrPoll(), 0);
    ASSERT_EQ(XR(), 28);
    VrakMgrSetGestType(0, 4);
    VrakMgrSetFPS(10);
    VrakMgrStartRecognize(0);
    ASSERT_EQ(VrakMgrGetGestType(0), 4);
    const int enumerations = World().enumerations;
    const int created = World().devicesCreated;

    EXPECT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(World().enumerations, enumerations);
    EXPECT_EQ(World().devicesCreated, created);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Z(), 63);
    EXPECT_EQ(XR(), 0);
    EXPECT_EQ(Z(0, 0), 63);
    EXPECT_EQ(VrakMgrGetGestType(0), 1);
    EXPECT_EQ(VrakMgrGetFPS(), 40);
    EXPECT_EQ(VrakMgrGetRecognizeTypes(0)->count, 0u);
    // Not recognizing any more: a rest does not finish anything.
    ASSERT_EQ(VrakMgrPoll(), 0);
    ASSERT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(VrakMgrIsRecognizeFinished(0), 0);
}

}  // namespace
}  // namespace vrak::fake
