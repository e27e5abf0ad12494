#pragma once
// The real program in a test: its own start-up and message loop on the fake
// clock, in a temporary program folder linking the default pack, played
// only through keys, clicks and pointer moves by a scripted angler.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "fish/panel.h"
#include "fish/visit.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "screens/menus.h"
#include "support/angler.h"
#include "support/pack_folder.h"
#include "support/temp_folder.h"

class GameSession : public ::testing::Test {
  protected:
    void SetUp() override {
        StartSession();
        LinkPackInto(BROOKVANE_PACK_DIR, dir.path());
    }
    // The fake clock and no quit pending; the program folder is dir, empty.
    void StartSession() {
        ClearQuitForTests();
        UseFakeClock(1000);
    }
    void TearDown() override {
        unsetenv("BROOKVANE_START_SCREEN");
        StopGame();
        SetClockDriver(nullptr);
        ClearQuitForTests();
        SetPackFolder("");
    }

    // The program started without sound, straight on a screen (-1: from
    // its very beginning, the intro).
    void StartOn(int screen) {
        if (screen >= 0) setenv("BROOKVANE_START_SCREEN", std::to_string(screen).c_str(), 1);
        ASSERT_TRUE(StartGame("soundoff"));
    }
    // From the main menu to the water of the selection's first outing, its
    // visit set up.
    void MenuToTheWater() {
        ASSERT_TRUE(Until(kScreenMainMenu, 20));
        angler.Frames(2);
        ClickTo(kMainGoFishingButton, kScreenOutingSelect);
        angler.Frames(2);
        ClickTo(0, kScreenFishing);
        angler.Frames(5);
        ASSERT_TRUE(CurrentVisit().setUpDone);
    }

    // One turn of the program's loop; false once the game has quit.
    bool Step() {
        if (quit) return false;
        if (!MessageLoopStep(exitCode)) quit = true;
        return !quit;
    }
    int State() const { return Frame().screenState; }
    // Turns of the loop until the screen is the one wanted (or the budget
    // runs out); true when it is.
    bool Until(int screen, int frames = 300) {
        for (int i = 0; i < frames && State() != screen && Step(); ++i) {
        }
        return State() == screen;
    }
    // A click, then turns of the loop until the screen is the one wanted.
    void ClickTo(int button, int screen) {
        angler.Click(button);
        ASSERT_TRUE(Until(screen)) << "button " << button << " led to screen " << State();
    }
    // The panel is up when a visit begins; Space puts it away and gives the
    // pointer to the rod.
    void PanelAway() {
        if (Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
        ASSERT_FALSE(Panel().panelOpen);
    }
    void PanelUp() {
        if (!Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
        ASSERT_TRUE(Panel().panelOpen);
    }

    TempProgramFolder dir;
    Angler angler{[this] { Step(); }, [] { return Frame().screenState; }};
    int exitCode = -1;
    bool quit = false;
};
