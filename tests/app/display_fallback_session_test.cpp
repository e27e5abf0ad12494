// Full-screen modes that the display refuses, chosen on the options screen
// of the running game: the page says under its rows which mode was refused
// and what was set instead, until a display is made as asked. SDL's dummy
// display offers 1024 x 768 alone, so 800 x 600 full screen is refused as a
// real display without that mode refuses it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/settings.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "screens/menus.h"
#include "screens/options_screen.h"
#include "support/game_session.h"

namespace {

struct Pixel {
    int x, y;
    uint16_t colour;
};

class DisplayFallbackSession : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=YES\nPRESERVE RESOLUTION=NO\n");
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }
    void TearDown() override {
        SetDisplayModeFilterForTests(nullptr);
        GameSession::TearDown();
    }
    // True when the line stands somewhere on the back buffer in the current font.
    static bool Shown(const std::string& line) {
        Surface text;
        if (line.empty() ||
            !ResizeSurface(text, static_cast<int>(line.size()) * FontGlyphWidth(), FontGlyphHeight()))
            return false;
        DrawTextOnSurface(&text, line.c_str(), 0, 0, 1);
        std::vector<Pixel> glyphs;
        for (int y = 0; y < text.height; ++y)
            for (int x = 0; x < text.width; ++x)
                if (text.at(x, y) != 0) glyphs.push_back({x, y, text.at(x, y)});
        const Surface& back = *BackBuffer();
        for (int oy = 0; oy + text.height <= back.height; ++oy)
            for (int ox = 0; ox + text.width <= back.width; ++ox) {
                bool all = !glyphs.empty();
                for (size_t i = 0; all && i < glyphs.size(); ++i)
                    all = back.at(ox + glyphs[i].x, oy + glyphs[i].y) == glyphs[i].colour;
                if (all) return true;
            }
        return false;
    }
    static std::vector<std::string> Lines(const std::string& notice) {
        const size_t cut = notice.find('\n');
        return {notice.substr(0, cut), cut == std::string::npos ? "" : notice.substr(cut + 1)};
    }
};

TEST_F(DisplayFallbackSession, OptionsSayWhichModeWasRefusedAndWhatWasSetInstead) {
    ASSERT_TRUE(StartGame("soundoff"));
    ASSERT_TRUE(Until(kScreenMainMenu, 20));
    angler.Frames(2);
    ClickTo(kMainOptionsButton, kScreenOptions);
    angler.Frames(3);
    EXPECT_EQ(OptionsDisplayNotice(), "");

    // 800 x 600 is not offered: the display falls back to 1024 x 768.
    angler.Click(kOption800);
    angler.Frames(3);
    EXPECT_EQ(GameSettings().screenWidth, 1024);
    EXPECT_EQ(GameSettings().preserveResolution, 0);
    const std::string changed = "Full screen at 800 x 600 was refused.\nInstead: 1024 x 768.";
    EXPECT_EQ(OptionsDisplayNotice(), changed);
    for (const std::string& line : Lines(changed)) EXPECT_TRUE(Shown(line)) << line;

    // A display that changes no mode at all: the desktop keeps its own, and
    // Native Resolution, clicked off, comes back on.
    SetDisplayModeFilterForTests([](int, int, int, bool keepDesktop) { return keepDesktop; });
    angler.Click(kOptionNativeOff);
    angler.Frames(3);
    EXPECT_EQ(GameSettings().screenWidth, 1024);
    EXPECT_EQ(OptionsMarkedButton(GameSettings(), kOptionRowNative), kOptionNativeOn);
    const std::string kept =
        "Full screen at 1024 x 768 was refused.\nNo game size offered: 1024 x 768 at native resolution "
        "instead.";
    EXPECT_EQ(OptionsDisplayNotice(), kept);
    for (const std::string& line : Lines(kept)) EXPECT_TRUE(Shown(line)) << line;
    EXPECT_FALSE(Shown("Instead: 1024 x 768."));

    // Native Resolution asked for in 8-bit colour, which no display offers.
    SetDisplayModeFilterForTests(nullptr);
    GameSettings().colourDepth = 8;
    angler.Click(kOptionNativeOn);
    angler.Frames(3);
    EXPECT_EQ(GameSettings().colourDepth, 16);
    EXPECT_EQ(OptionsDisplayNotice(),
              "Full screen at native resolution in 8-bit colour was refused.\n"
              "Instead: 1024 x 768, Native Resolution off, 16-bit colour.");

    // A mode made as asked says nothing.
    angler.Click(kOption1024);
    angler.Frames(3);
    EXPECT_EQ(OptionsDisplayNotice(), "");
    EXPECT_FALSE(Shown("Instead: 1024 x 768, Native Resolution off, 16-bit colour."));
    ClickTo(kOptionOk, kScreenMainMenu);
}

}  // namespace
