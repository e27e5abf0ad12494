// The fishing screen's controls driven as the frame loop drives them: the
// key mask the host points at, the mouse through the real input layer, the
// panel's buttons and sounds from the content pack (in a temporary program
// folder, so settings and tackle writes stay out of the pack).
#include "fish/controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/flies.h"
#include "fish/advice.h"
#include "fish/guide.h"
#include "platform/clock.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "records/catch_record.h"
#include "said_log.h"
#include "support/headless_screen.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"
#include "visit_fixture.h"

namespace {

using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::SaidCount;

// Checks keys, mouse, panel, reel, drag, site changes and random sounds by running single controls
// steps and reading the game's shared state afterwards. The fixture owns the variables the host
// points at, so a test sets a key mask or queues a mouse event, calls Frame, and then looks at the
// catch, panel, visit or sound state. Mouse events must go through ReadMouse before the Frame that
// is to act on them. What the game says and the fish it lands are gathered in lists that SetUp
// empties for each test.
std::vector<LandedFish> gLanded;
// Stands in for the records: it copies each landed fish, so a test can still read it after the
// controls step has returned.
void ReceiveCatch(const LandedFish& fish) {
    gLanded.push_back(fish);
}

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string pack = BROOKVANE_PACK_DIR;
        // A missing pack stops the setup here with a build hint; otherwise each test would fail
        // later on absent images and sounds.
        ASSERT_TRUE(std::filesystem::exists(pack + "/buttons/flybox.bmp"))
            << "the content pack is missing: build brookvane-pack-content";
        // The pack's subfolders are linked, not copied, into the temporary folder. Files written
        // at its top level, such as equip.dat and settings.txt, therefore land beside the links
        // and not in the pack.
        for (const char* sub :
             {"buttons", "images", "sounds", "flies", "fish", "food", "outings", "pictures"})
            std::filesystem::create_directory_symlink(pack + "/" + sub, folder.file(sub));

        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768)) << SDL_GetError();
        ResetSoundForTests();
        resetFlies();
        // This has to come before the host is set below, because ResetAll finishes by installing
        // an empty host and would cut the controls off from the fixture's variables.
        ResetAll();
        // With a fixed seed the chance-driven parts of a step come out the same on each run. The
        // tests of random sounds undo or replace this pin.
        PinRandSeed(4242);
        SetSayHandler(fishtest::RecordSay);
        gSaid.clear();
        gLanded.clear();
        SetCatchReceiver(ReceiveCatch);
        // The host holds pointers to the fixture's own members, so a test changes a key mask or
        // the reel speed by plain assignment, and a screen change made by the game shows up in
        // `screen`.
        SetFishingHost(FishingHost{&screen, &keys, &clock, nullptr, &noKeyHeld, &speed});
    }

    void TearDown() override {
        // Clears the host while the members it points at still exist; they are destroyed after
        // TearDown.
        ResetAll();
        SetCatchReceiver(nullptr);
        SetSayHandler(nullptr);
        UnpinRandSeed();
        resetFlies();
        StopHeadlessScreen();
    }

    static void ResetAll() {
        fishtest::ResetFishingModules();
        ResetControls();
        ResetGuide();
        SetFishingHost(FishingHost{});
    }

    // One controls step with this key mask, polled as the frame loop does.
    void Frame(uint32_t mask) {
        keys = mask;
        // The no-key flag is kept in step with the mask, as a contradiction between the two would
        // make held and fresh keys impossible to tell apart.
        noKeyHeld = mask == 0 ? 1 : 0;
        FishingControls();
    }
    // A key pressed after a frame with no key down.
    void Press(uint32_t mask) {
        // The empty frame releases whatever an earlier step held down. Without it the key would
        // count as held and its action would not run.
        Frame(0);
        Frame(mask);
    }

    void LeftButton(bool down) {
        PushMouseButton(SDL_BUTTON_LEFT, down);
        // Moves the pushed event from SDL's queue into the input layer. The game reacts to it in
        // the next Frame, not here.
        ReadMouse();
    }
    void RightClick() {
        PushMouseButton(SDL_BUTTON_RIGHT, true);
        ReadMouse();
    }
    void Wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // In SDL's normal direction a positive y is a turn away from the user and a negative one a
        // turn towards them.
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ReadMouse();
    }

    static void TieOnAFly() {
        Tackle& t = GameTackle();
        // The slot and the folder are set by hand, without loading the fly's files. That is enough
        // for the controls to let line be paid out.
        t.flySlot = 0;
        t.tiedFly.folder = "Adams";
    }
    // The pointer steers the rod, as after Space closed the panel.
    static void RodHasThePointer() {
        Panel().panelOpen = false;
        SetRodControl(true);
    }
    // A fish on the line far out, held by a drag and a tippet that never give.
    static void FishFarOut(double lineOut) {
        Fish* fish = AddFish();
        ASSERT_NE(fish, nullptr);
        fish->position = {0.0, 60.0, -6.0};
        fish->length = 1.0;
        CatchState& c = Catch();
        c.hookedFish = 0;
        c.fishOn = true;
        c.lineOut = lineOut;
        c.tippetNominal = c.tippetStrength = 1000.0;
        c.drag = 1000.0;
    }

    // A slot counts as shown when it is both visible and has a width, so slots that were not laid
    // out are left out even if their flag is set.
    static std::set<int> ShownButtons() {
        std::set<int> shown;
        for (int n = 0; n < kButtonSlots; ++n)
            if (ButtonVisible(n) && ButtonSlotAt(n).width > 0) shown.insert(n);
        return shown;
    }

    // Looks at the effect's current buffer. An effect with no buffers counts as silent, which
    // keeps the index from being used on an empty set.
    static bool EffectPlaying(SoundEffect effect) {
        const SoundSet& set = ResourceSound(effect);
        return set.bufferCount > 0 && SoundBufferPlaying(set.buffers[set.current]);
    }

    TempProgramFolder folder;
    Surface back;
    // 14 is the fishing screen, where each test starts; landing a fish changes it to 19.
    int screen = 14;
    uint32_t keys = 0;
    int noKeyHeld = 1;
    double clock = 0.0;
    double speed = 0.6;
};

// --- Keys --------------------------------------------------------------------

TEST_F(ControlsTest, KeysActOnceForEachFreshPress) {
    Catch().flySoak = 120.0f;
    Frame(kKeyG);  // down since before the screen's first poll: not a fresh press
    EXPECT_EQ(GameSettings().advice, 0);
    Frame(0);
    // Four frames with G held switch the advice once, from 0 to 1. Were each held frame to count,
    // four switches would bring it back to 0.
    for (int frame = 0; frame < 4; ++frame) Frame(kKeyG);  // held
    EXPECT_EQ(GameSettings().advice, 1);
    Press(kKeyG);
    EXPECT_EQ(GameSettings().advice, 0);
    // D reconditions the fly: a soaked fly is dry again.
    Press(kKeyD);
    EXPECT_EQ(Catch().flySoak, -5000.0f);
    // A key added while another is held is no fresh press.
    Catch().flySoak = 120.0f;
    // D is still down from the press above, so G arrives here without an empty frame before it.
    // Neither this step nor the next is a fresh press, and both advice and soak stay as they were.
    Frame(kKeyG);
    Frame(kKeyG | kKeyD);
    EXPECT_EQ(GameSettings().advice, 0);
    EXPECT_EQ(Catch().flySoak, 120.0f);
}

TEST_F(ControlsTest, UpRaisesTheDragBySteps_UpToTheTippetsStrength) {
    CatchState& c = Catch();
    c.tippetNominal = 3.5;
    // One step is a fiftieth of the tippet's strength: 3.5 / 50 = 0.07. The warning limits then
    // lie at 0.8 x 3.5 = 2.8, after 40 steps, and 0.3 x 3.5 = 1.05, 15 steps above zero.
    const double step = 3.5 / 50;
    int frames = 0;
    bool highSaidEarly = false;
    while (c.drag < 3.5 && frames < 100) {
        const double before = c.drag;
        // The key is held without a release, since the arrows act on every frame, unlike the
        // letter keys.
        Frame(kKeyUp);
        ++frames;
        // The last step is left out of the check because it may be cut short at the tippet's
        // strength.
        if (c.drag < 3.5) {
            ASSERT_NEAR(c.drag - before, step, 1e-9) << frames;
        }
        if (c.drag <= 0.8 * 3.5 + 1e-9) highSaidEarly = highSaidEarly || SaidCount("HIGH_DRAG") > 0;
    }
    EXPECT_FALSE(highSaidEarly) << "HIGH_DRAG only once past 0.8 S";
    EXPECT_GE(frames, 50);
    // Fifty steps reach 3.5 on paper, but the rounded sum of fifty 0.07s can stop a hair below,
    // which costs one more frame.
    EXPECT_LE(frames, 51);
    EXPECT_DOUBLE_EQ(c.drag, 3.5);
    EXPECT_EQ(ChanceOf("HIGH_DRAG"), 100);
    EXPECT_EQ(ChanceOf("MAX_DRAG"), 100);
    Frame(kKeyUp);
    EXPECT_DOUBLE_EQ(c.drag, 3.5) << "the keys stop at S";

    // Down again: LOW_DRAG below 0.3 S, NO_DRAG at 0, and no lower.
    gSaid.clear();
    bool lowSaidEarly = false;
    for (int frame = 0; frame < 60 && c.drag > 0.0; ++frame) {
        Frame(kKeyDown);
        if (c.drag >= 0.3 * 3.5 + 1e-9) lowSaidEarly = lowSaidEarly || SaidCount("LOW_DRAG") > 0;
    }
    EXPECT_FALSE(lowSaidEarly);
    EXPECT_EQ(c.drag, 0.0);
    EXPECT_GT(SaidCount("LOW_DRAG"), 0);
    // The loop ends as soon as the drag reaches 0, so the warning for no drag is heard once.
    EXPECT_EQ(SaidCount("NO_DRAG"), 1);
}

TEST_F(ControlsTest, ASnaggedFlyGetsNoDragWarnings_AndShiftFreezesTheWaterInstead) {
    CatchState& c = Catch();
    c.tippetNominal = 2.0;
    c.snagged = true;
    c.snagPoint = {0.0, 30.0, -7.0};
    c.lineOut = 40.0;  // the snag holds a slack line
    // Sixty frames are more than the fifty steps from zero to full drag, so the drag passes both
    // warning limits and still nothing is said.
    for (int frame = 0; frame < 60; ++frame) Frame(kKeyUp);
    EXPECT_DOUBLE_EQ(c.drag, 2.0);
    EXPECT_EQ(SaidCount("HIGH_DRAG"), 0);
    EXPECT_EQ(SaidCount("MAX_DRAG"), 0);

    Frame(kKeyShift | kKeyDown);
    EXPECT_TRUE(AnimationFreeze());
    EXPECT_DOUBLE_EQ(c.drag, 2.0) << "with Shift the arrows leave the drag alone";
    Frame(kKeyShift | kKeyUp);
    EXPECT_FALSE(AnimationFreeze());
}

TEST_F(ControlsTest, AFreeLineLosesItsTension_ASnaggedOneKeepsIt) {
    CatchState& c = Catch();
    c.tension = 2.5;
    // With neither a snag nor a fish to pull on the line, one step is enough to clear the tension.
    Frame(0);
    EXPECT_EQ(c.tension, 0.0);
    // A snag that holds: strong tippet, a drag that gives nothing, too
    // little pull to work the fly free.
    c.snagged = true;
    c.snagPoint = {0.0, 30.0, -5.0};
    c.lineOut = 20.0;
    c.tippetNominal = c.tippetStrength = 10.0;
    c.drag = 10.0;
    c.tension = 0.05;
    Frame(0);
    EXPECT_EQ(c.tension, 0.05);
}

TEST_F(ControlsTest, CheatKeysHookAndLandFishZeroOnlyInCheatMode) {
    Fish* fish = AddFish();
    ASSERT_NE(fish, nullptr);
    fish->position = {5.0, 40.0, -7.0};
    fish->length = 1.25;
    CatchState& c = Catch();
    c.flyPosition = {1.0, 25.0, -5.0};
    c.lineOut = 30.0;
    c.tippetNominal = 4.0;
    c.tippetStrength = 1.0;

    // The same keys are tried first without cheat mode, to show that the mode and not the key pair
    // lets the hooking through.
    Frame(kKeyShift | KeyDigitBit(9));
    EXPECT_EQ(c.hookedFish, -1);
    EXPECT_FALSE(c.fishOn);

    Hidden().cheatMode = true;
    Frame(kKeyShift | KeyDigitBit(9));
    EXPECT_EQ(c.hookedFish, 0);
    EXPECT_TRUE(c.fishOn);
    // Hooking by cheat restores the tippet from its worn 1.0 to the nominal 4.0, so the fight
    // starts with an unworn leader.
    EXPECT_EQ(c.tippetStrength, 4.0);
    EXPECT_NEAR(FishAt(0).position.y, 25.0, 1.0) << "hooked where the fly is";
    EXPECT_GT(FishAt(0).weight, 0.0);

    Frame(kKeyShift | kKeyRight);
    EXPECT_EQ(screen, 19);
    EXPECT_EQ(c.hookedFish, 0);
    ASSERT_EQ(gLanded.size(), 1u);
    // 1.25 ft x 12 = 15 whole inches.
    EXPECT_EQ(gLanded[0].wholeInches, 15);
    EXPECT_EQ(CurrentVisit().landedOnOuting, 1);
}

TEST_F(ControlsTest, ShiftSevenAndEightSwitchTheRodTestMode) {
    Frame(kKeyShift | KeyDigitBit(7));
    EXPECT_TRUE(RodTestMode());
    Frame(KeyDigitBit(8));
    EXPECT_TRUE(RodTestMode()) << "8 without Shift";
    Frame(kKeyShift | KeyDigitBit(8));
    EXPECT_FALSE(RodTestMode());
}

// --- The panel ---------------------------------------------------------------

TEST_F(ControlsTest, SpaceOpensAndClosesThePanelAndHandsThePointerOver) {
    LayOutPanelButtons();
    RodHasThePointer();
    // Starts from a state with no buttons, so the ones found after Space were put there by opening
    // the panel.
    HideAllButtons();
    ASSERT_TRUE(PointerRodMode());

    Press(kKeySpace);
    EXPECT_TRUE(Panel().panelOpen);
    EXPECT_FALSE(PointerRodMode());
    const std::set<int> mainPage = ShownButtons();
    EXPECT_TRUE(mainPage.count(kBtnFlyBox));
    EXPECT_TRUE(mainPage.count(kBtnNextSite));
    EXPECT_FALSE(mainPage.count(kBtnFlyBoxOk));
    Frame(kKeySpace);  // still held
    EXPECT_TRUE(Panel().panelOpen);

    Press(kKeySpace);
    EXPECT_FALSE(Panel().panelOpen);
    EXPECT_TRUE(PointerRodMode());
    EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(ControlsTest, ClosingThePanelSavesTheOpenPageAndClosesIt) {
    LayOutPanelButtons();
    Panel().panelOpen = true;
    Panel().leaderOpen = true;
    Press(kKeySpace);
    EXPECT_FALSE(Panel().leaderOpen);
    EXPECT_TRUE(folder.exists("equip.dat")) << "the tackle is saved";
    // Closing the leader page writes the tackle file alone; the settings file belongs to the
    // options page, tested next.
    EXPECT_FALSE(folder.exists("settings.txt"));

    // The panel was closed by the last press, so this one opens it again for the options page.
    Press(kKeySpace);
    Panel().optionsOpen = true;
    GameSettings().castAid = 0;
    Press(kKeySpace);
    EXPECT_FALSE(Panel().optionsOpen);
    ASSERT_TRUE(folder.exists("settings.txt"));
    // The value in memory is changed away from the saved one before reading back, so a 0
    // afterwards can have come only from the file.
    GameSettings().castAid = 1;
    ReadSettings("settings.txt");
    EXPECT_EQ(GameSettings().castAid, 0);

    Panel().panelOpen = true;
    Panel().dressingOpen = true;
    Press(kKeySpace);
    EXPECT_FALSE(Panel().dressingOpen);
}

TEST_F(ControlsTest, SpaceDoesNothingWhileTheFlyBoxOrTheGiveUpQuestionIsUp) {
    Panel().panelOpen = true;
    Panel().flyBoxOpen = true;
    Press(kKeySpace);
    EXPECT_TRUE(Panel().panelOpen);
    Panel().flyBoxOpen = false;
    Panel().quitConfirm = true;
    Press(kKeySpace);
    EXPECT_TRUE(Panel().panelOpen);
}

TEST_F(ControlsTest, AClickOnAButtonRunsItsAction) {
    LayOutPanelButtons();
    Panel().panelOpen = true;
    ArrangePanel();
    ASSERT_TRUE(ButtonVisible(kBtnDressing));
    const ButtonSlot& b = ButtonSlotAt(kBtnDressing);
    // Aims at the middle of the button, taken from its laid-out slot, so the test does not depend
    // on where the panel puts it.
    SetPointer(b.x + b.width / 2, b.y + b.height / 2);
    LeftButton(true);
    Frame(0);
    EXPECT_TRUE(Panel().dressingOpen);
    EXPECT_TRUE(ButtonVisible(kBtnRecondition));
}

int gHelpOpened = 0;

TEST_F(ControlsTest, TheHelpButtonEndsTheStep) {
    LayOutPanelButtons();
    Panel().panelOpen = true;
    ArrangePanel();
    VisitHost host;
    host.openHelp = [] { ++gHelpOpened; };
    SetVisitHost(host);
    gHelpOpened = 0;
    GameSettings().skill = 1;
    Catch().lineOut = 20.0;
    ASSERT_TRUE(ButtonVisible(kBtnHelp));
    const ButtonSlot& b = ButtonSlotAt(kBtnHelp);
    SetPointer(b.x + b.width / 2, b.y + b.height / 2);
    LeftButton(true);
    // R is held in the same step as the click. At this skill it would take in 0.2 ft, so a line
    // still at 20 ft shows that the step ended at the help button.
    Frame(kKeyR);
    EXPECT_EQ(gHelpOpened, 1);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 20.0) << "no reeling after the help button";
}

// --- Paying out and reeling in -----------------------------------------------

TEST_F(ControlsTest, ARightClickPaysOutThreeFeetUpToSixtySixFeet) {
    StartSoundForTests(22050);
    TieOnAFly();
    RodHasThePointer();
    Catch().lineOut = 65.0;
    RightClick();
    Frame(0);
    // The limit is checked before the 3 ft are added: 65 is not above 66, so the line may go to
    // 68. The next click finds 68 and adds nothing.
    EXPECT_DOUBLE_EQ(Catch().lineOut, 68.0);
    ASSERT_TRUE(CategoryPlaying(1));
    EXPECT_EQ(SoundBufferPan(CategoryBuffer(1)), 1000);
    // Silences the first click's sound, so that a sound found after the second click would have to
    // be its own.
    StopCategory(1);
    RightClick();
    Frame(0);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 68.0) << "more than 66 ft out";
    EXPECT_FALSE(CategoryPlaying(1));
}

TEST_F(ControlsTest, TheWheelPaysOutTowardsThePlayerAndReelsAwayFromThem) {
    TieOnAFly();
    RodHasThePointer();
    GameSettings().skill = 1;
    Catch().lineOut = 20.0;
    Wheel(-3);  // three notches towards the player
    Frame(0);
    // Each notch towards the player pays out 0.1 ft, so three give 20.3. One notch away then reels
    // in 0.2 ft, leaving 20.1.
    EXPECT_NEAR(Catch().lineOut, 20.3, 1e-9);
    Wheel(1);  // away from the player
    Frame(0);
    EXPECT_NEAR(Catch().lineOut, 20.1, 1e-9);
    EXPECT_TRUE(Fight().reeling);
}

TEST_F(ControlsTest, ARightClickOverTheOpenPanelIsLetGo) {
    TieOnAFly();
    Panel().panelOpen = true;
    Catch().lineOut = 20.0;
    RightClick();
    // This step uses up the click although the panel blocks its action. If it stayed pending, the
    // step after the panel closes would pay out 3 ft.
    Frame(0);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 20.0);
    RodHasThePointer();
    Frame(0);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 20.0) << "the old click does not pay out line later";
}

TEST_F(ControlsTest, PayingOutWithNoFlyOpensTheFlyBoxWhichOnlyAFlyCloses) {
    LayOutPanelButtons();
    ASSERT_TRUE(RegisterImage(kPicHandBox, "images\\handbox.bmp", kPicHandBox, 1));
    LoadImage(kPicHandBox);
    GameTackle().flyBox = kAllFliesBox;
    FillFlyBoxCells(0);
    ASSERT_FALSE(Panel().cells[0].folder.empty());
    RodHasThePointer();
    // A stale true here must be overwritten: the panel is closed when the fly box opens, and that
    // is the state to be remembered for later.
    Panel().savedPanelOpen = true;  // from an earlier opening
    Catch().lineOut = 20.0;

    RightClick();
    Frame(0);
    ASSERT_EQ(SaidCount("NO_FLY"), 1);
    for (const fishtest::Said& said : gSaid) {
        if (said.name != "NO_FLY") continue;
        EXPECT_TRUE(said.force);
        EXPECT_EQ(said.chance, 100);
    }
    EXPECT_DOUBLE_EQ(Catch().lineOut, 20.0);
    // A reference, so the checks further down read the panel as it is after the later steps.
    const TacklePanel& p = Panel();
    EXPECT_TRUE(p.flyBoxOpen);
    EXPECT_TRUE(p.panelOpen);
    EXPECT_FALSE(p.savedPanelOpen);
    EXPECT_EQ(p.slideOffset, 0);
    EXPECT_EQ(p.slideStep, 150);
    EXPECT_FALSE(PointerRodMode());
    EXPECT_TRUE(ShownButtons().empty());

    // The box slides in; without a fly there is no ok button.
    FlyBoxSlideStep(true);
    EXPECT_TRUE(ButtonVisible(kBtnCheckHatch));
    EXPECT_FALSE(ButtonVisible(kBtnFlyBoxOk));
    EXPECT_FALSE(ButtonVisible(kBtnSizeMarker));
    Press(kKeySpace);
    EXPECT_TRUE(p.flyBoxOpen) << "Space does not close the box";

    // A click in the first cell ties its fly on; then the box can be closed.
    const std::string chosen = p.cells[0].folder;
    // The first cell's corner is at 366, 268, and the added 75 and 50 put the pointer inside it.
    SetPointer(366 + 75, 268 + 50);
    LeftButton(true);
    Frame(0);
    EXPECT_EQ(GameTackle().flySlot, 0);
    EXPECT_EQ(GameTackle().tiedFly.folder, chosen);
    EXPECT_TRUE(ButtonVisible(kBtnFlyBoxOk));
}

TEST_F(ControlsTest, ClicksBesideTheFlyBoxCellsChooseNothing) {
    GameTackle().flyBox = kAllFliesBox;
    FillFlyBoxCells(0);
    Panel().panelOpen = Panel().flyBoxOpen = true;
    // Between the box's right bound and a fourth column, and below the second row.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{855, 300}, {500, 538}, {360, 300}}) {
        SetPointer(x, y);
        LeftButton(true);
        Frame(0);
        // The button is released before the next point so that each click is a new press.
        LeftButton(false);
        EXPECT_EQ(GameTackle().flySlot, -1) << x << "," << y;
    }
}

// One reeling step: skill, line tension and reel speed go in; the feet of line taken in and the
// state of the fight's reeling flag are expected out.
struct ReelCase {
    int skill;
    double tension;
    double speed;
    double amount;
    bool reeling;
};

TEST_F(ControlsTest, ReelingTakesInLineBySkillTensionAndSpeed) {
    // At skill 0 the amount shrinks with tension: speed x (1 - 12 T / 3.75) for rod weight 6, so T
    // = 0.3 gives 0.6 x 0.04 = 0.024 ft and T = 0.3125 gives none. At skills 1 and 2 tension does
    // not slow the reel. In all cases 0.2 ft a step is the most, so a speed of 0.6 gives 0.2 and a
    // speed of 0.1 gives 0.1.
    const ReelCase cases[] = {
        {0, 0.3, 0.6, 0.6 * 0.04, false},  // 12 T / 3.75 = 0.96 with rod weight 6
        {0, 0.3125, 0.6, 0.0, false},      // 1.0: nothing
        {0, 0.5, 0.6, 0.0, false},
        {0, 0.0, 0.6, 0.2, false},  // slack: the full speed, but at most
                                    // 0.2 ft
        {1, 0.3125, 0.6, 0.2, true},
        {1, 5.0, 0.1, 0.1, true},
        {2, 5.0, 0.1, 0.1, true},
    };
    StartSoundForTests(22050);
    for (const ReelCase& k : cases) {
        // Removes the last case's fish, so the new one again gets index 0.
        ResetFish();
        FishFarOut(40.0);
        GameTackle().rodWeight = 6;
        GameSettings().skill = k.skill;
        speed = k.speed;
        Catch().tension = k.tension;
        // The flag starts as the opposite of what is expected, so a step that left it untouched
        // would fail. At skill 0 it has to be cleared even when line comes in.
        Fight().reeling = !k.reeling;
        Frame(kKeyR);
        const std::string what = "skill " + std::to_string(k.skill) + " tension " +
                                 std::to_string(k.tension) + " speed " + std::to_string(k.speed);
        EXPECT_NEAR(Controls().reelAmount, k.amount, 1e-9) << what;
        EXPECT_NEAR(Catch().lineOut, 40.0 - k.amount, 1e-9) << what;
        EXPECT_EQ(Fight().reeling, k.reeling) << what;
        // The reel is heard just when line comes in. R stays down from case to case, so a case
        // with no line taken in must also stop the sound left by the one before.
        EXPECT_EQ(EffectPlaying(SoundEffect::Reel), k.amount > 0.0) << what;
    }
    // Letting go of R stops the reel.
    Frame(0);
    EXPECT_FALSE(Fight().reeling);
    EXPECT_FALSE(EffectPlaying(SoundEffect::Reel));
    EXPECT_DOUBLE_EQ(Controls().reelAmount, 0.0);
}

TEST_F(ControlsTest, ReelingStopsAtNoLineOut) {
    GameSettings().skill = 1;
    // Less than one 0.2 ft turn is left, so the line must stop at exactly 0 and not go to -0.05.
    Catch().lineOut = 0.15;
    Frame(kKeyR);
    EXPECT_EQ(Catch().lineOut, 0.0);
    Frame(kKeyR);
    EXPECT_FALSE(Fight().reeling) << "nothing to reel";
    // The key is still noted as a request to reel, though there is no line left and the reeling
    // flag is off.
    EXPECT_TRUE(Controls().reelSeen);
}

TEST_F(ControlsTest, HoldingTheLeftButtonOnTheWaterReels) {
    GameSettings().skill = 1;
    RodHasThePointer();
    Catch().lineOut = 30.0;
    LeftButton(true);
    for (int frame = 0; frame < 3; ++frame) Frame(0);
    // Three held frames take in 0.2 ft each, and the release below adds a fourth turn: 30 - 0.8 =
    // 29.2 in the end.
    EXPECT_NEAR(Catch().lineOut, 30.0 - 3 * 0.2, 1e-9);
    LeftButton(false);
    Frame(0);  // the click itself is taken now: one more turn
    Frame(0);
    Frame(0);
    EXPECT_NEAR(Catch().lineOut, 30.0 - 4 * 0.2, 1e-9);
}

// --- The drag gauge ----------------------------------------------------------

struct GaugeCase {
    double strength;
    int y;
    double drag;
    std::set<std::string> said;
};

TEST_F(ControlsTest, TheDragGaugeSetsTheDragFromThePointer) {
    // At this size the drag is S x (1 - (y - 55) / 638). For S = 4, y 155 gives about 3.37, above
    // the 3.2 limit for high drag, and y 555 gives about 0.87, below the 1.2 limit for low drag.
    // At y 717 the sum is negative and is raised to 0.1.
    const GaugeCase cases[] = {
        {4.0, 51, 4.0 + 4.0 * 4 / 638, {"MAX_DRAG"}},  // the top: above what the keys allow
        {4.0, 55 + 319, 2.0, {}},                      // half way
        {4.0, 55 + 100, 4.0 - 4.0 * 100 / 638, {"HIGH_DRAG"}},
        {4.0, 55 + 500, 4.0 - 4.0 * 500 / 638, {"LOW_DRAG"}},
        {4.0, 717, 0.1, {"LOW_DRAG", "NO_DRAG"}},  // at the bottom: never below 0.1
        {0.3, 55 + 436, 0.1, {"NO_DRAG"}},         // 0.095: not below 0.3 S, but below 0.1
    };
    Panel().panelOpen = true;
    for (const GaugeCase& k : cases) {
        gSaid.clear();
        Catch().tippetNominal = k.strength;
        Catch().drag = 1.0;
        SetPointer(900, k.y);
        LeftButton(true);
        Frame(0);
        EXPECT_NEAR(Catch().drag, k.drag, 1e-9) << k.y;
        for (const char* name : {"MAX_DRAG", "HIGH_DRAG", "LOW_DRAG", "NO_DRAG"}) {
            // Compares presence both ways, so a warning that should not be given fails the test as
            // well as one that is missing.
            EXPECT_EQ(SaidCount(name) > 0, k.said.count(name) > 0) << name << " at y " << k.y;
        }
        LeftButton(false);
    }
    // Outside the gauge the button does nothing to the drag.
    Catch().drag = 1.0;
    // x 874 is just left of the gauge, while the clicks at x 900 above were on it.
    SetPointer(874, 300);
    LeftButton(true);
    Frame(0);
    EXPECT_EQ(Catch().drag, 1.0);
}

TEST_F(ControlsTest, TheGaugeScalesWithTheScreen) {
    SetGraphicsScreenSize(800, 600);
    Panel().panelOpen = true;
    Catch().tippetNominal = 4.0;
    // At 800 wide the gauge starts right of 682 and runs from 39 + 3 over 498 pixels.
    SetPointer(690, 42 + 249);
    LeftButton(true);
    Frame(0);
    EXPECT_NEAR(Catch().drag, 2.0, 1e-9);
    LeftButton(false);
    Catch().drag = 1.0;
    SetPointer(680, 291);
    LeftButton(true);
    Frame(0);
    EXPECT_EQ(Catch().drag, 1.0);
}

// --- Sites and winding in ------------------------------------------------------

TEST_F(ControlsTest, ArrowKeysMoveBetweenTheSitesAndWrapAround) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    Visit& visit = CurrentVisit();
    ASSERT_EQ(visit.outing.siteCount, 4);
    // Leaves traces of a site being fished, so that each value cleared by the move can be seen to
    // change. No fish index is set: fishOn by itself does not block the arrow keys, a hooked fish
    // does.
    auto fishing = [&] {
        visit.setUpDone = visit.fishCreated = true;
        CatchState& c = Catch();
        c.lineOut = 20.0;
        c.flySoak = 300.0f;
        c.snagged = true;
        c.fishOn = true;
        Panel().flyBoxOpen = true;
    };
    // Site 3 is the last of the four, so Right has to wrap to 0, and Left below wraps back from 0
    // to 3.
    visit.siteIndex = 3;
    fishing();
    Press(kKeyRight);
    EXPECT_EQ(visit.siteIndex, 0);
    EXPECT_FALSE(Challenge().completed) << "no challenge to complete";
    EXPECT_FALSE(visit.setUpDone);
    EXPECT_FALSE(visit.fishCreated);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 8.0);
    EXPECT_EQ(Catch().flySoak, 0.0f);
    EXPECT_FALSE(Catch().snagged);
    EXPECT_FALSE(Catch().fishOn);
    EXPECT_FALSE(Panel().flyBoxOpen);

    fishing();
    Press(kKeyLeft);
    EXPECT_EQ(visit.siteIndex, 3);
    EXPECT_FALSE(visit.setUpDone);
    EXPECT_FALSE(visit.fishCreated);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 8.0);
    EXPECT_FALSE(Panel().flyBoxOpen);

    // Not with Shift, not with a fish hooked.
    Press(kKeyShift | kKeyLeft);
    EXPECT_EQ(visit.siteIndex, 3);
    FishFarOut(30.0);
    Press(kKeyLeft);
    EXPECT_EQ(visit.siteIndex, 3);
}

TEST_F(ControlsTest, TheLastChallengeSiteCompletesTheChallenge) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", true));
    Visit& visit = CurrentVisit();
    ASSERT_EQ(visit.outing.siteCount, 3);
    Press(kKeyRight);
    EXPECT_EQ(visit.siteIndex, 0) << "the keys do not change sites in a challenge";

    NextSite();
    EXPECT_EQ(visit.siteIndex, 1);
    EXPECT_EQ(Challenge().siteIndex, 1);
    EXPECT_FALSE(Challenge().completed);
    // From site 1 the two calls go to 2 and then past the last of the three sites to 0; that wrap
    // is what completes the challenge.
    NextSite();
    NextSite();
    EXPECT_EQ(visit.siteIndex, 0);
    EXPECT_TRUE(Challenge().completed);

    // Cleared first, so that the backward wrap from 0 to 2 can be seen not to set it again.
    Challenge().completed = false;
    PreviousSite();
    EXPECT_EQ(visit.siteIndex, 2);
    EXPECT_FALSE(Challenge().completed) << "going back completes nothing";
}

TEST_F(ControlsTest, ReelInLeavesEightFeetWhenMoreThanNineAreOut) {
    StartSoundForTests(22050);
    struct {
        double out, left;
        bool sound;
    } const cases[] = {{12.0, 8.0, true}, {9.0, 9.0, false}, {5.0, 5.0, false}};
    for (const auto& k : cases) {
        CatchState& c = Catch();
        c.lineOut = k.out;
        c.tension = 3.0;
        c.snagged = c.softSnag = true;
        ReelIn();
        EXPECT_DOUBLE_EQ(c.lineOut, k.left) << k.out;
        EXPECT_EQ(c.tension, 0.0);
        EXPECT_FALSE(c.snagged);
        EXPECT_EQ(CategoryPlaying(1) != 0, k.sound) << k.out;
        if (k.sound) {
            EXPECT_EQ(SoundBufferPan(CategoryBuffer(1)), 1000);
        }
        StopCategory(1);
    }
}

// --- Devices -----------------------------------------------------------------

TEST_F(ControlsTest, AMissingJoystickSwitchesTheJoystickAndForceFeedbackOff) {
    GameSettings().joystick = 1;
    GameSettings().forceFeedback = 1;
    Frame(0);
    EXPECT_EQ(GameSettings().joystick, 0);
    EXPECT_EQ(GameSettings().forceFeedback, 0);
    ASSERT_TRUE(folder.exists("settings.txt"));
    // Both are switched on again in memory, so the zeros read back show that the change was saved
    // to the file.
    GameSettings().joystick = GameSettings().forceFeedback = 1;
    ReadSettings("settings.txt");
    EXPECT_EQ(GameSettings().joystick, 0);
    EXPECT_EQ(GameSettings().forceFeedback, 0);
}

// --- Random sounds -------------------------------------------------------------

TEST_F(ControlsTest, ARandomSoundComesOnAverageOnceInThreeHundredFrames) {
    // The generator is reseeded from the process clock every frame, so the
    // fake clock moving on by a frame's 40 ms gives each frame its own draws.
    UnpinRandSeed();
    StartSoundForTests(22050);
    Site& site = CurrentVisit().site;
    site.randomSounds[0] = RandomSound{"bird1.wav", 0, 50, 100};  // never
    // The second value sets how rare the sound is: 10 means about once in 300 frames, 1 about once
    // in 30, and 0 switches it off. The last two are the lowest and highest volume.
    site.randomSounds[1] = RandomSound{"bird2.wav", 10, 20, 60};
    site.randomSoundCount = 2;
    const std::optional<int> quietest = VolumeToAttenuation(20), loudest = VolumeToAttenuation(60);
    constexpr int kFrames = 60000;
    int plays = 0;
    std::set<int> pans;
    for (int frame = 0; frame < kFrames; ++frame) {
        FakeClockAdvance(40);
        Frame(0);
        if (!CategoryPlaying(2)) continue;
        ++plays;
        const int buffer = CategoryBuffer(2);
        pans.insert(SoundBufferPan(buffer));
        ASSERT_GE(SoundBufferVolume(buffer), *quietest);
        // The upper volume is not reached: the draw is MIN + n % (MAX - MIN), here 20 to 59, hence
        // a strict comparison.
        ASSERT_LT(SoundBufferVolume(buffer), *loudest);
        // Stopped at once, so a sound found playing on a later frame is a new one and is counted
        // once.
        StopCategory(2);
    }
    const double framesPerSound = static_cast<double>(kFrames) / plays;
    // 60000 frames at one in 300 make about 200 sounds. The bounds of 240 and 375 accept between
    // 160 and 250, to allow for chance.
    EXPECT_GT(framesPerSound, 240.0);
    EXPECT_LT(framesPerSound, 375.0);
    EXPECT_GT(pans.size(), 10u) << "the pan is drawn for each sound";
    EXPECT_GE(*pans.begin(), -10000);
    // The pan is (n % 2000 - 1000) x 10, which runs from -10000 to 9990 and does not reach 10000.
    EXPECT_LE(*pans.rbegin(), 9990);
}

TEST_F(ControlsTest, RandomSoundVolumesAtTheirLimits) {
    UnpinRandSeed();
    StartSoundForTests(22050);
    Site& site = CurrentVisit().site;
    site.randomSounds[0] = RandomSound{"bird1.wav", 1, 50, 0};  // silent: never plays
    site.randomSounds[1] = RandomSound{"bird2.wav", 1, 70, 40};
    site.randomSoundCount = 2;
    int plays = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        FakeClockAdvance(40);
        Frame(0);
        if (!CategoryPlaying(2)) continue;
        ++plays;
        // With MAX 40 below MIN 70 there is no range to draw from, and MIN is used. Since each
        // sound heard must have this volume, the check also shows that the silent first sound did
        // not play.
        EXPECT_EQ(SoundBufferVolume(CategoryBuffer(2)), *VolumeToAttenuation(70)) << "MAX below MIN: MIN";
        StopCategory(2);
    }
    // Both draw their chance each frame; only the second can play, about 6000 / 30 times.
    EXPECT_GT(plays, 100);
    EXPECT_LT(plays, 320);
}

TEST_F(ControlsTest, APinnedGeneratorStaysPinnedThroughTheFramesReseed) {
    // A seed whose first draw passes a one-in-30 sound's roll: pinned, the
    // roll, the pan and the volume come out the same on every frame however
    // the clock moves on.
    uint32_t seed = 1;
    for (;; ++seed) {
        Lcg g;
        g.seed(seed);
        // The same roll the game makes for a sound of rarity 1: 10 values out of 300, or one in
        // 30.
        if (g.next() % 300 < 10) break;
    }
    Lcg g;
    g.seed(seed);
    // Skips the roll already tested, as the game draws in the order roll, pan, volume. Another
    // order would give other expected values.
    g.next();
    const int pan = (g.next() % 2000 - 1000) * 10;
    const int volume = 30 + g.next() % (90 - 30);
    // Replaces the seed pinned in SetUp. Each frame's reseed then returns to this seed and not to
    // the clock's.
    PinRandSeed(seed);
    StartSoundForTests(22050);
    Site& site = CurrentVisit().site;
    site.randomSounds[0] = RandomSound{"bird1.wav", 1, 30, 90};
    // With one sound its roll is the first draw after the reseed; a sound placed before it would
    // use up draws and shift the rest.
    site.randomSoundCount = 1;
    for (int frame = 0; frame < 20; ++frame) {
        FakeClockAdvance(40);
        Frame(0);
        ASSERT_TRUE(CategoryPlaying(2)) << frame;
        EXPECT_EQ(SoundBufferPan(CategoryBuffer(2)), pan);
        EXPECT_EQ(SoundBufferVolume(CategoryBuffer(2)), *VolumeToAttenuation(volume));
        StopCategory(2);
    }
}

}  // namespace
