#include "tying/bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/flies.h"
#include "content/settings.h"
#include "content/species.h"
#include "content/validation.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/effects.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/tying_draw.h"

namespace {

constexpr const char* kDeskPicture = "tying\\desk.jpg";
constexpr const char* kVicePicture = "tying\\vicetip.bmp";
constexpr const char* kButtonPicture = "tying\\button.bmp";
constexpr const char* kButtonPressedPicture = "tying\\buttong.bmp";
constexpr const char* kHelpPictures[2] = {"tying\\tying_help1.jpg", "tying\\tying_help2.jpg"};
constexpr const char* kPointerPicture = "images\\pointer.bmp";
constexpr const char* kBenchFont = "images\\easciil.bmp";
constexpr const char* kMiddleFont = "images\\easciim.bmp";

// The vice picture's jaws end at this point of the picture, which the bench
// puts on the vice tip.
constexpr int kViceTipInPictureX = 8;
constexpr int kViceTipInPictureY = 8;
constexpr int kViceSlot = 1;

// The fixed buttons are the button picture drawn narrower, ten characters
// of the bench font wide; the list buttons keep the picture's own size.
constexpr int kFixedButtonWidth = 160;
constexpr int kFixedButtonHeight = 32;

// Right-hand column: the kinds, the colours, then Save, Help and Quit.
constexpr int kColumnX = 846;
constexpr int kColumnStep = 37;
constexpr int kKindsTop = 40;
constexpr int kColoursTop = 320;
constexpr int kFileButtonsTop = 620;
// The strip under the work area: the layer's moves, sizes and shape.
constexpr int kStripLeft = 12;
constexpr int kStripTop = 622;
constexpr int kStripColumnStep = 162;
constexpr int kStripRowStep = 36;
constexpr int kStripButtons[] = {
    kBenchLeftButton,      kBenchRightButton,     kBenchUpButton,        kBenchDownButton,
    kBenchNextButton,      kBenchWiderButton,     kBenchNarrowerButton,  kBenchTallerButton,
    kBenchShorterButton,   kBenchPrevButton,      kBenchClockwiseButton, kBenchCounterButton,
    kBenchTaperMoreButton, kBenchTaperLessButton, kBenchChangeButton,    kBenchRemoveButton,
    kBenchResetButton,
};
constexpr int kStripColumns = 5;

constexpr const char* kLabels[kBenchFixedButtons] = {
    "Hook",    "Thread",  "Tail",     "Body",   "Rib",     "Wing",    "Hackle",    "Save",
    "Quit",    "Page 1",  "Page 2",   "Help",   "OK",      "Left",    "Right",     "Up",
    "Down",    "Wider",   "Narrower", "Taller", "Shorter", "Change",  "Clockwise", "Counter",
    "Taper >", "Taper <", "Next",     "Prev.",  "Remove",  "Lighter", "Darker",    "Red",
    "Yellow",  "Orange",  "Green",    "Blue",   "Purple",  "Reset",
};

// Help pages: the page buttons and OK along the bottom.
constexpr int kHelpButtonsY = 724;
constexpr int kHelpButtonX[3] = {200, 420, 700};  // Page 1, Page 2, OK

// Lists open over the work area in two columns of eleven.
constexpr int kListLeft = 120;
constexpr int kListTop = 110;
constexpr int kListColumnStep = 310;
constexpr int kListRowStep = 38;
constexpr int kListRows = 11;
// The imitation dialog: three columns of twelve under its question, inside
// the work area (x 96..816, y 96..608). Its captions take the middle font,
// whose 12-pixel cells fit the longest food type's name (15 characters)
// into a button a third of the area wide.
constexpr int kFoodLeft = 108;
constexpr int kFoodTop = 150;
constexpr int kFoodButtonWidth = 224;
constexpr int kFoodColumnStep = kFoodButtonWidth + 12;
constexpr int kFoodRowStep = 37;
constexpr int kFoodRows = 12;
constexpr int kQuestionX = 104;
constexpr int kQuestionY = 104;
// The name dialog: its question, the name, and OK and Cancel below them.
constexpr int kNameY = 148;
constexpr int kNameButtonsY = 480;

// Where the desk shows the selected layer and the last save's outcome.
constexpr int kStatusX = 104;
constexpr int kStatusY = 572;

// The selected layer blinks this many frames after it is chosen, hidden
// every other four frames.
constexpr int kBlinkFrames = 24;
// Colour buttons act every sixth frame while held.
constexpr int kColourRepeat = 6;
// The name's cursor blinks on and off every 200 ms.
constexpr uint32_t kCursorBlinkMs = 200;

constexpr const char* kTiedFolderPrefix = "c0000_";

struct BenchState {
    TiedFly fly;
    BenchView view;
    int outline[1024] = {};
    int outlineWidth = 0;
    int blink = 0;
    int heldButton = -1;  // the editing button held on the last frame
    int heldFrames = 0;
};
BenchState gBench;

bool ContinuousButton(int b) {
    return (b >= kBenchLeftButton && b <= kBenchTaperLessButton && b != kBenchChangeButton) ||
           (b >= kBenchLighterButton && b <= kBenchPurpleButton);
}

bool ColourButton(int b) {
    return b >= kBenchLighterButton && b <= kBenchPurpleButton;
}

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '\'';
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

HookOutline Outline() {
    return HookOutline{gBench.outline, gBench.outlineWidth};
}

void Select(int layer) {
    gBench.fly.selected = layer;
    gBench.blink = kBlinkFrames;
}

// ---------------------------------------------------------------------------
// Buttons.

void PlaceFixedButton(int n, int x, int y) {
    LoadButtonSized(kButtonPicture, kButtonPressedPicture, x, y, n, 1, kFixedButtonWidth, kFixedButtonHeight);
    ButtonCaption(n, kLabels[n], 0, 0);
}

void LoadFixedButtons() {
    for (int k = 0; k < kTyingKindCount; ++k) PlaceFixedButton(k, kColumnX, kKindsTop + k * kColumnStep);
    for (int b = kBenchLighterButton; b <= kBenchPurpleButton; ++b)
        PlaceFixedButton(b, kColumnX, kColoursTop + (b - kBenchLighterButton) * kColumnStep);
    PlaceFixedButton(kBenchSaveButton, kColumnX, kFileButtonsTop);
    PlaceFixedButton(kBenchHelpButton, kColumnX, kFileButtonsTop + kColumnStep);
    PlaceFixedButton(kBenchQuitButton, kColumnX, kFileButtonsTop + 2 * kColumnStep);
    for (size_t i = 0; i < std::size(kStripButtons); ++i)
        PlaceFixedButton(kStripButtons[i],
                         kStripLeft + static_cast<int>(i % kStripColumns) * kStripColumnStep,
                         kStripTop + static_cast<int>(i / kStripColumns) * kStripRowStep);
    PlaceFixedButton(kBenchPage1Button, kHelpButtonX[0], kHelpButtonsY);
    PlaceFixedButton(kBenchPage2Button, kHelpButtonX[1], kHelpButtonsY);
    PlaceFixedButton(kBenchOkButton, kHelpButtonX[2], kHelpButtonsY);
}

void ReleaseListButtons() {
    for (int n = kBenchListButton; n <= kBenchDontKnowButton; ++n) ReleaseButton(n);
}

// A list button with the picture's own size and its caption.
void PlaceListButton(int n, int x, int y, const char* caption) {
    LoadButton(kButtonPicture, kButtonPressedPicture, x, y, n, 1);
    ButtonCaption(n, caption, 0, 0);
}

// Which buttons the mode shows.
void ShowModeButtons() {
    const BenchView& v = gBench.view;
    for (int n = 0; n < kBenchFixedButtons; ++n) {
        bool shown = false;
        if (v.mode == kBenchBuilding)
            shown = n != kBenchPage1Button && n != kBenchPage2Button && n != kBenchOkButton;
        else if (v.mode == kBenchHelp)
            shown = n == kBenchPage1Button || n == kBenchPage2Button || n == kBenchOkButton;
        else if (v.mode == kBenchNaming)
            shown = n == kBenchOkButton;
        shown ? ShowButton(n) : HideButton(n);
    }
    if (v.mode == kBenchNaming) SetButtonPosition(kBenchOkButton, kQuestionX, kNameButtonsY);
    if (v.mode == kBenchHelp) SetButtonPosition(kBenchOkButton, kHelpButtonX[2], kHelpButtonsY);
}

void CloseList() {
    ReleaseListButtons();
    gBench.view.list = kBenchNoList;
    gBench.view.listCount = 0;
    gBench.view.listKind = -1;
}

// The caption of item i of the open list: a subtype's name or a material's description.
const std::string& ListCaption(int i) {
    const BenchView& v = gBench.view;
    return v.list == kBenchSubtypeList ? subtypeName(v.listItems[i]) : material(v.listItems[i])->description;
}

void ShowList(int list, int kind, const int* items, int count) {
    CloseList();
    BenchView& v = gBench.view;
    v.list = list;
    v.listKind = kind;
    v.listCount = std::min(count, kMaxBenchListItems);
    std::copy(items, items + v.listCount, v.listItems);
    for (int i = 0; i <= v.listCount; ++i) {
        const int x = kListLeft + (i / kListRows) * kListColumnStep;
        const int y = kListTop + (i % kListRows) * kListRowStep;
        PlaceListButton(kBenchListButton + i, x, y, i < v.listCount ? ListCaption(i).c_str() : "Cancel");
    }
}

// The materials of a kind with the subtype, or also with the second one
// given (-1 stands for no subtype).
void ListMaterials(int kind, int subtype, int alsoSubtype) {
    int items[kMaxBenchListItems];
    int count = 0;
    for (int i = 0; i < materialCount() && count < kMaxBenchListItems; ++i) {
        const TyingMaterial* m = material(i);
        if (m->kind == kind && (m->subtype == subtype || m->subtype == alsoSubtype)) items[count++] = i;
    }
    ShowList(kBenchMaterialList, kind, items, count);
}

void OpenKind(int kind) {
    int subtypes[kMaxBenchListItems];
    const int n = subtypesOfKind(kind, subtypes, kMaxBenchListItems);
    if (n >= 2)
        ShowList(kBenchSubtypeList, kind, subtypes, n);
    else  // a kind's only subtype is listed with the materials that have none
        ListMaterials(kind, -1, n == 1 ? subtypes[0] : -1);
}

// Another font in the slot of the one in use, so that going back and forth
// between the bench's fonts takes no further picture slot.
void UseFont(const char* file, int glyphWidth, int glyphHeight) {
    if (FontSlot() != kNoFontSlot) FreeImage(FontSlot());
    SetFont(file, glyphWidth, glyphHeight, "", 1);
}

void OpenImitationDialog() {
    CloseList();
    gBench.view.mode = kBenchImitation;
    UseFont(kMiddleFont, 12, 21);
    for (int t = 0; t <= kFoodTypeCount; ++t) {
        const int x = kFoodLeft + (t / kFoodRows) * kFoodColumnStep;
        const int y = kFoodTop + (t % kFoodRows) * kFoodRowStep;
        const std::string caption = t < kFoodTypeCount ? std::string(foodTypeDisplayName(t)) : "Don't Know";
        const int n = kBenchListButton + t;
        LoadButtonSized(kButtonPicture, kButtonPressedPicture, x, y, n, 1, kFoodButtonWidth,
                        kFixedButtonHeight);
        ButtonCaption(n, caption.c_str(), 0, 0);
    }
    UseFont(kBenchFont, 16, 28);
    ShowModeButtons();
}

void OpenNameDialog() {
    CloseList();
    BenchView& v = gBench.view;
    v.mode = kBenchNaming;
    v.name.clear();
    PlaceListButton(kBenchListButton, kQuestionX + kFixedButtonWidth + 20, kNameButtonsY, "Cancel");
    ShowModeButtons();
}

void BackToDesk() {
    CloseList();
    gBench.view.mode = kBenchBuilding;
    ShowModeButtons();
}

void ShowHelpPage(int page) {
    BenchView& v = gBench.view;
    v.helpPage = page == 2 ? 2 : 1;
    v.mode = kBenchHelp;
    CloseList();
    LoadBackground2(kHelpPictures[v.helpPage - 1], 0, 0, 0, 0);
    ShowModeButtons();
}

// ---------------------------------------------------------------------------
// Drawing.

WrapStyle StyleOf(const TyingLayer& layer, const TyingMaterial& m, const LayerPlacement& p) {
    WrapStyle style;
    style.taper = layer.taper;
    style.anchorX = p.anchorX;
    style.anchorY = p.anchorY;
    style.turn = layer.turn;
    style.red = layer.red;
    style.green = layer.green;
    style.blue = layer.blue;
    style.translucent = m.translucent;
    style.blackout = m.blackout;
    style.overlap = m.overlap;
    return style;
}

// The fly's layers in the order they were added; the hook's outline is
// learnt as it is drawn.
void DrawFly(bool blink) {
    const TiedFly& fly = gBench.fly;
    for (int i = 0; i < fly.count; ++i) {
        const TyingMaterial* m = material(fly.layers[i].material);
        if (!m) continue;
        const LayerPlacement p = layerPlacement(fly, i);
        if (i == 0) {
            // The outline holds one row per column of the bench's 1024-wide screen.
            const bool fits = GraphicsScreenWidth() <= static_cast<int>(std::size(gBench.outline));
            const bool learnt = fits && RowProfile(m->picture, p.x, p.y, p.width, p.height, gBench.outline);
            gBench.outlineWidth = learnt ? GraphicsScreenWidth() : 0;
        }
        if (blink && i == fly.selected && gBench.blink > 0 && (gBench.blink / 4) % 2 == 1) continue;
        WrappedDraw(m->picture, p.x, p.y, p.width, p.height, StyleOf(fly.layers[i], *m, p));
    }
}

void DrawStatus() {
    const TiedFly& fly = gBench.fly;
    char line[96];
    if (!gBench.view.message.empty()) {
        DrawText(gBench.view.message.c_str(), kStatusX, kStatusY, 1);
        return;
    }
    if (fly.count == 0) {
        DrawText("Choose a hook to begin.", kStatusX, kStatusY, 1);
        return;
    }
    const TyingMaterial* m = material(fly.layers[fly.selected].material);
    std::snprintf(line, sizeof line, "%d of %d: %s", fly.selected + 1, fly.count,
                  m ? m->description.c_str() : "");
    DrawText(line, kStatusX, kStatusY, 1);
}

void DrawNameDialog() {
    DrawText("Type a name for your new fly:", kQuestionX, kQuestionY, 1);
    const std::string& name = gBench.view.name;
    DrawText(name.c_str(), kQuestionX, kNameY, 1);
    if ((TickCount() / kCursorBlinkMs) % 2 == 0)
        DrawText("_", kQuestionX + static_cast<int>(name.size()) * FontGlyphWidth(), kNameY, 1);
}

// ---------------------------------------------------------------------------
// Input.

void ChooseListItem(int index) {
    BenchView& v = gBench.view;
    if (index < 0 || index > v.listCount) return;
    if (index == v.listCount) {  // Cancel
        CloseList();
        return;
    }
    if (v.list == kBenchSubtypeList) {
        ListMaterials(v.listKind, v.listItems[index], v.listItems[index]);
        return;
    }
    const int added = addTyingLayer(gBench.fly, v.listItems[index], Outline());
    if (added >= 0) {
        Select(added);
        v.message.clear();
    } else if (gBench.fly.count == 0) {
        v.message = "Choose a hook first.";
    } else {
        v.message = "The fly has all the layers it can hold.";
    }
    CloseList();
}

void Edit(int button) {
    const int before = gBench.fly.selected;
    editTyingLayer(gBench.fly, button, Outline());
    if (gBench.fly.selected != before || button == kBenchNextButton || button == kBenchPrevButton)
        Select(gBench.fly.selected);
    gBench.view.message.clear();
}

// The fly's name is done: on to what it imitates, unless nothing usable was typed.
void FinishName() {
    BenchView& v = gBench.view;
    v.name = Trimmed(v.name);
    if (tiedFlyFolder(v.name).empty()) return;
    OpenImitationDialog();
}

void SaveAs(int foodType) {
    BenchView& v = gBench.view;
    const std::string folder = tiedFlyFolder(v.name);
    if (folder.empty()) return;
    const std::string compact = folder.substr(std::strlen(kTiedFolderPrefix));
    const bool saved = saveTiedFly(compact, v.name, foodType);
    v.message = saved ? "Saved " + v.name + "." : "The fly could not be saved.";
    BackToDesk();
}

void NamingKey(int code) {
    BenchView& v = gBench.view;
    if (code == 0) return;
    if (code == kCodeEnter || code == kCodeKeypadEnter) {
        FinishName();
        return;
    }
    if (code == kCodeEscape) {
        BackToDesk();
        return;
    }
    if (code == kCodeBackspace || code == kCodeDelete) {
        if (!v.name.empty()) v.name.pop_back();
        return;
    }
    char c = KeyCodeCharacter(code);
    if (code == kCodeMinus) c = '-';
    if (code == kCodeApostrophe) c = '\'';
    // Shift as it was when the key went down: a quick capital is over before the frame polls.
    if (c >= 'a' && c <= 'z' && KeyPressShifted()) c = static_cast<char>(c - 'a' + 'A');
    if (!NameCharacter(c) || static_cast<int>(v.name.size()) >= kMaxTiedFlyName) return;
    v.name += c;
}

// A click on a button that acts once.
bool Press(int button) {
    BenchView& v = gBench.view;
    switch (v.mode) {
        case kBenchHelp:
            if (button == kBenchPage1Button || button == kBenchPage2Button)
                ShowHelpPage(button == kBenchPage1Button ? 1 : 2);
            if (button == kBenchOkButton) BackToDesk();
            return false;
        case kBenchNaming:
            if (button == kBenchOkButton) FinishName();
            if (button == kBenchListButton) BackToDesk();
            return false;
        case kBenchImitation:
            if (button >= kBenchListButton && button < kBenchListButton + kFoodTypeCount)
                SaveAs(button - kBenchListButton);
            else if (button == kBenchDontKnowButton)
                SaveAs(foodTypeFromKey("MISC_FLOATER"));
            return false;
        default:
            break;
    }
    if (button >= kBenchKindButton && button < kTyingKindCount) {
        OpenKind(button);
        return false;
    }
    if (button >= kBenchListButton) {
        ChooseListItem(button - kBenchListButton);
        return false;
    }
    switch (button) {
        case kBenchSaveButton:
            if (gBench.fly.count > 0) OpenNameDialog();
            return false;
        case kBenchQuitButton:
            return true;
        case kBenchHelpButton:
            ShowHelpPage(v.helpPage);
            return false;
        default:
            if (button >= kBenchLeftButton && button <= kBenchResetButton) Edit(button);
            return false;
    }
}

// The editing button the arrow keys stand for this frame, or -1.
int KeyButton(uint32_t keys) {
    const bool shift = (keys & kKeyShift) != 0;
    if (keys & kKeyLeft) return shift ? kBenchNarrowerButton : kBenchLeftButton;
    if (keys & kKeyRight) return shift ? kBenchWiderButton : kBenchRightButton;
    if (keys & kKeyUp) return shift ? kBenchTallerButton : kBenchUpButton;
    if (keys & kKeyDown) return shift ? kBenchShorterButton : kBenchDownButton;
    return -1;
}

void RefreshFlyBoxes() {
    freeFlyCatalogue();
    buildFlyCatalogue(GameSettings().flyFilter);
}

}  // namespace

void openTyingBench() {
    resetTyingBench();
    EraseScreen();
    LoadBackground1(kDeskPicture, 0, 0, 0, 0);
    LoadPointer(kPointerPicture);
    // The font takes the first free picture slot, so it goes in before the
    // materials and the vice.
    SetFont(kBenchFont, 16, 28, "", 1);
    loadTyingMaterials();
    RegisterImage(kViceSlot, kVicePicture, kViceSlot, 1);
    LoadImage(kViceSlot);
    LoadFixedButtons();
    ShowModeButtons();
    SetPointerBounds(0, 0, GraphicsScreenWidth(), GraphicsScreenHeight());
    ClearClicks();
}

bool tyingBenchInput(uint32_t keys) {
    BenchView& v = gBench.view;
    int x = 0, y = 0;
    const bool clicked = TakeClick(x, y);
    const int clickedButton = clicked ? ButtonAt(x, y) : -1;

    if (v.mode == kBenchNaming) {
        // Every key typed since the last frame, in order, until one ends the naming.
        for (int code = KeyPress(); code != 0 && v.mode == kBenchNaming; code = KeyPress()) NamingKey(code);
        if (v.mode != kBenchNaming) return false;
    }

    // Buttons held down (or the arrow keys) act on every frame, the colours
    // on every sixth.
    int held = -1;
    if (v.mode == kBenchBuilding) {
        if (ButtonHeld()) held = ButtonAt(PointerX(), PointerY());
        if (!ContinuousButton(held)) held = KeyButton(keys);
        if (!ContinuousButton(held)) held = -1;
    }
    if (held >= 0) {
        gBench.heldFrames = held == gBench.heldButton ? gBench.heldFrames + 1 : 0;
        if (!ColourButton(held) || gBench.heldFrames % kColourRepeat == 0) Edit(held);
    }
    const bool heldThisClick = held >= 0 && held == clickedButton;
    gBench.heldButton = held;
    if (held < 0) gBench.heldFrames = 0;

    if (v.mode == kBenchBuilding) {
        const int key = KeyPress();
        if (key == kCodePageUp) Edit(kBenchPrevButton);
        if (key == kCodePageDown) Edit(kBenchNextButton);
        if (key == kCodeDelete) Edit(kBenchRemoveButton);
    }

    if (clickedButton < 0 || heldThisClick) return false;
    PlayEffect(SoundEffect::Click, false);
    if (!Press(clickedButton)) return false;
    RefreshFlyBoxes();
    return true;
}

void drawTyingBench() {
    const BenchView& v = gBench.view;
    const int px = PointerX(), py = PointerY();
    if (v.mode == kBenchHelp) {
        DrawBackground2();
        DrawButtons(px, py);
        DrawPointer(px, py);
        Flip();
        return;
    }
    DrawBackground1();
    if (v.mode != kBenchImitation) {
        DrawFly(true);
        DrawImage(kViceSlot, kViceTipX - kViceTipInPictureX, kViceTipY - kViceTipInPictureY, 0, 0, 0, 0);
    }
    if (v.mode == kBenchBuilding) DrawStatus();
    if (v.mode == kBenchNaming) DrawNameDialog();
    if (v.mode == kBenchImitation) DrawText("What does your new fly imitate?", kQuestionX, kQuestionY, 1);
    DrawButtons(px, py);
    DrawPointer(px, py);
    Flip();
    if (gBench.blink > 0) --gBench.blink;
}

std::string tiedFlyFolder(std::string_view typedName) {
    std::string compact;
    for (char c : typedName) {
        if (!NameCharacter(c)) return {};
        if (c != ' ') compact += c;
    }
    if (compact.empty() || typedName.size() > static_cast<size_t>(kMaxTiedFlyName)) return {};
    return kTiedFolderPrefix + compact;
}

bool saveTiedFly(std::string_view name, std::string_view typedName, int foodType) {
    const std::string folderName = kTiedFolderPrefix + std::string(name);
    if (name.empty() || tiedFlyFolder(name) != folderName || !BackBuffer()) return false;
    const TiedFlyBuoyancy b = tiedFlyBuoyancy(gBench.fly, foodType);
    const FoodTypeInfo* type = foodTypeInfo(b.foodType);
    if (!type) return false;

    // The fly alone on one flat colour: the saved pictures are cut to what
    // differs from it.
    Surface& screen = *BackBuffer();
    uint16_t flat = Rgb565From888(216, 214, 204);
    if (const Surface* desk = Background1();
        desk && desk->width > kSaveReferenceX && desk->height > kSaveReferenceY)
        flat = desk->row(kSaveReferenceY)[kSaveReferenceX];
    FillRectangle(kSaveScanLeft, kSaveScanTop, kSaveReferenceX + 1, kSaveScanBottom + 1, flat);
    DrawFly(false);

    const std::string folder = "flies\\" + folderName;
    if (!MakeFolder(folder)) return false;
    const int centre = gBench.fly.hookY;
    struct Picture {
        const char* file;
        SaveRegionOptions options;
    };
    // Square pictures with the shank across the middle: the fishing screen
    // draws a fly's picture centred on the fly in a square of its width.
    const Picture pictures[] = {
        {"big.bmp", {2, centre, 1, 0, false, true}},     {"right.bmp", {2, centre, 2, 0, false, true}},
        {"left.bmp", {2, centre, 2, 0, true, true}},     {"hang.bmp", {2, centre, 2, -1, false, true}},
        {"preview.bmp", {2, centre, 2, 0, false, true}},
    };
    bool ok = true;
    for (const Picture& p : pictures) ok = ok && SaveRegionOf(screen, folder + "\\" + p.file, p.options);

    if (ok) {
        char text[512];
        std::snprintf(
            text, sizeof text,
            "VC=%d\nPATTERN = %.*s\nFLOATING = %d\nSINK RATE = %d\nIMAGE NAME = right.bmp\nRVC = %d\n"
            "IMAGE ANGLE = 90\nIMAGE NAME = left.bmp\nRVC = %d\nIMAGE ANGLE = 270\nTYPE = %.*s\n"
            "SMALLEST SIZE = 24\nLARGEST SIZE = 2\nHOOK GAP = 23\nBIG HOOK GAP = 47\n",
            Rand(), static_cast<int>(typedName.size()), typedName.data(), b.floating, b.sinkRate,
            validationCode(folder + "\\right.bmp"), validationCode(folder + "\\left.bmp"),
            static_cast<int>(type->keyName.size()), type->keyName.data());
        ok = WriteFileSafely(folder + "\\fly.def", text);
    }
    if (!ok) {
        // Half a fly is no fly: what was written goes again.
        for (const Picture& p : pictures) RemoveFile(folder + "\\" + p.file);
        RemoveFile(folder + "\\fly.def");
    }
    return ok;
}

const TiedFly& benchFly() {
    return gBench.fly;
}

TiedFly& benchFlyForTests() {
    return gBench.fly;
}

const BenchView& benchView() {
    return gBench.view;
}

int benchListButton(std::string_view caption) {
    for (int i = 0; i < gBench.view.listCount; ++i)
        if (ListCaption(i) == caption) return kBenchListButton + i;
    return -1;
}

HookOutline benchHookOutline() {
    return Outline();
}

bool benchButtonAt(int button, int& x, int& y) {
    if (!ButtonVisible(button)) return false;
    const ButtonSlot& b = ButtonSlotAt(button);
    x = b.x;
    y = b.y;
    return true;
}

void resetTyingBench() {
    gBench.fly = TiedFly{};
    gBench.view = BenchView{};
    std::fill(std::begin(gBench.outline), std::end(gBench.outline), -1);
    gBench.outlineWidth = 0;
    gBench.blink = 0;
    gBench.heldButton = -1;
    gBench.heldFrames = 0;
}
