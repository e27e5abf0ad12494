/*
 * Shows the game's settings as rows of buttons with a marker on the current choice of each row,
 * and applies a click to the live settings at once. OK is what writes them out and returns to the
 * main menu. A full drawing composes background, buttons, labels, notice and markers and saves the
 * result as background 1; later frames start from that and add only what moves. A click or a new
 * set-up clears the drawn flag, so the next frame composes the page afresh from background 2.
 * Tables tie button numbers to places, and the markers are worked out from the settings each
 * frame.
 */
#include "screens/options_screen.h"

#include <string>

#include "content/flies.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screens/screens.h"

namespace {

// A button picture at its place on a 1024-wide screen.
struct OptionButton {
    const char* picture;
    int x;
    int y;
};

// The rows lie kRowStep apart from kFirstRowY, the buttons of a row at the
// three columns.
constexpr int kFirstRowY = 46;
constexpr int kRowStep = 50;
// Usable at compile time, as the button table needs it: Row(5) is 46 + 250 = 296.
constexpr int Row(int n) {
    return kFirstRowY + kRowStep * n;
}
constexpr int kColumn[] = {423, 623, 823};

// Indexed by button number, so the entries must stand in the order of the option enum. The
// assertion after the table checks only their count; two swapped entries would still compile and
// show the wrong picture on a button.
constexpr OptionButton kButtons[] = {
    {"buttons\\skb1.bmp", kColumn[0], Row(0)},
    {"buttons\\skb2.bmp", kColumn[1], Row(0)},
    {"buttons\\skb3.bmp", kColumn[2], Row(0)},
    {"buttons\\onb.bmp", kColumn[0], Row(1)},
    {"buttons\\offb.bmp", kColumn[1], Row(1)},
    {"buttons\\resb1.bmp", kColumn[0], Row(2)},
    {"buttons\\resb2.bmp", kColumn[1], Row(2)},
    {"buttons\\resb3.bmp", kColumn[2], Row(2)},
    {"buttons\\onb.bmp", kColumn[0], Row(3)},
    {"buttons\\offb.bmp", kColumn[1], Row(3)},
    {"buttons\\onb.bmp", kColumn[0], Row(4)},
    {"buttons\\offb.bmp", kColumn[1], Row(4)},
    {"buttons\\normb.bmp", kColumn[0], Row(5)},
    {"buttons\\highb.bmp", kColumn[1], Row(5)},
    {"buttons\\exhighb.bmp", kColumn[2], Row(5)},
    {"buttons\\onb.bmp", kColumn[0], Row(6)},
    {"buttons\\offb.bmp", kColumn[1], Row(6)},
    {"buttons\\onb.bmp", kColumn[0], Row(7)},
    {"buttons\\offb.bmp", kColumn[1], Row(7)},
    {"buttons\\onb.bmp", kColumn[0], Row(8)},
    {"buttons\\offb.bmp", kColumn[1], Row(8)},
    {"buttons\\flyall.bmp", kColumn[0], Row(9)},
    {"buttons\\flyorig.bmp", kColumn[1], Row(9)},
    {"buttons\\flycust.bmp", kColumn[2], Row(9)},
    {"buttons\\onb.bmp", kColumn[0], Row(10)},
    {"buttons\\offb.bmp", kColumn[1], Row(10)},
    {"buttons\\onb.bmp", kColumn[0], Row(11)},
    {"buttons\\offb.bmp", kColumn[1], Row(11)},
    {"buttons\\okb.bmp", 412, 712},
};
static_assert(sizeof kButtons / sizeof kButtons[0] == kOptionOk + 1);

// Each row's label, drawn at the left edge level with the row's first
// button, right-aligned to 23 characters.
struct RowLabel {
    const char* text;
    // The label takes its height from this button, so moving a row in the button table moves its
    // label too.
    int firstButton;
};
constexpr RowLabel kLabels[kOptionRowCount] = {
    {"            Skill Level", kOptionSkillBeginner}, {"      Casting Side-View", kOptionCastAidOn},
    {"        Game Resolution", kOption640},           {"            Full Screen", kOptionFullscreenOn},
    {"      Native Resolution", kOptionNativeOn},      {"        Line Visibility", kOptionLineNormal},
    {"               Joystick", kOptionJoystickOn},    {"         Force Feedback", kOptionForceOn},
    {"           Guide Advice", kOptionAdviceOn},      {"        Available Flies", kOptionFliesAll},
    {"              Subtitles", kOptionSubtitlesOn},   {"             Fly Marker", kOptionFlyMarkOn},
};
// Added to the button's top before scaling, so the first row's label starts at 46 + 15 = 61 on a
// 1024-wide screen.
constexpr int kLabelDrop = 15;

// A display mode refused and what was set instead: two lines in the gap
// between the last row and OK.
constexpr int kNoticeY = Row(kOptionRowCount) - 2;

// The marker picture lives in image slot 0.
constexpr int kMarkerSlot = 0;
constexpr const char* kMarkerPicture = "buttons\\selected.bmp";

// The scenic background is tinted 70 percent toward a light grey.
constexpr int kBackgroundTint = 70;
constexpr int kBackgroundGrey = 190;

struct OptionsModule {
    // Borrowed from the caller of SetOptionsPictures, not owned; null means no list was given.
    const ScenicPictures* pictures = nullptr;
    bool pageDrawn = false;  // the first-draw flag
};
OptionsModule gOptions;

// Both directions use the width's factor and drop the fraction: at 640 wide, the first column's
// 423 becomes 264.
int Scale(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

void SetUpOptions() {
    EraseScreen();
    Flip();
    ResetScreens();

    SeedRandFromClock();
    const ScenicPictures* list = gOptions.pictures;
    // A missing or empty list loads no picture; the test also keeps the remainder below from
    // dividing by zero.
    if (list && list->count > 0) {
        // The remainder keeps the pick inside the list: a random value of 17 with 5 pictures gives
        // index 2.
        const size_t pick = static_cast<size_t>(Rand()) % list->count;
        const std::string path = std::string(kScenicPicturesFolder) + list->names[pick];
        LoadBackground1(path.c_str(), kBackgroundTint, kBackgroundGrey, kBackgroundGrey, kBackgroundGrey);
        // The second copy stays bare. OptionsDraw saves the finished page over background 1, so a
        // later full redraw needs an unmarked picture to begin from.
        LoadBackground2(path.c_str(), kBackgroundTint, kBackgroundGrey, kBackgroundGrey, kBackgroundGrey);
    }

    for (int n = 0; n < kOptionOk; ++n)
        LoadButton(kButtons[n].picture, "", Scale(kButtons[n].x), Scale(kButtons[n].y), n, 1);
    // The image slot must know its file before LoadImage can fill it; DrawMarkers then uses this
    // one slot for every row.
    RegisterImage(kMarkerSlot, kMarkerPicture, kMarkerSlot, 1);
    LoadImage(kMarkerSlot);
    const OptionButton& ok = kButtons[kOptionOk];
    LoadButton(ok.picture, "", Scale(ok.x), Scale(ok.y), kOptionOk, 1);
    LoadPointer("images\\pointer.bmp");
    SetMenuFont();
    // The new pictures have not been composed yet, so the next drawing must be a full one.
    gOptions.pageDrawn = false;
    MarkScreenSetUp(kScreenOptions);
}

void DrawLabels() {
    for (const RowLabel& label : kLabels)
        DrawText(label.text, 0, Scale(kButtons[label.firstButton].y + kLabelDrop), 1);
}

void DrawNotice() {
    const std::string notice = OptionsDisplayNotice();
    if (notice.empty()) return;
    // Without a line break the search gives npos: the first substr then takes the whole text and
    // the second line stays empty.
    const size_t cut = notice.find('\n');
    const std::string lines[] = {notice.substr(0, cut),
                                 cut == std::string::npos ? "" : notice.substr(cut + 1)};
    int y = Scale(kNoticeY);
    for (const std::string& line : lines) {
        // Centring counts every character as one glyph width: 40 characters of 8 pixels are 320
        // wide and start at 352 on a 1024-wide screen.
        const int width = static_cast<int>(line.size()) * FontGlyphWidth();
        DrawText(line.c_str(), (GraphicsScreenWidth() - width) / 2, y, 1);
        y += FontGlyphHeight();
    }
}

std::string SizeText(const DisplayConfig& c) {
    return std::to_string(c.width) + " x " + std::to_string(c.height);
}

void DrawMarkers() {
    const Settings& s = GameSettings();
    for (int row = 0; row < kOptionRowCount; ++row) {
        // A row whose setting matches none of its buttons gives -1 and gets no marker.
        const int n = OptionsMarkedButton(s, row);
        if (n >= 0) DrawPictureInButton(n, kMarkerSlot);
    }
}

// The display is recreated with the new values even when they did not
// change; the input devices start again with the new input settings.
void ResetDisplay() {
    // The host may leave this function unset; the changed setting is then kept without a display
    // reset.
    if (void (*reset)() = CurrentVisitHost().resetDisplay) reset();
}

void RestartInput() {
    if (void (*restart)() = CurrentVisitHost().restartInput) restart();
}

// Width and height are both stored before the reset, so the display is not recreated from a new
// width and an old height.
void SetResolution(Settings& s, int width, int height) {
    s.screenWidth = width;
    s.screenHeight = height;
    ResetDisplay();
}

// The fly list is listed again for the filter before the input devices
// restart, so the fly box of the next visit holds only that kind of fly.
void SetFlyFilter(Settings& s, int filter) {
    s.flyFilter = filter;
    freeFlyCatalogue();
    buildFlyCatalogue(filter);
    RestartInput();
}

// Changes the live settings straight away, and there is no case that takes a change back. Numbers
// without a case, such as that of a click beside the buttons, do nothing.
void Apply(int button) {
    Settings& s = GameSettings();
    switch (button) {
        case kOptionSkillBeginner:
        case kOptionSkillExperienced:
        case kOptionSkillExpert:
            // The skill is the button's distance from the first one, 0 to 2. This needs the three
            // skill buttons numbered in a row, and OptionsMarkedButton relies on the same to go
            // back.
            s.skill = button - kOptionSkillBeginner;
            break;
        case kOptionCastAidOn:
            s.castAid = 1;
            break;
        case kOptionCastAidOff:
            s.castAid = 0;
            break;
        case kOption640:
            SetResolution(s, 640, 480);
            break;
        case kOption800:
            SetResolution(s, 800, 600);
            break;
        case kOption1024:
            SetResolution(s, 1024, 768);
            break;
        case kOptionFullscreenOn:
        case kOptionFullscreenOff:
            s.fullscreen = button == kOptionFullscreenOn;
            ResetDisplay();
            break;
        case kOptionNativeOn:
        case kOptionNativeOff:
            s.preserveResolution = button == kOptionNativeOn;
            ResetDisplay();
            break;
        case kOptionLineNormal:
            // The stored values are 1, 2 and 4, not 0 to 2 like the skill, so this row cannot use
            // a button offset.
            s.lineVisibility = 1;
            break;
        case kOptionLineHigh:
            s.lineVisibility = 2;
            break;
        case kOptionLineExtraHigh:
            s.lineVisibility = 4;
            break;
        // Force feedback needs the joystick: switching either on or off
        // carries the other along where it must.
        case kOptionJoystickOn:
            s.joystick = 1;
            RestartInput();
            break;
        case kOptionJoystickOff:
            s.joystick = 0;
            s.forceFeedback = 0;
            RestartInput();
            break;
        case kOptionForceOn:
            s.forceFeedback = 1;
            // Joystick on leaves force feedback alone, and force feedback off leaves the joystick
            // alone. After any of these four cases force feedback is therefore not on without the
            // joystick.
            s.joystick = 1;
            RestartInput();
            break;
        case kOptionForceOff:
            s.forceFeedback = 0;
            RestartInput();
            break;
        case kOptionAdviceOn:
        case kOptionAdviceOff:
            s.advice = button == kOptionAdviceOn;
            RestartInput();
            break;
        case kOptionSubtitlesOn:
        case kOptionSubtitlesOff:
            s.subtitles = button == kOptionSubtitlesOn;
            break;
        case kOptionFlyMarkOn:
        case kOptionFlyMarkOff:
            s.flyMark = button == kOptionFlyMarkOn;
            break;
        case kOptionFliesAll:
            SetFlyFilter(s, kFlyFilterAll);
            break;
        case kOptionFliesStock:
            SetFlyFilter(s, kFlyFilterStock);
            break;
        case kOptionFliesTied:
            SetFlyFilter(s, kFlyFilterTied);
            break;
        case kOptionOk:
            // The profile, then "settings.txt"; the menu follows either way.
            WriteSettings(0);
            GoToScreen(kScreenMainMenu);
            break;
        default:
            break;
    }
}

}  // namespace

// Keeps the pointer and copies nothing, so the list must outlive its use here. A new list shows at
// the next set-up, not on a page already built.
void SetOptionsPictures(const ScenicPictures* pictures) {
    gOptions.pictures = pictures;
}

// Builds two lines split by a line break, or nothing when no fallback happened. If 1024 x 768 was
// asked for and 800 x 600 given at the same depth, they read "Full screen at 1024 x 768 was
// refused." and "Instead: 800 x 600."
std::string OptionsDisplayNotice() {
    const DisplayFallback& f = LastDisplayFallback();
    if (!f.fellBack) return {};
    // The depth is named only when it changed, and then for both modes, so a request for 32 bits
    // answered with 16 ends the lines in "in 32-bit colour was refused." and "16-bit colour."
    const bool depthChanged = f.asked.colourDepth != f.given.colourDepth;
    std::string refused =
        "Full screen at " + (f.desktopRefused ? std::string("native resolution") : SizeText(f.asked));
    if (depthChanged) refused += " in " + std::to_string(f.asked.colourDepth) + "-bit colour";
    refused += " was refused.";
    // Without any of the game's sizes the desktop keeps its own mode, which
    // turns Native Resolution on.
    if (f.given.keepDesktop)
        return refused + "\nNo game size offered: " + SizeText(f.given) + " at native resolution instead.";
    std::string instead = "Instead: " + SizeText(f.given);
    // Reached only when the given mode does not keep the desktop, so a request that did means the
    // setting has been turned off.
    if (f.asked.keepDesktop) instead += ", Native Resolution off";
    if (depthChanged) instead += ", " + std::to_string(f.given.colourDepth) + "-bit colour";
    return refused + "\n" + instead + ".";
}

// Works from the settings passed in and changes nothing. Some rows answer -1 for a value none of
// their buttons stands for, others fall back to a default button.
int OptionsMarkedButton(const Settings& s, int row) {
    switch (row) {
        case kOptionRowSkill:
            return s.skill >= 0 && s.skill <= 2 ? kOptionSkillBeginner + s.skill : -1;
        case kOptionRowCastAid:
            return s.castAid ? kOptionCastAidOn : kOptionCastAidOff;
        case kOptionRowResolution:
            // The width alone decides; the height is not compared. Any other width leaves the row
            // without a marker.
            if (s.screenWidth == 640) return kOption640;
            if (s.screenWidth == 800) return kOption800;
            if (s.screenWidth == 1024) return kOption1024;
            return -1;
        case kOptionRowFullscreen:
            return s.fullscreen ? kOptionFullscreenOn : kOptionFullscreenOff;
        case kOptionRowNative:
            return s.preserveResolution ? kOptionNativeOn : kOptionNativeOff;
        case kOptionRowLine:
            if (s.lineVisibility == 2) return kOptionLineHigh;
            if (s.lineVisibility == 4) return kOptionLineExtraHigh;
            // Every value other than 2 and 4 counts as normal, so this row always has a marker.
            return kOptionLineNormal;
        case kOptionRowJoystick:
            return s.joystick ? kOptionJoystickOn : kOptionJoystickOff;
        case kOptionRowForce:
            return s.forceFeedback ? kOptionForceOn : kOptionForceOff;
        case kOptionRowAdvice:
            return s.advice ? kOptionAdviceOn : kOptionAdviceOff;
        case kOptionRowFlies:
            if (s.flyFilter == kFlyFilterStock) return kOptionFliesStock;
            if (s.flyFilter == kFlyFilterTied) return kOptionFliesTied;
            return kOptionFliesAll;
        case kOptionRowSubtitles:
            return s.subtitles ? kOptionSubtitlesOn : kOptionSubtitlesOff;
        case kOptionRowFlyMark:
            // Asks FlyMarkShown instead of reading the field that Apply sets, so the marker
            // follows that function's answer.
            return FlyMarkShown(s) ? kOptionFlyMarkOn : kOptionFlyMarkOff;
        default:
            return -1;
    }
}

void OptionsInput() {
    int x = 0, y = 0;
    if (!TakeClick(x, y)) return;
    // The whole page, markers included, is drawn again on the next frame.
    gOptions.pageDrawn = false;
    // Heard for every click on the page, whether or not it hits a button.
    PlayEffect(SoundEffect::Click, false);
    Apply(ButtonAt(x, y));
}

void OptionsDraw() {
    if (!ScreenSetUp(kScreenOptions)) SetUpOptions();
    // Read after the set-up, which clears the flag; read earlier, it could miss that the page must
    // be composed anew.
    const bool whole = !gOptions.pageDrawn;
    // A position off the screen keeps any button from being drawn as hovered, since this frame is
    // saved and the highlight would stay in the background.
    const int px = whole ? -1 : PointerX();
    const int py = whole ? -1 : PointerY();
    if (whole) {
        DrawBackground2();
        DrawButtons(px, py);
        DrawLabels();
        DrawNotice();
    } else {
        DrawBackground1();
        DrawHovered(px, py);
    }
    // Drawn on both paths. The saved background already holds the markers, but a hovered button is
    // painted over it, so its marker has to go on top again.
    DrawMarkers();
    if (whole) {
        // The page as drawn is the background of the frames that follow;
        // no pointer on this frame.
        SaveBackground1();
        Flip();
        gOptions.pageDrawn = true;
    } else {
        DrawPointer(px, py);
        Flip();
    }
}

// True from the frame that saves the page until the next click, set-up or reset clears the flag.
bool OptionsPageDrawn() {
    return gOptions.pageDrawn;
}

void ResetOptionsScreenState() {
    // Drops the picture list along with the flag, so SetOptionsPictures must be called again
    // before a set-up can find a scenic background.
    gOptions = OptionsModule{};
}
