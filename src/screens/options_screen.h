#pragma once
// The options screen: twelve of the player's options as rows of picture
// buttons, one button per value, with a marker over the button of each
// current value. A click changes the option at once: the display options
// recreate the display, the input options restart the input devices, the
// fly filter rebuilds the fly list first. OK writes the player's profile
// and "settings.txt" and is the only way back to the main menu.
#include <string>

#include "content/settings.h"
#include "content/translations.h"

// The screen's buttons.
enum : int {
    kOptionSkillBeginner = 0,
    kOptionSkillExperienced = 1,
    kOptionSkillExpert = 2,
    kOptionCastAidOn = 3,
    kOptionCastAidOff = 4,
    kOption640 = 5,
    kOption800 = 6,
    kOption1024 = 7,
    kOptionFullscreenOn = 8,
    kOptionFullscreenOff = 9,
    kOptionNativeOn = 10,
    kOptionNativeOff = 11,
    kOptionLineNormal = 12,
    kOptionLineHigh = 13,
    kOptionLineExtraHigh = 14,
    kOptionJoystickOn = 15,
    kOptionJoystickOff = 16,
    kOptionForceOn = 17,
    kOptionForceOff = 18,
    kOptionAdviceOn = 19,
    kOptionAdviceOff = 20,
    kOptionFliesAll = 21,
    kOptionFliesStock = 22,
    kOptionFliesTied = 23,
    kOptionSubtitlesOn = 24,
    kOptionSubtitlesOff = 25,
    kOptionFlyMarkOn = 26,
    kOptionFlyMarkOff = 27,
    kOptionOk = 28,
};

// The rows, top to bottom.
enum : int {
    kOptionRowSkill = 0,
    kOptionRowCastAid,
    kOptionRowResolution,
    kOptionRowFullscreen,
    kOptionRowNative,
    kOptionRowLine,
    kOptionRowJoystick,
    kOptionRowForce,
    kOptionRowAdvice,
    kOptionRowFlies,
    kOptionRowSubtitles,
    kOptionRowFlyMark,
    kOptionRowCount
};

// The state machine's routines.
void OptionsInput();
void OptionsDraw();

// The scenic pictures the page draws one of behind its rows, tinted toward
// grey; with none (or an empty list) the page is drawn on black. The list
// outlives the screen. Set by the app.
void SetOptionsPictures(const ScenicPictures* pictures);

// The button of a row that carries the marker for these settings; -1 when
// the value has no button (a skill or a width the page does not offer).
int OptionsMarkedButton(const Settings& settings, int row);

// What the page says under its rows when the display could not be made
// full screen as asked: the mode refused, then what was set instead, as two
// lines split by a line break. Empty when the last display made was the one
// asked for.
std::string OptionsDisplayNotice();

// True once the whole page has been drawn and saved as the background;
// a click clears it so the next frame draws the page afresh.
bool OptionsPageDrawn();

// No pictures, the page to be drawn afresh (tests).
void ResetOptionsScreenState();
