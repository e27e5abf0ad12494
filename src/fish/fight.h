#pragma once
// The fight: the line tension, the hooked fish's pull, runs, tiring and
// second wind, the break and drag check, landing, and force feedback.

struct FightState {
    bool lineRunning = false;      // the drag paid out line this frame (the reel sound)
    bool reeling = false;          // the player reels in: the drag pays out nothing
    double rodLowSeconds = 0.0;    // the rod held below 20 degrees with a fish on
    double dragRunSeconds = 0.0;   // the drag paying out line under a hooked fish, in a row
    bool reelAdviceGiven = false;  // the reel comment of the hook set, once per visit
    int forceLevel = 0;            // the force-feedback level last played, 0..9
    unsigned forceTick = 0;        // when it was played
};
FightState& Fight();
void ResetFightState();

// When a fish takes the fly: its weight and strength from its length.
void ComputeHookedFishStrength();
// Tension and slack from the distance rod tip -> fish (or snag) and the
// line out.
void UpdateTension();
// The line stretch that gives tension t with the rod in use.
double StretchForTension(double tension);
// The hooked fish's move against the line, each frame in place of free swimming.
void FightStep(int fish);
// Once per frame after the controls: wear, snags, breaking, the drag.
void BreakCheck();
// Once per frame before the break check: a fish brought close is landed.
void LandingCheck();
// The catch of fish fishIndex: the challenge's inches, the landed-fish page
// and the hand-over to the records.
void LandFish(int fishIndex);
// Force-feedback magnitude for a tension against the tippet's strength.
int ForceMagnitudeFor(double tension, double tippetNominal);
// Plays the fight's force feedback at most every 101 ms (now in ms).
void UpdateFightForce(unsigned now);
