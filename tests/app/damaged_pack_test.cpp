// The game on a damaged copy of the content pack: bytes flipped and files
// cut short, chosen at random with a fixed seed, among the definition
// files, site maps, pictures and sounds. Spared: the splash and error
// pictures, whose loss quits the game by design, the medium font the
// start-up prints its report in, the menus' buttons, and what one outing
// needs to pass the validation (its pictures and sounds are damaged like
// all others), so that a sound outing is left. The first start (a child process) plays
// as a new player would and tries every outing and every site it can
// choose; it runs into a broken one and marks the run. The second start
// finds the mark, validates all content, writes "content_errors.txt" (the
// content tool's own validation prints the same text) and shows it; then
// every outing that is still sound is fished at each of its sites. Neither
// start may crash, leak or quit.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "content/catalogue.h"
#include "content/content_errors.h"
#include "content/outings.h"
#include "content/species.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/panel.h"
#include "fish/screen_ids.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "screens/menus.h"
#include "screens/sign_in.h"
#include "support/angler.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A seed whose damage breaks sites of both outings not kept sound, so the
// first start meets a broken one (most seeds do; some break nothing that
// the selection offers).
constexpr unsigned kDamageSeed = 7;

// The pack in the folder as links to its files, in folders of our own, so
// that any file can be replaced by a damaged copy.
void MirrorPack(const fs::path& pack, const fs::path& to) {
    for (auto it = fs::recursive_directory_iterator(pack); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path mine = to / it->path().lexically_relative(pack);
        if (it->is_directory())
            fs::create_directories(mine);
        else if (it->path().filename() != "ombrix")
            fs::create_symlink(it->path(), mine);
    }
}

// Which kind of content a file is; empty for files left alone. Spared
// besides the splash and error pictures and the medium font: the menus'
// buttons, without which the player cannot reach an outing, and the player's
// tackle file.
std::string Kind(const fs::path& relative) {
    const std::string name = relative.generic_string();
    const std::string ext = relative.extension().string();
    if (name == "images/splash2.jpg" || name == "images/error.jpg" || name == "images/easciim.bmp") return "";
    if (name == "equip.dat" || name.rfind("buttons/", 0) == 0) return "";
    if (ext == ".def" || ext == ".txt" || ext == ".ftc") return "definition";
    if (relative.filename() == "sitemap.dat") return "site map";
    if (ext == ".bmp" || ext == ".jpg") return "picture";
    if (ext == ".wav") return "sound";
    return "";
}

// A number of the seed and a file's name alone, so the damage a file takes
// does not change when files are added to the pack or taken out.
uint32_t FileSeed(unsigned seed, const std::string& name) {
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// The files whose damage the validation would refuse one outing for: its
// definition files and site maps, and those of the species and natural food
// its sites hold (food pictures carry validation codes too). Its pictures
// and sounds may still be damaged: it stays sound, and plays with them.
std::set<std::string> OutingDependencies(const fs::path& folder, const std::string& outingFolder) {
    std::set<std::string> keep;
    SetProgramFolder(folder.string());
    auto outing = std::make_unique<Outing>();
    if (!loadOuting(*outing, outingFolder, false, true)) return keep;
    auto site = std::make_unique<Site>();
    std::set<fs::path> folders = {fs::path("outings") / outingFolder};
    for (int i = 0; i < outing->siteCount; ++i) {
        if (!loadSite(*site, *outing, i)) continue;
        for (int g = 0; g < site->life.groupCount; ++g)
            folders.insert(fs::path("fish") / site->life.groups[static_cast<size_t>(g)].folder);
        for (int f = 0; f < site->life.hatch.foodItemCount; ++f)
            folders.insert(fs::path("food") / site->life.hatch.foodItems[static_cast<size_t>(f)].name);
    }
    ContentErrors::clear();
    for (const fs::path& sub : folders)
        for (const auto& e : fs::recursive_directory_iterator(folder / sub)) {
            const fs::path relative = e.path().lexically_relative(folder);
            const std::string kind = Kind(relative);
            // And the outing's menu pictures: its way in.
            const bool menu = relative.parent_path() == fs::path("outings") / outingFolder;
            if (kind == "definition" || kind == "site map" || sub.begin()->string() == "food" || menu)
                keep.insert(relative.generic_string());
        }
    return keep;
}

// A share of the files of every kind damaged, each by a die of its own: half
// of them cut short at a random length, the others with a few bytes
// flipped. One outing, chosen by the seed, is kept sound (above). The
// damaged files.
std::vector<std::string> DamagePack(const fs::path& folder, unsigned seed, std::string& soundOuting) {
    std::vector<std::string> outings;
    for (const auto& e : fs::directory_iterator(folder / "outings"))
        if (e.is_directory()) outings.push_back(e.path().filename().string());
    std::sort(outings.begin(), outings.end());
    soundOuting = outings.empty() ? "" : outings[seed % outings.size()];
    const std::set<std::string> keep = OutingDependencies(folder, soundOuting);

    std::vector<std::string> damaged;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_symlink()) continue;
        const std::string name = e.path().lexically_relative(folder).generic_string();
        const std::string kind = Kind(name);
        if (kind.empty() || keep.count(name)) continue;
        std::mt19937 rng(FileSeed(seed, name));
        const int perMille = kind == "definition" ? 60 : kind == "site map" ? 150 : kind == "sound" ? 30 : 20;
        if (static_cast<int>(rng() % 1000) >= perMille) continue;
        std::ifstream in(fs::read_symlink(e.path()), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) continue;
        if (rng() % 2) {
            bytes.resize(rng() % bytes.size());
        } else {
            for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n)
                bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
        }
        fs::remove(e.path());
        std::ofstream(e.path(), std::ios::binary) << bytes;
        damaged.push_back(name);
    }
    std::sort(damaged.begin(), damaged.end());
    return damaged;
}

class DamagedPack : public ::testing::Test {
  protected:
    void SetUp() override {
        MirrorPack(BROOKVANE_PACK_DIR, dir.path());
        dir.write("settings.txt", "\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
    }
    void TearDown() override {
        if (started) StopGame();
        SetClockDriver(nullptr);
        ClearQuitForTests();
    }

    void Start() {
        ResetFrameState();
        ClearQuitForTests();
        UseFakeClock(1000);
        started = true;
        ASSERT_TRUE(StartGame(""));
    }
    void Step() {
        ASSERT_FALSE(quit) << "the game quit on screen " << State();
        if (!MessageLoopStep(exitCode)) quit = true;
    }
    int State() const { return Frame().screenState; }
    bool Until(int screen, int frames = 300) {
        for (int i = 0; i < frames && State() != screen && !quit; ++i) Step();
        return State() == screen;
    }
    void ClickTo(int button, int screen) {
        angler.Click(button);
        ASSERT_TRUE(Until(screen)) << "button " << button << " led to screen " << State();
    }

    // From the start through the intro and the splash page to the sign-in,
    // and signed in as a new player or as the one already there.
    void SignIn() {
        ASSERT_TRUE(Until(kScreenIntro, 5));
        angler.Frames(5);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        Step();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ASSERT_TRUE(Until(kScreenSplashPage, 50));
        PushMouseButton(SDL_BUTTON_LEFT, true);
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ASSERT_TRUE(Until(kScreenSignIn, 5));
        angler.Frames(3);
        if (CurrentSignInList().count > 0) {
            ClickTo(kSignInFirstNameButton, kScreenMainMenu);
            return;
        }
        angler.Click(kSignInNewPlayerButton);
        for (SDL_Scancode key : {SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_N}) {
            Step();
            angler.Key(key);
        }
        ClickTo(kSignInNameDoneButton, kScreenMainMenu);
    }

    // Every outing the selection offers, chosen in turn; where the visit
    // begins, every site of it fished for a while (a few casts, the Right
    // arrow to the next). The outings whose visits began.
    std::set<std::string> TryEveryOuting() {
        std::set<std::string> played;
        for (int row = 0; row < kOutingsPerPage; ++row) {
            if (State() == kScreenMainMenu) ClickTo(kMainGoFishingButton, kScreenOutingSelect);
            EXPECT_EQ(State(), kScreenOutingSelect);
            angler.Frames(2);
            if (row >= Menus().outingButtonsShown) break;
            const std::string folder = GameOutingCatalogue().rows[static_cast<size_t>(row)].folder;
            if (!ButtonVisible(row)) {
                std::printf("damaged pack: %s offers no button\n", folder.c_str());
                continue;
            }
            offered.insert(folder);
            SCOPED_TRACE(folder);
            angler.Click(row);
            angler.Frames(3);
            if (State() != kScreenFishing) continue;  // refused at the selection, or its first site
            int sites = 0;
            for (int k = 0; k < CurrentVisit().outing.siteCount && State() == kScreenFishing; ++k) {
                angler.Frames(5);
                if (State() != kScreenFishing || !CurrentVisit().setUpDone) break;
                ++sites;
                if (Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
                if (FishCount() > 0) angler.CastAbove(FishAt(0));
                angler.Frames(30);
                if (State() != kScreenFishing) break;
                if (Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
                angler.Key(SDL_SCANCODE_RIGHT);
            }
            if (sites == CurrentVisit().outing.siteCount)
                played.insert(folder);
            else
                std::printf("damaged pack: %s played %d of its sites\n", folder.c_str(), sites);
            // Back to the main menu by the panel's quit.
            if (State() == kScreenFishing) {
                if (!Panel().panelOpen) angler.Key(SDL_SCANCODE_SPACE);
                if (ButtonVisible(kBtnQuit)) ClickTo(kBtnQuit, kScreenMainMenu);
            }
            if (State() != kScreenMainMenu && State() != kScreenOutingSelect) {
                ADD_FAILURE() << "left on screen " << State();
                break;
            }
        }
        return played;
    }

    TempProgramFolder dir;
    std::vector<std::string> damaged;
    std::set<std::string> offered;  // the outings whose buttons the selection showed
    Angler angler{[this] { Step(); }, [] { return Frame().screenState; }};
    int exitCode = -1;
    bool quit = false;
    bool started = false;
};

// Whether a line of text (cells of that height) holds ink.
bool RowInked(const Surface& s, int line, int cell) {
    for (int y = line * cell; y < (line + 1) * cell && y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != 0) return true;
    return false;
}

}  // namespace

TEST_F(DamagedPack, FirstStartMarksTheRunSecondReportsAndSoundOutingsPlay) {
    std::string kept;
    damaged = DamagePack(dir.path(), kDamageSeed, kept);
    ASSERT_FALSE(kept.empty());
    ASSERT_GT(damaged.size(), 20u);
    std::printf("damaged pack: %zu files damaged; %s kept sound\n", damaged.size(), kept.c_str());
    for (const std::string& name : damaged) std::printf("damaged pack:   %s\n", name.c_str());

    // The first start, in a process of its own.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Start();
        if (!HasFatalFailure()) SignIn();
        std::set<std::string> played;
        if (!HasFatalFailure()) played = TryEveryOuting();
        std::printf("damaged pack: the first start played %zu outings\n", played.size());
        EXPECT_TRUE(dir.exists("errors_found_last_run.txt")) << "no broken outing was met";
        if (!quit) {
            PushKey(SDL_SCANCODE_LSHIFT, true);
            PushKey(SDL_SCANCODE_ESCAPE, true);
            for (int i = 0; i < 10 && !quit; ++i) Step();
        }
        StopGame();
        std::fflush(stdout);
        std::exit(HasFailure() ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the first start died of signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the first start failed (3: a check above; else a sanitizer)";
    ASSERT_EQ(dir.read("errors_found_last_run.txt"), "\n");

    // The second start: the mark is gone, the report written and on the screen.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(dir.exists("errors_found_last_run.txt"));
    const std::string report = dir.read("content_errors.txt");
    EXPECT_EQ(report.rfind("content_errors.txt\nErrors were found in outing, fish or food files:\n\n", 0), 0u)
        << report;
    const Surface* screen = BackBuffer();
    ASSERT_NE(screen, nullptr);
    // The report's lines in the medium font: the header's two lines, the
    // empty line after them, the first message.
    EXPECT_TRUE(RowInked(*screen, 0, 21));
    EXPECT_TRUE(RowInked(*screen, 1, 21));
    EXPECT_FALSE(RowInked(*screen, 2, 21));
    EXPECT_TRUE(RowInked(*screen, 3, 21));
#ifdef BROOKVANE_TOOL
    const std::string out = dir.file("validate.txt");
    EXPECT_EQ(WEXITSTATUS(std::system(
                  (std::string(BROOKVANE_TOOL) + " validate " + dir.path() + " > " + out).c_str())),
              1);
    EXPECT_EQ(dir.read("validate.txt"), report);
#endif

    // The outings still sound are those the validation kept; each that the
    // selection offers (its menu picture may be damaged) plays at every
    // site. (Signing in builds the catalogue again, with every outing whose
    // outing.def loads.)
    std::set<std::string> sound;
    for (int i = 0; i < GameOutingCatalogue().count; ++i)
        sound.insert(GameOutingCatalogue().rows[static_cast<size_t>(i)].folder);
    EXPECT_TRUE(sound.count(kept)) << "the outing kept sound was refused";
    ASSERT_NO_FATAL_FAILURE(SignIn());
    offered.clear();
    const std::set<std::string> played = TryEveryOuting();
    EXPECT_TRUE(played.count(kept)) << kept << " did not play";
    for (const std::string& outing : sound)
        if (offered.count(outing)) {
            EXPECT_TRUE(played.count(outing)) << outing << " did not play";
        }
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    for (int i = 0; i < 10 && !quit; ++i) Step();
    EXPECT_TRUE(quit);
    EXPECT_EQ(exitCode, 0);
}

// The smallest case of the above: the first site of an outing has lost its
// fish.def, so the outing is offered but its visit cannot begin; the player
// is shown the error and the run is marked, and the outing selection comes
// back whole.
TEST_F(DamagedPack, ASiteThatCannotLoadMarksTheRun) {
    ASSERT_TRUE(fs::remove(dir.file("outings/Cedar_Fork/Riffle/fish.def")));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ClickTo(kMainGoFishingButton, kScreenOutingSelect);
    angler.Frames(2);
    ASSERT_EQ(GameOutingCatalogue().rows[0].folder, "Cedar_Fork");
    EXPECT_FALSE(dir.exists("errors_found_last_run.txt"));
    angler.Click(0);
    angler.Frames(5);
    EXPECT_EQ(State(), kScreenOutingSelect);
    EXPECT_EQ(dir.read("errors_found_last_run.txt"), "\n");
    // The selection is whole again: the outings and its own buttons, not
    // the loading picture it showed while the visit began.
    EXPECT_FALSE(ButtonVisible(kOutingLoadingButton));
    EXPECT_TRUE(ButtonVisible(0));
    EXPECT_TRUE(ButtonVisible(1));
    ClickTo(kOutingCancelButton, kScreenMainMenu);
}
