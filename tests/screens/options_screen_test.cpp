// The options screen on the default pack, in a temporary program folder
// whose pack folders are links: the profile and "settings.txt" that OK
// writes land in the temporary folder. The fly folder holds links to the
// pack's flies and one tied fly, so the fly filter has something to pick.
#include "screens/options_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/flies.h"
#include "content/settings.h"
#include "content/species.h"
#include "content/translations.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"
#include "screens/screens.h"
#include "support/headless_screen.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTiedFly = "c0000_Test_Fly";

// What the display and input hooks saw.
struct HookLog {
    int displayResets = 0;
    int inputRestarts = 0;
    // The fly list as it stood when the input devices restarted.
    std::vector<std::string> fliesAtRestart;
};
HookLog gHooks;

void CountDisplayReset() {
    ++gHooks.displayResets;
}

void CountInputRestart() {
    ++gHooks.inputRestarts;
    gHooks.fliesAtRestart.clear();
    for (int i = 0; i < flyCatalogueCount(); ++i) gHooks.fliesAtRestart.push_back(flyCatalogueFolder(i));
}

// The ten options the screen shows, for comparing settings whole.
struct Options {
    int skill, castAid, width, height, fullscreen, native, line, joystick, force, advice, flies, subtitles,
        flyMark;
    bool operator==(const Options&) const = default;
};

Options OptionsOf(const Settings& s) {
    return {s.skill,          s.castAid,  s.screenWidth,   s.screenHeight, s.fullscreen, s.preserveResolution,
            s.lineVisibility, s.joystick, s.forceFeedback, s.advice,       s.flyFilter,  s.subtitles,
            s.flyMark};
}

std::ostream& operator<<(std::ostream& out, const Options& o) {
    return out << "skill " << o.skill << " castAid " << o.castAid << " " << o.width << "x" << o.height
               << " fullscreen " << o.fullscreen << " native " << o.native << " line " << o.line
               << " joystick " << o.joystick << " force " << o.force << " advice " << o.advice << " flies "
               << o.flies << " subtitles " << o.subtitles << " fly mark " << o.flyMark;
}

// A start that differs from every value a button sets on its own row.
constexpr Options kStart = {1, 0, 800, 600, 0, 0, 2, 0, 0, 0, kFlyFilterStock, 0, -1};

void Put(const Options& o) {
    Settings& s = GameSettings();
    s.skill = o.skill;
    s.castAid = o.castAid;
    s.screenWidth = o.width;
    s.screenHeight = o.height;
    s.fullscreen = o.fullscreen;
    s.preserveResolution = o.native;
    s.lineVisibility = o.line;
    s.joystick = o.joystick;
    s.forceFeedback = o.force;
    s.advice = o.advice;
    s.flyFilter = o.flies;
    s.subtitles = o.subtitles;
    s.flyMark = o.flyMark;
}

class OptionsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string pack = BROOKVANE_PACK_DIR;
        ASSERT_TRUE(fs::exists(pack + "/buttons/selected.bmp")) << "the content pack is missing";
        LinkPackInto(pack, folder.path());
        // The flies folder becomes a real folder of links plus one tied fly.
        LinkPackFliesInto(pack, folder.path());
        fs::create_directory_symlink(pack + "/flies/Adams", folder.file(std::string("flies/") + kTiedFly));
        SetProgramFolder(folder.path());

        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768)) << SDL_GetError();
        ResetSoundForTests();
        StartSoundForTests(22050);
        PinRandSeed(7);

        ResetScreensState();
        ResetOptionsScreenState();
        ResetSettingsState();
        resetFlies();
        ScreenHost host;
        host.screenState = &screen;
        host.keys = &keys;
        SetScreenHost(host);
        VisitHost visitHost;
        visitHost.resetDisplay = CountDisplayReset;
        visitHost.restartInput = CountInputRestart;
        SetVisitHost(visitHost);
        gHooks = HookLog{};
        GameSettings().playerName = "Joe Smith";
    }

    void TearDown() override {
        SetVisitHost(VisitHost{});
        ResetScreensState();
        ResetOptionsScreenState();
        ResetSettingsState();
        resetFlies();
        StopHeadlessScreen();
    }

    void ClickAt(int x, int y) {
        SetPointer(x, y);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        ReadMouse();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ReadMouse();
        OptionsInput();
    }

    void ClickButton(int n) {
        const ButtonSlot& b = ButtonSlotAt(n);
        ASSERT_TRUE(b.visible) << "button " << n;
        ClickAt(b.x + b.width / 2, b.y + b.height / 2);
    }

    // The share of the marker's own pixels found at a button's place on the
    // back buffer: near 1 where the marker is drawn.
    double MarkerShare(int n) const {
        const Surface* marker = ImageSurface(0);
        const ButtonSlot& b = ButtonSlotAt(n);
        if (!marker || marker->empty() || b.width <= 0) return -1.0;
        const uint16_t key = marker->pixels[0];
        int mine = 0, same = 0;
        for (int y = 0; y < std::min(marker->height, b.height); ++y)
            for (int x = 0; x < std::min(marker->width, b.width); ++x) {
                if (marker->at(x, y) == key) continue;
                ++mine;
                if (back.at(b.x + x, b.y + y) == marker->at(x, y)) ++same;
            }
        return mine > 0 ? static_cast<double>(same) / mine : -1.0;
    }

    // Every row's marker is where the settings say and on no other button.
    void ExpectMarkersMatchSettings() {
        std::vector<bool> marked(kOptionOk, false);
        for (int row = 0; row < kOptionRowCount; ++row) {
            const int n = OptionsMarkedButton(GameSettings(), row);
            if (n >= 0) marked[n] = true;
        }
        for (int n = 0; n < kOptionOk; ++n) {
            if (marked[n])
                EXPECT_GT(MarkerShare(n), 0.95) << "button " << n << " should carry the marker";
            else
                EXPECT_LT(MarkerShare(n), 0.5) << "button " << n << " should not carry the marker";
        }
    }

    TempProgramFolder folder;
    Surface back;
    int screen = kScreenOptions;
    uint32_t keys = 0;
};

struct ButtonCase {
    int button;
    Options start;
    Options expected;
    int displayResets;
    int inputRestarts;
};

Options With(Options o, void (*edit)(Options&)) {
    edit(o);
    return o;
}

TEST_F(OptionsScreen, EachButtonSetsItsOptionsMovesTheMarkerAndResetsWhatItMust) {
    const Options joystickOn = With(kStart, [](Options& o) { o.joystick = 1; });
    const Options bothOn = With(kStart, [](Options& o) {
        o.joystick = 1;
        o.force = 1;
    });
    const Options at1024 = With(kStart, [](Options& o) {
        o.width = 1024;
        o.height = 768;
    });
    const ButtonCase cases[] = {
        {kOptionSkillBeginner, kStart, With(kStart, [](Options& o) { o.skill = 0; }), 0, 0},
        {kOptionSkillExperienced, With(kStart, [](Options& o) { o.skill = 2; }), kStart, 0, 0},
        {kOptionSkillExpert, kStart, With(kStart, [](Options& o) { o.skill = 2; }), 0, 0},
        {kOptionCastAidOn, kStart, With(kStart, [](Options& o) { o.castAid = 1; }), 0, 0},
        {kOptionCastAidOff, With(kStart, [](Options& o) { o.castAid = 1; }), kStart, 0, 0},
        {kOption640, kStart,
         With(kStart,
              [](Options& o) {
                  o.width = 640;
                  o.height = 480;
              }),
         1, 0},
        {kOption800, at1024, kStart, 1, 0},
        {kOption1024, kStart, at1024, 1, 0},
        // The same resolution again still recreates the display.
        {kOption1024, at1024, at1024, 1, 0},
        {kOptionFullscreenOn, kStart, With(kStart, [](Options& o) { o.fullscreen = 1; }), 1, 0},
        {kOptionFullscreenOff, With(kStart, [](Options& o) { o.fullscreen = 1; }), kStart, 1, 0},
        {kOptionNativeOn, kStart, With(kStart, [](Options& o) { o.native = 1; }), 1, 0},
        {kOptionNativeOff, With(kStart, [](Options& o) { o.native = 1; }), kStart, 1, 0},
        {kOptionLineNormal, kStart, With(kStart, [](Options& o) { o.line = 1; }), 0, 0},
        {kOptionLineHigh, With(kStart, [](Options& o) { o.line = 4; }), kStart, 0, 0},
        {kOptionLineExtraHigh, kStart, With(kStart, [](Options& o) { o.line = 4; }), 0, 0},
        {kOptionJoystickOn, kStart, joystickOn, 0, 1},
        // The joystick off takes force feedback with it; force feedback on
        // brings the joystick; force feedback off leaves the joystick on.
        {kOptionJoystickOff, bothOn, kStart, 0, 1},
        {kOptionForceOn, kStart, bothOn, 0, 1},
        {kOptionForceOff, bothOn, joystickOn, 0, 1},
        {kOptionAdviceOn, kStart, With(kStart, [](Options& o) { o.advice = 1; }), 0, 1},
        {kOptionAdviceOff, With(kStart, [](Options& o) { o.advice = 1; }), kStart, 0, 1},
        {kOptionFliesAll, kStart, With(kStart, [](Options& o) { o.flies = kFlyFilterAll; }), 0, 1},
        {kOptionFliesStock, With(kStart, [](Options& o) { o.flies = kFlyFilterTied; }), kStart, 0, 1},
        {kOptionFliesTied, kStart, With(kStart, [](Options& o) { o.flies = kFlyFilterTied; }), 0, 1},
        {kOptionSubtitlesOn, kStart, With(kStart, [](Options& o) { o.subtitles = 1; }), 0, 0},
        {kOptionSubtitlesOff, With(kStart, [](Options& o) { o.subtitles = 1; }), kStart, 0, 0},
        // The marker follows the skill (on at Experienced) until a button
        // sets it either way.
        {kOptionFlyMarkOff, kStart, With(kStart, [](Options& o) { o.flyMark = 0; }), 0, 0},
        {kOptionFlyMarkOn, kStart, With(kStart, [](Options& o) { o.flyMark = 1; }), 0, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        Put(c.start);
        gHooks = HookLog{};
        // Each case enters the screen afresh.
        screen = kScreenOptions;
        ResetScreens();
        OptionsDraw();
        OptionsDraw();
        ASSERT_TRUE(OptionsPageDrawn());
        ExpectMarkersMatchSettings();

        ClickButton(c.button);
        EXPECT_EQ(OptionsOf(GameSettings()), c.expected);
        EXPECT_EQ(gHooks.displayResets, c.displayResets);
        EXPECT_EQ(gHooks.inputRestarts, c.inputRestarts);
        EXPECT_EQ(screen, kScreenOptions);
        EXPECT_FALSE(OptionsPageDrawn());
        // Nothing is written before OK.
        EXPECT_FALSE(folder.exists("settings.txt"));
        EXPECT_FALSE(folder.exists(ProfileFileName("Joe Smith")));

        // The next frame draws the whole page with the marker moved.
        OptionsDraw();
        EXPECT_TRUE(OptionsPageDrawn());
        EXPECT_GT(MarkerShare(c.button), 0.95) << "the clicked button carries its row's marker";
        ExpectMarkersMatchSettings();
    }
}

TEST_F(OptionsScreen, MarkersFollowOddValuesReadFromASettingsFile) {
    folder.write("settings.txt",
                 "Joe Smith\nRESOLUTION=320x240\nLINE VISIBILITY=3\nSKILL=EXPERT\nFLYFILTER=CUSTOM\n"
                 "JOYSTICK=ON\nFORCE FEEDBACK=OFF\nADVICE=ON\nCASTAID=NO\nFULLSCREEN=NO\n"
                 "PRESERVE RESOLUTION=yes\n");
    ASSERT_EQ(ReadSettings("settings.txt"), 1);
    ASSERT_EQ(GameSettings().screenWidth, 320);
    ASSERT_EQ(GameSettings().lineVisibility, 3);

    struct RowCase {
        int row;
        int button;
    };
    const RowCase rows[] = {
        {kOptionRowSkill, kOptionSkillExpert},
        {kOptionRowCastAid, kOptionCastAidOff},
        {kOptionRowResolution, -1},  // 320 has no button
        {kOptionRowFullscreen, kOptionFullscreenOff},
        {kOptionRowNative, kOptionNativeOn},
        {kOptionRowLine, kOptionLineNormal},  // 3 shows as normal
        {kOptionRowJoystick, kOptionJoystickOn},
        {kOptionRowForce, kOptionForceOff},
        {kOptionRowAdvice, kOptionAdviceOn},
        {kOptionRowFlies, kOptionFliesTied},
        {kOptionRowSubtitles, kOptionSubtitlesOn},
        {kOptionRowFlyMark, kOptionFlyMarkOff},  // unset, at Expert
    };
    for (const RowCase& r : rows) EXPECT_EQ(OptionsMarkedButton(GameSettings(), r.row), r.button) << r.row;

    OptionsDraw();
    ExpectMarkersMatchSettings();
    for (int n : {kOption640, kOption800, kOption1024}) EXPECT_LT(MarkerShare(n), 0.5) << n;

    // Values the page does not offer fall to the defaults of their rows.
    Settings odd;
    odd.skill = 3;
    odd.lineVisibility = 0;
    odd.flyFilter = 7;
    EXPECT_EQ(OptionsMarkedButton(odd, kOptionRowSkill), -1);
    EXPECT_EQ(OptionsMarkedButton(odd, kOptionRowLine), kOptionLineNormal);
    EXPECT_EQ(OptionsMarkedButton(odd, kOptionRowFlies), kOptionFliesAll);
}

TEST_F(OptionsScreen, OkWritesTheProfileAndSettingsFileAndReturnsToTheMainMenu) {
    OptionsDraw();
    // A click beside every button changes nothing.
    const Options before = OptionsOf(GameSettings());
    ClickAt(5, 740);
    EXPECT_EQ(OptionsOf(GameSettings()), before);
    EXPECT_EQ(screen, kScreenOptions);
    OptionsDraw();

    ClickButton(kOptionSkillExpert);
    ClickButton(kOptionLineExtraHigh);
    ClickButton(kOptionForceOn);
    ClickButton(kOptionFliesStock);
    OptionsDraw();
    EXPECT_FALSE(folder.exists("settings.txt"));

    ClickButton(kOptionOk);
    EXPECT_EQ(screen, kScreenMainMenu);
    const std::string profile = ProfileFileName("Joe Smith");
    ASSERT_TRUE(folder.exists(profile));
    ASSERT_TRUE(folder.exists("settings.txt"));
    EXPECT_EQ(folder.read(profile), folder.read("settings.txt"));

    const Options chosen = OptionsOf(GameSettings());
    EXPECT_EQ(chosen.skill, 2);
    EXPECT_EQ(chosen.line, 4);
    EXPECT_EQ(chosen.joystick, 1);
    EXPECT_EQ(chosen.force, 1);
    EXPECT_EQ(chosen.flies, kFlyFilterStock);
    // Both files read back as the options chosen on the page.
    for (const std::string& file : {profile, std::string("settings.txt")}) {
        ResetSettingsState();
        ASSERT_EQ(ReadSettings(file), 1);
        EXPECT_EQ(OptionsOf(GameSettings()), chosen) << file;
    }
    // The files are in the test's folder, never in the pack.
    EXPECT_FALSE(fs::exists(std::string(BROOKVANE_PACK_DIR) + "/" + profile));
}

TEST_F(OptionsScreen, FlyFilterRebuildsTheFlyListBeforeTheInputRestarts) {
    GameSettings().flyFilter = kFlyFilterStock;
    buildFlyCatalogue(kFlyFilterStock);
    const int stockCount = flyCatalogueCount();
    ASSERT_GT(stockCount, 1);
    OptionsDraw();

    ClickButton(kOptionFliesTied);
    ASSERT_EQ(gHooks.inputRestarts, 1);
    EXPECT_EQ(gHooks.fliesAtRestart, std::vector<std::string>{kTiedFly});
    // The next visit's fly box holds the tied fly alone.
    FlyBoxSlots slots;
    flyBoxPage(slots, 0, kAllFliesBox, GameSettings().flyFilter);
    EXPECT_EQ(slots[0].folder, kTiedFly);
    for (int i = 1; i < kFlyBoxSlots; ++i) EXPECT_EQ(slots[i].folder, "") << i;

    OptionsDraw();
    ClickButton(kOptionFliesAll);
    EXPECT_EQ(static_cast<int>(gHooks.fliesAtRestart.size()), stockCount + 1);
    OptionsDraw();
    ClickButton(kOptionFliesStock);
    EXPECT_EQ(static_cast<int>(gHooks.fliesAtRestart.size()), stockCount);
    for (const std::string& fly : gHooks.fliesAtRestart) EXPECT_NE(fly, kTiedFly);
}

TEST_F(OptionsScreen, FirstFrameDrawsAndSavesTheWholePageOnTheTintedPictureOrOnBlack) {
    // Without pictures the page is on black: a corner no button or label reaches.
    ClickAt(1010, 750);  // the pointer is in the corner; the frame ignores it
    OptionsDraw();
    EXPECT_EQ(back.at(1010, 750), 0);
    ASSERT_NE(Background1(), nullptr);
    EXPECT_EQ(Background1()->pixels, back.pixels);
    EXPECT_FALSE(PointerSprite().empty());

    // The frames after draw the saved page, then the pointer over it.
    SetPointer(1000, 740);
    OptionsDraw();
    EXPECT_NE(back.pixels, Background1()->pixels);
    EXPECT_TRUE(OptionsPageDrawn());

    // With a picture list the page is one of the pictures, tinted toward grey.
    ScenicPictures pictures;
    pictures.names[0] = "morning_river.jpg";
    pictures.count = 1;
    SetOptionsPictures(&pictures);
    ResetScreens();
    OptionsDraw();
    Surface expected;
    ASSERT_TRUE(ResizeSurface(expected, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("pictures\\morning_river.jpg", expected, 70, 190, 190, 190));
    for (auto [x, y] : {std::pair{1010, 750}, std::pair{5, 5}, std::pair{300, 740}})
        EXPECT_EQ(back.at(x, y), expected.at(x, y)) << x << "," << y;
    EXPECT_NE(expected.at(1010, 750), 0);
    SetOptionsPictures(nullptr);
}

}  // namespace
