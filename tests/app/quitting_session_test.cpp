// Shift+Escape the way a person presses it, Shift first and Escape a moment
// later, on the intro, in the splash page's wait and in the pause on the
// water: through the program's own start-up and loop. Shift alone is no key
// that skips or ends anything, and the quit lets go of what the game holds
// in its own order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "content/flies.h"
#include "fish/fishing_screen.h"
#include "fish/visit.h"
#include "platform/display.h"
#include "platform/input.h"
#include "screens/help_intro.h"
#include "screens/menus.h"
#include "screens/screens.h"
#include "support/event_timeline.h"
#include "support/wait_session.h"

namespace {

class Quitting : public WaitSession {
  protected:
    void ExpectQuit() {
        EXPECT_EQ(State(), kScreenQuitting);
        int code = -1;
        EXPECT_TRUE(QuitPosted(code));
        EXPECT_EQ(code, 0);
    }
};

}  // namespace

TEST_F(Quitting, ShiftThenEscapeOnTheIntroQuits) {
    StartOn(-1);
    ASSERT_TRUE(Until(kScreenIntro, 5));
    // Past the frames in which only a click, Escape or Space skips it.
    angler.Frames(40);
    ASSERT_EQ(State(), kScreenIntro);
    ASSERT_GT(CurrentIntro().frame, 26);
    PushKey(SDL_SCANCODE_LSHIFT, true);
    angler.Frames(3);
    EXPECT_EQ(State(), kScreenIntro) << "Shift alone skipped the intro";
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Step();
    ExpectQuit();
}

// Escape tapped quickly over a held Shift, down and up again before the
// next frame or wait step reads the keys, still quits: on a menu between two
// frames, and inside the splash page's wait.
TEST_F(Quitting, AQuickEscapeTapOverAHeldShiftQuits) {
    StartOn(kScreenMainMenu);
    ASSERT_TRUE(Until(kScreenMainMenu, 20));
    angler.Frames(2);
    PushKey(SDL_SCANCODE_LSHIFT, true);
    angler.Frames(2);
    ASSERT_EQ(State(), kScreenMainMenu);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    Step();
    ExpectQuit();
}

TEST_F(Quitting, AQuickEscapeTapOverAHeldShiftEndsTheSplashWaitInAQuit) {
    StartOn(kScreenSplashPage);
    EventTimeline timeline;
    timeline.Key(300, SDL_SCANCODE_LSHIFT, true).Tap(600, SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 5 && State() == kScreenSplashPage && StepThroughWait(); ++i) {
    }
    ExpectQuit();
    EXPECT_LT(EventTimeline::Now(), 1000u);
}

TEST_F(Quitting, ShiftThenEscapeEndsTheSplashPageWaitInAQuit) {
    StartOn(kScreenSplashPage);
    EventTimeline timeline;
    timeline.Key(300, SDL_SCANCODE_RSHIFT, true).Key(600, SDL_SCANCODE_ESCAPE, true);
    for (int i = 0; i < 5 && State() == kScreenSplashPage && StepThroughWait(); ++i) {
    }
    ExpectQuit();
    EXPECT_LT(EventTimeline::Now(), 1000u);
    EXPECT_FALSE(Step());
}

TEST_F(Quitting, ShiftThenEscapeQuitsFromThePause) {
    StartOn(kScreenMainMenu);
    ASSERT_NO_FATAL_FAILURE(MenuToTheWater());
    EventTimeline timeline;
    timeline.Key(100, SDL_SCANCODE_P, false)
        .Key(300, SDL_SCANCODE_LSHIFT, true)
        .Key(500, SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_P, true);
    StepThroughWait();
    ExpectQuit();
    EXPECT_LT(EventTimeline::Now(), 1000u);
}

namespace {

// The quit's calls out, in the order they come.
std::vector<std::string> gCalls;
FrameHooks gReal;

}  // namespace

TEST_F(Quitting, TheQuitLetsGoOfFliesAndDisplayInItsOwnOrder) {
    dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=YES\n");
    StartOn(kScreenMainMenu);
    ASSERT_TRUE(Until(kScreenMainMenu, 20));
    angler.Frames(2);
    ASSERT_GT(flyCatalogueCount(), 0);
    ASSERT_TRUE(DisplayIsFullScreen());
    // Each call the quit makes, recorded on its way to the game's own.
    gCalls.clear();
    gReal = Hooks();
    FrameHooks& h = Hooks();
    if (h.clearAndShowScreen)
        h.clearAndShowScreen = [] { gCalls.push_back("clear and show"), gReal.clearAndShowScreen(); };
    if (h.freeAllPictures) h.freeAllPictures = [] { gCalls.push_back("pictures"), gReal.freeAllPictures(); };
    if (h.freeFlyList) h.freeFlyList = [] { gCalls.push_back("fly list"), gReal.freeFlyList(); };
    if (h.restoreDisplayMode)
        h.restoreDisplayMode = [] {
            gCalls.push_back(InputNeedsInitialization() ? "display after input" : "display");
            gReal.restoreDisplayMode();
        };
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Step();
    ExpectQuit();
    // The frame frees the pictures for Shift+Escape, then the quit itself.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"pictures", "clear and show", "pictures", "fly list", "display"}));
    EXPECT_EQ(flyCatalogueCount(), 0);
    EXPECT_FALSE(DisplayIsFullScreen());
    EXPECT_TRUE(InputNeedsInitialization()) << "input is shut down last";
    Hooks() = gReal;
}
