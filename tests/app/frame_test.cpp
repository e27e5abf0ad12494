/*
 * Runs the frame code on a fake clock with injected SDL events and checks what one pass of the
 * loop does. The fixture starts the platform and input, puts the frame state in its running phase
 * and clears the registered screens and hooks, so a test registers what it needs, sets the screen
 * state and then calls RunFrame or MessageLoopStep. Small counting routines stand in for the
 * screens; they share one file-wide record, which also feeds answers such as "paused" back into
 * the frame. The later tests cover waiting for keys, the log files, the sound switch on the
 * command line and the content check at the next start, with files going to a temporary program
 * folder.
 */
#include "app/frame.h"

#include <gtest/gtest.h>

#include "app/logs.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

// Kept at file scope because the counting routines and lambdas below capture nothing and can reach
// a test's results only this way. SetUp puts it back to zeros, so counts don't carry over between
// tests.
struct Calls {
    int input = 0, draw = 0, loop = 0, controls = 0, sounds = 0, takesReset = 0;
    // Answers handed to the frame, not counts: a test sets them, the fishing hooks return them,
    // and clearPause writes paused back to false, which is how a test sees that the frame ended
    // the pause.
    bool paused = false, quitConfirm = false;
} calls;

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartPlatform());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_EQ(InitializeInput(false), 1);
        ResetFrameState();
        // In phase 1 a frame runs its screen at once. Phase 2 would spend the first frame on the
        // wait for keys, as the run phase test shows.
        Frame().runPhase = 1;
        ClearScreens();
        Hooks() = FrameHooks{};
        ClearQuitForTests();
        calls = Calls{};
        UseFakeClock(1000);
    }
    void TearDown() override {
        ReleaseInput();
        SetClockDriver(nullptr);
        ClearQuitForTests();
        ClearScreens();
    }
    TempProgramFolder dir;
};

void CountingInput() {
    ++calls.input;
}
void CountingDraw() {
    ++calls.draw;
}
// Changes the screen in the middle of a frame, between the input and drawing steps, to show that
// the drawing routine of the screen just left is not called.
void SwitchingInput() {
    ++calls.input;
    Frame().screenState = kScreenMainMenu;
}

FishingScreenHooks CountingFishing() {
    FishingScreenHooks f;
    f.fishingLoop = [] { ++calls.loop; };
    f.fishingControls = [] { ++calls.controls; };
    f.paused = [] { return calls.paused; };
    f.clearPause = [] { calls.paused = false; };
    f.quitConfirm = [] { return calls.quitConfirm; };
    f.resetTakesInCycle = [] { ++calls.takesReset; };
    return f;
}

}  // namespace

TEST_F(FrameTest, LimiterHoldsFramesToAtLeast34Ms) {
    struct Case {
        uint32_t elapsedBefore;
        uint32_t expectedSleep;
    } cases[] = {{0, 34}, {10, 24}, {33, 1}, {34, 0}, {100, 0}};
    // The sleep is what is left of 34 ms: with 10 ms gone it is 24, and from 34 ms on it is 0,
    // with no negative remainder for a late frame. The clock restarts for each case because the
    // expected sleeps are not running totals.
    for (const auto& c : cases) {
        UseFakeClock(5000);
        Frame().limiterTick = 5000 - c.elapsedBefore;
        FrameLimiter();
        EXPECT_EQ(FakeClockSleptMs(), c.expectedSleep) << c.elapsedBefore;
        // The tick is taken after the sleep, so the next frame is measured from the end of this
        // one's wait.
        EXPECT_EQ(Frame().limiterTick, FakeClockNow());
    }
}

TEST_F(FrameTest, ScreensRunInputThenDrawAndUnknownValuesRunNothing) {
    RegisterScreen(kScreenMainMenu, CountingInput, CountingDraw);
    RegisterScreen(kScreenOptions, SwitchingInput, CountingDraw);
    Frame().screenState = kScreenMainMenu;
    RunFrame();
    EXPECT_EQ(calls.input, 1);
    EXPECT_EQ(calls.draw, 1);
    // An input routine that switches screens suppresses the old drawing routine.
    Frame().screenState = kScreenOptions;
    RunFrame();
    EXPECT_EQ(calls.input, 2);
    EXPECT_EQ(calls.draw, 1);
    EXPECT_EQ(Frame().screenState, kScreenMainMenu);
    // No screen is registered under these values, so the frame must pass over them, the negative
    // and the very large one included, and leave both counts as they were.
    for (int unknown : {2, 8, 24, 26, -1, 1000}) {
        Frame().screenState = unknown;
        RunFrame();
    }
    EXPECT_EQ(calls.input, 2);
    EXPECT_EQ(calls.draw, 1);
}

TEST_F(FrameTest, RunPhasesBeforeScreensRun) {
    // A screen may have no drawing routine; the frame has to accept the null.
    RegisterScreen(kScreenMainMenu, CountingInput, nullptr);
    Frame().screenState = kScreenMainMenu;
    Frame().runPhase = 0;
    // Enter before the first frame makes the frame wait for the keys to come up.
    OnWindowCommand(kCommandEnter);
    EXPECT_EQ(Frame().runPhase, 2);
    // This frame is used up by moving from phase 2 to phase 1. The screen's input routine first
    // runs in the frame after it, so the Enter that started the game doesn't reach the screen.
    RunFrame();
    EXPECT_EQ(Frame().runPhase, 1);
    EXPECT_EQ(calls.input, 0);
    RunFrame();
    EXPECT_EQ(calls.input, 1);
    // Enter while running is no command for the frame.
    OnWindowCommand(kCommandEnter);
    EXPECT_EQ(Frame().runPhase, 1);
}

TEST_F(FrameTest, ShiftEscapeQuitsFromEveryScreenEscapeAloneDoesNot) {
    Hooks().stopAllSounds = [] { ++calls.sounds; };
    RegisterFishingScreen(CountingFishing());
    SetWindowCallbacks(WindowCallbacks{OnWindowCommand, OnWindowDestroy, nullptr});
    int code = -1;

    Frame().screenState = kScreenFishing;
    PushKey(SDL_SCANCODE_ESCAPE, true);
    RunFrame();
    EXPECT_EQ(Frame().screenState, kScreenFishing);
    EXPECT_FALSE(QuitPosted(code));
    EXPECT_EQ(calls.sounds, 1);  // Escape stops the playing sounds
    EXPECT_EQ(calls.loop, 1);
    PushKey(SDL_SCANCODE_ESCAPE, false);

    // Of these, the fishing screen alone is registered here, so the quit can't depend on a
    // screen's own routines. The posted quit is cleared in each round, or the first round's would
    // satisfy the later ones.
    for (int screen : std::initializer_list<int>{kScreenFishing, kScreenMainMenu, kScreenSignIn, 99}) {
        ClearQuitForTests();
        Frame().screenState = screen;
        PushKey(SDL_SCANCODE_RSHIFT, true);
        PushKey(SDL_SCANCODE_ESCAPE, true);
        RunFrame();
        EXPECT_EQ(Frame().screenState, kScreenQuitting) << screen;
        EXPECT_TRUE(QuitPosted(code));
        EXPECT_EQ(code, 0);
        PushKey(SDL_SCANCODE_ESCAPE, false);
        PushKey(SDL_SCANCODE_RSHIFT, false);
        // The two releases above are queued but no frame polls them in this round, so input is
        // started again before the next one.
        InitializeInput(false);
    }
    EXPECT_EQ(calls.loop, 1);  // the fishing loop never ran after Shift+Escape
    // TearDown doesn't touch the window callbacks, so they are taken off here.
    SetWindowCallbacks(WindowCallbacks{});
}

TEST_F(FrameTest, FishingFramesAdvanceTheClockUnlessTheQuestionIsUp) {
    RegisterFishingScreen(CountingFishing());
    Frame().screenState = kScreenFishing;
    // Each fishing frame adds 0.04 s to the game clock, so 25 frames make 1.0 s. With the quit
    // question up the clock stands still, but the controls still run, giving 26 calls.
    for (int i = 0; i < 25; ++i) RunFrame();
    EXPECT_NEAR(Frame().gameClock, 1.0, 1e-9);
    EXPECT_EQ(calls.controls, 25);
    calls.quitConfirm = true;
    RunFrame();
    EXPECT_NEAR(Frame().gameClock, 1.0, 1e-9);
    EXPECT_EQ(calls.controls, 26);
    calls.quitConfirm = false;
    // The 120 s window of takes wraps after its 3001st step.
    Frame().takeCycle = 119.97;
    // One step takes 119.97 to 120.01, past the window's end; the cycle then restarts at exactly
    // 0, without carrying over the 0.01.
    RunFrame();
    EXPECT_EQ(calls.takesReset, 1);
    EXPECT_EQ(Frame().takeCycle, 0.0);
}

TEST_F(FrameTest, PauseLeftOnlyByEscapeOrP) {
    RegisterFishingScreen(CountingFishing());
    Frame().screenState = kScreenFishing;
    calls.paused = true;
    // Frame one: the limiter ends at 34 ms, then G is pressed during the pause wait.
    // Frame two: G comes up, then P goes down and up.
    KeyTimeline timeline({{60, SDL_SCANCODE_G, true},
                          {70, SDL_SCANCODE_G, false},
                          {200, SDL_SCANCODE_P, true},
                          {260, SDL_SCANCODE_P, false}});
    RunFrame();
    EXPECT_TRUE(calls.paused);
    EXPECT_EQ(calls.controls, 0);
    EXPECT_EQ(Frame().gameClock, 0.0);
    // P goes down at 200 ms but the frame lasts until at least 260, when it comes up. The key
    // state is cleared as well, so the press that ended the pause isn't left for the controls of
    // the next frame.
    RunFrame();
    EXPECT_FALSE(calls.paused);
    EXPECT_GE(KeyTimeline::Now(), 260u);
    EXPECT_EQ(calls.controls, 0);  // the frame that unpauses runs no controls
    EXPECT_EQ(Frame().keys, 0u);
    EXPECT_EQ(Frame().noKeyHeld, 0);
    RunFrame();
    EXPECT_EQ(calls.controls, 1);
    EXPECT_NEAR(Frame().gameClock, 0.04, 1e-12);
}

TEST_F(FrameTest, WaitForKeyOrClickOnTheFakeClock) {
    // Only keys of the key mask count (G, D, Space here); nothing pressed: the whole limit passes.
    UseFakeClock(0);
    EXPECT_GE(WaitForKeyOrClick(5), 5000u);
    EXPECT_LT(WaitForKeyOrClick(5), 5002u);
    {
        // A key 300 ms in ends the wait there.
        KeyTimeline timeline({{300, SDL_SCANCODE_G, true}});
        const uint32_t waited = WaitForKeyOrClick(5);
        EXPECT_GE(waited, 300u);
        EXPECT_LT(waited, 310u);
    }
    {
        // A key held at entry must come up first; a new press then ends the wait.
        KeyTimeline timeline({{100, SDL_SCANCODE_G, false}, {400, SDL_SCANCODE_D, true}});
        // G is still down from the block before. Its release at 100 ms doesn't end the wait; the
        // press of D at 400 does.
        const uint32_t waited = WaitForKeyOrClick(5);
        EXPECT_GE(waited, 400u);
        EXPECT_LT(waited, 410u);
        PushKey(SDL_SCANCODE_D, false);
    }
    {
        // Held past the limit: the wait ends at the limit.
        KeyTimeline timeline({{10, SDL_SCANCODE_SPACE, true}});
        // The poll takes in the release of D, and the 10 ms sleep brings the timeline to the press
        // of Space, so the key is already down when the wait starts.
        PollKeyboard();
        SleepMs(10);
        const uint32_t start = KeyTimeline::Now();
        const uint32_t waited = WaitForKeyOrClick(1);
        EXPECT_GE(waited, 1000u);
        EXPECT_LT(waited, 1010u);
        EXPECT_GE(KeyTimeline::Now() - start, 1000u);
        PushKey(SDL_SCANCODE_SPACE, false);
    }
    // Takes in the release of Space first; a key still held would have to come up before the click
    // could count.
    PollKeyboard();
    UseFakeClock(0);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    EXPECT_LT(WaitForKeyOrClick(5), 10u);
}

TEST_F(FrameTest, TwoFatalErrorsAppendInOrder) {
    DeleteLogFiles();
    dir.write("loga.txt", "old");
    dir.write("logb.txt", "old");
    dir.write("log.txt", "last run\n");
    DeleteLogFiles();
    EXPECT_FALSE(dir.exists("log.txt"));
    EXPECT_FALSE(dir.exists("loga.txt"));
    EXPECT_FALSE(dir.exists("logb.txt"));
    EXPECT_EQ(FatalError("eCC"), 0);
    EXPECT_EQ(Frame().screenState, kScreenQuitting);
    // A second error while the game is already quitting must add its line after the first, not
    // replace it.
    FatalError("Tried 10 times to reacquire- quitting");
    EXPECT_EQ(dir.read("log.txt"), "eCC\nTried 10 times to reacquire- quitting\n");
    int code = -1;
    EXPECT_TRUE(QuitPosted(code));
    EXPECT_EQ(code, 0);
}

TEST(CommandLine, OnlyTheExactWordTurnsSoundOff) {
    struct Case {
        std::vector<const char*> args;
        bool off;
    } cases[] = {
        {{"ombrix", "soundoff"}, true},
        {{"ombrix", "SOUNDOFF"}, false},
        {{"ombrix", "soundoff "}, false},
        {{"ombrix", "soundoff", ""}, false},
        {{"ombrix"}, false},
        {{"ombrix", "sound", "off"}, false},
    };
    // The vector holds no null pointer after its last argument, so the command line must be read
    // by the count alone.
    for (auto& c : cases) {
        EXPECT_EQ(IsSoundOffCommand(
                      CommandLine(static_cast<int>(c.args.size()), const_cast<char**>(c.args.data()))),
                  c.off);
    }
}

TEST_F(FrameTest, InactiveWindowRunsNoFrameAndStopsTheClock) {
    RegisterFishingScreen(CountingFishing());
    Frame().screenState = kScreenFishing;
    int code = 0;
    ASSERT_TRUE(MessageLoopStep(code));
    EXPECT_EQ(calls.loop, 1);
    SetWindowActiveForTests(false);
    ASSERT_TRUE(MessageLoopStep(code));
    // The step returns true, so the program keeps running, yet no fishing loop is counted and the
    // clock stays at the 0.04 s of the first step.
    EXPECT_EQ(calls.loop, 1);
    EXPECT_NEAR(Frame().gameClock, 0.04, 1e-12);
    SetWindowActiveForTests(true);
    ASSERT_TRUE(MessageLoopStep(code));
    EXPECT_EQ(calls.loop, 2);
    QuitGame();
    EXPECT_FALSE(MessageLoopStep(code));
    EXPECT_EQ(code, 0);
}

TEST_F(FrameTest, ContentErrorScreenMarksTheRunAndTheNextStartChecks) {
    // Static so that the hook, a lambda without captures, can read it; set separately so that a
    // repeated run starts from true again.
    static bool pictureShown;
    pictureShown = true;
    Hooks().showFullScreenPicture = [](const char*) { return pictureShown; };
    RegisterFrameScreens();
    // The wait for a key is cut short by a key already pressed and released.
    Frame().screenState = kScreenContentError;
    KeyTimeline timeline({{50, SDL_SCANCODE_G, true}});
    RunFrame();
    EXPECT_EQ(Frame().screenState, kScreenQuitting);
    EXPECT_EQ(dir.read("errors_found_last_run.txt"), "\n");

    static int validations;
    validations = 0;
    StartHooks().validateAllContent = [] {
        ++validations;
        return std::string("content_errors.txt\nErrors were found in outing, fish or food files:\n\nBad.\n");
    };
    PushKey(SDL_SCANCODE_G, false);
    // The marker file is what triggers the validation. The check then removes it and writes the
    // returned text to the report as it stands.
    ContentCheckAfterFailedRun();
    EXPECT_EQ(validations, 1);
    EXPECT_FALSE(dir.exists("errors_found_last_run.txt"));
    EXPECT_EQ(dir.read("content_errors.txt"),
              "content_errors.txt\nErrors were found in outing, fish or food files:\n\nBad.\n");
    // Without the marker the check is skipped.
    ContentCheckAfterFailedRun();
    EXPECT_EQ(validations, 1);

    // A clean validation writes no file.
    RemoveFile("content_errors.txt");
    // The first check removed the marker, so without a new one the validation would be skipped and
    // the missing report would prove nothing.
    WriteErrorsFoundMarker();
    StartHooks().validateAllContent = [] {
        ++validations;
        return std::string();
    };
    ContentCheckAfterFailedRun();
    EXPECT_EQ(validations, 2);
    EXPECT_FALSE(dir.exists("content_errors.txt"));

    // A missing error picture quits at once and leaves no marker.
    pictureShown = false;
    ClearQuitForTests();
    RemoveFile("errors_found_last_run.txt");
    Frame().screenState = kScreenContentError;
    RunFrame();
    EXPECT_EQ(Frame().screenState, kScreenQuitting);
    EXPECT_FALSE(dir.exists("errors_found_last_run.txt"));
    // The fixture resets the frame hooks but not the start hooks, so the validation lambda is
    // removed here.
    StartHooks() = StartupHooks{};
}
