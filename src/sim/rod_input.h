#pragma once
// The rod-input step of the fishing screen: once a frame it turns whichever
// device the player casts with into the two rod angles that the next frame's
// BuildRod (sim/rod_line.h) uses.
//
// This module owns the rod angles (elevation and sideways), the two rod
// buttons a motion controller reports, and the automatic rod-motion test
// mode that swings the rod through a fixed back and forward cast. The
// motion controller itself is reached through a table of two functions that
// its binding installs; with no table installed (the start of the program)
// there is no controller and the pointer steers the rod.

// The rod's elevation is always within these degrees.
inline constexpr double kMinRodElevation = 0.0;
inline constexpr double kMaxRodElevation = 170.0;

// While the rod is controlled the pointer is confined to this area (screen
// pixels from the top-left corner), so its whole range maps onto the rod:
// sideways runs from 20 at the left edge to about -18 at the right,
// elevation from 0 at the top to past the 170 limit at the bottom.
inline constexpr int kRodAreaWidth = 400;
inline constexpr int kRodAreaHeight = 720;

// The motion controller as the rod input sees it. connected: 1 while a
// controller is there, else 0. sample: reads the controller once; on 1 it
// has written the smoothed elevation (degrees), the sideways value, the
// press of button 0 and the hold of button 1; on 0 nothing was written.
struct RodController {
    int (*connected)();
    int (*sample)(float& elevation, float& sideways, int& buttonPress, int& buttonHeld);
};

// Installs the controller (null: no controller, the pointer steers). The
// table must outlive its use.
void SetRodController(const RodController* controller);

// One frame of rod input (no arguments; reads the pointer and the
// controller, writes the rod angles and the rod buttons).
void RodInput();

// The rod angles that BuildRod is given. Positive sideways swings the rod to
// the left.
double RodElevation();
double RodSideways();
// For the other devices that steer the rod (the joystick mapping of the
// fishing-screen controls); elevation is limited to 0..170.
void SetRodAngles(double elevation, double sideways);

// The controller's rod buttons after the last RodInput: button 0 only on the
// frame it went down, button 1 while held. Both 0 without a controller.
bool RodButtonPress();
bool RodButtonHeld();

// The automatic rod-motion test mode: a repeating 21-frame cast (elevation
// 30 for frames 1 to 9, 90 on frame 10, 150 for 11 to 19, 90 on frame 20, the
// device's own value on frame 21), shaken by a small random jitter, with the
// sideways value replaced by the jitter.
void SetRodTestMode(bool on);
bool RodTestMode();
// The test mode's frame counter (0 after the device frame).
int RodTestCounter();

// Everything back to the start of the program: angles 0, no buttons, test
// mode off with its counter and jitter at 0, no controller (tests).
void ResetRodInput();
