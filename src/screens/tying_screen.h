#pragma once
// The tying bench as a screen of the state machine: it sets itself up on
// its first frame and goes back to the main menu when the player quits.
void FlyTyingInput();
void FlyTyingDraw();
