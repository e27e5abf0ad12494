/*
 * Runs the main menu, outing selection, species pick and challenge page, each through an input
 * routine and a draw routine. The draw routine builds its screen when it is not yet marked as set
 * up, then paints a frame; the input routine takes one click and turns it into changed state,
 * another screen or a started visit. Both sides meet in one module state, which holds the page
 * numbers, the challenge flag and the list of offered rows. Button numbers carry the choice
 * between them, so set-up and input must number a page alike. Choosing an outing loads it first
 * and resets the visit only once that has worked.
 */
#include "screens/menus.h"

#include <algorithm>

#include "content/catalogue.h"
#include "content/content_errors.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/fishing_screen.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "records/challenge_state.h"
#include "screens/catch_result.h"
#include "screens/help_intro.h"
#include "screens/records_screen.h"
#include "screens/screens.h"
#include "screens/text_wrap.h"

namespace {

constexpr const char* kPointerPicture = "images\\pointer.bmp";
constexpr const char* kLoadingPicture = "pictures\\loading.bmp";
constexpr int kDefaultButtonWidth = 200;
constexpr int kDefaultButtonHeight = 50;

// The main menu's pictures by button, and their rows at 1024 and below.
struct MainMenuButton {
    const char* picture;
    int row1024;
    int rowOther;  // 0: the bottom row
};
// Indexed by button number, so the order must follow the main menu's button enum. Below 1024 the
// tying button leaves the column for the bottom row, and the rows after it move up by one to close
// the gap.
constexpr MainMenuButton kMainButtons[8] = {
    {"buttons\\mopt.bmp", 1, 1},        {"buttons\\mgofishing.bmp", 2, 2}, {"buttons\\mchallfish.bmp", 3, 3},
    {"buttons\\mtie.bmp", 4, 0},        {"buttons\\mhelp.bmp", 5, 4},      {"buttons\\mfishrecs.bmp", 6, 5},
    {"buttons\\moutingrecs.bmp", 7, 6}, {"buttons\\mquit.bmp", 8, 7},
};
constexpr const char* kTyingDisabledPicture = "buttons\\mtiedis.bmp";
constexpr int kScenicTintPercent = 30;
constexpr int kScenicTintGrey = 120;

// Outing selection, design coordinates of a 1024-wide screen.
constexpr int kOutingGridX = 112;
constexpr int kOutingGridY = 50;
constexpr int kOutingColumnStep = 200;
constexpr int kOutingRowStep = 150;
constexpr int kOutingColumns = 4;
constexpr int kColumnRight = 1020;
constexpr int kColumnBottom = 764;
constexpr int kLoadingX = 354;
constexpr int kOutingLoadingY = 350;
// The hovered outing's name and descriptions, wrapped inside the dark band
// under the grid (y 480..630 of the background) and kept this far left of
// the right-hand button column.
constexpr int kDescriptionLeft = 50;
constexpr int kDescriptionTop = 484;
constexpr int kDescriptionBottom = 628;
constexpr int kDescriptionGap = 20;

// Species pick.
constexpr int kSpeciesTop = 60;

// Challenge page.
constexpr int kChallengeButtonX = 100;
constexpr int kChallengeOkY = 600;
constexpr int kChallengeRecordsY = 700;

// The one instance holds everything these screens keep between frames, so ResetMenusState can
// restore it all with a single assignment.
struct MenusModule {
    MenuState state;
    MenuHooks hooks;
};
MenusModule gMenus;

// Read again for each species button; not the screen's state.
FishSpecies gSpecies;

// Turns a length designed for a 1024-wide screen into pixels. Heights use the width's factor too,
// and the division drops the fraction: at 640 wide, 112 becomes 70 and 50 becomes 31.
int Scale(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

// A page count rounded up: pages 0 .. PageCount - 1 exist.
int PageCount(int count, int perPage) {
    return count > 0 ? (count + perPage - 1) / perPage : 0;
}

// A picture whose size cannot be read counts as 200 by 50, so the buttons placed from its size
// still get a usable layout.
void PictureSize(const char* file, int& w, int& h) {
    if (!ReadPictureSize(file, w, h)) {
        w = kDefaultButtonWidth;
        h = kDefaultButtonHeight;
    }
}

// Returns true for any click taken, also one that hits no button, so the click sound is heard
// everywhere on the page. Callers must therefore let unknown button numbers fall through without
// effect.
bool TakeButtonClick(int& button) {
    int x = 0, y = 0;
    if (!TakeClick(x, y)) return false;
    PlayEffect(SoundEffect::Click, false);
    button = ButtonAt(x, y);
    return true;
}

// Needs a screen already set up, since it paints from background 1 and the loaded buttons. The
// pointer is read once so that the highlighted button and the drawn pointer agree within a frame,
// and it is drawn last to lie on top.
void DrawPatternFrame() {
    const int px = PointerX(), py = PointerY();
    DrawBackground1();
    DrawButtons(px, py);
    DrawPointer(px, py);
    Flip();
}

// The return screen is noted before the change of screen. A host that offers no place for it still
// gets the records screen.
void OpenRecords(int returnScreen) {
    if (int* back = CurrentScreenHost().recordsReturnScreen) *back = returnScreen;
    GoToScreen(kScreenRecords);
}

// ---------------------------------------------------------------------------
// Main menu.

void SetUpMainMenu() {
    StopCategories();
    ResetScreens();
    SetFont("images\\easciis.bmp", 8, 14, "", 1);
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    // One picture's size, scaled with the screen width, serves for centring and spacing all eight
    // buttons.
    int bw = 0, bh = 0;
    PictureSize("buttons\\opt.bmp", bw, bh);
    bw = bw * w / 1024;
    bh = bh * w / 1024;

    SeedRandFromClock();
    const std::string scenic = gMenus.hooks.scenicPicture ? gMenus.hooks.scenicPicture() : std::string();
    if (scenic.empty())
        LoadBackground1("menu\\menu.jpg", 0, 0, 0, 0);
    else
        LoadBackground1(("pictures\\" + scenic).c_str(), kScenicTintPercent, kScenicTintGrey, kScenicTintGrey,
                        kScenicTintGrey);

    const bool full = w == 1024;
    const int x = (w - bw) / 2;
    // Rows lie 1.2 button heights apart, multiplied before dividing to keep the fraction: with a
    // height of 50, row 3 starts at 50 * 12 * 3 / 10 = 180. Row 0 stands for the bottom edge,
    // which below 1024 holds the tying button with its disabled picture.
    for (int n = 0; n < 8; ++n) {
        const MainMenuButton& b = kMainButtons[n];
        const int row = full ? b.row1024 : b.rowOther;
        const int y = row > 0 ? bh * 12 * row / 10 : h - bh;
        const char* picture = n == kMainTyingButton && !full ? kTyingDisabledPicture : b.picture;
        LoadButton(picture, "", x, y, n, 1);
    }
    int pw = 0, ph = 0;
    // The build plate has no default size: if its picture cannot be read, neither the plate nor
    // its caption appears. MainMenuInput has no case for it, so a click there only makes the
    // sound.
    if (ReadPictureSize("images\\build.bmp", pw, ph)) {
        LoadButton("images\\build.bmp", "images\\build.bmp", w - pw * w / 1024, h - ph * w / 1024,
                   kMainBuildButton, 0);
        ButtonCaption(kMainBuildButton, kBuildCaption, 0, 0);
    }
    LoadPointer(kPointerPicture);
    MarkScreenSetUp(kScreenMainMenu);
}

// ---------------------------------------------------------------------------
// Outing selection.

// The rows the selection offers: all of them, or for a challenge only the
// outings that have one. A challenge selection narrowed to fewer pages
// than the page last shown opens on its last page.
void ListOfferedOutings() {
    MenuState& m = gMenus.state;
    const OutingCatalogue& catalogue = GameOutingCatalogue();
    // The clamp keeps the loop inside both the catalogue's rows and the fixed offeredRows array.
    const int count = std::clamp(catalogue.count, 0, kMaxOutingRows);
    m.offeredCount = 0;
    for (int row = 0; row < count; ++row)
        if (!m.challengeMode || catalogue.rows[static_cast<size_t>(row)].challenge)
            m.offeredRows[static_cast<size_t>(m.offeredCount++)] = row;
    // With 5 outings offered there is one page, so a remembered page 2 becomes 0. With none
    // offered PageCount - 1 is -1, and the inner max lifts it to 0.
    if (m.challengeMode)
        m.outingPage = std::min(m.outingPage, std::max(PageCount(m.offeredCount, kOutingsPerPage) - 1, 0));
}

// The catalogue row offered at a place of the selection, or -1.
int OfferedRow(int place) {
    const MenuState& m = gMenus.state;
    return place >= 0 && place < m.offeredCount ? m.offeredRows[static_cast<size_t>(place)] : -1;
}

void SetUpOutingSelect() {
    MenuState& m = gMenus.state;
    // The empty screen is flipped in before the loading below starts, so the previous screen does
    // not stay up meanwhile.
    EraseScreen();
    Flip();
    ResetScreens();
    m.outingButtonsShown = 0;
    LoadBackground1("images\\outingmenu\\outback2.jpg", 0, 0, 0, 0);
    // The same picture goes into both slots. OutingSelectDraw overwrites background 1 with the
    // finished page and needs background 2 bare to start each full redraw from.
    LoadBackground2("images\\outingmenu\\outback2.jpg", 0, 0, 0, 0);

    const OutingCatalogue& catalogue = GameOutingCatalogue();
    ListOfferedOutings();
    const int count = m.offeredCount;
    // Fills the grid row by row: i = 5 falls in column 1 of row 1, at x 112 + 200 = 312 and y 50 +
    // 150 = 200 in design coordinates. The offered places have no gaps, so the first missing one
    // ends the page.
    for (int i = 0; i < kOutingsPerPage; ++i) {
        const int row = OfferedRow(m.outingPage * kOutingsPerPage + i);
        if (row < 0) break;
        const OutingEntry& entry = catalogue.rows[static_cast<size_t>(row)];
        const std::string picture = "outings\\" + entry.folder + "\\" + entry.menuImage;
        const std::string rollover = "outings\\" + entry.folder + "\\" + entry.highlightMenuImage;
        LoadButton(picture.c_str(), rollover.c_str(),
                   Scale(kOutingGridX + kOutingColumnStep * (i % kOutingColumns)),
                   Scale(kOutingGridY + kOutingRowStep * (i / kOutingColumns)), i, 0);
        // OutingSelectInput checks clicks against this count, which on the last page may be below
        // 12.
        ++m.outingButtonsShown;
    }

    int w = 0, h = 0;
    PictureSize("buttons\\pgdown.bmp", w, h);
    // The column is laid out in design coordinates from the unscaled picture size and scaled as a
    // whole. For a 200 by 50 picture the left edge is 820, and cancel, page down, page up and pick
    // species start at 714, 664, 614 and 564.
    const int x = Scale(kColumnRight - w);
    LoadButton("buttons\\cancel.bmp", "", x, Scale(kColumnBottom - h), kOutingCancelButton, 1);
    // The page buttons exist only where there is a page to go to. Thirty outings make three pages,
    // so page down is on pages 0 and 1, page up on 1 and 2.
    if (m.outingPage < PageCount(count, kOutingsPerPage) - 1)
        LoadButton("buttons\\pgdown.bmp", "", x, Scale(kColumnBottom - 2 * h), kOutingPageDownButton, 1);
    if (m.outingPage > 0)
        LoadButton("buttons\\pgup.bmp", "", x, Scale(kColumnBottom - 3 * h), kOutingPageUpButton, 1);
    LoadButton("buttons\\pickspecies.bmp", "", x, Scale(kColumnBottom - 4 * h), kOutingPickSpeciesButton, 1);
    // Loaded along with the page but kept hidden, so that ChooseOuting can show it at once before
    // the visit is prepared.
    LoadButton(kLoadingPicture, kLoadingPicture, Scale(kLoadingX), Scale(kOutingLoadingY),
               kOutingLoadingButton, 1);
    HideButton(kOutingLoadingButton);

    LoadPointer(kPointerPicture);
    SetMenuFont();
    Preload(0, 1);
    // Background 1 now holds the bare picture again, so the next frame must draw and save the
    // whole page.
    m.firstDrawDone = false;
    MarkScreenSetUp(kScreenOutingSelect);
}

// The catalogue row of the outing button under the pointer, or -1.
int HoveredOuting(int px, int py) {
    const int b = ButtonAt(px, py);
    if (b < 0 || b >= kOutingsPerPage) return -1;
    return OfferedRow(gMenus.state.outingPage * kOutingsPerPage + b);
}

// The description box on the screen: from the left margin to the column of
// the page buttons, inside the band.
Rect DescriptionBox() {
    // The pick species button marks the column's edge because it is loaded on every page, unlike
    // the page buttons. A slot without width falls back to the column's right edge. With the
    // button at 820 on a 1024-wide screen, the text may run from 50 to 800.
    const ButtonSlot& column = ButtonSlotAt(kOutingPickSpeciesButton);
    const int right = column.width > 0 ? column.x - Scale(kDescriptionGap) : Scale(kColumnRight);
    return {Scale(kDescriptionLeft), Scale(kDescriptionTop), right, Scale(kDescriptionBottom)};
}

// Texts one under the other, each wrapped to the box; lines past its
// bottom are left out.
void DrawInDescriptionBox(std::initializer_list<const std::string*> texts) {
    const Rect box = DescriptionBox();
    // The lower limit of 1 keeps the division below from dividing by zero when the font reports no
    // width.
    const int gw = std::max(FontGlyphWidth(), 1), gh = std::max(FontGlyphHeight(), 1);
    int y = box.top;
    for (const std::string* text : texts)
        for (const std::string& line : WrapWords(*text, (box.right - box.left) / gw)) {
            // A line must fit whole. The band is 144 high at 1024, so glyphs 21 high give six
            // lines (126); a seventh would need 147 and ends the drawing for all remaining texts.
            if (y + gh > box.bottom) return;
            DrawText(line.c_str(), box.left, y, 1);
            y += gh;
        }
}

// Blocks in the host's wait for a key, a click or the time limit. Without that host function it
// returns straight after the flip, and the error stays only until the next frame is drawn.
void ShowOutingError() {
    WriteErrorsFoundMarker();
    EraseScreenWhite();
    DrawText(kOutingErrorText, 0, 0, 1);
    Flip();
    if (auto wait = CurrentScreenHost().waitForKeyOrClick) wait(kOutingErrorWaitSeconds);
}

// ---------------------------------------------------------------------------
// Species pick.

void SetUpSpeciesPick() {
    const MenuState& m = gMenus.state;
    EraseScreen();
    Flip();
    ResetScreens();
    LoadBackground1("images\\pickspecies.jpg", 0, 0, 0, 0);
    const int w = GraphicsScreenWidth(), h = GraphicsScreenHeight();
    const int species = speciesCatalogueCount();

    int pw = 0, ph = 0;
    PictureSize("buttons\\pgdown.bmp", pw, ph);
    const int x0 = w - pw, y0 = h - ph;
    if (m.speciesPage < PageCount(species, kSpeciesPerPage) - 1)
        LoadButton("buttons\\pgdown.bmp", "", x0, y0, kSpeciesPageDownButton, 1);
    if (m.speciesPage > 0)
        LoadButton("buttons\\pgup.bmp", "", x0, y0 - ph * w / 1024, kSpeciesPageUpButton, 1);
    LoadButton("buttons\\cancel.bmp", "", x0, y0 - 2 * ph * w / 1024, kSpeciesCancelButton, 1);

    // The plates shrink with the screen, so below 1024 the names take the
    // small font; the medium one would run past a plate at 640.
    if (w >= 1024)
        SetFont("images\\easciim.bmp", 12, 21, "", 1);
    else
        SetFont("images\\easciis.bmp", 8, 14, "", 1);
    Preload(0, 1);

    int sw = 0, sh = 0;
    const char* plate = "buttons\\smwide_blank.bmp";
    // Here an unreadable plate gets no default size: both sizes become 0 and the loop below loads
    // no species buttons.
    if (!ReadPictureSize(plate, sw, sh)) sw = sh = 0;
    const int top = Scale(kSpeciesTop);
    int x = 0, y = top;
    const int first = m.speciesPage * kSpeciesPerPage;
    const int last = std::min(first + kSpeciesPerPage, species);
    for (int k = first; k < last && sw > 0 && sh > 0; ++k) {
        // Numbering follows the species' place on the page, not its success in loading, because
        // SpeciesPickInput works back from button to species by the same sum. A plate that fails
        // to load leaves its place empty.
        const int n = kFirstSpeciesButton + (k - first);
        if (LoadButton(plate, "", x, y, n, 1)) {
            const std::string& folder = speciesCatalogueName(k);
            // A species that cannot be loaded is still offered, under its folder name.
            ButtonCaption(n, loadSpecies(gSpecies, folder) ? gSpecies.name.c_str() : folder.c_str(), 0, 0);
        }
        y += sh;
        // Starts a new column when the next plate would cross the bottom edge. On a 1024 by 768
        // screen with plates 50 high, the last row starts at 710, since 760 is past the limit of
        // 718; that makes 14 to a column.
        if (y > h - sh * w / 1024) {
            y = top;
            x += sw;
            if (x + sw > w) break;
        }
    }
    if (LoadButton(plate, "", x, y, kSpeciesAllFishButton, 1))
        ButtonCaption(kSpeciesAllFishButton, "All Fish", 0, 0);
    LoadPointer(kPointerPicture);
    MarkScreenSetUp(kScreenSpeciesPick);
}

// Rebuilds the game's catalogue in place, so the other users of GameOutingCatalogue see the
// narrowed list too. Row numbers listed before this call no longer match until ListOfferedOutings
// has run again.
void PickSpecies(const std::string& folder) {
    MenuState& m = gMenus.state;
    m.speciesPage = 0;
    OutingCatalogue& c = GameOutingCatalogue();
    c.count = buildOutingCatalogue(c.rows, c.flags, folder);
    GoToScreen(kScreenOutingSelect);
}

// ---------------------------------------------------------------------------
// Challenge page.

void SetUpChallengeIntro() {
    ResetScreens();
    LoadBackground1("images\\challbg.jpg", 0, 0, 0, 0);
    LoadButton("buttons\\ok.bmp", "", Scale(kChallengeButtonX), Scale(kChallengeOkY), kChallengeOkButton, 1);
    // Sits level with OK and stays hidden until OK is pressed, when it becomes the one button
    // shown.
    LoadButton(kLoadingPicture, kLoadingPicture, Scale(kLoadingX), Scale(kChallengeOkY),
               kChallengeLoadingButton, 1);
    HideButton(kChallengeLoadingButton);
    LoadButton("buttons\\outingrecs.bmp", "", Scale(kChallengeButtonX), Scale(kChallengeRecordsY),
               kChallengeRecordsButton, 1);
    LoadPointer(kPointerPicture);
    SetMenuFont();
    Preload(0, kImageSlots - 1);
    SetPointerBounds(0, 0, GraphicsScreenWidth(), GraphicsScreenHeight());
    MarkScreenSetUp(kScreenChallengeIntro);
}

}  // namespace

// Gives out the live state, not a copy: a change made through the reference takes effect on the
// next input or draw.
MenuState& Menus() {
    return gMenus.state;
}

void SetMenuHooks(const MenuHooks& hooks) {
    gMenus.hooks = hooks;
}

const MenuHooks& CurrentMenuHooks() {
    return gMenus.hooks;
}

// Handles at most one click a call; the new screen is requested here and drawn by its own routine.
void MainMenuInput() {
    int button = -1;
    if (!TakeButtonClick(button)) return;
    MenuState& m = gMenus.state;
    switch (button) {
        case kMainOptionsButton:
            GoToScreen(kScreenOptions);
            break;
        case kMainGoFishingButton:
        case kMainChallengeButton:
            // Both buttons lead to the same screen. This flag alone tells them apart, and later
            // decides which outings are listed, how the chosen one is loaded and whether the
            // challenge page comes first.
            m.challengeMode = button == kMainChallengeButton;
            GoToScreen(kScreenOutingSelect);
            break;
        case kMainTyingButton:
            // The bench is laid out for a 1024-wide screen only.
            if (GraphicsScreenWidth() != 1024) break;
            ShowPicture("images\\tying_load.jpg");
            GoToScreen(kScreenFlyTying);
            break;
        case kMainHelpButton:
            OpenHelp(kScreenMainMenu);
            break;
        case kMainFishRecordsButton:
        case kMainOutingRecordsButton:
            // The mode is set before the records screen is opened, as that one screen serves both
            // buttons.
            SetRecordsMode(button == kMainFishRecordsButton ? kRecordsSpeciesMode : kRecordsOutingMode);
            OpenRecords(kScreenMainMenu);
            break;
        case kMainQuitButton:
            if (gMenus.hooks.quit) gMenus.hooks.quit();
            break;
        default:
            break;
    }
}

void MainMenuDraw() {
    if (!ScreenSetUp(kScreenMainMenu)) SetUpMainMenu();
    DrawPatternFrame();
}

// Works in a fixed order: check the row, load the outing, reset the visit, show the loading
// picture, move on. A row out of range, such as the -1 from OfferedRow, returns false without the
// error page.
bool ChooseOuting(int row) {
    MenuState& m = gMenus.state;
    const OutingCatalogue& catalogue = GameOutingCatalogue();
    if (row < 0 || row >= std::min(catalogue.count, kMaxOutingRows)) return false;
    m.chosenRow = row;
    // The load comes before the resets below, so a failure leaves the clock, the challenge state
    // and the catch statistics as they were. The chosen row has been recorded by then all the
    // same.
    if (!LoadVisitOuting(catalogue.rows[static_cast<size_t>(row)].folder, m.challengeMode)) {
        ShowOutingError();
        return false;
    }
    // A new visit: its clock, the challenge's run, the guide's catch memory
    // and the first site all start afresh.
    if (gMenus.hooks.resetGameClock) gMenus.hooks.resetGameClock();
    startChallengeState(GameSettings().skill);
    Visit& visit = CurrentVisit();
    visit.fishCreated = false;
    visit.siteIndex = 0;
    ResetCatchStatistics();

    // Leaves the loading picture alone on an empty screen and flips it in before the visit is
    // started, as no further frame of this screen is drawn during that call.
    HideAllButtons();
    ShowButton(kOutingLoadingButton);
    EraseScreen();
    DrawButtons(PointerX(), PointerY());
    Flip();
    SeedRandFromClock();
    StopCategories();
    if (m.challengeMode)
        GoToScreen(kScreenChallengeIntro);
    else
        StartVisit();
    return true;
}

void OutingSelectInput() {
    int button = -1;
    if (!TakeButtonClick(button)) return;
    MenuState& m = gMenus.state;
    switch (button) {
        case kOutingPickSpeciesButton:
            GoToScreen(kScreenSpeciesPick);
            ResetScreens();
            break;
        case kOutingPageDownButton:
            // Needs no upper limit because the page down button is loaded only when a further page
            // exists. ResetScreens then makes the next drawing build the page for the new number.
            m.outingPage += 1;
            ResetScreens();
            break;
        case kOutingPageUpButton:
            m.outingPage = std::max(m.outingPage - 1, 0);
            ResetScreens();
            break;
        case kOutingCancelButton:
            GoToScreen(kScreenMainMenu);
            break;
        default:
            // The place on the page becomes a place in the whole offer: button 2 on page 1 is
            // place 14, which OfferedRow turns into a catalogue row.
            if (button >= 0 && button < kOutingsPerPage && button < m.outingButtonsShown)
                ChooseOuting(OfferedRow(m.outingPage * kOutingsPerPage + button));
            break;
    }
}

void OutingSelectDraw() {
    MenuState& m = gMenus.state;
    const int px = PointerX(), py = PointerY();
    // Set-up must run before the hover test, which relies on the buttons and the offered rows it
    // fills in.
    if (!ScreenSetUp(kScreenOutingSelect)) SetUpOutingSelect();
    const int hovered = HoveredOuting(px, py);
    // The description is part of the saved background, so a move to another outing, or off the
    // grid, forces a full redraw. Moves within one button keep the cheap path.
    if (hovered != m.lastHoveredOuting) {
        m.lastHoveredOuting = hovered;
        m.firstDrawDone = false;
    }
    if (!m.firstDrawDone) {
        // Everything once, without rollovers, kept as background 1; the
        // frames after it only add the hovered buttons and the pointer.
        DrawBackground2();
        DrawButtons(-1, -1);
        const OutingCatalogue& catalogue = GameOutingCatalogue();
        // Checking button 0 leaves the description out while the outing buttons are hidden, as
        // they are once ChooseOuting has put up the loading picture.
        if (ButtonVisible(0) && hovered >= 0 && hovered < std::min(catalogue.count, kMaxOutingRows)) {
            const OutingEntry& entry = catalogue.rows[static_cast<size_t>(hovered)];
            DrawInDescriptionBox({&entry.name, &entry.desc1, &entry.desc2});
        }
        if (m.challengeMode && m.offeredCount == 0) {
            // The drawing routine takes pointers to strings, so the text needs a named string that
            // lives through the call.
            const std::string none = kNoChallengeText;
            DrawInDescriptionBox({&none});
        }
        SaveBackground1();
        m.firstDrawDone = true;
    } else {
        DrawBackground1();
        DrawHovered(px, py);
        DrawPointer(px, py);
    }
    Flip();
}

void SpeciesPickInput() {
    int button = -1;
    if (!TakeButtonClick(button)) return;
    MenuState& m = gMenus.state;
    switch (button) {
        case kSpeciesCancelButton:
            GoToScreen(kScreenMainMenu);
            break;
        case kSpeciesPageDownButton:
            m.speciesPage += 1;
            ResetScreens();
            break;
        case kSpeciesPageUpButton:
            m.speciesPage = std::max(m.speciesPage - 1, 0);
            ResetScreens();
            break;
        case kSpeciesAllFishButton:
            ResetScreens();
            PickSpecies("");
            break;
        default:
            if (button >= kFirstSpeciesButton) {
                // Reverses the numbering of SetUpSpeciesPick: on page 1, button 7 gives 50 - 4 + 7
                // = 53, the fourth species of that page.
                const int index = m.speciesPage * kSpeciesPerPage - kFirstSpeciesButton + button;
                PickSpecies(index < speciesCatalogueCount() ? speciesCatalogueName(index) : std::string());
            }
            break;
    }
}

void SpeciesPickDraw() {
    if (!ScreenSetUp(kScreenSpeciesPick)) SetUpSpeciesPick();
    DrawPatternFrame();
}

void ChallengeIntroInput() {
    int button = -1;
    if (!TakeButtonClick(button)) return;
    switch (button) {
        case kChallengeOkButton:
            // The loading picture is drawn and flipped before StartVisit, since this screen draws
            // no frame while that call runs.
            HideAllButtons();
            ShowButton(kChallengeLoadingButton);
            DrawBackground1();
            DrawButtons(PointerX(), PointerY());
            Flip();
            StartVisit();
            // The pointer starts free for the panel where it stands.
            SetPointerRodMode(false);
            break;
        case kChallengeRecordsButton: {
            const Visit& visit = CurrentVisit();
            // The outing and its mode are handed over before the screen changes, so the records
            // open on the outing about to be fished and come back to this page.
            OpenRecordsForOuting(visit.outing.folder, visit.challengeMode);
            OpenRecords(kScreenChallengeIntro);
            break;
        }
        default:
            break;
    }
}

void ChallengeIntroDraw() {
    if (!ScreenSetUp(kScreenChallengeIntro)) SetUpChallengeIntro();
    DrawPatternFrame();
}

void ResetMenusState() {
    // Assigns in place, so references from Menus and CurrentMenuHooks stay valid and now read the
    // defaults. The hooks must be set again afterwards.
    gMenus = MenusModule{};
}
