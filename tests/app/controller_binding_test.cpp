// The game's side of the motion controller, on a scripted stand-in for the
// library's eight functions: open and close, the connection, the smoothing
// of a sample, and the rod input it feeds.
#include "app/controller_binding.h"

#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/logs.h"
#include "app/startup.h"
#include "platform/input.h"
#include "platform/window.h"
#include "sim/rod_input.h"
#include "support/temp_folder.h"

namespace {

struct ScriptedLibrary {
    int32_t openResult = 0;
    bool base = true;
    int32_t pollResult = 0;
    int32_t x = 0, y = 0, z = 63;
    bool button0 = false, button1 = false;
    // Recorded.
    int opens = 0, closes = 0, polls = 0, baseChecks = 0;
    int badArguments = 0;  // reads of another controller, sample or button
} gLib;

int32_t VRAKAPI_CALL Open() {
    ++gLib.opens;
    return gLib.openResult;
}
void VRAKAPI_CALL Close() {
    ++gLib.closes;
}
int32_t VRAKAPI_CALL Poll() {
    ++gLib.polls;
    return gLib.pollResult;
}
VrakBool VRAKAPI_CALL Base() {
    ++gLib.baseChecks;
    return gLib.base ? 1 : 0;
}
int32_t Read(int32_t controller, const int32_t* selector, int32_t value) {
    if (controller != 0 || selector == nullptr || *selector != 1) ++gLib.badArguments;
    return value;
}
int32_t VRAKAPI_CALL XAcc(int32_t c, const int32_t* s) {
    return Read(c, s, gLib.x);
}
int32_t VRAKAPI_CALL YAcc(int32_t c, const int32_t* s) {
    return Read(c, s, gLib.y);
}
int32_t VRAKAPI_CALL ZAcc(int32_t c, const int32_t* s) {
    return Read(c, s, gLib.z);
}
VrakBool VRAKAPI_CALL Button(int32_t controller, int32_t button) {
    if (controller != 0 || button < 0 || button > 1) ++gLib.badArguments;
    // Only the low byte is the answer.
    return (button == 0 ? gLib.button0 : gLib.button1) ? 1 : 0;
}
const VrakFunctions kScripted{Open, Close, Poll, Base, XAcc, YAcc, ZAcc, Button};

class ControllerBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLib = ScriptedLibrary{};
        ResetControllerBinding();
        ResetRodInput();
        ResetInputForTests();
        SetVrakFunctions(&kScripted);
    }
    void TearDown() override {
        EXPECT_EQ(gLib.badArguments, 0);
        ResetControllerBinding();
        ResetRodInput();
        ResetInputForTests();
    }
    struct Out {
        float elevation = -1, sideways = -1;
        int press = -1, held = -1;
    };
    static Out Sample(int32_t x, int32_t y, int32_t z) {
        gLib.x = x, gLib.y = y, gLib.z = z;
        Out o;
        EXPECT_EQ(ControllerSample(o.elevation, o.sideways, o.press, o.held), 1);
        return o;
    }
};

TEST_F(ControllerBindingTest, OpenDecidesWhetherAControllerIsThere) {
    struct Case {
        const char* what;
        int32_t openResult;
        bool base;
        int connected;
        int baseChecks;  // by open and the first connected check
    };
    const Case cases[] = {
        {"open and a base", 0, true, 1, 2}, {"open without a base", 0, false, 0, 1},
        {"no known base", 1, true, 0, 0},   {"failed", 2, true, 0, 0},
        {"mixed products", 3, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gLib = ScriptedLibrary{};
        ResetControllerBinding();
        SetVrakFunctions(&kScripted);
        gLib.openResult = c.openResult;
        gLib.base = c.base;
        ControllerOpen();
        EXPECT_EQ(gLib.opens, 1);
        EXPECT_EQ(ControllerConnected(), c.connected);
        EXPECT_EQ(gLib.baseChecks, c.baseChecks);
        // Only a library that found its base is closed.
        ControllerClose();
        EXPECT_EQ(gLib.closes, c.connected);
    }
}

TEST_F(ControllerBindingTest, ABaseThatGoesStaysGone) {
    ControllerOpen();
    ASSERT_EQ(ControllerConnected(), 1);
    gLib.base = false;
    EXPECT_EQ(ControllerConnected(), 0);
    gLib.base = true;
    const int checks = gLib.baseChecks;
    EXPECT_EQ(ControllerConnected(), 0);
    EXPECT_EQ(gLib.baseChecks, checks);  // not asked again
    float e = 5, s = 5;
    int press = 5, held = 5;
    EXPECT_EQ(ControllerSample(e, s, press, held), 0);
    EXPECT_EQ(gLib.polls, 0);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(press, 5);
    // The library stays open: closing is the fatal-error path's business.
    ControllerClose();
    EXPECT_EQ(gLib.closes, 0);
}

TEST_F(ControllerBindingTest, ElevationFollowsTheTargetFasterTheFurtherItIs) {
    ControllerOpen();
    struct Step {
        const char* what;
        int32_t y, z;
        float elevation;
    };
    const Step steps[] = {
        {"level and still: 0", 0, 63, 0.0f},
        // 15 away: a gain of exactly 0.4 puts the average on 6, not just below it...
        {"15 away: gain 0.4", 10, 63, 6.0f},
        // ...so the next sample is 9 away (gain 0.28), not 10 (0.30, 8.7).
        {"then 9 away: gain 0.28", 10, 63, 0.72f * 6.0f + 0.28f * 15.0f},
        {"held vertical: 90, and 45 or more away is followed at once", 60, 63, 90.0f},
        {"tipped back with Y 60: still 90", 60, -10, 90.0f},
        {"tipped back level: 168", 0, -10, 168.0f},
        {"13 away from a target of 155: gain 0.36", 10, -10, 0.64f * 168.0f + 0.36f * 155.0f},
        {"Z exactly 0 counts as upright: 30", 20, 0, 30.0f},
    };
    for (const Step& s : steps) {
        const Out o = Sample(0, s.y, s.z);
        EXPECT_NEAR(o.elevation, s.elevation, 1e-3) << s.what;
        EXPECT_NEAR(SmoothedElevation(), s.elevation, 1e-3) << s.what;
    }
    // Level again: settles towards 0, by smaller steps as it comes closer.
    float last = SmoothedElevation();
    float lastStep = 1000.0f;
    for (int i = 0; i < 60; ++i) {
        const Out o = Sample(0, 0, 63);
        EXPECT_LT(o.elevation, last);
        EXPECT_GE(o.elevation, 0.0f);
        EXPECT_LE(last - o.elevation, lastStep);
        lastStep = last - o.elevation;
        last = o.elevation;
    }
    EXPECT_LT(last, 0.01f);
}

TEST_F(ControllerBindingTest, SidewaysIsSmoothedUnlessItJumps) {
    ControllerOpen();
    struct Step {
        int32_t x;
        float smoothed;
    };
    const Step steps[] = {
        {0, 0.0f},
        {40, 8.0f},                     // exactly 40 away: averaged
        {45, 0.2f * 45 + 0.8f * 8.0f},  // 15.4
        {-50, -50.0f},                  // more than 40 away: replaced
        {-50, -50.0f},
        {-9, -9.0f},                       // 41 away: replaced
        {-49, 0.2f * -49 + 0.8f * -9.0f},  // 40 away: averaged
    };
    for (const Step& s : steps) {
        const Out o = Sample(s.x, 0, 63);
        EXPECT_NEAR(SmoothedSideways(), s.smoothed, 1e-4) << s.x;
        EXPECT_NEAR(o.sideways, -0.6f * s.smoothed, 1e-4) << s.x;
    }
}

TEST_F(ControllerBindingTest, ButtonsAndAFailedPollPassThrough) {
    ControllerOpen();
    gLib.button0 = true;
    gLib.pollResult = 2;  // the library reloaded; its values stand
    Out o = Sample(10, 0, 63);
    EXPECT_EQ(o.press, 1);
    EXPECT_EQ(o.held, 0);
    EXPECT_EQ(gLib.polls, 1);
    gLib.button0 = false;
    gLib.button1 = true;
    o = Sample(10, 0, 63);
    EXPECT_EQ(o.press, 0);
    EXPECT_EQ(o.held, 1);
}

TEST_F(ControllerBindingTest, TheRodFollowsTheControllerWhileItIsThere) {
    ConnectMotionController();
    EXPECT_EQ(StartHooks().openMotionController, &ControllerOpen);
    EXPECT_EQ(FatalHooks().closeMotionController, &ControllerClose);
    SetPointer(100, 200);  // the pointer would give sideways 10, elevation 50

    // Before the open there is no controller.
    RodInput();
    EXPECT_DOUBLE_EQ(RodElevation(), 50.0);
    EXPECT_EQ(gLib.polls, 0);

    ControllerOpen();
    gLib.button0 = true;
    gLib.x = 50, gLib.y = 0, gLib.z = -10;  // tipped back level: 168
    RodInput();
    EXPECT_NEAR(RodElevation(), 168.0, 1e-4);
    // Past the vertical the swing is mirrored: 50 gives -30, turned to 30, × 0.6.
    EXPECT_NEAR(RodSideways(), 18.0, 1e-4);
    EXPECT_TRUE(RodButtonPress());
    // Held on: one press only.
    for (int i = 0; i < 3; ++i) {
        RodInput();
        EXPECT_FALSE(RodButtonPress()) << i;
    }
    gLib.button0 = false;
    gLib.button1 = true;
    gLib.y = 60, gLib.z = 63;  // upright: 90, not mirrored
    RodInput();
    EXPECT_FALSE(RodButtonPress());
    EXPECT_TRUE(RodButtonHeld());
    EXPECT_NEAR(RodElevation(), 90.0, 1e-4);
    EXPECT_NEAR(RodSideways(), -18.0, 1e-4);
    gLib.button0 = true;
    RodInput();
    EXPECT_TRUE(RodButtonPress());

    // Unplugged: the pointer from then on.
    gLib.base = false;
    RodInput();
    EXPECT_DOUBLE_EQ(RodElevation(), 50.0);
    EXPECT_DOUBLE_EQ(RodSideways(), 10.0);
    EXPECT_FALSE(RodButtonPress());
    SetRodController(nullptr);
}

TEST_F(ControllerBindingTest, AFatalErrorClosesTheLibrary) {
    TempProgramFolder dir;
    ASSERT_TRUE(StartPlatform());
    ClearQuitForTests();
    ConnectMotionController();
    StartHooks().openMotionController();
    ASSERT_EQ(ControllerConnected(), 1);
    FatalError("eCC");
    EXPECT_EQ(gLib.closes, 1);
    ClearQuitForTests();
    SetRodController(nullptr);
    StopPlatform();
}

}  // namespace
