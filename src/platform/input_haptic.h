#pragma once
// Inside the platform layer: the force-feedback calls, as a table so tests
// can record the effect the game asks for without a rumble device.
#include <SDL.h>

struct HapticDriver {
    SDL_Haptic* (*openFromJoystick)(SDL_Joystick* joystick);         // nullptr: no force feedback
    int (*newEffect)(SDL_Haptic* haptic, SDL_HapticEffect* effect);  // the effect id, negative on failure
    int (*runEffect)(SDL_Haptic* haptic, int effect, Uint32 iterations);
    int (*updateEffect)(SDL_Haptic* haptic, int effect, SDL_HapticEffect* data);
    int (*stopEffect)(SDL_Haptic* haptic, int effect);
    void (*destroyEffect)(SDL_Haptic* haptic, int effect);
    void (*close)(SDL_Haptic* haptic);
};

// nullptr restores SDL's haptic calls.
void SetHapticDriverForTests(const HapticDriver* driver);
