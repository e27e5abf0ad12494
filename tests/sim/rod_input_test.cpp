/*
 * Sets up a pointer position, a scripted controller or a pinned random seed, calls RodInput once
 * per frame and reads back the rod's angles and buttons. A connected controller that delivers a
 * sample takes precedence over the pointer, and the test mode then lays its own cast and jitter
 * over whichever device was read. All of this state is global and outlives a single call, so the
 * fixture clears it around each test.
 */
#include "sim/rod_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/input.h"
#include "platform/random.h"

namespace {

class RodInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetInputForTests();
        ResetRodInput();
    }
    void TearDown() override {
        ResetRodInput();
        ResetInputForTests();
        // A pinned seed would otherwise carry over into later tests and make their random draws
        // repeat.
        UnpinRandSeed();
    }
};

// ---------------------------------------------------------------------------
// Pointer

struct PointerCase {
    const char* what;
    double px, py;
    double sideways, elevation;
};

// Sideways is (200 - x) / 10 and elevation is y / 4, limited to 0 to 170. At (381, 701) that gives
// -18.1, and 175.25 cut to 170. The position (210.9, 401.9) becomes (210, 401) before the
// division, hence -1.0 and 100.25.
const PointerCase kPointer[] = {
    {"centre column, rod at 100 degrees", 200, 400, 0.0, 100.0},
    {"top-left corner: swung left, flat on the water", 0, 0, 20.0, 0.0},
    {"tenths of a degree are kept", 205, 3, -0.5, 0.75},
    {"right edge of the rod area", 381, 701, -18.1, 170.0},
    {"far below the area is limited to 170", 200, 800, 0.0, 170.0},
    {"exactly at the limit", 150, 680, 5.0, 170.0},
    {"above the top is limited to 0", 200, -40, 0.0, 0.0},
    {"the pointer position is truncated first", 210.9, 401.9, -1.0, 100.25},
};

TEST_F(RodInputTest, PointerSteersTheRod) {
    for (const auto& c : kPointer) {
        SetPointer(c.px, c.py);
        RodInput();
        EXPECT_DOUBLE_EQ(RodSideways(), c.sideways) << c.what;
        EXPECT_DOUBLE_EQ(RodElevation(), c.elevation) << c.what;
        EXPECT_FALSE(RodButtonPress()) << c.what;
        EXPECT_FALSE(RodButtonHeld()) << c.what;
    }
}

TEST_F(RodInputTest, OtherDevicesSetTheAnglesWithinTheRange) {
    // The elevation comes first. Only it is limited, and already in this call, since no RodInput
    // follows; the sideways angle passes through unchanged.
    SetRodAngles(200.0, -12.5);
    EXPECT_DOUBLE_EQ(RodElevation(), 170.0);
    EXPECT_DOUBLE_EQ(RodSideways(), -12.5);
    SetRodAngles(-3.0, 4.0);
    EXPECT_DOUBLE_EQ(RodElevation(), 0.0);
}

// ---------------------------------------------------------------------------
// Automatic rod-motion test mode

// The cast the test mode plays, by frame of the cycle (1 to 21); 0 stands
// for the device's own elevation.
double CycleElevation(int frame) {
    if (frame <= 9) return 30.0;
    // Frame 10 has to be caught before the test for 19 and below, which would otherwise give it
    // 150.
    if (frame == 10 || frame == 20) return 90.0;
    if (frame <= 19) return 150.0;
    return 0.0;
}

TEST_F(RodInputTest, TestModePlaysA21FrameCastWithJitter) {
    constexpr uint32_t kSeed = 12345;
    struct DeviceCase {
        const char* what;
        double py;  // device elevation py / 4
    };
    // The second case puts the device at 0, where the jitter of frame 21 can
    // go below the range and has to be limited.
    const DeviceCase kDevices[] = {{"device at 50 degrees", 200}, {"device flat", 0}};
    for (const auto& d : kDevices) {
        // Each device starts at frame 1 with no jitter left over from the one before.
        ResetRodInput();
        PinRandSeed(kSeed);
        Lcg draws;  // the shared generator's draws, independently
        draws.seed(kSeed);
        // Kept outside the loop because a jitter stays in force until a later frame draws a new
        // one.
        float jitterSideways = 0.0f, jitterElevation = 0.0f;
        SetPointer(120, d.py);
        SetRodTestMode(true);
        ASSERT_TRUE(RodTestMode());
        std::vector<double> offsets;
        for (int frame = 1; frame <= 63; ++frame) {
            RodInput();
            // Maps frames 1 to 63 onto three cycles of 1 to 21: frame 21 stays 21 and frame 22
            // becomes 1.
            const int inCycle = (frame - 1) % 21 + 1;
            const double base = inCycle == 21 ? d.py * 0.25 : CycleElevation(inCycle);
            // The draws must be taken in just this order to stay in step with the shared
            // generator: one per frame, and when it divides by 3, two more, sideways before
            // elevation. One draw too many or too few would shift all later frames.
            if (draws.next() % 3 == 0) {
                jitterSideways = static_cast<float>(draws.next() % 10 - 5);
                jitterElevation = static_cast<float>(draws.next() % 10 - 5);
            }
            SCOPED_TRACE(testing::Message() << d.what << ", frame " << frame);
            // The counter wraps to 0 on the last frame of the cycle, the one that follows the
            // device.
            EXPECT_EQ(RodTestCounter(), inCycle == 21 ? 0 : inCycle);
            EXPECT_DOUBLE_EQ(RodElevation(), std::clamp(base + jitterElevation, 0.0, 170.0));
            // The pointer's sideways value (8) is replaced by the jitter.
            EXPECT_DOUBLE_EQ(RodSideways(), jitterSideways);
            EXPECT_GE(RodSideways(), -5.0);
            EXPECT_LE(RodSideways(), 4.0);
            const double offset = RodElevation() - base;
            if (base > 0.0) {
                EXPECT_GE(offset, -5.0);
                EXPECT_LE(offset, 4.0);
            }
            offsets.push_back(offset);
        }
        // The jitter really moves: over three cycles it takes several values.
        std::sort(offsets.begin(), offsets.end());
        // std::unique only drops equal neighbours, so the offsets had to be sorted for this to
        // count distinct values.
        EXPECT_GE(std::unique(offsets.begin(), offsets.end()) - offsets.begin(), 3) << d.what;
    }
}

TEST_F(RodInputTest, TestModeOffFollowsThePointerAgain) {
    PinRandSeed(7);
    SetPointer(200, 400);
    SetRodTestMode(true);
    for (int i = 0; i < 5; ++i) RodInput();
    // The first five frames hold 30 degrees and the jitter adds at most 4, far from the pointer's
    // 100.
    EXPECT_LE(RodElevation(), 34.0);
    SetRodTestMode(false);
    RodInput();
    EXPECT_DOUBLE_EQ(RodElevation(), 100.0);
    EXPECT_DOUBLE_EQ(RodSideways(), 0.0);
    // The cycle carries on where it was when the mode comes back.
    SetRodTestMode(true);
    RodInput();
    EXPECT_EQ(RodTestCounter(), 6);
}

// ---------------------------------------------------------------------------
// Motion controller, through a scripted stand-in for its binding

struct Reading {
    int connected;  // what connected() says
    int written;    // what sample() returns
    float elevation, sideways;
    int press, held;
};
// The binding consists of plain functions with no context argument, so the script they play has to
// live in globals. gNext must stay below the number of readings whenever RodInput polls the
// controller.
std::vector<Reading> gReadings;
size_t gNext = 0;
int gSamples = 0;

int ScriptedConnected() {
    return gReadings[gNext].connected;
}
int ScriptedSample(float& elevation, float& sideways, int& press, int& held) {
    // Counted before the early return, so a sample that writes nothing still counts as a call.
    ++gSamples;
    const Reading& r = gReadings[gNext];
    // The outputs are left untouched here, so the caller has only the return value to tell it that
    // they hold nothing new.
    if (r.written == 0) return 0;
    elevation = r.elevation;
    sideways = r.sideways;
    press = r.press;
    held = r.held;
    return 1;
}
const RodController kScripted{ScriptedConnected, ScriptedSample};

struct ControllerFrame {
    const char* what;
    Reading reading;
    double elevation, sideways;
    bool press, held;
};

TEST_F(RodInputTest, ControllerSteersTheRodWhileConnected) {
    // The pointer sits at (100, 200): sideways 10, elevation 50.
    const ControllerFrame kFrames[] = {
        {"upright-ish rod, sideways scaled by 0.6", {1, 1, 60.0f, 10.0f, 0, 0}, 60.0, 6.0, false, false},
        {"past the vertical the sideways value is mirrored",
         {1, 1, 120.0f, 10.0f, 0, 0},
         120.0,
         -6.0,
         false,
         false},
        {"exactly 90 is not mirrored", {1, 1, 90.0f, -5.0f, 0, 0}, 90.0, -3.0, false, false},
        {"button 0 goes down: one press", {1, 1, 30.0f, 0.0f, 1, 0}, 30.0, 0.0, true, false},
        {"button 0 still down: no second press", {1, 1, 30.0f, 0.0f, 1, 1}, 30.0, 0.0, false, true},
        {"still down", {1, 1, 30.0f, 0.0f, 1, 1}, 30.0, 0.0, false, true},
        {"released", {1, 1, 30.0f, 0.0f, 0, 0}, 30.0, 0.0, false, false},
        {"down again: a new press", {1, 1, 30.0f, 0.0f, 1, 0}, 30.0, 0.0, true, false},
        {"above 170 is limited", {1, 1, 175.0f, 0.0f, 0, 0}, 170.0, 0.0, false, false},
        {"base unplugged: the pointer steers, no buttons",
         {0, 1, 80.0f, 3.0f, 1, 1},
         50.0,
         10.0,
         false,
         false},
        {"a sample that wrote nothing: the pointer", {1, 0, 80.0f, 3.0f, 1, 1}, 50.0, 10.0, false, false},
    };
    gReadings.clear();
    for (const auto& f : kFrames) gReadings.push_back(f.reading);
    gNext = 0;
    gSamples = 0;
    SetPointer(100, 200);
    SetRodController(&kScripted);
    for (const auto& f : kFrames) {
        RodInput();
        EXPECT_DOUBLE_EQ(RodElevation(), f.elevation) << f.what;
        // The scaling by 0.6 is not exact in binary, so this allows a small tolerance; the
        // elevations are whole numbers and compare exactly.
        EXPECT_NEAR(RodSideways(), f.sideways, 1e-6) << f.what;
        EXPECT_EQ(RodButtonPress(), f.press) << f.what;
        EXPECT_EQ(RodButtonHeld(), f.held) << f.what;
        // Moves on only after the frame is checked, because connected() and sample() must see the
        // same reading within one RodInput call.
        ++gNext;
    }
    // Not sampled when the base is gone.
    EXPECT_EQ(gSamples, static_cast<int>(std::size(kFrames)) - 1);
}

TEST_F(RodInputTest, TestModeShakesTheControllerToo) {
    PinRandSeed(99);
    gReadings = {{1, 1, 120.0f, 10.0f, 0, 0}};
    gNext = 0;
    SetRodController(&kScripted);
    SetRodTestMode(true);
    // gNext stays at 0, so the same reading is served on all 21 frames.
    for (int frame = 1; frame <= 21; ++frame) RodInput();
    // Frame 21 keeps the controller's elevation, give or take the jitter.
    EXPECT_EQ(RodTestCounter(), 0);
    // 120 degrees with a jitter of -5 to 4 gives 115 to 124, which the cast's own 30, 90 and 150
    // cannot reach even with jitter.
    EXPECT_GE(RodElevation(), 115.0);
    EXPECT_LE(RodElevation(), 124.0);
}

}  // namespace
