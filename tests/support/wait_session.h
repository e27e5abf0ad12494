#pragma once
// A session for the waits inside a frame (the pause, the splash page's wait):
// nothing left over from an earlier test's screens or pause, a windowed
// 1024 x 768 game, and a step of the loop that fails the test, instead of
// hanging, when a wait outlives the event timeline.
#include <gtest/gtest.h>

#include "fish/fishing_screen.h"
#include "screens/screens.h"
#include "support/event_timeline.h"
#include "support/game_session.h"

class WaitSession : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        ResetFishingScreen();
        ResetScreensState();
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
    }
    // One turn of the loop, which must not be held by a wait for good.
    bool StepThroughWait() {
        try {
            return Step();
        } catch (const WaitOutlived&) {
            ADD_FAILURE() << "the wait never ended (fake time " << EventTimeline::Now() << " ms)";
            quit = true;
            return false;
        }
    }
};
