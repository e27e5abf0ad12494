// The help pages and the intro on the default pack's pictures and sounds,
// in a temporary program folder that links the pack's folders.
#include "screens/help_intro.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/settings.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/screens.h"
#include "support/headless_screen.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What the test saw of the sounds and the waits.
struct Seen {
    std::vector<std::string> sounds;  // "<phase>.<frame> <category>:<file>"
    std::vector<double> waits;        // seconds asked of the wait for a key or click
    int quits = 0;
};
// The hooks installed by the fixture are lambdas without captures, so they report through this
// global. Start clears it once per test; Fresh does not, so a test that calls Fresh again keeps
// what was recorded before.
Seen gSeen;
// Points at the running fixture's screen variable for the quit hook. Fresh sets it again for every
// test object, and TearDown removes the hook before that variable goes away.
int* gScreenForQuit = nullptr;

// The click sound has several buffers and any of them may carry the current click, so all are
// asked.
bool ClickSounding() {
    const SoundSet& click = ResourceSound(SoundEffect::Click);
    for (int i = 0; i < click.bufferCount; ++i)
        if (SoundBufferPlaying(click.buffers[i])) return true;
    return false;
}

class HelpIntroTest : public ::testing::Test {
  protected:
    // A failed ASSERT only leaves the function it stands in. The wrapper passes a failure inside
    // Start on, so the test body does not run on a half-built screen.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start({"buttons", "images", "intro", "sounds"})); }

    // Builds a program folder holding links to just the named pack folders, then the screen, the
    // sound and the settings. The folder list is a parameter so that a derived fixture can leave
    // one out and see the program do without it.
    void Start(const std::vector<const char*>& folders) {
        const std::string pack = BROOKVANE_PACK_DIR;
        // Checked before linking, since a symbolic link can be made to a folder that does not
        // exist and the trouble would only surface later as missing pictures.
        ASSERT_TRUE(fs::exists(pack + "/images/help_contents.jpg")) << "the content pack is missing";
        for (const char* sub : folders) fs::create_directory_symlink(pack + "/" + sub, folder.file(sub));
        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768)) << SDL_GetError();
        ResetSoundForTests();
        StartSoundForTests(22050);
        ResetSettingsState();
        gSeen = Seen{};
        // Labels each sound with the intro's phase and frame at the moment it starts, for example
        // "1.135 0:sounds\\feed05.wav", so one string comparison checks file, category and timing
        // together.
        SetSoundStartObserverForTests([](const char* file, int category) {
            const IntroState& s = CurrentIntro();
            gSeen.sounds.push_back(std::to_string(s.phase) + "." + std::to_string(s.frame) + " " +
                                   std::to_string(category) + ":" + file);
        });
        Fresh(kScreenIntro);
    }

    // The screens and the help and intro afresh, on the given screen.
    void Fresh(int startScreen) {
        ResetScreensState();
        ResetHelpIntroState();
        screen = startScreen;
        keys = 0;
        ScreenHost host;
        // The host gets the addresses of the fixture's own variables. The screens under test read
        // and write them directly, which is how a test presses keys and sees a change of screen.
        host.screenState = &screen;
        host.recordsReturnScreen = &recordsReturn;
        host.helpReturnScreen = &helpReturn;
        host.keys = &keys;
        host.gameClock = &clock;
        // Stands in for the real wait: nobody presses anything, the full time passes on the fake
        // clock at once, and the elapsed milliseconds are returned. A wait of 5.0 seconds gives
        // 5000.
        host.waitForKeyOrClick = [](double seconds) {
            gSeen.waits.push_back(seconds);
            FakeClockAdvance(static_cast<uint32_t>(seconds * 1000));
            return static_cast<uint32_t>(seconds * 1000);
        };
        SetScreenHost(host);
        gScreenForQuit = &screen;
        // Records the request and moves to the quitting screen, so a test can check both without
        // the program ending.
        SetIntroQuit([] {
            ++gSeen.quits;
            *gScreenForQuit = kScreenQuitting;
        });
    }

    void TearDown() override {
        // The hooks go first, so that nothing the later resets do can be recorded or call back
        // into this test.
        SetSoundStartObserverForTests(nullptr);
        SetIntroQuit(nullptr);
        ResetHelpIntroState();
        ResetScreensState();
        StopHeadlessScreen();
    }

    // One frame of the state machine: a thirtieth of a second of sound is
    // mixed (so the last frame's short sounds end), then the input routine,
    // then the drawing routine unless the input left the screen.
    void RunFrame(void (*input)(), void (*draw)()) {
        // At 22050 samples a second, 735 are a thirtieth of a second, and the array is twice as
        // long for the two channels. The clock moves 34 ms, the same thirtieth rounded up to whole
        // milliseconds.
        static int16_t mix[2 * 735];
        MixInto(mix, 735);
        FakeClockAdvance(34);
        const int before = screen;
        input();
        if (screen == before) draw();
    }
    void IntroFrame() { RunFrame(IntroInput, IntroDraw); }
    void HelpFrame() { RunFrame(HelpInput, HelpDraw); }

    // A left click queued at the point, read by the input layer.
    static void QueueClick(int x, int y) {
        // The press and the release are read by separate calls, so the input layer sees the button
        // go down and come up again, and it is not left held for the next click.
        SetPointer(x, y);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        ReadMouse();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ReadMouse();
    }
    // A click on a visible button, then a frame of the help.
    void ClickHelpButton(int n) {
        // Takes the place from the live slot and aims at its middle, so the same helper works at
        // any screen size.
        const ButtonSlot& b = ButtonSlotAt(n);
        // Without this a hidden button would merely swallow the click, and the failure would show
        // up later as a wrong page.
        ASSERT_TRUE(b.visible) << "button " << n << " on page " << CurrentHelpPage();
        QueueClick(b.x + b.width / 2, b.y + b.height / 2);
        HelpFrame();
    }
    // The help opened from the screen, on its page after one frame.
    void OpenHelpFrom(int opener) {
        // The frame at the end is needed: the help builds its buttons in its drawing routine, so
        // before that there is nothing to click.
        screen = opener;
        OpenHelp(opener);
        ASSERT_EQ(screen, kScreenHelp);
        HelpFrame();
    }
    // Help reopens on the page last shown, so this first goes back to the contents, where button n
    // leads to page n. From page 8 to page 5 it clicks 1 and then 5.
    void GoToPage(int page) {
        ASSERT_NO_FATAL_FAILURE(OpenHelpFrom(kScreenMainMenu));
        if (CurrentHelpPage() != 1) {
            ASSERT_NO_FATAL_FAILURE(ClickHelpButton(1));
        }
        if (page != 1) {
            ASSERT_NO_FATAL_FAILURE(ClickHelpButton(page));
        }
        ASSERT_EQ(CurrentHelpPage(), page);
    }

    // One lit pixel anywhere in the row is enough to make it not black, so this finds the edge of
    // the black bands to within a row.
    static bool RowBlack(const Surface& s, int y) {
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != 0) return false;
        return true;
    }

    // The two levels the tests expect, -500 for volume 90 and -1500 for volume 70, both fit 50
    // units for each step below 100.
    static int MusicAttenuation() { return SoundBufferVolume(MusicBuffer()); }
    // There may be no music buffer at all, so that is ruled out before asking whether it plays.
    static bool MusicPlaying() {
        return MusicBuffer() != kNoSoundBuffer && SoundBufferPlaying(MusicBuffer());
    }

    // Runs the intro from its set-up to the splash page; the state after
    // every frame past the set-up.
    std::vector<IntroState> RunWholeIntro() {
        // The set-up frame is not recorded, so index i holds frame i + 1 of phase 1; the tests
        // subtract 1 from a frame number for this reason. The limit of 1000 ends the loop if the
        // intro never leaves its screen; a full run takes 344.
        std::vector<IntroState> frames;
        IntroFrame();  // the set-up
        while (screen == kScreenIntro && frames.size() < 1000) {
            IntroFrame();
            frames.push_back(CurrentIntro());
        }
        return frames;
    }

    TempProgramFolder folder;
    Surface back;
    // This and the variables below are reached through pointers by the screen host, so they live
    // in the fixture and last as long as the test.
    int screen = kScreenIntro;
    int recordsReturn = kScreenMainMenu;
    int helpReturn = kScreenMainMenu;
    uint32_t keys = 0;
    double clock = 0.0;
};

// --- Help ------------------------------------------------------------------

struct PlacedButton {
    // The number of the button slot, then the left and top edge on the screen.
    int n, x, y;
};
struct PageLayout {
    int page;
    std::vector<PlacedButton> buttons;  // every other button is hidden
    const char* picture;
};

// Visits every page and compares its layout and background with the table.
TEST_F(HelpIntroTest, HelpEveryPageShowsItsPictureAndButtons) {
    // The bottom row shared by the middle pages, its buttons 245 pixels apart: 1 goes to the
    // contents, 9 to the next page, 10 to the previous one and 0 is done.
    const std::vector<PlacedButton> row = {{1, 45, 717}, {9, 290, 717}, {10, 535, 717}, {0, 780, 717}};
    const std::vector<PageLayout> pages = {
        {1,
         {{2, 412, 150},
          {3, 412, 220},
          {4, 412, 290},
          {5, 412, 360},
          {6, 412, 430},
          {7, 412, 500},
          {8, 412, 570},
          {0, 412, 640}},
         "images\\help_contents.jpg"},
        {2, row, "images\\help_controls.jpg"},
        {3, row, "images\\help_flies.jpg"},
        {4, row, "images\\help_rods.jpg"},
        {5, row, "images\\help_casting_1.jpg"},
        {6, row, "images\\help_casting_2.jpg"},
        {7, row, "images\\help_fighting_1.jpg"},
        // The last page has no next button: previous and done close up.
        {8, {{1, 45, 717}, {10, 290, 717}, {0, 535, 717}}, "images\\help_fighting_2.jpg"},
    };
    for (const PageLayout& layout : pages) {
        SCOPED_TRACE("page " + std::to_string(layout.page));
        ASSERT_NO_FATAL_FAILURE(GoToPage(layout.page));
        // One flag for each slot from 0 to 10. Those left false must be hidden, which catches
        // buttons that stay behind from the page visited before.
        std::vector<bool> expected(11, false);
        for (const PlacedButton& b : layout.buttons) {
            expected[static_cast<size_t>(b.n)] = true;
            const ButtonSlot& slot = ButtonSlotAt(b.n);
            EXPECT_TRUE(slot.visible) << "button " << b.n;
            EXPECT_EQ(slot.x, b.x) << "button " << b.n;
            EXPECT_EQ(slot.y, b.y) << "button " << b.n;
            EXPECT_TRUE(slot.hasRollover()) << "button " << b.n;
        }
        for (int n = 0; n <= 10; ++n)
            if (!expected[static_cast<size_t>(n)]) {
                EXPECT_FALSE(ButtonVisible(n)) << "button " << n;
            }
        // The expected picture is read separately at screen size and compared pixel by pixel.
        // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel data.
        Surface picture;
        ASSERT_TRUE(ResizeSurface(picture, 1024, 768));
        ASSERT_TRUE(ReadPictureInto(layout.picture, picture));
        ASSERT_FALSE(Background1()->empty());
        EXPECT_TRUE(Background1()->pixels == picture.pixels) << layout.picture;
        EXPECT_FALSE(PointerSprite().empty());
    }
}

TEST_F(HelpIntroTest, HelpButtonsLeadToTheirPages) {
    struct Case {
        int from, button, to;
    };
    const Case cases[] = {
        {1, 2, 2}, {1, 3, 3}, {1, 4, 4},  {1, 5, 5}, {1, 6, 6},  {1, 7, 7},
        {1, 8, 8}, {2, 9, 3}, {2, 10, 1},  // previous from the first page after the contents is the contents
        {2, 1, 1}, {4, 9, 5}, {4, 10, 3}, {7, 9, 8}, {8, 10, 7}, {8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.from) + " button " + std::to_string(c.button));
        ASSERT_NO_FATAL_FAILURE(GoToPage(c.from));
        ASSERT_NO_FATAL_FAILURE(ClickHelpButton(c.button));
        EXPECT_EQ(CurrentHelpPage(), c.to);
        EXPECT_EQ(screen, kScreenHelp);
        EXPECT_TRUE(ClickSounding());
        // Silences this click, so that the next case can only pass on a sound of its own.
        StopEffect(SoundEffect::Click);
        // The next frame shows the new page's buttons.
        HelpFrame();
        EXPECT_EQ(ButtonVisible(0), 1);
        // The page buttons belong to the contents alone, and the next button to pages 2 to 7,
        // since page 8 is the last.
        EXPECT_EQ(ButtonVisible(2), c.to == 1 ? 1 : 0);
        EXPECT_EQ(ButtonVisible(9), c.to >= 2 && c.to < 8 ? 1 : 0);
    }
}

TEST_F(HelpIntroTest, HelpDoneReturnsToTheScreenThatOpenedIt) {
    // Two different openers are tried, as a return to one fixed screen would pass with a single
    // one.
    for (const int opener : {kScreenMainMenu, kScreenFishing}) {
        SCOPED_TRACE("opened from " + std::to_string(opener));
        ASSERT_NO_FATAL_FAILURE(OpenHelpFrom(opener));
        // OpenHelp has written the opener through the host's pointer; the done button later goes
        // by it.
        EXPECT_EQ(helpReturn, opener);
        // Done from the contents page and from another page.
        ASSERT_NO_FATAL_FAILURE(ClickHelpButton(0));
        EXPECT_EQ(screen, opener);
        ASSERT_NO_FATAL_FAILURE(OpenHelpFrom(opener));
        ASSERT_NO_FATAL_FAILURE(ClickHelpButton(4));
        ASSERT_NO_FATAL_FAILURE(ClickHelpButton(0));
        EXPECT_EQ(screen, opener);
        // Back to the contents for the next opener.
        ASSERT_NO_FATAL_FAILURE(OpenHelpFrom(opener));
        ASSERT_NO_FATAL_FAILURE(ClickHelpButton(1));
        ASSERT_NO_FATAL_FAILURE(ClickHelpButton(0));
        EXPECT_EQ(screen, opener);
    }
}

TEST_F(HelpIntroTest, HelpOpensAgainOnThePageLastShown) {
    ASSERT_NO_FATAL_FAILURE(OpenHelpFrom(kScreenFishing));
    EXPECT_EQ(CurrentHelpPage(), 1);
    ASSERT_NO_FATAL_FAILURE(ClickHelpButton(6));
    ASSERT_NO_FATAL_FAILURE(ClickHelpButton(0));
    ASSERT_EQ(screen, kScreenFishing);

    // Another screen builds itself meanwhile, and its sounds play.
    ResetScreens();
    // A sound is made to play and confirmed first, so that the silence found below is the help's
    // doing.
    PlayCategory("sounds\\feed01.wav", 3, 0);
    ASSERT_EQ(CategoryPlaying(3), 1);

    ASSERT_NO_FATAL_FAILURE(OpenHelpFrom(kScreenMainMenu));
    EXPECT_EQ(CurrentHelpPage(), 6);
    EXPECT_EQ(CategoryPlaying(3), 0);
    Surface picture;
    ASSERT_TRUE(ResizeSurface(picture, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("images\\help_casting_2.jpg", picture));
    EXPECT_TRUE(Background1()->pixels == picture.pixels);
    // The reopened page has to work as well as look right, so next must lead on from page 6 to 7.
    ASSERT_NO_FATAL_FAILURE(ClickHelpButton(9));
    EXPECT_EQ(CurrentHelpPage(), 7);
    ASSERT_NO_FATAL_FAILURE(ClickHelpButton(0));
    EXPECT_EQ(screen, kScreenMainMenu);
}

TEST_F(HelpIntroTest, HelpIgnoresAClickBeforeItsButtonsAreBuilt) {
    // The screen that opened the help left a button where the help has none.
    LoadButton("buttons\\done.bmp", "", 100, 100, 3, 1);
    // Input and drawing are called one by one here instead of through HelpFrame, because the state
    // between them is what matters. The page number is -1 until the first drawing.
    OpenHelp(kScreenMainMenu);
    QueueClick(110, 110);
    HelpInput();
    EXPECT_EQ(CurrentHelpPage(), -1);
    HelpDraw();
    // The click waits for the help's own buttons; it hit none of them.
    HelpInput();
    EXPECT_EQ(CurrentHelpPage(), 1);
    EXPECT_EQ(screen, kScreenHelp);
}

TEST_F(HelpIntroTest, HelpButtonsFollowTheScreenWidth) {
    // The surface and the size known to the graphics layer are set together, so that both describe
    // the same 800 by 600 screen.
    ASSERT_TRUE(ResizeSurface(back, 800, 600));
    SetGraphicsScreenSize(800, 600);
    ASSERT_NO_FATAL_FAILURE(GoToPage(8));
    // The places for 1024 by 768 scaled by 800 / 1024 and cut to whole pixels: 45 gives 35, 290
    // gives 226, 535 gives 417, and 717 gives 560.
    const PlacedButton expected[] = {{1, 35, 560}, {10, 226, 560}, {0, 417, 560}};
    for (const PlacedButton& b : expected) {
        EXPECT_EQ(ButtonSlotAt(b.n).x, b.x) << "button " << b.n;
        EXPECT_EQ(ButtonSlotAt(b.n).y, b.y) << "button " << b.n;
    }
    EXPECT_EQ(Background1()->width, 800);
}

// --- Intro -----------------------------------------------------------------

TEST_F(HelpIntroTest, IntroSetUpLoadsItsPicturesAndStartsItsMusicWhateverTheSetting) {
    // With the music setting off the intro must still play its own music; the setting only decides
    // what follows it. The sound started next must be stopped by the set-up.
    GameSettings().music = 0;
    PlayCategory("sounds\\feed01.wav", 4, 0);
    IntroFrame();
    EXPECT_TRUE(ScreenSetUp(kScreenIntro));
    EXPECT_EQ(CategoryPlaying(4), 0);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(MusicAttenuation(), -500);  // volume 90
    // The position in this table is the slot number, so the order counts as much as the names.
    const struct {
        const char* file;
        int keyed;
    } slots[] = {
        {"intro\\fr1.jpg", 0},  {"intro\\fr2.jpg", 0},  {"intro\\fr3.jpg", 0},  {"intro\\r01.bmp", 1},
        {"intro\\r02.bmp", 1},  {"intro\\r03.bmp", 1},  {"intro\\r04.bmp", 1},  {"intro\\r05.bmp", 1},
        {"intro\\r05a.bmp", 1}, {"intro\\r05b.bmp", 1}, {"intro\\r06.bmp", 1},  {"intro\\jump.bmp", 0},
        {"intro\\may.bmp", 1},  {"intro\\may3.bmp", 1}, {"intro\\fly1.bmp", 1}, {"intro\\title3.bmp", 1}};
    for (int i = 0; i < 16; ++i) {
        const ImageSlot& s = ImageSlotAt(i);
        EXPECT_STREQ(s.fileName, slots[i].file) << "slot " << i;
        EXPECT_EQ(s.keyed, slots[i].keyed) << "slot " << i;
        EXPECT_EQ(s.state, kImageLoaded) << "slot " << i;
    }
    // The set-up frame leaves the screen black; the sequence starts next frame.
    EXPECT_TRUE(RowBlack(back, 384));
    // Still 0, because counting begins with the following frame; this is why a full run's record
    // starts at frame 1.
    EXPECT_EQ(CurrentIntro().frame, 0);
}

// A key stuck down does not hold the intro's set-up for good.
TEST_F(HelpIntroTest, IntroSetUpWaitsForHeldKeysOnlyAFewSeconds) {
    // The key stays down during the whole set-up. The wait runs on the fake clock, so the elapsed
    // time can be bounded without the test really waiting.
    PushKey(SDL_SCANCODE_SPACE, true);
    const uint32_t before = FakeClockNow();
    IntroFrame();
    EXPECT_TRUE(ScreenSetUp(kScreenIntro));
    EXPECT_GE(FakeClockNow() - before, 3000u);
    EXPECT_LT(FakeClockNow() - before, 10000u);
    // Released so that the key is not still held when another test starts.
    PushKey(SDL_SCANCODE_SPACE, false);
}

TEST_F(HelpIntroTest, IntroRunsBothPhasesToTheTitleAndTheSplashPage) {
    GameSettings().music = 1;
    const std::vector<IntroState> frames = RunWholeIntro();
    ASSERT_EQ(screen, kScreenSplashPage);

    // Phase 1 for 200 frames, then phase 2 with frames 140 to 148 left out,
    // frozen on frame 153.
    std::vector<std::pair<int, int>> expected, seen;
    // The three loops add 199, 140 and 5 entries, 344 in all. Phase 1 has no frame 0 in the record
    // because the set-up frame was skipped.
    for (int f = 1; f < 200; ++f) expected.push_back({1, f});
    for (int f = 0; f < 140; ++f) expected.push_back({2, f});
    for (int f = 149; f <= 153; ++f) expected.push_back({2, f});
    for (const IntroState& s : frames) seen.push_back({s.phase, s.frame});
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(frames.size(), expected.size());
    EXPECT_TRUE(frames.back().frozen);
    // The frame before the last must still be moving, so freezing happens on 153 and no earlier.
    EXPECT_FALSE(frames[frames.size() - 2].frozen);

    // The swimming loop, the turn under the mayfly, the leap and the end.
    const int swim[] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1};
    // The poses run from 0 up to 4 and back down, repeating every eight frames, so frame 9 is at 0
    // again.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frames[static_cast<size_t>(i)].pose, swim[i]) << "frame " << i + 1;
    for (int f = 125; f < 150; ++f)
        EXPECT_EQ(frames[static_cast<size_t>(f - 1)].pose, f >= 130 && f < 135 ? 6 : 5)
            << "phase 1 frame " << f;
    // The last four entries are frames 150 to 153: three of the leap and the frozen one.
    const size_t leap = frames.size() - 4;
    for (size_t i = leap; i < leap + 3; ++i) {
        const IntroState& s = frames[i];
        // Frames since the leap began. The fish climbs 20 rows a frame, and rows count downwards,
        // so its range goes from 258 to 261, then 238 to 241, then 218 to 221.
        const int r = s.frame - 150;
        EXPECT_EQ(s.pose, 7) << "frame " << s.frame;
        EXPECT_GE(s.fishX, 36);
        EXPECT_LE(s.fishX, 43);
        EXPECT_GE(s.fishY, 258 - 20 * r);
        EXPECT_LE(s.fishY, 261 - 20 * r);
    }
    EXPECT_EQ(frames.back().pose, 8);
    EXPECT_GE(frames.back().fishX, 79);
    EXPECT_LE(frames.back().fishX, 86);
    EXPECT_GE(frames.back().fishY, 209);
    EXPECT_LE(frames.back().fishY, 212);

    // The trout rises during frames 100 to 124 and is back at its start at 175.
    EXPECT_LT(frames[124 - 1].fishY, frames[99 - 1].fishY);
    // An exact value, unlike the leap: by frame 175 the trout must be back at row 400.
    EXPECT_EQ(frames[175 - 1].fishY, 400);

    // Each take splashes where the mayfly or fly lands.
    EXPECT_EQ(frames[134 - 1].fade, 0);
    EXPECT_EQ(frames[135 - 1].fade, 58);
    EXPECT_TRUE(frames[135 - 1].splashStarted);
    // The splash belongs to the frame in which the flying insect reaches column 376 or passes it:
    // at 134 it is still to the right, at 135 it is not.
    EXPECT_LE(frames[135 - 1].flyingX, 376);
    EXPECT_GT(frames[134 - 1].flyingX, 376);
    // The splash mark of phase 1 must not carry over into phase 2, which has a take of its own.
    EXPECT_FALSE(frames[199].splashStarted);  // phase 2, frame 0

    const std::vector<std::string> takes(gSeen.sounds.begin(), gSeen.sounds.end());
    // Looks for an exact label anywhere in the list, so sounds not named here do not fail the
    // test.
    auto has = [&takes](const std::string& s) {
        for (const std::string& t : takes)
            if (t == s) return true;
        return false;
    };
    EXPECT_TRUE(has("1.135 0:sounds\\feed05.wav"));
    EXPECT_TRUE(has("2.135 0:sounds\\feed03.wav"));
    EXPECT_TRUE(has("2.150 1:sounds\\feed07.wav"));
    EXPECT_TRUE(has("2.153 2:sounds\\feed07.wav"));
    ASSERT_FALSE(takes.empty());
    // The first sound of all is the splash at frame 135, so nothing may sound before it.
    EXPECT_EQ(takes.front(), "1.135 0:sounds\\feed05.wav");

    // The title stays up to 5 s, then the menus' music plays.
    EXPECT_EQ(gSeen.waits, std::vector<double>{5.0});
    EXPECT_TRUE(MusicPlaying());
    // The lower level also shows that this is no longer the intro's music, which plays at -500.
    EXPECT_EQ(MusicAttenuation(), -1500);  // volume 70
}

// The course test allows the fish a range of places; this one demands that a run started afresh
// repeats them exactly. The lengths are compared first so that the index stays valid for both
// lists.
TEST_F(HelpIntroTest, IntroRunsTheSameEveryTime) {
    const std::vector<IntroState> first = RunWholeIntro();
    Fresh(kScreenIntro);
    const std::vector<IntroState> second = RunWholeIntro();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].fishX, second[i].fishX) << i;
        ASSERT_EQ(first[i].fishY, second[i].fishY) << i;
    }
}

// The intro's own music plays in spite of the setting, so it has to be stopped at the end and not
// merely left without a successor.
TEST_F(HelpIntroTest, IntroWithMusicOffPlaysNothingAfterIt) {
    GameSettings().music = 0;
    RunWholeIntro();
    ASSERT_EQ(screen, kScreenSplashPage);
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(HelpIntroTest, IntroOpensFromTheMiddle) {
    IntroFrame();  // the set-up
    IntroFrame();  // frame 1: the bands cover everything
    for (const int y : {0, 383, 767}) EXPECT_TRUE(RowBlack(back, y)) << "row " << y;
    for (int f = 2; f <= 20; ++f) IntroFrame();
    // Frame 20: bands of 20 % of the rows top and bottom.
    EXPECT_TRUE(RowBlack(back, 152));
    // A fifth of 768 rows is 153.6, so the upper band ends between rows 152 and 154. The lower one
    // begins at 614.4, between rows 613 and 615.
    EXPECT_FALSE(RowBlack(back, 154));
    EXPECT_FALSE(RowBlack(back, 613));
    EXPECT_TRUE(RowBlack(back, 615));
    for (int f = 21; f <= 25; ++f) IntroFrame();
    // By frame 25 the bands are gone from the outermost rows too.
    EXPECT_FALSE(RowBlack(back, 0));
    EXPECT_FALSE(RowBlack(back, 766));
}

TEST_F(HelpIntroTest, IntroSkipping) {
    struct Case {
        const char* what;
        int frames;  // frames run after the set-up before the input
        uint32_t keys;
        bool click;
        int music;
        bool skips, clickSound;
    };
    // A click, or Escape or Space alone, skips at any time and sounds a click. Any other key, or a
    // combination, skips silently and only after 27 frames of phase 1. The last case stands at
    // frame 3 of phase 2, which shows that the limit does not start again there.
    const Case cases[] = {
        {"click", 3, 0, true, 1, true, true},
        {"Escape alone", 3, kKeyEscape, false, 1, true, true},
        {"Space alone", 3, kKeySpace, false, 0, true, true},
        {"another key early", 3, kKeyEnter, false, 1, false, false},
        {"Escape with another key early", 3, kKeyEscape | kKeyLeft, false, 1, false, false},
        {"another key on frame 26", 26, kKeyEnter, false, 1, false, false},
        {"another key on frame 27", 27, kKeyEnter, false, 1, true, false},
        {"another key on frame 27, music off", 27, kKeyQ, false, 0, true, false},
        {"another key early in phase 2", 203, kKeyEnter, false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(kScreenIntro);
        // Fresh does not stop sounds, so music or a click from the case before would otherwise be
        // mistaken for this one's.
        StopMusic();
        StopEffect(SoundEffect::Click);
        GameSettings().music = c.music;
        IntroFrame();
        for (int i = 0; i < c.frames; ++i) IntroFrame();
        ASSERT_EQ(screen, kScreenIntro);
        // Set only after the frames above have run, so that exactly one frame sees the key.
        keys = c.keys;
        if (c.click) QueueClick(500, 300);
        const int frameBefore = CurrentIntro().frame;
        IntroFrame();
        keys = 0;
        EXPECT_EQ(screen, c.skips ? kScreenSplashPage : kScreenIntro);
        EXPECT_EQ(ClickSounding(), c.clickSound);
        if (c.skips) {
            // The drawing of the frame did not run, nor the final wait.
            EXPECT_EQ(CurrentIntro().frame, frameBefore);
            EXPECT_TRUE(gSeen.waits.empty());
            EXPECT_EQ(MusicPlaying(), c.music != 0);
            if (c.music) {
                EXPECT_EQ(MusicAttenuation(), -1500);
            }
        } else {
            // An ignored key must leave the intro running: the frame count moves on by one and the
            // music keeps the intro's level.
            EXPECT_EQ(CurrentIntro().frame, frameBefore + 1);
            EXPECT_EQ(MusicAttenuation(), -500);
        }
    }
}

TEST_F(HelpIntroTest, IntroShiftEscapeQuits) {
    IntroFrame();
    IntroFrame();
    // Escape alone would skip to the splash page; with Shift it must call the quit hook instead,
    // once and without the click sound.
    keys = kKeyShift | kKeyEscape;
    IntroFrame();
    EXPECT_EQ(gSeen.quits, 1);
    EXPECT_EQ(screen, kScreenQuitting);
    // Leaving this way still clears up: the screen no longer counts as set up, and its pictures
    // are released.
    EXPECT_FALSE(ScreenSetUp(kScreenIntro));
    EXPECT_FALSE(ClickSounding());
    EXPECT_EQ(ImageSlotAt(0).state, kImageEmpty);
}

// Links the pack without its intro folder. Overriding SetUp replaces the base version, so the full
// list is never linked.
class IntroWithoutPictures : public HelpIntroTest {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start({"buttons", "images", "sounds"})); }
};

TEST_F(IntroWithoutPictures, IntroStillRunsItsWholeCourse) {
    GameSettings().music = 1;
    const std::vector<IntroState> frames = RunWholeIntro();
    EXPECT_EQ(screen, kScreenSplashPage);
    // The same 344 frames as with pictures, 199 + 140 + 5, so the timing must not depend on what
    // could be loaded.
    EXPECT_EQ(frames.size(), 344u);
    // Failed, not empty: the load was tried and its failure recorded, and the intro went on.
    EXPECT_EQ(ImageSlotAt(0).state, kImageFailed);
    EXPECT_EQ(gSeen.waits, std::vector<double>{5.0});
}

}  // namespace
