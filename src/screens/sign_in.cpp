/*
 * Runs the page where a player picks, types or deletes a profile. A draw that finds the page not
 * set up reads the list from the profile files and builds the buttons; later draws start from a
 * saved picture of the page and add what changes. SignInInput turns a click into a change of list
 * and buttons, and feeds typed keys to the last entry. Typing and deleting are modes of one shared
 * list, and the visible buttons must match the mode. Picking a name, or finishing an acceptable
 * new one, ends in SignInProfile, which loads the player and leaves for the main menu.
 */
#include "screens/sign_in.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "content/def_file.h"
#include "content/equipment.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/translations.h"
#include "fish/tackle.h"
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

namespace {

// Design coordinates of a 1024-wide screen.
constexpr int kLeftColumnX = 312;
constexpr int kRightColumnX = 412;
constexpr int kUpperRowY = 570;
constexpr int kLowerRowY = 640;
constexpr int kNameTop = 70;
// The tenth name starts at 70 + 50 * 9 = 520, which keeps the column above the upper button row at
// 570.
constexpr int kNameStep = 50;
constexpr int kNameTextDx = 8;
constexpr int kNameTextDy = 12;
constexpr int kSignInPictureX = 112;
// Where the pointer goes on the cancel button once a profile is chosen for
// deletion, so that a second click at the same spot cancels.
constexpr int kCancelPointerDx = 150;
constexpr int kCancelPointerDy = 25;
// The tick count divided by this is odd while the cursor shows: ticks 200 to 399 show it, 400 to
// 599 do not.
constexpr uint32_t kCursorBlinkMs = 200;

constexpr int kNoticeSlot = 0;
constexpr int kSignInSlot = 1;
constexpr int kNoticeX = 312;
constexpr int kNoticeY = 284;
constexpr int kNoticeTextX = 320;

// What a reserved name switches. The first two flags are copied as they stand, so false switches a
// mode off; a false instantTake leaves that mode as it was.
struct Reserved {
    const char* name;
    bool cheatMode;
    bool largerFish;
    bool instantTake;
};
constexpr Reserved kReservedNames[] = {
    {"plumbox", true, false, false},
    {"tan whisker", true, true, false},
    {"row by elk", true, false, true},
};

// Declared ahead because SignInModule uses it as the initial value of noticeWait.
void WaitForKeyPressDefault();

struct SignInModule {
    SignInList list;
    bool firstDrawDone = false;  // background 1 holds the whole page
    int hovered = -1;
    // One byte longer than an entry, so a name of 25 characters still has room for the underscore
    // and the terminator.
    char drawn[kProfileNameBytes + 1] = {};  // the typed name with its cursor
    ScenicPictures pictures;
    void (*menuDraw)() = nullptr;
    void (*noticeWait)() = WaitForKeyPressDefault;
};
SignInModule gSignIn;

// Scales y coordinates and offsets as well as x, by the screen width alone, so the layout keeps
// its proportions. The division rounds down: at a width of 800, 312 becomes 243 and 570 becomes
// 445.
int ScaleX(int v) {
    return v * GraphicsScreenWidth() / 1024;
}

int NameButton(int k) {
    return kSignInFirstNameButton + k;
}

// Polls until a key arrives, and also gives up when the input needs initializing again or a quit
// has been posted, so that the notice cannot hold up the end of the program.
void WaitForKeyPressDefault() {
    int exitCode = 0;
    while (!InputNeedsInitialization() && !QuitPosted(exitCode)) {
        if (KeyPress() != 0) return;
        SleepMs(1);
    }
}

// A profile is listed only when its name leads back to the very file it was
// read from: deleting the entry or signing in with it then touches that file
// and no other, whatever the name holds ("../", slashes, only dots...).
bool NameNamesFile(const std::string& name, const std::string& file) {
    // A file that resolves to an empty path is refused, otherwise two failed lookups would compare
    // as equal.
    const std::string own = ResolveRead(file);
    return !own.empty() && ResolveRead(ProfileFileName(name)) == own;
}

// Ignores case, as TakenByAnother does for a typed name.
bool ListedAlready(const SignInList& list, const std::string& name) {
    for (int k = 0; k < list.count; ++k)
        if (equalNoCase(list.names[k], name)) return true;
    return false;
}

// The first line of every "*.set" file, at most ten.
void ReadProfileList() {
    SignInList& list = gSignIn.list;
    // The old entries are not wiped; the count alone decides which are in use.
    list.count = 0;
    for (const std::string& file : ListFolder("*.set", ListKind::Files)) {
        if (list.count >= kMaxProfiles) break;
        DefFile def;
        if (!def.openRead(file)) continue;
        std::string name;
        const bool read = def.readLine(name, true);
        def.close();
        if (!read) continue;
        trimNonPrintable(name);
        // Tested after trimming. A name of 25 bytes fits with its terminator; one of 26 is skipped
        // rather than cut, since a cut name would lead to another file.
        if (name.empty() || name.size() >= kProfileNameBytes) continue;
        if (ListedAlready(list, name) || !NameNamesFile(name, file)) continue;
        std::memcpy(list.names[list.count], name.c_str(), name.size() + 1);
        ++list.count;
    }
}

// Loads the same picture into both backgrounds. Background 2 stays bare for full redraws and for
// the hidden-mode notice, while DrawPage later saves the finished page into background 1. Without
// scenic pictures both take the menu picture, which also keeps the remainder below from dividing
// by zero.
void LoadBackgrounds() {
    SeedRandFromClock();
    loadScenicPictures(gSignIn.pictures);
    const ScenicPictures& p = gSignIn.pictures;
    if (p.count == 0) {
        LoadBackground1("menu\\menu.jpg", 0, 0, 0, 0);
        LoadBackground2("menu\\menu.jpg", 0, 0, 0, 0);
        return;
    }
    char path[300];
    std::snprintf(path, sizeof path, "pictures\\%s", p.names[static_cast<size_t>(Rand()) % p.count].c_str());
    LoadBackground1(path, 30, 120, 120, 120);
    LoadBackground2(path, 30, 120, 120, 120);
}

// Needs the list to be read already. Some buttons share a spot: name-done with confirm-delete, and
// delete with cancel. The modes must therefore never show both of a pair, and the page starts with
// the buttons of the typing and deleting modes hidden.
void LoadButtons() {
    const SignInList& list = gSignIn.list;
    const int left = ScaleX(kLeftColumnX), right = ScaleX(kRightColumnX);
    const int upper = ScaleX(kUpperRowY), lower = ScaleX(kLowerRowY);
    LoadButton("buttons\\newu.bmp", "", right, upper, kSignInNewPlayerButton, 1);
    LoadButton("buttons\\typename.bmp", "", left, upper, kSignInNameDoneButton, 1);
    if (list.count > 0) LoadButton("buttons\\delete.bmp", "", right, lower, kSignInDeleteButton, 1);
    LoadButton("buttons\\deleteconf.bmp", "", left, upper, kSignInConfirmDeleteButton, 1);
    LoadButton("buttons\\cancel.bmp", "", right, lower, kSignInCancelButton, 1);
    LoadButton("buttons\\delcancel.bmp", "", left, lower, kSignInCancelDeleteButton, 1);
    for (int n :
         {kSignInNameDoneButton, kSignInConfirmDeleteButton, kSignInCancelButton, kSignInCancelDeleteButton})
        HideButton(n);
    if (list.count >= kMaxProfiles) HideButton(kSignInNewPlayerButton);
    // The unused name buttons are loaded too, but hidden, so StartTyping just has to show the next
    // one.
    for (int k = 0; k < kMaxProfiles; ++k) {
        LoadButton("buttons\\nameblank.bmp", "", left, ScaleX(kNameTop + kNameStep * k), NameButton(k), 1);
        if (k >= list.count) HideButton(NameButton(k));
    }
}

void DrawPage();

// The order matters. ResetScreens comes first because it frees pictures and buttons and clears the
// set-up flags; the list is read before the buttons that depend on its count; the flag is set
// after the reset that would clear it.
void SetUpSignIn() {
    ResetScreens();
    ReadProfileList();
    LoadBackgrounds();
    LoadButtons();
    LoadPointer("images\\pointer.bmp");
    SetMenuFont();
    RegisterImage(kSignInSlot, "images\\signin.bmp", kSignInSlot, 1);
    Preload(0, 2);
    MarkScreenSetUp(kScreenSignIn);
    gSignIn.firstDrawDone = false;
    DrawPage();
    // Drops clicks made while the page was loading, before the player could see what they would
    // hit.
    ClearClicks();
}

void DrawName(int k) {
    DrawText(gSignIn.list.names[k], ScaleX(kLeftColumnX + kNameTextDx),
             ScaleX(kNameTop + kNameTextDy + kNameStep * k), 1);
}

// Works in two ways. With firstDrawDone false it builds the whole page on background 2 and saves
// it as background 1. Otherwise it starts from that saved page and adds the hovered button, its
// name, the name being typed and the pointer. Code that shows or hides buttons has to clear
// firstDrawDone for the saved page to follow.
void DrawPage() {
    SignInModule& m = gSignIn;
    const SignInList& list = m.list;
    const bool first = !m.firstDrawDone;
    // A full redraw uses a position off the screen, so that no button is saved in its hovered
    // look.
    const int px = first ? -1 : PointerX(), py = first ? -1 : PointerY();
    if (first) {
        DrawBackground2();
        DrawImage(kSignInSlot, ScaleX(kSignInPictureX), 0, 0, 0, ImageWidth(kSignInSlot),
                  ImageHeight(kSignInSlot));
        DrawButtons(px, py);
        m.hovered = -1;
    } else {
        DrawBackground1();
        m.hovered = DrawHovered(px, py);
    }
    // The entry being typed is the last one; -1 matches no entry.
    const int typed = list.typing ? list.count - 1 : -1;
    for (int k = 0; k < list.count; ++k) {
        if (!ButtonVisible(NameButton(k))) continue;
        if (k == typed && !first) {
            // The name being typed, with a blinking cursor.
            std::snprintf(m.drawn, sizeof m.drawn, "%s%s", list.names[k],
                          (TickCount() / kCursorBlinkMs) % 2 ? "_" : "");
            DrawText(m.drawn, ScaleX(kLeftColumnX + kNameTextDx),
                     ScaleX(kNameTop + kNameTextDy + kNameStep * k), 1);
        } else if (first || m.hovered == NameButton(k)) {
            // A hovered button is drawn over the saved page, so its name has to be drawn on top
            // again.
            DrawName(k);
        }
    }
    if (first) {
        // Saved before the pointer is drawn, otherwise a copy of the pointer would stay in the
        // page on later frames.
        SaveBackground1();
        m.firstDrawDone = true;
    }
    DrawPointer(px, py);
    Flip();
}

bool SameFileName(const char* a, const char* b) {
    return equalNoCase(PlayerFileName(a), PlayerFileName(b));
}

// Another entry already has this name, or a file name that the file system
// would take for the same file (Annlee and Ann Lee are both AnnLee.set).
bool TakenByAnother(int entry) {
    const SignInList& list = gSignIn.list;
    for (int k = 0; k < list.count; ++k) {
        if (k == entry) continue;
        if (equalNoCase(list.names[k], list.names[entry]) || SameFileName(list.names[k], list.names[entry]))
            return true;
    }
    return false;
}

void ShowNewPlayerWhenRoom() {
    if (gSignIn.list.count < kMaxProfiles) ShowButton(kSignInNewPlayerButton);
}

void ShowDeleteWhenProfiles() {
    if (gSignIn.list.count > 0) ShowButton(kSignInDeleteButton);
}

// Ends the typing by Enter or by the done button. The last entry is trimmed and then either
// dropped, when it is empty or taken, or given its starting profile and signed in. byEnter goes on
// to SignInProfile, where it selects the text notice.
void FinishTyping(bool byEnter) {
    SignInList& list = gSignIn.list;
    if (!list.typing || list.count <= 0) return;
    list.typing = false;
    const int entry = list.count - 1;
    // The delete button is there when a profile other than the new one is.
    if (entry > 0) ShowButton(kSignInDeleteButton);
    HideButton(kSignInCancelButton);
    HideButton(kSignInNameDoneButton);
    if (byEnter) HideButton(kSignInCancelDeleteButton);
    std::string name = list.names[entry];
    trimSpaces(name);
    // Trimming can only shorten the name, so it fits back into the entry.
    std::memcpy(list.names[entry], name.c_str(), name.size() + 1);
    if (name.empty() || TakenByAnother(entry)) {
        HideButton(NameButton(entry));
        list.names[entry][0] = '\0';
        // The entry is the last one, so lowering the count removes it without moving others.
        --list.count;
        ShowNewPlayerWhenRoom();
    } else {
        // Signed in: the main menu's buttons are up now, not the page's.
        NewProfileDefaults();
        CheckCheatName(name);
        SignInProfile(entry, byEnter);
    }
}

// Opens an empty entry at the end of the list and counts it at once. SignInKey, FinishTyping and
// Cancel rely on this: they reach the typed name as entry count - 1. With 3 profiles the new name
// goes into entry 3 and the count becomes 4.
void StartTyping() {
    SignInList& list = gSignIn.list;
    if (list.typing || list.deleteMode || list.count >= kMaxProfiles) return;
    list.typing = true;
    HideButton(kSignInNewPlayerButton);
    HideButton(kSignInDeleteButton);
    ShowButton(kSignInCancelButton);
    ShowButton(kSignInNameDoneButton);
    list.names[list.count][0] = '\0';
    ShowButton(NameButton(list.count));
    ++list.count;
}

void StartDeleting() {
    SignInList& list = gSignIn.list;
    list.deleteMode = true;
    // With nothing chosen yet, ConfirmDelete does nothing until ChooseName has set an entry.
    list.selection = -1;
    HideButton(kSignInNewPlayerButton);
    HideButton(kSignInDeleteButton);
    HideButton(kSignInCancelButton);
    ShowButton(kSignInCancelDeleteButton);
}

// Removes the file but does not edit the list. ResetScreens clears the set-up flag, so the next
// SignInDraw reads the folder again; a file that could not be removed shows up again then.
void ConfirmDelete() {
    SignInList& list = gSignIn.list;
    if (!list.deleteMode || list.selection < 0 || list.selection >= list.count) return;
    // Done before ResetScreens, which releases the buttons.
    SetBlinking(NameButton(list.selection), 0);
    // A file already gone changes nothing but the list.
    RemoveFile(ProfileFileName(list.names[list.selection]));
    ResetScreens();
    list.selection = -1;
    list.deleteMode = false;
}

// Serves both cancel buttons and undoes whichever mode is on. Leaving the delete mode hides all
// buttons and shows the normal set; leaving the typing drops the last entry, so a count of 4 goes
// back to 3. With neither mode on nothing happens.
void Cancel() {
    SignInList& list = gSignIn.list;
    if (list.deleteMode) {
        if (list.selection >= 0) SetBlinking(NameButton(list.selection), 0);
        list.selection = -1;
        list.deleteMode = false;
        HideAllButtons();
        ShowNewPlayerWhenRoom();
        ShowDeleteWhenProfiles();
        for (int k = 0; k < list.count; ++k) ShowButton(NameButton(k));
    } else if (list.typing) {
        HideButton(NameButton(list.count - 1));
        list.names[list.count - 1][0] = '\0';
        --list.count;
        ShowNewPlayerWhenRoom();
        ShowDeleteWhenProfiles();
        HideButton(kSignInCancelButton);
        HideButton(kSignInCancelDeleteButton);
        HideButton(kSignInNameDoneButton);
        list.typing = false;
    }
}

// A name click signs in on the plain page, marks the entry in delete mode and is ignored while a
// name is being typed, as the last entry is then unfinished.
void ChooseName(int k) {
    SignInList& list = gSignIn.list;
    if (k < 0 || k >= list.count) return;
    if (list.deleteMode) {
        list.selection = k;
        SetBlinking(NameButton(k), 1);
        const ButtonSlot& cancel = ButtonSlotAt(kSignInCancelButton);
        SetPointer(cancel.x + ScaleX(kCancelPointerDx), cancel.y + ScaleX(kCancelPointerDy));
        // Clears the other names and the first cancel button away, leaving the chosen name,
        // confirm and cancel as the choices.
        HideAllButtons();
        ShowButton(NameButton(k));
        ShowButton(kSignInConfirmDeleteButton);
        ShowButton(kSignInCancelButton);
    } else if (!list.typing) {
        SignInProfile(k);
    }
}

// Shows which hidden modes are on and waits. It draws on background 2, so SignInProfile has to
// call it before ResetScreens frees the backgrounds.
void ShowHiddenModesNotice(bool textNotice) {
    const HiddenModes& h = Hidden();
    // An outing marked as no cheating gets the plain notice even when larger fish are switched on.
    const bool larger = h.largerFish && !CurrentVisit().outing.noCheating;
    EraseScreen();
    DrawBackground2();
    if (textNotice) {
        if (FontSlot() == kNoFontSlot) SetMenuFont();
        const int x = ScaleX(kNoticeTextX);
        DrawText("Cheating mode activated.", x, ScaleX(200), 1);
        if (larger) DrawText("Larger fish selected.", x, ScaleX(300), 1);
        DrawText("Press space bar to continue.", x, ScaleX(400), 1);
    } else {
        const char* picture = larger ? "images\\cheatl.bmp" : "images\\cheat.bmp";
        // If the picture cannot be registered or loaded, the bare background is shown and the wait
        // still follows.
        if (RegisterImage(kNoticeSlot, picture, kNoticeSlot, 1) && LoadImage(kNoticeSlot))
            DrawImage(kNoticeSlot, ScaleX(kNoticeX), ScaleX(kNoticeY), 0, 0, ImageWidth(kNoticeSlot),
                      ImageHeight(kNoticeSlot));
    }
    Flip();
    if (gSignIn.noticeWait) gSignIn.noticeWait();
}

}  // namespace

const SignInList& CurrentSignInList() {
    return gSignIn.list;
}

// Handles at most one click a frame, then the waiting keys. The click goes first, so a click that
// opens a new entry lets keys already waiting go into it in the same frame.
void SignInInput() {
    int x = 0, y = 0;
    if (TakeClick(x, y)) {
        PlayEffect(SoundEffect::Click, false);
        const int button = ButtonAt(x, y);
        switch (button) {
            case kSignInNewPlayerButton:
                StartTyping();
                break;
            case kSignInNameDoneButton:
                FinishTyping(false);
                break;
            case kSignInDeleteButton:
                StartDeleting();
                break;
            case kSignInConfirmDeleteButton:
                ConfirmDelete();
                break;
            case kSignInCancelButton:
            case kSignInCancelDeleteButton:
                Cancel();
                break;
            default:
                if (button >= kSignInFirstNameButton && button < kSignInFirstNameButton + kMaxProfiles)
                    ChooseName(button - kSignInFirstNameButton);
                break;
        }
        // The click may have changed buttons or names, so the saved page is out of date and the
        // next draw builds it again.
        gSignIn.firstDrawDone = false;
    }
    // Every key typed since the last frame, in order; Enter ends the typing.
    while (gSignIn.list.typing) {
        const int code = KeyPress();
        if (code == 0) break;
        SignInKey(code);
    }
}

void SignInDraw() {
    if (!ScreenSetUp(kScreenSignIn)) {
        SetUpSignIn();
        // SetUpSignIn has already drawn and flipped this frame.
        return;
    }
    DrawPage();
}

// Works in place on plain ASCII letters, with the character before deciding the case: "ann LEE"
// becomes "Ann Lee". A character other than a space ends the start of a word, so the letter after
// a digit is made lower case.
void CapitaliseTypedName(char* name) {
    if (std::strlen(name) > static_cast<size_t>(kTypedNameLength)) name[kTypedNameLength] = '\0';
    bool upper = true;
    for (char* c = name; *c; ++c) {
        const char ch = *c;
        if (ch >= 'a' && ch <= 'z' && upper) *c = static_cast<char>(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z' && !upper) *c = static_cast<char>(ch - 'A' + 'a');
        upper = ch == ' ';
    }
}

void SignInKey(int code) {
    SignInList& list = gSignIn.list;
    if (!list.typing || list.count <= 0 || code == 0) return;
    char* name = list.names[list.count - 1];
    size_t length = std::strlen(name);
    if (code == kCodeBackspace || code == kCodeDelete) {
        if (length > 0) name[length - 1] = '\0';
    } else if (code == kCodeEnter) {
        FinishTyping(true);
        // The entry has been signed in or dropped by now, so it must not be changed below.
        return;
    } else if (const char letter = KeyCodeCharacter(code);
               letter == ' ' || (letter >= 'a' && letter <= 'z')) {
        // The entry holds 25 characters; the cut below keeps 24.
        if (length + 1 < static_cast<size_t>(kProfileNameBytes)) {
            // At a length of 24 the letter still goes in at index 24 with the terminator at 25,
            // the last byte; the cut to 24 then removes it again.
            name[length] = letter;
            name[length + 1] = '\0';
        }
    }
    CapitaliseTypedName(name);
}

// The player's name goes into the settings first, as the profile, the tackle and the hidden modes
// are found by it. An entry number outside the list changes nothing.
void SignInProfile(int k, bool textNotice) {
    SignInList& list = gSignIn.list;
    if (k < 0 || k >= list.count) return;
    list.signedIn = k;
    Settings& settings = GameSettings();
    settings.playerName = list.names[k];
    ReadSettings(ProfileFileName(settings.playerName));
    // A profile that cannot be written leaves the options in memory.
    WriteSettings(0);

    Tackle& tackle = GameTackle();
    loadPlayerEquipment(settings.playerName, tackle);
    // The player's tackle also becomes the current equipment file.
    saveEquipment(kEquipmentFile, tackle);

    CheckCheatName(settings.playerName);
    if (Hidden().cheatMode) ShowHiddenModesNotice(textNotice);

    // Has no effect when the program began quitting during the notice, as GoToScreen keeps that
    // state.
    GoToScreen(kScreenMainMenu);
    list.typing = false;
    // Comes before the menu hook: the menu must find its set-up flag clear to build its own
    // buttons in place of this page's.
    ResetScreens();
    if (gSignIn.menuDraw) gSignIn.menuDraw();
}

// Expects the new player in the last entry and must run before SignInProfile, which reads back the
// profile written here. Options and tackle fields not set here keep the values they had in memory.
void NewProfileDefaults() {
    SignInList& list = gSignIn.list;
    if (list.count <= 0) return;
    Settings& s = GameSettings();
    s.skill = 0;
    s.hasFished = 0;
    s.advice = 1;
    s.lineVisibility = 1;
    s.music = 1;
    s.newUser = 1;
    list.signedIn = list.count - 1;
    s.playerName = list.names[list.signedIn];
    WriteSettings(0);

    // The fly's folder and the fly box stay as they were.
    Tackle& t = GameTackle();
    t.flyBoxPage = 0;
    t.flySlot = kNewPlayerFlySlot;
    t.hookSize = 10;
    t.leaderLength = 90;
    t.tippetX = 5;
    t.splitShot = 0;
    t.indicatorDistance = 0;
    t.rodLength = 102;
    t.rodWeight = 6;
    t.lineKind = kFloatingLineKind;
    saveEquipment(kEquipmentFile, t);
}

// Clears the first two modes before looking, so an ordinary name switches them off. The comparison
// ignores case because typed names are capitalised: "Tan Whisker" still matches and turns on cheat
// mode and larger fish.
void CheckCheatName(std::string_view name) {
    HiddenModes& h = Hidden();
    h.cheatMode = false;
    h.largerFish = false;
    for (const Reserved& r : kReservedNames) {
        if (!equalNoCase(name, r.name)) continue;
        h.cheatMode = r.cheatMode;
        h.largerFish = r.largerFish;
        if (r.instantTake) h.instantTake = true;
    }
}

void SetSignInMenuDraw(void (*draw)()) {
    gSignIn.menuDraw = draw;
}

void SetSignInNoticeWait(void (*wait)()) {
    // Null is replaced here, so the notice keeps a wait of some kind.
    gSignIn.noticeWait = wait ? wait : WaitForKeyPressDefault;
}

void ResetSignInState() {
    gSignIn.list = SignInList{};
    gSignIn.firstDrawDone = false;
    gSignIn.hovered = -1;
    gSignIn.pictures = ScenicPictures{};
    gSignIn.menuDraw = nullptr;
    gSignIn.noticeWait = WaitForKeyPressDefault;
}
