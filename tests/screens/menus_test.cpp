// The main menu, the outing selection, the species pick and the challenge
// page on the default pack, played with clicks, in a temporary program
// folder that links the pack's files (extra outings are made there as
// copies of a pack outing, so the pack itself is never touched).
#include "screens/menus.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fishing_screen.h"
#include "fish/visit.h"
#include "fish/visit_fixture.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"
#include "records/challenge_state.h"
#include "records/records.h"
#include "screens/catch_result.h"
#include "screens/records_screen.h"
#include "screens/screens.h"
#include "screens/text_wrap.h"
#include "support/headless_screen.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The hook lambdas capture nothing, so what they record has to live at file scope. SetUp clears
// both counters, which keeps a count from leaking into the next test.
int gQuits = 0;
int gClockResets = 0;
// The length in seconds of each wait the screens ask for, in order. An empty list at the end of a
// test means no wait was requested, and so no error message was held on screen.
std::vector<double> gWaits;

// No main loop runs in these tests. A test calls a screen's draw function, which lays out the
// buttons, then clicks one through the screen's input function and reads the outcome from the
// members below, whose addresses SetUp hands to the hosts.
class MenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string pack = BROOKVANE_PACK_DIR;
        // One picture stands for the whole pack. A fatal failure in SetUp keeps the test body from
        // running, so a missing pack gives this message instead of a string of puzzling ones.
        ASSERT_TRUE(fs::exists(pack + "/images/outingmenu/outback2.jpg")) << "the content pack is missing";
        LinkPackInto(pack, folder.path());
        UseFakeClock(1000, 0);
        ASSERT_TRUE(StartPlatform()) << SDL_GetError();
        ResetInputForTests();
        ASSERT_EQ(InitializeInput(false), 1);
        ResetSoundForTests();
        StartSoundForTests(22050);
        // With a fixed seed, whatever draws on the pinned generator gets the same numbers in each
        // run.
        PinRandSeed(5);
        gQuits = gClockResets = 0;
        gWaits.clear();
        Screen(1024, 768);
        // ResetAll empties the fishing host, so it has to come before the hosts and hooks are
        // installed below. A test that calls it again later is left without a fishing host and
        // must keep to the menu pages, or install one itself.
        ResetAll();
        ScreenHost host;
        host.screenState = &screen;
        host.recordsReturnScreen = &recordsReturn;
        host.helpReturnScreen = &helpReturn;
        host.keys = &keys;
        host.gameClock = &clock;
        // Notes the requested time and returns at once with 0, so an error page that would hold
        // for 15 seconds costs the test nothing.
        host.waitForKeyOrClick = [](double seconds) -> uint32_t {
            gWaits.push_back(seconds);
            return 0;
        };
        SetScreenHost(host);
        SetFishingHost(FishingHost{&screen, &keys, &clock});
        MenuHooks hooks;
        hooks.quit = [] { ++gQuits; };
        hooks.resetGameClock = [] { ++gClockResets; };
        SetMenuHooks(hooks);
        GameSettings().playerName = "Joe Smith";
        // The choosing tests expect this value back as the skill at the start of the visit.
        GameSettings().skill = 2;
    }

    // The fishing host holds addresses of this fixture's members, so ResetAll has to drop them
    // while the fixture still exists.
    void TearDown() override {
        ResetAll();
        StopHeadlessScreen();
    }

    // The menus, visit, records and catalogues keep their state outside the fixture, so it would
    // outlive a test. A module that gains such state needs its reset added here.
    static void ResetAll() {
        fishtest::ResetFishingModules();
        ResetControls();
        ResetVisit();
        ResetScreensState();
        ResetMenusState();
        ResetCatchResultState();
        ResetRecordsScreenState();
        ResetRecordsState();
        ResetChallengeState();
        resetSpeciesAndFoodCatalogues();
        SetFishingHost(FishingHost{});
        SetCatchReceiver(nullptr);
        // Readers go through the rows by the count, so zero is enough to make the catalogue empty;
        // the old row contents may stay behind it. BuildCatalogues has to be called after this,
        // not before.
        GameOutingCatalogue().count = 0;
    }

    // Changes the screen size in the middle of a test. Surface, graphics and pointer bounds are
    // given the same size, so that a click at a button's drawn place also lands there. Callers
    // follow it with ResetScreens or ResetAll, so that the next draw sets its screen up for the
    // new size.
    void Screen(int w, int h) {
        FreeAll();
        GraphicsReset();
        ResetButtonsForTests();
        ResetTextForTests();
        ASSERT_TRUE(ResizeSurface(back, w, h));
        GraphicsSetUp(&back, nullptr);
        SetGraphicsScreenSize(w, h);
        SetPointerBounds(0, 0, w, h);
    }

    // The catalogues are a snapshot of the folder at this moment. An outing copied in later is not
    // listed until this is called again, and one deleted later stays listed; the tests rely on
    // both.
    static void BuildCatalogues() {
        OutingCatalogue& c = GameOutingCatalogue();
        c.count = buildOutingCatalogue(c.rows, c.flags, "");
        buildSpeciesCatalogue();
    }

    // The edit function, if given, takes a text and returns the one to use instead; nullptr leaves
    // the copy as it was. A failed copy marks the test as failed but leaves only this helper.
    void CopyOuting(const std::string& from, const std::string& to,
                    std::string (*edit)(std::string) = nullptr) {
        ASSERT_TRUE(CopyPackOuting(BROOKVANE_PACK_DIR, folder.path(), from, to, edit));
    }

    // A click at the middle of a visible button, then the screen's input.
    void ClickButton(int n, void (*input)()) {
        // The place comes from the slot as the last draw left it, so the screen must be drawn
        // before it is clicked. A 200 by 50 button at 412, 60 is clicked at 512, 85. For a hidden
        // button the ASSERT leaves only this helper: no click is sent, and the test goes on,
        // marked as failed.
        const ButtonSlot& b = ButtonSlotAt(n);
        ASSERT_TRUE(b.visible) << "button " << n;
        ClickAt(b.x + b.width / 2, b.y + b.height / 2, input);
    }
    // Press and release each get their own ReadMouse, as if the click spanned two frames, and the
    // screen's input runs once, after the release. The pointer stays where it clicked, which
    // matters to tests that look at hovering afterwards.
    void ClickAt(int x, int y, void (*input)()) {
        SetPointer(x, y);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        ReadMouse();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ReadMouse();
        input();
    }

    // Opens the outing selection from the main menu's go-fishing or
    // challenge button.
    void OpenOutings(int menuButton) {
        // The screen number is set by hand, without a reset of the menus' state, so the outing
        // page chosen earlier survives. The selection is already drawn on return, and its buttons
        // can be clicked straight away.
        screen = kScreenMainMenu;
        MainMenuDraw();
        ClickButton(menuButton, MainMenuInput);
        ASSERT_EQ(screen, kScreenOutingSelect);
        OutingSelectDraw();
    }

    // Gives -1 when the outing is not listed. The tests pass the row on as a button number, which
    // is right only on the first page, where rows 0 to 11 are buttons 0 to 11.
    static int RowOf(const std::string& outing) {
        const OutingCatalogue& c = GameOutingCatalogue();
        for (int i = 0; i < c.count; ++i)
            if (c.rows[static_cast<size_t>(i)].folder == outing) return i;
        return -1;
    }

    // Keeps the catalogue's order, so comparing the result with a list checks the order as well as
    // the names.
    static std::vector<std::string> CatalogueFolders() {
        std::vector<std::string> out;
        const OutingCatalogue& c = GameOutingCatalogue();
        for (int i = 0; i < c.count; ++i) out.push_back(c.rows[static_cast<size_t>(i)].folder);
        return out;
    }

    // Goes through the slots in rising order, so the lists it is compared with must name their
    // buttons from the lowest number to the highest.
    static std::vector<int> VisibleButtons() {
        std::vector<int> out;
        for (int n = 0; n < kButtonSlots; ++n)
            if (ButtonVisible(n)) out.push_back(n);
        return out;
    }

    TempProgramFolder folder;
    Surface back;
    // The hosts point at these members, so the screens write their changes straight into them. The
    // two return screens start at -1, which shows whether a click has set them.
    int screen = kScreenMainMenu;
    int recordsReturn = -1;
    int helpReturn = -1;
    uint32_t keys = 0;
    double clock = 0.0;
};

// How much of the button's picture is the file's picture at the button's size.
double ShareOfPicture(const Surface& button, const char* file) {
    // Pixels are compared one by one at the button's own size, and a picture that cannot be read
    // counts as no match. A share instead of full equality lets the caller put up with a few
    // pixels that differ.
    Surface picture;
    if (!ResizeSurface(picture, button.width, button.height) || !ReadPictureInto(file, picture)) return 0.0;
    int same = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) same += picture.pixels[i] == button.pixels[i];
    return static_cast<double>(same) / static_cast<double>(picture.pixels.size());
}

TEST_F(MenusTest, MainMenuButtonRowsAtFullWidthAndTheDisabledTyingButtonAtTheBottomBelowIt) {
    // The positions in the table below are worked out from a 200 by 50 picture. If the pack's
    // picture had another size they would mean nothing, so the test stops here.
    int ow = 0, oh = 0;
    ASSERT_TRUE(ReadPictureSize("buttons\\opt.bmp", ow, oh));
    ASSERT_EQ(ow, 200);
    ASSERT_EQ(oh, 50);
    int buildW = 0, buildH = 0;
    ASSERT_TRUE(ReadPictureSize("images\\build.bmp", buildW, buildH));

    struct Case {
        int w, h;
        int x;      // the centred column
        int y[8];   // buttons 0 .. 7
        int width;  // of a menu button
        const char* tying;
        const char* notTying;
    };
    // At 1024 the buttons keep their size and are centred at (1024 - 200) / 2 = 412. At 640 they
    // shrink to 200 * 640 / 1024 = 125 by 31, centred at (640 - 125) / 2 = 257, and the bottom row
    // is at 480 - 31 = 449. Divisions drop the fraction: row 3 is 31 * 12 * 3 / 10 = 111, not 112.
    const Case cases[] = {
        // 50 high: rows 60 apart, tying in row 4.
        {1024,
         768,
         412,
         {60, 120, 180, 240, 300, 360, 420, 480},
         200,
         "buttons\\mtie.bmp",
         "buttons\\mtiedis.bmp"},
        // 31 high: rows at 31 * 12 * n / 10; tying on the bottom row, the
        // buttons after it one row higher.
        {640,
         480,
         257,
         {37, 74, 111, 449, 148, 186, 223, 260},
         125,
         "buttons\\mtiedis.bmp",
         "buttons\\mtie.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Screen(c.w, c.h);
        // Makes the next MainMenuDraw set the menu up again, with positions and pictures for the
        // new size.
        ResetScreens();
        screen = kScreenMainMenu;
        MainMenuDraw();
        EXPECT_TRUE(ScreenSetUp(kScreenMainMenu));
        for (int n = 0; n < 8; ++n) {
            const ButtonSlot& b = ButtonSlotAt(n);
            EXPECT_TRUE(b.visible) << n;
            EXPECT_EQ(b.x, c.x) << n;
            EXPECT_EQ(b.y, c.y[n]) << n;
            EXPECT_EQ(b.width, c.width) << n;
        }
        const Surface& tying = ButtonSlotAt(kMainTyingButton).normal;
        // The second check shows that the two tying pictures differ enough for the first one to
        // tell them apart.
        EXPECT_GT(ShareOfPicture(tying, c.tying), 0.95);
        EXPECT_LT(ShareOfPicture(tying, c.notTying), 0.9);
        EXPECT_GT(ShareOfPicture(ButtonSlotAt(kMainQuitButton).normal, "buttons\\mquit.bmp"), 0.95);

        // The build plate in the bottom-right corner.
        const ButtonSlot& build = ButtonSlotAt(kMainBuildButton);
        EXPECT_TRUE(build.visible);
        // Both sides of the plate scale with the screen's width, the height too, and the
        // multiplication comes before the division so that the rounding agrees with the menu's.
        EXPECT_EQ(build.x, c.w - buildW * c.w / 1024);
        EXPECT_EQ(build.y, c.h - buildH * c.w / 1024);
        EXPECT_FALSE(build.keyed);
        // The pointer sprite is drawn over the menu.
        EXPECT_FALSE(PointerSprite().empty());
    }
}

TEST_F(MenusTest, MainMenuWithoutScenicPicturesShowsItsOwnPictureAndWithOneShowsItTinted) {
    Surface plain;
    ASSERT_TRUE(ResizeSurface(plain, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("menu\\menu.jpg", plain));
    // SetUp installs no scenicPicture hook, so this draw has to fall back on the menu's own
    // picture.
    MainMenuDraw();
    ASSERT_FALSE(Background1()->empty());
    EXPECT_EQ(Background1()->pixels, plain.pixels);

    // Starting from the current hooks keeps the quit and clock counters installed while one more
    // hook is added.
    MenuHooks hooks = CurrentMenuHooks();
    hooks.scenicPicture = [] { return std::string("evening_pool.jpg"); };
    SetMenuHooks(hooks);
    // The menu has already been drawn once; the reset makes the next draw set it up again and ask
    // the new hook for a picture.
    ResetScreens();
    MainMenuDraw();
    Surface tinted;
    ASSERT_TRUE(ResizeSurface(tinted, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("pictures\\evening_pool.jpg", tinted, 30, 120, 120, 120));
    EXPECT_EQ(Background1()->pixels, tinted.pixels);
    // Guards the check above. If the tint had no effect on this picture, the tinted and plain
    // versions would be equal and a menu that forgot the tint would pass.
    Surface untinted;
    ASSERT_TRUE(ResizeSurface(untinted, 1024, 768));
    ASSERT_TRUE(ReadPictureInto("pictures\\evening_pool.jpg", untinted));
    EXPECT_NE(Background1()->pixels, untinted.pixels);
}

TEST_F(MenusTest, EachMainMenuButtonGoesWhereItSays) {
    // A row holds one click and what may change through it. Where a mode or return screen is -1,
    // the value must still be what the loop set before the click.
    struct Case {
        int button;
        int width;
        int screen;  // afterwards
        bool challenge;
        int recordsMode;  // -1: not opened
        int recordsReturn;
        int helpReturn;
        int quits;
    };
    const Case cases[] = {
        {kMainOptionsButton, 1024, kScreenOptions, false, -1, -1, -1, 0},
        {kMainGoFishingButton, 1024, kScreenOutingSelect, false, -1, -1, -1, 0},
        {kMainChallengeButton, 1024, kScreenOutingSelect, true, -1, -1, -1, 0},
        {kMainTyingButton, 1024, kScreenFlyTying, false, -1, -1, -1, 0},
        {kMainTyingButton, 640, kScreenMainMenu, false, -1, -1, -1, 0},  // disabled below 1024
        {kMainHelpButton, 1024, kScreenHelp, false, -1, -1, kScreenMainMenu, 0},
        {kMainFishRecordsButton, 1024, kScreenRecords, false, kRecordsSpeciesMode, kScreenMainMenu, -1, 0},
        {kMainOutingRecordsButton, 1024, kScreenRecords, false, kRecordsOutingMode, kScreenMainMenu, -1, 0},
        {kMainQuitButton, 1024, kScreenMainMenu, false, -1, -1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button << " at " << c.width);
        Screen(c.width, c.width * 3 / 4);
        ResetScreens();
        ResetMenusState();
        // Installed after ResetMenusState, so that the reset cannot undo it. Quit is the one hook
        // this test counts.
        SetMenuHooks(MenuHooks{[] { ++gQuits; }, nullptr, nullptr});
        gQuits = 0;
        recordsReturn = helpReturn = -1;
        // The records screen opens in the mode it is told; start it in the other.
        SetRecordsMode(c.recordsMode == kRecordsSpeciesMode ? kRecordsOutingMode : kRecordsSpeciesMode);
        const int modeBefore = RecordsMode();
        // Starting from the opposite value means a button that forgets to set the mode fails the
        // check, whichever of the two modes it should choose.
        Menus().challengeMode = !c.challenge;  // the buttons set it either way
        const bool challengeBefore = Menus().challengeMode;

        screen = kScreenMainMenu;
        MainMenuDraw();
        ClickButton(c.button, MainMenuInput);
        EXPECT_EQ(screen, c.screen);
        // Just the two buttons that lead to the outing selection may touch the challenge mode; a
        // click on another one has to leave it as it was.
        if (c.screen == kScreenOutingSelect)
            EXPECT_EQ(Menus().challengeMode, c.challenge);
        else
            EXPECT_EQ(Menus().challengeMode, challengeBefore);
        EXPECT_EQ(RecordsMode(), c.recordsMode >= 0 ? c.recordsMode : modeBefore);
        EXPECT_EQ(recordsReturn, c.recordsReturn);
        EXPECT_EQ(helpReturn, c.helpReturn);
        EXPECT_EQ(gQuits, c.quits);
    }
}

TEST_F(MenusTest, AClickOutsideEveryButtonDoesNothing) {
    MainMenuDraw();
    // At this size the menu column starts at x 412 and the build plate is in the bottom-right
    // corner, so 5, 5 is on neither.
    ClickAt(5, 5, MainMenuInput);
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(gQuits, 0);
}

TEST_F(MenusTest, OutingPagesHoldTwelveAndThePageButtonsShowOnlyWhereThereIsAnotherPage) {
    // The pack's three outings and nine or ten copies.
    for (int i = 0; i < 9; ++i) CopyOuting("Cedar_Fork", "Copy_" + std::to_string(i));
    BuildCatalogues();
    ASSERT_EQ(GameOutingCatalogue().count, 12);

    // Twelve: one page, no page buttons.
    OpenOutings(kMainGoFishingButton);
    EXPECT_EQ(Menus().outingButtonsShown, 12);
    EXPECT_FALSE(ButtonVisible(kOutingPageDownButton));
    EXPECT_FALSE(ButtonVisible(kOutingPageUpButton));

    CopyOuting("Cedar_Fork", "Copy_9");
    BuildCatalogues();
    ASSERT_EQ(GameOutingCatalogue().count, 13);
    // The page was last set up for twelve outings. The reset makes the next draw lay it out from
    // the rebuilt catalogue of thirteen.
    ResetScreens();
    OutingSelectDraw();
    EXPECT_EQ(Menus().outingButtonsShown, 12);
    for (int i = 0; i < 12; ++i) {
        const ButtonSlot& b = ButtonSlotAt(i);
        EXPECT_TRUE(b.visible) << i;
        // Four columns 200 apart and three rows 150 apart: button 5 is in column 1 of row 1, at
        // 112 + 200 = 312 and 50 + 150 = 200.
        EXPECT_EQ(b.x, 112 + 200 * (i % 4)) << i;
        EXPECT_EQ(b.y, 50 + 150 * (i / 4)) << i;
    }
    EXPECT_TRUE(ButtonVisible(kOutingPageDownButton));
    EXPECT_FALSE(ButtonVisible(kOutingPageUpButton));
    // The right-hand column stacks up from the bottom: cancel, page down,
    // the reserved place of page up, pick species.
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPictureSize("buttons\\pgdown.bmp", w, h));
    // The column keeps 4 pixels free at the screen's bottom and right edges, hence 764 and 1020.
    // Pick species is four heights up, not three, because the place of page up is kept even while
    // that button is hidden, so nothing shifts when it appears.
    EXPECT_EQ(ButtonSlotAt(kOutingCancelButton).y, 764 - h);
    EXPECT_EQ(ButtonSlotAt(kOutingPageDownButton).y, 764 - 2 * h);
    EXPECT_EQ(ButtonSlotAt(kOutingPickSpeciesButton).y, 764 - 4 * h);
    EXPECT_EQ(ButtonSlotAt(kOutingCancelButton).x, 1020 - w);

    ClickButton(kOutingPageDownButton, OutingSelectInput);
    EXPECT_EQ(Menus().outingPage, 1);
    EXPECT_EQ(screen, kScreenOutingSelect);
    // The click changes the page number and marks the screen as not set up; the buttons of the new
    // page exist only after the next draw. Clicking again before that draw would use the old
    // layout.
    EXPECT_FALSE(ScreenSetUp(kScreenOutingSelect));
    OutingSelectDraw();
    // Of the thirteen outings, the first page took twelve.
    EXPECT_EQ(Menus().outingButtonsShown, 1);
    EXPECT_EQ(VisibleButtons(),
              (std::vector<int>{0, kOutingPickSpeciesButton, kOutingPageUpButton, kOutingCancelButton}));
    EXPECT_EQ(ButtonSlotAt(kOutingPageUpButton).y, 764 - 3 * h);

    // The page is kept when the screen is left and entered again.
    ClickButton(kOutingCancelButton, OutingSelectInput);
    EXPECT_EQ(screen, kScreenMainMenu);
    OpenOutings(kMainGoFishingButton);
    EXPECT_EQ(Menus().outingPage, 1);
    EXPECT_EQ(Menus().outingButtonsShown, 1);

    ClickButton(kOutingPageUpButton, OutingSelectInput);
    EXPECT_EQ(Menus().outingPage, 0);
    OutingSelectDraw();
    EXPECT_EQ(Menus().outingButtonsShown, 12);
}

TEST_F(MenusTest, HoveringAnOutingRedrawsThePageOnceWithItsNameAndDescriptions) {
    BuildCatalogues();
    OpenOutings(kMainGoFishingButton);
    // The click in OpenOutings left the pointer where the menu button was, which may now be over
    // an outing, so it is moved to an empty corner first.
    SetPointer(5, 760);
    OutingSelectDraw();
    // Nothing hovered: the text area is the plain background.
    const int left = 50, top = 500, right = 800, bottom = 620;
    // Background2 serves as the bare page, so a pixel in the text box that differs from it belongs
    // to drawn text.
    auto textPixelsChanged = [&](const Surface& s) {
        int changed = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) changed += s.at(x, y) != Background2()->at(x, y);
        return changed;
    };
    EXPECT_EQ(textPixelsChanged(*Background1()), 0);
    EXPECT_EQ(Menus().lastHoveredOuting, -1);
    EXPECT_TRUE(Menus().firstDrawDone);

    const ButtonSlot& second = ButtonSlotAt(1);
    SetPointer(second.x + 5, second.y + 5);
    OutingSelectDraw();
    EXPECT_EQ(Menus().lastHoveredOuting, 1);
    EXPECT_TRUE(Menus().firstDrawDone);
    // The saved page holds the hovered outing's text.
    EXPECT_GT(textPixelsChanged(*Background1()), 200);
    // The next frames draw from the saved page, with the rollover picture.
    const Surface saved = *Background1();
    OutingSelectDraw();
    EXPECT_EQ(Background1()->pixels, saved.pixels);
    const ButtonSlot& b = ButtonSlotAt(1);
    ASSERT_TRUE(b.hasRollover());
    // One pixel stands for the whole rollover picture. It is near the bottom-right corner, away
    // from the pointer, which is 5 pixels in from the opposite corner.
    EXPECT_EQ(back.at(b.x + b.width - 2, b.y + b.height - 2), b.rollover.at(b.width - 2, b.height - 2));
}

TEST_F(MenusTest, EveryOutingsDescriptionIsDrawnWholeInsideItsBoxAndOffTheButtonsAtEveryWidth) {
    for (const int w : {1024, 800, 640}) {
        SCOPED_TRACE(w);
        Screen(w, w * 3 / 4);
        // Also empties the catalogues, so they are built again for each width after this call.
        ResetAll();
        BuildCatalogues();
        screen = kScreenOutingSelect;
        // The top-right corner has no button, so the copy taken below holds the page without any
        // outing's text.
        SetPointer(w - 1, 0);
        OutingSelectDraw();
        OutingSelectDraw();
        const Surface plain = *Background1();  // the page with nothing hovered
        const auto scaled = [w](int v) { return v * w / 1024; };
        const ButtonSlot& column = ButtonSlotAt(kOutingPickSpeciesButton);
        ASSERT_TRUE(column.visible);
        // The dark band under the grid, left of the button column.
        const int left = scaled(50), top = scaled(480), right = column.x, bottom = scaled(630);
        for (int n = 0; n < Menus().outingButtonsShown; ++n) {
            const OutingEntry& e = GameOutingCatalogue().rows[static_cast<size_t>(n)];
            SCOPED_TRACE(e.folder);
            const ButtonSlot& outing = ButtonSlotAt(n);
            SetPointer(outing.x + outing.width / 2, outing.y + outing.height / 2);
            OutingSelectDraw();
            int drawn = 0, lowest = -1;
            for (int y = 0; y < back.height; ++y)
                for (int x = 0; x < back.width; ++x) {
                    // What differs from the page with nothing hovered is the text of this outing.
                    // Each such pixel must be inside the band and off the visible buttons; the
                    // first stray one ends the test, which avoids thousands of messages.
                    if (Background1()->at(x, y) == plain.at(x, y)) continue;
                    ++drawn;
                    lowest = std::max(lowest, y);
                    ASSERT_TRUE(x >= left && x < right && y >= top && y < bottom) << x << "," << y;
                    for (int b : VisibleButtons()) {
                        const ButtonSlot& s = ButtonSlotAt(b);
                        ASSERT_FALSE(x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height)
                            << x << "," << y << " on button " << b;
                    }
                }
            EXPECT_GT(drawn, 200);
            // Every line of the name and both descriptions, one under the other.
            const int columns = (right - scaled(20) - left) / FontGlyphWidth();
            const size_t lines = WrapWords(e.name, columns).size() + WrapWords(e.desc1, columns).size() +
                                 WrapWords(e.desc2, columns).size();
            // The first line starts at 484, scaled, and the last one is lines - 1 glyph heights
            // lower. With five lines, something must be drawn at or below 484 plus four glyph
            // heights at full width; a text cut short would end above that.
            EXPECT_GE(lowest, scaled(484) + static_cast<int>(lines - 1) * FontGlyphHeight());
        }
    }
}

TEST_F(MenusTest, ChoosingAnOutingStartsAFreshVisitAtItsFirstSite) {
    BuildCatalogues();
    // What an earlier outing left behind.
    ChallengeState& c = Challenge();
    c.breakOffs = 3;
    c.inchesLanded = 40.0f;
    c.completed = true;
    c.skillAtStart = 0;
    c.siteIndex = 2;
    ASSERT_TRUE(LoadVisitOuting("Cirque_Lake", false));
    CurrentVisit().siteIndex = 2;
    CurrentVisit().fishCreated = true;
    // Goes the way of a real catch: the fish is received and the result page is drawn, after which
    // the statistics count it. The ASSERT on 1 makes the 0 expected later proof of a reset.
    LandedFish earlier;
    earlier.speciesFolder = "Brook_Trout";
    earlier.speciesName = "Brook Trout";
    earlier.wholeInches = 11;
    earlier.outingFolder = "Cirque_Lake";
    earlier.outingName = "Cirque Lake";
    ReceiveLandedFish(earlier);
    screen = kScreenCatchResult;
    CatchResultDraw();
    ASSERT_EQ(CurrentCatchStatistics().landed, 1);

    OpenOutings(kMainGoFishingButton);
    const int row = RowOf("Cedar_Fork");
    ASSERT_GE(row, 0);
    // Beyond row 11 the outing would be on a later page, and its row would no longer be its button
    // number.
    ASSERT_LT(row, 12);
    ClickButton(row, OutingSelectInput);

    EXPECT_EQ(screen, kScreenFishing);
    const Visit& visit = CurrentVisit();
    EXPECT_TRUE(visit.outingLoaded);
    EXPECT_EQ(visit.outing.folder, "Cedar_Fork");
    EXPECT_FALSE(visit.challengeMode);
    // The outing has four sites here but three when it is chosen for a challenge, so the count
    // also shows which set was loaded.
    EXPECT_EQ(visit.outing.siteCount, 4);
    EXPECT_EQ(visit.siteIndex, 0);
    EXPECT_FALSE(visit.fishCreated);
    EXPECT_FALSE(visit.setUpDone);
    EXPECT_EQ(Menus().chosenRow, row);
    EXPECT_EQ(gClockResets, 1);
    EXPECT_EQ(c.breakOffs, 0);
    EXPECT_EQ(c.inchesLanded, 0.0f);
    EXPECT_FALSE(c.completed);
    // Taken from the settings, where SetUp put 2, and no longer the 0 planted above.
    EXPECT_EQ(c.skillAtStart, 2);
    EXPECT_EQ(c.siteIndex, 0);
    EXPECT_EQ(CurrentCatchStatistics().landed, 0);
    EXPECT_EQ(CurrentCatchStatistics().longestHundredths, 0);
    // With no fish landed yet, the time since the last catch starts at an hour, not at zero.
    EXPECT_EQ(CurrentCatchStatistics().secondsSinceLastCatch, 3600.0);
    // The visit begins with 8 ft of line out; only the loading plate was left showing.
    EXPECT_EQ(Catch().lineOut, 8.0);
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kOutingLoadingButton}));
    // A failed load would have shown its message and waited, so no recorded wait means the outing
    // loaded without an error.
    EXPECT_TRUE(gWaits.empty());
}

TEST_F(MenusTest, ChoosingAnOutingForAChallengeOpensTheChallengePageWhichStartsTheVisit) {
    BuildCatalogues();
    OpenOutings(kMainChallengeButton);
    ClickButton(RowOf("Cedar_Fork"), OutingSelectInput);
    ASSERT_EQ(screen, kScreenChallengeIntro);
    const Visit& visit = CurrentVisit();
    EXPECT_TRUE(visit.challengeMode);
    // The outing is made of its three challenge sites.
    EXPECT_EQ(visit.outing.siteCount, 3);
    EXPECT_EQ(visit.outing.sites[1], "Pocket_Water");
    // The clock and the challenge state are reset when the outing is chosen, before the challenge
    // page has been drawn.
    EXPECT_EQ(gClockResets, 1);
    EXPECT_EQ(Challenge().skillAtStart, 2);

    ChallengeIntroDraw();
    EXPECT_EQ(ButtonSlotAt(kChallengeOkButton).x, 100);
    EXPECT_EQ(ButtonSlotAt(kChallengeOkButton).y, 600);
    EXPECT_EQ(ButtonSlotAt(kChallengeRecordsButton).y, 700);
    EXPECT_FALSE(ButtonVisible(kChallengeLoadingButton));

    // The outing's challenge records, back to this page.
    ClickButton(kChallengeRecordsButton, ChallengeIntroInput);
    EXPECT_EQ(screen, kScreenRecords);
    EXPECT_EQ(recordsReturn, kScreenChallengeIntro);
    EXPECT_EQ(RecordsMode(), kRecordsOutingMode);

    // The records screen is not played here, so the test itself goes back to the page noted in
    // recordsReturn.
    screen = kScreenChallengeIntro;
    ChallengeIntroDraw();
    // Switched on first, so that finding it off after the click shows that starting the visit
    // turned it off.
    SetPointerRodMode(true);
    ClickButton(kChallengeOkButton, ChallengeIntroInput);
    EXPECT_EQ(screen, kScreenFishing);
    EXPECT_FALSE(PointerRodMode());
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kChallengeLoadingButton}));
    EXPECT_TRUE(CurrentVisit().challengeMode);
}

// Broken in challenge mode only: a challenge site's code does not match.
std::string BreakChallengeCode(std::string text) {
    // Puts a 9 in front of the first such value, so that 4 would become 94. A text without the key
    // comes back unchanged.
    const std::string key = "CSRVC = ";
    const size_t at = text.find(key);
    if (at != std::string::npos) text.insert(at + key.size(), "9");
    return text;
}

TEST_F(MenusTest, AnOutingThatDoesNotLoadShowsItsErrorAndTheSelectionStays) {
    CopyOuting("Cedar_Fork", "Gone_Creek");
    CopyOuting("Cedar_Fork", "Bad_Challenge", BreakChallengeCode);
    struct Case {
        const char* outing;
        int menuButton;
        bool removeFile;  // the outing's file is gone since the catalogue was built
    };
    const Case cases[] = {
        {"Gone_Creek", kMainGoFishingButton, true},
        {"Bad_Challenge", kMainChallengeButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outing);
        BuildCatalogues();
        // Done after BuildCatalogues, so the selection still lists the outing and offers a button
        // for it, and the failure comes only when it is chosen.
        if (c.removeFile) fs::remove(folder.file(std::string("outings/") + c.outing + "/outing.def"));
        // A file left by the round before would satisfy the check below, so it is removed first.
        RemoveFile("errors_found_last_run.txt");
        gWaits.clear();
        gClockResets = 0;
        // A value to be recognised later: a load that fails must not have started on resetting the
        // challenge.
        Challenge().breakOffs = 4;
        OpenOutings(c.menuButton);
        const int row = RowOf(c.outing);
        ASSERT_GE(row, 0);
        ClickButton(row, OutingSelectInput);

        EXPECT_EQ(screen, kScreenOutingSelect);
        EXPECT_TRUE(folder.exists("errors_found_last_run.txt"));
        // Exactly one wait, of 15 seconds, holds the message on screen.
        EXPECT_EQ(gWaits, (std::vector<double>{15.0}));
        // The message on a white screen.
        EXPECT_EQ(back.at(1000, 700), 0xFFFF);
        // The message is expected at the top left. A pixel that is not white counts as text, and
        // more than 50 of them rule out an empty page.
        int dark = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 400; ++x) dark += back.at(x, y) != 0xFFFF;
        EXPECT_GT(dark, 50);
        // Nothing of a new visit was started.
        EXPECT_FALSE(CurrentVisit().outingLoaded);
        EXPECT_EQ(gClockResets, 0);
        EXPECT_EQ(Challenge().breakOffs, 4);
        // The selection goes on.
        OutingSelectDraw();
        EXPECT_TRUE(ButtonVisible(kOutingCancelButton));
    }
    // The broken challenge is still a good outing outside a challenge.
    BuildCatalogues();
    OpenOutings(kMainGoFishingButton);
    ClickButton(RowOf("Bad_Challenge"), OutingSelectInput);
    EXPECT_EQ(screen, kScreenFishing);
}

TEST_F(MenusTest, TheSpeciesPickNarrowsTheOutingsToThoseHoldingTheSpecies) {
    BuildCatalogues();
    ASSERT_EQ(CatalogueFolders(),
              (std::vector<std::string>{"Cedar_Fork", "Cirque_Lake", "Watercress_Spring"}));
    const int species = speciesCatalogueCount();
    ASSERT_EQ(species, 6);
    // Goes from the outing selection to the species page and back by clicks. A null folder name
    // stands for the "All Fish" button. An ASSERT that fails in here leaves just the lambda, not
    // the test.
    auto pick = [&](const char* speciesFolder) {
        screen = kScreenOutingSelect;
        OutingSelectDraw();
        ClickButton(kOutingPickSpeciesButton, OutingSelectInput);
        ASSERT_EQ(screen, kScreenSpeciesPick);
        SpeciesPickDraw();
        // One button a species and "All Fish" after them; no page buttons.
        for (int k = 0; k < species; ++k) EXPECT_TRUE(ButtonVisible(kFirstSpeciesButton + k)) << k;
        EXPECT_FALSE(ButtonVisible(kFirstSpeciesButton + species));
        EXPECT_TRUE(ButtonVisible(kSpeciesAllFishButton));
        EXPECT_FALSE(ButtonVisible(kSpeciesPageDownButton));
        EXPECT_FALSE(ButtonVisible(kSpeciesPageUpButton));
        if (speciesFolder) {
            const int index = findSpecies(speciesFolder);
            ASSERT_GE(index, 0);
            ClickButton(kFirstSpeciesButton + index, SpeciesPickInput);
        } else {
            ClickButton(kSpeciesAllFishButton, SpeciesPickInput);
        }
        EXPECT_EQ(screen, kScreenOutingSelect);
    };

    Menus().outingPage = 0;
    pick("Arctic_Grayling");
    EXPECT_EQ(CatalogueFolders(), (std::vector<std::string>{"Cirque_Lake"}));
    OutingSelectDraw();
    EXPECT_EQ(Menus().outingButtonsShown, 1);
    // Neither of these outings was in the list left by the pick before, so a pick searches the
    // whole set of outings and does not narrow the last result further.
    pick("Brown_Trout");
    EXPECT_EQ(CatalogueFolders(), (std::vector<std::string>{"Cedar_Fork", "Watercress_Spring"}));
    pick(nullptr);
    EXPECT_EQ(CatalogueFolders(),
              (std::vector<std::string>{"Cedar_Fork", "Cirque_Lake", "Watercress_Spring"}));

    // Cancel keeps the catalogue and goes to the main menu.
    pick("Arctic_Grayling");
    OutingSelectDraw();
    ClickButton(kOutingPickSpeciesButton, OutingSelectInput);
    SpeciesPickDraw();
    ClickButton(kSpeciesCancelButton, SpeciesPickInput);
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(CatalogueFolders(), (std::vector<std::string>{"Cirque_Lake"}));
}

TEST_F(MenusTest, EverySpeciesNameFitsItsPlateAtEachScreenWidth) {
    // The plates shrink with the screen; the name's font must shrink with
    // them, or a long name ("Rocky Mountain Whitefish") loses its end.
    for (const int w : {1024, 800, 640}) {
        SCOPED_TRACE(w);
        Screen(w, w * 3 / 4);
        ResetAll();
        BuildCatalogues();
        screen = kScreenSpeciesPick;
        SpeciesPickDraw();
        size_t longest = 0;
        for (int k = 0; k < speciesCatalogueCount(); ++k) {
            FishSpecies species;
            // The catalogue gives the folder name; the name shown on the plate has to be read from
            // the species itself.
            ASSERT_TRUE(loadSpecies(species, speciesCatalogueName(k)));
            const ButtonSlot& b = ButtonSlotAt(kFirstSpeciesButton + k);
            ASSERT_TRUE(b.visible) << k;
            // Holds for a font whose glyphs all have the same width, and has to be measured after
            // SpeciesPickDraw, which leaves the font for this screen size in use. "Rocky Mountain
            // Whitefish" takes 24 glyph widths.
            EXPECT_LE(static_cast<int>(species.name.size()) * FontGlyphWidth(), b.width) << species.name;
            EXPECT_LE(FontGlyphHeight(), b.height) << species.name;
            longest = std::max(longest, species.name.size());
        }
        EXPECT_GE(longest, 20u);  // the pack holds a long name to try
    }
}

TEST_F(MenusTest, SpeciesPickTakesFiftyAPageAndTheOutingPageIsKept) {
    // Fifty-five species: copies of one pack species under other folder names.
    const fs::path source = fs::path(BROOKVANE_PACK_DIR) / "fish" / "Brown_Trout";
    for (int i = 0; i < 49; ++i) {
        // The pack's six species and these 49 make 55. The Zz_ prefix sorts the copies behind the
        // pack's own names, so that species 50, picked at the end, is a copy.
        const fs::path mine = fs::path(folder.path()) / "fish" / ("Zz_Trout_" + std::to_string(100 + i));
        fs::create_directories(mine);
        for (const auto& entry : fs::directory_iterator(source))
            fs::create_symlink(entry.path(), mine / entry.path().filename());
    }
    BuildCatalogues();
    ASSERT_EQ(speciesCatalogueCount(), 55);
    // Not a page that exists here; it is just a number that has to survive the trip through the
    // species pages.
    Menus().outingPage = 3;

    screen = kScreenSpeciesPick;
    SpeciesPickDraw();
    EXPECT_TRUE(ButtonVisible(kSpeciesPageDownButton));
    EXPECT_FALSE(ButtonVisible(kSpeciesPageUpButton));
    // The species buttons fill the screen's columns; none goes past its edge.
    int first = 0;
    for (int n = kFirstSpeciesButton; n < kFirstSpeciesButton + 50; ++n) {
        // Fewer than fifty buttons may fit on the screen, so a hidden one is passed over; the
        // count afterwards makes sure that some were checked.
        if (!ButtonVisible(n)) continue;
        ++first;
        EXPECT_LE(ButtonSlotAt(n).x + ButtonSlotAt(n).width, 1024) << n;
    }
    EXPECT_GT(first, 0);
    EXPECT_FALSE(ButtonVisible(kFirstSpeciesButton + 50));

    ClickButton(kSpeciesPageDownButton, SpeciesPickInput);
    EXPECT_EQ(Menus().speciesPage, 1);
    SpeciesPickDraw();
    EXPECT_FALSE(ButtonVisible(kSpeciesPageDownButton));
    EXPECT_TRUE(ButtonVisible(kSpeciesPageUpButton));
    // Five of the 55 are left after the first fifty, and they use the first slots again, so a
    // slot's species is 50 times the page plus its place.
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(ButtonVisible(kFirstSpeciesButton + k)) << k;
    EXPECT_FALSE(ButtonVisible(kFirstSpeciesButton + 5));

    // The second page's first button is species 50; choosing it goes back
    // to the first species page and keeps the outing page.
    ClickButton(kFirstSpeciesButton, SpeciesPickInput);
    EXPECT_EQ(screen, kScreenOutingSelect);
    EXPECT_EQ(Menus().speciesPage, 0);
    EXPECT_EQ(Menus().outingPage, 3);
    // A copy of the brown trout under another name lives in no outing.
    EXPECT_EQ(GameOutingCatalogue().count, 0);
}

}  // namespace
