// A player who has fished once is not a beginner at the next start: the
// first run is the real program played from an input script, signing in
// and going to the water; the second is the program's own start-up and
// loop in this test, in the same folder, signing in as the same player.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "content/settings.h"
#include "fish/screen_ids.h"
#include "fish/visit.h"
#include "screens/menus.h"
#include "screens/sign_in.h"
#include "support/game_session.h"
#include "support/run_program.h"

namespace {

// A player who has never fished, as the sign-in writes a new one.
constexpr const char* kNewPlayer =
    "Ann Lee\nRESOLUTION=1024x768\nPRESERVE RESOLUTION=no\nSKILL=BEGINNER\nFULLSCREEN=NO\n"
    "NEWUSER=YES\nCASTAID=YES\nMUSIC=ON\nADVICE=ON\n";

// The first run: from the sign-in, Ann Lee's name, go fishing, the first
// outing; a few seconds at the water, then Shift+Escape. Design positions
// of a 1024-wide screen: the first name at (312, 70), the go-fishing button
// in the middle of the second row (y 120), the first outing at (112, 50).
constexpr const char* kFirstRun =
    "5 mouse move -4000 -4000\n"
    "6 mouse move 512 94\n"
    "8 mouse down left\n"
    "9 mouse up left\n"
    "30 mouse move 0 51\n"
    "32 mouse down left\n"
    "33 mouse up left\n"
    "60 mouse move -300 -20\n"
    "62 mouse down left\n"
    "63 mouse up left\n"
    "150 capture water.bmp\n"
    "151 key down Left Shift\n"
    "152 key down Escape\n";

class ReturningPlayer : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        dir.write("settings.txt", kNewPlayer);
        dir.write("AnnLee.set", kNewPlayer);
        setenv("BROOKVANE_START_SCREEN", "4", 1);
    }
    static bool HasFished(const std::string& text) {
        return text.find("\nHAS FISHED=TRUE\n") != std::string::npos;
    }
};

}  // namespace

TEST_F(ReturningPlayer, TheNextRunsVisitIsNoFirstVisit) {
    dir.write("input.txt", kFirstRun);
    const ProgramRun first =
        RunProgram(BROOKVANE_OMBRIX, dir.path(), {"soundoff"},
                   {"BROOKVANE_INPUT_SCRIPT=input.txt", "BROOKVANE_START_SCREEN=4"}, 60000);
    ASSERT_FALSE(first.timedOut);
    ASSERT_EQ(first.exitCode, 0);
    // The first run reached the water (the frame at the end is the fishing
    // screen's) and the player's profile, not only "settings.txt", says so.
    ASSERT_TRUE(dir.exists("water.bmp")) << "the first run did not play to its end";
    EXPECT_TRUE(HasFished(dir.read("settings.txt"))) << "the first run did not go fishing";
    EXPECT_TRUE(HasFished(dir.read("AnnLee.set"))) << dir.read("AnnLee.set");

    // The second run: Ann Lee signs in and goes to the same water.
    ASSERT_TRUE(StartGame("soundoff"));
    ASSERT_TRUE(Until(kScreenSignIn, 5));
    angler.Frames(3);
    ASSERT_EQ(CurrentSignInList().count, 1);
    ASSERT_STREQ(CurrentSignInList().names[0], "Ann Lee");
    ClickTo(kSignInFirstNameButton, kScreenMainMenu);
    EXPECT_EQ(GameSettings().hasFished, 1);
    ASSERT_NO_FATAL_FAILURE(MenuToTheWater());
    EXPECT_FALSE(CurrentVisit().firstVisit) << "the fish ignore the fly and the basics are taught again";
}
