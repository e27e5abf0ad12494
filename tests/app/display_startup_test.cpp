// The display started the way the game starts it: from the settings, with
// fall-backs written back to "settings.txt" and failures in "log.txt".
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/frame.h"
#include "content/settings.h"
#include "app/startup.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "support/temp_folder.h"

namespace {

// Each test writes a "settings.txt" into a temporary program folder, reads it, starts the display
// and compares the settings in memory, the window or the files with what was asked. Settings,
// frame, display and quit state outlive a single test, so the fixture resets them before the
// window is made and clears the forced failures and the mode filter afterwards.
class DisplayStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSettingsState();
        ResetFrameState();
        ResetDisplayForTests();
        ClearQuitForTests();
        ASSERT_TRUE(CreateGameWindow("Brookvane", 640, 480));
        ConnectPlatform();
    }
    void TearDown() override {
        ReleaseDisplay();
        SetDisplayFailureForTests(nullptr);
        SetDisplayModeFilterForTests(nullptr);
        ResetDisplayForTests();
        DestroyGameWindow();
        ClearQuitForTests();
    }
    TempProgramFolder dir;
};

}  // namespace

TEST_F(DisplayStartup, EightBitFullScreenFallsBackAndWritesTheSettings) {
    dir.write("settings.txt", "Ann Lee\nRESOLUTION=800x600\nFULLSCREEN=YES\nCOLOR=8bit\n");
    ReadSettings("settings.txt");
    ASSERT_TRUE(StartGameDisplay());
    EXPECT_EQ(GameSettings().screenWidth, 1024);
    EXPECT_EQ(GameSettings().colourDepth, 16);
    EXPECT_EQ(GraphicsScreenWidth(), 1024);
    // The search from position 0 matches only at the very start of the file, so nothing may stand
    // before the empty name line.
    const std::string written = dir.read("settings.txt");
    // Nobody has signed in yet at start-up, so the name line is empty.
    EXPECT_EQ(written.rfind("\nRESOLUTION=1024x768\n", 0), 0u) << written;
    EXPECT_NE(written.find("COLOR=16bit\n"), std::string::npos) << written;
}

TEST_F(DisplayStartup, WindowedModeKeepsTheSettingsAlone) {
    dir.write("settings.txt", "Ann\nRESOLUTION=800x600\nFULLSCREEN=NO\n");
    ReadSettings("settings.txt");
    ASSERT_TRUE(StartGameDisplay());
    // The fixture made the window 640 x 480, so 800 x 600 here can only come from the settings.
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // The name line still holds "Ann"; a rewrite at start-up would have left it empty, as in the
    // test above.
    EXPECT_EQ(dir.read("settings.txt"), "Ann\nRESOLUTION=800x600\nFULLSCREEN=NO\n");
}

TEST_F(DisplayStartup, AFailedStepEndsTheGameWithItsCodeInTheLog) {
    struct Case {
        const char* step;
        const char* fullscreen;
        const char* code;
    } cases[] = {
        {"renderer", "YES", "DDC"},     {"input", "NO", "DIinit"},         {"primary", "YES", "eCSFB"},
        {"back buffer", "NO", "eCSBB"}, {"first present", "YES", "RSF!1"},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so each clears what the last one left: an old log line
        // would spoil the exact comparison below, and an old quit would let the QuitPosted check
        // pass by itself.
        RemoveFile("log.txt");
        ClearQuitForTests();
        ReleaseDisplay();
        dir.write("settings.txt", std::string("Ann\nFULLSCREEN=") + c.fullscreen + "\n");
        ReadSettings("settings.txt");
        SetDisplayFailureForTests(c.step);
        EXPECT_FALSE(StartGameDisplay()) << c.step;
        EXPECT_EQ(dir.read("log.txt"), std::string(c.code) + "\n") << c.step;
        int code = -1;
        EXPECT_TRUE(QuitPosted(code)) << c.step;
        SetDisplayFailureForTests(nullptr);
    }
}
