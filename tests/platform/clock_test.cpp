// The real clock driver. The waits of the game (the splash page, the error
// pages, the last picture of the intro) sleep while they wait, so their
// clock must run on while the program is idle.
#include "platform/clock.h"

#include <gtest/gtest.h>

TEST(RealClock, RunsOnWhileTheProgramSleeps) {
    SetClockDriver(nullptr);
    const uint32_t process = ProcessClockMs();
    const uint32_t ticks = TickCount();
    SleepMs(200);
    const uint32_t processSlept = ProcessClockMs() - process;
    const uint32_t ticksSlept = TickCount() - ticks;
    // Generous bounds: this is about which clock is read, not about speed.
    EXPECT_GE(processSlept, 190u);
    EXPECT_LT(processSlept, 5000u);
    EXPECT_GE(ticksSlept, 190u);
    EXPECT_LT(ticksSlept, 5000u);
}
