#pragma once
// The fishing screen's controls, the second half of every fishing frame:
// the guide, the site keys, the drag, the panel, the joystick, clicks on
// the panel and the fly box, paying out and reeling in line, the rod input,
// the site's random sounds, and the per-frame landing and break checks.
// Also moving to the next or previous site of the outing and reeling the
// line back in.

struct ControlsState {
    bool joystickArmed = true;     // joystick button 1 gives a press each time it goes down
    bool joystickPressed = false;  // button 1 went down this frame
    bool joystickReel = false;     // button 0 held
    double reelAmount = 0.0;       // feet reeled in this frame
    bool reelSeen = false;         // the player has reeled in during this visit
    bool noKeyHeldBefore = false;  // no key was down at the poll before this frame's
};
ControlsState& Controls();
void ResetControls();

// One controls step (the state machine runs it after the fishing loop).
void FishingControls();

// The visit moves to another site of the outing (the last wraps to the
// first; in a challenge that completes it).
void NextSite();
void PreviousSite();
// Winds the line back in after a catch or a change of site or tackle.
void ReelIn();
