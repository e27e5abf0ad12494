#pragma once
// The library on its scripted fake backend: fresh for each test, and every
// device and input object it created must be released by its close.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "vrakapi.h"
#include "vrakapi/backend_fake.h"
#include "vrakapi/library.h"

namespace vrak::fake {

class FakeVrakTest : public ::testing::Test {
  protected:
    void SetUp() override { UseFakeBackend(); }
    void TearDown() override {
        VrakMgrClose();
        EXPECT_EQ(World().devicesAlive, 0) << "devices left open";
        EXPECT_EQ(World().inputsAlive, 0) << "input object left open";
        ResetLibrary();
        SetBackend(nullptr);
    }

    // n controllers named as the library expects, on a base of the kind.
    static void Attach(int n, int kind = 1) {
        for (int i = 0; i < n; ++i) World().joysticks.push_back(Controller());
        World().hid.push_back(Base(kind));
    }
    static void Hold(int controller, int32_t x, int32_t y, int32_t z) {
        const JoyState2 keep = World().joysticks[controller].state;
        JoyState2& s = World().joysticks[controller].state;
        s = StateOf(x, y, z);
        std::copy(std::begin(keep.rgbButtons), std::end(keep.rgbButtons), std::begin(s.rgbButtons));
    }

    static int32_t X(int controller = 0, int32_t selector = 1) {
        return VrakMgrGetXAcc(controller, &selector);
    }
    static int32_t Y(int controller = 0, int32_t selector = 1) {
        return VrakMgrGetYAcc(controller, &selector);
    }
    static int32_t Z(int controller = 0, int32_t selector = 1) {
        return VrakMgrGetZAcc(controller, &selector);
    }
    static int32_t XR(int controller = 0, int32_t selector = 1) {
        return VrakMgrGetXR(controller, &selector);
    }
    static int32_t YR(int controller = 0, int32_t selector = 1) {
        return VrakMgrGetYR(controller, &selector);
    }
    static int32_t ZR(int controller = 0, int32_t selector = 1) {
        return VrakMgrGetZR(controller, &selector);
    }
};

}  // namespace vrak::fake
