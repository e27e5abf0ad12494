#pragma once
// The fishing screen's frame: once per frame it sets the visit up (first
// frame), animates and draws the water, moves and draws the fish, the food,
// the rings, the rod, the line and the fly, draws the panel and meters, and
// shows the frame. The controls of the fishing screen run after it.
#include <cstdint>

#include "sim/water.h"

// What the loop reads of the frame loop each frame. Set by the app; every
// pointer must outlive the screen. Null pointers read as 0.
struct FishingHost {
    int* screenState = nullptr;         // the state machine's ScreenState
    const uint32_t* keys = nullptr;     // this frame's key mask
    const double* gameClock = nullptr;  // seconds of simulated time
    const uint16_t* rodColour = nullptr;
    const int* noKeyHeld = nullptr;           // no key was down at the previous poll
    const double* simulationSpeed = nullptr;  // the copy of SPEED made at start-up
};
void SetFishingHost(const FishingHost& host);
const FishingHost& CurrentFishingHost();

// Calls into the modules that are not the loop's own: the fish, the snag
// check, the sampling net, the splashes and the guide. They start as this
// library's own (the net's is the tackle panel's to set); tests replace
// them. Null entries do nothing.
struct FishingCalls {
    void (*updateFish)() = nullptr;     // moves and draws every fish; stocks the site first
    void (*snagCheck)() = nullptr;      // while nothing is hooked and the fly is free
    void (*takeNetSample)() = nullptr;  // the sampling net reached the water
    SplashFn splash = nullptr;          // rings, spooking and the splash sound
    SayFn say = nullptr;                // the guide
};
void SetFishingCalls(const FishingCalls& calls);
const FishingCalls& CurrentFishingCalls();

// One frame; nothing unless the screen is the fishing screen.
void FishingFrame();

// Begins a visit: the fishing screen, 8 ft of line out, nothing hooked,
// the pointer placed for the rod or the panel. The next frame sets the
// site up.
void StartVisit();

// Gives the pointer to the rod (on) or frees it for the panel.
void SetRodControl(bool on);

// Pause: the flags the state machine holds the game on.
bool FishingPaused();
bool PausePictureUp();
void ClearFishingPause();  // Escape or P while paused

// The fish behaviour asks for a splash picture this frame (drawn at step 12).
void RequestSplashPicture(int slot, int x, int y);

// The water picture phase (tests and the benchmark).
double WaterPhase();
// While on, the water pictures stand still (a tuning key of the controls).
void SetAnimationFreeze(bool on);
bool AnimationFreeze();

// What the line did in this frame's step.
LineStatus CurrentLineStatus();

// The fly box page flag as this frame took it.
bool FlyBoxShownThisFrame();

// Everything back to the start of the program (tests).
void ResetFishingScreen();
