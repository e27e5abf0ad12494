/*
 * Holds the state the screens share: the host the app hands in, and a bit mask of the screens that
 * have built themselves. A screen builds its pictures and buttons, then sets its bit; ResetScreens
 * clears the mask, so a screen that checks its bit on the next draw builds itself again.
 */
#include "screens/screens.h"

#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace {

struct ScreensModule {
    ScreenHost host;
    uint32_t setUp = 0;  // one bit per screen number
};
ScreensModule gScreens;

bool ValidScreen(int screen) {
    return screen >= 0 && screen < kScreenCount;
}

}  // namespace

void SetScreenHost(const ScreenHost& host) {
    gScreens.host = host;
}

const ScreenHost& CurrentScreenHost() {
    return gScreens.host;
}

int CurrentScreen() {
    return gScreens.host.screenState ? *gScreens.host.screenState : 0;
}

void GoToScreen(int screen) {
    // A quit from inside a wait is final: the screen that waited goes nowhere.
    if (!gScreens.host.screenState || *gScreens.host.screenState == kScreenQuitting) return;
    // An unknown number is ignored and the current screen keeps running.
    if (ValidScreen(screen)) *gScreens.host.screenState = screen;
}

bool ScreenSetUp(int screen) {
    // The range is tested before the shift. Screen 3 is bit 3: a mask of 8 shifted down by 3
    // leaves 1.
    return ValidScreen(screen) && (gScreens.setUp >> screen & 1u) != 0;
}

void MarkScreenSetUp(int screen) {
    if (ValidScreen(screen)) gScreens.setUp |= 1u << screen;
}

void ResetScreens() {
    gScreens.setUp = 0;
    CurrentVisit().setUpDone = false;
    ReleaseAllButtons();
    ReleasePointer();
    FreeAll();
}

void SetMenuFont() {
    const int w = GraphicsScreenWidth();
    if (w == 1024)
        SetFont("images\\easciil.bmp", 16, 28, "", 1);
    else if (w == 800)
        SetFont("images\\easciim.bmp", 12, 21, "", 1);
    else
        SetFont("images\\easciis.bmp", 8, 14, "", 1);
}

void ResetScreensState() {
    gScreens = ScreensModule{};
}
