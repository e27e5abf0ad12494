// What the tackle panel's buttons do to the tackle, the catch state, the
// settings and the screens, in a temporary program folder holding a few
// flies of its own; the sampling net over a pool of flowing water.
#include "fish/panel_actions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content_errors.h"
#include "content/equipment.h"
#include "content/flies.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/panel.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/random.h"
#include "records/challenge_state.h"
#include "said_log.h"
#include "water_fixture.h"

namespace {

using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::SaidCount;

// Hook counters of the visit host.
int gResetDisplays = 0;
// The host's lambdas capture nothing and count into these globals. SetUp sets the counters back to
// zero, and a test that presses several buttons zeroes the ones it reads before each press.
int gInputRestarts = 0;
int gScreenResets = 0;
int gHelpOpened = 0;

// Asks ButtonVisible about each slot from 0 up and gathers the numbers shown. A set lets a test
// compare the whole screen in one check, so a button left showing by mistake fails it as surely as
// a missing one.
std::set<int> VisibleButtons() {
    std::set<int> shown;
    for (int n = 0; n < kButtonSlots; ++n)
        if (ButtonVisible(n)) shown.insert(n);
    return shown;
}

// Maps the even sizes onto consecutive buttons: size 2 gives kBtnHookSizeFirst, 14 gives the
// seventh button (14 / 2 - 1 = 6) and 24 the twelfth. An odd size would land on the button of the
// even size below it.
int HookButton(int size) {
    return kBtnHookSizeFirst + size / 2 - 1;
}

// Drives the panel through its button numbers and checks three places: the live state, the
// comments recorded in gSaid and the equipment file read back. The modules keep their state in
// globals, so each test starts and ends with a full reset.
class PanelActionTest : public fishtest::WaterFixture {
  protected:
    void SetUp() override {
        WaterFixture::SetUp();
        // Comes before the handlers and hosts are set, because the reset clears the say handler;
        // the other way round, no comment would be recorded and the gSaid checks would have
        // nothing to look at.
        ResetModules();
        SetSayHandler(fishtest::RecordSay);
        // The fishing code gets the addresses of this fixture's members, so a change of screen
        // made by a button shows up in `screen`, and a test can set the starting screen by
        // assigning to it.
        SetFishingHost(FishingHost{&screen, &keys, &clock, nullptr});
        VisitHost host;
        host.resetDisplay = [] { ++gResetDisplays; };
        host.restartInput = [] { ++gInputRestarts; };
        host.resetScreens = [] { ++gScreenResets; };
        host.openHelp = [] { ++gHelpOpened; };
        SetVisitHost(host);
        gResetDisplays = gInputRestarts = gScreenResets = gHelpOpened = 0;

        // A dry fly for sizes 12..16, a nymph, a streamer, a hopper and a fly of the player's own.
        WriteFly("Dry_Test",
                 "TYPE = MAYFLY\nFLOATING = 1\nSINK RATE = 0\nSMALLEST SIZE = 12\nLARGEST SIZE = 16\n");
        WriteFly("Nymph_Test", "TYPE = MAYFLY_NYMPH\nFLOATING = 0\nSINK RATE = 2\n");
        WriteFly("Streamer_Test", "TYPE = MINNOW\nFLOATING = 0\nSINK RATE = 3\n");
        WriteFly("Hopper_Test", "TYPE = HOPPER\nFLOATING = 1\nSINK RATE = 0\n");
        // The one fly here that counts as the player's own: the fly filter test expects it alone
        // under the tied filter and absent under the stock one.
        WriteFly("cTied_Fly", "TYPE = CADDIS\nFLOATING = 1\nSINK RATE = 0\n");
    }
    // The modules are reset while the fixture is still whole, and only then does the base class
    // take down what it set up.
    void TearDown() override {
        ResetModules();
        WaterFixture::TearDown();
    }

    // Runs before and after each test, so neither state left by another suite nor a test that
    // stopped at a failed assertion carries over. It also drops the say handler and empties gSaid.
    void ResetModules() {
        ResetFishingScreen();
        ResetVisit();
        ResetTackle();
        ResetTacklePanel();
        ResetCatchState();
        ResetFish();
        ResetFoodState();
        ResetSettingsState();
        ResetChallengeState();
        ResetEquipmentHooks();
        ResetControls();
        resetFlies();
        ContentErrors::clear();
        ResetButtonsForTests();
        SetSayHandler(nullptr);
        gSaid.clear();
    }

    void WriteFly(const std::string& flyFolder, const std::string& def) {
        folder.write("flies/" + flyFolder + "/fly.def", def);
    }

    // The fly of a folder in fly box cell `cell`, tied on.
    void TieOn(const std::string& flyFolder, int cell = 2) {
        // Loads the fly straight into the cell, so the test need not know which box or page would
        // show it. A failed ASSERT leaves this helper but not the calling test, which runs on with
        // the failure recorded.
        ASSERT_TRUE(loadFly(Panel().cells[static_cast<size_t>(cell)], flyFolder));
        TieOnFly(cell);
        ASSERT_EQ(GameTackle().flySlot, cell);
    }

    // A natural of the site's food list.
    int AddNatural(const char* foodKey, double length = 0.0855, int intensity = 10) {
        // Appends to the current visit's list: the count is the index of the next free entry. The
        // index is returned from before the increment, so the first natural is 0 and the second 1,
        // the same numbering that Panel().netted uses.
        Hatch& hatch = CurrentVisit().site.life.hatch;
        FoodType& food = hatch.foodItems[static_cast<size_t>(hatch.foodItemCount)];
        food.type = foodTypeFromKey(foodKey);
        food.length = length;
        food.hatchIntensity = intensity;
        return hatch.foodItemCount++;
    }

    void HookAFish() {
        // The new fish is taken to be number 0, so the fish list must be empty before the call. A
        // test that hooks a fish more than once has to call ResetFish in between.
        ASSERT_NE(AddFish(), nullptr);
        Catch().hookedFish = 0;
        Catch().fishOn = true;
    }

    // Reads the file anew at each call, so a check sees what the last button press wrote. EXPECT
    // is used because ASSERT cannot return from a function with a value; after a failed load the
    // caller gets whatever `read` holds.
    EquipmentState SavedTackle() {
        EquipmentState read;
        EXPECT_TRUE(loadEquipment(kEquipmentFile, read));
        return read;
    }

    // Stays at 14 until the code under test or a test changes it, so a check for 14 means that no
    // screen change took place.
    int screen = 14;
    uint32_t keys = 0;
    double clock = 0.0;
};

// ---------------------------------------------------------------------------
// Hook sizes: the tippet guards the small sizes; the rod weight and the
// netted natural get their comments.

TEST_F(PanelActionTest, HookSizeButtonsCheckTheTippetAndTheRod) {
    struct Case {
        int tippetX;
        int rodWeight;
        int size;
        int hookAfter;       // from 10
        const char* advice;  // the one comment expected, "" none
    };
    // Rows sit on both sides of each limit. Size 18 is refused on tippet 3 and taken on 4; size 22
    // is refused on 4 and taken on 5. For the rod, size 2 draws a comment at weight 5 but not at
    // 6, size 4 at 4 but not at 5, size 6 at 3 but not at 4, and size 16 at weight 8 but not at 7.
    const Case cases[] = {
        {3, 6, 18, 10, "FLY_WONT_FIT_1"},
        {4, 6, 18, 18, ""},
        {4, 6, 20, 20, ""},
        {4, 6, 22, 10, "FLY_WONT_FIT_1"},
        {5, 6, 22, 22, ""},
        {4, 6, 24, 10, "FLY_WONT_FIT_1"},
        {5, 6, 24, 24, ""},
        // The heavy leaders leave the large and middle sizes alone.
        {-2, 6, 8, 8, ""},
        {-2, 6, 12, 12, ""},
        {-2, 6, 16, 16, ""},
        {-1, 6, 14, 14, ""},
        {-2, 6, 18, 10, "FLY_WONT_FIT_1"},
        // Large flies on light rods, small flies on heavy ones.
        {8, 5, 2, 2, "LARGE_FLY_FOR_ROD"},
        {8, 6, 2, 2, ""},
        {8, 4, 4, 4, "LARGE_FLY_FOR_ROD"},
        {8, 5, 4, 4, ""},
        {8, 3, 6, 6, "LARGE_FLY_FOR_ROD"},
        {8, 4, 6, 6, ""},
        {8, 8, 16, 16, "SMALL_FLY_HEAVY_ROD"},
        {8, 16, 24, 24, "SMALL_FLY_HEAVY_ROD"},
        {8, 8, 14, 14, ""},
        {8, 7, 16, 16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tippet " << c.tippetX << " weight " << c.rodWeight << " size " << c.size);
        gSaid.clear();
        Tackle& tackle = GameTackle();
        // No row asks for size 10, so finding 10 afterwards can only mean that the button was
        // refused.
        tackle.hookSize = 10;
        tackle.tippetX = c.tippetX;
        tackle.rodWeight = c.rodWeight;
        EXPECT_TRUE(PanelButtonAction(HookButton(c.size)));
        EXPECT_EQ(tackle.hookSize, c.hookAfter);
        if (*c.advice) {
            ASSERT_EQ(gSaid.size(), 1u);
            EXPECT_EQ(gSaid[0].name, c.advice);
            // The refusal is forced, while the remarks on rod weight, which accompany an accepted
            // size, are not.
            EXPECT_EQ(gSaid[0].force, std::string(c.advice) == "FLY_WONT_FIT_1");
            EXPECT_EQ(gSaid[0].chance, 100);
        } else {
            // The streamed text is evaluated only when the expectation fails, so gSaid[0] is not
            // touched while the list is empty.
            EXPECT_TRUE(gSaid.empty()) << gSaid[0].name;
        }
        // An accepted size is on file at once, a refused one changes nothing there.
        if (c.hookAfter == c.size) {
            EXPECT_EQ(SavedTackle().hookSize, c.size);
        }
    }
}

TEST_F(PanelActionTest, HookSizeFurtherFromTheNettedNaturalSaysThePreviousWasBetter) {
    // A mayfly of hook size 14; the mayfly fly rates best one or two sizes smaller.
    Panel().netted = AddNatural("MAYFLY", 0.0855);
    TieOn("Dry_Test");
    // Set after tying on, which would bring the size into the fly's range and also speaks, hence
    // the clearing of gSaid. Both 16 and 12 lie within 12..16, so the fly suits either.
    GameTackle().hookSize = 16;
    gSaid.clear();

    PanelButtonAction(HookButton(12));
    EXPECT_EQ(ChanceOf("PREV_SIZE_BETTER"), 100);
    gSaid.clear();
    // The same two sizes the other way round: the comment depends on which one was left, not on
    // the new size alone.
    PanelButtonAction(HookButton(16));
    EXPECT_EQ(SaidCount("PREV_SIZE_BETTER"), 0);
}

// ---------------------------------------------------------------------------
// Tippets too heavy for the tied fly's hook take the fly off.

TEST_F(PanelActionTest, HeavyTippetTakesATooSmallFlyOff) {
    struct Case {
        int hook;
        int tippetX;
        bool flyOff;
    };
    // Each limit again has a row on both sides: hook 6 stays on with tippet -1 and 8 comes off, 4
    // stays with -2 and 6 comes off, 16 stays with 3 and 18 comes off, 20 stays with 4 and 22
    // comes off. This is stricter than the hook size buttons, which accept size 16 on tippet -2,
    // while here a 16 comes off at -1.
    const Case cases[] = {
        {16, -1, true}, {8, -1, true}, {6, -1, false}, {6, -2, true}, {4, -2, false}, {16, 3, false},
        {18, 3, true},  {18, 0, true}, {20, 4, false}, {22, 4, true}, {24, 5, false}, {24, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hook " << c.hook << " tippet " << c.tippetX);
        gSaid.clear();
        // Tied on afresh for each row, since the row before may have taken the fly off. The hook
        // size is set afterwards because tying on may change it, and tippet 8 goes with even the
        // smallest hook in the table.
        TieOn("Nymph_Test");
        Tackle& tackle = GameTackle();
        tackle.hookSize = c.hook;
        tackle.tippetX = 8;
        // The tippet buttons begin at -2, hence the + 2: tippet -2 is the first button, 3 the
        // sixth and 8 the eleventh.
        EXPECT_TRUE(PanelButtonAction(kBtnTippetFirst + c.tippetX + 2));

        EXPECT_EQ(tackle.tippetX, c.tippetX);
        EXPECT_DOUBLE_EQ(Catch().tippetNominal, TippetStrength(c.tippetX));
        const EquipmentState saved = SavedTackle();
        EXPECT_EQ(saved.tippetX, c.tippetX);
        if (c.flyOff) {
            // Taking the fly off clears slot and pattern together and puts the hook size back to
            // 10, whatever it was. The file must agree, or the next load would bring the fly back.
            EXPECT_EQ(tackle.flySlot, -1);
            EXPECT_TRUE(tackle.tiedFly.folder.empty());
            EXPECT_EQ(tackle.hookSize, 10);
            ASSERT_EQ(SaidCount("FLY_WONT_FIT_2"), 1);
            EXPECT_TRUE(gSaid.back().force);
            EXPECT_EQ(saved.flySlot, -1);
            EXPECT_FALSE(saved.flyLoaded);
        } else {
            EXPECT_EQ(tackle.flySlot, 2);
            EXPECT_EQ(tackle.hookSize, c.hook);
            EXPECT_EQ(SaidCount("FLY_WONT_FIT_2"), 0);
            EXPECT_EQ(saved.flyFolder, "Nymph_Test");
        }
    }
}

// ---------------------------------------------------------------------------
// Tying a fly on.

TEST_F(PanelActionTest, TyingOnKeepsTheHookSizeInTheFlysRange) {
    // Pairs of the size before and the size expected. Dry_Test allows 12 to 16 by number, so 10 is
    // raised to 12 and 20 lowered to 16, while 14 and both ends of the range stay as they are.
    const int cases[][2] = {{10, 12}, {20, 16}, {14, 14}, {12, 12}, {16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hook " << c[0]);
        GameTackle().hookSize = c[0];
        TieOn("Dry_Test");
        EXPECT_EQ(GameTackle().hookSize, c[1]);
        EXPECT_EQ(SavedTackle().hookSize, c[1]);
    }
}

TEST_F(PanelActionTest, TyingOnTakesTheFlysValuesAndSavesIt) {
    Tackle& tackle = GameTackle();
    tackle.splitShot = 1;
    Catch().flySoak = 3000.0f;
    Catch().lineOut = 12.0;
    TieOn("Nymph_Test", 4);

    EXPECT_EQ(tackle.tiedFly.folder, "Nymph_Test");
    // The definition gives no name, so the one shown comes from the folder, with the underscore
    // turned into a space.
    EXPECT_EQ(tackle.flyName, "Nymph Test");
    EXPECT_DOUBLE_EQ(tackle.flySinkRate, 2.0);
    EXPECT_FLOAT_EQ(Catch().flySoak, 0.0f);
    // The sink speed is the fly's sink rate plus 4 for each split shot: 2 + 4 x 1 = 6.
    EXPECT_FLOAT_EQ(Catch().flySinkSpeed, 2.0f + 4.0f);
    for (int n : {kBtnFlyBoxOk, kBtnSizeMarker, kBtnNextBoxPage, kBtnPreviousBoxPage})
        EXPECT_TRUE(ButtonVisible(n));

    const EquipmentState saved = SavedTackle();
    EXPECT_EQ(saved.flySlot, 4);
    EXPECT_EQ(saved.flyFolder, "Nymph_Test");
    EXPECT_TRUE(saved.flyLoaded);
}

// The fly tied on before is lost as well: a failed load leaves the slot at -1 in play and on file
// instead of falling back to Dry_Test.
TEST_F(PanelActionTest, AFlyThatDoesNotLoadIsNotTiedOn) {
    TieOn("Dry_Test");
    gSaid.clear();
    FlyPattern& cell = Panel().cells[0];
    cell.folder = "Gone_Fly";  // no fly.def
    TieOnFly(0);

    const Tackle& tackle = GameTackle();
    EXPECT_EQ(tackle.flySlot, -1);
    EXPECT_TRUE(tackle.tiedFly.folder.empty());
    EXPECT_FALSE(ButtonVisible(kBtnFlyBoxOk));  // the box cannot be closed without a fly
    EXPECT_EQ(SaidCount("USE_"), 0);
    EXPECT_EQ(SavedTackle().flySlot, -1);
}

TEST_F(PanelActionTest, TyingOnAdvisesHowToFishTheFly) {
    struct Case {
        const char* fly;
        const char* first;
        const char* second;
    };
    // The first comment depends on whether the fly floats, so nymph and streamer share it. The
    // second also depends on its type: the minnow is to swing and the nymph to drift.
    const Case cases[] = {
        {"Dry_Test", "USE_FLOATANT", "LET_DRY_DRIFT"},
        {"Nymph_Test", "USE_SHOT_IND", "LET_NYMPH_DRIFT"},
        {"Streamer_Test", "USE_SHOT_IND", "LET_WET_SWING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fly);
        gSaid.clear();
        TieOn(c.fly);
        // Exactly two, because nothing is netted and so no comment on the match is added. The
        // order matters too, as the chances are checked by position.
        ASSERT_EQ(gSaid.size(), 2u);
        EXPECT_EQ(gSaid[0].name, c.first);
        EXPECT_EQ(gSaid[0].chance, 33);
        EXPECT_EQ(gSaid[1].name, c.second);
        EXPECT_EQ(gSaid[1].chance, 66);
    }
}

TEST_F(PanelActionTest, TyingOnComparesTheFlyWithTheNettedNatural) {
    TieOn("Hopper_Test");
    EXPECT_EQ(SaidCount("FLY_MATCH_") + SaidCount("FLY_NOT_"), 0);  // nothing netted yet

    // Tying on compares with the natural netted at that moment, so `netted` is changed before each
    // fly goes on. The counts take name prefixes, which makes a zero rule out the whole family of
    // comments.
    Panel().netted = AddNatural("MAYFLY");
    gSaid.clear();
    TieOn("Hopper_Test");
    EXPECT_EQ(ChanceOf("FLY_NOT_MAYFLY"), 100);
    gSaid.clear();
    TieOn("Dry_Test");  // a mayfly; the natural has no picture, so the colours agree
    EXPECT_EQ(ChanceOf("FLY_MATCH_9"), 100);
    EXPECT_EQ(SaidCount("FLY_NOT_"), 0);

    // A netted minnow has no comment for a fly that is not one.
    Panel().netted = AddNatural("MINNOW");
    gSaid.clear();
    TieOn("Hopper_Test");
    EXPECT_EQ(SaidCount("FLY_MATCH_") + SaidCount("FLY_NOT_"), 0);
}

// ---------------------------------------------------------------------------
// Dressings.

TEST_F(PanelActionTest, FloatantTakesOnlyOnAFreshFlyAndReconditioningDriesASoakedOne) {
    TieOn("Dry_Test");
    CatchState& c = Catch();
    Panel().dressingOpen = true;
    PanelButtonAction(kBtnFloatant);
    // The soak value tells three states apart: -5000 is a treated fly, 0 a fresh one and anything
    // above 0 a wet one.
    EXPECT_FLOAT_EQ(c.flySoak, -5000.0f);
    EXPECT_FALSE(Panel().dressingOpen);
    EXPECT_EQ(SaidCount("FLOATANT_ON_SINKING_FLY"), 0);

    // A wet fly has to be dried first: floatant leaves 120 as it is, while reconditioning takes it
    // straight to -5000, with no second treatment needed.
    c.flySoak = 120.0f;
    PanelButtonAction(kBtnFloatant);
    EXPECT_FLOAT_EQ(c.flySoak, 120.0f);
    PanelButtonAction(kBtnRecondition);
    EXPECT_FLOAT_EQ(c.flySoak, -5000.0f);
    // Reconditioning a treated fly leaves it as it is.
    ReconditionFly();
    EXPECT_FLOAT_EQ(c.flySoak, -5000.0f);
}

TEST_F(PanelActionTest, DressingASinkingFlyDrawsAComment) {
    TieOn("Nymph_Test");
    // Written directly instead of through the shot button, so nothing has worked out the sink
    // speed yet. With that zeroed as well, the 2 + 4 x 2 = 10 found below must come from the
    // floatant.
    GameTackle().splitShot = 2;
    Catch().flySinkSpeed = 0.0f;
    gSaid.clear();
    ApplyFloatant();
    EXPECT_EQ(ChanceOf("FLOATANT_ON_SINKING_FLY"), 100);
    EXPECT_FLOAT_EQ(Catch().flySinkSpeed, 2.0f + 8.0f);  // set again with the treatment
    ReconditionFly();
    EXPECT_EQ(ChanceOf("RECOND_ON_SINKING_FLY"), 100);
}

// ---------------------------------------------------------------------------
// Every change of tackle is on file at once.

TEST_F(PanelActionTest, EveryTackleChangeIsWrittenToTheEquipmentFile) {
    struct Case {
        int button;
        // The same member pointer reads the live tackle and the state loaded from the file, since
        // GameTackle() also has the fields of EquipmentState. One row can thus check both.
        int EquipmentState::*field;
        int value;
    };
    // The button's offset is not always the value. Rod weights run from 2 at the first button to
    // 12 at the eleventh, then go by twos, so offset 11 is 14 and offset 12 is 16. Leader and rod
    // lengths are looked up likewise: leader offset 1 is 96, rod offset 4 is 114.
    const Case cases[] = {
        {kBtnLeaderLengthFirst + 5, &EquipmentState::leaderLength, 120},
        {kBtnLeaderLengthFirst + 1, &EquipmentState::leaderLength, 96},
        {kBtnTippetFirst + 2, &EquipmentState::tippetX, 0},
        {kBtnTippetFirst + 10, &EquipmentState::tippetX, 8},
        {kBtnShotFirst + 3, &EquipmentState::splitShot, 3},
        {kBtnIndicatorFirst + 3, &EquipmentState::indicatorDistance, 3},
        {kBtnIndicatorFirst + 6, &EquipmentState::indicatorDistance, 6},
        {kBtnRodLengthFirst, &EquipmentState::rodLength, 90},
        {kBtnRodLengthFirst + 4, &EquipmentState::rodLength, 114},
        {kBtnRodWeightFirst, &EquipmentState::rodWeight, 2},
        {kBtnRodWeightFirst + 10, &EquipmentState::rodWeight, 12},
        {kBtnRodWeightFirst + 11, &EquipmentState::rodWeight, 14},
        {kBtnRodWeightFirst + 12, &EquipmentState::rodWeight, 16},
        {kBtnSinkingLine, &EquipmentState::lineKind, 3},
        {kBtnFloatingLine, &EquipmentState::lineKind, 1},
        {HookButton(14), &EquipmentState::hookSize, 14},
        {kBtnBuiltInBoxFirst + 1, &EquipmentState::flyBox, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        // Emptied before each press, so a value read back must have been written by this button
        // and not by an earlier row.
        folder.write("equip.dat", "");
        Catch().lineOut = 12.0;
        EXPECT_TRUE(PanelButtonAction(c.button));
        EXPECT_EQ(GameTackle().*c.field, c.value);
        EXPECT_EQ(SavedTackle().*c.field, c.value);
    }
}

TEST_F(PanelActionTest, LineKindSetsTheLineColourUnlessTheColourFileDid) {
    Tackle& tackle = GameTackle();
    PanelButtonAction(kBtnSinkingLine);
    EXPECT_EQ(tackle.lineColour, kSinkingLineColour);
    PanelButtonAction(kBtnFloatingLine);
    EXPECT_EQ(tackle.lineColour, kFloatingLineColour);

    // A colour that came from the file outlasts a change of line, though the line kind itself
    // still changes.
    tackle.lineColour = 0x1234;
    tackle.lineColourFromFile = true;
    PanelButtonAction(kBtnSinkingLine);
    EXPECT_EQ(tackle.lineColour, 0x1234);
    EXPECT_EQ(tackle.lineKind, 3);
}

TEST_F(PanelActionTest, HeavyShotOnALightRodDrawsAComment) {
    // Rows are shot, rod weight and comments expected. Two shot draw the comment at weight 4 but
    // not at 5, three at 6 but not at 7, and one shot passes even at weight 2. No fly is tied on,
    // so the sink speed below is the shot's part alone: three shot give 12.
    const int cases[][3] = {{2, 4, 1}, {2, 5, 0}, {3, 6, 1}, {3, 7, 0}, {1, 2, 0}, {0, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shot " << c[0] << " weight " << c[1]);
        gSaid.clear();
        GameTackle().rodWeight = c[1];
        PanelButtonAction(kBtnShotFirst + c[0]);
        EXPECT_EQ(SaidCount("SHOT_WITH_LIGHT_ROD"), c[2]);
        EXPECT_FLOAT_EQ(Catch().flySinkSpeed, 4.0f * c[0]);  // saving applies the sink speed
    }
}

// ---------------------------------------------------------------------------
// The fly box.

TEST_F(PanelActionTest, FlyBoxButtonWithAFishOnReelsInAndStaysShut) {
    HookAFish();
    Catch().lineOut = 12.0;
    Catch().tension = 2.5;
    EXPECT_TRUE(PanelButtonAction(kBtnFlyBox));

    // With a fish on, the button shortens the line from 12 to 8 and slackens it instead of opening
    // the box. It still counts as a look at the tackle.
    EXPECT_DOUBLE_EQ(Catch().lineOut, 8.0);
    EXPECT_DOUBLE_EQ(Catch().tension, 0.0);
    EXPECT_FALSE(Panel().flyBoxOpen);
    EXPECT_TRUE(Panel().lookedAtTackle);
    EXPECT_EQ(SaidCount("FLY_SEL_"), 0);
}

TEST_F(PanelActionTest, FlyBoxOpensFromThePanelAndClosesBackOntoIt) {
    TieOn("Dry_Test");
    TacklePanel& panel = Panel();
    panel.panelOpen = true;
    // This stale value must not decide what closing the box brings back: the panel is open now,
    // and the last check expects it open again.
    panel.savedPanelOpen = false;  // left from an earlier box that opened by itself
    panel.netted = 3;
    // Shows the buttons first, so the empty set found after the press proves that opening the box
    // hid them.
    ShowAllButtons();
    gSaid.clear();

    PanelButtonAction(kBtnFlyBox);
    EXPECT_TRUE(panel.flyBoxOpen);
    EXPECT_EQ(panel.netted, -1);
    EXPECT_EQ(panel.slideOffset, 0);
    // A positive step brings the box in and -150 takes it out; a step of 0 means that it is at
    // rest.
    EXPECT_EQ(panel.slideStep, 150);
    EXPECT_EQ(panel.slideDelay, 0);
    EXPECT_TRUE(panel.lookedAtTackle);
    EXPECT_TRUE(VisibleButtons().empty());
    ASSERT_EQ(SaidCount("FLY_SEL_"), 1);
    EXPECT_EQ(gSaid[0].chance, 60);

    // In, then ok takes it out again.
    for (int frame = 0; frame < 40 && panel.slideStep != 0; ++frame) FlyBoxSlideStep(false);
    ASSERT_EQ(panel.slideStep, 0);
    PanelButtonAction(kBtnFlyBoxOk);
    EXPECT_TRUE(panel.slideRunning);
    EXPECT_EQ(panel.slideStep, -150);
    EXPECT_FALSE(ButtonVisible(kBtnFlyBoxOk));
    for (int frame = 0; frame < 40 && panel.flyBoxOpen; ++frame) FlyBoxSlideStep(false);
    EXPECT_FALSE(panel.flyBoxOpen);
    EXPECT_TRUE(panel.panelOpen);
}

TEST_F(PanelActionTest, ChoosingAnotherBoxShowsItsFirstPage) {
    // Two pages of mayflies.
    for (int k = 1; k <= 6; ++k) WriteFly("May_" + std::to_string(k), "TYPE = MAYFLY\n");
    // Starts on another box and on page 1, so that both the change of box and the return to page 0
    // can be seen. With Dry_Test from SetUp there are seven mayflies to fill the pages.
    Tackle& tackle = GameTackle();
    tackle.flyBox = kAllFliesBox;
    tackle.flyBoxPage = 1;
    Panel().flyBoxOpen = true;

    PanelButtonAction(kBtnBuiltInBoxFirst);  // the mayfly box
    EXPECT_EQ(tackle.flyBox, 0);
    EXPECT_TRUE(Panel().slideRunning);
    // The choice is on file before the slide has taken a step, so leaving in the middle of it does
    // not lose the new box.
    EXPECT_EQ(SavedTackle().flyBox, 0);
    EXPECT_EQ(SavedTackle().flyBoxPage, 0);
    FlyBoxSlideStep(true);  // Shift: out and in at once
    EXPECT_FALSE(Panel().slideRunning);
    EXPECT_EQ(tackle.flyBoxPage, 0);
    for (const FlyPattern& fly : Panel().cells) EXPECT_EQ(fly.type, foodTypeFromKey("MAYFLY"));

    // The box on show already: nothing moves.
    PanelButtonAction(kBtnBuiltInBoxFirst);
    EXPECT_FALSE(Panel().slideRunning);
    // The last built-in button is the box of all flies.
    PanelButtonAction(kBtnBuiltInBoxLast);
    EXPECT_EQ(tackle.flyBox, kAllFliesBox);
}

// ---------------------------------------------------------------------------
// The sampling net.

class PanelActionNetTest : public PanelActionTest {
  protected:
    // The base SetUp comes first because it resets the food state, which would undo the hook. The
    // hook gives the food code the same hatch list that AddNatural fills; the cast gives the
    // lambda its const return type.
    void SetUp() override {
        PanelActionTest::SetUp();
        LoadMap(fishtest::FlowingPool);
        FoodHooks hooks;
        hooks.visitHatch = [] { return static_cast<const Hatch*>(&CurrentVisit().site.life.hatch); };
        SetFoodHooks(hooks);
    }
};

TEST_F(PanelActionNetTest, TheNetBringsUpALiveNaturalFirst) {
    AddNatural("MAYFLY", 0.0855, 0);  // listed, none on the water
    const int beetle = AddNatural("BEETLE", 0.03, 5);
    UpdateFoodItems();
    ASSERT_GT(FoodItemCount(), 0);

    // A live natural goes before the list, so the beetle must come up whichever seed is pinned,
    // though the mayfly stands first in the list.
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        gSaid.clear();
        Panel().netted = 0;
        // Netting has two steps: this one clears the last catch and sets the phase to 1, and
        // TakeNetSample then picks the natural and speaks. The 0 set before it makes the clearing
        // to -1 visible.
        SampleNaturals();
        EXPECT_EQ(Panel().netted, -1);
        EXPECT_EQ(Panel().netPhase, 1);
        PinRandSeed(seed);
        TakeNetSample();
        EXPECT_EQ(Panel().netted, beetle);
        ASSERT_EQ(gSaid.size(), 1u);
        EXPECT_EQ(gSaid[0].name, "NET_BEETLE");
        EXPECT_EQ(gSaid[0].chance, 100);
    }
}

// UpdateFoodItems is not called here, so nothing is live on the water and the pick falls to the
// list. Twelve pinned seeds give the same draws at each run, and between them both naturals must
// turn up.
TEST_F(PanelActionNetTest, WithoutLiveNaturalsTheNetTakesOneOfTheFoodList) {
    const int mayfly = AddNatural("MAYFLY");
    const int scud = AddNatural("SCUD");
    std::set<int> netted;
    for (int seed = 1; seed <= 12; ++seed) {
        gSaid.clear();
        PinRandSeed(seed);
        TakeNetSample();
        const int n = Panel().netted;
        netted.insert(n);
        ASSERT_TRUE(n == mayfly || n == scud) << n;
        ASSERT_EQ(gSaid.size(), 1u);
        if (n == mayfly) {
            EXPECT_TRUE(gSaid[0].name == "NET_MAYFLY_1" || gSaid[0].name == "NET_MAYFLY_2") << gSaid[0].name;
        } else {
            EXPECT_EQ(gSaid[0].name, "NET_SCUD");
        }
    }
    EXPECT_EQ(netted.size(), 2u);
}

TEST_F(PanelActionNetTest, AnEmptySiteNetsNothing) {
    // An old catch is put in first, so that -1 at the end shows it was cleared and not merely
    // never set.
    Panel().netted = 1;
    SampleNaturals();
    TakeNetSample();
    EXPECT_EQ(Panel().netted, -1);
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_EQ(gSaid[0].name.rfind("NET_EMPTY_", 0), 0u) << gSaid[0].name;
    EXPECT_EQ(gSaid[0].chance, 70);
}

TEST_F(PanelActionNetTest, TheFishingLoopsNetCallTakesTheSample) {
    AddNatural("CADDIS");
    // Puts the panel's sampling function into the fishing loop's call table. The pointer is
    // asserted before use because calling a null one would end the whole test run.
    ConnectPanelActions();
    ASSERT_NE(CurrentFishingCalls().takeNetSample, nullptr);
    CurrentFishingCalls().takeNetSample();
    EXPECT_EQ(Panel().netted, 0);
    EXPECT_EQ(ChanceOf("NET_CADDIS"), 100);
}

// ---------------------------------------------------------------------------
// Main page: quitting, giving up a challenge, the pages.

TEST_F(PanelActionTest, QuitInAChallengeAsksFirstAndYesGivesUp) {
    CurrentVisit().challengeMode = true;
    Panel().panelOpen = true;
    HookAFish();
    // With the buttons shown beforehand, finding just yes and no afterwards proves that the
    // question hides the rest and cannot be passed over by another button.
    ShowAllButtons();

    PanelButtonAction(kBtnQuit);
    EXPECT_TRUE(Panel().quitConfirm);
    EXPECT_EQ(VisibleButtons(), (std::set<int>{kBtnYes, kBtnNo}));
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_EQ(gSaid[0].name, "REALLY_QUIT");
    EXPECT_TRUE(gSaid[0].force);
    EXPECT_EQ(screen, 14);

    PanelButtonAction(kBtnNo);
    EXPECT_FALSE(Panel().quitConfirm);
    EXPECT_FALSE(ButtonVisible(kBtnYes));
    EXPECT_TRUE(ButtonVisible(kBtnFlyBox));
    EXPECT_EQ(screen, 14);

    PanelButtonAction(kBtnQuit);
    // Set so that the yes below has a snag to clear. Giving up must drop fish and snag alike and
    // leave the challenge not completed, and it goes to screen 17, where quitting outside a
    // challenge goes to 3.
    Catch().snagged = true;
    PanelButtonAction(kBtnYes);
    EXPECT_FALSE(Panel().quitConfirm);
    EXPECT_EQ(screen, 17);
    EXPECT_EQ(Catch().hookedFish, -1);
    EXPECT_FALSE(Catch().fishOn);
    EXPECT_FALSE(Catch().snagged);
    EXPECT_FALSE(Challenge().completed);
}

// No question is asked here: one press changes the screen, lets the hooked fish go and says
// nothing.
TEST_F(PanelActionTest, QuitOutsideAChallengeGoesToTheMainMenu) {
    HookAFish();
    PanelButtonAction(kBtnQuit);
    EXPECT_EQ(screen, 3);
    EXPECT_FALSE(Panel().quitConfirm);
    EXPECT_EQ(Catch().hookedFish, -1);
    EXPECT_TRUE(gSaid.empty());
}

TEST_F(PanelActionTest, PagesOpenOnlyWithNoFishHookedAndSayTheirComment) {
    struct Case {
        int button;
        bool TacklePanel::*page;
        const char* advice;  // prefix
        bool looks;          // sets lookedAtTackle, fish or not
    };
    // No fly is tied on in these rows, and the shot page still gives the dry fly comment; it takes
    // a sinking fly, as further down, to change it.
    const Case cases[] = {
        {kBtnOptions, &TacklePanel::optionsOpen, "", false},
        {kBtnDressing, &TacklePanel::dressingOpen, "DRESSING", false},
        {kBtnLeader, &TacklePanel::leaderOpen, "LEADER_SEL_", true},
        {kBtnShot, &TacklePanel::shotOpen, "SHOT_IND_ON_DRY_FLY", false},
        {kBtnRods, &TacklePanel::rodsOpen, "ROD_SEL_", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        for (bool hooked : {true, false}) {
            // Each row runs twice, so the page opened by one run must be shut before the next. The
            // fish are reset as well because HookAFish counts on an empty list.
            ResetTacklePanel();
            ResetCatchState();
            ResetFish();
            if (hooked) HookAFish();
            Panel().panelOpen = true;
            gSaid.clear();
            PanelButtonAction(c.button);
            EXPECT_EQ(Panel().*c.page, !hooked);
            // Unlike the page itself, this flag does not depend on the fish: the leader and rod
            // buttons set it even when a hooked fish keeps their page shut.
            EXPECT_EQ(Panel().lookedAtTackle, c.looks);
            if (hooked || !*c.advice) {
                EXPECT_TRUE(gSaid.empty());
            } else {
                ASSERT_EQ(gSaid.size(), 1u);
                EXPECT_EQ(gSaid[0].name.rfind(c.advice, 0), 0u) << gSaid[0].name;
                EXPECT_EQ(gSaid[0].chance, 100);
            }
        }
    }
    // With a sinking fly the shot page asks about the indicator instead.
    ResetTacklePanel();
    ResetCatchState();
    ResetFish();
    TieOn("Nymph_Test");
    gSaid.clear();
    PanelButtonAction(kBtnShot);
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_NE(gSaid[0].name, "SHOT_IND_ON_DRY_FLY");
    EXPECT_EQ(gSaid[0].name.rfind("SHOT_IND_", 0), 0u) << gSaid[0].name;
    // Each ok closes its page.
    for (const auto& [ok, page] :
         {std::pair{kBtnLeaderOk, &TacklePanel::leaderOpen}, std::pair{kBtnShotOk, &TacklePanel::shotOpen},
          std::pair{kBtnRodsOk, &TacklePanel::rodsOpen},
          std::pair{kBtnFlyBoxOk, &TacklePanel::dressingOpen}}) {
        // The dressing page has no ok button of its own in this list; it shares the fly box's,
        // which must close the page when the box is not open.
        Panel().*page = true;
        PanelButtonAction(ok);
        EXPECT_FALSE(Panel().*page) << ok;
    }
}

TEST_F(PanelActionTest, HelpGoesToTheHostAndOnlyPanelButtonsAct) {
    EXPECT_TRUE(PanelButtonAction(kBtnHelp));
    EXPECT_EQ(gHelpOpened, 1);
    // The result tells the caller whether the number was a panel button. Both ends are tried: -1,
    // and the first number after the box file buttons.
    EXPECT_FALSE(PanelButtonAction(-1));
    EXPECT_FALSE(PanelButtonAction(kBtnBoxFileFirst + kMaxBoxFileButtons));
}

// ---------------------------------------------------------------------------
// The options page.

TEST_F(PanelActionTest, OptionButtonsSetTheirSettingAndCallTheHost) {
    struct Case {
        int button;
        int Settings::*field;
        int value;
        int displayResets;
        int inputRestarts;
    };
    // The buttons write the setting's value, not their own position: the three line visibility
    // buttons give 1, 2 and 4. The middle resolution button is checked by its height of 600, the
    // other two by their widths. Display settings reset the display once, and the advice switch
    // restarts the input instead.
    const Case cases[] = {
        {kBtnCastAidOn, &Settings::castAid, 1, 0, 0},
        {kBtnCastAidOff, &Settings::castAid, 0, 0, 0},
        {kBtnResolutionFirst, &Settings::screenWidth, 640, 1, 0},
        {kBtnResolutionFirst + 1, &Settings::screenHeight, 600, 1, 0},
        {kBtnResolutionFirst + 2, &Settings::screenWidth, 1024, 1, 0},
        {kBtnFullScreenOn, &Settings::fullscreen, 1, 1, 0},
        {kBtnFullScreenOff, &Settings::fullscreen, 0, 1, 0},
        {kBtnPreserveOn, &Settings::preserveResolution, 1, 1, 0},
        {kBtnPreserveOff, &Settings::preserveResolution, 0, 1, 0},
        {kBtnLineVisibilityFirst, &Settings::lineVisibility, 1, 0, 0},
        {kBtnLineVisibilityFirst + 1, &Settings::lineVisibility, 2, 0, 0},
        {kBtnLineVisibilityFirst + 2, &Settings::lineVisibility, 4, 0, 0},
        {kBtnAdviceOn, &Settings::advice, 1, 0, 1},
        {kBtnAdviceOff, &Settings::advice, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        gResetDisplays = gInputRestarts = 0;
        // No button writes -7, so rows that expect 0 cannot pass on a value that was there
        // already.
        GameSettings().*c.field = -7;
        EXPECT_TRUE(PanelButtonAction(c.button));
        EXPECT_EQ(GameSettings().*c.field, c.value);
        EXPECT_EQ(gResetDisplays, c.displayResets);
        EXPECT_EQ(gInputRestarts, c.inputRestarts);
    }
}

// Force feedback needs the joystick: turning force on brings the joystick on, and turning the
// joystick off takes force with it. Turning force off leaves the joystick as it was, on or off.
TEST_F(PanelActionTest, JoystickAndForceFeedbackGoTogether) {
    // {button, joystick before, force before, joystick after, force after}
    const int cases[][5] = {
        {kBtnJoystickOn, 0, 0, 1, 0}, {kBtnJoystickOff, 1, 1, 0, 0}, {kBtnForceOn, 0, 0, 1, 1},
        {kBtnForceOff, 1, 1, 1, 0},   {kBtnForceOff, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c[0] << " from " << c[1] << "," << c[2]);
        gInputRestarts = 0;
        Settings& s = GameSettings();
        s.joystick = c[1];
        s.forceFeedback = c[2];
        PanelButtonAction(c[0]);
        EXPECT_EQ(s.joystick, c[3]);
        EXPECT_EQ(s.forceFeedback, c[4]);
        EXPECT_EQ(gInputRestarts, 1);
    }
}

TEST_F(PanelActionTest, SkillLowersTheChallengesStartingSkillOnly) {
    Settings& s = GameSettings();
    PanelButtonAction(kBtnSkillFirst + 2);
    EXPECT_EQ(s.skill, 2);
    EXPECT_EQ(ChanceOf("SKILL_HIGH"), 100);
    EXPECT_EQ(Challenge().skillAtStart, 0);  // no challenge running

    CurrentVisit().challengeMode = true;
    // The starting skill follows the lowest skill used during the challenge. From 1, choosing 2
    // leaves it at 1 and choosing 0 brings it down to 0, so a player cannot raise it later.
    Challenge().skillAtStart = 1;
    PanelButtonAction(kBtnSkillFirst + 2);
    EXPECT_EQ(Challenge().skillAtStart, 1);
    gSaid.clear();
    PanelButtonAction(kBtnSkillFirst);
    EXPECT_EQ(s.skill, 0);
    EXPECT_EQ(Challenge().skillAtStart, 0);
    EXPECT_TRUE(gSaid.empty());
}

TEST_F(PanelActionTest, OptionsOkWritesTheSettingsAndClosesThePage) {
    GameSettings().playerName = "Tester";
    GameSettings().skill = 1;
    Panel().panelOpen = true;
    Panel().optionsOpen = true;
    PanelButtonAction(kBtnOptionsOk);
    EXPECT_FALSE(Panel().optionsOpen);
    EXPECT_TRUE(folder.exists("settings.txt"));
    EXPECT_TRUE(folder.exists(ProfileFileName("Tester")));
    // The factor is worked out from the chosen skill when the page is closed; skill 1 gives 5.
    EXPECT_EQ(GameSettings().skillFactor, 5);
    EXPECT_TRUE(ButtonVisible(kBtnFlyBox));
}

TEST_F(PanelActionTest, FlyFilterRebuildsTheBoxAndTheNextTurnShowsItsFirstPage) {
    screen = 0;  // the visit's own set-up stays out of it
    GameTackle().flyBox = kAllFliesBox;
    GameTackle().flyBoxPage = 0;
    Panel().optionsOpen = true;
    // The catalogue starts out with the player's flies and the stock ones together, so the cells
    // can come out right below only if the button builds it again.
    buildFlyCatalogue(kFlyFilterAll);

    PanelButtonAction(kBtnFlyFilterFirst + 2);  // the player's own flies
    EXPECT_EQ(GameSettings().flyFilter, kFlyFilterTied);
    EXPECT_EQ(gScreenResets, 1);
    EXPECT_EQ(gInputRestarts, 1);
    EXPECT_TRUE(Panel().optionsOpen);
    EXPECT_EQ(Panel().cells[0].folder, "cTied_Fly");
    EXPECT_TRUE(Panel().cells[1].folder.empty());
    // A page number far past the end marks the box as newly filtered. Turning back asks for page
    // 98, which is also past the last page, so the first one is shown.
    EXPECT_EQ(GameTackle().flyBoxPage, 99);

    PanelButtonAction(kBtnFlyFilterFirst + 1);  // stock flies only
    for (const FlyPattern& fly : Panel().cells) EXPECT_NE(fly.folder, "cTied_Fly");
    EXPECT_FALSE(Panel().cells[0].folder.empty());
    // Either page turn shows the first page.
    FillFlyBoxCells(GameTackle().flyBoxPage - 1);
    EXPECT_EQ(GameTackle().flyBoxPage, 0);
}

}  // namespace
