#include "screens/tying_screen.h"

#include "screens/screens.h"
#include "tying/bench.h"

void FlyTyingInput() {
    // The first frame's input comes before the bench is set up.
    if (!ScreenSetUp(kScreenFlyTying)) return;
    const uint32_t* keys = CurrentScreenHost().keys;
    if (tyingBenchInput(keys ? *keys : 0)) GoToScreen(kScreenMainMenu);
}

void FlyTyingDraw() {
    if (!ScreenSetUp(kScreenFlyTying)) {
        ResetScreens();
        openTyingBench();
        MarkScreenSetUp(kScreenFlyTying);
    }
    drawTyingBench();
}
