#pragma once
// The sign-in screen: the players whose profiles ("<name>.set") lie in the
// program folder, a new player typed in with the keyboard, and deleting a
// profile. Signing in loads the player's options and tackle and goes to the
// main menu. Three reserved player names switch the hidden testing modes on.
#include <string_view>

inline constexpr int kMaxProfiles = 10;
inline constexpr int kProfileNameBytes = 26;  // 25 characters and the terminator
inline constexpr int kTypedNameLength = 24;   // a typed name keeps this many characters

// Button numbers; the names are buttons kSignInFirstNameButton onwards.
enum : int {
    kSignInNewPlayerButton = 0,
    kSignInNameDoneButton = 1,
    kSignInDeleteButton = 2,
    kSignInConfirmDeleteButton = 3,
    kSignInCancelButton = 4,
    kSignInCancelDeleteButton = 5,
    kSignInFirstNameButton = 6,
};

// The profile list as the screen holds it. It is read again every time the
// screen sets itself up.
struct SignInList {
    char names[kMaxProfiles][kProfileNameBytes] = {};
    int count = 0;        // entries in use; the entry being typed counts
    int signedIn = -1;    // the entry signed in last
    bool typing = false;  // a new name is being typed into the last entry
    bool deleteMode = false;
    int selection = -1;  // the entry chosen for deletion, -1 for none
};
const SignInList& CurrentSignInList();

// The state machine's routines for the screen.
void SignInInput();
void SignInDraw();

// One key press (a KeyPress code) applied to the name being typed; nothing
// when no name is being typed.
void SignInKey(int code);

// Signs entry k in: reads its profile and tackle, sets the hidden modes
// from its name, shows their notice when they are on (the text notice when
// the name was finished with the enter key) and goes to the main menu.
void SignInProfile(int k, bool textNotice = false);
// The starting options and tackle for the new player in the last entry:
// writes the player's profile, "settings.txt" and "equip.dat".
void NewProfileDefaults();
// Sets the hidden modes from a player name; instantTake, once on, stays on.
void CheckCheatName(std::string_view name);

// The name as it is typed: cut to 24 characters, upper case at the start
// and after every space, lower case elsewhere.
void CapitaliseTypedName(char* name);

// The main menu's drawing, run at once after a sign-in so the menu is up
// without waiting for the next frame. Null (the default) leaves it to the
// next frame.
void SetSignInMenuDraw(void (*draw)());

// Waits for a key after the hidden-mode notice. The default waits for a
// key press (and gives up when the input is gone or the program quits);
// tests install their own. Null restores the default.
void SetSignInNoticeWait(void (*wait)());

// An empty list, nothing signed in, the default wait, no menu hook (tests).
void ResetSignInState();
