#pragma once
// The library's state between open and close: the device manager, each
// controller's current and reference samples and its gesture recognizer,
// and the poll that fills them.
#include <cstdint>

#include "vrakapi/backend.h"
#include "vrakapi/gesture.h"
#include "vrakapi/joy_manager.h"

namespace vrak {

struct ControllerSample {
    int32_t buttons[22] = {};
    int32_t x = 0, y = 0, z = 63;  // about 63 units is one g
    int32_t xr = 0, yr = 0, zr = 0;
    int32_t auxX = 0, auxY = 0, auxZ = 0;
    int32_t u = 0, v = 0;
    uint32_t pov = 0xFFFFFFFFu;  // centred
};

// Result codes as the exported open, poll and reload give them.
int32_t Open();
void Close();
int32_t Poll();
int32_t Reload();

// A manager exists and at least one controller was found.
bool IsOpen();
bool HasManager();
const CJoyManager* Manager();
int32_t Kind();
// False for an index outside the controllers.
bool ValidController(int32_t controller);
bool ControllerConnected(int32_t controller);

// Null for an index outside the controllers. Selector 1 is the current
// sample, anything else the reference sample.
const ControllerSample* Sample(int32_t controller, int32_t selector);
CGestureRecognizer* Recognizer(int32_t controller);
void SetAllFramesPerSecond(uint32_t fps);

// Tilt angles of a reading held still; left as they were when any axis is
// at 73 or beyond.
void TiltAngles(int32_t x, int32_t y, int32_t z, int32_t& xr, int32_t& yr, int32_t& zr);

// Closes everything and forgets the backend (tests).
void ResetLibrary();

}  // namespace vrak
