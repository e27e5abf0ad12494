#pragma once
// The real program in a test: its own start-up and message loop on the fake
// clock, in a temporary program folder linking the default pack, played
// only through keys, clicks and pointer moves by a scripted angler.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/startup.h"
#include "fish/panel.h"
#include "platform/clock.h"
#include "platform/window.h"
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
        StopGame();
        SetClockDriver(nullptr);
        ClearQuitForTests();
        SetPackFolder("");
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
