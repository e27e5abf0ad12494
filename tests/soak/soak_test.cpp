// Half an hour of game time on the real program (start-up, the message loop
// and every screen the fishing leads to), played by random but valid input
// from a fixed seed: pointer moves, clicks, the game's keys, casts to fish
// that are hooked, fought and landed or let go, tackle changed on the
// panel's pages, the options changed and kept, site changes and outing
// changes from the main menu. Afterwards: the heap stood still between
// the warm-up and the end, and every record and settings file the run
// wrote reads back. The sanitizers report any fault or leak of the run.
//
// BROOKVANE_SOAK_SECONDS shortens the run (game seconds) for a quick look.
#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BROOKVANE_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BROOKVANE_SOAK_ASAN 1
#endif
#ifdef BROOKVANE_SOAK_ASAN
// The address sanitizer's count of the heap bytes in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "app/frame.h"
#include "app/startup.h"
#include "content/catalogue.h"
#include "content/def_file.h"
#include "content/equipment.h"
#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/panel.h"
#include "fish/screen_ids.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"
#include "records/records.h"
#include "screens/catch_result.h"
#include "screens/help_intro.h"
#include "screens/menus.h"
#include "screens/records_screen.h"
#include "screens/sign_in.h"
#include "support/angler.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Bytes the program holds on the heap now.
size_t HeapInUse() {
#ifdef BROOKVANE_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The panel's buttons that random clicks may press: everything a player
// does with the tackle and the options, but the display mode, the devices
// and leaving the water (outing changes are made on purpose, below).
bool MayPress(int button) {
    if (button == kBtnHelp || button == kBtnQuit || button == kBtnYes) return false;
    if (button >= kBtnResolutionFirst && button <= kBtnPreserveOff) return false;
    if (button >= kBtnJoystickOn && button <= kBtnForceOff) return false;
    return true;
}

// How far the heap may grow from the first reading after the warm-up to the
// reading at the end, taken at the same site reached the same way. The
// tackle tied on may differ between the two (a fly's pictures come to some
// tens of kilobytes, and readings at one site in one run spread by about
// 300 KB); a leak of a block of a few dozen bytes a frame over the measured
// 37 500 frames comes to more.
constexpr size_t kHeapGrowthBound = 1024 * 1024;

class Soak : public ::testing::Test {
  protected:
    void SetUp() override {
        LinkPackInto(BROOKVANE_PACK_DIR, dir.path());
        // Anything written under flies\ stays in the soak's own folder.
        LinkPackFliesInto(BROOKVANE_PACK_DIR, dir.path());
        dir.write("settings.txt", "\nRESOLUTION=1024x768\nFULLSCREEN=NO\nHAS FISHED=1\n");
        setenv("BROOKVANE_START_SCREEN", "4", 1);  // the sign-in
        ClearQuitForTests();
        UseFakeClock(1000);
        if (const char* s = std::getenv("BROOKVANE_SOAK_SECONDS")) gameSeconds = std::atof(s);
    }
    void TearDown() override {
        unsetenv("BROOKVANE_START_SCREEN");
        StopGame();
        SetClockDriver(nullptr);
        ClearQuitForTests();
    }

    // One turn of the program's loop; the game time it played is counted.
    void Step() {
        ASSERT_FALSE(quit) << "the game quit";
        const double clock = Frame().gameClock;
        if (!MessageLoopStep(exitCode)) quit = true;
        ++frames;
        const double now = Frame().gameClock;
        if (now > clock) played += now - clock;
    }
    int State() const { return Frame().screenState; }
    bool Until(int screen, int budget = 300) {
        for (int i = 0; i < budget && State() != screen && !quit; ++i) Step();
        return State() == screen;
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // A click on a visible button, by number.
    void Press(int button) {
        if (ButtonVisible(button)) angler.Click(button);
    }
    // A click on one of the visible buttons the filter allows.
    void PressAny(int first, int last, bool (*allowed)(int)) {
        std::vector<int> shown;
        for (int b = first; b <= last; ++b)
            if (ButtonVisible(b) && allowed(b)) shown.push_back(b);
        if (!shown.empty()) angler.Click(shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))]);
    }

    // A stretch of fidgeting: the pointer wanders, buttons and the game's
    // keys go down and up at random.
    void Fidget(int n) {
        static const SDL_Scancode kKeys[] = {SDL_SCANCODE_R, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
                                             SDL_SCANCODE_G, SDL_SCANCODE_D,  SDL_SCANCODE_LSHIFT};
        std::vector<SDL_Scancode> held;
        bool left = false, right = false;
        for (int i = 0; i < n && State() == kScreenFishing; ++i) {
            Angler::PushMotion(Pick(81) - 40, Pick(61) - 30);
            if (Chance(8)) PushMouseButton(SDL_BUTTON_LEFT, left = !left);
            if (Chance(4)) PushMouseButton(SDL_BUTTON_RIGHT, right = !right);
            if (Chance(10)) {
                const SDL_Scancode key = kKeys[Pick(6)];
                const auto at = std::find(held.begin(), held.end(), key);
                if (at == held.end()) {
                    PushKey(key, true);
                    held.push_back(key);
                } else {
                    PushKey(key, false);
                    held.erase(at);
                }
            }
            Step();
        }
        for (SDL_Scancode key : held) PushKey(key, false);
        if (left) PushMouseButton(SDL_BUTTON_LEFT, false);
        if (right) PushMouseButton(SDL_BUTTON_RIGHT, false);
        Step();
    }

    // The panel up, a few of its buttons pressed (pages opened, tackle and
    // options chosen, flies tied on from the boxes), the pages closed by
    // their OK buttons, the panel put away again.
    void Tinker() {
        if (!Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
        for (int presses = 1 + Pick(6); presses > 0 && State() == kScreenFishing; --presses) {
            if (Panel().flyBoxOpen && Chance(40)) {
                // A cell of the box page, when it holds a fly.
                const int cell = Pick(6);
                angler.ClickAt(366 + 163 * (cell % 3) + 75, 268 + 135 * (cell / 3) + 50);
            } else {
                PressAny(0, kBtnBoxFileFirst + kMaxBoxFileButtons - 1, MayPress);
            }
            angler.Frames(1 + Pick(20));
        }
        ClosePages();
        if (State() == kScreenFishing && Panel().panelOpen && !Panel().flyBoxOpen)
            angler.Key(SDL_SCANCODE_SPACE);
    }

    // The panel's pages closed by their OK buttons (the fly box once it has a hook size).
    void ClosePages() {
        for (int ok : {kBtnFlyBoxOk, kBtnLeaderOk, kBtnShotOk, kBtnRodsOk, kBtnOptionsOk}) Press(ok);
        if (Panel().flyBoxOpen) {
            PressAny(kBtnHookSizeFirst, kBtnHookSizeLast, [](int) { return true; });
            Press(kBtnFlyBoxOk);
        }
        angler.Frames(2);
    }

    // Casts until a fish takes (or a few casts went by); most takes are
    // hooked and played to the net, some fish are let go.
    void FishForIt() {
        if (Panel().panelOpen && !Panel().flyBoxOpen) angler.Key(SDL_SCANCODE_SPACE);
        if (Panel().panelOpen) return;
        angler.CastUntilTaken(2 + Pick(6));
        if (!angler.Taken()) return;
        if (Chance(90) && angler.SetHook()) {
            angler.SetDrag();
            angler.FightToTheNet(3000);
        }
        // A fish still on, or one that took and was not struck, is let go.
        for (int i = 0; i < 600 && angler.Taken() && State() == kScreenFishing; ++i)
            angler.Rod(5, 200), Step();
    }

    // The fishing screen's turn: one thing the angler does.
    void FishingTurn() {
        const int roll = Pick(100);
        if (roll < 30)
            Fidget(5 + Pick(60));
        else if (roll < 85)
            FishForIt();
        else
            Tinker();
    }

    // The end of a stay at a site: on along the river (or back) with the
    // arrow keys, or now and then out to the main menu for another outing.
    void LeaveSite() {
        if (Panel().panelOpen && !Panel().flyBoxOpen) angler.Key(SDL_SCANCODE_SPACE);
        if (Chance(20)) {
            if (!Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
            ClosePages();
            Press(kBtnQuit);
        } else {
            angler.Key(Chance(75) ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
        }
        angler.Frames(3);
    }

    // Every other screen the fishing leads to, left the way a player leaves it.
    void OtherScreenTurn() {
        switch (State()) {
            case kScreenCatchResult:
                if (Chance(20))
                    Press(Chance(50) ? kCatchSpeciesRecordsButton : kCatchOutingRecordsButton);
                else
                    Press(kCatchOkButton);
                break;
            case kScreenRecords:
                for (int i = Pick(3); i > 0; --i)
                    Press(Chance(50) ? kRecordsNextButton : kRecordsPreviousButton);
                Press(kRecordsOkButton);
                break;
            case kScreenHelp:
                Press(kHelpDoneButton);
                break;
            case kScreenMainMenu:
                Press(kMainGoFishingButton);
                break;
            case kScreenOutingSelect:
                if (Menus().outingButtonsShown > 0) Press(Pick(Menus().outingButtonsShown));
                break;
            default:
                break;
        }
        Step();
    }

    std::string SiteNow() const { return CurrentVisit().outing.folder + "/" + CurrentVisit().site.folder; }

    // The heap once the screen has settled at a site: its pictures are all
    // in, and the frames after the set-up allocate nothing more.
    size_t SettledHeap() {
        angler.Frames(5);
        return HeapInUse();
    }

    // Out to the main menu and in again at a site ("outing/site").
    void GoFishAt(const std::string& where) {
        const std::string outing = where.substr(0, where.find('/'));
        for (int tries = 0; tries < 5 && State() == kScreenFishing; ++tries) {
            // A fish on is let go first: the panel's quit waits for it.
            for (int i = 0; i < 600 && angler.Taken() && State() == kScreenFishing; ++i)
                angler.Rod(5, 200), Step();
            if (!Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
            ClosePages();
            Press(kBtnQuit);
            angler.Frames(3);
        }
        for (int i = 0; i < 20 && State() != kScreenOutingSelect; ++i) {
            if (State() == kScreenMainMenu)
                Press(kMainGoFishingButton);
            else
                OtherScreenTurn();
            Step();
        }
        ASSERT_EQ(State(), kScreenOutingSelect) << "panel " << Panel().panelOpen << " fly box "
                                                << Panel().flyBoxOpen << " hooked " << Catch().hookedFish;
        const OutingCatalogue& rows = GameOutingCatalogue();
        int row = -1;
        for (int i = 0; i < rows.count && i < Menus().outingButtonsShown; ++i)
            if (rows.rows[static_cast<size_t>(i)].folder == outing) row = i;
        ASSERT_GE(row, 0) << outing;
        Press(row);
        ASSERT_TRUE(Until(kScreenFishing));
        for (int i = 0; i < kMaxOutingSites && SiteNow() != where; ++i) {
            Until(kScreenFishing);
            for (int k = 0; k < 20 && !CurrentVisit().setUpDone; ++k) Step();
            if (SiteNow() == where) break;
            if (Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
            angler.Key(SDL_SCANCODE_RIGHT);
            angler.Frames(3);
        }
        ASSERT_EQ(SiteNow(), where);
    }

    TempProgramFolder dir;
    Angler angler{[this] { Step(); }, [] { return Frame().screenState; }};
    std::mt19937 rng{20240611};
    double gameSeconds = 1800.0;  // half an hour, 45 000 frames of 0.04 s
    double warmUp = 300.0;
    double played = 0.0;
    long frames = 0;
    int exitCode = -1;
    bool quit = false;
    std::map<std::string, std::vector<size_t>> heap;  // per site, the heap at every arrival after warm-up
};

}  // namespace

TEST_F(Soak, HalfAnHourOfRandomPlayLeavesMemoryFlatAndFilesReadable) {
    warmUp = std::min(warmUp, gameSeconds / 3);
    ASSERT_TRUE(StartGame(""));
    // A new player signs in.
    ASSERT_TRUE(Until(kScreenSignIn, 5));
    angler.Frames(3);
    angler.Click(kSignInNewPlayerButton);
    for (SDL_Scancode key : {SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_M, SDL_SCANCODE_SPACE,
                             SDL_SCANCODE_S, SDL_SCANCODE_O, SDL_SCANCODE_A, SDL_SCANCODE_K}) {
        Step();
        angler.Key(key);
    }
    angler.Click(kSignInNameDoneButton);
    ASSERT_TRUE(Until(kScreenMainMenu));
    ASSERT_EQ(GameSettings().playerName, "Sam Soak");
    const auto started = std::chrono::steady_clock::now();

    std::string here;       // the site being fished
    double leaveAt = 0.0;   // the game time at which the stay there ends
    std::string reference;  // the first site reached after the warm-up
    size_t referenceHeap = 0;
    int visits = 0;
    bool counted = false;               // the landed fish on the page has been counted
    std::map<std::string, int> landed;  // fish landed, by outing
    const long budget = static_cast<long>(gameSeconds / 0.04) * 2;
    while (played < gameSeconds && frames < budget && !quit) {
        if (State() == kScreenFishing) counted = false;
        if (State() != kScreenFishing) {
            if (State() == kScreenCatchResult && !counted) {
                ++landed[CurrentVisit().outing.folder];
                counted = true;
            }
            OtherScreenTurn();
        } else if (!CurrentVisit().setUpDone) {
            Step();
        } else if (SiteNow() != here) {
            // A stay of one to three minutes of game time.
            here = SiteNow();
            ++visits;
            std::printf("soak: %5.0f s stay at %s\n", played, here.c_str());
            leaveAt = played + 60 + Pick(120);
            const size_t now = SettledHeap();
            if (played >= warmUp) heap[here].push_back(now);
            if (played >= warmUp && reference.empty()) {
                // The reading to compare with at the end, reached the same way.
                reference = here;
                ASSERT_NO_FATAL_FAILURE(GoFishAt(reference));
                referenceHeap = SettledHeap();
                leaveAt = played + 60 + Pick(120);
            }
        } else if (played >= leaveAt) {
            LeaveSite();
        } else {
            FishingTurn();
        }
        ASSERT_FALSE(HasFatalFailure());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int fish = 0;
    for (const auto& [outing, n] : landed) fish += n;
    std::printf("soak: %ld frames, %.0f s of game time in %d stays, %d fish landed, %.1f s real time\n",
                frames, played, visits, fish, seconds);
    ASSERT_FALSE(quit);
    ASSERT_GE(played, gameSeconds) << "the run spent its frame budget off the water";
    for (const auto& [where, readings] : heap) {
        std::printf("soak: %-32s", where.c_str());
        for (size_t kb : readings) std::printf(" %zu", kb / 1024);
        std::printf(" KB\n");
    }

    // The heap where the measured part of the run began, and there again at its end.
    ASSERT_FALSE(reference.empty());
    ASSERT_NO_FATAL_FAILURE(GoFishAt(reference));
    const size_t endHeap = SettledHeap();
    std::printf("soak: heap at %s %zu KB after the warm-up, %zu KB at the end\n", reference.c_str(),
                referenceHeap / 1024, endHeap / 1024);
    EXPECT_LE(endHeap, referenceHeap + kHeapGrowthBound)
        << "the heap grew by " << (endHeap - referenceHeap) / 1024 << " KB";

    // Every record file the run wrote reads back: the top tens in order and
    // the player's own, a fish landed at an outing in its list.
    EXPECT_GE(fish, 1) << "no fish landed, so no record was written";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (entry.is_symlink() || !entry.is_regular_file() || entry.path().extension() != ".rec") continue;
        ++files;
        const std::string kind = entry.path().parent_path().parent_path().filename().string();
        const std::string folder = entry.path().parent_path().filename().string();
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(kind + "/" + folder + "/" + name);
        const bool challenge = name == "top10c.rec" || name.ends_with("_c.rec");
        if (name.rfind("top10", 0) == 0) {
            TopTenList list;
            ASSERT_TRUE(kind == "fish" ? readSpeciesTopTen(folder, list)
                                       : readOutingTopTen(folder, list, challenge));
            EXPECT_GE(list.count, kind == "fish" ? 1 : std::min(landed[folder], kTopTenSize));
            for (int i = 0; i < list.count; ++i) {
                const TopTenEntry& e = list.entries[static_cast<size_t>(i)];
                EXPECT_EQ(e.angler, "Sam Soak");
                if (i > 0) {
                    const TopTenEntry& before = list.entries[static_cast<size_t>(i - 1)];
                    EXPECT_GE(before.whole * 100 + before.hundredths, e.whole * 100 + e.hundredths);
                }
            }
        } else {
            PersonalRecord record;
            EXPECT_TRUE(kind == "fish" ? readSpeciesRecord(folder, record)
                                       : readOutingRecord(folder, record, challenge));
            EXPECT_GT(record.whole * 100 + record.hundredths, 0);
        }
    }
    EXPECT_GE(files, 4) << "the landed fish left too few record files";

    // The tackle and the settings, with the player's options as the game has them.
    EquipmentState tackle;
    EXPECT_TRUE(loadEquipment(kEquipmentFile, tackle));
    EXPECT_EQ(tackle.flyFolder, GameTackle().flyFolder);
    const Settings kept = GameSettings();
    SetSettingsHooks(SettingsHooks{});
    for (const std::string& file : {std::string(kSettingsFileName), ProfileFileName("Sam Soak")}) {
        if (file != kSettingsFileName && !dir.exists(file)) continue;
        SCOPED_TRACE(file);
        EXPECT_EQ(dir.read(file).rfind("Sam Soak\n", 0), 0u);
        ResetSettingsState();
        ReadSettings(file);
        EXPECT_EQ(GameSettings().screenWidth, 1024);
        EXPECT_EQ(GameSettings().screenHeight, 768);
        EXPECT_EQ(GameSettings().fullscreen, 0);
        EXPECT_EQ(GameSettings().skill, kept.skill);
        EXPECT_EQ(GameSettings().castAid, kept.castAid);
        EXPECT_EQ(GameSettings().lineVisibility, kept.lineVisibility);
        EXPECT_EQ(GameSettings().flyFilter, kept.flyFilter);
    }
}
