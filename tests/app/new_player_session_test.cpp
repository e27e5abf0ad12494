// The whole game as a new player meets it, from start-up to Shift+Escape,
// through the program's own start-up and message loop with nothing but
// keys, clicks and pointer moves: the intro is skipped, the splash page
// passes, "Ann Lee" is typed in and signed in, the options are changed and
// saved, the outing selection is paged and narrowed to one species, a site
// is fished and the Right arrow moves on, the help opens from the water and
// returns to it, the tippet is changed on the leader page, a three-site
// challenge is fished from its introduction to the result page, which scores
// the time the game clock ran, with that score in the challenge lists and
// in a score code the content tool accepts, the outing's records are opened
// from it, and a small fly is tied and saved at the bench.
//
// The game plays as installed: the build is installed into a staging folder
// (as `make install DESTDIR=...` does), the test's folder is the player's
// own folder laid over the installed, read-only pack, and at the end every
// file the game wrote is one of the player's files in that folder while the
// pack is exactly as installed.
//
// Each screen passed is checked by its state and by the frame it drew:
// drawn (many colours), and unlike the screen before it. With
// BROOKVANE_SESSION_FRAMES naming a folder, those frames are written there
// as bitmaps for looking at.
#include <SDL.h>
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "content/catalogue.h"
#include "content/equipment.h"
#include "content/flies.h"
#include "content/species.h"
#include "fish/catch_state.h"
#include "fish/fish.h"
#include "fish/panel.h"
#include "fish/screen_ids.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/presenter.h"
#include "platform/random.h"
#include "platform/window.h"
#include "records/challenge_state.h"
#include "records/records.h"
#include "records/score_code.h"
#include "screens/catch_result.h"
#include "screens/challenge_result.h"
#include "screens/help_intro.h"
#include "screens/menus.h"
#include "screens/options_screen.h"
#include "screens/records_screen.h"
#include "screens/sign_in.h"
#include "support/angler.h"
#include "support/game_session.h"
#include "support/installed_copy.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"
#include "tying/bench.h"

// The content tool stamps the test's own outing and checks the score code;
// the build installs the game into a staging folder.
#if defined(BROOKVANE_TOOL) && defined(BROOKVANE_BUILD_DIR) && defined(BROOKVANE_CMAKE)
namespace {

namespace fs = std::filesystem;

class NewPlayerSession : public GameSession {
  protected:
    void SetUp() override {
        // The game as installed: the pack read-only under share/brookvane and
        // the test's folder as the player's own folder laid over it.
        StartSession();
        std::string tmpl = (fs::temp_directory_path() / "brookvane-stage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        stage = tmpl;
        ASSERT_TRUE(InstallInto(installed, stage + "/root")) << "see " << stage << "/root.log";
        ASSERT_TRUE(SetPackFolder(installed.pack()));
        packBefore = Snapshot(installed.pack());
        ASSERT_GT(packBefore.size(), 500u);
        // Ten more outings, so that the selection has a second page.
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(CopyPackOuting(installed.pack(), dir.path(), "Watercress_Spring",
                                       "Zz_Spring_" + std::to_string(10 + i)));
        // The challenge fished here: Cedar Fork's, with its pool (deep browns
        // that want a nymph fished deep) replaced by a second riffle where
        // the caddis of the other two challenge sites takes fish too; the
        // outing copied whole and stamped afresh by the content tool.
        ASSERT_NO_FATAL_FAILURE(StampedOutingCopy("Cedar_Fork", "Cedar_Fork_Riffles"));
        dir.write("settings.txt", "\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
        if (const char* frames = std::getenv("BROOKVANE_SESSION_FRAMES")) framesFolder = frames;
    }
    void TearDown() override {
        GameSession::TearDown();
        std::error_code ec;
        if (!stage.empty()) fs::remove_all(stage, ec);
    }

    // Every file under a folder with its size and time of change.
    static std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& root) {
        std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                files[fs::relative(e.path(), root).string()] = {e.file_size(), e.last_write_time()};
        return files;
    }

    void StampedOutingCopy(const std::string& from, const std::string& to) {
        const fs::path staging = fs::path(dir.path()) / "staging";
        fs::create_directories(staging / "outings");
        fs::copy(fs::path(installed.pack()) / "outings" / from, staging / "outings" / to,
                 fs::copy_options::recursive);
        fs::copy(staging / "outings" / to / "Riffle", staging / "outings" / to / "Upper_Riffle",
                 fs::copy_options::recursive);
        std::string text = dir.read("staging/outings/" + to + "/outing.def");
        for (const auto& [old, now] :
             {std::pair<std::string, std::string>{"OUTING FOLDER = " + from, "OUTING FOLDER = " + to},
              {"SITE FOLDER = Pocket_Water\n", "SITE FOLDER = Pocket_Water\nSITE FOLDER = Upper_Riffle\n"},
              {"CHALLENGE SITE FOLDER = Bend_Pool", "CHALLENGE SITE FOLDER = Upper_Riffle"},
              {"NAME = Cedar Fork\n", "NAME = Cedar Fork Riffles\n"}}) {
            const size_t at = text.find(old);
            ASSERT_NE(at, std::string::npos) << old;
            text.replace(at, old.size(), now);
        }
        dir.write("staging/outings/" + to + "/outing.def", text);
        const std::string stamp = std::string(BROOKVANE_TOOL) + " stamp " + staging.string() + " > /dev/null";
        ASSERT_EQ(std::system(stamp.c_str()), 0);
        fs::rename(staging / "outings" / to, fs::path(dir.path()) / "outings" / to);
        fs::remove_all(staging);
    }

    // The frame on the screen now, checked as drawn and unlike the last
    // screen's frame; written out when frames are wanted.
    void Look(const std::string& name) {
        SCOPED_TRACE(name);
        const Surface* back = BackBuffer();
        ASSERT_NE(back, nullptr);
        std::set<uint16_t> colours;
        for (int y = 0; y < back->height; y += 4)
            for (int x = 0; x < back->width; x += 4) colours.insert(back->at(x, y));
        EXPECT_GT(colours.size(), 40u) << "the screen looks empty";
        if (!lastFrame.empty()) {
            size_t differ = 0;
            for (size_t i = 0; i < back->pixels.size(); ++i) differ += back->pixels[i] != lastFrame[i];
            EXPECT_GT(differ, back->pixels.size() / 10) << "the screen looks like the one before";
        }
        lastFrame = back->pixels;
        seen.push_back(name);
        if (!framesFolder.empty()) {
            fs::create_directories(framesFolder);
            CaptureBackBuffer(framesFolder + "/" + std::to_string(seen.size()) + "_" + name + ".bmp");
        }
    }

    // A number as the result page's score column prints it.
    static std::string Format4(int value) {
        char text[16];
        std::snprintf(text, sizeof text, "%4d", value);
        return text;
    }

    // Casts until a fish takes, sets the hook and plays it to the net; a
    // fish that gets away is followed by more casts.
    void CatchAFish() {
        const std::string& site = CurrentVisit().site.folder;
        for (int attempt = 0; attempt < 4 && State() == kScreenFishing; ++attempt) {
            // A dry fly soaked by the last fish is dried (D) first, as the guide says.
            if (Catch().flySoak >= kSoakedLevel) angler.Key(SDL_SCANCODE_D);
            const int casts = angler.CastUntilTaken(300);
            ASSERT_TRUE(angler.Taken()) << "no take in " << casts << " casts at " << site;
            if (!angler.SetHook()) continue;
            angler.SetDrag();
            angler.FightToTheNet(9000, true);  // pumping a fish that stops coming in
        }
        ASSERT_EQ(State(), kScreenCatchResult)
            << "not landed at " << site << ": hooked " << Catch().hookedFish << " on " << Catch().fishOn
            << " line " << Catch().lineOut << " tension " << Catch().tension << " break-offs "
            << Challenge().breakOffs;
    }

    InstalledCopy installed;
    std::string stage;
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> packBefore, userBefore;
    std::vector<uint16_t> lastFrame;
    std::vector<std::string> seen;
    std::string framesFolder;
};

}  // namespace

TEST_F(NewPlayerSession, FromTheIntroThroughAChallengeToShiftEscape) {
    userBefore = Snapshot(dir.path());
    PinRandSeed(getenv("NPS_SEED") ? atoi(getenv("NPS_SEED")) : 7);
    // Without sound, so that no mixing thread decides when the guide has
    // finished speaking and the run is the same every time.
    ASSERT_TRUE(StartGame("soundoff"));
    UnpinRandSeed();

    // The intro runs first; a click skips it, and the splash page follows.
    ASSERT_TRUE(Until(kScreenIntro, 5));
    angler.Frames(60);
    EXPECT_EQ(State(), kScreenIntro);
    Look("intro");
    PushMouseButton(SDL_BUTTON_LEFT, true);
    Step();
    PushMouseButton(SDL_BUTTON_LEFT, false);
    ASSERT_TRUE(Until(kScreenSplashPage, 50));
    // The splash page waits for a key or a click, within its frame.
    PushMouseButton(SDL_BUTTON_LEFT, true);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    const uint32_t before = FakeClockNow();
    Step();
    EXPECT_LT(FakeClockNow() - before, 5000u) << "the click did not end the wait";
    Look("splash");
    ASSERT_TRUE(Until(kScreenSignIn, 5));
    angler.Frames(3);
    Look("sign_in");

    // No profile yet: only a new player. Typed with the keyboard, capitalised.
    EXPECT_EQ(CurrentSignInList().count, 0);
    EXPECT_FALSE(ButtonVisible(kSignInDeleteButton));
    angler.Click(kSignInNewPlayerButton);
    ASSERT_TRUE(CurrentSignInList().typing);
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_N, SDL_SCANCODE_N, SDL_SCANCODE_SPACE,
                             SDL_SCANCODE_L, SDL_SCANCODE_E, SDL_SCANCODE_E}) {
        Step();  // the keyboard idle between two keys
        angler.Key(key);
    }
    EXPECT_STREQ(CurrentSignInList().names[0], "Ann Lee");
    ClickTo(kSignInNameDoneButton, kScreenMainMenu);
    angler.Frames(2);
    Look("main_menu");

    // The new profile, the settings naming its player, and the starting
    // tackle in equip.dat; the player's own tackle file is only ever read.
    ASSERT_TRUE(dir.exists("AnnLee.set"));
    EXPECT_EQ(dir.read("AnnLee.set").rfind("Ann Lee\n", 0), 0u);
    EXPECT_EQ(dir.read("settings.txt").rfind("Ann Lee\n", 0), 0u);
    EXPECT_NE(dir.read("AnnLee.set").find("SKILL=BEGINNER\n"), std::string::npos);
    EXPECT_FALSE(dir.exists("AnnLee.eqp"));
    EquipmentState tackle;
    ASSERT_TRUE(loadEquipment(kEquipmentFile, tackle));
    EXPECT_EQ(tackle.flySlot, 2);
    EXPECT_EQ(tackle.hookSize, 10);
    EXPECT_EQ(tackle.leaderLength, 90);
    EXPECT_EQ(tackle.tippetX, 5);
    EXPECT_EQ(tackle.splitShot, 0);

    // Options: skill Experienced and the cast aid off, kept by OK.
    ClickTo(kMainOptionsButton, kScreenOptions);
    angler.Frames(2);
    Look("options");
    angler.Click(kOptionSkillExperienced);
    angler.Click(kOptionCastAidOff);
    ClickTo(kOptionOk, kScreenMainMenu);
    for (const char* file : {"AnnLee.set", "settings.txt"}) {
        const std::string text = dir.read(file);
        EXPECT_NE(text.find("SKILL=EXPERIENCED\n"), std::string::npos) << file << ":\n" << text;
        EXPECT_NE(text.find("CASTAID=NO"), std::string::npos) << file << ":\n" << text;
    }
    angler.Frames(2);
    Look("main_menu_again");

    // The outing selection: fourteen outings on two pages.
    ClickTo(kMainGoFishingButton, kScreenOutingSelect);
    angler.Frames(2);
    Look("outing_select");
    EXPECT_EQ(Menus().outingButtonsShown, kOutingsPerPage);
    ClickTo(kOutingPageDownButton, kScreenOutingSelect);
    angler.Frames(2);
    EXPECT_EQ(Menus().outingPage, 1);
    EXPECT_EQ(Menus().outingButtonsShown, 2);
    Look("outing_select_page_2");
    ClickTo(kOutingPageUpButton, kScreenOutingSelect);
    angler.Frames(2);
    EXPECT_EQ(Menus().outingPage, 0);

    // Narrowed to the grayling: only the lake holds them. Then all fish again.
    ClickTo(kOutingPickSpeciesButton, kScreenSpeciesPick);
    angler.Frames(2);
    Look("species_pick");
    ClickTo(kFirstSpeciesButton, kScreenOutingSelect);  // Arctic Grayling, first by name
    angler.Frames(2);
    ASSERT_EQ(GameOutingCatalogue().count, 1);
    EXPECT_EQ(GameOutingCatalogue().rows[0].folder, "Cirque_Lake");
    EXPECT_EQ(Menus().outingButtonsShown, 1);
    Look("outing_select_grayling");
    ClickTo(kOutingPickSpeciesButton, kScreenSpeciesPick);
    angler.Frames(2);
    ClickTo(kSpeciesAllFishButton, kScreenOutingSelect);
    angler.Frames(2);
    ASSERT_EQ(GameOutingCatalogue().count, 14);

    // Cedar Fork, its first site.
    ASSERT_EQ(GameOutingCatalogue().rows[0].folder, "Cedar_Fork");
    ClickTo(0, kScreenFishing);
    angler.Frames(5);
    ASSERT_TRUE(CurrentVisit().setUpDone);
    EXPECT_EQ(CurrentVisit().site.folder, "Riffle");
    EXPECT_GT(FishCount(), 0);
    Look("fishing_riffle");
    // The tippet changed on the leader page: 4X instead of 5X.
    angler.Click(kBtnLeader);
    angler.Frames(3);
    ASSERT_TRUE(Panel().leaderOpen);
    angler.Click(kBtnTippetFirst + 4 + 2);
    angler.Click(kBtnLeaderOk);
    angler.Frames(3);
    EXPECT_FALSE(Panel().leaderOpen);
    EXPECT_EQ(GameTackle().tippetX, 4);
    // A few casts with the rod.
    PanelAway();
    for (int i = 0; i < 3 && !angler.Taken(); ++i) angler.CastAbove(FishAt(i % FishCount()));
    EXPECT_GT(Catch().lineOut, 12.0);
    if (angler.Taken()) {
        // A fish that took is let go: the line slackens and it shakes free.
        for (int i = 0; i < 600 && angler.Taken() && angler.Fishing(); ++i) angler.Rod(5, 200), Step();
    }
    ASSERT_EQ(State(), kScreenFishing);

    // The Right arrow: on to the next site.
    angler.Key(SDL_SCANCODE_RIGHT);
    angler.Frames(5);
    EXPECT_EQ(CurrentVisit().siteIndex, 1);
    EXPECT_EQ(CurrentVisit().site.folder, "Long_Run");
    Look("fishing_long_run");

    // The help from the tackle panel, a page on, and back to the same water.
    PanelUp();
    const int fishHere = FishCount();
    ClickTo(kBtnHelp, kScreenHelp);
    angler.Frames(2);
    Look("help");
    const int page = CurrentHelpPage();
    ClickTo(kHelpContentsButton + 1, kScreenHelp);
    angler.Frames(2);
    EXPECT_NE(CurrentHelpPage(), page);
    Look("help_page");
    ClickTo(kHelpDoneButton, kScreenFishing);
    angler.Frames(3);
    EXPECT_EQ(CurrentVisit().site.folder, "Long_Run");
    EXPECT_EQ(FishCount(), fishHere);
    Look("fishing_after_help");

    // Quit to the main menu.
    PanelUp();
    ClickTo(kBtnQuit, kScreenMainMenu);
    angler.Frames(2);

    // Back to Beginner for the challenge, where a fish must be landed at
    // every site.
    ClickTo(kMainOptionsButton, kScreenOptions);
    angler.Frames(2);
    angler.Click(kOptionSkillBeginner);
    ClickTo(kOptionOk, kScreenMainMenu);
    EXPECT_NE(dir.read("AnnLee.set").find("SKILL=BEGINNER\n"), std::string::npos);
    angler.Frames(2);

    // The challenge: Cedar Fork through its introduction, a fish at each of
    // its three challenge sites, on an Elk Hair Caddis tied on at the first.
    ClickTo(kMainChallengeButton, kScreenOutingSelect);
    angler.Frames(2);
    Look("challenge_select");
    int row = -1;
    for (int i = 0; i < GameOutingCatalogue().count; ++i)
        if (GameOutingCatalogue().rows[static_cast<size_t>(i)].folder == "Cedar_Fork_Riffles") row = i;
    ASSERT_GE(row, 0);
    ClickTo(row, kScreenChallengeIntro);
    angler.Frames(2);
    Look("challenge_intro");
    ASSERT_TRUE(CurrentVisit().challengeMode);
    ClickTo(kChallengeOkButton, kScreenFishing);
    const std::vector<std::string> sites = {"Riffle", "Pocket_Water", "Upper_Riffle"};
    for (size_t k = 0; k < sites.size(); ++k) {
        SCOPED_TRACE(sites[k]);
        angler.Frames(5);
        ASSERT_EQ(State(), kScreenFishing);
        ASSERT_EQ(CurrentVisit().site.folder, sites[k]);
        EXPECT_EQ(Challenge().siteIndex, static_cast<int>(k));
        // Every site's water is looked at, so that each landed page is set
        // against the water and not against the last landed page, which
        // looks much the same after a fish of the same kind.
        Look("challenge_site_" + std::to_string(k + 1));
        if (k == 0) {
            ASSERT_GE(angler.TieOn(1, "Elk_Hair_Caddis", kBtnHookSizeFirst + 7), 0);
            EXPECT_EQ(GameTackle().tiedFly.folder, "Elk_Hair_Caddis");
        }
        PanelAway();
        ASSERT_NO_FATAL_FAILURE(CatchAFish());
        angler.Frames(3);
        Look("landed_" + sites[k]);
        const int next = k + 1 < sites.size() ? kScreenFishing : kScreenChallengeResult;
        ClickTo(kCatchOkButton, next);
    }
    angler.Frames(3);
    Look("challenge_result");
    EXPECT_TRUE(Challenge().completed);

    // The run took as long as the game clock ran while it was fished: the
    // page shows that time, and the score worked out from it (the time bonus
    // counting down from six minutes a site) is the one in the lists and the
    // score code below.
    const double clock = Frame().gameClock;
    ASSERT_GT(clock, 60.0) << "three fish landed in under a minute of fishing";
    const int minutes = static_cast<int>(clock / 60.0);
    const int seconds = static_cast<int>(clock - 60.0 * minutes);
    const ChallengeResultView& result = CurrentChallengeResult();
    EXPECT_EQ(result.texts.time,
              std::to_string(minutes) + " minutes, " + std::to_string(seconds) + " seconds");
    const int fishPoints = static_cast<int>(static_cast<double>(Challenge().inchesLanded) * 10.0);
    const int timeBonus = minutes < 30 ? (6 * 3 - minutes) * 5 + (60 - seconds) / 12 : 0;
    const int noBreakBonus = Challenge().breakOffs == 0 ? 100 : 0;
    const int runTotal = fishPoints + timeBonus + noBreakBonus;  // at Beginner
    EXPECT_EQ(result.scored.total, runTotal);
    EXPECT_EQ(result.texts.scores[1], Format4(timeBonus));
    EXPECT_EQ(result.texts.scores[5], Format4(runTotal));

    // The challenge's top ten holds the run's score under the player's
    // name; the three fish went into the outing's length list (a challenge
    // list ranks whole runs, not fish). The score line went into the logs
    // and is last_catch.txt's only line.
    TopTenList list;
    ASSERT_TRUE(readOutingTopTen("Cedar_Fork_Riffles", list, true));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].angler, "Ann Lee");
    EXPECT_EQ(list.entries[0].whole, runTotal);
    PersonalRecord best;
    ASSERT_TRUE(readOutingRecord("Cedar_Fork_Riffles", best, true));
    EXPECT_EQ(best.whole, runTotal);
    EXPECT_EQ(list.entries[0].hundredths, 0);
    EXPECT_EQ(list.entries[0].skill, 0);
    ASSERT_TRUE(readOutingTopTen("Cedar_Fork_Riffles", list, false));
    EXPECT_EQ(list.count, 3);
    const std::string line = dir.read("last_catch.txt");
    EXPECT_EQ(line.rfind("Challenge: Cedar_Fork_Riffles; Score: " + std::to_string(runTotal) + "; Code: ", 0),
              0u)
        << line;
    EXPECT_NE(dir.read("score_log.txt").find(line), std::string::npos);
    const size_t at = line.find("Code: ");
    ASSERT_NE(at, std::string::npos);
    const std::string code = line.substr(at + 6, 60);
    ASSERT_EQ(code.size(), 60u);
    ScoreCodeFields fields;
    ASSERT_TRUE(checkScoreCode(code, fields)) << code;
    EXPECT_TRUE(isChallengeCode(fields));
    EXPECT_EQ(challengeTotalOf(fields), runTotal) << code;
    EXPECT_EQ(std::system((std::string(BROOKVANE_TOOL) + " scorecode " + code + " > /dev/null").c_str()), 0)
        << code;
    // The outing's records from the result page; OK leads on to the main
    // menu. Then the tying bench, where a small fly is tied and saved; then
    // Shift+Escape ends the game.
    ClickTo(kChallengeResultRecordsButton, kScreenRecords);
    angler.Frames(3);
    Look("records");
    ClickTo(kRecordsOkButton, kScreenMainMenu);
    angler.Frames(2);
    ClickTo(kMainTyingButton, kScreenFlyTying);
    angler.Frames(2);
    Look("tying_bench");
    for (const auto& [kind, subtype, material] :
         {std::tuple<int, const char*, const char*>{kTyingHook, "Dry", "Dry Hook"},
          {kTyingHackle, "Dry", "Grizzly"}}) {
        angler.Click(static_cast<int>(kBenchKindButton) + kind);
        angler.Click(benchListButton(subtype));
        angler.Click(benchListButton(material));
    }
    ASSERT_EQ(benchFly().count, 2);
    angler.Click(kBenchSaveButton);
    for (SDL_Scancode key : {SDL_SCANCODE_G, SDL_SCANCODE_N, SDL_SCANCODE_A, SDL_SCANCODE_T}) {
        Step();
        angler.Key(key);
    }
    Step();
    angler.Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(benchView().mode, kBenchImitation);
    angler.Click(kBenchDontKnowButton);
    EXPECT_EQ(benchView().message, "Saved gnat.");
    ClickTo(kBenchQuitButton, kScreenMainMenu);
    angler.Frames(2);
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    for (int i = 0; i < 10 && Step(); ++i) {
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(exitCode, 0);

    // The player's files are all still there and readable.
    EXPECT_EQ(dir.read("settings.txt").rfind("Ann Lee\n", 0), 0u);
    EXPECT_NE(dir.read("AnnLee.set").find("SKILL=BEGINNER\n"), std::string::npos);
    ASSERT_TRUE(loadEquipment(kEquipmentFile, tackle));
    EXPECT_EQ(tackle.flyFolder, "Elk_Hair_Caddis");
    EXPECT_EQ(tackle.hookSize, 16);
    EXPECT_EQ(tackle.tippetX, 4);
    // Every file the game wrote is in the player's folder, is one of the
    // player's files, and is not empty; the installed pack is as it was.
    const char* const kWritten[] = {
        "settings.txt",
        "AnnLee.set",
        "equip.dat",
        "last_catch.txt",
        "score_log.txt",
        "score_log_*.txt",
        "fish/*/AnnLee.rec",
        "fish/*/top10.rec",
        "outings/Cedar_Fork_Riffles/AnnLee.rec",
        "outings/Cedar_Fork_Riffles/AnnLee_c.rec",
        "outings/Cedar_Fork_Riffles/top10.rec",
        "outings/Cedar_Fork_Riffles/top10c.rec",
        "flies/c0000_gnat/*.bmp",
        "flies/c0000_gnat/fly.def",
    };
    std::set<std::string> written;
    for (const auto& [name, info] : Snapshot(dir.path())) {
        const auto before = userBefore.find(name);
        if (before != userBefore.end() && before->second == info) continue;
        written.insert(name);
        bool known = false;
        for (const char* pattern : kWritten)
            known = known || ::fnmatch(pattern, name.c_str(), FNM_PATHNAME) == 0;
        EXPECT_TRUE(known) << "the game wrote " << name;
        EXPECT_GT(info.first, 0u) << name;
    }
    for (const char* file : {"settings.txt", "AnnLee.set", "equip.dat", "last_catch.txt", "score_log.txt",
                             "outings/Cedar_Fork_Riffles/top10c.rec", "flies/c0000_gnat/fly.def"})
        EXPECT_EQ(written.count(file), 1u) << file;
    EXPECT_EQ(Snapshot(installed.pack()), packBefore) << "the installed pack was written";
    FlyPattern gnat;
    ASSERT_TRUE(loadFly(gnat, "c0000_gnat"));
    EXPECT_EQ(gnat.name, "gnat");
    EXPECT_EQ(gnat.type, foodTypeFromKey("MISC_FLOATER"));
}
#endif
