// The fishing screen's pause and single-step through the real frame loop:
// each key press while single-stepping shows exactly one new frame, and the
// game clock stands still until Escape or P.
#include <gtest/gtest.h>

#include "app/fishing.h"
#include "app/frame.h"
#include "content/settings.h"
#include "fish/fishing_screen.h"
#include "fish/visit.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/window.h"
#include "support/sdl_events.h"

namespace {

int gFlips = 0;

class FishingPause : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartPlatform());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_EQ(InitializeInput(false), 1);
        ResetFrameState();
        Frame().runPhase = 1;
        ClearScreens();
        Hooks() = FrameHooks{};
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(back, 1024, 768));
        GraphicsSetUp(&back, [](const Surface&) { ++gFlips; });
        SetProgramFolder(BROOKVANE_PACK_DIR);
        ResetSettingsState();
        GameSettings().hasFished = 1;
        ResetVisit();
        ResetFishingScreen();
        ConnectFishingScreen();
    }
    void TearDown() override {
        ResetFishingScreen();
        ResetVisit();
        ClearScreens();
        FreeAll();
        GraphicsReset();
        ReleaseInput();
        SetClockDriver(nullptr);
        SetProgramFolder(".");
    }
    Surface back;
};

}  // namespace

TEST_F(FishingPause, SingleStepShowsOneFramePerKeyAndHoldsTheClock) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    StartVisit();
    ASSERT_EQ(Frame().screenState, kScreenFishing);
    KeyTimeline timeline({{200, SDL_SCANCODE_LSHIFT, true},
                          {210, SDL_SCANCODE_4, true},
                          {300, SDL_SCANCODE_4, false},
                          {310, SDL_SCANCODE_LSHIFT, false},
                          {500, SDL_SCANCODE_G, true},
                          {520, SDL_SCANCODE_G, false},
                          {700, SDL_SCANCODE_G, true},
                          {720, SDL_SCANCODE_G, false},
                          {900, SDL_SCANCODE_P, true},
                          {920, SDL_SCANCODE_P, false}});
    // Frames run until Shift+4 reaches the keyboard.
    int frames = 0;
    while (!FishingPaused() && frames++ < 20) RunFrame();
    ASSERT_TRUE(FishingPaused());
    EXPECT_FALSE(PausePictureUp());  // single-step has no picture
    const double clock = Frame().gameClock;
    EXPECT_GE(KeyTimeline::Now(), 500u);  // that frame waited for the next key

    // Two key presses, two frames; the water moves one step each.
    for (int press = 0; press < 2; ++press) {
        const int flips = gFlips;
        const double phase = WaterPhase();
        RunFrame();
        EXPECT_EQ(gFlips, flips + 1) << press;
        EXPECT_NE(WaterPhase(), phase) << press;
        EXPECT_EQ(Frame().gameClock, clock) << press;
    }
    // The second of them was ended by P: play goes on with the clock.
    EXPECT_FALSE(FishingPaused());
    RunFrame();
    EXPECT_NEAR(Frame().gameClock, clock + 0.04, 1e-12);
}
