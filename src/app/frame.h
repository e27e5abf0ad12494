#pragma once
// The screen state machine and the frame: which screen's input and drawing
// routines run each frame, the frame limiter, the game clock, and quitting.
#include <cstdint>

#include "fish/screen_ids.h"

struct FrameState {
    int screenState = kScreenStart;  // ScreenState
    int runPhase = 0;                // RunPhase: 0 first frame, 1 running, 2/3 waiting for keys up
    uint32_t keys = 0;               // the frame's key mask
    int noKeyHeld = 1;               // NoKeyHeld
    uint32_t limiterTick = 0;        // tick at the end of the last limiter wait
    double gameClock = 0.0;          // seconds of simulated time
    double takeCycle = 0.0;          // the same steps, wrapping after 120 s
    int recordsReturnScreen = kScreenMainMenu;
    int helpReturnScreen = kScreenMainMenu;
    uint16_t rodColour = 0;
    uint16_t lineColour = 0;
    bool lineColourSet = false;
    bool soundOff = false;
    double simulationSpeed = 0.6;
    uint64_t framesRun = 0;
};
FrameState& Frame();
void ResetFrameState();

using ScreenRoutine = void (*)();
// Each screen registers its input and drawing routines; a value with no
// screen runs nothing.
void RegisterScreen(int screen, ScreenRoutine input, ScreenRoutine draw);
void ClearScreens();

// What the fishing screen lends the frame for its pause and clock.
struct FishingScreenHooks {
    ScreenRoutine fishingLoop = nullptr;      // the per-frame fishing loop
    ScreenRoutine fishingControls = nullptr;  // the fishing-screen controls
    bool (*paused)() = nullptr;               // the pause flag
    void (*clearPause)() = nullptr;           // clears the pause and pause-picture flags
    bool (*quitConfirm)() = nullptr;          // the give-up question is on the screen
    void (*resetTakesInCycle)() = nullptr;    // takes counted in the 120 s window
};
void RegisterFishingScreen(const FishingScreenHooks& hooks);

// Calls out to the other subsystems that the frame and quitting need. Each
// is set by the subsystem that owns it; a null entry means nothing to do.
struct FrameHooks {
    void (*freeAllPictures)() = nullptr;            // image slots, backgrounds, pointer, buttons
    void (*markVisitPicturesUnloaded)() = nullptr;  // every screen, the visit too, loads its pictures again
    void (*freeFlyList)() = nullptr;
    void (*clearAndShowScreen)() = nullptr;
    void (*restoreDisplayMode)() = nullptr;    // also the cooperative level and clipper
    bool (*takeSurfacesRestored)() = nullptr;  // the surface-lost flag, read and cleared
    void (*stopAllSounds)() = nullptr;         // every effect channel stopped and rewound
    bool (*showFullScreenPicture)(const char* name) = nullptr;
    void (*buildSpeciesCatalogue)() = nullptr;
    int (*useJoystick)() = nullptr;  // the JOYSTICK setting, for re-initialising input
};
FrameHooks& Hooks();

// One frame of the state machine; called only from the message loop.
void RunFrame();
// The frame's input poll: keys, lost surfaces and devices, limiter, Shift+Escape, pointer.
void FrameInputPoll();
// Waits until the frame is at least 34 ms long (at most 30 frames a second).
void FrameLimiter();
// Sets the screen to Quitting, frees what it holds and posts the quit message.
void QuitGame();
// Blocks until a key or click or the time limit; returns the elapsed milliseconds.
uint32_t WaitForKeyOrClick(double seconds);

// The window's commands and notices.
void OnWindowCommand(int command);
void OnWindowDestroy();
