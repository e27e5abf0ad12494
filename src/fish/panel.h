#pragma once
// The tackle panel's buttons on the fishing screen: their pictures and
// places for the screen size, which of them each page shows, the fly box
// page's cells and its slide in and out, and the fly card.
//
// The button numbers are those of the button table; the actions of the
// buttons are run by the fishing-screen controls.
#include <cstdint>

// Button numbers.
enum : int {
    kBtnNextSite = 0,
    kBtnPreviousSite = 1,
    kBtnHelp = 2,
    kBtnOptions = 3,
    kBtnQuit = 4,
    kBtnFlyBox = 5,
    kBtnDressing = 6,
    kBtnLeader = 7,
    kBtnShot = 8,
    kBtnRods = 9,
    kBtnYes = 10,
    kBtnNo = 11,
    kBtnFlyBoxOk = 12,
    kBtnNextBoxPage = 13,
    kBtnPreviousBoxPage = 14,
    kBtnCheckHatch = 15,
    kBtnSizeMarker = 16,
    kBtnHookSizeFirst = 17,  // 17..28: hook size 2, 4, .. 24
    kBtnHookSizeLast = 28,
    kBtnBuiltInBoxFirst = 29,  // 29..38: fly box 0..8 and 10
    kBtnBuiltInBoxLast = 38,
    kBtnOptionsFirst = 39,  // 39..73: the options page
    kBtnOptionTitlesLast = 48,
    kBtnSkillFirst = 49,
    kBtnCastAidOn = 52,
    kBtnCastAidOff = 53,
    kBtnResolutionFirst = 54,
    kBtnFullScreenOn = 57,
    kBtnFullScreenOff = 58,
    kBtnPreserveOn = 59,
    kBtnPreserveOff = 60,
    kBtnLineVisibilityFirst = 61,
    kBtnJoystickOn = 64,
    kBtnJoystickOff = 65,
    kBtnForceOn = 66,
    kBtnForceOff = 67,
    kBtnAdviceOn = 68,
    kBtnAdviceOff = 69,
    kBtnFlyFilterFirst = 70,
    kBtnOptionsOk = 73,
    kBtnOptionsLast = 73,
    kBtnFloatant = 74,
    kBtnRecondition = 75,
    kBtnLeaderOk = 76,  // 76..94: the leader page
    kBtnLeaderTitle = 77,
    kBtnLeaderLengthFirst = 78,  // 78..83: 90 .. 120 inches
    kBtnTippetFirst = 84,        // 84..94: tippet X -2 .. 8
    kBtnLeaderLast = 94,
    kBtnShotTitle = 95,  // 95..108: the shot page
    kBtnShotFirst = 96,  // 96..99: 0..3 split shot
    kBtnIndicatorTitle = 100,
    kBtnIndicatorFirst = 101,  // 101..107: no indicator, 1..6 ft
    kBtnShotOk = 108,
    kBtnRodLengthTitle = 109,  // 109..133: the rods page
    kBtnRodLengthFirst = 110,  // 110..115: 90 .. 120 inches
    kBtnRodWeightTitle = 116,
    kBtnRodWeightFirst = 117,  // 117..129: weight 2..12, 14, 16
    kBtnLineTitle = 130,
    kBtnFloatingLine = 131,
    kBtnSinkingLine = 132,
    kBtnRodsOk = 133,
    kBtnBoxFileFirst = 134,  // one per fly box file, two columns of 16
};
inline constexpr int kMaxBoxFileButtons = 32;

// Loads every panel button for the current screen width (positions are
// layout pixels scaled by W / 1024), including one captioned button per fly
// box file, and the pointer sprite. Buttons whose pictures are missing are
// left out. A hook size outside the tied fly's sizes (a new player's size
// 10 on the fly kept from before) comes into them first, as tying a fly on
// does, so that the size marker always rings a size button. The panel is
// then arranged for its current state.
void LayOutPanelButtons();

// Shows and hides the panel's buttons for the open page.
void ArrangePanel();

// The hook-size buttons the tied fly allows. Without a fly tied on all of
// them, ok and the size marker are hidden, so the box cannot be closed
// before a fly is chosen.
void ShowHookSizeButtons();

// Fills the fly box page's six cells for the tackle's fly box and page and
// the FLYFILTER setting, and loads the first picture of each cell into a
// free image slot (TacklePanel's cellImage). Returns the page shown.
int FillFlyBoxCells(int page);

// The fly box page's slide, each frame while the page is open, after its
// display (w0: the width of the box picture).
void FlyBoxSlideStep(bool shiftHeld);

// The fly card for the cell under the pointer (0..5 holding a fly): the
// card at the top left with the fly's name, class and food type. The card
// and the font keep their own pixel size, so the texts stand at the card's
// own pixels at every screen width. Nothing for any other cell.
void DrawFlyCard(int cell);

// What the sampling net brought up, once the box is fully in: the netted
// natural's name and kind on the box's top rim, right-aligned under the
// natural's picture. Nothing while nothing is netted or its picture is missing.
void DrawNettedNaturalName();

// The give-up question (while quitConfirm is set): its picture centred
// across the screen, its top 80 layout pixels above the middle, over the
// yes and no buttons.
void DrawGiveUpQuestion();

// Pans of the panel's sounds in category 1.
inline constexpr int kOpenBoxPan = -10000;
inline constexpr int kCloseBoxPan = -5000;
inline constexpr int kNextPagePan = -1000;
inline constexpr int kPreviousPagePan = -4000;
