// The sign-in screen on the default pack, in a temporary program folder
// whose pack folders are links: the profiles, settings.txt and equip.dat the
// screen reads and writes are the test's own.
#include "screens/sign_in.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/equipment.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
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
#include "support/headless_screen.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What the hidden-mode notice showed while it waited for a key.
int gNoticeWaits = 0;
// Name found in image slot 0 during the latest wait. It is cleared before each use, so an empty
// text means that no notice came up.
std::string gNoticePicture;

// Takes the place of the wait for a key, so a notice cannot block a test. It runs while the notice
// is up and copies the name in image slot 0 at that moment, which lets a test tell afterwards
// which picture was loaded.
void RecordNotice() {
    ++gNoticeWaits;
    gNoticePicture = ImageSlotAt(0).fileName;
}

// Splits at each newline and drops it. A newline at the end adds no empty line, but an empty line
// in the middle is kept: "2\n\n5\n" gives "2", "" and "5". An empty text gives no lines at all, so
// a test that indexes the result relies on the file having content.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The numbers come out in ascending order, so an expected list has to be written in that order
// too. The scan ends at the last possible name button.
std::vector<int> VisibleButtons() {
    std::vector<int> shown;
    for (int n = 0; n < kSignInFirstNameButton + kMaxProfiles; ++n)
        if (ButtonVisible(n)) shown.push_back(n);
    return shown;
}

// Fixture that runs the sign-in screen on a headless 1024 by 768 surface and a folder of its own.
// A test writes its profiles first, calls Open so that the screen reads them, then clicks or types
// and looks at the list, the buttons, the settings and the files left on disk.
class SignIn : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string pack = BROOKVANE_PACK_DIR;
        ASSERT_TRUE(fs::exists(pack + "/images/signin.bmp")) << "the content pack is missing";
        LinkPackInto(pack, folder.path());

        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768)) << SDL_GetError();
        ResetSoundForTests();
        StartSoundForTests(22050);
        PinRandSeed(7);
        // The state is cleared first and the host and the notice hook are set afterwards, so
        // nothing the resets do can undo them.
        ResetAll();
        ScreenHost host;
        // The screen code changes the current screen through this pointer, which is how a test
        // sees a finished sign-in by reading the member.
        host.screenState = &screen;
        SetScreenHost(host);
        SetSignInNoticeWait(RecordNotice);
        gNoticeWaits = 0;
        gNoticePicture.clear();
    }

    void TearDown() override {
        ResetAll();
        StopHeadlessScreen();
    }

    // The screens, settings, tackle and visit are global and outlive the fixture object. Clearing
    // them both before and after each test keeps one test's player from showing up in the next.
    static void ResetAll() {
        ResetSignInState();
        ResetScreensState();
        ResetSettingsState();
        ResetHiddenModes();
        ResetTackle();
        ResetEquipmentHooks();
        ResetVisit();
    }

    // A profile file: the player's name, then the option lines.
    void Profile(const std::string& file, const std::string& name, const std::string& options = "") {
        // The path is relative to the temporary folder, even after a test has moved the program
        // folder elsewhere. The name is not checked against the file name, so a test can write a
        // pair that does not match.
        folder.write(file, name + "\n" + options);
    }

    // The screen's first frame (its set-up) and one more.
    void Open() {
        // The number is set directly, which also brings a test back from the main menu. To have
        // the profiles read again after changing files, call ResetScreens first, so that the next
        // draw is a set-up frame once more.
        screen = kScreenSignIn;
        SignInDraw();
        SignInDraw();
    }

    // A click at the middle of a visible button, then the screen's input.
    void ClickButton(int n) {
        const ButtonSlot& b = ButtonSlotAt(n);
        // A failed ASSERT leaves only this helper, not the test that called it. The test goes on
        // with no click made, so later failures may follow from this one.
        ASSERT_TRUE(b.visible) << "button " << n;
        SetPointer(b.x + b.width / 2, b.y + b.height / 2);
        ClickHere();
    }
    // A click where the pointer is.
    void ClickHere() {
        // The mouse is read once after the press and once after the release, so that both states
        // are seen before SignInInput acts on the click.
        PushMouseButton(SDL_BUTTON_LEFT, true);
        ReadMouse();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ReadMouse();
        SignInInput();
        // A click may have signed the player in and left this screen, in which case no further
        // sign-in frame is drawn.
        if (screen == kScreenSignIn) SignInDraw();
    }

    // Hands the codes straight to SignInKey, past the keyboard reading, and draws no frame in
    // between.
    void Type(const std::vector<int>& codes) {
        for (int code : codes) SignInKey(code);
    }

    // Copies the list as it stands now. While a name is being typed it is the last entry, so
    // Names().back() is the text typed so far.
    std::vector<std::string> Names() const {
        const SignInList& list = CurrentSignInList();
        return std::vector<std::string>(list.names, list.names + list.count);
    }
    // Gives the position in the list, and kSignInFirstNameButton plus that position is the name's
    // button. Tests look it up instead of relying on the order in which the folder is listed. A
    // missing name records a failure and returns -1, and the test carries on with it.
    int Entry(const std::string& name) const {
        const std::vector<std::string> names = Names();
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) return static_cast<int>(k);
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }

    TempProgramFolder folder;
    // The headless screen is started on this surface. TearDown runs before the members are
    // destroyed, so that screen has stopped while the surface still exists.
    Surface back;
    int screen = kScreenSignIn;
};

// "Ann Lee" in key codes, and the same with spaces at both ends.
const std::vector<int> kAnnLee = {kCodeA, kCodeN, kCodeN, kCodeSpace, kCodeL, kCodeE, kCodeE};
const std::vector<int> kPaddedAnnLee = {kCodeSpace, kCodeSpace, kCodeA, kCodeN, kCodeN,
                                        kCodeSpace, kCodeL,     kCodeE, kCodeE, kCodeSpace};

TEST_F(SignIn, ListsAtMostTenProfilesAndThenOffersNoNewPlayer) {
    for (char c = 'a'; c <= 'k'; ++c) Profile(std::string("Angler") + c + ".set", std::string("Angler ") + c);
    Open();
    std::vector<std::string> expected;
    for (char c = 'a'; c <= 'j'; ++c) expected.push_back(std::string("Angler ") + c);
    EXPECT_EQ(Names(), expected);  // the eleventh file in listing order is left out
    std::vector<int> shown = {kSignInDeleteButton};
    for (int k = 0; k < kMaxProfiles; ++k) shown.push_back(kSignInFirstNameButton + k);
    EXPECT_EQ(VisibleButtons(), shown);

    // With one fewer the new-player button is back.
    fs::remove(folder.file("Anglerk.set"));
    // Removing only the eleventh file would leave ten and a full list. With this one gone too
    // there are nine, so the tenth name button, at offset 9, must be hidden.
    fs::remove(folder.file("Anglerj.set"));
    ResetScreens();
    Open();
    EXPECT_EQ(CurrentSignInList().count, 9);
    EXPECT_TRUE(ButtonVisible(kSignInNewPlayerButton));
    EXPECT_FALSE(ButtonVisible(kSignInFirstNameButton + 9));
}

TEST_F(SignIn, AnEmptyFolderOffersOnlyANewPlayer) {
    Open();
    EXPECT_TRUE(Names().empty());
    // With no profile to remove, the delete button is hidden as well.
    EXPECT_EQ(VisibleButtons(), std::vector<int>{kSignInNewPlayerButton});
}

// A name is listed only when it leads back to its own file: the names below
// that would name another file (or none) are left out, so that signing in
// or deleting can never touch any other file, inside the folder or out.
TEST_F(SignIn, ListsOnlyNamesThatLeadBackToTheirOwnFile) {
    struct Case {
        const char* file;
        std::string firstLine;
        bool listed;
    } cases[] = {
        {"AnnLee.set", "Ann Lee", true},
        {"Evil.set", "../Evil", true},             // made safe, it is Evil.set again
        {"Stranger.set", "../../Mallory", false},  // would be Mallory.set
        {"Slash.set", "a/b", false},               // would be ab.set
        {"Dots.set", "..", false},                 // nothing of it is usable
        {"Blank.set", "   ", false},
        {"Empty.set", "", false},
        {"Long.set", "Abcdefghijklmnopqrstuvwxyz", false},  // 26 characters
        {"Control.set", "\x01\x02", false},                 // nothing printable
    };
    for (const Case& c : cases) Profile(c.file, c.firstLine, "SKILL=EXPERT\n");
    Open();
    for (const Case& c : cases) {
        const std::vector<std::string> names = Names();
        const bool listed = std::find(names.begin(), names.end(), c.firstLine) != names.end();
        EXPECT_EQ(listed, c.listed) << c.file << " \"" << c.firstLine << "\"";
    }
    // The search above looks for the exact first line, so it would miss an entry listed under
    // changed text, such as the 26 letters cut to 24. The count catches that: only "Ann Lee" and
    // "../Evil" may be there.
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(SignIn, APathInANameIsShownButNeverLeavesTheFolder) {
    // The program runs in "inner"; a file named as the name says lies one
    // folder up.
    fs::create_directory(folder.file("inner"));
    LinkPackInto(BROOKVANE_PACK_DIR, folder.file("inner"));
    SetProgramFolder(folder.file("inner"));
    // The two files hold the same name but different skills, so the skill after signing in tells
    // which one was read: EXPERIENCED gives 1, while EXPERT would give 2.
    Profile("Evil.set", "../Evil", "SKILL=EXPERT\n");
    Profile("inner/Evil.set", "../Evil", "SKILL=EXPERIENCED\n");
    Open();
    ASSERT_EQ(Names(), std::vector<std::string>{"../Evil"});
    ClickButton(kSignInFirstNameButton);
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(GameSettings().skill, 1);  // read from inner/Evil.set, not ../Evil.set
    EXPECT_EQ(Lines(folder.read("Evil.set"))[1], "SKILL=EXPERT");
    EXPECT_EQ(Lines(folder.read("inner/Evil.set"))[0], "../Evil");
    EXPECT_TRUE(folder.exists("inner/settings.txt"));
    EXPECT_FALSE(folder.exists("settings.txt"));
}

TEST_F(SignIn, ADuplicateNameInOtherCaseIsListedOnce) {
    Profile("BobRoy.set", "Bob Roy");
    // Where the file system ignores case, this write replaces the first file and there is only one
    // name to find. Where it does not, there are two files and the list itself must drop one.
    // Which spelling remains is not fixed, so either is accepted.
    Profile("bobroy.set", "bob roy");
    Open();
    ASSERT_EQ(Names().size(), 1u);
    EXPECT_TRUE(Names()[0] == "Bob Roy" || Names()[0] == "bob roy") << Names()[0];
}

// Typed letters come from the key codes alone: shift and caps lock add
// nothing, and every key press leaves the name capitalised and cut to 24.
TEST_F(SignIn, TypingCapitalisesAndCutsTheName) {
    const std::vector<int> thirtyLetters(30, kCodeX);
    // The letter keys are spread over two cases because the first one already fills the name: 23
    // letters and one space make 24 characters, and a further key would be cut off.
    struct Case {
        const char* what;
        std::vector<int> codes;
        std::string name;
    } cases[] = {
        {"two words", kAnnLee, "Ann Lee"},
        {"shift and caps lock",
         {kCodeLeftShift, kCodeM, kCodeCapsLock, kCodeA, kCodeC, kCodeRightShift, kCodeK},
         "Mack"},
        {"digits and punctuation",
         {kCodeO, kCode1, kCodeApostrophe, kCodeSpace, kCodeC, kCodeO, kCodeMinus, kCodeN},
         "O Con"},
        {"backspace and delete",
         {kCodeA, kCodeB, kCodeC, kCodeBackspace, kCodeD, kCodeDelete, kCodeDelete},
         "A"},
        {"backspace on nothing", {kCodeBackspace, kCodeDelete, kCodeQ}, "Q"},
        {"the 24 character cut", thirtyLetters, "X" + std::string(23, 'x')},
        {"room again after a backspace",
         [&] {
             // The thirty letters have been cut to 24. The backspace leaves 23, the space takes
             // the 24th place and the Z falls past the cut, so the result is "X", 22 times "x" and
             // a space.
             std::vector<int> v = thirtyLetters;
             v.push_back(kCodeBackspace);
             v.push_back(kCodeSpace);
             v.push_back(kCodeZ);  // past the cut again
             return v;
         }(),
         "X" + std::string(22, 'x') + " "},
        {"every letter key",
         {kCodeQ, kCodeW,     kCodeE, kCodeR, kCodeT, kCodeY, kCodeU, kCodeI, kCodeO, kCodeP, kCodeA, kCodeS,
          kCodeD, kCodeSpace, kCodeF, kCodeG, kCodeH, kCodeJ, kCodeK, kCodeL, kCodeZ, kCodeX, kCodeC, kCodeV},
         "Qwertyuiopasd Fghjklzxcv"},
        {"the rest of the letters", {kCodeB, kCodeN, kCodeM}, "Bnm"},
    };
    Open();
    for (const Case& c : cases) {
        ClickButton(kSignInNewPlayerButton);
        Type(c.codes);
        EXPECT_EQ(Names().back(), c.name) << c.what;
        // Cancelling drops the entry, so the next case starts with a blank name and an empty list.
        ClickButton(kSignInCancelButton);
        EXPECT_TRUE(Names().empty()) << c.what;
    }
}

TEST_F(SignIn, CapitalisingATypedName) {
    // Spaces at the front and double spaces come through unchanged. This step changes only the
    // case and the length; spaces at the ends are taken off later, when the name is finished.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"aNN  lEE", "Ann  Lee"},
        {" van der berg", " Van Der Berg"},
        {"", ""},
        {std::string(30, 'a'), "A" + std::string(23, 'a')},
    };
    for (const Case& c : cases) {
        // The spare bytes let the input be longer than a name, so that the cut has something to
        // do. The copy adds no terminator of its own: the zero-filled array supplies it, and the
        // last byte is never written.
        char name[kProfileNameBytes + 8] = {};
        c.in.copy(name, sizeof name - 1);
        CapitaliseTypedName(name);
        EXPECT_EQ(std::string(name), c.out) << c.in;
    }
}

TEST_F(SignIn, KeysReachTheNameThroughTheKeyboard) {
    Open();
    ClickButton(kSignInNewPlayerButton);
    auto press = [](SDL_Scancode code) {
        SignInInput();  // an idle read arms the next key press
        PushKey(code, true);
        SignInInput();
        PushKey(code, false);
        SignInInput();
    };
    press(SDL_SCANCODE_LSHIFT);
    for (SDL_Scancode code :
         {SDL_SCANCODE_B, SDL_SCANCODE_O, SDL_SCANCODE_SPACE, SDL_SCANCODE_R, SDL_SCANCODE_1})
        press(code);
    EXPECT_EQ(Names().back(), "Bo R");
    // This removes the R and leaves "Bo" with a space behind it. Return then drops that space, so
    // both the file name and its first line are plain "Bo".
    press(SDL_SCANCODE_BACKSPACE);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(Lines(folder.read("Bo.set"))[0], "Bo");
}

// Background 1 keeps the page as it was when the new entry opened, so the
// typed name is drawn over it on every frame, with "_" after it in every
// odd 200 ms period.
TEST_F(SignIn, TheTypedNameIsDrawnEveryFrameWithABlinkingCursor) {
    Open();
    ClickButton(kSignInNewPlayerButton);
    SetPointer(1000, 740);  // the pointer sprite well away from the name
    Type({kCodeA, kCodeN, kCodeN});
    const int glyph = FontGlyphWidth(), height = FontGlyphHeight();
    ASSERT_EQ(glyph, 16);
    // The cursor cell comes right after the three letters: 320 + 3 * 16 = 368.
    const int textX = 320, textY = 82, cursorX = textX + 3 * glyph;

    auto frameAt = [&](uint32_t periods) {
        // Moves the clock to the exact start of a later 200 ms period. At 450 ms with periods = 1
        // it advances 200 - 50 = 150, to 600.
        FakeClockAdvance(200 * periods - FakeClockNow() % 200);
        SignInDraw();
        // This returns a copy of the surface, since the next frame is drawn over the same back
        // buffer and the two have to be compared.
        return *BackBuffer();
    };
    // The first frame has to fall in an odd period. From an odd one that is two periods on, from
    // an even one it is one: at 450 ms, in period 2, the cursor frame is taken at 600 in period 3.
    // The plain frame then follows at 800, in the even period 4.
    const Surface cursor = frameAt(FakeClockNow() / 200 % 2 ? 2 : 1);
    const Surface plain = frameAt(1);
    ASSERT_EQ((FakeClockNow() / 200) % 2, 0u);
    auto differing = [&](const Surface& a, const Surface& b, int left, int right, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += a.at(x, y) != b.at(x, y);
        return n;
    };
    const Surface& saved = *Background1();
    EXPECT_GT(differing(plain, saved, textX, cursorX, textY, textY + height), 0);  // "Ann" over the blank
    EXPECT_GT(differing(cursor, plain, cursorX, cursorX + glyph, textY, textY + height), 0);
    // The differences in the whole frame less those in the cursor cell must be 0, which shows that
    // nothing else changes between the two frames.
    EXPECT_EQ(differing(cursor, plain, 0, 1024, 0, 768) -
                  differing(cursor, plain, cursorX, cursorX + glyph, textY, textY + height),
              0);
}

TEST_F(SignIn, ANewPlayerGetsTheStartingOptionsAndTackle) {
    Profile("Zed.set", "Zed");
    // Each option is set away from its starting value, so one that signing in failed to reset
    // would show. The reference is to the live settings, and the checks further down read what the
    // sign-in left there.
    Settings& s = GameSettings();
    s.skill = 2;
    s.hasFished = 1;
    s.advice = 0;
    s.lineVisibility = 4;
    s.music = 0;
    s.newUser = 0;
    // These values differ from the starting ones for the same reason, apart from the fly folder
    // and the box, which are meant to survive. In equip.dat the slot is the second line, the hook
    // size the third, the leader length the fourth, the rod length the eighth and the line kind
    // the tenth.
    Tackle& t = GameTackle();
    t.flyBoxPage = 3;
    t.flySlot = 4;
    t.hookSize = 18;
    t.leaderLength = 120;
    t.tippetX = 7;
    t.splitShot = 2;
    t.indicatorDistance = 4;
    t.rodLength = 84;
    t.rodWeight = 3;
    t.lineKind = 2;
    t.flyFolder = "Adams";
    t.flyBox = 4;
    Open();
    ClickButton(kSignInNewPlayerButton);
    // The entry being typed already has a name button of its own, the one after Zed's, while the
    // new-player and delete buttons are hidden until the name is finished or cancelled.
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kSignInNameDoneButton, kSignInCancelButton,
                                                  kSignInFirstNameButton, kSignInFirstNameButton + 1}));
    Type(kPaddedAnnLee);
    ClickButton(kSignInNameDoneButton);

    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(gNoticeWaits, 0);
    EXPECT_EQ(Names()[1], "Ann Lee");  // inner space kept, outer ones gone
    EXPECT_EQ(CurrentSignInList().signedIn, 1);
    EXPECT_FALSE(CurrentSignInList().typing);
    EXPECT_EQ(s.playerName, "Ann Lee");
    EXPECT_EQ(s.skill, 0);
    EXPECT_EQ(s.hasFished, 0);
    EXPECT_EQ(s.advice, 1);
    EXPECT_EQ(s.lineVisibility, 1);
    EXPECT_EQ(s.music, 1);
    EXPECT_EQ(s.newUser, 1);

    // The profile drops every space of the name; settings.txt mirrors it.
    const std::vector<std::string> profile = Lines(folder.read("AnnLee.set"));
    ASSERT_GE(profile.size(), 2u);
    EXPECT_EQ(profile[0], "Ann Lee");
    EXPECT_EQ(folder.read("settings.txt"), folder.read("AnnLee.set"));
    const std::string text = folder.read("AnnLee.set");
    for (const char* line : {"SKILL=BEGINNER", "NEWUSER=YES", "MUSIC=ON", "LINE VISIBILITY=1", "ADVICE=ON"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // A player who has not fished gets no such line at all, unlike the options checked above,
    // which are written out with their values.
    EXPECT_EQ(text.find("HAS FISHED"), std::string::npos);

    // equip.dat holds the new player's tackle; the fly and the box stay.
    EXPECT_EQ(Lines(folder.read("equip.dat")),
              (std::vector<std::string>{"0", "2", "10", "90", "5", "0", "0", "102", "6", "1", "Adams", "4"}));
    EXPECT_EQ(t.flySlot, 2);
    EXPECT_EQ(t.rodLength, 102);
    EXPECT_FALSE(folder.exists("AnnLee.eqp"));  // the player's own tackle file is never written
    EXPECT_EQ(Lines(folder.read("Zed.set"))[0], "Zed");
}

TEST_F(SignIn, ATypedNameThatIsTakenOrEmptyIsDropped) {
    struct Case {
        const char* what;
        std::vector<int> codes;
    } cases[] = {
        {"the same name in other case", kAnnLee},
        {"the same file name", {kCodeA, kCodeN, kCodeN, kCodeL, kCodeE, kCodeE}},  // Annlee is AnnLee.set too
        {"only spaces", {kCodeSpace, kCodeSpace}},
        {"nothing", {}},
    };
    // The stored name is in lower case, so if the typed "Ann Lee" took its place this would show
    // both in the list and in the file.
    const std::string before = "ann lee\nSKILL=EXPERT\n";
    folder.write("AnnLee.set", before);
    for (const Case& c : cases) {
        ResetScreens();
        Open();
        ClickButton(kSignInNewPlayerButton);
        Type(c.codes);
        ClickButton(kSignInNameDoneButton);
        EXPECT_EQ(screen, kScreenSignIn) << c.what;
        EXPECT_EQ(Names(), std::vector<std::string>{"ann lee"}) << c.what;
        EXPECT_EQ(VisibleButtons(),
                  (std::vector<int>{kSignInNewPlayerButton, kSignInDeleteButton, kSignInFirstNameButton}))
            << c.what;
        EXPECT_EQ(folder.read("AnnLee.set"), before) << c.what;
        EXPECT_FALSE(folder.exists("settings.txt")) << c.what;
        EXPECT_EQ(CurrentSignInList().signedIn, -1) << c.what;
    }
}

TEST_F(SignIn, CancellingATypedNameRestoresTheButtons) {
    Open();
    ClickButton(kSignInNewPlayerButton);
    Type(kAnnLee);
    ClickButton(kSignInCancelButton);
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(CurrentSignInList().typing);
    EXPECT_EQ(VisibleButtons(), std::vector<int>{kSignInNewPlayerButton});
    SignInKey(kCodeA);  // no name is being typed
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(folder.exists("settings.txt"));
}

TEST_F(SignIn, DeletingAsksFirstAndRemovesOnlyThatProfile) {
    Profile("AnnLee.set", "Ann Lee");
    Profile("Bob.set", "Bob");
    // The tackle files are here to show that deleting takes away the .set file alone: even Bob's
    // own .eqp is still there at the end.
    folder.write("AnnLee.eqp", "0\n");
    folder.write("Bob.eqp", "0\n");
    Open();
    ClickButton(kSignInDeleteButton);
    // Deleting has two steps with different cancel buttons. This one is for backing out before a
    // name is chosen; after the choice it is kSignInCancelButton, the same button that cancels
    // typing.
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kSignInCancelDeleteButton, kSignInFirstNameButton,
                                                  kSignInFirstNameButton + 1}));
    const int bob = Entry("Bob");

    // Choosing a profile puts the pointer on the cancel button, so the
    // same spot clicked again keeps the profile.
    ClickButton(kSignInFirstNameButton + bob);
    EXPECT_EQ(screen, kScreenSignIn);
    EXPECT_EQ(CurrentSignInList().selection, bob);
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kSignInConfirmDeleteButton, kSignInCancelButton,
                                                  kSignInFirstNameButton + bob}));
    EXPECT_TRUE(ButtonSlotAt(kSignInFirstNameButton + bob).blinking);
    const ButtonSlot& cancel = ButtonSlotAt(kSignInCancelButton);
    EXPECT_EQ(PointerX(), cancel.x + 150);
    EXPECT_EQ(PointerY(), cancel.y + 25);
    EXPECT_EQ(ButtonAt(PointerX(), PointerY()), kSignInCancelButton);
    ClickHere();
    EXPECT_FALSE(CurrentSignInList().deleteMode);
    EXPECT_EQ(CurrentSignInList().selection, -1);
    EXPECT_FALSE(ButtonSlotAt(kSignInFirstNameButton + bob).blinking);
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kSignInNewPlayerButton, kSignInDeleteButton,
                                                  kSignInFirstNameButton, kSignInFirstNameButton + 1}));
    EXPECT_TRUE(folder.exists("Bob.set"));

    // Cancelling before choosing.
    ClickButton(kSignInDeleteButton);
    ClickButton(kSignInCancelDeleteButton);
    EXPECT_EQ(VisibleButtons(), (std::vector<int>{kSignInNewPlayerButton, kSignInDeleteButton,
                                                  kSignInFirstNameButton, kSignInFirstNameButton + 1}));

    ClickButton(kSignInDeleteButton);
    // The position found earlier still holds, because neither of the cancelled attempts changed
    // the list.
    ClickButton(kSignInFirstNameButton + bob);
    ClickButton(kSignInConfirmDeleteButton);
    EXPECT_FALSE(folder.exists("Bob.set"));
    for (const char* kept : {"AnnLee.set", "AnnLee.eqp", "Bob.eqp"}) EXPECT_TRUE(folder.exists(kept)) << kept;
    EXPECT_EQ(screen, kScreenSignIn);
    EXPECT_EQ(Names(), std::vector<std::string>{"Ann Lee"});  // read again
    EXPECT_FALSE(CurrentSignInList().deleteMode);
    EXPECT_EQ(VisibleButtons(),
              (std::vector<int>{kSignInNewPlayerButton, kSignInDeleteButton, kSignInFirstNameButton}));
}

TEST_F(SignIn, DeletingAProfileAlreadyGoneChangesOnlyTheList) {
    Profile("AnnLee.set", "Ann Lee");
    Profile("Bob.set", "Bob");
    Open();
    ClickButton(kSignInDeleteButton);
    ClickButton(kSignInFirstNameButton + Entry("Ann Lee"));
    // The file disappears after it was chosen but before the confirmation, so there is nothing
    // left to remove. The list must still lose the name, and the other profile must stay.
    fs::remove(folder.file("AnnLee.set"));
    ClickButton(kSignInConfirmDeleteButton);
    EXPECT_EQ(Names(), std::vector<std::string>{"Bob"});
    EXPECT_TRUE(folder.exists("Bob.set"));
}

TEST_F(SignIn, SigningInReadsTheProfileAndThePlayersOwnTackle) {
    Profile("CaraMoss.set", "Cara Moss", "SKILL=EXPERT\nLINE VISIBILITY=4\nHAS FISHED=TRUE\n");
    Profile("Dan.set", "Dan", "SKILL=EXPERIENCED\n");
    folder.write("equip.dat", "1\n-1\n12\n96\n4\n1\n3\n108\n5\n1\n\n2\n");
    // The two tackle files differ in each value checked below, so the result shows which one was
    // used: hook size 16 and not 12, rod length 90 and not 108, leader length 114 and not 96.
    folder.write("CaraMoss.eqp", "2\n-1\n16\n114\n6\n2\n0\n90\n4\n2\n\n5\n");
    Open();
    ClickButton(kSignInFirstNameButton + Entry("Cara Moss"));
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(gNoticeWaits, 0);
    EXPECT_EQ(CurrentSignInList().signedIn, Entry("Cara Moss"));
    const Settings& s = GameSettings();
    EXPECT_EQ(s.playerName, "Cara Moss");
    EXPECT_EQ(s.skill, 2);
    EXPECT_EQ(s.lineVisibility, 4);
    EXPECT_EQ(s.hasFished, 1);
    EXPECT_EQ(Lines(folder.read("settings.txt"))[0], "Cara Moss");
    const Tackle& t = GameTackle();
    EXPECT_EQ(t.hookSize, 16);
    EXPECT_EQ(t.rodLength, 90);
    EXPECT_EQ(t.lineKind, 2);
    EXPECT_EQ(t.leaderLength, 114);
    // equip.dat now holds the player's tackle, the .eqp is left as it was.
    EXPECT_EQ(Lines(folder.read("equip.dat")),
              (std::vector<std::string>{"2", "-1", "16", "114", "6", "2", "0", "90", "4", "2", "", "5"}));
    EXPECT_EQ(folder.read("CaraMoss.eqp"), "2\n-1\n16\n114\n6\n2\n0\n90\n4\n2\n\n5\n");

    // Dan has no tackle of his own and fishes with equip.dat's.
    ResetScreens();
    Open();
    ClickButton(kSignInFirstNameButton + Entry("Dan"));
    EXPECT_EQ(GameSettings().skill, 1);
    // The 16 comes from the previous sign-in, which saved Cara Moss's tackle in equip.dat. The
    // file began with 12, so a player without an .eqp takes over what the last player left.
    EXPECT_EQ(GameTackle().hookSize, 16);
    EXPECT_EQ(Lines(folder.read("Dan.set"))[0], "Dan");
}

TEST_F(SignIn, AProfileThatCannotBeWrittenStillSignsIn) {
    Profile("CaraMoss.set", "Cara Moss", "SKILL=EXPERT\n");
    Open();
    // Writes fail only during the click and are switched on again at once, so that the failure
    // cannot spread to later tests.
    SetWriteFailureForTests(true);
    ClickButton(kSignInFirstNameButton);
    SetWriteFailureForTests(false);
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_EQ(GameSettings().skill, 2);
    // The failed save must leave the old text whole, not an empty or half-written profile.
    EXPECT_EQ(folder.read("CaraMoss.set"), "Cara Moss\nSKILL=EXPERT\n");
}

TEST_F(SignIn, ReservedNamesSetTheHiddenModes) {
    struct Case {
        const char* name;
        bool cheatMode, largerFish, instantTake;
    } cases[] = {
        // In this order instantTake, once on, stays on.
        {"Plumbox", true, false, false},  {"TAN WHISKER", true, true, false},
        {"Ann", false, false, false},     {"row by elk", true, false, true},
        {"Plumbox", true, false, true},   {"Tan Whisker", true, true, true},
        {"plumbox2", false, false, true}, {"Row By", false, false, true},
    };
    // Nothing is reset between the rows, so each name meets the modes left by the one before. The
    // first two modes are worked out afresh for each name, while instantTake is only ever turned
    // on. Case does not matter, but the whole name has to match: "plumbox2" and "Row By" turn
    // nothing on.
    for (const Case& c : cases) {
        CheckCheatName(c.name);
        EXPECT_EQ(Hidden().cheatMode, c.cheatMode) << c.name;
        EXPECT_EQ(Hidden().largerFish, c.largerFish) << c.name;
        EXPECT_EQ(Hidden().instantTake, c.instantTake) << c.name;
    }
}

TEST_F(SignIn, SigningInUnderAReservedNameShowsTheNoticeAndInstantTakeStays) {
    Profile("RowByElk.set", "Row By Elk");
    Profile("TanWhisker.set", "Tan Whisker");
    Profile("Ann.set", "Ann");
    struct Step {
        // The steps build on each other. Ann sets no mode and gets no notice, yet instantTake is
        // on for her because Row By Elk signed in just before.
        const char* name;
        bool noCheating;
        int waits;
        const char* picture;
        bool cheatMode, largerFish, instantTake;
    } steps[] = {
        {"Tan Whisker", false, 1, "images\\cheatl.bmp", true, true, false},
        {"Tan Whisker", true, 1, "images\\cheat.bmp", true, true, false},  // the outing forbids larger fish
        {"Row By Elk", false, 1, "images\\cheat.bmp", true, false, true},
        {"Ann", false, 0, "", false, false, true},
    };
    for (const Step& step : steps) {
        gNoticeWaits = 0;
        gNoticePicture.clear();
        // ResetScreens below clears the visit's set-up flag but leaves this outing setting alone,
        // so it still counts when the name is clicked. In the second step it changes only the
        // picture: largerFish is on all the same.
        CurrentVisit().outing.noCheating = step.noCheating;
        ResetScreens();
        Open();
        ClickButton(kSignInFirstNameButton + Entry(step.name));
        EXPECT_EQ(screen, kScreenMainMenu) << step.name;
        EXPECT_EQ(gNoticeWaits, step.waits) << step.name;
        EXPECT_EQ(gNoticePicture, step.picture) << step.name;
        EXPECT_EQ(Hidden().cheatMode, step.cheatMode) << step.name;
        EXPECT_EQ(Hidden().largerFish, step.largerFish) << step.name;
        EXPECT_EQ(Hidden().instantTake, step.instantTake) << step.name;
    }
}

TEST_F(SignIn, AReservedNameTypedWithEnterShowsTheTextNotice) {
    Open();
    ClickButton(kSignInNewPlayerButton);
    // The Enter code finishes the name as the done button does, so this one call both types it and
    // signs in.
    Type({kCodeP, kCodeL, kCodeU, kCodeM, kCodeB, kCodeO, kCodeX, kCodeEnter});
    EXPECT_EQ(screen, kScreenMainMenu);
    // Plumbox turns on cheatMode alone and gets a notice in words, while the two names that turn
    // on a second mode get a picture.
    EXPECT_EQ(gNoticeWaits, 1);
    EXPECT_EQ(gNoticePicture.find("cheat"), std::string::npos) << gNoticePicture;  // words, not the picture
    EXPECT_TRUE(Hidden().cheatMode);
    EXPECT_FALSE(Hidden().largerFish);
    EXPECT_EQ(Lines(folder.read("Plumbox.set"))[0], "Plumbox");
}

}  // namespace
