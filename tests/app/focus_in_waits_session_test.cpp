// Another window takes the focus while the game waits inside a frame (the
// pause on the water, the splash page's wait for a key): through the
// program's own start-up and loop, with the focus, the keys and the close
// button as window events on a timeline. The keyboard lost with the focus
// comes back with it, the close button quits from inside the wait, and the
// log has one line for the loss however long it lasted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "fish/fishing_screen.h"
#include "fish/visit.h"
#include "screens/menus.h"
#include "screens/screens.h"
#include "support/event_timeline.h"
#include "support/wait_session.h"

namespace {

class FocusInWaits : public WaitSession {
  protected:
    void ToTheWater() {
        ASSERT_NO_FATAL_FAILURE(MenuToTheWater());
        ASSERT_FALSE(FishingPaused());
    }
    // P pressed for the next frame: its fishing loop pauses the game, and the
    // frame then waits, the timeline playing meanwhile.
    void PauseInto(EventTimeline& timeline) {
        timeline.Key(100, SDL_SCANCODE_P, false);
        PushKey(SDL_SCANCODE_P, true);
        StepThroughWait();
    }
};

}  // namespace

TEST_F(FocusInWaits, PausedThenAnotherWindowThenBackAndPResumes) {
    StartOn(kScreenMainMenu);
    ASSERT_NO_FATAL_FAILURE(ToTheWater());
    ASSERT_FALSE(dir.exists("log.txt"));
    const double clock = Frame().gameClock;
    {
        EventTimeline timeline;
        // Away for three seconds, then the focus back and P.
        timeline.Window(500, SDL_WINDOWEVENT_FOCUS_LOST)
            .Window(3500, SDL_WINDOWEVENT_FOCUS_GAINED)
            .Key(4000, SDL_SCANCODE_P, true)
            .Key(4050, SDL_SCANCODE_P, false);
        PauseInto(timeline);
        ASSERT_FALSE(quit);
        EXPECT_FALSE(FishingPaused());
        EXPECT_FALSE(PausePictureUp());
        EXPECT_GE(EventTimeline::Now(), 4050u);
        EXPECT_EQ(Frame().gameClock, clock) << "the clock ran while paused";
        // Play goes on with the keyboard that came back.
        angler.Frames(3);
        EXPECT_EQ(State(), kScreenFishing);
        EXPECT_GT(Frame().gameClock, clock);
        PushKey(SDL_SCANCODE_G, true);
        Step();
        EXPECT_EQ(Frame().keys, kKeyG);
        PushKey(SDL_SCANCODE_G, false);
        Step();
    }
    EXPECT_EQ(dir.read("log.txt"), "dierna\n") << "one line for one loss";
}

TEST_F(FocusInWaits, TheCloseButtonQuitsWhilePaused) {
    StartOn(kScreenMainMenu);
    ASSERT_NO_FATAL_FAILURE(ToTheWater());
    EventTimeline timeline;
    timeline.Window(300, SDL_WINDOWEVENT_FOCUS_LOST).Close(600);
    PauseInto(timeline);
    EXPECT_EQ(State(), kScreenQuitting);
    EXPECT_LT(EventTimeline::Now(), 1000u);
    EXPECT_FALSE(Step()) << "the loop ends at the quit";
    EXPECT_EQ(exitCode, 0);
}

TEST_F(FocusInWaits, TheSplashPageWaitsForAKeyTypedAfterTheFocusCameBack) {
    StartOn(kScreenSplashPage);
    EventTimeline timeline;
    timeline.Window(200, SDL_WINDOWEVENT_FOCUS_LOST)
        .Window(1200, SDL_WINDOWEVENT_FOCUS_GAINED)
        .Key(1500, SDL_SCANCODE_G, true)
        .Key(1550, SDL_SCANCODE_G, false);
    for (int i = 0; i < 5 && State() == kScreenSplashPage && StepThroughWait(); ++i) {
    }
    EXPECT_EQ(State(), kScreenSignIn);
    // The key ended the wait, not its five seconds.
    EXPECT_GE(EventTimeline::Now(), 1500u);
    EXPECT_LT(EventTimeline::Now(), 2500u);
    EXPECT_EQ(dir.read("log.txt"), "dierna\n");
}
