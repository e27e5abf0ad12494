// A render device that loses what it showed, through the program's own
// start-up and message loop: the presenter hears of the reset from SDL's
// event, the graphics library restores its surfaces and empties the image
// store, and the frame's input poll has every screen load its pictures
// again, so the next frames show the screen as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "fish/panel.h"
#include "fish/visit.h"
#include "platform/graphics.h"
#include "screens/menus.h"
#include "support/game_session.h"

namespace {

class DisplayLossSession : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\nHAS FISHED=TRUE\n");
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }
    // Distinct colours in the rows from top to bottom of the back buffer.
    static size_t Colours(int top, int bottom) {
        const Surface* back = BackBuffer();
        std::set<uint16_t> colours;
        for (int y = top; y < bottom && y < back->height; ++y)
            for (int x = 0; x < back->width; ++x) colours.insert(back->at(x, y));
        return colours.size();
    }
    static void DeviceReset(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
};

TEST_F(DisplayLossSession, MainMenuDrawsAgainWithItsButtons) {
    ASSERT_TRUE(StartGame("soundoff"));
    ASSERT_TRUE(Until(kScreenMainMenu, 20));
    angler.Frames(3);
    const size_t menu = Colours(0, 768);
    ASSERT_GT(menu, 50u) << "the main menu is drawn";

    DeviceReset(SDL_RENDER_TARGETS_RESET);
    angler.Frames(5);
    EXPECT_GT(Colours(0, 768), menu / 2) << "the main menu after a reset";
    ClickTo(kMainGoFishingButton, kScreenOutingSelect);
}

TEST_F(DisplayLossSession, WaterDrawsAgainOnTheFishingScreen) {
    ASSERT_TRUE(StartGame("soundoff"));
    ASSERT_NO_FATAL_FAILURE(MenuToTheWater());
    // The water above the panel.
    const size_t water = Colours(0, 400);
    ASSERT_GT(water, 200u) << "the water is drawn";

    for (const Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(type);
        DeviceReset(type);
        angler.Frames(5);
        ASSERT_EQ(State(), kScreenFishing);
        EXPECT_TRUE(CurrentVisit().setUpDone);
        EXPECT_GT(Colours(0, 400), water / 2) << "the water after a reset";
    }
    // The panel's buttons came back with the water.
    angler.Click(kBtnFlyBox);
    angler.Frames(10);
    EXPECT_TRUE(Panel().flyBoxOpen);
}

}  // namespace
