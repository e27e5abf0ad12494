#pragma once
// The screens of the game by number: the state machine runs the screen
// whose number ScreenState holds, and any screen may hand over to another
// by writing its number there.

// Screen numbers.
enum : int {
    kScreenStart = 0,
    kScreenSplashPage = 1,
    kScreenMainMenu = 3,
    kScreenSignIn = 4,
    kScreenOutingSelect = 5,
    kScreenSpeciesPick = 6,
    kScreenOptions = 7,
    kScreenFishing = 14,
    kScreenChallengeIntro = 16,
    kScreenChallengeResult = 17,
    kScreenRecords = 18,
    kScreenCatchResult = 19,
    kScreenContentError = 20,
    kScreenHelp = 21,
    kScreenIntro = 22,
    kScreenFlyTying = 23,
    kScreenQuitting = 25,
};
constexpr int kScreenCount = 26;
