#pragma once
// The main menu and the way to the water: the hub with its eight buttons,
// the outing selection (a paged grid of outing pictures, 12 a page), the
// species pick that narrows the outings to those holding one species, and
// the challenge page shown before a challenge begins. Choosing an outing
// loads it, starts the visit's state afresh and begins the visit (or opens
// the challenge page).
//
// The outing rows shown are the game's catalogue (GameOutingCatalogue), for
// a challenge only the outings that have one; the menus keep the rest of
// their state here for the whole run.
#include <array>
#include <string>

#include "content/outings.h"

// What the menus remember between screens.
struct MenuState {
    bool challengeMode = false;  // set by the main menu; how the chosen outing is loaded
    int outingPage = 0;          // page of the outing selection, kept when the screen is left
    int speciesPage = 0;         // page of the species pick
    int chosenRow = -1;          // the catalogue row last chosen
    int lastHoveredOuting = -1;  // catalogue row under the pointer at the last drawing, -1 none
    int outingButtonsShown = 0;  // outing buttons on the current page
    // The catalogue rows the outing selection offers, in order (its set-up
    // lists them): every row, or in challenge mode the outings that list
    // challenge sites, so that none can lead to the error page for want of one.
    std::array<int, kMaxOutingRows> offeredRows{};
    int offeredCount = 0;
    // Shared by the screens that keep a saved background (outing selection,
    // sign-in, options): clear means the next drawing redraws everything and
    // saves it as background 1.
    bool firstDrawDone = false;
};
MenuState& Menus();

constexpr int kOutingsPerPage = 12;
constexpr int kSpeciesPerPage = 50;

// Button numbers.
enum : int {
    kMainOptionsButton = 0,
    kMainGoFishingButton = 1,
    kMainChallengeButton = 2,
    kMainTyingButton = 3,
    kMainHelpButton = 4,
    kMainFishRecordsButton = 5,
    kMainOutingRecordsButton = 6,
    kMainQuitButton = 7,
    kMainBuildButton = 8,
};
enum : int {
    // Outing buttons are 0 .. 11.
    kOutingPickSpeciesButton = 13,
    kOutingPageDownButton = 14,
    kOutingPageUpButton = 15,
    kOutingCancelButton = 16,
    kOutingLoadingButton = 17,
};
enum : int {
    kSpeciesCancelButton = 0,
    kSpeciesPageDownButton = 1,
    kSpeciesPageUpButton = 2,
    kSpeciesAllFishButton = 3,
    kFirstSpeciesButton = 4,
};
enum : int { kChallengeOkButton = 0, kChallengeLoadingButton = 1, kChallengeRecordsButton = 2 };

// The caption of the main menu's build plate.
constexpr const char* kBuildCaption = "V:142 B:140213";
constexpr const char* kOutingErrorText = "Error: This outing contains errors.";
// Shown by the challenge's outing selection when it has nothing to offer.
constexpr const char* kNoChallengeText = "None of these outings has a challenge.";
constexpr double kOutingErrorWaitSeconds = 15.0;

// What the menus need of the frame loop and the content the app keeps.
// Null entries do nothing (the main menu then shows its plain picture).
struct MenuHooks {
    void (*quit)() = nullptr;            // the quit button
    void (*resetGameClock)() = nullptr;  // a new visit starts at game time 0
    // A scenic picture's name under pictures\ drawn at random, or "" when
    // there are none.
    std::string (*scenicPicture)() = nullptr;
};
void SetMenuHooks(const MenuHooks& hooks);
const MenuHooks& CurrentMenuHooks();

// The state machine's routines.
void MainMenuInput();
void MainMenuDraw();
void OutingSelectInput();
void OutingSelectDraw();
void SpeciesPickInput();
void SpeciesPickDraw();
void ChallengeIntroInput();
void ChallengeIntroDraw();

// Chooses the catalogue row as the outing to fish: false (after showing the
// error and waiting) when it does not load.
bool ChooseOuting(int row);

// Back to the first page, no challenge, no hooks (tests).
void ResetMenusState();
