// The tackle panel's buttons with the content pack's own pictures: where
// they stand at each screen size, which of them each page shows, the fly
// box page's cells, its slide in and out and between pages, and the fly card.
#include "fish/panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/flies.h"
#include "content/settings.h"
#include "fish/fishing_screen.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "support/temp_folder.h"

namespace {

// The content pack the build wrote into the game's program folder.
std::string PackFolder() {
    return BROOKVANE_PACK_DIR;
}

struct Area {
    int left, top, right, bottom;  // right and bottom outside
};

// Strict comparisons make areas that only share an edge count as apart: one ending at x 10 and
// another starting at x 10 fail 10 < 10. An area of no width lying inside another would still
// count as overlapping, so the button checks below work on loaded buttons.
bool Overlap(const Area& a, const Area& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Area ButtonArea(int n) {
    const ButtonSlot& b = ButtonSlotAt(n);
    return {b.x, b.y, b.x + b.width, b.y + b.height};
}

// A slot without a picture has width 0, which is what tells buttons that were laid out from
// numbers that merely exist.
bool Loaded(int n) {
    return ButtonSlotAt(n).width > 0;
}

// The loaded buttons the screen shows.
std::set<int> Shown() {
    // A slot can be marked visible with no picture behind it, as after ShowAllButtons in a pack
    // without box files, so both conditions are needed to say what a player would see.
    std::set<int> shown;
    for (int n = 0; n < kButtonSlots; ++n)
        if (ButtonVisible(n) && Loaded(n)) shown.insert(n);
    return shown;
}

// Both ends are included, so it relies on the button numbers of a page being consecutive.
std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int n = first; n <= last; ++n) s.insert(n);
    return s;
}

// The buttons, panel, tackle, visit, input, sound and settings are globals of the program, so the
// fixture resets them before and after each test. Tests set the panel's fields directly, as the
// game's buttons would, then call the function under test and read the slots back.
class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        ASSERT_TRUE(std::filesystem::exists(PackFolder() + "/buttons/flybox.bmp"))
            << "the content pack is missing: build brookvane-pack-content";
        // The program folder has to be set before Screen, which loads the hand box by a path
        // relative to it.
        SetProgramFolder(PackFolder());
        Screen(1024, 768);
    }
    // The graphics hold a pointer to the screen member, so they are reset here, while that surface
    // still exists; members are destroyed after TearDown.
    void TearDown() override {
        FreeAll();
        GraphicsReset();
        ResetAll();
        SetProgramFolder(".");
    }
    static void ResetAll() {
        ResetButtonsForTests();
        ResetTextForTests();
        resetFlies();
        ResetTackle();
        ResetTacklePanel();
        ResetVisit();
        ResetInputForTests();
        ResetSoundForTests();
        GameSettings() = Settings{};
    }
    // Can be called again within a test to change size: the old pictures are freed first, and the
    // hand box is loaded after the new size is set because the slide is measured against its
    // width. Button slots are not touched, so a test that changes size also calls
    // ResetButtonsForTests and LayOutPanelButtons.
    void Screen(int width, int height) {
        FreeAll();
        GraphicsReset();
        ASSERT_TRUE(ResizeSurface(screen, width, height));
        GraphicsSetUp(&screen, nullptr);
        SetGraphicsScreenSize(width, height);
        ASSERT_TRUE(RegisterImage(kPicHandBox, "images\\handbox.bmp", kPicHandBox, 1));
        LoadImage(kPicHandBox);
        ASSERT_GT(ImageWidth(kPicHandBox), 0);
    }
    // Layout coordinates are for a screen 1024 wide. The division drops the fraction, so a step of
    // 150 becomes 117 at 800 and 93 at 640. Heights use the same ratio, which holds because the
    // sizes tested are all 4:3.
    int Scaled(int layout) const { return layout * screen.width / 1024; }
    Area ScaledArea(int l, int t, int r, int b) const { return {Scaled(l), Scaled(t), Scaled(r), Scaled(b)}; }

    // A fly tied on whose hook sizes run from smallest to largest number.
    static void TieOn(int smallest, int largest) {
        // The slot and the folder are both set because the panel takes a fly as tied on when it
        // has both; HookSizesFollowTheTiedFly shows that one alone does not count.
        Tackle& t = GameTackle();
        t.flySlot = 0;
        t.tiedFly.folder = "Adams";
        t.tiedFly.smallestHookNumber = smallest;
        t.tiedFly.largestHookNumber = largest;
    }
    // The fly box as its button opens it: the box out of sight, about to slide in.
    void OpenBox() {
        // The sign of slideStep decides the way the box moves: positive brings it in, negative
        // takes it out. The direction stays kSlideClosing here although the box is opening, and
        // slideDelay at 0 starts the wait from its beginning.
        TacklePanel& p = Panel();
        p.flyBoxOpen = true;
        p.slideOffset = 0;
        p.slideStep = Scaled(150);
        p.slideDirection = kSlideClosing;
        p.slideRunning = false;
        p.slideDelay = 0;
        HideAllButtons();
    }
    // The open box slid fully in with its buttons up.
    void BoxFullyIn() {
        // Passing true stands for Shift held, which skips the wait and the slide in a single call,
        // so tests that begin with an open box need not count frames.
        OpenBox();
        FlyBoxSlideStep(true);
        ASSERT_EQ(Panel().slideOffset, ImageWidth(kPicHandBox));
    }
    // Unlike a page turn, closing hides the buttons at the start. The negative step together with
    // slideRunning sends the box out, and kSlideClosing makes it end closed instead of coming back
    // with another page.
    void StartClosing() {
        TacklePanel& p = Panel();
        p.slideStep = -Scaled(150);
        p.slideDirection = kSlideClosing;
        p.slideRunning = true;
        HideAllButtons();
    }
    // The same outward step as closing; the direction alone says which page the box comes back
    // with once it has gone out of sight.
    void StartPageTurn(int direction) {
        TacklePanel& p = Panel();
        p.slideStep = -Scaled(150);
        p.slideDirection = direction;
        p.slideRunning = true;
    }
    // Every pair of shown buttons that overlap, but the size marker, which
    // stands over the hook size in use.
    static std::vector<std::pair<int, int>> Overlaps() {
        const std::set<int> shown = Shown();
        std::vector<std::pair<int, int>> out;
        for (int a : shown)
            for (int b : shown) {
                // Takes each pair once, lower number first. The marker exception below depends on
                // this order, since the marker's number, 16, is below the hook sizes' 17 to 28.
                if (a >= b) continue;
                if (a == kBtnSizeMarker && b >= kBtnHookSizeFirst && b <= kBtnHookSizeLast) continue;
                if (Overlap(ButtonArea(a), ButtonArea(b))) out.emplace_back(a, b);
            }
        return out;
    }

    // GraphicsSetUp keeps the address of this surface, so it must stay in place until
    // GraphicsReset.
    Surface screen;
};

// ---------------------------------------------------------------------------
// Layout.

struct PageCase {
    // One page of the panel: open sets that page's flag on a freshly reset panel. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    const char* page;
    void (*open)(TacklePanel&);
};

const PageCase kPages[] = {
    {"main", [](TacklePanel&) {}},
    {"dressing", [](TacklePanel& p) { p.dressingOpen = true; }},
    {"leader", [](TacklePanel& p) { p.leaderOpen = true; }},
    {"shot", [](TacklePanel& p) { p.shotOpen = true; }},
    {"options", [](TacklePanel& p) { p.optionsOpen = true; }},
    {"rods", [](TacklePanel& p) { p.rodsOpen = true; }},
    {"give up?", [](TacklePanel& p) { p.quitConfirm = true; }},
};

TEST_F(PanelTest, EveryButtonLoadsInsideTheScreenAndNoPageOverlapsAtEverySize) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{800, 600}, std::pair{640, 480}}) {
        SCOPED_TRACE(w);
        Screen(w, h);
        ResetButtonsForTests();
        // Sizes 2 to 24 cover the twelve hook size buttons, so the box page is checked with as
        // many buttons up as it can have.
        TieOn(2, 24);
        Panel().panelOpen = true;
        LayOutPanelButtons();

        for (int n = 0; n <= kBtnRodsOk; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(Loaded(n));
            EXPECT_TRUE(ButtonSlotAt(n).hasRollover());
            const Area a = ButtonArea(n);
            EXPECT_GE(a.left, 0);
            EXPECT_GE(a.top, 0);
            // The last column and row of the screen are never drawn.
            EXPECT_LE(a.right, w - 1);
            EXPECT_LE(a.bottom, h - 1);
        }
        // No box files in the pack: no file buttons.
        EXPECT_FALSE(Loaded(kBtnBoxFileFirst));

        for (const PageCase& page : kPages) {
            SCOPED_TRACE(page.page);
            TacklePanel& p = Panel();
            // Reset for every page, or the flag of the page before would still be set and the
            // overlap check would look at a mixture of the two.
            ResetTacklePanel();
            p.panelOpen = true;
            page.open(p);
            ArrangePanel();
            ASSERT_FALSE(Shown().empty());
            EXPECT_TRUE(Overlaps().empty())
                << Overlaps().front().first << " and " << Overlaps().front().second;
        }

        // The main page keeps off the rod's area, the tension meter and the challenge bar.
        ResetTacklePanel();
        Panel().panelOpen = true;
        ArrangePanel();
        // These areas are in layout coordinates and shrink with the screen: at 640 the rod's area
        // ends at 250 across and 450 down.
        const Area rodArea = ScaledArea(0, 0, 400, 720);
        const Area meter = ScaledArea(874, 40, 1024, 718);
        const Area challengeBar = ScaledArea(12, 0, 452, 56);
        for (int n : Shown()) {
            SCOPED_TRACE(n);
            EXPECT_FALSE(Overlap(ButtonArea(n), rodArea));
            EXPECT_FALSE(Overlap(ButtonArea(n), meter));
            EXPECT_FALSE(Overlap(ButtonArea(n), challengeBar));
        }

        // Yes and no stand clear of the give-up question's picture, which is
        // centred across the screen from 80 above its middle.
        int qw = 0, qh = 0;
        // ReadPictureSize gives the size in the file, before scaling, so width and height are
        // scaled by hand. At 640 by 480 the question's top is 240 - 50 = 190.
        ASSERT_TRUE(ReadPictureSize("buttons\\qconf.bmp", qw, qh));
        const int qx = (w - Scaled(qw)) / 2, qy = h / 2 - Scaled(80);
        const Area question{qx, qy, qx + Scaled(qw), qy + Scaled(qh)};
        EXPECT_FALSE(Overlap(ButtonArea(kBtnYes), question));
        EXPECT_FALSE(Overlap(ButtonArea(kBtnNo), question));

        // The fly box page: its buttons lie on or beside the box and off the cells.
        ResetTacklePanel();
        Panel().panelOpen = true;
        BoxFullyIn();
        const std::set<int> boxPage = Shown();
        // The whole run from the OK button to the last built-in box shows, because the tied fly
        // takes every size and the pack has no box files.
        EXPECT_EQ(boxPage, Range(kBtnFlyBoxOk, kBtnBuiltInBoxLast));
        EXPECT_TRUE(Overlaps().empty()) << Overlaps().front().first << " and " << Overlaps().front().second;
        const Area cells = ScaledArea(366, 268, 856, 539);
        for (int n : boxPage) {
            SCOPED_TRACE(n);
            EXPECT_FALSE(Overlap(ButtonArea(n), cells));
        }
        // Each hook size lies inside the marker's ring where the marker goes for that size.
        const ButtonSlot& marker = ButtonSlotAt(kBtnSizeMarker);
        for (int n = kBtnHookSizeFirst; n <= kBtnHookSizeLast; ++n) {
            // Buttons run in even sizes: the first is 2, the next 4, and the twelfth 24.
            const int size = 2 * (n - kBtnHookSizeFirst + 1);
            const ButtonSlot& b = ButtonSlotAt(n);
            // The marker's left edge moves 25 layout pixels per hook number, so 50 per button: 212
            // for size 2, 262 for size 4, 762 for size 24. Its top stays at 635. The strict
            // comparisons below ask for at least one pixel of ring on every side of the button.
            const int mx = Scaled(25 * size + 162), my = Scaled(635);
            EXPECT_GT(b.x, mx) << size;
            EXPECT_GT(b.y, my) << size;
            EXPECT_LT(b.x + b.width, mx + marker.width) << size;
            EXPECT_LT(b.y + b.height, my + marker.height) << size;
        }
        // The loop above works out where the marker would go; this ties the same formula to where
        // the marker really stands for the size in use.
        EXPECT_EQ(ButtonSlotAt(kBtnSizeMarker).x, Scaled(25 * GameTackle().hookSize + 162));
        EXPECT_TRUE(ButtonSlotAt(kBtnSizeMarker).hasRollover());
    }
    // The pointer sprite came with the buttons.
    EXPECT_FALSE(PointerSprite().empty());
}

// A flies folder with fly box files beside the pack's buttons and pictures.
class PanelBoxFilesTest : public PanelTest {
  protected:
    // The base SetUp runs first and points the program at the pack. A temporary folder then takes
    // its place, with links to the pack's buttons, images and sounds, so box files can be written
    // without changing the pack.
    void SetUp() override {
        PanelTest::SetUp();
        namespace fs = std::filesystem;
        for (const char* folder : {"buttons", "images", "sounds"})
            fs::create_directory_symlink(PackFolder() + "/" + folder, folder_.file(folder));
        SetProgramFolder(folder_.path());
        // Plain pictures of the size of the built-in box choices.
        Surface plate;
        ASSERT_TRUE(ResizeSurface(plate, 120, 36));
        // The captions test compares pixels with this same colour to find the letters, so the two
        // must be changed together.
        FillSurface(plate, Rgb565(4, 8, 12));
        fs::create_directories(folder_.file("flies"));
        ASSERT_TRUE(WriteBmp24(folder_.file("flies/boxbutton.bmp"), plate));
        ASSERT_TRUE(WriteBmp24(folder_.file("flies/boxbuttong.bmp"), plate));
        // The captions are drawn onto the plates while the buttons are laid out, so the font has
        // to be set before LayOutPanelButtons.
        SetFont("images\\easciis.bmp", 8, 14, "", 1);
    }
    // Writes box00.fbx, box01.fbx and so on, named Box 0, Box 1. It must run before
    // LayOutPanelButtons, which makes one button per file found. The two digits keep the names in
    // number order up to 100 files.
    void Boxes(int count) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "flies/box%02d.fbx", i);
            folder_.write(name, "BOX_NAME=Box " + std::to_string(i) + "\nFLOATING=Y\n");
        }
    }
    TempProgramFolder folder_;
};

// With 30 files the first column holds buttons 0 to 15 and the second 16 to 29, which leaves it
// two short. The files' buttons and the built-in boxes exclude each other.
TEST_F(PanelBoxFilesTest, FileButtonsReplaceTheBuiltInBoxesInTwoColumnsOffTheCells) {
    Boxes(30);
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{640, 480}}) {
        SCOPED_TRACE(w);
        Screen(w, h);
        ResetButtonsForTests();
        ResetTacklePanel();
        TieOn(2, 24);
        Panel().panelOpen = true;
        LayOutPanelButtons();
        ASSERT_EQ(flyBoxFileCount(), 30);
        for (int i = 0; i < 30; ++i) EXPECT_TRUE(Loaded(kBtnBoxFileFirst + i)) << i;
        EXPECT_FALSE(Loaded(kBtnBoxFileFirst + 30));

        // Two columns of 16, top to bottom.
        EXPECT_EQ(ButtonSlotAt(kBtnBoxFileFirst + 16).y, ButtonSlotAt(kBtnBoxFileFirst).y);
        // Button 15 is the foot of the first column and 16 the head of the second, so these two
        // lines pin the break between the columns from both sides.
        EXPECT_GT(ButtonSlotAt(kBtnBoxFileFirst + 16).x, ButtonSlotAt(kBtnBoxFileFirst + 15).x);
        EXPECT_GT(ButtonSlotAt(kBtnBoxFileFirst + 15).y, ButtonSlotAt(kBtnBoxFileFirst + 14).y);

        BoxFullyIn();
        // The range stops at the last hook size, leaving out the built-in boxes; if one of them
        // still showed beside the files, the sets would differ.
        std::set<int> expected = Range(kBtnFlyBoxOk, kBtnHookSizeLast);
        for (int i = 0; i < 30; ++i) expected.insert(kBtnBoxFileFirst + i);
        EXPECT_EQ(Shown(), expected);
        EXPECT_TRUE(Overlaps().empty()) << Overlaps().front().first << " and " << Overlaps().front().second;
        const Area cells = ScaledArea(366, 268, 856, 539);
        for (int n : Shown()) {
            SCOPED_TRACE(n);
            const Area a = ButtonArea(n);
            EXPECT_FALSE(Overlap(a, cells));
            EXPECT_GE(a.left, 0);
            EXPECT_LE(a.bottom, h - 1);
        }
    }
}

TEST_F(PanelBoxFilesTest, FileButtonsCarryTheirBoxNames) {
    Boxes(2);
    LayOutPanelButtons();
    // The plain plate has one colour; the caption adds the font's glyphs.
    for (int n : {+kBtnBoxFileFirst, kBtnBoxFileFirst + 1}) {
        const ButtonSlot& b = ButtonSlotAt(n);
        ASSERT_TRUE(Loaded(n));
        // Counts the pixels that are no longer the plate's colour. More than 20 is enough to tell
        // a drawn caption from a bare plate without depending on the exact glyphs.
        int inked = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) inked += b.normal.at(x, y) != Rgb565(4, 8, 12);
        EXPECT_GT(inked, 20) << n;
    }
    // Different names, different captions.
    const ButtonSlot& a = ButtonSlotAt(kBtnBoxFileFirst);
    const ButtonSlot& b = ButtonSlotAt(kBtnBoxFileFirst + 1);
    bool differ = false;
    // Stops at the first differing pixel. Both buttons come from the same plate, so they have the
    // same size and one pair of bounds serves both.
    for (int y = 0; y < a.height && !differ; ++y)
        for (int x = 0; x < a.width && !differ; ++x) differ = a.normal.at(x, y) != b.normal.at(x, y);
    EXPECT_TRUE(differ);
}

// ---------------------------------------------------------------------------
// Which buttons each page shows.

TEST_F(PanelTest, ArrangeShowsTheOpenPagesButtons) {
    // Laid out once for all cases: resetting the panel and the visit leaves the loaded pictures in
    // their slots.
    LayOutPanelButtons();
    struct Case {
        const char* name;
        void (*set)(TacklePanel&, Visit&);
        // The exact set expected, so a button too many fails as well as one missing.
        std::set<int> shown;
    };
    const Case cases[] = {
        {"main", [](TacklePanel& p, Visit&) { p.panelOpen = true; }, Range(kBtnNextSite, kBtnRods)},
        {"main in a challenge",
         [](TacklePanel& p, Visit& v) {
             p.panelOpen = true;
             // In a challenge the main page starts at the help button, so the next-site button is
             // gone, while the rods page further down shows the same buttons in a challenge as
             // outside one.
             v.challengeMode = true;
         },
         Range(kBtnHelp, kBtnRods)},
        {"dressing",
         [](TacklePanel& p, Visit&) { p.panelOpen = p.dressingOpen = true; },
         {kBtnFlyBoxOk, kBtnFloatant, kBtnRecondition}},
        {"leader", [](TacklePanel& p, Visit&) { p.panelOpen = p.leaderOpen = true; },
         Range(kBtnLeaderOk, kBtnLeaderLast)},
        {"shot", [](TacklePanel& p, Visit&) { p.panelOpen = p.shotOpen = true; },
         Range(kBtnShotTitle, kBtnShotOk)},
        {"options", [](TacklePanel& p, Visit&) { p.panelOpen = p.optionsOpen = true; },
         Range(kBtnOptionsFirst, kBtnOptionsLast)},
        {"rods", [](TacklePanel& p, Visit&) { p.panelOpen = p.rodsOpen = true; },
         Range(kBtnRodLengthTitle, kBtnRodsOk)},
        {"rods in a challenge",
         [](TacklePanel& p, Visit& v) {
             p.panelOpen = p.rodsOpen = true;
             v.challengeMode = true;
         },
         Range(kBtnRodLengthTitle, kBtnRodsOk)},
        {"give up? over an open page",
         [](TacklePanel& p, Visit& v) {
             // The leader page is open too, yet yes and no are the full answer: the question takes
             // precedence over whichever page lies beneath it.
             p.panelOpen = p.leaderOpen = p.quitConfirm = true;
             v.challengeMode = true;
         },
         {kBtnYes, kBtnNo}},
        {"panel closed", [](TacklePanel&, Visit&) {}, {}},
        {"panel closed with a page open", [](TacklePanel& p, Visit&) { p.optionsOpen = true; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTacklePanel();
        ResetVisit();
        c.set(Panel(), CurrentVisit());
        // Whatever showed before must not matter.
        ShowAllButtons();
        ArrangePanel();
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(PanelTest, HookSizesFollowTheTiedFly) {
    LayOutPanelButtons();
    struct Case {
        const char* name;
        int slot;
        const char* folder;
        std::set<int> shown;  // of 12, 16 and 17..28
    };
    // A hook size button's number is 16 plus half the size: 12 gives 22, 14 gives 23 and 16 gives
    // 24.
    const std::set<int> fly12to16 = {kBtnFlyBoxOk, kBtnSizeMarker, 22, 23, 24};
    const Case cases[] = {
        {"range 12..16", 0, "Adams", fly12to16},
        {"no fly", -1, "", {}},
        {"a slot without a fly", 3, "", {}},
        {"a folder without a slot", -1, "Adams", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tackle& t = GameTackle();
        t.flySlot = c.slot;
        t.tiedFly.folder = c.folder;
        // The range stays 12 to 16 in every case, even without a fly, so the slot and the folder
        // alone decide the outcome.
        t.tiedFly.smallestHookNumber = 12;
        t.tiedFly.largestHookNumber = 16;
        ShowAllButtons();
        ShowHookSizeButtons();
        std::set<int> shown;
        // ShowAllButtons has put up the rest of the panel as well, and ShowHookSizeButtons is
        // judged here by the OK button, the marker and the sizes, so the others are dropped before
        // comparing.
        for (int n : Shown())
            if (n == kBtnFlyBoxOk || (n >= kBtnSizeMarker && n <= kBtnHookSizeLast)) shown.insert(n);
        EXPECT_EQ(shown, c.shown);
    }
}

// ---------------------------------------------------------------------------
// The fly box's slide.

TEST_F(PanelTest, AnOpeningBoxWaitsTwentyOneFramesThenSlidesInAndShowsItsButtons) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{640, 480}}) {
        SCOPED_TRACE(w);
        Screen(w, h);
        ResetButtonsForTests();
        ResetTacklePanel();
        TieOn(12, 16);
        LayOutPanelButtons();
        Panel().panelOpen = true;
        OpenBox();
        const int w0 = ImageWidth(kPicHandBox);
        const int step = Scaled(150);
        for (int frame = 1; frame <= 21; ++frame) {
            FlyBoxSlideStep(false);
            ASSERT_EQ(Panel().slideOffset, 0) << frame;
        }
        int expected = 0;
        // Stops one step short on purpose. The last frame is checked on its own because it ends
        // exactly at the box's width even when the step does not divide it, and because that is
        // when the buttons appear.
        while (expected + step < w0) {
            FlyBoxSlideStep(false);
            expected += step;
            ASSERT_EQ(Panel().slideOffset, expected);
            EXPECT_TRUE(Shown().empty()) << "buttons before the box is in";
        }
        FlyBoxSlideStep(false);
        EXPECT_EQ(Panel().slideOffset, w0);
        // The step falls to 0 on arrival, which is what keeps later frames from moving the box any
        // further.
        EXPECT_EQ(Panel().slideStep, 0);
        std::set<int> page = Range(kBtnFlyBoxOk, kBtnSizeMarker);
        for (int n : {22, 23, 24}) page.insert(n);
        for (int n : Range(kBtnBuiltInBoxFirst, kBtnBuiltInBoxLast)) page.insert(n);
        EXPECT_EQ(Shown(), page);
        // Fully in, it stays put.
        FlyBoxSlideStep(false);
        EXPECT_EQ(Panel().slideOffset, w0);
    }
}

TEST_F(PanelTest, WithShiftTheBoxIsInAtOnce) {
    LayOutPanelButtons();
    TieOn(2, 24);
    OpenBox();
    FlyBoxSlideStep(true);
    EXPECT_EQ(Panel().slideOffset, ImageWidth(kPicHandBox));
    EXPECT_EQ(Panel().slideStep, 0);
    EXPECT_EQ(Shown(), Range(kBtnFlyBoxOk, kBtnBuiltInBoxLast));
}

// No fly is tied on, so the OK button, the marker and the hook sizes stay hidden. What is left are
// the page buttons, the hatch check and the built-in boxes, from which a fly can be found.
TEST_F(PanelTest, WithoutAFlyTheOpenBoxOffersNoWayOut) {
    LayOutPanelButtons();
    OpenBox();
    FlyBoxSlideStep(true);
    std::set<int> page = {kBtnNextBoxPage, kBtnPreviousBoxPage, kBtnCheckHatch};
    for (int n : Range(kBtnBuiltInBoxFirst, kBtnBuiltInBoxLast)) page.insert(n);
    EXPECT_EQ(Shown(), page);
}

TEST_F(PanelTest, AClosingBoxMovesTwicePerFrameAndRestoresThePanel) {
    StartSoundForTests(22050);
    LayOutPanelButtons();
    TieOn(2, 24);
    // The box opened by itself from the rod: the panel was down.
    TacklePanel& p = Panel();
    // Closing sets panelOpen back from savedPanelOpen. The two are given different values here so
    // that the restoring can be seen.
    p.savedPanelOpen = false;
    p.panelOpen = true;
    // Starts out of rod mode so that the handover at the end shows as a change.
    SetPointerRodMode(false);
    BoxFullyIn();
    const int w0 = p.slideOffset;
    const int step = Scaled(150);
    StartClosing();
    int expected = w0;
    // Closing moves by twice the step, 300 at this size: 900, 600, 300, 0. Reaching 0 exactly does
    // not close the box, which is why flyBoxOpen is still expected on the third frame and a fourth
    // is needed.
    while (expected - 2 * step >= 0) {
        FlyBoxSlideStep(false);
        expected -= 2 * step;
        ASSERT_EQ(p.slideOffset, expected);
        ASSERT_TRUE(p.flyBoxOpen);
    }
    // One more frame takes it past 0: closed.
    FlyBoxSlideStep(false);
    EXPECT_FALSE(p.flyBoxOpen);
    EXPECT_FALSE(p.panelOpen);
    EXPECT_FALSE(p.slideRunning);
    EXPECT_EQ(p.slideOffset, 0);
    EXPECT_EQ(p.slideStep, 0);
    EXPECT_TRUE(PointerRodMode()) << "the rod takes the pointer back";
    EXPECT_TRUE(Shown().empty());
    ASSERT_TRUE(CategoryPlaying(1));
    EXPECT_EQ(SoundBufferPan(CategoryBuffer(1)), kCloseBoxPan);
}

TEST_F(PanelTest, ClosingBackToAnOpenPanelShowsTheMainPageAndLeavesThePointerFree) {
    LayOutPanelButtons();
    TieOn(2, 24);
    TacklePanel& p = Panel();
    // A saved open panel is what brings the main page back; with false, as in the test before, the
    // panel goes down together with the box.
    p.savedPanelOpen = true;
    p.panelOpen = true;
    // Had the pointer been handed over, the rod mode would have changed.
    SetPointerRodMode(true);
    BoxFullyIn();
    StartClosing();
    // Four frames are enough at this size. The limit of 10 makes a box that never closes fail the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 10 && p.flyBoxOpen; ++frame) FlyBoxSlideStep(false);
    EXPECT_FALSE(p.flyBoxOpen);
    EXPECT_TRUE(p.panelOpen);
    EXPECT_TRUE(PointerRodMode());
    EXPECT_EQ(Shown(), Range(kBtnNextSite, kBtnRods));
}

TEST_F(PanelTest, ShiftClosesTheBoxAtOnceWithoutASound) {
    // Sound is started although none is expected, so the silence at the end comes from the Shift
    // path and not from a mixer that was never running.
    StartSoundForTests(22050);
    LayOutPanelButtons();
    TieOn(2, 24);
    Panel().panelOpen = Panel().savedPanelOpen = true;
    BoxFullyIn();
    StartClosing();
    FlyBoxSlideStep(true);
    EXPECT_FALSE(Panel().flyBoxOpen);
    EXPECT_EQ(Panel().slideOffset, 0);
    EXPECT_FALSE(CategoryPlaying(1));
}

TEST_F(PanelTest, APageTurnSlidesOutShowsTheNextPageAndComesBackAfterItsDelay) {
    StartSoundForTests(22050);
    LayOutPanelButtons();
    TieOn(2, 24);
    GameTackle().flyBox = kAllFliesBox;
    // Filled before the turn so that the box is known to be on page 0 and its first fly can be
    // compared afterwards.
    FillFlyBoxCells(0);
    Panel().panelOpen = true;
    BoxFullyIn();
    const int w0 = Panel().slideOffset;
    // A copy, because the turn overwrites the cells in place.
    const std::string firstOnPage0 = Panel().cells[0].folder;

    // 900 pixels wide, out at 300 a frame: past 0 on the fourth frame.
    ASSERT_EQ(w0, 900);
    StartPageTurn(kSlideNextPage);
    std::vector<int> offsets;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(Panel().slideRunning) << frame;
        FlyBoxSlideStep(false);
        offsets.push_back(Panel().slideOffset);
    }
    // The third frame lands exactly on 0 with the slide still running; the fourth passes it, is
    // held at 0 and changes the page.
    EXPECT_EQ(offsets, (std::vector<int>{600, 300, 0, 0}));
    EXPECT_FALSE(Panel().slideRunning);
    EXPECT_TRUE(Panel().flyBoxOpen);
    EXPECT_EQ(GameTackle().flyBoxPage, 1);
    EXPECT_NE(Panel().cells[0].folder, firstOnPage0);
    EXPECT_EQ(Panel().slideOffset, 0);
    // The step has turned positive again, so the box comes back in by the same path as an opening
    // one.
    EXPECT_EQ(Panel().slideStep, Scaled(150));
    ASSERT_TRUE(CategoryPlaying(1));
    EXPECT_EQ(SoundBufferPan(CategoryBuffer(1)), kNextPagePan);
    // The turned page waits as an opening box does.
    for (int frame = 0; frame < 20; ++frame) FlyBoxSlideStep(false);
    // Twenty frames after the turning one the box is still out, and it moves on the next. A
    // freshly opened box moves on its 22nd frame, so the wait here is one call shorter.
    EXPECT_EQ(Panel().slideOffset, 0);
    FlyBoxSlideStep(false);
    EXPECT_EQ(Panel().slideOffset, Scaled(150));
}

TEST_F(PanelTest, PageTurnsWrapAroundTheBox) {
    StartSoundForTests(22050);
    LayOutPanelButtons();
    TieOn(2, 24);
    GameTackle().flyBox = kAllFliesBox;
    Panel().panelOpen = true;
    // Find the last page: one past it shows page 0 again.
    int last = 0;
    while (FillFlyBoxCells(last + 1) == last + 1) ++last;
    // With a single page, last would be 0 and a wrap could not be told from staying put. With
    // three pages the search stops when asking for page 3 gives page 0, leaving last at 2.
    ASSERT_GT(last, 0) << "the pack's flies fill more than one page";

    FillFlyBoxCells(0);
    BoxFullyIn();
    StartPageTurn(kSlidePreviousPage);
    // One call with Shift takes the box out, changes the page and brings it back, which leaves it
    // ready for the next turn.
    FlyBoxSlideStep(true);
    EXPECT_EQ(GameTackle().flyBoxPage, last);
    // Shift turns silently.
    EXPECT_FALSE(CategoryPlaying(1));
    // With Shift the new page is in on the same frame.
    EXPECT_EQ(Panel().slideOffset, ImageWidth(kPicHandBox));

    StartPageTurn(kSlideNextPage);
    FlyBoxSlideStep(false);
    while (Panel().slideRunning) FlyBoxSlideStep(false);
    EXPECT_EQ(GameTackle().flyBoxPage, 0);
    ASSERT_TRUE(CategoryPlaying(1));
    EXPECT_EQ(SoundBufferPan(CategoryBuffer(1)), kNextPagePan);

    // The sound of the turn before is stopped so that the final pan is read from the previous-page
    // turn. BoxFullyIn is needed again because a turn without Shift ends with the box out of
    // sight.
    StopCategory(1);
    BoxFullyIn();
    StartPageTurn(kSlidePreviousPage);
    while (Panel().slideRunning) FlyBoxSlideStep(false);
    EXPECT_EQ(GameTackle().flyBoxPage, last);
    EXPECT_EQ(SoundBufferPan(CategoryBuffer(1)), kPreviousPagePan);
}

// ---------------------------------------------------------------------------
// The cells and the fly card.

int LoadedSlotsFrom(int first) {
    // Counts every slot that is not empty, whatever its state, so a picture that was never given
    // back shows up in the total.
    int count = 0;
    for (int s = first; s < kImageSlots; ++s) count += ImageSlotAt(s).state != kImageEmpty;
    return count;
}

TEST_F(PanelTest, CellsGetTheirFliesFirstPicturesAndGiveThemBackOnTheNextPage) {
    GameTackle().flyBox = kAllFliesBox;
    EXPECT_EQ(FillFlyBoxCells(0), 0);
    std::set<int> slots;
    for (int i = 0; i < kFlyBoxSlots; ++i) {
        SCOPED_TRACE(i);
        const FlyPattern& fly = Panel().cells[static_cast<size_t>(i)];
        ASSERT_FALSE(fly.folder.empty());
        ASSERT_GT(fly.imageCount, 0);
        const int slot = Panel().cellImage[i];
        ASSERT_GE(slot, kFirstVisitPicture);
        EXPECT_EQ(ImageSlotAt(slot).state, kImageLoaded);
        EXPECT_STREQ(ImageSlotAt(slot).fileName, fly.images[0].c_str());
        slots.insert(slot);
    }
    // Six cells with six different slots: no two flies share a picture slot, so one can be given
    // back without touching another.
    EXPECT_EQ(slots.size(), 6u);
    const int used = LoadedSlotsFrom(kFirstVisitPicture);

    EXPECT_EQ(FillFlyBoxCells(1), 1);
    EXPECT_EQ(GameTackle().flyBoxPage, 1);
    // The second page may be only partly filled. The six pictures of the first page must be gone
    // and one added per filled cell: with four flies the total would be used - 6 + 4, two fewer
    // than before.
    EXPECT_EQ(
        LoadedSlotsFrom(kFirstVisitPicture), used - 6 + [] {
            int n = 0;
            for (int slot : Panel().cellImage) n += slot >= 0;
            return n;
        }());
    // Far past the last page: the first page again.
    EXPECT_EQ(FillFlyBoxCells(99), 0);
    EXPECT_EQ(GameTackle().flyBoxPage, 0);
    // The same total as the first time on this page, so going through pages leaves no pictures
    // behind.
    EXPECT_EQ(LoadedSlotsFrom(kFirstVisitPicture), used);
}

TEST_F(PanelTest, CellsWithoutFliesHaveNoPicture) {
    // A filter for tied flies only: the pack ships none.
    GameSettings().flyFilter = kFlyFilterTied;
    GameTackle().flyBox = kAllFliesBox;
    Panel().cellImage[2] = 500;  // a stale slot from an earlier page
    FillFlyBoxCells(0);
    for (int i = 0; i < kFlyBoxSlots; ++i) {
        EXPECT_TRUE(Panel().cells[static_cast<size_t>(i)].folder.empty());
        // -1 marks a cell without a picture; the page turn test counts filled cells by the same
        // rule.
        EXPECT_EQ(Panel().cellImage[i], -1);
    }
}

class PanelCardTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        RegisterImage(kPicFlyCard, "images\\fp\\flycard.bmp", kPicFlyCard, 1);
        // Unscaled, the card keeps its own pixel size, so the row numbers in these tests can be
        // fixed.
        SetImageUnscaled(kPicFlyCard, true);
        SetFont("images\\easciis.bmp", 8, 14, "", 1);
        for (int i = 0; i < kFlyBoxSlots; ++i) {
            FlyPattern& fly = Panel().cells[static_cast<size_t>(i)];
            // The folder is what makes a cell count as filled; with it empty no card is drawn. The
            // same type everywhere leaves the name as the one difference between the cards
            // compared below.
            fly.folder = "Fly" + std::to_string(i);
            fly.type = 0;
        }
        Panel().cells[0].name = "Blue_Wing_Olive";
        Panel().cells[1].name = "Blue Wing Olive";
        Panel().cells[2].name = "Blue-Wing-Olive";
    }
    // Clears the screen first so that nothing from an earlier card remains, and returns a copy, so
    // that two frames can be held and compared pixel by pixel.
    std::vector<uint16_t> Frame(int cell) {
        for (uint16_t& px : screen.pixels) px = 0;
        DrawFlyCard(cell);
        return screen.pixels;
    }
    // Compares the full screen width from top up to but not including bottom, so 31 to 45 means
    // the 14 rows 31 to 44.
    bool RowsDiffer(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < screen.width; ++x)
                if (a[static_cast<size_t>(y * screen.width + x)] !=
                    b[static_cast<size_t>(y * screen.width + x)])
                    return true;
        return false;
    }
};

TEST_F(PanelCardTest, TheCardShowsTheFlysNameWithSpacesForUnderscores) {
    const std::vector<uint16_t> blank(screen.pixels.size(), 0);
    const std::vector<uint16_t> underscores = Frame(0);
    EXPECT_TRUE(RowsDiffer(underscores, blank, 0, 90)) << "no card";
    EXPECT_EQ(underscores, Frame(1));
    EXPECT_NE(underscores, Frame(2));

    // Only the name row tells the three apart.
    const std::vector<uint16_t> dashes = Frame(2);
    // The name lies in rows 31 to 44. Everything from there to row 89 must be equal, since the
    // flies share a type and differ in name alone.
    EXPECT_TRUE(RowsDiffer(underscores, dashes, 31, 45));
    EXPECT_FALSE(RowsDiffer(underscores, dashes, 45, 90));
}

TEST_F(PanelCardTest, TheCardNamesTheFlysClassAndFoodType) {
    // A card with an empty name still writes the class and food rows.
    Panel().cells[3].name = "";
    RegisterImage(kPicSpare, "images\\fp\\flycard.bmp", kPicSpare, 1);
    SetImageUnscaled(kPicSpare, true);
    for (uint16_t& px : screen.pixels) px = 0;
    DrawImage(kPicSpare, 0, 0, 0, 0, 0, 0);
    // The bare card, drawn from a second slot with the same picture, is the reference: wherever
    // the fly's card differs from it, text was written.
    const std::vector<uint16_t> cardAlone = screen.pixels;
    const std::vector<uint16_t> card = Frame(3);
    // An empty name leaves its row untouched, while the rows from 48 and from 66 must carry text.
    EXPECT_FALSE(RowsDiffer(card, cardAlone, 31, 45));
    EXPECT_TRUE(RowsDiffer(card, cardAlone, 48, 62));
    EXPECT_TRUE(RowsDiffer(card, cardAlone, 66, 80));
}

TEST_F(PanelCardTest, NoCardOffTheCellsOrOverAnEmptyCell) {
    const std::vector<uint16_t> blank(screen.pixels.size(), 0);
    Panel().cells[4].folder.clear();
    // -1 is the pointer off the cells, 4 the cell emptied above, and 6 the first number past the
    // last cell, since the cells run from 0 to 5.
    for (int cell : {-1, 4, 6}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(Frame(cell), blank);
    }
}

}  // namespace
