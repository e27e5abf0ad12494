#pragma once
// The equipment file: the angler's tackle remembered between visits.
// "equip.dat" in the program folder is rewritten after every change of
// tackle; "<player file name>.eqp" holds a player's own tackle, is read at
// sign-in over equip.dat and never written by the game. Both are plain
// definition files of 12 lines, one value per line:
//
//   1 fly box page          5 leader X rating         9 rod weight
//   2 fly slot (-1 none)    6 split shot              10 line kind (1 floating)
//   3 hook size             7 indicator distance ft   11 fly folder name
//   4 leader length in      8 rod length in           12 fly box (0..10)
//
// The tackle record itself belongs to the tackle panel; this module reads
// and writes the values the file holds (EquipmentState) and hands what
// follows from them (line colour, tippet, the fly's sink speed, the tied
// fly's pictures) to the modules that own those through EquipmentHooks.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/flies.h"
#include "content/species.h"

inline constexpr std::string_view kEquipmentFile = "equip.dat";
inline constexpr std::string_view kPlayerEquipmentExtension = ".eqp";
inline constexpr int kEquipmentLines = 12;
inline constexpr uint16_t kFloatingLineColour = 0xFFE0;  // yellow
inline constexpr uint16_t kSinkingLineColour = 0x0410;   // dark teal
inline constexpr int kFloatingLineKind = 1;

struct EquipmentState {
    // The twelve values of the file. The start values are the new player's,
    // with no fly tied on, but for the rod: 108 in until a file or the rods
    // page sets it (a new player is given 102 at sign-in).
    int flyBoxPage = 0;
    int flySlot = -1;  // cell 0..5 of the page whose fly is tied on; -1 none
    int hookSize = 10;
    int leaderLength = 90;  // inches
    int tippetX = 5;        // -2 (50 lb), -1 (30 lb), 0..8
    int splitShot = 0;
    int indicatorDistance = 0;  // feet, 0 for no indicator
    int rodLength = 108;        // inches
    int rodWeight = 6;
    int lineKind = kFloatingLineKind;
    std::string flyFolder;
    int flyBox = kAllFliesBox;  // a box number outside 0..10 becomes kAllFliesBox

    // Taken from the fly named by flyFolder when it was loaded; not stored.
    bool flyLoaded = false;
    std::string flyName;  // display name
    double flySinkRate = 0.0;
};

// Calls into the line, catch and fishing-screen modules. A null entry means
// there is nothing to do (as in tools and tests).
struct EquipmentHooks {
    // True when linecolor.txt set the line colour at start; the line kind
    // then leaves the colour alone.
    bool (*lineColourFromFile)() = nullptr;
    void (*setLineColour)(uint16_t colour) = nullptr;
    // Sets the leader up from its X rating.
    void (*setTippet)(int tippetX) = nullptr;
    // The fly's sinking speed: 4 x split shot + the fly's sink rate.
    void (*setFlySinkSpeed)(double speed) = nullptr;
    // The fly named by the file has loaded: prepare its pictures for the
    // fishing screen.
    void (*prepareFlyPictures)(const FlyPattern& fly) = nullptr;
};

void SetEquipmentHooks(const EquipmentHooks& hooks);
// Clears the hooks (tests).
void ResetEquipmentHooks();

// The line colour for a line kind: kind 1 floats (yellow), any other sinks.
uint16_t LineColourForKind(int lineKind);
// 4 x split shot + the tied fly's sink rate (0 without a fly).
double FlySinkSpeed(const EquipmentState& tackle);

// Reads the file at path (when it opens) into tackle and loads the fly it
// names; then, whether or not it opened, applies the line colour, the
// tippet and the fly's sink speed. A fly that does not load leaves no fly
// tied on (slot -1); a line that is missing or holds a value the tackle
// cannot take keeps the previous value; a fly box outside 0..10 becomes 10.
// True when the file was read.
bool loadEquipment(std::string_view path, EquipmentState& tackle);

// equip.dat, then the player's own .eqp file over it, so the player's values
// win and a player without one fishes with the tackle of equip.dat. The
// player's file name comes from PlayerFileName. True when the player's own
// file was read.
bool loadPlayerEquipment(std::string_view playerName, EquipmentState& tackle);

// Writes the 12 lines of tackle to path (plain, replacing the old file as a
// whole), then applies the fly's sink speed. False when the write failed;
// the old file is then unchanged.
bool saveEquipment(std::string_view path, const EquipmentState& tackle);
