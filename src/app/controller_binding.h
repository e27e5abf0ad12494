#pragma once
// The game's side of the motion controller: opens and closes the controller
// library, samples controller 0 and smooths its readings into a rod
// elevation and a sideways value, and reports its two rod buttons. It owns
// the controller-present flag and the smoothing state, which live for the
// whole run.
#include <cstdint>

#include "vrakapi.h"

// The eight library functions the game calls; the library's own unless a
// test installs others.
struct VrakFunctions {
    int32_t(VRAKAPI_CALL* open)(void);
    void(VRAKAPI_CALL* close)(void);
    int32_t(VRAKAPI_CALL* poll)(void);
    VrakBool(VRAKAPI_CALL* baseConnected)(void);
    int32_t(VRAKAPI_CALL* xAcc)(int32_t controller, const int32_t* selector);
    int32_t(VRAKAPI_CALL* yAcc)(int32_t controller, const int32_t* selector);
    int32_t(VRAKAPI_CALL* zAcc)(int32_t controller, const int32_t* selector);
    VrakBool(VRAKAPI_CALL* buttonPushed)(int32_t controller, int32_t button);
};
// Null: the library's.
void SetVrakFunctions(const VrakFunctions* functions);

// At start-up: a library that fails to open, or finds no base, leaves the
// rod to the pointer for the whole run.
void ControllerOpen();
// On the fatal-error path and when the program ends.
void ControllerClose();
// 1 while the base is there; once it has gone it stays gone.
int ControllerConnected();
// Polls controller 0 and writes the smoothed elevation (degrees), the
// sideways value and buttons 0 and 1; 1 when written, 0 without a controller.
int ControllerSample(float& elevation, float& sideways, int& buttonPress, int& buttonHeld);

// Installs the controller into start-up, the fatal-error routine and the
// rod input.
void ConnectMotionController();

// The smoothing state (tests).
float SmoothedSideways();
float SmoothedElevation();
// Everything back to the start of the program (tests).
void ResetControllerBinding();
