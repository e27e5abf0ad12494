// The tying bench on the default pack, in a temporary program folder whose
// flies folder is real, so the flies the bench saves land in the test's
// folder: the name rule, the saved files read back by the fly loader, and
// the bench played through its buttons and keys.
#include "tying/bench.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/flies.h"
#include "content/settings.h"
#include "content/species.h"
#include "content/validation.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "support/headless_screen.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A saved picture at its own size.
bool ReadBmp(const char* path, Surface& out) {
    int w = 0, h = 0;
    return ReadPictureSize(path, w, h) && ResizeSurface(out, w, h) && ReadPictureInto(path, out);
}

int KindButton(int kind) {
    return static_cast<int>(kBenchKindButton) + kind;
}

class Bench : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string pack = BROOKVANE_PACK_DIR;
        ASSERT_TRUE(fs::exists(pack + "/tying/desk.jpg")) << "the content pack is missing";
        LinkPackInto(pack, folder.path());
        LinkPackFliesInto(pack, folder.path());
        // The tying folder as links to the pack's files, leaving some out.
        fs::remove(folder.file("tying"));
        fs::create_directory(folder.file("tying"));
        for (const auto& entry : fs::directory_iterator(pack + "/tying"))
            if (!LeftOut(entry.path().stem().string()))
                fs::create_symlink(entry.path(), fs::path(folder.file("tying")) / entry.path().filename());
        SetProgramFolder(folder.path());
        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768)) << SDL_GetError();
        ResetSoundForTests();
        PinRandSeed(11);
        ResetSettingsState();
        resetFlies();
        openTyingBench();
        ASSERT_GT(materialCount(), 20);
    }
    void TearDown() override {
        resetTyingBench();
        resetTyingMaterials();
        resetFlies();
        ResetSettingsState();
        StopHeadlessScreen();
    }

    // One frame of the bench as the state machine runs it.
    bool Frame() {
        const uint32_t keys = PollKeyboard();
        ReadMouse();
        const bool quit = tyingBenchInput(keys);
        drawTyingBench();
        Sleep(40);
        return quit;
    }
    static void Sleep(uint32_t ms) { SleepMs(ms); }
    void PointerTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = x - PointerX();
        e.motion.yrel = y - PointerY();
        SDL_PushEvent(&e);
        Frame();
    }
    // A click on the middle of a shown button; true when it quit the bench.
    bool Click(int button) {
        int x = 0, y = 0;
        EXPECT_TRUE(benchButtonAt(button, x, y)) << "button " << button << " is not shown";
        const ButtonSlot& b = ButtonSlotAt(button);
        PointerTo(x + b.width / 2, y + b.height / 2);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        bool quit = Frame();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        quit = Frame() || quit;
        return quit;
    }
    // Holds a button down for some frames.
    void Hold(int button, int frames) {
        const ButtonSlot& b = ButtonSlotAt(button);
        PointerTo(b.x + b.width / 2, b.y + b.height / 2);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        for (int i = 0; i < frames; ++i) Frame();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        Frame();
    }
    // A key press counts only after a frame in which the keyboard was idle,
    // so Shift goes down (and up) a frame apart from the key.
    void Key(SDL_Scancode key, bool shift = false) {
        if (shift) {
            PushKey(SDL_SCANCODE_LSHIFT, true);
            Frame();
            Frame();
        }
        PushKey(key, true);
        Frame();
        PushKey(key, false);
        Frame();
        if (shift) {
            PushKey(SDL_SCANCODE_LSHIFT, false);
            Frame();
        }
        Frame();
    }
    void Type(const std::string& text) {
        for (char c : text) {
            if (c == ' ') {
                Key(SDL_SCANCODE_SPACE);
            } else {
                const bool upper = c >= 'A' && c <= 'Z';
                const char lower = upper ? static_cast<char>(c - 'A' + 'a') : c;
                Key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a')), upper);
            }
        }
    }
    void Choose(int kind, const char* subtype, const char* description) {
        Click(kind);
        if (subtype) {
            ASSERT_EQ(benchView().list, kBenchSubtypeList) << kindName(kind);
            const int b = benchListButton(subtype);
            ASSERT_GE(b, 0) << subtype;
            Click(b);
        }
        ASSERT_EQ(benchView().list, kBenchMaterialList) << kindName(kind);
        const int b = benchListButton(description);
        ASSERT_GE(b, 0) << description;
        Click(b);
    }
    // A floating caddis-like fly: dry hook, tail, body, hackle, wing.
    void TieDryFly() {
        Choose(KindButton(kTyingHook), "Dry", "Dry Hook");
        Choose(KindButton(kTyingTail), nullptr, "Brown Fibers");
        Choose(KindButton(kTyingBody), "Dubbing", "Olive Dubbing");
        Choose(KindButton(kTyingHackle), "Dry", "Brown");
        Choose(KindButton(kTyingWing), "Hair", "Elk Hair");
    }

    // The pack's materials a test leaves out of its tying folder.
    virtual bool LeftOut(const std::string&) const { return false; }

    TempProgramFolder folder;
    Surface back;
};

// Without the feather and synthetic wings the wings have one subtype left.
class BenchWithHairWingsOnly : public Bench {
  protected:
    bool LeftOut(const std::string& name) const override {
        return name == "wing_hen" || name == "wing_mallard" || name == "wing_poly";
    }
};

TEST(TiedFlyFolder, KeepsToPlainNamesInsideTheFlyFolder) {
    struct Case {
        const char* typed;
        const char* folder;
    };
    const Case cases[] = {
        {"Royal Wulff", "c0000_RoyalWulff"},
        {"Hare's Ear 14", "c0000_Hare'sEar14"},
        {"  Zug-Bug ", "c0000_Zug-Bug"},
        {"", ""},
        {"   ", ""},
        {"../Evil", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"Fly.", ""},
        {"Tab\there", ""},
        {"123456789012345678901234567890", "c0000_123456789012345678901234567890"},
        {"1234567890123456789012345678901", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tiedFlyFolder(c.typed), c.folder) << '"' << c.typed << '"';
}

TEST_F(Bench, SavedFlyIsReadBackByTheFlyLoader) {
    TieDryFly();
    ASSERT_EQ(benchFly().count, 5);
    const int caddis = foodTypeFromKey("CADDIS");
    ASSERT_TRUE(saveTiedFly("RoyalWulff", "Royal Wulff", caddis));

    const std::string dir = folder.file("flies/c0000_RoyalWulff");
    const std::string def = ReadText(dir + "/fly.def");
    // VC first, then exactly these lines; the codes are the pictures'.
    ASSERT_EQ(def.rfind("VC=", 0), 0u) << def;
    const std::string body = def.substr(def.find('\n') + 1);
    const std::string expected =
        "PATTERN = Royal Wulff\nFLOATING = " + std::to_string(tiedFlyBuoyancy(benchFly(), caddis).floating) +
        "\nSINK RATE = 0\nIMAGE NAME = right.bmp\nRVC = " +
        std::to_string(validationCode("flies\\c0000_RoyalWulff\\right.bmp")) +
        "\nIMAGE ANGLE = 90\nIMAGE NAME = left.bmp\nRVC = " +
        std::to_string(validationCode("flies\\c0000_RoyalWulff\\left.bmp")) +
        "\nIMAGE ANGLE = 270\nTYPE = CADDIS\nSMALLEST SIZE = 24\nLARGEST SIZE = 2\nHOOK GAP = 23\nBIG HOOK "
        "GAP = 47\n";
    EXPECT_EQ(body, expected);
    // Tail 1 + hackle 5 + elk hair 4 (the dubbing weighs nothing): 10 / 1.5.
    EXPECT_NE(def.find("FLOATING = 6\n"), std::string::npos) << def;

    FlyPattern fly;
    ASSERT_TRUE(loadFly(fly, "c0000_RoyalWulff"));
    EXPECT_EQ(fly.name, "Royal Wulff");
    EXPECT_EQ(fly.type, caddis);
    EXPECT_EQ(fly.floating, 6);
    ASSERT_EQ(fly.imageCount, 2);
    EXPECT_EQ(fly.imageAngles[0], 90);
    EXPECT_EQ(fly.imageAngles[1], 270);
    EXPECT_EQ(fly.hookGap, 23);
    EXPECT_EQ(fly.bigHookGap, 47);

    // The pictures: big at full size, the others at half, left mirrored,
    // hang turned a quarter.
    Surface big, right, left, hang, preview;
    ASSERT_TRUE(ReadBmp("flies\\c0000_RoyalWulff\\big.bmp", big));
    ASSERT_TRUE(ReadBmp("flies\\c0000_RoyalWulff\\right.bmp", right));
    ASSERT_TRUE(ReadBmp("flies\\c0000_RoyalWulff\\left.bmp", left));
    ASSERT_TRUE(ReadBmp("flies\\c0000_RoyalWulff\\hang.bmp", hang));
    ASSERT_TRUE(ReadBmp("flies\\c0000_RoyalWulff\\preview.bmp", preview));
    // The fly spans the tail's start to past the hook's eye.
    EXPECT_GT(big.width, 250);
    EXPECT_GT(big.height, 60);
    EXPECT_NEAR(right.width, big.width / 2, 1);
    EXPECT_NEAR(right.height, big.height / 2, 1);
    EXPECT_EQ(left.width, right.width);
    EXPECT_EQ(hang.width, right.height);
    EXPECT_EQ(hang.height, right.width);
    EXPECT_EQ(preview.width, right.width);
    int mirrored = 0, differ = 0;
    for (int y = 0; y < right.height; ++y)
        for (int x = 0; x < right.width; ++x) {
            mirrored += right.row(y)[x] == left.row(y)[right.width - 1 - x];
            differ += right.row(y)[x] != right.row(y)[right.width - 1 - x];
        }
    EXPECT_EQ(mirrored, right.width * right.height);
    EXPECT_GT(differ, 100) << "the fly is not the same both ways";

    // The catalogue filtered to tied flies lists it, and only tied flies.
    buildFlyCatalogue(kFlyFilterTied);
    ASSERT_EQ(flyCatalogueCount(), 1);
    EXPECT_EQ(flyCatalogueFolder(0), "c0000_RoyalWulff");
    EXPECT_EQ(flyCatalogueType(0), caddis);
}

TEST_F(Bench, AFailedWriteLeavesNoFly) {
    TieDryFly();
    SetWriteFailureForTests(true);
    EXPECT_FALSE(saveTiedFly("RoyalWulff", "Royal Wulff", 0));
    SetWriteFailureForTests(false);
    EXPECT_FALSE(fs::exists(folder.file("flies/c0000_RoyalWulff/fly.def")));
    buildFlyCatalogue(kFlyFilterTied);
    for (int i = 0; i < flyCatalogueCount(); ++i) EXPECT_NE(flyCatalogueType(i), kNoFoodType);
    // A name the bench does not type is never a folder.
    EXPECT_FALSE(saveTiedFly("../../Evil", "../../Evil", 0));
    EXPECT_FALSE(fs::exists(folder.file("Evil")));
}

// The whole way through the screen: materials from the kind buttons, edits
// by held buttons and keys, help, naming by keyboard, the imitation dialog
// and Quit refreshing the fly list.
TEST_F(Bench, PlayedThroughItsButtonsAndKeys) {
    // The desk offers the kinds, the edits, Save, Help and Quit; the help
    // page's buttons wait for the help.
    for (int b : std::initializer_list<int>{0, 6, kBenchSaveButton, kBenchQuitButton, kBenchHelpButton,
                                            kBenchLeftButton, kBenchResetButton, kBenchPurpleButton}) {
        int x = 0, y = 0;
        EXPECT_TRUE(benchButtonAt(b, x, y)) << b;
    }
    int x = 0, y = 0;
    EXPECT_FALSE(benchButtonAt(kBenchOkButton, x, y));

    // The hooks come by subtype, a subtype-less kind lists its materials at once.
    Click(KindButton(kTyingHook));
    EXPECT_EQ(benchView().list, kBenchSubtypeList);
    EXPECT_GE(benchView().listCount, 2);
    EXPECT_GE(benchListButton("Nymph"), 0);
    Click(kBenchListButton + benchView().listCount);  // Cancel
    EXPECT_EQ(benchView().list, kBenchNoList);
    Click(KindButton(kTyingTail));
    EXPECT_EQ(benchView().list, kBenchMaterialList);
    EXPECT_EQ(benchView().listCount, 4);
    Click(kBenchListButton + benchView().listCount);
    EXPECT_EQ(benchFly().count, 0);

    TieDryFly();
    ASSERT_EQ(benchFly().count, 5);
    EXPECT_EQ(benchFly().selected, 4);

    // Held buttons act on every frame, the colours on every sixth.
    const int before = benchFly().layers[4].offset;
    Hold(kBenchRightButton, 10);
    EXPECT_EQ(benchFly().layers[4].offset, before + 10);
    Hold(kBenchRedButton, 12);
    EXPECT_EQ(benchFly().layers[4].red, 2);
    // The arrow keys too, Shift+Up making the layer taller.
    PushKey(SDL_SCANCODE_LEFT, true);
    for (int i = 0; i < 4; ++i) Frame();
    PushKey(SDL_SCANCODE_LEFT, false);
    Frame();
    EXPECT_EQ(benchFly().layers[4].offset, before + 6);
    const int height = benchFly().layers[4].heightPercent;
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_UP, true);
    Frame();
    Frame();
    PushKey(SDL_SCANCODE_UP, false);
    PushKey(SDL_SCANCODE_LSHIFT, false);
    Frame();
    EXPECT_EQ(benchFly().layers[4].heightPercent, height + 2);
    // Remove acts once per click however long it is held.
    Hold(kBenchRemoveButton, 5);
    EXPECT_EQ(benchFly().count, 4);
    Choose(KindButton(kTyingWing), "Hair", "Elk Hair");

    // Help: the last page viewed, OK back to the desk with the fly.
    Click(kBenchHelpButton);
    EXPECT_EQ(benchView().mode, kBenchHelp);
    Click(kBenchPage2Button);
    EXPECT_EQ(benchView().helpPage, 2);
    Click(kBenchOkButton);
    EXPECT_EQ(benchView().mode, kBenchBuilding);
    Click(kBenchHelpButton);
    EXPECT_EQ(benchView().helpPage, 2);
    Click(kBenchOkButton);
    EXPECT_EQ(benchFly().count, 5);

    GameSettings().flyFilter = kFlyFilterTied;
    buildFlyCatalogue(kFlyFilterTied);
    EXPECT_EQ(flyCatalogueCount(), 0);

    // Save: the name typed with Shift for capitals, Enter, then what it imitates.
    Click(kBenchSaveButton);
    ASSERT_EQ(benchView().mode, kBenchNaming);
    Type("Royal Wulfx");
    Key(SDL_SCANCODE_BACKSPACE);
    Type("f");
    Key(SDL_SCANCODE_SLASH);  // not a name character
    EXPECT_EQ(benchView().name, "Royal Wulff");
    Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(benchView().mode, kBenchImitation);
    Click(kBenchDontKnowButton);
    EXPECT_EQ(benchView().mode, kBenchBuilding);
    EXPECT_EQ(benchView().message, "Saved Royal Wulff.");
    EXPECT_EQ(benchFly().count, 5) << "the fly stays on the vice";
    const std::string def = ReadText(folder.file("flies/c0000_RoyalWulff/fly.def"));
    EXPECT_NE(def.find("TYPE = MISC_FLOATER\n"), std::string::npos) << def;

    // Quit refreshes the fly list, built before the save, for the player's filter.
    EXPECT_EQ(flyCatalogueCount(), 0);
    EXPECT_TRUE(Click(kBenchQuitButton));
    ASSERT_EQ(flyCatalogueCount(), 1);
    EXPECT_EQ(flyCatalogueFolder(0), "c0000_RoyalWulff");
}

TEST_F(Bench, NameDialogCancelsAndRefusesEmptyNames) {
    TieDryFly();
    Click(kBenchSaveButton);
    Key(SDL_SCANCODE_SPACE);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(benchView().mode, kBenchNaming) << "a name of spaces is no name";
    Click(kBenchListButton);  // Cancel
    EXPECT_EQ(benchView().mode, kBenchBuilding);
    Click(kBenchSaveButton);
    Type("Zug");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(benchView().mode, kBenchBuilding);
    EXPECT_FALSE(fs::exists(folder.file("flies/c0000_Zug")));
    // A sinking fly saved as "Don't Know" is an attractor wet fly.
    Choose(KindButton(kTyingHook), "Nymph", "Nymph Hook");
    Click(kBenchSaveButton);
    Type("Zug");
    Click(kBenchOkButton);
    ASSERT_EQ(benchView().mode, kBenchImitation);
    Click(kBenchDontKnowButton);
    const std::string def = ReadText(folder.file("flies/c0000_Zug/fly.def"));
    EXPECT_NE(def.find("TYPE = MISC_SWIMMER\n"), std::string::npos) << def;
    EXPECT_NE(def.find("FLOATING = 0\nSINK RATE = 1\n"), std::string::npos) << def;
}

TEST_F(Bench, TheImitationDialogFitsTheWorkAreaWithEveryNameWhole) {
    TieDryFly();
    Click(kBenchSaveButton);
    Type("Zug");
    Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(benchView().mode, kBenchImitation);
    // The plate's own picture at the size of a button: what differs is the caption.
    const ButtonSlot& first = ButtonSlotAt(kBenchListButton);
    Surface plate;
    ASSERT_TRUE(ResizeSurface(plate, first.width, first.height));
    ASSERT_TRUE(ReadPictureInto("tying\\button.bmp", plate));
    constexpr int kCaptionGlyph = 12;  // the dialog's captions are in the middle font
    for (int b = kBenchListButton; b <= kBenchDontKnowButton; ++b) {
        const std::string caption =
            b < kBenchDontKnowButton ? std::string(foodTypeDisplayName(b - kBenchListButton)) : "Don't Know";
        SCOPED_TRACE(caption);
        int x = 0, y = 0;
        ASSERT_TRUE(benchButtonAt(b, x, y));
        const ButtonSlot& s = ButtonSlotAt(b);
        // Inside the work area (x 96..816, y 96..608) and clear of the others.
        EXPECT_GE(s.x, 96);
        EXPECT_GE(s.y, 96);
        EXPECT_LE(s.x + s.width, 816);
        EXPECT_LE(s.y + s.height, 608);
        for (int other = kBenchListButton; other < b; ++other) {
            const ButtonSlot& o = ButtonSlotAt(other);
            EXPECT_FALSE(s.x < o.x + o.width && o.x < s.x + s.width && s.y < o.y + o.height &&
                         o.y < s.y + s.height)
                << "overlaps " << other;
        }
        // The caption's last letter is drawn: its cell differs from the plate.
        ASSERT_EQ(s.width, first.width);
        const int left = (s.width - static_cast<int>(caption.size()) * kCaptionGlyph) / 2;
        EXPECT_GE(left, 0);
        int ink = 0;
        for (int py = 0; py < s.height; ++py)
            for (int px = left + (static_cast<int>(caption.size()) - 1) * kCaptionGlyph;
                 px < left + static_cast<int>(caption.size()) * kCaptionGlyph; ++px)
                ink += px >= 0 && px < s.width && s.normal.at(px, py) != plate.at(px, py);
        EXPECT_GT(ink, 4);
    }
    // The question above them is still in the bench's own font.
    EXPECT_EQ(FontGlyphWidth(), 16);
}

// A kind whose materials share one subtype lists them at once.
TEST_F(BenchWithHairWingsOnly, AKindsOnlySubtypeListsItsMaterialsAtOnce) {
    Click(KindButton(kTyingWing));
    ASSERT_EQ(benchView().list, kBenchMaterialList);
    EXPECT_EQ(benchView().listCount, 2);
    EXPECT_GE(benchListButton("Elk Hair"), 0);
    EXPECT_GE(benchListButton("White Calf Tail"), 0);
}

}  // namespace
