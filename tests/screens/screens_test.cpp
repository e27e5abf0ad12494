/*
 * Checks that a screen's set-up flag stays on from MarkScreenSetUp until ResetScreens, which also
 * clears the visit's set-up flag and empties image slot 3. It then checks that GoToScreen ignores
 * a number with no screen.
 */
#include "screens/screens.h"

#include <gtest/gtest.h>

#include "fish/visit.h"
#include "platform/graphics.h"

TEST(Screens, SetUpFlagsLastUntilResetScreensWhichAlsoSetsTheVisitUpAgain) {
    ResetScreensState();
    ResetVisit();
    Surface back;
    ASSERT_TRUE(ResizeSurface(back, 64, 48));
    GraphicsReset();
    GraphicsSetUp(&back, nullptr);
    int screen = kScreenMainMenu;
    ScreenHost host;
    host.screenState = &screen;
    SetScreenHost(host);

    EXPECT_FALSE(ScreenSetUp(kScreenCatchResult));
    MarkScreenSetUp(kScreenCatchResult);
    MarkScreenSetUp(kScreenRecords);
    EXPECT_TRUE(ScreenSetUp(kScreenCatchResult));
    EXPECT_FALSE(ScreenSetUp(kScreenMainMenu));
    // The numbers just outside the range, -1 and kScreenCount, must answer false even while two
    // real screens are marked as set up.
    EXPECT_FALSE(ScreenSetUp(-1));
    EXPECT_FALSE(ScreenSetUp(kScreenCount));

    CurrentVisit().setUpDone = true;
    ASSERT_EQ(RegisterImage(3, "images\\pointer.bmp", 3, 1), 1);
    ResetScreens();
    EXPECT_FALSE(ScreenSetUp(kScreenCatchResult));
    EXPECT_FALSE(ScreenSetUp(kScreenRecords));
    EXPECT_FALSE(CurrentVisit().setUpDone);
    EXPECT_EQ(ImageSlotAt(3).state, kImageEmpty);

    GoToScreen(kScreenRecords);
    EXPECT_EQ(CurrentScreen(), kScreenRecords);
    GoToScreen(kScreenCount);  // no such screen: stays
    EXPECT_EQ(CurrentScreen(), kScreenRecords);
    ResetScreensState();
    GraphicsReset();
}
