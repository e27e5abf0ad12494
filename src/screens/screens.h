#pragma once
// What every menu and result screen shares: its set-up flag (it builds its
// pictures and buttons on its first frame and sets the flag), ResetScreens
// (every screen builds itself again and every picture is let go), and what
// the screens read of the frame loop.
#include <cstdint>

#include "fish/screen_ids.h"

// Filled in by the app; the pointers outlive the screens.
struct ScreenHost {
    int* screenState = nullptr;
    int* recordsReturnScreen = nullptr;  // where the records screen goes back to
    int* helpReturnScreen = nullptr;
    const uint32_t* keys = nullptr;  // this frame's key mask
    const double* gameClock = nullptr;
    // Blocks until a key or click, at most seconds.
    uint32_t (*waitForKeyOrClick)(double seconds) = nullptr;
};
void SetScreenHost(const ScreenHost& host);
const ScreenHost& CurrentScreenHost();
// The screen the state machine runs; 0 without a host.
int CurrentScreen();
void GoToScreen(int screen);

bool ScreenSetUp(int screen);
void MarkScreenSetUp(int screen);
// Clears every screen's set-up flag and the fishing screen's, frees every
// picture, background, button and the pointer sprite.
void ResetScreens();

// The menus' font for the screen width: 16 x 28 at 1024, 12 x 21 at 800,
// the small 8 x 14 font at any other width.
void SetMenuFont();

// Back to no host and no flags (tests).
void ResetScreensState();
