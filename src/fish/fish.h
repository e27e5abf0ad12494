#pragma once
// The fish of a visit: one record per live fish, at most kMaxFish, held in a
// fixed table in creation order. A fish is named by its index in the table.
// The stocking of a site fills the table; the fish's behaviour reads and
// changes the records every frame.
#include "sim/world.h"

inline constexpr int kMaxFish = 19;

struct Fish {
    Vec3 position{};                   // where it is now
    Vec3 destination{};                // the point it is swimming to
    Vec3 home{};                       // its holding station; it comes back here after each excursion
    int heading = 0;                   // degrees, direction of travel and of the drawn picture
    int pitch = 0;                     // climb angle -90..90; 0 is level
    int activity = 0;                  // from its group; 0: it looks for no more food this visit
    bool spooked = false;              // fleeing or diving
    int group = 0;                     // index of its fish group at the site
    double length = 0.0;               // feet
    int foodTarget = -1;               // the food item it is going for, -1 none
    int approach = 0;                  // 1 direct, 2 drift and rise
    bool flyTarget = false;            // going for the fly
    bool resting = false;              // a short pause after eating
    bool jumping = false;              // a jump of the hooked fish is under way
    double desiredSpeed = 0.0;         // set by its decisions, feet per frame
    double speed = 0.0;                // used for this frame's step
    double destinationDistance = 0.0;  // at the last step; -1 not measured
    double strength = 0.0;             // fighting strength left
    double weight = 0.0;               // pounds, worked out when hooked
    double strandedFrames = 0.0;       // frames at the surface over shallow water
    double tailPhase = 0.0;            // tail-beat animation
    double riseSpeed = 0.0;            // vertical speed of a drift-and-rise approach
    bool cruiser = false;              // its group cruises
    bool cruisePaused = false;         // a cruiser pausing at its last waypoint
};

int FishCount();
// Fish i of the table (0 <= i < FishCount()).
Fish& FishAt(int i);
// A new fish at the end of the table, reset to a default record; nullptr
// when the table is full.
Fish* AddFish();
// No fish (a site is stocked afresh, and tests).
void ResetFish();
