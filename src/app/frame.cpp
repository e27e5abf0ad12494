#include "app/frame.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

struct Screen {
    ScreenRoutine input = nullptr;
    ScreenRoutine draw = nullptr;
};

struct FrameModule {
    FrameState state;
    Screen screens[kScreenCount];
    FishingScreenHooks fishing;
    FrameHooks hooks;
} gFrame;

void Call(void (*fn)()) {
    if (fn) fn();
}

// The keys as every wait reads them. A wait holds the loop, so it answers
// for the frame meanwhile: the window's close request and Shift+Escape quit
// from inside it, and a keyboard lost with the focus is set up again once
// the window has the focus back. False when the program is quitting.
bool ReadKeysInWait(uint32_t& keys) {
    keys = PollKeyboard();
    int exitCode = 0;
    if (QuitPosted(exitCode)) return false;
    if (keys == (kKeyEscape | kKeyShift) || ShiftEscapeSincePoll()) {
        Call(gFrame.hooks.freeAllPictures);
        QuitGame();
        return false;
    }
    if (InputNeedsInitialization() && WindowActive())
        InitializeInput(gFrame.hooks.useJoystick && gFrame.hooks.useJoystick());
    return true;
}

// Shift alone ends no wait: it is on its way to Shift+Escape.
bool AnyKeyDown(uint32_t keys) {
    return keys != 0 && keys != kKeyShift;
}

// Reads the keys until none is down, or until the limit (ms on the process
// clock since start; 0 for none) passes or the program quits; true when the
// keys came up.
bool WaitForKeysUp(uint32_t start, uint32_t limitMs) {
    uint32_t keys;
    while (ReadKeysInWait(keys)) {
        if (keys == 0) return true;
        if (limitMs && ProcessClockMs() - start >= limitMs) return false;
        SleepMs(1);
    }
    return false;
}

// The keys once some key is down; 0 when the program quits first.
uint32_t WaitForAnyKey() {
    uint32_t keys;
    while (ReadKeysInWait(keys)) {
        if (AnyKeyDown(keys)) return keys;
        SleepMs(1);
    }
    return 0;
}

// The fishing screen: loop, then pause or the clock step and the controls.
void RunFishingScreen() {
    const FishingScreenHooks& f = gFrame.fishing;
    FrameState& s = gFrame.state;
    Call(f.fishingLoop);
    if (s.screenState != kScreenFishing) return;
    if (f.paused && f.paused()) {
        if (!WaitForKeysUp(0, 0)) return;  // quitting
        const uint32_t keys = WaitForAnyKey();
        if (keys & (kKeyEscape | kKeyP)) {
            Call(f.clearPause);
            WaitForKeysUp(0, 0);
            s.keys = 0;
            s.noKeyHeld = 0;
        }
        // Any other key leaves the game paused: the next frame draws and waits again.
        return;
    }
    if (!(f.quitConfirm && f.quitConfirm())) {
        s.gameClock += 0.04;
        s.takeCycle += 0.04;
        if (s.takeCycle > 120.0) {
            s.takeCycle = 0.0;
            Call(f.resetTakesInCycle);
        }
    }
    Call(f.fishingControls);
}

}  // namespace

FrameState& Frame() {
    return gFrame.state;
}
void ResetFrameState() {
    gFrame.state = FrameState{};
}
FrameHooks& Hooks() {
    return gFrame.hooks;
}

void RegisterScreen(int screen, ScreenRoutine input, ScreenRoutine draw) {
    if (screen < 0 || screen >= kScreenCount) return;
    gFrame.screens[screen] = Screen{input, draw};
}

void ClearScreens() {
    for (auto& s : gFrame.screens) s = Screen{};
    gFrame.fishing = FishingScreenHooks{};
}

void RegisterFishingScreen(const FishingScreenHooks& hooks) {
    gFrame.fishing = hooks;
    gFrame.screens[kScreenFishing] = Screen{RunFishingScreen, nullptr};
}

void FrameLimiter() {
    FrameState& s = gFrame.state;
    for (;;) {
        const uint32_t delta = TickCount() - s.limiterTick;
        // 1000 / delta > 30, with a zero delta counting as infinitely fast.
        if (delta != 0 && 1000.0 / delta <= 30.0) break;
        SleepMs(1);
    }
    s.limiterTick = TickCount();
}

void FrameInputPoll() {
    FrameState& s = gFrame.state;
    FrameHooks& h = gFrame.hooks;
    s.keys = PollKeyboard();
    if (h.takeSurfacesRestored && h.takeSurfacesRestored()) {
        Call(h.freeAllPictures);
        Call(h.markVisitPicturesUnloaded);
    }
    if (InputNeedsInitialization()) InitializeInput(h.useJoystick && h.useJoystick());
    FrameLimiter();
    if (s.keys == 0) {
        s.noKeyHeld = 1;
    } else {
        s.noKeyHeld = 0;
    }
    if (s.keys == (kKeyEscape | kKeyShift) || ShiftEscapeSincePoll()) {
        Call(h.freeAllPictures);
        QuitGame();
    }
    ReadMouse();
}

void RunFrame() {
    FrameState& s = gFrame.state;
    switch (s.runPhase) {
        case 0:
            s.runPhase = 1;
            return;
        case 2:
            s.runPhase = 3;
            WaitForKeysUp(0, 0);
            s.runPhase = 1;
            return;
        case 3:
            s.runPhase = 1;
            return;
        default:
            break;
    }
    ++s.framesRun;
    FrameInputPoll();
    const int screen = s.screenState;
    if (screen < 0 || screen >= kScreenCount) return;
    const Screen& routines = gFrame.screens[screen];
    Call(routines.input);
    // An input routine that switched screens suppresses the old drawing routine.
    if (routines.draw && s.screenState == screen) routines.draw();
}

void QuitGame() {
    FrameHooks& h = gFrame.hooks;
    gFrame.state.screenState = kScreenQuitting;
    Call(h.clearAndShowScreen);
    Call(h.freeAllPictures);
    Call(h.markVisitPicturesUnloaded);
    Call(h.freeFlyList);
    Call(h.restoreDisplayMode);
    ReleaseInput();
    PostQuit(0);
}

uint32_t WaitForKeyOrClick(double seconds) {
    const uint32_t limit = static_cast<uint32_t>(seconds * 1000.0);
    const uint32_t start = ProcessClockMs();
    auto elapsed = [&] { return ProcessClockMs() - start; };
    uint32_t keys;
    if (!ReadKeysInWait(keys) || (keys != 0 && !WaitForKeysUp(start, limit))) return elapsed();
    int x, y;
    while (elapsed() < limit) {
        if (!ReadKeysInWait(keys) || AnyKeyDown(keys)) break;
        ReadMouse();
        if (TakeClick(x, y)) break;
        SleepMs(1);
    }
    return elapsed();
}

void OnWindowCommand(int command) {
    if (command == kCommandEnter) {
        if (gFrame.state.runPhase == 0) gFrame.state.runPhase = 2;
    } else if (command == kCommandEscape) {
        Call(gFrame.hooks.stopAllSounds);
    }
}

void OnWindowDestroy() {
    if (gFrame.state.screenState != kScreenQuitting) QuitGame();
}
