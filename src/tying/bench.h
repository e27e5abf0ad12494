#pragma once
// The tying bench: the screen where the player builds a fly layer by layer on
// a hook in the vice, names it, says what it imitates and saves it as a new
// fly in "flies\c0000_<name>\", which the fly boxes then offer like any
// stock fly. The bench is laid out for a 1024 x 768 screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/species.h"
#include "tying/fly_layers.h"

enum BenchMode : int {
    kBenchBuilding = 0,   // the desk, with a list of materials open or not
    kBenchNaming = 1,     // typing the fly's name
    kBenchImitation = 2,  // choosing what the fly imitates
    kBenchHelp = 3,       // one of the two help pages
};

// The longest name the bench takes; typed names keep to letters, digits,
// spaces, hyphens and apostrophes, so the folder made from one is always a
// plain name inside "flies\".
inline constexpr int kMaxTiedFlyName = 30;

// The list buttons: up to twenty materials or subtypes from kBenchListButton
// on, with Cancel after the last; the imitation dialog's food types from
// kBenchListButton on with "Don't Know" after them; the name dialog's
// Cancel at kBenchListButton.
inline constexpr int kMaxBenchListItems = 20;
inline constexpr int kBenchDontKnowButton = kBenchListButton + kFoodTypeCount;

// What the open list of the desk shows.
enum BenchListKind : int { kBenchNoList = 0, kBenchSubtypeList = 1, kBenchMaterialList = 2 };

struct BenchView {
    int mode = kBenchBuilding;
    int helpPage = 1;
    int list = kBenchNoList;
    int listKind = -1;                       // the material kind the list belongs to
    int listCount = 0;                       // items, Cancel not counted
    int listItems[kMaxBenchListItems] = {};  // material or subtype indices
    std::string name;                        // as typed so far
    std::string message;                     // the last save's outcome, shown on the desk
};

// Sets up the screen: the desk, the pointer, the font, the materials, the
// buttons and the vice; no layers.
void openTyingBench();
// One frame of input: clicks and held buttons of the pointer, the held keys
// of the frame's key mask and the key presses. True when the player quit:
// the fly boxes have been refreshed and the caller goes back to the menu.
bool tyingBenchInput(uint32_t keys);
// Draws the desk, the fly in the vice, the buttons, the open dialog and the
// pointer, and flips.
void drawTyingBench();

// Saves the fly on the bench: folder "flies\c0000_" + name (name with its
// spaces already removed), PATTERN typedName, the food type the player
// chose. False (and nothing left behind but the folder) when a file cannot
// be written.
bool saveTiedFly(std::string_view name, std::string_view typedName, int foodType);

// The folder name a typed name saves under: "c0000_" and the name without
// its spaces; "" for a name that is empty or holds a character the bench
// does not type.
std::string tiedFlyFolder(std::string_view typedName);

// The bench as it stands (tests and the screenshots).
const TiedFly& benchFly();
TiedFly& benchFlyForTests();
const BenchView& benchView();
// The button of the open list whose material or subtype is named so, or -1.
int benchListButton(std::string_view caption);
// The hook outline learnt at the last drawing of the hook.
HookOutline benchHookOutline();
// The screen position of a bench button (its top-left corner), false for a
// button that is not shown.
bool benchButtonAt(int button, int& x, int& y);

void resetTyingBench();
