#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace {

using std::chrono::steady_clock;

// Taken as the program starts, before main.
const steady_clock::time_point kProgramStart = steady_clock::now();

uint32_t MsSince(steady_clock::time_point start) {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

uint32_t RealTicks() {
    static const steady_clock::time_point start = steady_clock::now();
    return MsSince(start);
}

void RealSleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Real time since the program started, not the processor time it used: the
// waits measured on it sleep, and must last as long as they say.
uint32_t RealProcessMs() {
    return MsSince(kProgramStart);
}

const ClockDriver kRealClock = {RealTicks, RealSleep, RealProcessMs};
const ClockDriver* gClock = &kRealClock;

struct FakeClock {
    uint32_t now = 0;
    uint32_t advancePerRead = 0;
    uint32_t slept = 0;
} gFake;

uint32_t FakeRead() {
    const uint32_t t = gFake.now;
    gFake.now += gFake.advancePerRead;
    return t;
}
void FakeSleep(uint32_t ms) {
    gFake.now += ms;
    gFake.slept += ms;
}
const ClockDriver kFakeClock = {FakeRead, FakeSleep, FakeRead};

}  // namespace

void SetClockDriver(const ClockDriver* driver) {
    gClock = driver ? driver : &kRealClock;
}

uint32_t TickCount() {
    return gClock->ticks();
}
void SleepMs(uint32_t ms) {
    gClock->sleepMs(ms);
}
uint32_t ProcessClockMs() {
    return gClock->processMs();
}

void UseFakeClock(uint32_t startMs, uint32_t advancePerRead) {
    gFake = FakeClock{startMs, advancePerRead, 0};
    gClock = &kFakeClock;
}
void FakeClockAdvance(uint32_t ms) {
    gFake.now += ms;
}
uint32_t FakeClockNow() {
    return gFake.now;
}
uint32_t FakeClockSleptMs() {
    return gFake.slept;
}
