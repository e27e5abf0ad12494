#pragma once
// The hidden testing modes. The sign-in screen sets them from the reserved
// player names; the rest of the game only reads them. They start off and
// last for the run.

struct HiddenModes {
    bool cheatMode = false;    // no score-log lines or score codes; the cheat and debug keys work
    bool largerFish = false;   // the fish stocked for a visit are larger, unless the outing forbids it
    bool instantTake = false;  // a fish always decides to take the tied-on fly; never switched off again
};

HiddenModes& Hidden();
// Back to the start of the run: every mode off.
void ResetHiddenModes();
