#pragma once
// A screen for a test: the platform started under the dummy drivers, input
// ready, the fake clock, and a back buffer of the given size with the
// picture store, buttons and fonts empty and the pointer free over it.
#include <string>

#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/window.h"

inline bool StartHeadlessScreen(Surface& back, int width, int height) {
    UseFakeClock(1000, 0);
    if (!StartPlatform()) return false;
    ResetInputForTests();
    if (InitializeInput(false) != 1) return false;
    GraphicsReset();
    ResetButtonsForTests();
    ResetTextForTests();
    if (!ResizeSurface(back, width, height)) return false;
    GraphicsSetUp(&back, nullptr);
    SetGraphicsScreenSize(width, height);
    SetPointerBounds(0, 0, width, height);
    return true;
}

// Everything StartHeadlessScreen and a screen's test started, let go: the
// pictures, buttons, font, sound, input and platform, the real clock and
// the random numbers back to their own seed.
inline void StopHeadlessScreen() {
    FreeAll();
    GraphicsReset();
    ResetButtonsForTests();
    ResetTextForTests();
    ResetSoundForTests();
    ResetInputForTests();
    StopPlatform();
    SetClockDriver(nullptr);
    UnpinRandSeed();
}
