#pragma once
// The fishing screen's debug mode: while cheat mode is on, keys held add
// tuning aids to the frame.
//
//   1  all fish drawn fully visible, the fly at full opacity (the fly part
//      also in outings marked NO CHEATING)
//   2  the stream-bed grid: a small yellow cross on the bed of every whole
//      foot of water from x -25 to 25 and y 4 to 80
//   3  current tracers: 1000 marks that drift with the current, each drawn
//      as a short stroke along the flow (longer in faster water)
//   4  single-step (the fishing loop pauses after each frame)
//
// The grid and the tracers are drawn straight onto the back buffer; keys 1
// and 4 are flags that the fish and fly drawing and the pause handling read
// for the rest of the frame. This module owns those flags (set each frame
// by RunDebugKeys) and the tracers, which are seeded the first time key 3
// is used and then live for the whole run. Cheat mode and the outing's NO
// CHEATING mark are the callers'; they come in as parameters.
#include <cstdint>

inline constexpr int kTracerCount = 1000;
inline constexpr uint16_t kBedGridColour = 0xFFE0;
// A tracer placed where the water stands still is parked here, off the map.
inline constexpr double kParkedTracerX = -999.0;
// Renewed onto still water, a tracer gets this age so it is renewed again
// on the next frame.
inline constexpr int kStillTracerAge = 9999;

struct Tracer {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int age = 0;
};

// Step 6 of the fishing frame. keys: the frame's key mask. With cheat mode
// off nothing is drawn and every flag is clear; otherwise the held keys set
// this frame's flags and keys 2 and 3 draw their overlays, except in an
// outing marked NO CHEATING.
void RunDebugKeys(uint32_t keys, bool cheatMode, bool noCheating);

// This frame's flags, as the last RunDebugKeys left them.
bool DebugShowAllFish();     // key 1, not in a NO CHEATING outing
bool DebugFlyFullOpacity();  // key 1, in any outing
bool DebugSingleStepHeld();  // key 4

// The overlays on their own, drawn on the back buffer of the site loaded in
// the site maps.
void DrawBedGrid();
void UpdateAndDrawTracers();

// The tracers (for tests and tools): count is how many were seeded, 0
// before the first use of key 3; fewer than kTracerCount when the seeding
// ran out of tries.
const Tracer* Tracers(int& count);

// Clears the flags and forgets the tracers, so the next use seeds them
// again (tests).
void ResetDebugOverlay();
