#include "screens/screens.h"

#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"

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
    if (gScreens.host.screenState && ValidScreen(screen)) *gScreens.host.screenState = screen;
}

bool ScreenSetUp(int screen) {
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

void ResetScreensState() {
    gScreens = ScreensModule{};
}
