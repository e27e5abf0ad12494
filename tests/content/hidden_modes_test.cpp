// Every hidden mode is off at the start of a run and after the reset.
#include "content/hidden_modes.h"

#include <gtest/gtest.h>

namespace {

TEST(HiddenModesTest, ResetSwitchesEveryModeOff) {
    Hidden() = HiddenModes{true, true, true};
    ResetHiddenModes();
    EXPECT_FALSE(Hidden().cheatMode);
    EXPECT_FALSE(Hidden().largerFish);
    EXPECT_FALSE(Hidden().instantTake);
}

}  // namespace
