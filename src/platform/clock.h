#pragma once
// The game's only view of real time: the tick count, 1 ms sleeps and the
// process clock. Tests install a fake driver so no test ever really sleeps.
#include <cstdint>

struct ClockDriver {
    uint32_t (*ticks)();           // milliseconds since an arbitrary start
    void (*sleepMs)(uint32_t ms);  // give the processor away for about ms
    uint32_t (*processMs)();       // the process clock: real milliseconds since the program started
};

// nullptr restores the real clock.
void SetClockDriver(const ClockDriver* driver);

uint32_t TickCount();
void SleepMs(uint32_t ms);
uint32_t ProcessClockMs();

// A fake clock for tests: ticks and the process clock read the same counter,
// sleeping advances it, and every reading may advance it by a fixed step so
// busy waits that only read the clock still come to an end.
void UseFakeClock(uint32_t startMs = 0, uint32_t advancePerRead = 0);
void FakeClockAdvance(uint32_t ms);
uint32_t FakeClockNow();
uint32_t FakeClockSleptMs();  // total of all sleeps since UseFakeClock
