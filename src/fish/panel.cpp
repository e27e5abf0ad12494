#include "fish/panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "content/flies.h"
#include "content/settings.h"
#include "fish/fishing_screen.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace {

// One panel button: the picture under buttons\ (name without .bmp) and its
// place in layout pixels of a 1024 x 768 screen.
struct PanelButton {
    int n;
    const char* name;
    int x, y;
};

// Sizes of the pictures the layout is drawn for (layout pixels).
constexpr int kMenuW = 200, kMenuH = 50;    // main page, ok
constexpr int kValueW = 160, kValueH = 44;  // values, box page buttons
constexpr int kTitleW = 200;                // row titles, 44 high
constexpr int kWeightW = 100;               // rod weights, 44 high
constexpr int kGap = 4;

// The main page stands in one column at the right, beside the tension
// meter (x 874 on), clear of the rod that is steered from the left and
// rises from the bottom centre. The tackle comes first; the site buttons,
// hidden in a challenge, come last so that hiding them leaves no hole.
constexpr int kMainX = 668;
constexpr int kMainPitch = kMenuH + kGap;
constexpr int kMainTackleY = 40;
constexpr int kMainGeneralY = kMainTackleY + 5 * kMainPitch + 14;
constexpr int kMainSiteY = kMainGeneralY + 3 * kMainPitch + 14;

// The give-up question stands centred across the screen, its top 80 above
// the middle (y 304) and its bottom above y 472, where yes and no go.
constexpr int kQuestionAboveMiddle = 80;
constexpr int kYesNoY = 472;

// The fly box covers x 0..900, y 208..768; its cells lie at x 366..842,
// y 268..503 and the hook-size row at y 635. The page turns and the net
// sit in the strip under the cells, each under one column of cells; ok
// sits in the box's bottom-right corner, under the hook sizes.
constexpr int kCellX = 366, kCellPitchX = 163;
constexpr int kBoxStripY = 548;
constexpr int kBoxOkX = 690, kBoxOkY = 704;
constexpr int kHookRowY = 635;
// The size buttons sit inside the marker's ring, which is drawn first and
// is 8 pixels wider and higher than they are.
constexpr int kHookButtonX = 162 + 4;
constexpr int kHookButtonY = kHookRowY + 4;
// The built-in boxes: one column right of the box picture. The box files:
// two columns of 16 at the left edge, ending above the hook sizes.
constexpr int kBuiltInBoxX = 902, kBuiltInBoxY = 248, kBuiltInBoxPitch = 40;
constexpr int kFileBoxX = 4, kFileBoxPitchX = 124, kFileBoxY = 40, kFileBoxPitchY = 36;
constexpr int kFileBoxRows = 16;

// The dressing page shares ok (12) with the fly box, so its two buttons
// stand left of it on the same row.
constexpr int kDressingY = kBoxOkY + (kMenuH - kValueH) / 2;

// The options, leader, shot and rods pages: rows centred on the screen.
constexpr int kScreenW = 1024;
constexpr int kOkCentredX = (kScreenW - kMenuW) / 2;
constexpr int kTitleCentredX = (kScreenW - kTitleW) / 2;
constexpr int kValuePitch = kValueW + kGap;
constexpr int kWeightPitch = kWeightW + kGap;
constexpr int RowStart(int count, int pitch) {
    return (kScreenW - (count * pitch - kGap)) / 2;
}
// Options: a title on the left of each row and up to three values.
constexpr int kOptionsTitleX = RowStart(1, kTitleW + kGap + 3 * kValuePitch);
constexpr int kOptionsValueX = kOptionsTitleX + kTitleW + kGap;
constexpr int kOptionsY = 110, kOptionsPitch = 48;
constexpr int kOptionsOkY = kOptionsY + 10 * kOptionsPitch + 12;

constexpr int OptX(int k) {
    return kOptionsValueX + k * kValuePitch;
}
constexpr int OptY(int row) {
    return kOptionsY + row * kOptionsPitch;
}
constexpr int RowX(int count, int pitch, int k) {
    return RowStart(count, pitch) + k * pitch;
}

constexpr PanelButton kPanelButtons[] = {
    // Main page.
    {kBtnFlyBox, "flybox", kMainX, kMainTackleY},
    {kBtnDressing, "dress", kMainX, kMainTackleY + kMainPitch},
    {kBtnLeader, "lead", kMainX, kMainTackleY + 2 * kMainPitch},
    {kBtnShot, "shot", kMainX, kMainTackleY + 3 * kMainPitch},
    {kBtnRods, "rods", kMainX, kMainTackleY + 4 * kMainPitch},
    {kBtnOptions, "opt", kMainX, kMainGeneralY},
    {kBtnHelp, "help", kMainX, kMainGeneralY + kMainPitch},
    {kBtnQuit, "quit", kMainX, kMainGeneralY + 2 * kMainPitch},
    {kBtnNextSite, "next", kMainX, kMainSiteY},
    {kBtnPreviousSite, "prev", kMainX, kMainSiteY + kMainPitch},
    // The give-up question.
    {kBtnYes, "yes", 414, kYesNoY},
    {kBtnNo, "no", 514, kYesNoY},
    // Fly box page.
    {kBtnFlyBoxOk, "ok", kBoxOkX, kBoxOkY},
    {kBtnPreviousBoxPage, "prevbox", kCellX, kBoxStripY},
    {kBtnCheckHatch, "checkhatch", kCellX + kCellPitchX, kBoxStripY},
    {kBtnNextBoxPage, "nextbox", kCellX + 2 * kCellPitchX, kBoxStripY},
    {kBtnHookSizeFirst + 0, "fs2", 25 * 2 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 1, "fs4", 25 * 4 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 2, "fs6", 25 * 6 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 3, "fs8", 25 * 8 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 4, "fs10", 25 * 10 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 5, "fs12", 25 * 12 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 6, "fs14", 25 * 14 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 7, "fs16", 25 * 16 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 8, "fs18", 25 * 18 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 9, "fs20", 25 * 20 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 10, "fs22", 25 * 22 + kHookButtonX, kHookButtonY},
    {kBtnHookSizeFirst + 11, "fs24", 25 * 24 + kHookButtonX, kHookButtonY},
    {kBtnBuiltInBoxFirst + 0, "fb_mayflies", kBuiltInBoxX, kBuiltInBoxY},
    {kBtnBuiltInBoxFirst + 1, "fb_caddis", kBuiltInBoxX, kBuiltInBoxY + 1 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 2, "fb_midges", kBuiltInBoxX, kBuiltInBoxY + 2 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 3, "fb_stoneflies", kBuiltInBoxX, kBuiltInBoxY + 3 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 4, "fb_terrestrials", kBuiltInBoxX, kBuiltInBoxY + 4 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 5, "fb_streamers", kBuiltInBoxX, kBuiltInBoxY + 5 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 6, "fb_misc_dries", kBuiltInBoxX, kBuiltInBoxY + 6 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 7, "fb_nymphs", kBuiltInBoxX, kBuiltInBoxY + 7 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 8, "fb_misc_wet", kBuiltInBoxX, kBuiltInBoxY + 8 * kBuiltInBoxPitch},
    {kBtnBuiltInBoxFirst + 9, "fb_all", kBuiltInBoxX, kBuiltInBoxY + 9 * kBuiltInBoxPitch},
    // Options page: ten titled rows.
    {39, "tskill", kOptionsTitleX, OptY(0)},
    {40, "tsidev", kOptionsTitleX, OptY(1)},
    {41, "tres", kOptionsTitleX, OptY(2)},
    {42, "tfs", kOptionsTitleX, OptY(3)},
    {43, "tps", kOptionsTitleX, OptY(4)},
    {44, "tvis", kOptionsTitleX, OptY(5)},
    {45, "tjoy", kOptionsTitleX, OptY(6)},
    {46, "tforce", kOptionsTitleX, OptY(7)},
    {47, "tadvice", kOptionsTitleX, OptY(8)},
    {48, "tfilter", kOptionsTitleX, OptY(9)},
    {49, "begin", OptX(0), OptY(0)},
    {50, "exper", OptX(1), OptY(0)},
    {51, "expert", OptX(2), OptY(0)},
    {kBtnCastAidOn, "on", OptX(0), OptY(1)},
    {kBtnCastAidOff, "off", OptX(1), OptY(1)},
    {54, "r640", OptX(0), OptY(2)},
    {55, "r800", OptX(1), OptY(2)},
    {56, "r1024", OptX(2), OptY(2)},
    {kBtnFullScreenOn, "on", OptX(0), OptY(3)},
    {kBtnFullScreenOff, "off", OptX(1), OptY(3)},
    {kBtnPreserveOn, "on", OptX(0), OptY(4)},
    {kBtnPreserveOff, "off", OptX(1), OptY(4)},
    {61, "normal", OptX(0), OptY(5)},
    {62, "high", OptX(1), OptY(5)},
    {63, "exhighb", OptX(2), OptY(5)},
    {kBtnJoystickOn, "on", OptX(0), OptY(6)},
    {kBtnJoystickOff, "off", OptX(1), OptY(6)},
    {kBtnForceOn, "on", OptX(0), OptY(7)},
    {kBtnForceOff, "off", OptX(1), OptY(7)},
    {kBtnAdviceOn, "on", OptX(0), OptY(8)},
    {kBtnAdviceOff, "off", OptX(1), OptY(8)},
    {70, "flyall", OptX(0), OptY(9)},
    {71, "flyorig", OptX(1), OptY(9)},
    {72, "flycust", OptX(2), OptY(9)},
    {kBtnOptionsOk, "ok", kOkCentredX, kOptionsOkY},
    // Dressing page (with ok, 12).
    {kBtnFloatant, "float", kBoxOkX - 2 * kValuePitch, kDressingY},
    {kBtnRecondition, "recond", kBoxOkX - kValuePitch, kDressingY},
    // Leader page: the title, the six lengths, the eleven tippets.
    {kBtnLeaderTitle, "sellead", kTitleCentredX, 150},
    {78, "f76", RowX(6, kValuePitch, 0), 206},
    {79, "f80", RowX(6, kValuePitch, 1), 206},
    {80, "f86", RowX(6, kValuePitch, 2), 206},
    {81, "f90", RowX(6, kValuePitch, 3), 206},
    {82, "f96", RowX(6, kValuePitch, 4), 206},
    {83, "f100", RowX(6, kValuePitch, 5), 206},
    {84, "l50lb", RowX(6, kValuePitch, 0), 262},
    {85, "l30lb", RowX(6, kValuePitch, 1), 262},
    {86, "l0x", RowX(6, kValuePitch, 2), 262},
    {87, "l1x", RowX(6, kValuePitch, 3), 262},
    {88, "l2x", RowX(6, kValuePitch, 4), 262},
    {89, "l3x", RowX(6, kValuePitch, 5), 262},
    {90, "l4x", RowX(5, kValuePitch, 0), 310},
    {91, "l5x", RowX(5, kValuePitch, 1), 310},
    {92, "l6x", RowX(5, kValuePitch, 2), 310},
    {93, "l7x", RowX(5, kValuePitch, 3), 310},
    {94, "l8x", RowX(5, kValuePitch, 4), 310},
    {kBtnLeaderOk, "ok", kOkCentredX, 380},
    // Shot page: split shot, then the strike indicator in two rows.
    {kBtnShotTitle, "sstitle", kTitleCentredX, 130},
    {96, "ss0", RowX(4, kValuePitch, 0), 180},
    {97, "ss1", RowX(4, kValuePitch, 1), 180},
    {98, "ss2", RowX(4, kValuePitch, 2), 180},
    {99, "ss3", RowX(4, kValuePitch, 3), 180},
    {kBtnIndicatorTitle, "sititle", kTitleCentredX, 250},
    {101, "noind", RowX(4, kValuePitch, 0), 300},
    {102, "f10", RowX(4, kValuePitch, 1), 300},
    {103, "f20", RowX(4, kValuePitch, 2), 300},
    {104, "f30", RowX(4, kValuePitch, 3), 300},
    {105, "f40", RowX(3, kValuePitch, 0), 348},
    {106, "f50", RowX(3, kValuePitch, 1), 348},
    {107, "f60", RowX(3, kValuePitch, 2), 348},
    {kBtnShotOk, "ok", kOkCentredX, 420},
    // Rods page: length, weight in two rows, line.
    {kBtnRodLengthTitle, "rodlt", kTitleCentredX, 80},
    {110, "f76", RowX(6, kValuePitch, 0), 130},
    {111, "f80", RowX(6, kValuePitch, 1), 130},
    {112, "f86", RowX(6, kValuePitch, 2), 130},
    {113, "f90", RowX(6, kValuePitch, 3), 130},
    {114, "f96", RowX(6, kValuePitch, 4), 130},
    {115, "f100", RowX(6, kValuePitch, 5), 130},
    {kBtnRodWeightTitle, "rodwt", kTitleCentredX, 196},
    {117, "w2", RowX(7, kWeightPitch, 0), 246},
    {118, "w3", RowX(7, kWeightPitch, 1), 246},
    {119, "w4", RowX(7, kWeightPitch, 2), 246},
    {120, "w5", RowX(7, kWeightPitch, 3), 246},
    {121, "w6", RowX(7, kWeightPitch, 4), 246},
    {122, "w7", RowX(7, kWeightPitch, 5), 246},
    {123, "w8", RowX(7, kWeightPitch, 6), 246},
    {124, "w9", RowX(6, kWeightPitch, 0), 294},
    {125, "w10", RowX(6, kWeightPitch, 1), 294},
    {126, "w11", RowX(6, kWeightPitch, 2), 294},
    {127, "w12", RowX(6, kWeightPitch, 3), 294},
    {128, "w14", RowX(6, kWeightPitch, 4), 294},
    {129, "w16", RowX(6, kWeightPitch, 5), 294},
    {kBtnLineTitle, "linet", kTitleCentredX, 360},
    {kBtnFloatingLine, "floating", RowX(2, kValuePitch, 0), 410},
    {kBtnSinkingLine, "sinking", RowX(2, kValuePitch, 1), 410},
    {kBtnRodsOk, "ok", kOkCentredX, 480},
};

constexpr const char* kSizeMarkerPicture = "images\\fp\\size.bmp";
constexpr const char* kBoxFilePicture = "flies\\boxbutton.bmp";
constexpr const char* kBoxFileRollover = "flies\\boxbuttong.bmp";
constexpr const char* kPointerPicture = "images\\pointer.bmp";
constexpr const char* kOpenSound = "sounds\\open.wav";
constexpr const char* kCloseSound = "sounds\\close.wav";
constexpr int kPanelSoundCategory = 1;
constexpr int kSlideLayoutStep = 150;
// The opening box waits until its delay counter has passed this.
constexpr int kSlideDelayFrames = 20;
constexpr int kShiftDelay = 21;
constexpr int kRestartDelay = 12;

// The fly card and the font keep their own pixel size, so the card's
// texts stand at its own pixels.
constexpr int kCardTextX = 73;
constexpr int kCardNameY = 31, kCardClassY = 48, kCardFoodY = 66;

// The netted natural is drawn with its right end at x 810; its name goes on
// the box's top rim (the 36 rows above the foam panel), right-aligned there.
constexpr int kNettedRight = 810;
constexpr int kBoxRimRows = 36;

int Scale(int layout) {
    return layout * GraphicsScreenWidth() / 1024;
}

int BoxFileButtons() {
    const int count = flyBoxFileCount();
    return count < kMaxBoxFileButtons ? count : kMaxBoxFileButtons;
}

bool FlyTiedOn() {
    const Tackle& tackle = GameTackle();
    return tackle.flySlot >= 0 && !tackle.tiedFly.folder.empty();
}

void HideRange(int first, int last) {
    for (int n = first; n <= last; ++n) HideButton(n);
}

void ShowRange(int first, int last) {
    for (int n = first; n <= last; ++n) ShowButton(n);
}

void HideFlyBoxButtons() {
    HideRange(kBtnFlyBoxOk, kBtnBuiltInBoxLast);
    HideRange(kBtnBoxFileFirst, kBtnBoxFileFirst + kMaxBoxFileButtons - 1);
}

// The fly box page's own buttons, once the box is fully in.
void ShowFlyBoxPageButtons() {
    ShowRange(kBtnFlyBoxOk, kBtnBuiltInBoxLast);
    const int files = BoxFileButtons();
    if (flyBoxFileCount() > 0) {
        HideRange(kBtnBuiltInBoxFirst, kBtnBuiltInBoxLast);
        ShowRange(kBtnBoxFileFirst, kBtnBoxFileFirst + files - 1);
    }
    ShowHookSizeButtons();
}

void PlayPanelSound(const char* file, int pan) {
    StopCategory(kPanelSoundCategory);
    PlayCategory(file, kPanelSoundCategory, pan);
}

// Copies a text into a NUL-terminated buffer, optionally with underscores
// shown as spaces.
void CopyText(std::string_view text, char* out, size_t size, bool underscoresAsSpaces) {
    size_t k = 0;
    for (; k + 1 < size && k < text.size(); ++k) {
        const char c = text[k];
        out[k] = underscoresAsSpaces && c == '_' ? ' ' : c;
    }
    out[k] = '\0';
}

}  // namespace

void LayOutPanelButtons() {
    if (FlyTiedOn()) {
        Tackle& tackle = GameTackle();
        const FlyPattern& fly = tackle.tiedFly;
        if (tackle.hookSize > fly.largestHookNumber) tackle.hookSize = fly.largestHookNumber;
        if (tackle.hookSize < fly.smallestHookNumber) tackle.hookSize = fly.smallestHookNumber;
    }
    for (const PanelButton& b : kPanelButtons) {
        char file[64];
        std::snprintf(file, sizeof file, "buttons\\%s.bmp", b.name);
        LoadButton(file, "", Scale(b.x), Scale(b.y), b.n, 1);
    }
    const int hook = GameTackle().hookSize;
    LoadButton(kSizeMarkerPicture, "", Scale(25 * hook + 162), Scale(kHookRowY), kBtnSizeMarker, 1);

    loadFlyBoxes();
    const int files = BoxFileButtons();
    for (int i = 0; i < kMaxBoxFileButtons; ++i) {
        const int n = kBtnBoxFileFirst + i;
        if (i >= files) {
            ReleaseButton(n);
            continue;
        }
        const int x = kFileBoxX + (i / kFileBoxRows) * kFileBoxPitchX;
        const int y = kFileBoxY + (i % kFileBoxRows) * kFileBoxPitchY;
        if (!LoadButton(kBoxFilePicture, kBoxFileRollover, Scale(x), Scale(y), n, 1)) continue;
        const FlyBox* box = flyBoxFile(i);
        if (box) ButtonCaption(n, box->boxName.c_str(), 0, 0);
    }

    LoadPointer(kPointerPicture);
    ArrangePanel();
}

void ArrangePanel() {
    const TacklePanel& panel = Panel();
    if (panel.quitConfirm) {
        HideAllButtons();
        ShowButton(kBtnYes);
        ShowButton(kBtnNo);
        return;
    }
    ShowAllButtons();
    HideButton(kBtnYes);
    HideButton(kBtnNo);
    if (panel.dressingOpen) {
        HideAllButtons();
        ShowButton(kBtnFloatant);
        ShowButton(kBtnRecondition);
        ShowButton(kBtnFlyBoxOk);
    } else {
        HideButton(kBtnFloatant);
        HideButton(kBtnRecondition);
        HideFlyBoxButtons();
    }
    if (panel.leaderOpen) {
        HideAllButtons();
        ShowRange(kBtnLeaderOk, kBtnLeaderLast);
    } else {
        HideRange(kBtnLeaderOk, kBtnLeaderLast);
    }
    if (panel.shotOpen) {
        HideAllButtons();
        ShowRange(kBtnShotTitle, kBtnShotOk);
    } else {
        HideRange(kBtnShotTitle, kBtnShotOk);
    }
    if (panel.optionsOpen) {
        HideAllButtons();
        ShowRange(kBtnOptionsFirst, kBtnOptionsLast);
    } else {
        HideRange(kBtnOptionsFirst, kBtnOptionsLast);
    }
    if (panel.rodsOpen) {
        HideAllButtons();
        ShowRange(kBtnRodLengthTitle, kBtnRodsOk);
    } else {
        HideRange(kBtnRodLengthTitle, kBtnRodsOk);
    }
    if (!panel.panelOpen) {
        HideAllButtons();
    } else if (CurrentVisit().challengeMode) {
        HideButton(kBtnNextSite);
        HideButton(kBtnPreviousSite);
    }
}

void ShowHookSizeButtons() {
    if (!FlyTiedOn()) {
        HideButton(kBtnFlyBoxOk);
        HideButton(kBtnSizeMarker);
        HideRange(kBtnHookSizeFirst, kBtnHookSizeLast);
        return;
    }
    const FlyPattern& fly = GameTackle().tiedFly;
    for (int n = kBtnHookSizeFirst; n <= kBtnHookSizeLast; ++n) {
        const int size = 2 * (n - kBtnHookSizeFirst + 1);
        if (size >= fly.smallestHookNumber && size <= fly.largestHookNumber) {
            ShowButton(n);
        } else {
            HideButton(n);
        }
    }
}

int FillFlyBoxCells(int page) {
    TacklePanel& panel = Panel();
    for (int& slot : panel.cellImage) {
        if (slot >= 0) FreeImage(slot);
        slot = -1;
    }
    Tackle& tackle = GameTackle();
    const int shown = flyBoxPage(panel.cells, page, tackle.flyBox, GameSettings().flyFilter);
    tackle.flyBoxPage = shown;
    for (int i = 0; i < kFlyBoxSlots; ++i) {
        const FlyPattern& fly = panel.cells[static_cast<size_t>(i)];
        if (fly.folder.empty() || fly.imageCount <= 0) continue;
        const int slot = FirstFreeSlot(kFirstVisitPicture);
        // With no slot free the store answers with the start slot, which is taken.
        if (ImageSlotAt(slot).state != kImageEmpty) break;
        if (!RegisterImage(slot, fly.images[0].c_str(), i, 1)) continue;
        LoadImage(slot);
        if (ImageSlotAt(slot).state != kImageLoaded) {
            FreeImage(slot);
            continue;
        }
        panel.cellImage[i] = slot;
    }
    return shown;
}

void FlyBoxSlideStep(bool shiftHeld) {
    TacklePanel& panel = Panel();
    const int w0 = ImageWidth(kPicHandBox);

    // A closing slide or a page turn: the box goes out.
    if (panel.slideRunning) {
        panel.slideOffset += panel.slideStep;
        if (shiftHeld) panel.slideOffset = -1;
        if (panel.slideOffset < 0) {
            panel.slideRunning = false;
            if (panel.slideDirection == kSlideClosing) {
                panel.flyBoxOpen = false;
                const bool wasOpen = panel.panelOpen;
                panel.panelOpen = panel.savedPanelOpen;
                if (panel.panelOpen != wasOpen)
                    SetRodControl(!panel.panelOpen && GameSettings().joystick == 0);
                panel.slideOffset = 0;
                ArrangePanel();
                StopCategory(kPanelSoundCategory);
                if (!shiftHeld) PlayCategory(kCloseSound, kPanelSoundCategory, kCloseBoxPan);
                panel.slideStep = 0;
                // The page is closed: nothing of it slides in again.
                return;
            }
            const bool next = panel.slideDirection == kSlideNextPage;
            if (!shiftHeld) PlayPanelSound(kOpenSound, next ? kNextPagePan : kPreviousPagePan);
            freeFlyCatalogue();
            buildFlyCatalogue(GameSettings().flyFilter);
            FillFlyBoxCells(GameTackle().flyBoxPage + (next ? 1 : -1));
            panel.slideDelay = 0;
            panel.slideOffset = 0;
            panel.slideStep = Scale(kSlideLayoutStep);
        }
    }

    // The box comes in (after its delay) or goes on going out.
    if (panel.slideOffset < 0) return;
    if (shiftHeld) {
        panel.slideDelay = kShiftDelay;
    } else if (panel.slideDelay < 0) {
        panel.slideDelay = kRestartDelay;
    }
    if (panel.slideStep >= 0) {
        const int before = panel.slideDelay++;
        if (before <= kSlideDelayFrames) return;
    }
    if (panel.slideOffset < w0) {
        panel.slideOffset += panel.slideStep;
        if (shiftHeld) panel.slideOffset = w0;
    }
    if (panel.slideOffset >= w0) {
        panel.slideOffset = w0;
        panel.slideStep = 0;
        ShowFlyBoxPageButtons();
    }
}

void DrawFlyCard(int cell) {
    if (cell < 0 || cell >= kFlyBoxSlots) return;
    const FlyPattern& fly = Panel().cells[static_cast<size_t>(cell)];
    if (fly.folder.empty()) return;
    DrawImage(kPicFlyCard, 0, 0, 0, 0, 0, 0);
    char text[128];
    CopyText(fly.name, text, sizeof text, true);
    DrawText(text, kCardTextX, kCardNameY, 1);
    CopyText(flyClassName(fly), text, sizeof text, false);
    DrawText(text, kCardTextX, kCardClassY, 1);
    CopyText(foodTypeDisplayName(fly.type), text, sizeof text, false);
    DrawText(text, kCardTextX, kCardFoodY, 1);
}

void DrawNettedNaturalName() {
    const TacklePanel& panel = Panel();
    const Visit& visit = CurrentVisit();
    const Hatch& hatch = visit.site.life.hatch;
    const int w0 = ImageWidth(kPicHandBox);
    if (panel.netted < 0 || panel.netted >= hatch.foodItemCount || w0 <= 0 || panel.slideOffset < w0) return;
    if (visit.images.hatchFirst[panel.netted] < 0) return;
    const FoodType& natural = hatch.foodItems[static_cast<size_t>(panel.netted)];
    char name[96];
    CopyText(natural.name, name, sizeof name, true);
    char text[160];
    const std::string_view kind = foodTypeDisplayName(natural.type);
    if (kind.empty() || kind == name)
        std::snprintf(text, sizeof text, "In the net: %s", name);
    else
        std::snprintf(text, sizeof text, "In the net: %s (%.*s)", name, static_cast<int>(kind.size()),
                      kind.data());
    const int gw = FontGlyphWidth(), gh = FontGlyphHeight();
    const int length = static_cast<int>(std::strlen(text));
    const int top = GraphicsScreenHeight() - ImageHeight(kPicHandBox);
    const int x = std::max(Scale(kNettedRight) - length * gw, 0);
    DrawText(text, x, top + (Scale(kBoxRimRows) - gh) / 2, 1);
}

void DrawGiveUpQuestion() {
    if (!Panel().quitConfirm) return;
    DrawImage(kPicQuitConfirm, (GraphicsScreenWidth() - ImageWidth(kPicQuitConfirm)) / 2,
              GraphicsScreenHeight() / 2 - Scale(kQuestionAboveMiddle), 0, 0, 0, 0);
}
