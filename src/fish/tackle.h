#pragma once
// The tackle in use and the state of the tackle panel on the fishing screen.
//
// The tackle is one record for the program, kept between runs in equip.dat:
// the twelve values the equipment file holds (EquipmentState) and what
// follows from them once a fly is tied on and the rod and line are chosen.
// The panel state says whether the panel at the screen edge is up, which of
// its pages is open, where the sliding fly box is, and what the sampling net
// brought up. This module declares both; the panel's buttons act on them.
#include <cstdint>

#include "content/equipment.h"
#include "content/flies.h"

// A new player starts with the fly of this fly box cell tied on.
inline constexpr int kNewPlayerFlySlot = 2;

struct Tackle : EquipmentState {
    // What follows from the values above.
    uint16_t lineColour = kFloatingLineColour;
    bool lineColourFromFile = false;  // linecolor.txt set it; the line kind then leaves it alone
    FlyPattern tiedFly;               // the tied fly's definition; empty folder without one
    uint16_t flyColour = 0;           // average colour of the fly's side picture
};

// The fly box's slide in and out and between pages.
enum FlyBoxSlide : int { kSlideClosing = 0, kSlideNextPage = 1, kSlidePreviousPage = -1 };

struct TacklePanel {
    bool panelOpen = false;       // the panel's buttons are up
    bool savedPanelOpen = false;  // the panel state before the fly box opened by itself

    // Pages, at most one open at a time.
    bool flyBoxOpen = false;
    bool dressingOpen = false;
    bool leaderOpen = false;
    bool shotOpen = false;  // split shot and strike indicator
    bool rodsOpen = false;
    bool optionsOpen = false;
    // Asking whether to give up a running challenge; the game clock stands still.
    bool quitConfirm = false;

    // The fly box slide, in screen pixels.
    int slideOffset = 0;
    int slideStep = 0;  // added per frame, +-150 * W / 1024
    int slideDirection = kSlideClosing;
    bool slideRunning = false;
    int slideDelay = 0;  // frames the opening box waits before it slides in

    // The sampling net: the site food-list entry it brought up (-1 none),
    // its phase (0 idle) and its position on the screen.
    int netted = -1;
    int netPhase = 0;
    int netX = 0;
    int netY = 0;

    bool lookedAtTackle = false;  // the fly box, leader or rods button was pressed

    // The six cells of the fly box page on show, and the image slot of each
    // cell's first picture (-1: no fly, or a fly without pictures).
    FlyBoxSlots cells{};
    int cellImage[kFlyBoxSlots] = {-1, -1, -1, -1, -1, -1};
};

Tackle& GameTackle();
// The tackle before any equipment file was read: the EquipmentState start
// values (no fly tied on), a floating line and nothing derived.
void ResetTackle();

TacklePanel& Panel();
// Panel down, every page closed, no slide, nothing netted.
void ResetTacklePanel();
