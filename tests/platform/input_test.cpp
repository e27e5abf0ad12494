/*
 * Drives the input layer with made-up SDL events and checks what a screen would read back from the
 * keyboard, mouse, joystick and force feedback. Keyboard and mouse events go through SDL's real
 * queue, so their order in a test is the order the input layer sees. A frame polls the keyboard,
 * then reads the mouse, then asks for a key press, and several rules here depend on that order.
 * Keyboard loss and force feedback are played by replacement function tables that keep their state
 * in globals, which the fixtures reset before a test. Joysticks are SDL virtual devices, attached
 * before the input is set up so that its search can find them.
 */
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input_events.h"
#include "platform/input_haptic.h"
#include "platform/window.h"
#include "support/temp_folder.h"

namespace {

// Pushing an event does not change the key state SDL keeps itself, so what the tests read back has
// to come from the events. The assertion leaves just this helper: a failed push is recorded, but
// the calling test runs on.
void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void Tap(SDL_Scancode code) {
    Key(code, true);
    Key(code, false);
}

// Just the relative movement is filled in, so the pointer has to be built up from these steps and
// not from an absolute position.
void Motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void Button(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = button;
    e.button.clicks = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A flipped wheel reports its direction reversed, so the same y must turn the other way.
void Wheel(int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

std::vector<std::string> gFatalMessages;
// Returns instead of ending the program, so a test can go on after a fatal error and look at the
// message. The text is copied, so it does not matter how long the caller's pointer stays valid.
void RecordFatal(const char* message) {
    gFatalMessages.emplace_back(message);
}

class InputTest : public ::testing::Test {
  protected:
    // The platform has to be running before the input is set up. The fatal handler goes in before
    // InitializeInput, so a failure there would be recorded too. The base fixture sets up without
    // a joystick.
    void SetUp() override {
        UseFakeClock();
        ASSERT_TRUE(StartPlatform()) << SDL_GetError();
        ResetInputForTests();
        gFatalMessages.clear();
        SetInputFatalHandler(RecordFatal);
        ASSERT_EQ(InitializeInput(false), 1);
        SetPointerBounds(0, 0, 1024, 768);
    }
    // Goes back in the opposite order: input first, then the platform below it, and the clock
    // last.
    void TearDown() override {
        ResetInputForTests();
        StopPlatform();
        SetClockDriver(nullptr);
    }
    std::string Log() const { return folder.read("log.txt"); }

    TempProgramFolder folder;
};

// What one frame of a menu screen reads, in the order the frame reads it.
struct FrameRead {
    uint32_t keys;
    int pressed;
};
// KeyPress comes after the poll because a poll drops the unread presses of the poll before it.
FrameRead RunFrame() {
    FrameRead r{};
    r.keys = PollKeyboard();
    ReadMouse();
    r.pressed = KeyPress();
    return r;
}

// --- Keyboard ---------------------------------------------------------------

TEST_F(InputTest, HeldKeysSetTheirMaskBits) {
    // Keys that mean the same share a bit: both shifts, and the arrow keys with 2, 4, 6 and 8 on
    // the number pad. The digits lie in a row from bit 11 for 0 to bit 20 for 9, so 7 is bit 18,
    // and the other bit in the first row is shift.
    struct Case {
        std::vector<SDL_Scancode> held;
        uint32_t mask;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_7}, (1u << 22) | (1u << 18)},
        {{SDL_SCANCODE_RSHIFT}, kKeyShift},
        {{SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_4}, kKeyDown | kKeyLeft},
        {{SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_8}, kKeyRight | kKeyUp},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP},
         kKeyDown | kKeyLeft | kKeyRight | kKeyUp},
        {{SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN}, 0x1u | 0x20u},
        {{SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4},
         0x100u | 0x200u | 0x400u | 0x40u},
        {{SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE}, 0x80u | 0x8000000u | 0x10000000u},
        {{SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_9}, 0x800u | 0x1000u | 0x100000u},
        {{SDL_SCANCODE_Y, SDL_SCANCODE_G, SDL_SCANCODE_D}, 0x200000u | 0x800000u | 0x1000000u},
        {{SDL_SCANCODE_R, SDL_SCANCODE_Q, SDL_SCANCODE_P}, 0x2000000u | 0x4000000u | 0x20000000u},
        // Keys the game does not follow leave the mask alone.
        {{SDL_SCANCODE_A, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_F5, SDL_SCANCODE_KP_5}, 0},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode s : c.held) Key(s, true);
        EXPECT_EQ(PollKeyboard(), c.mask) << SDL_GetScancodeName(c.held[0]);
        // Releasing the keys and polling again proves that the bits go out, and keeps one case
        // from leaking into the next.
        for (SDL_Scancode s : c.held) Key(s, false);
        EXPECT_EQ(PollKeyboard(), 0u) << SDL_GetScancodeName(c.held[0]);
    }
}

TEST_F(InputTest, MaskKeepsHeldKeysBetweenPolls) {
    Key(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(PollKeyboard(), kKeyLeft);
    EXPECT_EQ(PollKeyboard(), kKeyLeft);
    // The press and the release arrive in the same poll, and both must take effect: Space comes in
    // and Left goes out.
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_LEFT, false);
    EXPECT_EQ(PollKeyboard(), kKeySpace);
}

TEST_F(InputTest, KeyTappedWithinOneFrameIsReportedOnce) {
    Tap(SDL_SCANCODE_Y);
    const FrameRead tapped = RunFrame();
    // Down and up cancel each other before the mask is read, so the mask misses the tap. The press
    // is kept separately and is still reported, once.
    EXPECT_EQ(tapped.keys & kKeyY, 0u);
    EXPECT_EQ(tapped.pressed, kCodeY);
    EXPECT_EQ(RunFrame().pressed, 0);
    EXPECT_EQ(RunFrame().pressed, 0);
}

TEST_F(InputTest, EveryPressCountsOnceInTheOrderTyped) {
    // Frames in a row, each with a key: each counts, with no idle frame between.
    Tap(SDL_SCANCODE_A);
    EXPECT_EQ(RunFrame().pressed, kCodeA);
    Tap(SDL_SCANCODE_B);
    EXPECT_EQ(RunFrame().pressed, kCodeB);
    // A key held over a frame, let go as the next is pressed.
    Key(SDL_SCANCODE_C, true);
    EXPECT_EQ(RunFrame().pressed, kCodeC);
    Key(SDL_SCANCODE_C, false);
    Key(SDL_SCANCODE_D, true);
    EXPECT_EQ(RunFrame().pressed, kCodeD);
    Key(SDL_SCANCODE_D, false);
    // Several presses in one frame, overlapping or not: read one by one.
    Key(SDL_SCANCODE_M, true);
    Key(SDL_SCANCODE_N, true);
    Key(SDL_SCANCODE_M, false);
    Key(SDL_SCANCODE_N, false);
    Tap(SDL_SCANCODE_N);
    // Three presses wait in this frame. KeyPress hands out one per call in the order typed, so the
    // two presses of N both count and the fourth call finds nothing.
    EXPECT_EQ(RunFrame().pressed, kCodeM);
    EXPECT_EQ(KeyPress(), kCodeN);
    EXPECT_EQ(KeyPress(), kCodeN);
    EXPECT_EQ(KeyPress(), 0);
    EXPECT_EQ(RunFrame().pressed, 0);
}

TEST_F(InputTest, TheShiftOfAPressIsThatOfItsMoment) {
    // Shift down and up around a key, all between two polls: the mask never
    // shows it, the press still does.
    Key(SDL_SCANCODE_LSHIFT, true);
    Tap(SDL_SCANCODE_B);
    Key(SDL_SCANCODE_LSHIFT, false);
    Tap(SDL_SCANCODE_C);
    Key(SDL_SCANCODE_RSHIFT, true);
    // The mask shows the state at the end of all the events, where just the right shift is down.
    EXPECT_EQ(PollKeyboard(), kKeyShift);
    // A shift key is a press of its own and counts as shifted. KeyPressShifted speaks of the press
    // most recently returned, so it has to be asked before the next KeyPress.
    EXPECT_EQ(KeyPress(), kCodeLeftShift);
    EXPECT_TRUE(KeyPressShifted());
    EXPECT_EQ(KeyPress(), kCodeB);
    EXPECT_TRUE(KeyPressShifted());
    EXPECT_EQ(KeyPress(), kCodeC);
    EXPECT_FALSE(KeyPressShifted());
    EXPECT_EQ(KeyPress(), kCodeRightShift);
    EXPECT_TRUE(KeyPressShifted());
}

TEST_F(InputTest, ReleasesAreNoPresses) {
    Key(SDL_SCANCODE_A, true);
    RunFrame();
    EXPECT_EQ(RunFrame().pressed, 0);
    Key(SDL_SCANCODE_A, false);
    EXPECT_EQ(RunFrame().pressed, 0);  // only a release
    Key(SDL_SCANCODE_Z, true);
    EXPECT_EQ(RunFrame().pressed, kCodeZ);
}

TEST_F(InputTest, AutoRepeatIsNoNewPress) {
    RunFrame();
    Key(SDL_SCANCODE_RIGHT, true);
    EXPECT_EQ(RunFrame().pressed, kCodeRight);
    EXPECT_EQ(RunFrame().pressed, 0);
    for (int i = 0; i < 3; ++i) {
        // The third argument marks the event as SDL's auto-repeat. The key stays in the mask, but
        // no further press may come out of it.
        Key(SDL_SCANCODE_RIGHT, true, true);
        const FrameRead r = RunFrame();
        EXPECT_EQ(r.pressed, 0);
        EXPECT_EQ(r.keys, kKeyRight);
    }
}

TEST_F(InputTest, KeyPressReportsScanCodes) {
    struct Case {
        SDL_Scancode key;
        int code;
    };
    // Keys with a twin on the number pad differ from it by 0x80: Home is 0xC7 and pad 7 is 0x47,
    // Delete is 0xD3 and the pad's period is 0x53. Mixing up such a pair would still give a valid
    // code, so both sides are listed.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_1, 0x02},         {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_Q, 0x10},         {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_L, 0x26},         {SDL_SCANCODE_Z, 0x2C},         {SDL_SCANCODE_M, 0x32},
        {SDL_SCANCODE_SPACE, 0x39},     {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_KP_7, 0x47},
        {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},     {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_HOME, 0xC7},      {SDL_SCANCODE_END, 0xCF},       {SDL_SCANCODE_DELETE, 0xD3},
    };
    for (const Case& c : cases) {
        // An empty frame before each tap shows that the previous case left no press behind.
        EXPECT_EQ(RunFrame().pressed, 0);
        Tap(c.key);
        EXPECT_EQ(RunFrame().pressed, c.code) << SDL_GetScancodeName(c.key);
    }
}

TEST_F(InputTest, PressesNoScreenAskedForAreForgotten) {
    // A screen that only polls for two frames, then one that reads presses.
    Tap(SDL_SCANCODE_Y);
    PollKeyboard();
    // The first poll collects the tap and the second drops it, because no one asked for it in
    // between. Otherwise an old key press could answer a screen opened later.
    PollKeyboard();
    EXPECT_EQ(KeyPress(), 0);
    // A key typed after this frame's poll is still this frame's press.
    PollKeyboard();
    Tap(SDL_SCANCODE_G);
    // KeyPress finds this tap without another poll, so it has to look at new events itself.
    EXPECT_EQ(KeyPress(), kCodeG);
}

TEST_F(InputTest, KeyEventsBeyondTheBufferKeepTheMaskRight) {
    // More key changes between two polls than the buffer holds: the
    // release at the end must still reach the mask.
    Key(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(PollKeyboard(), kKeyLeft);
    // Forty taps are 80 key changes. Presses may be lost in such a flood, but the mask must end
    // with Left up and Space down.
    for (int i = 0; i < 40; ++i) Tap(SDL_SCANCODE_SPACE);
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_LEFT, false);
    EXPECT_EQ(PollKeyboard(), kKeySpace);
}

TEST_F(InputTest, NothingIsReadBeforeSetUpOrAfterRelease) {
    ReleaseInput();
    EXPECT_TRUE(InputNeedsInitialization());
    EXPECT_EQ(KeyboardDeviceCount(), 0);
    // Space goes down while the input is released. It is not read now, and it must not turn up
    // after the set-up below either, where the mask holds P alone.
    Key(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(PollKeyboard(), 0u);
    ASSERT_EQ(InitializeInput(false), 1);
    EXPECT_FALSE(InputNeedsInitialization());
    EXPECT_EQ(KeyboardDeviceCount(), 1);
    EXPECT_STREQ(KeyboardDeviceName(0), "SDL keyboard");
    // There is a single keyboard, so 0 is the one index accepted, and those on either side of it
    // are refused.
    EXPECT_TRUE(SelectKeyboard(0));
    EXPECT_FALSE(SelectKeyboard(1));
    EXPECT_FALSE(SelectKeyboard(-1));
    Key(SDL_SCANCODE_P, true);
    EXPECT_EQ(PollKeyboard(), kKeyP);
}

// --- Losing the keyboard ------------------------------------------------------

struct ScriptedKeyboard {
    KeyboardStatus status = KeyboardStatus::Ok;
    int acquireFailures = 0;  // attempts that fail before one succeeds; -1: all fail
    int acquireCalls = 0;
} gScripted;

KeyboardStatus ScriptedRead() {
    return gScripted.status;
}
bool ScriptedAcquire() {
    ++gScripted.acquireCalls;
    // A negative count is not used up, so acquiring keeps failing for as long as the test runs.
    if (gScripted.acquireFailures < 0) return false;
    if (gScripted.acquireFailures > 0) {
        --gScripted.acquireFailures;
        return false;
    }
    gScripted.status = KeyboardStatus::Ok;
    return true;
}
// Does nothing, but the table below needs a function in this place.
void ScriptedUnacquire() {}
const KeyboardBackend kScriptedKeyboard = {ScriptedRead, ScriptedAcquire, ScriptedUnacquire};

class KeyboardLossTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        gScripted = ScriptedKeyboard{};
        SetKeyboardBackendForTests(&kScriptedKeyboard);
        // Zeroed once more so that an acquire made while the backend was being installed does not
        // count.
        gScripted.acquireCalls = 0;
    }
    // Begins a loss. The call counter restarts, so a test sees just the attempts that belong to
    // this loss.
    void Lose(KeyboardStatus status, int acquireFailures) {
        gScripted.status = status;
        gScripted.acquireFailures = acquireFailures;
        gScripted.acquireCalls = 0;
    }
};

TEST_F(KeyboardLossTest, UnavailableKeyboardAtThePollAsksForSetUp) {
    Key(SDL_SCANCODE_SPACE, true);
    // Acquiring would succeed at once, yet the poll returns nothing and asks for a new set-up. A
    // keyboard reported as not acquired is handled differently from a lost one, which the poll
    // takes back itself.
    Lose(KeyboardStatus::NotAcquired, 0);
    EXPECT_EQ(PollKeyboard(), 0u);
    EXPECT_EQ(Log(), "dierna\n");
    EXPECT_TRUE(InputNeedsInitialization());
    EXPECT_TRUE(gFatalMessages.empty());
    // The scripted status returns to Ok through an acquire, so setting up again has to make one.
    // The Space pressed before the loss does not come back.
    ASSERT_EQ(InitializeInput(false), 1);
    EXPECT_FALSE(InputNeedsInitialization());
    Key(SDL_SCANCODE_Q, true);
    EXPECT_EQ(PollKeyboard(), kKeyQ);  // a new keyboard: the old buffer is gone
}

TEST_F(KeyboardLossTest, LostKeyboardIsAcquiredAgainAndRead) {
    Key(SDL_SCANCODE_D, true);
    // Three attempts fail and the fourth succeeds, all within the one poll, which still delivers
    // the key pressed before the loss.
    Lose(KeyboardStatus::InputLost, 3);
    EXPECT_EQ(PollKeyboard(), kKeyD);
    EXPECT_EQ(gScripted.acquireCalls, 4);
    // The good read cleared the count: 98 more failures stay within the limit.
    Lose(KeyboardStatus::InputLost, 98);
    EXPECT_EQ(PollKeyboard(), kKeyD);
    EXPECT_TRUE(gFatalMessages.empty());
    // A loss that is recovered leaves no line in the log.
    EXPECT_FALSE(folder.exists("log.txt"));
}

TEST_F(KeyboardLossTest, EndlessFailuresEndTheProgram) {
    struct Case {
        const char* name;
        KeyboardStatus status;
        bool poll;  // PollKeyboard, else KeyPress
        int readsBeforeFatal;
        int acquireCalls;
        const char* logLine;
        const char* message;
    };
    // A lost keyboard is retried inside a single read until 101 attempts have failed. A keyboard
    // not acquired at the key press is not retried at all: each KeyPress adds one to the count,
    // and the 101st read is fatal.
    const Case cases[] = {
        {"lost at the poll", KeyboardStatus::InputLost, true, 1, 101, "Reacin\n",
         "Tried 10 times to reacquire- quitting"},
        {"lost at the key press", KeyboardStatus::InputLost, false, 1, 101, "Rkbilst\n",
         "Tried 10 times to reacquire- quitting"},
        {"not acquired at the key press", KeyboardStatus::NotAcquired, false, 101, 0, "Rkbnacq\n",
         "10 times not acquired, quitting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset starts the failure count afresh for each case, and the handler and the
        // scripted keyboard are installed again after it.
        ResetInputForTests();
        SetInputFatalHandler(RecordFatal);
        SetKeyboardBackendForTests(&kScriptedKeyboard);
        gScripted = ScriptedKeyboard{};
        ASSERT_EQ(InitializeInput(false), 1);
        // The cases share one program folder, so the log of the previous case has to go before the
        // new one is compared.
        RemoveFile("log.txt");
        gFatalMessages.clear();
        Lose(c.status, -1);
        for (int i = 0; i < c.readsBeforeFatal; ++i) {
            // Checked before each read, so the fatal message can come just from the last one and
            // not earlier.
            EXPECT_TRUE(gFatalMessages.empty()) << "read " << i;
            EXPECT_EQ(c.poll ? static_cast<int>(PollKeyboard()) : KeyPress(), 0);
        }
        ASSERT_EQ(gFatalMessages.size(), 1u);
        EXPECT_EQ(gFatalMessages[0], c.message);
        EXPECT_EQ(Log(), c.logLine);
        EXPECT_EQ(gScripted.acquireCalls, c.acquireCalls);
    }
}

TEST_F(KeyboardLossTest, OnlyConsecutiveFailuresCount) {
    Lose(KeyboardStatus::NotAcquired, 0);
    for (int i = 0; i < 60; ++i) KeyPress();
    gScripted.status = KeyboardStatus::Ok;
    // One good read sets the count back to zero. Without it the two runs of 60 would add up to 120
    // and pass the limit.
    PollKeyboard();
    gScripted.status = KeyboardStatus::NotAcquired;
    for (int i = 0; i < 60; ++i) KeyPress();
    EXPECT_TRUE(gFatalMessages.empty());
    // The key press shares the count with the poll's reacquiring.
    for (int i = 0; i < 40; ++i) KeyPress();
    Lose(KeyboardStatus::InputLost, -1);
    // The KeyPress calls since the good read have brought the count to 60 + 40 = 100. The first
    // failed acquire is number 101, so the program ends after a single attempt.
    PollKeyboard();
    EXPECT_EQ(gScripted.acquireCalls, 1);
    ASSERT_EQ(gFatalMessages.size(), 1u);
    EXPECT_EQ(gFatalMessages[0], "Tried 10 times to reacquire- quitting");
}

TEST_F(InputTest, KeyboardIsNotOursWhileTheWindowHasNoFocus) {
    Key(SDL_SCANCODE_R, true);
    EXPECT_EQ(PollKeyboard(), kKeyR);
    SetWindowActiveForTests(false);
    // However often it is read while gone, and set up again while the
    // window still has no focus, a loss is one line of the log.
    for (int i = 0; i < 50; ++i) {
        // The first read without focus logs the loss, and the other 49 must stay silent. The
        // set-up at step 20 must not start a new loss, because the window still has no focus.
        EXPECT_EQ(PollKeyboard(), 0u);
        if (i == 20) {
            ASSERT_EQ(InitializeInput(false), 1);
        }
    }
    EXPECT_EQ(Log(), "dierna\n");
    EXPECT_TRUE(InputNeedsInitialization());
    SetWindowActiveForTests(true);
    // Getting the focus back is not enough on its own: the keyboard reads as empty until the input
    // is set up again.
    EXPECT_EQ(PollKeyboard(), 0u);
    ASSERT_EQ(InitializeInput(false), 1);
    // R went down at the start and was not released, but a newly set up keyboard does not carry it
    // over.
    EXPECT_EQ(PollKeyboard(), 0u);  // nothing is held on the new keyboard
    Key(SDL_SCANCODE_G, true);
    EXPECT_EQ(PollKeyboard(), kKeyG);
    EXPECT_EQ(Log(), "dierna\n");
    // The next loss is a line of its own.
    SetWindowActiveForTests(false);
    EXPECT_EQ(PollKeyboard(), 0u);
    EXPECT_EQ(PollKeyboard(), 0u);
    EXPECT_EQ(Log(), "dierna\ndierna\n");
}

// --- Mouse ------------------------------------------------------------------

TEST_F(InputTest, PressKeepsItsPositionAndLaterMotionWaitsForTheNextRead) {
    SetPointer(100.0, 200.0);
    Button(SDL_BUTTON_LEFT, true);
    Motion(30, 40);
    // A read stops at a button event, so the motion behind it stays in the queue. The click and
    // the pointer therefore both show the place where the button went down.
    ReadMouse();
    int x = 0, y = 0;
    ASSERT_TRUE(TakeClick(x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(PointerX(), 100);
    EXPECT_EQ(PointerY(), 200);
    EXPECT_TRUE(ButtonHeld());
    // The next read takes up the waiting motion: 100 + 30 and 200 + 40.
    ReadMouse();
    EXPECT_EQ(PointerX(), 130);
    EXPECT_EQ(PointerY(), 240);
    EXPECT_FALSE(TakeClick(x, y));
}

TEST_F(InputTest, MotionBeforeAPressMovesThePointerFirst) {
    SetPointer(10.0, 10.0);
    // Motions in front of the press are added up before the click is placed: 10 + 5 + 5 = 20 and
    // 10 + 0 + 7 = 17. The 100,100 behind it must not count yet.
    Motion(5, 0);
    Motion(5, 7);
    Button(SDL_BUTTON_RIGHT, true);
    Motion(100, 100);
    ReadMouse();
    int x = 0, y = 0;
    EXPECT_FALSE(TakeClick(x, y));
    ASSERT_TRUE(TakeSecondClick(x, y));
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 17);
    EXPECT_FALSE(TakeSecondClick(x, y));
}

TEST_F(InputTest, ClickStatesFollowTheButton) {
    int x = 0, y = 0;
    Button(SDL_BUTTON_LEFT, true);
    ReadMouse();
    EXPECT_TRUE(ClickHeld());
    EXPECT_TRUE(ButtonHeld());
    // The release also ends the read; the motion behind it waits.
    SetPointer(50.0, 50.0);
    Button(SDL_BUTTON_LEFT, false);
    Motion(10, 10);
    ReadMouse();
    EXPECT_FALSE(ClickHeld());
    EXPECT_FALSE(ButtonHeld());
    EXPECT_EQ(PointerX(), 50);
    EXPECT_TRUE(TakeClick(x, y));  // the click is still pending after the release
    EXPECT_FALSE(TakeClick(x, y));
    // ClearClicks drops what is pending.
    Button(SDL_BUTTON_LEFT, true);
    ReadMouse();
    // The second press needs a read of its own, because the first read ended at the left button.
    Button(SDL_BUTTON_RIGHT, true);
    ReadMouse();
    // Clearing also ends the held state, although no release of the left button has arrived.
    ClearClicks();
    EXPECT_FALSE(ClickHeld());
    EXPECT_FALSE(ButtonHeld());
    EXPECT_FALSE(TakeClick(x, y));
    EXPECT_FALSE(TakeSecondClick(x, y));
}

TEST_F(InputTest, PointerStaysInsideItsBounds) {
    struct Case {
        int dx, dy;
        int x, y;
    };
    // Bounds 0,0,1024,768: the pointer's corner never passes 1005, 749.
    const Case moves[] = {
        {5000, 5000, 1005, 749}, {-5, -9, 1000, 740}, {30, 30, 1005, 749},
        {-6000, -6000, 0, 0},    {-1, -1, 0, 0},      {7, 3, 7, 3},
    };
    SetPointer(500.0, 400.0);
    for (const Case& m : moves) {
        Motion(m.dx, m.dy);
        ReadMouse();
        EXPECT_EQ(PointerX(), m.x) << m.dx << "," << m.dy;
        EXPECT_EQ(PointerY(), m.y) << m.dx << "," << m.dy;
    }
    SetPointerBounds(100, 50, 300, 200);
    // The same margin holds for other bounds, 300 - 19 = 281 on the right, while the top edge is
    // reached exactly at 50.
    Motion(1000, -1000);
    ReadMouse();
    EXPECT_EQ(PointerX(), 281);
    EXPECT_EQ(PointerY(), 50);
}

TEST_F(InputTest, WheelAwayIsMinusOneTowardsIsPlusOne) {
    struct Case {
        std::vector<int> notches;
        bool flipped;
        double turned;
    };
    const Case cases[] = {
        {{1}, false, -1.0},       {{-1}, false, 1.0},        {{1}, true, 1.0},
        {{1, 1, 1}, false, -3.0}, {{1, -1, -1}, false, 1.0},
    };
    for (const Case& c : cases) {
        for (int n : c.notches) Wheel(n, c.flipped);
        // Wheel events do not end a read as buttons do, so one call gathers all the notches. One
        // away and two towards give -1 + 1 + 1 = 1.
        ReadMouse();
        EXPECT_EQ(TakeWheel(), c.turned) << c.notches.size() << " notches, flipped " << c.flipped;
        // Taking the turn empties it, so a notch is not used twice.
        EXPECT_EQ(TakeWheel(), 0.0);
    }
}

TEST_F(InputTest, FastMouseCannotPushAClickOut) {
    SetPointer(500.0, 400.0);
    for (int i = 0; i < 100; ++i) Motion(1, 0);
    Button(SDL_BUTTON_LEFT, true);
    for (int i = 0; i < 100; ++i) Motion(0, 1);
    // There are 201 events waiting. The read has to add up the first hundred motions, 500 + 100 =
    // 600, and stop at the press without losing it. The downward motions are left for the next
    // read.
    ReadMouse();
    int x = 0, y = 0;
    ASSERT_TRUE(TakeClick(x, y));
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 400);
    ReadMouse();
    EXPECT_EQ(PointerY(), 500);
}

TEST_F(InputTest, PointerRodModeIsAFlag) {
    EXPECT_FALSE(PointerRodMode());
    SetPointerRodMode(true);
    EXPECT_TRUE(PointerRodMode());
    SetPointerRodMode(false);
    EXPECT_FALSE(PointerRodMode());
}

TEST_F(InputTest, WorksWithAGameWindow) {
    // The input set up by the fixture is released first, so that this set-up happens with the
    // window in place.
    ReleaseInput();
    ASSERT_TRUE(CreateGameWindow("input", 640, 480)) << SDL_GetError();
    ASSERT_EQ(InitializeInput(false), 1);
    SetPointer(10.0, 10.0);
    Motion(4, 6);
    Key(SDL_SCANCODE_SPACE, true);
    // The motion is ahead of the key in the queue. Polling the keyboard first must leave it there
    // for ReadMouse.
    EXPECT_EQ(PollKeyboard(), kKeySpace);
    ReadMouse();
    EXPECT_EQ(PointerX(), 14);
    EXPECT_EQ(PointerY(), 16);
    ReleaseInput();
    DestroyGameWindow();
}

// --- Joystick -----------------------------------------------------------------

class JoystickTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // The test starts the joystick subsystem itself because it attaches sticks before setting
        // up the input. SDL counts these starts, and TearDown gives this one back.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The input lets go of its stick before the test closes its own handles and detaches the
        // devices.
        ReleaseInput();
        for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        InputTest::TearDown();
    }
    // A virtual stick, opened so the test can move it.
    SDL_Joystick* Attach(const char* name, int axes = 2) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = 4;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return nullptr;
        // The handle is needed to move the stick's axes and buttons. Attach returns null if the
        // stick could not be attached or opened.
        SDL_Joystick* j = SDL_JoystickOpen(index);
        if (j) handles_.push_back(j);
        return j;
    }
    // The handles opened by Attach, which TearDown closes. A test that closes them earlier must
    // clear the list, or they would be closed twice.
    std::vector<SDL_Joystick*> handles_;
};

TEST_F(JoystickTest, AxesAreScaledToPlusMinusAThousand) {
    SDL_Joystick* stick = Attach("Test stick");
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_EQ(InitializeInput(true), 1);
    struct Case {
        Sint16 x, y;
        int outX, outY;
    };
    // The axis range is uneven, yet both ends must give a full 1000. Halfway, 16384, gives 500,
    // and 100 is about 3.05 and reads as 3.
    const Case cases[] = {
        {-32768, 32767, -1000, 1000}, {32767, -32768, 1000, -1000}, {0, 0, 0, 0},
        {16384, -16384, 500, -500},   {100, -100, 3, -3},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(stick, 0, c.x);
        SDL_JoystickSetVirtualAxis(stick, 1, c.y);
        // Both start at 7, so that in the centred case a zero proves they were written.
        int x = 7, y = 7;
        // The test does not update SDL's joystick state itself, so JoystickPosition has to fetch
        // the new axis values. The result 0 means a stick was read.
        EXPECT_EQ(JoystickPosition(x, y), 0u);
        EXPECT_EQ(x, c.outX) << c.x;
        EXPECT_EQ(y, c.outY) << c.y;
    }
}

TEST_F(JoystickTest, ButtonsReadWhileDown) {
    SDL_Joystick* stick = Attach("Test stick");
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_EQ(InitializeInput(true), 1);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
    EXPECT_NE(JoystickButton(2), 0);
    EXPECT_EQ(JoystickButton(0), 0);
    // The virtual stick has 4 buttons. An index beyond them reads as not pressed.
    EXPECT_EQ(JoystickButton(40), 0);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_RELEASED);
    EXPECT_EQ(JoystickButton(2), 0);
}

TEST_F(JoystickTest, NoJoystickReadsAsCentredWithTheNoDeviceResult) {
    int x = 5, y = 5;
    // The setting off: an attached stick is not used.
    ASSERT_NE(Attach("Test stick"), nullptr) << SDL_GetError();
    ASSERT_EQ(InitializeInput(false), 1);
    // With no stick in use the call reports so and still writes both values as 0, so a caller may
    // use them without looking at the result.
    EXPECT_EQ(JoystickPosition(x, y), kNoJoystick);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(JoystickButton(0), 0);
    // A stick without two axes is not used either.
    ReleaseInput();
    for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
    handles_.clear();
    SDL_JoystickDetachVirtual(0);
    ASSERT_NE(Attach("Wheel", 1), nullptr) << SDL_GetError();
    ASSERT_EQ(InitializeInput(true), 1);
    x = y = 5;
    EXPECT_EQ(JoystickPosition(x, y), kNoJoystick);
    EXPECT_EQ(x, 0);
}

TEST_F(JoystickTest, MotionControllerSticksAreSkipped) {
    struct Case {
        const char* name;
        bool used;
    };
    // The name counts when it begins with one of the controller names, in upper or lower case. The
    // last row has the word at the end and is an ordinary stick.
    const Case cases[] = {
        {"VRAK controller", false},     {"vrak Pad", false},    {"Nevra9TM VrakTM base", false},
        {"NEVRA9TM VRAKTM Rod", false}, {"Gamepad VRAK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Joystick* stick = Attach(c.name);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        // The stick is pushed fully over, so a skipped one shows as 0 and a used one as 1000.
        SDL_JoystickSetVirtualAxis(stick, 0, 32767);
        ASSERT_EQ(InitializeInput(true), 1);
        int x = 0, y = 0;
        EXPECT_EQ(JoystickPosition(x, y), c.used ? 0u : kNoJoystick);
        EXPECT_EQ(x, c.used ? 1000 : 0);
        ReleaseInput();
        for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
        handles_.clear();
        SDL_JoystickDetachVirtual(0);
    }
    // Behind a controller the next stick is the one used.
    ASSERT_NE(Attach("VRAK controller"), nullptr);
    SDL_Joystick* pad = Attach("Pad");
    ASSERT_NE(pad, nullptr);
    // The two sticks lean opposite ways, so the sign of the result tells which one was read.
    SDL_JoystickSetVirtualAxis(handles_[0], 0, 32767);
    SDL_JoystickSetVirtualAxis(pad, 0, -32768);
    ASSERT_EQ(InitializeInput(true), 1);
    int x = 0, y = 0;
    EXPECT_EQ(JoystickPosition(x, y), 0u);
    EXPECT_EQ(x, -1000);
}

TEST_F(JoystickTest, OfSeveralSticksTheLastOneSetUpIsUsed) {
    struct Stick {
        const char* name;
        int axes;
    };
    struct Case {
        const char* name;
        std::vector<Stick> sticks;
        int used;  // index into sticks, -1 for none
    };
    // The search goes through the sticks in order and keeps the last one it could set up. Skipped
    // controllers do not stop it, but a stick with too few axes does. A wheel in front therefore
    // leaves none in use, although a good pad follows.
    const Case cases[] = {
        {"two pads", {{"First pad", 2}, {"Second pad", 2}}, 1},
        {"three pads", {{"First pad", 2}, {"Second pad", 2}, {"Third pad", 2}}, 2},
        {"a controller last", {{"First pad", 2}, {"Second pad", 2}, {"VRAK controller", 2}}, 1},
        // A stick that cannot be set up ends the search; the one before it stays.
        {"a wheel between", {{"First pad", 2}, {"Second pad", 2}, {"Wheel", 1}, {"Fourth pad", 2}}, 1},
        {"a wheel first", {{"Wheel", 1}, {"Second pad", 2}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.sticks.size(); ++i) {
            SDL_Joystick* stick = Attach(c.sticks[i].name, c.sticks[i].axes);
            ASSERT_NE(stick, nullptr) << SDL_GetError();
            // Each stick leans its own way: -900, -700, -500, -300.
            const Sint16 lean[] = {-29492, -22938, -16384, -9831};
            SDL_JoystickSetVirtualAxis(stick, 0, lean[i]);
        }
        ASSERT_EQ(InitializeInput(true), 1);
        int x = 0, y = 0;
        if (c.used < 0) {
            EXPECT_EQ(JoystickPosition(x, y), kNoJoystick);
        } else {
            EXPECT_EQ(JoystickPosition(x, y), 0u);
            // The leans are 200 apart, so the value names the stick: index 2 gives -900 + 400 =
            // -500.
            EXPECT_EQ(x, -900 + 200 * c.used);
        }
        ReleaseInput();
        for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
        handles_.clear();
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
    }
}

// --- Force feedback -------------------------------------------------------------

struct HapticCall {
    std::string what;
    int effect;
    SDL_HapticEffect data;
    Uint32 iterations;
};
std::vector<HapticCall> gHaptic;
// Lends its address as a device handle. The recorder compares the handle but does not read through
// it.
char gFakeHapticDevice;
SDL_Haptic* FakeHaptic() {
    return reinterpret_cast<SDL_Haptic*>(&gFakeHapticDevice);
}

SDL_Haptic* RecOpen(SDL_Joystick*) {
    gHaptic.push_back({"open", -1, {}, 0});
    return FakeHaptic();
}
int RecNew(SDL_Haptic* h, SDL_HapticEffect* e) {
    EXPECT_EQ(h, FakeHaptic());
    // The effect is copied, because the caller may change or discard its own after the call.
    gHaptic.push_back({"new", -1, *e, 0});
    // A number other than 0, so a later call that forgot to pass the effect on would be noticed.
    return 3;
}
int RecRun(SDL_Haptic*, int effect, Uint32 iterations) {
    gHaptic.push_back({"run", effect, {}, iterations});
    return 0;
}
int RecUpdate(SDL_Haptic*, int effect, SDL_HapticEffect* e) {
    gHaptic.push_back({"update", effect, *e, 0});
    return 0;
}
int RecStop(SDL_Haptic*, int effect) {
    gHaptic.push_back({"stop", effect, {}, 0});
    return 0;
}
void RecDestroy(SDL_Haptic*, int effect) {
    gHaptic.push_back({"destroy", effect, {}, 0});
}
void RecClose(SDL_Haptic*) {
    gHaptic.push_back({"close", -1, {}, 0});
}
// The order of these functions has to follow the order of the fields in HapticDriver.
const HapticDriver kRecorder = {RecOpen, RecNew, RecRun, RecUpdate, RecStop, RecDestroy, RecClose};

std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const HapticCall& c : gHaptic) names.push_back(c.what);
    return names;
}

class ForceTest : public JoystickTest {
  protected:
    void SetUp() override {
        JoystickTest::SetUp();
        gHaptic.clear();
        SetHapticDriverForTests(&kRecorder);
    }
};

TEST_F(ForceTest, NeedsAJoystickAndTheSetting) {
    // The setting is made before InitializeInput, and it is on here to show that it is not enough
    // without a stick.
    SetForceFeedbackSetting(true);
    ASSERT_EQ(InitializeInput(true), 1);  // no stick attached
    StartForce(5000);
    SetForce(2000);
    EXPECT_TRUE(gHaptic.empty());

    ReleaseInput();
    ASSERT_NE(Attach("Test stick"), nullptr) << SDL_GetError();
    SetForceFeedbackSetting(false);
    ASSERT_EQ(InitializeInput(true), 1);
    StartForce(5000);
    SetForce(2000);
    // Not even the device may be opened while the setting is off.
    EXPECT_TRUE(gHaptic.empty());
}

TEST_F(ForceTest, StartsAConstantForceAndUpdatesOnlyItsLevel) {
    ASSERT_NE(Attach("Test stick"), nullptr) << SDL_GetError();
    SetForceFeedbackSetting(true);
    ASSERT_EQ(InitializeInput(true), 1);
    StartForce(5000);
    ASSERT_EQ(CallNames(), (std::vector<std::string>{"open", "new", "run"}));
    // Refers into the recorded list, so it must not be used once the list is cleared further down.
    const SDL_HapticConstant& started = gHaptic[1].data.constant;
    EXPECT_EQ(gHaptic[1].data.type, SDL_HAPTIC_CONSTANT);
    EXPECT_EQ(started.direction.type, SDL_HAPTIC_POLAR);
    // SDL gives polar directions in hundredths of a degree, so this is 180 degrees.
    EXPECT_EQ(started.direction.dir[0], 18000);
    EXPECT_EQ(started.length, SDL_HAPTIC_INFINITY);
    EXPECT_EQ(started.button, 0);
    // A magnitude of 10000 corresponds to a level of 32767. Half of that is 16383.5, and the
    // fraction is cut off.
    EXPECT_EQ(started.level, 16383);
    EXPECT_EQ(gHaptic[2].effect, 3);
    EXPECT_EQ(gHaptic[2].iterations, 1u);

    struct Case {
        int magnitude;
        Sint16 level;
    };
    // Magnitudes beyond 10000 are held at the limits of the 16-bit level. The negative limit lies
    // one further out, so -20000 gives -32768 while -10000 gives -32767. For -3000 the result is
    // -9830.1, cut to -9830.
    const Case cases[] = {{10000, 32767}, {-10000, -32767}, {0, 0},
                          {-3000, -9830}, {20000, 32767},   {-20000, -32768}};
    for (const Case& c : cases) {
        gHaptic.clear();
        SetForce(c.magnitude);
        ASSERT_EQ(CallNames(), (std::vector<std::string>{"update"})) << c.magnitude;
        const HapticCall& u = gHaptic[0];
        EXPECT_EQ(u.effect, 3);
        EXPECT_EQ(u.data.constant.level, c.level) << c.magnitude;
        // An update passes the whole effect again, so direction and length must still hold their
        // starting values.
        EXPECT_EQ(u.data.constant.direction.dir[0], 18000);
        EXPECT_EQ(u.data.constant.length, SDL_HAPTIC_INFINITY);
    }

    // Starting again replaces the effect; releasing closes the device.
    gHaptic.clear();
    StartForce(0);
    // The old effect is stopped and destroyed before the new one is made, and the device stays
    // open, so there is no second open.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"stop", "destroy", "new", "run"}));
    EXPECT_EQ(gHaptic[2].data.constant.level, 0);
    gHaptic.clear();
    ReleaseInput();
    // The effect has to go before the device it belongs to is closed.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"stop", "destroy", "close"}));
}

TEST_F(ForceTest, SetOrStopWithoutAStartedEffectDoesNothing) {
    ASSERT_NE(Attach("Test stick"), nullptr) << SDL_GetError();
    SetForceFeedbackSetting(true);
    ASSERT_EQ(InitializeInput(true), 1);
    // The device is opened by StartForce, so without it there is nothing to update or stop and the
    // driver must not be called.
    SetForce(4000);
    StopForce();
    EXPECT_TRUE(gHaptic.empty());
}

}  // namespace
