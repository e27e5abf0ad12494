// The guide's words on the screen, through the program's own start-up and
// message loop with "soundoff": on a first visit the guide's welcome shows
// as the text advice\lines.txt gives it (a text changed in that file shows
// as changed), stays for its reading time and goes, and the next lesson
// waits for it; a take shows "Fish on!" and a landed fish its caption when
// play resumes. With ADVICE off the guide says nothing but the take is still
// shown; with SUBTITLES off nothing is shown and, with no sound, nothing is
// said. The words are read back from the frames the game drew.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/advice_names.h"
#include "fish/catch_state.h"
#include "fish/guide.h"
#include "fish/screen_ids.h"
#include "fish/subtitles.h"
#include "fish/visit.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "screens/catch_result.h"
#include "screens/menus.h"
#include "support/game_session.h"
#include "support/screen_text.h"

namespace {

namespace fs = std::filesystem;

// The welcome of a first visit, as the test's own lines file words it.
constexpr const char* kWelcome = "Welcome, says the test's own lines file. The mouse moves the rod.";

class SubtitlesSession : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        setenv("BROOKVANE_START_SCREEN", "3", 1);
    }
    void TearDown() override {
        unsetenv("BROOKVANE_START_SCREEN");
        GameSession::TearDown();
    }

    // The pack's lines file with the welcome reworded, in a folder of the
    // player's own (no voice files: there is no sound).
    void RewordTheWelcome() {
        std::ifstream in(fs::path(BROOKVANE_PACK_DIR) / "advice" / "lines.txt", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str();
        const std::string key = "\nBASICS_MOUSE=";
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        const size_t end = text.find('\n', at + 1);
        text.replace(at + key.size(), end - at - key.size(), kWelcome);
        fs::remove(fs::path(dir.path()) / "advice");
        dir.write("advice/lines.txt", text);
    }

    // From the main menu to the first site of Cedar Fork.
    void GoFishing() {
        ASSERT_TRUE(Until(kScreenMainMenu, 20));
        angler.Frames(2);
        ClickTo(kMainGoFishingButton, kScreenOutingSelect);
        angler.Frames(2);
        ClickTo(0, kScreenFishing);
        angler.PointerTo(900, 700);  // the pointer off the words
        Step();
        ASSERT_TRUE(CurrentVisit().setUpDone);
        ASSERT_TRUE(CurrentVisit().firstVisit);
    }

    static ScreenFont StripFont() {
        const SubtitleStrip& s = LastSubtitleStrip();
        return {s.font, s.glyphWidth, s.glyphHeight};
    }
    // The strip's rows as the last frame shows them, joined by spaces.
    static std::string OnScreen() {
        const SubtitleStrip& s = LastSubtitleStrip();
        std::string text;
        for (int r = 0; r < s.rows; ++r) {
            if (r) text += ' ';
            text += ReadTextAt(*BackBuffer(), StripFont(), s.x[r], s.y[r], s.columns);
        }
        return text;
    }
    // The text read where the strip's first row stands at this width.
    static std::string AtTheStripsPlace() {
        int left = 0, top = 0, right = 0;
        SubtitleArea(GraphicsScreenWidth(), false, left, top, right);
        const SubtitleStrip& s = LastSubtitleStrip();
        if (!s.font) return "";
        return ReadTextAt(*BackBuffer(), StripFont(), left + 4, top + 4, s.columns);
    }
    static std::string Spelt(std::string_view text) { return FontSpelling(std::string(text), StripFont()); }
    // Frames until the strip shows something, at most n; true when it does.
    bool UntilShown(int n) {
        for (int i = 0; i < n && LastSubtitleStrip().rows == 0; ++i) Step();
        return LastSubtitleStrip().rows > 0;
    }
    // Casts until a fish takes; the take's frame is the last one run.
    void UntilATake() {
        PanelAway();
        const int casts = angler.CastUntilTaken(300);
        ASSERT_TRUE(angler.Taken()) << "no take in " << casts << " casts";
    }
};

}  // namespace

TEST_F(SubtitlesSession, WithoutSoundTheGuidesWordsTheTakeAndTheLandingShowOnTheWater) {
    dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\nADVICE=on\n");
    ASSERT_NO_FATAL_FAILURE(RewordTheWelcome());
    PinRandSeed(11);
    ASSERT_TRUE(StartGame("soundoff"));
    UnpinRandSeed();
    ASSERT_NO_FATAL_FAILURE(GoFishing());

    // The welcome, as the file words it, counted as said though nothing was heard.
    ASSERT_TRUE(UntilShown(60)) << "no words on the screen";
    EXPECT_EQ(OnScreen(), Spelt(kWelcome));
    EXPECT_FALSE(LastSubtitleStrip().caption);
    EXPECT_TRUE(AdviceSaid(AdviceIdOf("BASICS_MOUSE")));
    EXPECT_EQ(std::string(GuideLineText(AdviceIdOf("BASICS_MOUSE"))), kWelcome);

    // The panel put away while the welcome is up: the next lesson waits
    // until it has gone and the guide has been quiet for a second.
    PanelAway();
    int shown = 2;  // the frames of Space, down and up
    while (LastSubtitleStrip().rows > 0 && shown < 400) {
        EXPECT_EQ(OnScreen(), Spelt(kWelcome)) << "frame " << shown;
        EXPECT_FALSE(AdviceSaid(AdviceIdOf("BASICS_2")));
        Step();
        ++shown;
    }
    const int expected = static_cast<int>(SubtitleSeconds(kWelcome) / 0.04 + 0.5);
    EXPECT_GE(shown, expected - 3);
    EXPECT_LE(shown, expected + 1);
    EXPECT_EQ(AtTheStripsPlace(), "") << "the words stayed on the screen";
    int quiet = 1;  // the frame that showed no words
    while (!AdviceSaid(AdviceIdOf("BASICS_2")) && quiet < 200) {
        Step();
        ++quiet;
    }
    EXPECT_GE(quiet, 24) << "the next lesson came before a second of quiet";
    EXPECT_LE(quiet, 26);
    Step();  // said in the frame's controls, shown by the next frame
    ASSERT_GT(LastSubtitleStrip().rows, 0);
    EXPECT_EQ(OnScreen(), Spelt(GuideLineText(AdviceIdOf("BASICS_2"))));

    // A take: "Fish on!" over whatever the guide says.
    ASSERT_NO_FATAL_FAILURE(UntilATake());
    ASSERT_TRUE(LastSubtitleStrip().caption);
    EXPECT_EQ(ReadTextAt(*BackBuffer(), StripFont(), LastSubtitleStrip().x[0], LastSubtitleStrip().y[0],
                         LastSubtitleStrip().columns),
              Spelt(CaptionText(CatchCaption::FishOn)));

    // Landed, and back on the water from the landed-fish page: its caption.
    ASSERT_TRUE(angler.SetHook());
    angler.SetDrag();
    angler.FightToTheNet();
    ASSERT_EQ(State(), kScreenCatchResult) << "not landed";
    angler.Frames(3);
    ClickTo(kCatchOkButton, kScreenFishing);
    ASSERT_TRUE(UntilShown(5));
    ASSERT_TRUE(LastSubtitleStrip().caption);
    EXPECT_EQ(OnScreen().rfind(Spelt(CaptionText(CatchCaption::FishLanded)), 0), 0u) << OnScreen();
}

TEST_F(SubtitlesSession, WithAdviceOffTheGuideIsQuietButTheTakeIsShown) {
    dir.write("settings.txt", "Tester\nRESOLUTION=800x600\nFULLSCREEN=NO\nADVICE=off\n");
    PinRandSeed(11);
    ASSERT_TRUE(StartGame("soundoff"));
    UnpinRandSeed();
    ASSERT_NO_FATAL_FAILURE(GoFishing());
    EXPECT_FALSE(UntilShown(100));
    EXPECT_FALSE(AdviceSaid(AdviceIdOf("BASICS_MOUSE")));
    ASSERT_NO_FATAL_FAILURE(UntilATake());
    ASSERT_EQ(LastSubtitleStrip().rows, 1);
    EXPECT_TRUE(LastSubtitleStrip().caption);
    EXPECT_EQ(OnScreen(), Spelt(CaptionText(CatchCaption::FishOn)));
}

TEST_F(SubtitlesSession, WithSubtitlesOffNothingIsShownAndNothingUnheardIsSaid) {
    dir.write("settings.txt", "Tester\nRESOLUTION=1024x768\nFULLSCREEN=NO\nADVICE=on\nSUBTITLES=OFF\n");
    PinRandSeed(11);
    ASSERT_TRUE(StartGame("soundoff"));
    UnpinRandSeed();
    ASSERT_NO_FATAL_FAILURE(GoFishing());
    ASSERT_FALSE(GuideLineText(AdviceIdOf("BASICS_MOUSE")).empty());
    EXPECT_FALSE(UntilShown(100));
    EXPECT_FALSE(AdviceSaid(AdviceIdOf("BASICS_MOUSE")));
    ASSERT_NO_FATAL_FAILURE(UntilATake());
    EXPECT_EQ(LastSubtitleStrip().rows, 0);
    EXPECT_EQ(AtTheStripsPlace(), "");
}
