#pragma once
// The line-and-hook state of a visit: how much line is out, how tight it is,
// the reel's drag, the tippet, the fish on the line, a snagged fly, where the
// fly is and how waterlogged it has become. The fishing loop, the fish, the
// strike, the fight, the guide, the controls and the tackle panel all read
// and change this one record; nobody keeps a copy of their own.
#include "sim/world.h"

struct CatchState {
    int hookedFish = -1;  // index of the fish on the line, -1 none
    // The hook is set and the fight runs. Losing the fish leaves it set; it
    // is cleared when the next take begins and when the visit ends or moves
    // to another site.
    bool fishOn = false;
    bool snagged = false;   // the fly is caught on something
    bool softSnag = false;  // only bumping the bottom: frees itself once the line tightens
    Vec3 snagPoint{};       // where the fly is held while snagged

    double tension = 0.0;          // pounds
    double slack = 0.0;            // feet of slack while the line is not tight
    double lineOut = 0.0;          // feet of line out of the rod tip
    double drag = 0.0;             // reel drag, pounds
    double tippetNominal = 0.0;    // breaking strength of the chosen tippet, pounds
    double tippetStrength = 0.0;   // breaking strength now; wears during a fight
    int graceFrames = 0;           // frames after the hook set in which the line cannot break
    float sinceHookSet = 0.0f;     // seconds since the hook set
    double fightIntensity = 0.0;   // random-walk factor of the fish's pull, 0.3..2.0
    double initialStrength = 0.0;  // the hooked fish's strength at the hook set
    bool secondWindChecked = false;
    bool secondWindOn = false;

    int takesInCycle = 0;    // takes of the fly in the current 120-second cycle of the game clock
    Vec3 riseSpot{};         // where a fish last rose to a natural near the surface
    double sinceRise = 0.0;  // seconds since that rise

    Vec3 flyPosition{};         // the end of the line, where the fly is tied
    float flySoak = 0.0f;       // above 5000 a floating fly counts as soaked
    float flySinkSpeed = 0.0f;  // 0 floats; else the fly sinks at flySinkSpeed / 300 ft per frame

    // From the SKILL setting when a visit begins: 0 beginner, 5 experienced, 10 expert.
    int difficulty = 0;
};

CatchState& Catch();
// Back to the values above: nothing hooked, nothing snagged, no line out.
void ResetCatchState();
