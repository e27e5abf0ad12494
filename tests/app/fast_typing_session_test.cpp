// Names typed at a person's speed, through the program's own start-up and
// loop: every key is down and up again before the next frame polls, with no
// idle frame between keys, or a whole name comes between two frames. Each
// key counts once in the sign-in name and in the bench's fly name, and a
// capital typed with a quick Shift stays a capital.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "screens/menus.h"
#include "screens/screens.h"
#include "screens/sign_in.h"
#include "support/game_session.h"
#include "tying/bench.h"
#include "tying/materials.h"

namespace {

class FastTyping : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        ResetScreensState();  // no screen built by a test before this one
    }
    void StartOnAndSettle(int screen) {
        StartOn(screen);
        ASSERT_TRUE(Until(screen, 5));
        angler.Frames(3);
    }
    static SDL_Scancode KeyOf(char c) {
        if (c == ' ') return SDL_SCANCODE_SPACE;
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a'));
    }
    // One character's key down and up (with Shift around a capital), all
    // before the next poll.
    static void Tap(char c) {
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper) PushKey(SDL_SCANCODE_LSHIFT, true);
        PushKey(KeyOf(c), true);
        PushKey(KeyOf(c), false);
        if (upper) PushKey(SDL_SCANCODE_LSHIFT, false);
    }
    // A key a frame, each one over before its frame polls.
    void TypeAKeyAFrame(const std::string& text) {
        for (char c : text) {
            Tap(c);
            Step();
        }
    }
    // The whole text between two frames.
    void TypeBetweenTwoFrames(const std::string& text) {
        for (char c : text) Tap(c);
        Step();
    }
};

}  // namespace

TEST_F(FastTyping, EveryKeyOfASignInNameCounts) {
    StartOnAndSettle(kScreenSignIn);
    angler.Click(kSignInNewPlayerButton);
    ASSERT_TRUE(CurrentSignInList().typing);
    TypeAKeyAFrame("ann lee");
    EXPECT_STREQ(CurrentSignInList().names[0], "Ann Lee");
    // Backspace twice and a new surname, all in one frame.
    for (int i = 0; i < 3; ++i) {
        PushKey(SDL_SCANCODE_BACKSPACE, true);
        PushKey(SDL_SCANCODE_BACKSPACE, false);
    }
    TypeBetweenTwoFrames("dunn");
    EXPECT_STREQ(CurrentSignInList().names[0], "Ann Dunn");
    // Enter typed straight after the last letter signs the player in.
    Tap('s');
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
    Step();
    ASSERT_TRUE(Until(kScreenMainMenu, 5));
    EXPECT_TRUE(dir.exists("AnnDunns.set"));
}

TEST_F(FastTyping, EveryKeyOfAFlyNameCountsWithItsCapitals) {
    dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
    StartOnAndSettle(kScreenMainMenu);
    ClickTo(kMainTyingButton, kScreenFlyTying);
    angler.Frames(2);
    angler.Click(static_cast<int>(kBenchKindButton) + kTyingHook);
    angler.Click(benchListButton("Dry"));
    angler.Click(benchListButton("Dry Hook"));
    ASSERT_EQ(benchFly().count, 1);
    angler.Click(kBenchSaveButton);
    ASSERT_EQ(benchView().mode, kBenchNaming);
    TypeAKeyAFrame("Dun ");
    TypeBetweenTwoFrames("Bench Caddis");
    EXPECT_EQ(benchView().name, "Dun Bench Caddis");
}
