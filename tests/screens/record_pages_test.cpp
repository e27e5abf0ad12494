// The landed-fish page, the records screen and the challenge result page on
// the default pack, in a temporary program folder whose fish and outing
// folders hold links to the pack's files: the record files and score logs
// the pages write land in the temporary folder, never in the pack.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/content_errors.h"
#include "content/def_file.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/species.h"
#include "fish/advice.h"
#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/said_log.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "fish/visit_fixture.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"
#include "records/catch_record.h"
#include "records/challenge_state.h"
#include "records/records.h"
#include "records/score_code.h"
#include "screens/catch_result.h"
#include "screens/challenge_result.h"
#include "screens/records_screen.h"
#include "screens/screens.h"
#include "support/headless_screen.h"
#include "support/pack_folder.h"
#include "support/sdl_events.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using fishtest::ChanceOf;
using fishtest::gSaid;
using fishtest::SaidCount;

// The observer installed in SetUp appends here, and the list is cleared in SetUp alone, not in
// Fresh. A test that calls Fresh midway keeps the entries of its earlier rounds, so a check on the
// exact size fits a test with a single landing.
std::vector<std::string> gSounds;  // category sounds started, as "<category>:<file>"

// A fish as the fight hands it over.
LandedFish Landed(const char* folder, const char* name, int whole, int hundredths) {
    // Rod lengths are in inches, so 102 reads as 8 feet 6 inches on the records page. The skill is
    // copied from the settings at the moment of this call: a test that wants an Expert's catch
    // must change GameSettings().skill before it builds the fish, not between building and landing
    // it.
    LandedFish f;
    f.speciesFolder = folder;
    f.speciesName = name;
    f.wholeInches = whole;
    f.hundredths = hundredths;
    f.flyName = "Elk Hair Caddis";
    f.flyFolder = "Elk_Hair_Caddis";
    f.hookSize = 14;
    f.tippetX = 5;
    f.outingFolder = "Cedar_Fork";
    f.outingName = "Cedar Fork";
    f.siteIndex = 0;
    f.rodLength = 102;
    f.skill = GameSettings().skill;
    f.rodWeight = 5;
    return f;
}

// The parts appear in the text in this order.
bool InOrder(const std::string& text, std::initializer_list<const char*> parts) {
    // Each search starts just past the end of the part before it, so parts can't overlap and a
    // part listed twice needs two occurrences. In "15.50 Joe Smith", asking for "Joe Smith" and
    // then "15.50" fails, because the search for the number begins after the name. An empty list
    // of parts gives true.
    size_t at = 0;
    for (const char* part : parts) {
        const size_t found = text.find(part, at);
        if (found == std::string::npos) return false;
        at = found + std::string(part).size();
    }
    return true;
}

// Gives each test a signed-in player, a headless 1024x768 screen and a temporary program folder,
// then drives the pages as the game loop would: Land hands a fish over and draws the first frame,
// ClickButton works the buttons, and the Lines helpers read the records back as text. The hosts
// hold the addresses of this object's screen, keys and clock, so a page's change of screen shows
// up directly in the members, and a test moves time by writing to the clock.
class RecordPages : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string pack = BROOKVANE_PACK_DIR;
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so TearDown has
        // to cope with a screen and modules that were never started.
        ASSERT_TRUE(fs::exists(pack + "/images/catchbg.jpg")) << "the content pack is missing";
        LinkPackInto(pack, folder.path());

        ASSERT_TRUE(StartHeadlessScreen(back, 1024, 768)) << SDL_GetError();
        ResetSoundForTests();
        StartSoundForTests(22050);
        gSounds.clear();
        SetSoundStartObserverForTests(
            [](const char* file, int category) { gSounds.push_back(std::to_string(category) + ":" + file); });
        // The pinned seed makes the random choices, such as the tie between two caught pictures,
        // come out the same on each run.
        PinRandSeed(31);
        SetSayHandler(fishtest::RecordSay);
        Fresh();
    }

    // Every module afresh, the hosts on this test's values, Joe signed in.
    void Fresh() {
        // The reset has to come first. ResetAll ends by installing an empty FishingHost, so
        // calling it after the hosts are set would cut the fishing code off from this test's
        // screen, keys and clock. The settings are filled in last for the same reason: the resets
        // would otherwise be free to wipe the player's name. Nothing here empties the temporary
        // folder itself.
        ResetAll();
        gSaid.clear();
        SetFishingHost(FishingHost{&screen, &keys, &clock});
        ScreenHost host;
        host.screenState = &screen;
        host.recordsReturnScreen = &recordsReturn;
        host.keys = &keys;
        host.gameClock = &clock;
        SetScreenHost(host);
        ConnectRecordPages();
        GameSettings().playerName = "Joe Smith";
        GameSettings().skill = 0;
        GameSettings().hasFished = 1;
    }

    void TearDown() override {
        // The observer and the say handler are process-wide, so they are taken out before the next
        // test. ResetAll then drops the fishing host, whose pointers lead into this fixture
        // object, while that object still exists.
        SetSoundStartObserverForTests(nullptr);
        SetCatchReceiver(nullptr);
        SetSayHandler(nullptr);
        ResetAll();
        StopHeadlessScreen();
    }

    // Shared by Fresh and TearDown, so a test starts and ends from the same state. A module that
    // gains state of its own needs its reset added here, or one test's catches leak into the next.
    static void ResetAll() {
        fishtest::ResetFishingModules();
        ResetControls();
        ResetScreensState();
        ResetCatchResultState();
        ResetRecordsScreenState();
        ResetChallengeResultState();
        ResetRecordsState();
        resetSpeciesAndFoodCatalogues();
        SetFishingHost(FishingHost{});
    }

    // The fight's side of a landing: the fish handed over, the page opened
    // and the outing's count raised.
    void Land(const LandedFish& fish, double atClock) {
        // The clock is set before the fish is handed over because the guide's comments depend on
        // the time since the previous catch. The first CatchResultDraw after that does the
        // recording, logging and commenting, so cheat mode, player name and skill must already be
        // in place when Land is called. A failed ASSERT here leaves this helper but not the test
        // that called it.
        clock = atClock;
        ASSERT_TRUE(HandOverCatch(fish));
        CurrentVisit().landedOnOuting += 1;
        screen = kScreenCatchResult;
        CatchResultDraw();
    }

    // A click at the middle of a visible button, then the screen's input.
    void ClickButton(int n, void (*input)()) {
        // The slot holds the button's current place, so the page must have been drawn before the
        // click. Press and release are pushed and read separately so that the input code meets a
        // whole click, and the input function is a parameter because the catch, records and
        // challenge pages all use this helper.
        const ButtonSlot& b = ButtonSlotAt(n);
        ASSERT_TRUE(b.visible) << "button " << n;
        SetPointer(b.x + b.width / 2, b.y + b.height / 2);
        PushMouseButton(SDL_BUTTON_LEFT, true);
        ReadMouse();
        PushMouseButton(SDL_BUTTON_LEFT, false);
        ReadMouse();
        input();
    }

    // The lines of a species (by folder) or of an outing position.
    std::vector<std::string> SpeciesLines(const char* speciesFolder) {
        // Rebuilding the positions first lets a test ask for lines without opening the records
        // screen. Catalogue indexes count from 0 and record positions from 1, hence the index + 1.
        // An unknown species fails the test at the EXPECT and goes on with position 0.
        BuildRecordsPositions();
        const int index = findSpecies(speciesFolder);
        EXPECT_GE(index, 0);
        return RecordsLinesAt(kRecordsSpeciesMode, index + 1);
    }
    std::vector<std::string> OutingLines(const char* outingFolder, bool challenge) {
        // An outing can hold two positions under one folder name, one for lengths and one for
        // challenge scores, so both the folder and the flag have to match. A missing position is
        // reported with ADD_FAILURE because a fatal assertion can't be used in a function that
        // returns a value. The caller then gets an empty list, which its own size check stops on.
        BuildRecordsPositions();
        for (int i = 0; i < RecordsOutingCount(); ++i)
            if (RecordsOutingAt(i).folder == outingFolder && RecordsOutingAt(i).challenge == challenge)
                return RecordsLinesAt(kRecordsOutingMode, i + 1);
        ADD_FAILURE() << "no position for " << outingFolder;
        return {};
    }

    // The temporary program folder receives what the pages write, while the plain values below are
    // the ones the hosts point to. Records opened from a page change recordsReturn, which is why
    // it starts at the main menu: a test can then see it turn to the fishing screen.
    TempProgramFolder folder;
    Surface back;
    int screen = kScreenFishing;
    int recordsReturn = kScreenMainMenu;
    uint32_t keys = 0;
    double clock = 0.0;
};

TEST_F(RecordPages, FirstCatchIsRecordedLoggedWithACheckableCodeAndShownWithTheSpeciesRecordBanner) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    Land(Landed("Brown_Trout", "Brown Trout", 17, 5), 40.0);

    const CatchResultView& view = CurrentCatchResult();
    ASSERT_TRUE(view.handled);
    // Places count from 0, so 0 is the top of a list. With no record files in the folder yet, the
    // first fish leads both the species and the outing list and is also the player's own best in
    // each.
    EXPECT_EQ(view.places.speciesPlace, 0);
    EXPECT_TRUE(view.places.newSpeciesRecord);
    EXPECT_EQ(view.places.outingPlace, 0);
    EXPECT_TRUE(view.places.newOutingRecord);
    ASSERT_NE(view.banner, nullptr);
    EXPECT_STREQ(view.banner, "images\\record.bmp");
    // The hundredths are padded to two digits: 17 and 5 give 17.05, not 17.5. The same padding has
    // to hold in the log line below.
    EXPECT_EQ(view.title, "17.05 inch Brown Trout");
    // The pack's pictures are for 8, 12, 16 and 20 inches.
    EXPECT_EQ(view.caughtPicture, "fish\\Brown_Trout\\caught16.bmp");

    // The four record files, in the program folder and not in the pack.
    for (const char* file : {"fish/Brown_Trout/top10.rec", "fish/Brown_Trout/JoeSmith.rec",
                             "outings/Cedar_Fork/top10.rec", "outings/Cedar_Fork/JoeSmith.rec"}) {
        // The player's file is named after the angler with the space removed. The link check
        // matters because the folder is full of links into the pack: a record written through one
        // would change the pack itself.
        EXPECT_TRUE(folder.exists(file)) << file;
        EXPECT_FALSE(fs::is_symlink(folder.file(file))) << file;
        EXPECT_FALSE(fs::exists(std::string(BROOKVANE_PACK_DIR) + "/" + file)) << file;
    }
    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen("Brown_Trout", list));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].whole, 17);
    EXPECT_EQ(list.entries[0].hundredths, 5);
    EXPECT_EQ(list.entries[0].angler, "Joe Smith");
    EXPECT_EQ(list.entries[0].outingName, "Cedar Fork");

    // The catch line in all three logs, with a code that checks.
    const std::string line = "Fish: 17.05 inch Brown_Trout from Cedar_Fork; Code: " + view.code + "\n";
    // Comparing whole files, not searching them for the line, also proves that one catch adds
    // exactly one line to each log. The code's own value is taken from the view and checked by
    // decoding it, so the test doesn't depend on how the code is spelled.
    EXPECT_TRUE(view.logged);
    EXPECT_EQ(folder.read("score_log.txt"), line);
    EXPECT_EQ(folder.read("score_log_chat.txt"), line);
    EXPECT_EQ(folder.read("last_catch.txt"), line);
    ScoreCodeFields fields;
    ASSERT_TRUE(checkScoreCode(view.code, fields));
    // The code carries shortened names, so the expected values go through the same abbreviation:
    // at most 6 characters for the species and 16 for the outing are asked for here.
    EXPECT_EQ(fields.first, abbreviateForCode("Brown_Trout", 6, false));
    EXPECT_EQ(fields.number1, 17);
    EXPECT_EQ(fields.number2, 5);
    EXPECT_EQ(fields.outing, abbreviateForCode("Cedar_Fork", 16, true));

    // One of the feed sounds, and the banner drawn at its place.
    ASSERT_EQ(gSounds.size(), 1u);
    // A search with rfind from position 0 tests for a prefix. The rest of the file name is left
    // open because which of the feed sounds plays is a matter of chance.
    EXPECT_TRUE(gSounds[0].rfind("0:sounds\\feed0", 0) == 0) << gSounds[0];
    Surface banner;
    ASSERT_TRUE(ResizeSurface(banner, 600, 80));
    ASSERT_TRUE(ReadPictureInto("images\\record.bmp", banner));
    // The banner's first pixel gives its transparent colour, so the comparison can pass over the
    // background showing through. The banner is 600 wide on a 1024 page, and (1024 - 600) / 2 =
    // 212 is the left edge compared below.
    banner.keyed = true;
    banner.key = banner.pixels[0];
    EXPECT_GT(fishtest::ShareLike(back, banner, 212, 8, 212, 8, 812, 88), 0.95);

    // A second frame draws the page again without recording the fish twice.
    CatchResultDraw();
    ASSERT_TRUE(readSpeciesTopTen("Brown_Trout", list));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(folder.read("score_log.txt"), line);
}

TEST_F(RecordPages, BannersFollowThePlacesInOrder) {
    struct Case {
        int speciesPlace;
        bool newSpecies;
        int outingPlace;
        bool newOuting;
        const char* banner;
    };
    // The rows run from the strongest claim to the weakest, and the first claim that holds wins.
    // Anything about the species beats anything about the outing: the third row leads the outing
    // list, yet shows the personal species banner. Within each group the order is first place,
    // then a place in the ten, then a personal best. The last row earns no banner at all.
    const Case cases[] = {
        {0, true, 0, true, "images\\record.bmp"},
        {3, true, 0, true, "images\\top10fish.bmp"},
        {kNotPlaced, true, 0, true, "images\\personalrecord.bmp"},
        {kNotPlaced, false, 0, true, "images\\outingrec.bmp"},
        {kNotPlaced, false, 9, true, "images\\top10score.bmp"},
        {kNotPlaced, false, kNotPlaced, true, "images\\personaloutingrecord.bmp"},
        {kNotPlaced, false, kNotPlaced, false, nullptr},
    };
    for (const Case& c : cases) {
        const CatchPlaces places{c.speciesPlace, c.newSpecies, c.outingPlace, c.newOuting};
        const char* banner = CatchBanner(places);
        if (!c.banner)
            EXPECT_EQ(banner, nullptr);
        else
            EXPECT_STREQ(banner, c.banner) << c.speciesPlace << " " << c.outingPlace;
    }
}

TEST_F(RecordPages, CaughtPictureIsTheNearestLengthWithTiesDrawnAtRandom) {
    FishSpecies species;
    species.caughtImageCount = 3;
    species.caughtImageLengths[0] = 8;
    species.caughtImageLengths[1] = 12;
    species.caughtImageLengths[2] = 16;
    // Lengths outside the pictures' range take the end picture: 3 goes to 8 and 40 goes to 16. In
    // between the smaller distance wins, so 13 takes 12 (1 away) over 16 (3 away).
    EXPECT_EQ(NearestCaughtImage(species, 3), 0);
    EXPECT_EQ(NearestCaughtImage(species, 13), 1);
    EXPECT_EQ(NearestCaughtImage(species, 40), 2);
    // Fourteen lies 2 from both 12 and 16 but 6 from 8, so index 0 must stay out while both others
    // turn up. Forty draws leave next to no chance of missing one of the two if the draw is at all
    // even.
    bool seen[3] = {};
    for (int i = 0; i < 40; ++i) seen[NearestCaughtImage(species, 14)] = true;  // 12 and 16 tie
    EXPECT_FALSE(seen[0]);
    EXPECT_TRUE(seen[1]);
    EXPECT_TRUE(seen[2]);
    // The count decides, not the array: the three lengths are still filled in, yet with a count of
    // 0 the answer is -1, which callers must not use as an index.
    species.caughtImageCount = 0;
    EXPECT_EQ(NearestCaughtImage(species, 14), -1);
}

TEST_F(RecordPages, CheatModeUpdatesTheListsButWritesNoScoreLog) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    // Set before the landing because the first frame decides about the log. Without a log line no
    // code is made either, while the species list is still written.
    Hidden().cheatMode = true;
    Land(Landed("Rainbow_Trout", "Rainbow Trout", 11, 40), 40.0);
    EXPECT_FALSE(CurrentCatchResult().logged);
    EXPECT_TRUE(CurrentCatchResult().code.empty());
    EXPECT_FALSE(folder.exists("score_log.txt"));
    EXPECT_FALSE(folder.exists("last_catch.txt"));
    TopTenList list;
    EXPECT_TRUE(readSpeciesTopTen("Rainbow_Trout", list));
}

TEST_F(RecordPages, GuideCommentsOnTheOutingsCatchesOneCommentACatch) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    struct Step {
        double clock;
        int whole;
        const char* comment;  // the family's prefix; "" for none
        int chance;
    };
    // The lengths and times are chosen so that each row meets one condition. From the third fish
    // on the gaps are 250 or 300 seconds, too long for "another". The 14 inch fish becomes the
    // longest, so a small fish is one of at most 7 inches: 6 draws the comment and 8 doesn't. The
    // later fish stay above 7 and below 14, leaving the tenth and the twelfth onward to be
    // remarked on for their number alone.
    const Step steps[] = {
        {100.0, 10, "DOING_GREAT", 30},       // early in the outing
        {150.0, 11, "CAUGHT_ANOTHER_", 100},  // 50 s after the last
        {400.0, 12, "", 0},
        {700.0, 12, "", 0},
        {1000.0, 13, "", 0},               // the longest, but only four before it
        {1300.0, 14, "BIGGEST_YET", 100},  // the longest after five
        {1600.0, 6, "CAUGHT_SMALL_", 20},  // at most half the longest
        {1900.0, 8, "", 0},                // more than half
        {2200.0, 9, "", 0},
        {2500.0, 10, "10_FISH", 75},
        {2800.0, 10, "", 0},
        {3100.0, 10, "CAUGHT_MANY_", 20},  // the twelfth
        {3400.0, 10, "CAUGHT_MANY_", 20},
    };
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        // Emptied for each fish, so the size checks below speak of this landing alone. The
        // recorder keeps the chance that was asked for and doesn't roll it, which is why even a
        // comment with a chance of 20 is expected each time.
        gSaid.clear();
        Land(Landed("Brown_Trout", "Brown Trout", s.whole, 0), s.clock);
        if (!*s.comment) {
            EXPECT_TRUE(gSaid.empty()) << "fish " << n << ": " << gSaid.front().name;
            continue;
        }
        ASSERT_EQ(gSaid.size(), 1u) << "fish " << n;
        EXPECT_EQ(gSaid[0].name.rfind(s.comment, 0), 0u) << "fish " << n << ": " << gSaid[0].name;
        EXPECT_EQ(gSaid[0].chance, s.chance) << "fish " << n;
    }
    EXPECT_EQ(CurrentCatchStatistics().landed, 13);

    // A new outing starts the count again: its first fish is early, not "another".
    ASSERT_TRUE(LoadVisitOuting("Cirque_Lake", false));
    gSaid.clear();
    // The clock steps back from 3400 to 20 here. The time of the last catch must have been
    // forgotten with the old outing, otherwise the difference would be negative and count as a
    // quick second fish.
    Land(Landed("Brown_Trout", "Brown Trout", 10, 0), 20.0);
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_EQ(gSaid[0].name, "DOING_GREAT");
    EXPECT_EQ(CurrentCatchStatistics().landed, 1);
}

TEST_F(RecordPages, OkReturnsToFishingWithTheFishKeptOutsideAChallenge) {
    struct Case {
        int splitShot;
        bool soakedComment;  // a floating fly
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        // The first round leaves a fish in the water and a catch in the statistics. Without a
        // fresh start the new fish would not have index 0, which is the value given to hookedFish
        // below.
        Fresh();
        ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
        GameTackle().splitShot = c.splitShot;
        Fish* fish = AddFish();
        ASSERT_NE(fish, nullptr);
        // The fish is placed by hand at a position the test can recognise. OK has to leave it
        // there, let go of the hook and shorten the line from 20 to 8.
        fish->position = Vec3{3.0, 30.0, -6.0};
        Catch().hookedFish = 0;
        Catch().lineOut = 20.0;
        Land(Landed("Brown_Trout", "Brown Trout", 12, 0), 500.0);
        gSaid.clear();

        ClickButton(0, CatchResultInput);
        EXPECT_EQ(screen, kScreenFishing);
        const Visit& visit = CurrentVisit();
        // With both flags true the fishing screen carries on with the same site and the same fish.
        // In the challenge test below fishCreated turns false instead, because the next site needs
        // fish of its own.
        EXPECT_TRUE(visit.setUpDone);
        EXPECT_TRUE(visit.fishCreated);
        EXPECT_EQ(visit.siteIndex, 0);
        ASSERT_EQ(FishCount(), 1);
        EXPECT_DOUBLE_EQ(FishAt(0).position.y, 30.0);
        EXPECT_EQ(Catch().hookedFish, -1);
        EXPECT_DOUBLE_EQ(Catch().lineOut, 8.0);
        // ChanceOf gives -1 when the comment wasn't asked for. With split shot on the leader the
        // fly isn't floating, so nothing is said about a soaked one.
        EXPECT_EQ(ChanceOf("FISH_SOAKED_FLY_1"), c.soakedComment ? 80 : -1) << c.splitShot;
        // The page sets itself up again for the next fish.
        EXPECT_FALSE(ScreenSetUp(kScreenCatchResult));
    }
}

TEST_F(RecordPages, InAChallengeOkMovesToTheNextSiteThenToTheResultAfterTheLast) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", true));
    ASSERT_EQ(CurrentVisit().outing.siteCount, 3);
    // The run is started after the outing is loaded and before the first fish, since the landing
    // and the OK button both work on its state.
    startChallengeState(0);

    Land(Landed("Brown_Trout", "Brown Trout", 12, 0), 100.0);
    EXPECT_EQ(SaidCount("CHALLENGE_CAUGHT_"), 1);
    EXPECT_TRUE(gSaid[0].force);
    // No catch line in a challenge: the run gets its own.
    EXPECT_FALSE(folder.exists("score_log.txt"));
    TopTenList list;
    EXPECT_TRUE(readSpeciesTopTen("Brown_Trout", list));
    EXPECT_FALSE(readOutingTopTen("Cedar_Fork", list, true));  // lengths stay out of the score list

    ClickButton(0, CatchResultInput);
    // The site number is kept twice, in the visit and in the challenge, and the two must move
    // together. Cleared fishCreated makes the next site get its own fish.
    EXPECT_EQ(screen, kScreenFishing);
    EXPECT_EQ(CurrentVisit().siteIndex, 1);
    EXPECT_EQ(Challenge().siteIndex, 1);
    EXPECT_FALSE(CurrentVisit().fishCreated);
    EXPECT_FALSE(Challenge().completed);

    // Skips the second site by moving the visit to index 2, the last of three. From there OK has
    // no further site to go to, so it marks the run completed and leaves the index where it is.
    CurrentVisit().siteIndex = 2;
    gSaid.clear();
    Land(Landed("Rainbow_Trout", "Rainbow Trout", 13, 50), 600.0);
    EXPECT_EQ(ChanceOf("CHALLENGE_COMPLETED"), 100);
    ClickButton(0, CatchResultInput);
    EXPECT_EQ(screen, kScreenChallengeResult);
    EXPECT_TRUE(Challenge().completed);
    EXPECT_EQ(CurrentVisit().siteIndex, 2);
}

TEST_F(RecordPages, RecordsButtonsOpenTheSpeciesOrOutingAndReturnToFishing) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    Land(Landed("Rainbow_Trout", "Rainbow Trout", 12, 0), 100.0);
    // Left as if the fight were still on, so the test can see that leaving by the records button
    // tidies the line just as OK does. Otherwise a pull with no fish behind it would be waiting on
    // the return to fishing.
    Catch().tension = 2.0;
    Catch().fishOn = true;
    ClickButton(1, CatchResultInput);
    EXPECT_EQ(screen, kScreenRecords);
    EXPECT_EQ(recordsReturn, kScreenFishing);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 8.0);
    EXPECT_DOUBLE_EQ(Catch().tension, 0.0);
    EXPECT_FALSE(Catch().fishOn);

    RecordsDraw();
    ASSERT_EQ(RecordsMode(), kRecordsSpeciesMode);
    const int species = RecordsPosition(kRecordsSpeciesMode);
    // The position counts from 1, the catalogue from 0.
    EXPECT_EQ(speciesCatalogueName(species - 1), "Rainbow_Trout");
    // Next from the last species wraps to the first, previous from the first to the last.
    const int count = RecordsSpeciesCount();
    ASSERT_GT(count, 1);
    // Starting at the last position, one press of next lands on 1 and one press of previous
    // returns to the last, so both ends are crossed with two clicks.
    SetRecordsPosition(kRecordsSpeciesMode, count);
    ClickButton(2, RecordsInput);
    RecordsDraw();
    EXPECT_EQ(RecordsPosition(kRecordsSpeciesMode), 1);
    ClickButton(1, RecordsInput);
    RecordsDraw();
    EXPECT_EQ(RecordsPosition(kRecordsSpeciesMode), count);
    // The mode button switches; each mode keeps its own position.
    ClickButton(3, RecordsInput);
    RecordsDraw();
    EXPECT_EQ(RecordsMode(), kRecordsOutingMode);
    EXPECT_EQ(RecordsPosition(kRecordsSpeciesMode), count);
    ClickButton(0, RecordsInput);
    EXPECT_EQ(screen, kScreenFishing);

    // The outing button opens the visit's outing.
    screen = kScreenCatchResult;
    CatchResultDraw();
    ClickButton(2, CatchResultInput);
    EXPECT_EQ(screen, kScreenRecords);
    RecordsDraw();
    EXPECT_EQ(RecordsMode(), kRecordsOutingMode);
    // The visit was an ordinary outing, so the position found must be the one for lengths and not
    // the challenge under the same folder name.
    const RecordsOutingPosition& shown = RecordsOutingAt(RecordsPosition(kRecordsOutingMode) - 1);
    EXPECT_EQ(shown.folder, "Cedar_Fork");
    EXPECT_FALSE(shown.challenge);

    // The page's own buttons keep the positions it was opened with; the
    // outings are listed afresh when the page is opened again.
    const int outings = RecordsOutingCount();
    ASSERT_TRUE(CopyPackOuting(BROOKVANE_PACK_DIR, folder.path(), "Watercress_Spring", "Zz_Spring_2"));
    ClickButton(2, RecordsInput);
    RecordsDraw();
    EXPECT_EQ(RecordsOutingCount(), outings);
    ClickButton(0, RecordsInput);
    screen = kScreenCatchResult;
    CatchResultDraw();
    ClickButton(2, CatchResultInput);
    RecordsDraw();
    EXPECT_EQ(RecordsOutingCount(), outings + 1);
}

TEST_F(RecordPages, RecordsLinesForSpeciesAndOutingsAfterCatchesByTwoPlayers) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    Land(Landed("Brown_Trout", "Brown Trout", 15, 50), 100.0);  // Joe, 8' 6" rod
    // Name and skill are switched before the fish is built and landed: Landed copies the skill,
    // and the page files the catch under whoever is signed in when it is drawn.
    GameSettings().playerName = "Ann Lee";
    GameSettings().skill = 2;
    LandedFish ann = Landed("Brown_Trout", "Brown Trout", 18, 25);
    // An even 9 feet, so that her rod line has no inches part, unlike Joe's 102.
    ann.rodLength = 108;
    ann.rodWeight = 6;
    ann.tippetX = 4;
    ann.flyName = "Pheasant Tail";
    Land(ann, 200.0);
    GameSettings().playerName = "Joe Smith";
    GameSettings().skill = 0;
    Land(Landed("Mountain_Whitefish", "Rocky Mountain Whitefish", 11, 0), 300.0);

    std::vector<std::string> lines = SpeciesLines("Brown_Trout");
    // Five lines for the player's own record, a sixth left unchecked, the title, the heads, the
    // underlines and two rows make 11. The outing below has three rows and so 12 lines.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Species: Brown Trout");
    EXPECT_EQ(lines[1], "Personal Record: 15.50 inches, from Cedar Fork");
    EXPECT_EQ(lines[2], "Fly: Elk Hair Caddis");
    EXPECT_EQ(lines[3], "Caught with 8 ' 6 \" 5 weight rod with 5X Leader");
    EXPECT_EQ(lines[4], "Skill Level: Beginner");
    EXPECT_EQ(lines[6], "Top 2 Brown Trout:");
    EXPECT_TRUE(InOrder(lines[7], {"In.", "Angler", "Level", "Outing"})) << lines[7];
    EXPECT_TRUE(InOrder(lines[8], {"___", "______", "_____", "______"})) << lines[8];
    // The longer fish comes first although it was landed second: rows are ordered by length, not
    // by time.
    EXPECT_EQ(lines[9].rfind("18.25", 0), 0u);
    EXPECT_TRUE(InOrder(lines[9], {"18.25", "Ann Lee", "Expert", "Cedar Fork"})) << lines[9];
    EXPECT_TRUE(InOrder(lines[10], {"15.50", "Joe Smith", "Beginner", "Cedar Fork"})) << lines[10];

    // The other player sees the same list and her own record.
    GameSettings().playerName = "Ann Lee";
    lines = SpeciesLines("Brown_Trout");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Personal Record: 18.25 inches, from Cedar Fork");
    EXPECT_EQ(lines[2], "Fly: Pheasant Tail");
    EXPECT_EQ(lines[3], "Caught with 9 ' 6 weight rod with 4X Leader");
    EXPECT_EQ(lines[4], "Skill Level: Expert");
    // A species with one entry shows no list; one she never caught, no record.
    lines = SpeciesLines("Mountain_Whitefish");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Species: Rocky Mountain Whitefish");
    EXPECT_EQ(lines[1], "No personal record set");

    GameSettings().playerName = "Joe Smith";
    lines = OutingLines("Cedar_Fork", false);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Outing: Cedar Fork");
    EXPECT_EQ(lines[1], "Personal Record: 15.50 inch Brown Trout");
    EXPECT_EQ(lines[2], "Fly: Elk Hair Caddis");
    EXPECT_EQ(lines[3], "Caught with 8 ' 6 \" 5 weight rod with 5X Leader");
    EXPECT_EQ(lines[4], "Skill Level: Beginner");
    EXPECT_EQ(lines[6], "Top 3 fish from Cedar Fork:");
    EXPECT_TRUE(InOrder(lines[7], {"Length", "Species", "Angler", "Level"})) << lines[7];
    EXPECT_TRUE(InOrder(lines[9], {"18.25", "Brown Trout", "Ann Lee", "Expert"})) << lines[9];
    EXPECT_TRUE(InOrder(lines[10], {"15.50", "Brown Trout", "Joe Smith", "Beginner"})) << lines[10];
    // The long species name keeps the whole words that fit its column.
    EXPECT_TRUE(InOrder(lines[11], {"11.00", "Rocky Mountain", "Joe Smith", "Beginner"})) << lines[11];
    EXPECT_EQ(lines[11].find("Whitefish"), std::string::npos) << lines[11];

    // The challenge position: nothing yet, then two scores.
    lines = OutingLines("Cedar_Fork", true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Challenge Outing: Cedar Fork");
    EXPECT_EQ(lines[1], "No personal record set");
    // Scores are put in directly, without playing a run: the score takes the place of the whole
    // inches and the last argument picks the challenge list. The fish has no length because that
    // list ranks by score.
    recordCatch(397, 0, Landed("Brown_Trout", "Brown Trout", 0, 0), true);
    GameSettings().playerName = "Ann Lee";
    GameSettings().skill = 2;
    recordCatch(595, 0, Landed("Brown_Trout", "Brown Trout", 0, 0), true);
    GameSettings().playerName = "Joe Smith";
    GameSettings().skill = 0;
    lines = OutingLines("Cedar_Fork", true);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "Personal Record: 397 points");
    EXPECT_EQ(lines[2], "Skill Level: Beginner");
    EXPECT_EQ(lines[4], "Top 2 scores from Challenge Outing Cedar Fork:");
    EXPECT_TRUE(InOrder(lines[5], {"Score", "Angler", "Level"})) << lines[5];
    EXPECT_TRUE(InOrder(lines[6], {"_____", "______", "_____"})) << lines[6];
    // Table rows print scores with two decimals like lengths, while the personal record above
    // gives the same number as plain points.
    EXPECT_TRUE(InOrder(lines[7], {"595.00", "Ann Lee", "Expert"})) << lines[7];
    EXPECT_TRUE(InOrder(lines[8], {"397.00", "Joe Smith", "Beginner"})) << lines[8];
}

TEST_F(RecordPages, TablesLineUpInColumnsInsideThePanelAndKeepTwoWordNamesWholeAtEveryWidth) {
    ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", false));
    struct Fish {
        // Inside this test the name stands for a folder and a display name and hides the Fish of
        // the fishing code.
        const char *folder, *name;
    };
    const Fish fish[] = {{"Mountain_Whitefish", "Rocky Mountain Whitefish"},
                         {"Cutthroat_Trout", "Cutthroat Trout"},
                         {"Arctic_Grayling", "Arctic Grayling"},
                         {"Rainbow_Trout", "Rainbow Trout"}};
    int k = 0;
    for (const Fish& f : fish)
        for (const char* angler : {"Joe Smith", "Annabel Leeworthington", "Kim"}) {
            // Twelve catches, three for each of four species, each longer than the one before.
            // Because k is raised before the landing, the first is 11.25 inches and the last
            // 22.00. The skill uses k before it is raised, so each angler keeps one level
            // throughout.
            GameSettings().playerName = angler;
            GameSettings().skill = k % 3;
            ++k;
            Land(Landed(f.folder, f.name, 10 + k, 25 * (k % 4)), 100.0 * k);
        }
    GameSettings().playerName = "Joe Smith";

    struct Table {
        bool species;
        const char* head;
        std::vector<std::string> whole;  // names each row of the table holds one of, uncut
    };
    const Table tables[] = {
        {true, "In.", {"Cedar Fork"}},
        {false, "Length", {"Rocky Mountain", "Cutthroat Trout", "Arctic Grayling", "Rainbow Trout"}},
    };
    for (const int w : {1024, 800, 640}) {
        SCOPED_TRACE(w);
        // Pictures, buttons and text are dropped and set up again for each width, so nothing laid
        // out for the previous size is used at the next. The heights follow as three quarters:
        // 768, 600 and 480.
        FreeAll();
        GraphicsReset();
        ResetButtonsForTests();
        ResetTextForTests();
        ASSERT_TRUE(ResizeSurface(back, w, w * 3 / 4));
        GraphicsSetUp(&back, nullptr);
        SetGraphicsScreenSize(w, w * 3 / 4);
        SetPointerBounds(0, 0, w, w * 3 / 4);
        // The pointer is parked in the bottom left corner, away from the panel, because it is
        // drawn into the back buffer and would otherwise show up as a difference in the margin
        // check.
        SetPointer(0, w * 3 / 4 - 1);
        // Turns a measure on the 1024 wide page into one at this width, rounding down: 668 becomes
        // 521 at 800 and 417 at 640.
        const auto scaled = [w](int v) { return v * w / 1024; };
        for (const Table& t : tables) {
            SCOPED_TRACE(t.head);
            if (t.species)
                OpenRecordsForSpecies("Cutthroat_Trout");
            else
                OpenRecordsForOuting("Cedar_Fork", false);
            // The Open call has already chosen the mode and position. ResetScreens then makes the
            // next draw set the page up from the start, at the new size.
            screen = kScreenRecords;
            ResetScreens();
            RecordsDraw();
            const std::vector<std::string>& shown = RecordsShownLines();
            size_t head = 0;
            while (head < shown.size() && shown[head].rfind(t.head, 0) != 0) ++head;
            // Also catches a search that ran off the end, and promises at least one row under the
            // heads and underlines.
            ASSERT_LT(head + 2, shown.size()) << "no table";
            // Where each column starts: the heads' first letters.
            const std::string& heads = shown[head];
            // A column starts at a letter with a space before it, or at the start of the line.
            // This works because each head is a single word, so four heads give four starts.
            std::vector<size_t> starts;
            for (size_t i = 0; i < heads.size(); ++i)
                if (heads[i] != ' ' && (i == 0 || heads[i - 1] == ' ')) starts.push_back(i);
            ASSERT_EQ(starts.size(), 4u);
            // The species table has one row for each of the three anglers. The outing has twelve
            // catches but a list of ten, so the two shortest drop out. A row too wide for the
            // panel would wrap and raise the count.
            ASSERT_EQ(shown.size(), head + 2 + (t.species ? 3 : 10)) << "a row wrapped";
            for (size_t r = head + 1; r < shown.size(); ++r) {
                const std::string& row = shown[r];
                SCOPED_TRACE(row);
                // Glyphs share one width, so characters times that width is the row's length in
                // pixels. It has to fit between 40 and 668, which is 628 pixels at full size.
                EXPECT_LE(static_cast<int>(row.size()) * FontGlyphWidth(), scaled(668) - scaled(40));
                for (size_t c : starts) {
                    // Stops before the row is indexed past its end, and also keeps the compare
                    // with nameColumn below within range. At column 0 the test for a space in
                    // front is skipped, since nothing stands before it.
                    ASSERT_LT(c, row.size());
                    EXPECT_NE(row[c], ' ') << "column at " << c;
                    EXPECT_TRUE(c == 0 || row[c - 1] == ' ') << "column at " << c;
                }
                if (r == head + 1) continue;  // the underlines
                // The outing's name is the fourth column of the species table, and the species
                // name is the second column of the outing table.
                const size_t nameColumn = t.species ? starts[3] : starts[1];
                bool found = false;
                // A name cut in the middle, such as "Cutthroat" alone, matches none of the
                // entries, so this fails on a column that is too narrow.
                for (const std::string& name : t.whole)
                    found = found || row.compare(nameColumn, name.size(), name) == 0;
                EXPECT_TRUE(found);
            }
            // Nothing drawn in the panel's right margin.
            const Surface* page = Background1();
            ASSERT_NE(page, nullptr);
            // Anything spilling over the panel's edge differs from the page picture underneath.
            // The strip has 16 by 584 pixels at full size, so the check is an ASSERT and reports
            // the first stray pixel instead of thousands.
            for (int y = scaled(40); y < scaled(624); ++y)
                for (int x = scaled(668); x < scaled(684); ++x)
                    ASSERT_EQ(back.at(x, y), page->at(x, y)) << x << "," << y;
        }
    }
}

TEST_F(RecordPages, PositionsListEveryOutingAndItsChallengeAndWrapAtBothEnds) {
    // Outings without challenge sites are no content errors.
    ContentErrors::clear();
    // The errors were cleared first so that this call alone can be blamed for any text found.
    // Looking for a challenge in an outing that has none must stay silent.
    BuildRecordsPositions();
    EXPECT_EQ(ContentErrors::text(), "");
    ASSERT_EQ(RecordsOutingCount(), 4);  // Cedar Fork, its challenge, Cirque Lake, Watercress Spring
    EXPECT_EQ(RecordsOutingAt(0).folder, "Cedar_Fork");
    EXPECT_FALSE(RecordsOutingAt(0).challenge);
    EXPECT_EQ(RecordsOutingAt(1).folder, "Cedar_Fork");
    EXPECT_TRUE(RecordsOutingAt(1).challenge);
    EXPECT_EQ(RecordsOutingAt(2).folder, "Cirque_Lake");
    EXPECT_EQ(RecordsOutingAt(3).folder, "Watercress_Spring");
    EXPECT_EQ(RecordsSpeciesCount(), 6);
    // One past the last of the four positions gives no lines instead of reading beyond the list.
    EXPECT_TRUE(RecordsLinesAt(kRecordsOutingMode, 5).empty());

    struct Wrap {
        int position, step, count, expected;
    };
    // Position 1 stepped back would be 0 and becomes 6, and 6 stepped on would be 7 and becomes 1.
    // A list of one stays on 1. With an empty list the answer is still 1, so callers have to check
    // the count before they look anything up.
    for (const Wrap w : {Wrap{1, -1, 6, 6}, Wrap{6, +1, 6, 1}, Wrap{3, +1, 6, 4}, Wrap{3, -1, 6, 2},
                         Wrap{1, +1, 1, 1}, Wrap{1, -1, 0, 1}})
        EXPECT_EQ(WrapRecordsPosition(w.position, w.step, w.count), w.expected)
            << w.position << " " << w.step << " " << w.count;
}

TEST_F(RecordPages, ShortenedSpeciesNamesAndRodLines) {
    // Every two-word name of the pack stands whole; longer names keep
    // their whole words within 16 characters.
    const std::pair<const char*, const char*> names[] = {
        {"Brown Trout", "Brown Trout"},
        {"Cutthroat Trout", "Cutthroat Trout"},
        {"Arctic Grayling", "Arctic Grayling"},
        {"Abcdefghijklmnop", "Abcdefghijklmnop"},  // 16 characters stand whole
        {"Mountain Whitefish", "Mountain"},
        {"Rocky Mountain Whitefish", "Rocky Mountain"},
        {"Westslope Cutthroat Trout", "Westslope"},
        {"Abcdefghijklmnop Z", "Abcdefghijklmnop"},  // the space at the 17th character
        {"Abcdefghijklmnopq", "Abcdefghijklmnopq"},  // no space: whole
        {"Abcdefghijklmnopq Trout", "Abcdefghijklmnopq Trout"},
    };
    // The cut is made at a space no later than just after the 16th character. "Mountain Whitefish"
    // has 18 characters and its one space comes after the 8th, so "Mountain" is left. A first word
    // longer than 16 offers no such space, and the name then stays as it is.
    for (const auto& [name, shortened] : names) EXPECT_EQ(ShortSpeciesName(name), shortened) << name;

    // 96 is 8 times 12 with nothing over, so the inches are left out. 102 leaves 6 and 91 is 7
    // times 12 plus 7.
    EXPECT_EQ(RodLine(96, 4, 6), "Caught with 8 ' 4 weight rod with 6X Leader");
    EXPECT_EQ(RodLine(102, 5, 5), "Caught with 8 ' 6 \" 5 weight rod with 5X Leader");
    EXPECT_EQ(RodLine(91, 3, 7), "Caught with 7 ' 7 \" 3 weight rod with 7X Leader");
}

// Adds a way to reach the challenge result page with chosen figures. Run starts a challenge,
// overwrites its totals and draws the page, which scores and records the run on that first frame.
class ChallengeResultPage : public RecordPages {
  protected:
    // A run over Cedar Fork's three challenge sites.
    void Run(bool completed, double seconds, float inches, int breakOffs, int skill) {
        ASSERT_TRUE(LoadVisitOuting("Cedar_Fork", true));
        GameSettings().skill = skill;
        // Starting the run comes before the figures are written, as it sets the state up anew. The
        // skill goes both into the settings and into the run.
        startChallengeState(skill);
        ChallengeState& run = Challenge();
        run.elapsedSeconds = seconds;
        run.inchesLanded = inches;
        run.breakOffs = breakOffs;
        run.completed = completed;
        if (completed) {
            // A completed run ends with a fish at the last site, and the list entry later names
            // that species. An early end skips the landing, so its entry has an empty species
            // name.
            CurrentVisit().siteIndex = 2;
            Land(Landed("Brown_Trout", "Brown Trout", 9, 0), seconds);
        }
        screen = kScreenChallengeResult;
        ChallengeResultDraw();
    }
};

TEST_F(ChallengeResultPage, CompletedRunIsScoredRecordedAndLogged) {
    Run(true, 630.0, 25.5f, 0, 0);
    const ChallengeResultView& view = CurrentChallengeResult();
    ASSERT_TRUE(view.handled);
    EXPECT_EQ(view.scored.total, 397);
    const ChallengeResultTexts& t = view.texts;
    EXPECT_EQ(t.notCompleted, "");
    EXPECT_EQ(t.skill, "Beginner");
    EXPECT_EQ(t.inches, "25.50");
    EXPECT_EQ(t.time, "10 minutes, 30 seconds");
    EXPECT_EQ(t.breakOffs, "0");
    // The figures are padded to four characters so that they line up. 25.5 inches give 255 points,
    // and 255 + 42 + 100 = 397. A Beginner gets nothing on top, so the last figure is again 397.
    const std::array<std::string, 6> scores = {" 255", "  42", " 100", " 397", "   0", " 397"};
    EXPECT_EQ(t.scores, scores);

    // The challenge list holds the score with the fish that completed it.
    TopTenList list;
    ASSERT_TRUE(readOutingTopTen("Cedar_Fork", list, true));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].whole, 397);
    EXPECT_EQ(list.entries[0].speciesName, "Brown Trout");
    ASSERT_NE(view.banner, nullptr);
    // The fish landed in Run set a species record too, but this page judges the score alone and
    // shows the outing banner.
    EXPECT_STREQ(view.banner, "images\\outingrec.bmp");

    ASSERT_TRUE(view.logged);
    const std::string line = "Challenge: Cedar_Fork; Score: 397; Code: " + view.code + "\n";
    EXPECT_EQ(folder.read("score_log.txt"), line);
    EXPECT_EQ(folder.read("score_log_chat.txt"), line);
    EXPECT_EQ(folder.read("last_catch.txt"), line);
    ScoreCodeFields fields;
    ASSERT_TRUE(checkScoreCode(view.code, fields));
    EXPECT_EQ(fields.first, "CHLLNG");
    // The score is spread over the code's number fields: 397 is carried as 3, 9 and 7.
    EXPECT_EQ(fields.number1, 3);
    EXPECT_EQ(fields.small[0], 9);
    EXPECT_EQ(fields.small[1], 7);

    // Drawing again scores nothing twice; OK goes to the main menu with the line in.
    ChallengeResultDraw();
    ASSERT_TRUE(readOutingTopTen("Cedar_Fork", list, true));
    EXPECT_EQ(list.count, 1);
    Catch().lineOut = 15.0;
    ClickButton(0, ChallengeResultInput);
    EXPECT_EQ(screen, kScreenMainMenu);
    EXPECT_DOUBLE_EQ(Catch().lineOut, 8.0);
    EXPECT_FALSE(CurrentChallengeResult().handled);
}

TEST_F(ChallengeResultPage, EarlyEndScoresOnlyTheFishPointsAndWritesNoLine) {
    Run(false, 630.0, 12.0f, 1, 2);
    const ChallengeResultView& view = CurrentChallengeResult();
    const ChallengeResultTexts& t = view.texts;
    EXPECT_EQ(t.notCompleted, "Challenge not completed.");
    EXPECT_EQ(t.skill, "Expert");
    EXPECT_EQ(t.inches, "12.00");
    EXPECT_EQ(t.breakOffs, "1");
    // 12 inches give 120 points, and the two figures after it are 0 because the run wasn't
    // completed. The Expert's extra is half of 120, so 120 + 60 = 180.
    const std::array<std::string, 6> scores = {" 120", "   0", "   0", " 120", "  60", " 180"};
    EXPECT_EQ(t.scores, scores);
    // The score still goes into the outing's challenge list, as the 180 below shows, but an
    // unfinished run gets neither a banner nor a log line.
    EXPECT_EQ(view.banner, nullptr);
    EXPECT_FALSE(view.logged);
    EXPECT_FALSE(folder.exists("score_log.txt"));
    TopTenList list;
    ASSERT_TRUE(readOutingTopTen("Cedar_Fork", list, true));
    EXPECT_EQ(list.entries[0].whole, 180);
    EXPECT_EQ(list.entries[0].speciesName, "");

    // The records button opens the outing's challenge records and returns to the menu.
    ClickButton(2, ChallengeResultInput);
    EXPECT_EQ(screen, kScreenRecords);
    // The catch page sends the records screen back to fishing. From here it goes to the main menu,
    // because the run is over.
    EXPECT_EQ(recordsReturn, kScreenMainMenu);
    RecordsDraw();
    const RecordsOutingPosition& shown = RecordsOutingAt(RecordsPosition(kRecordsOutingMode) - 1);
    EXPECT_EQ(shown.folder, "Cedar_Fork");
    EXPECT_TRUE(shown.challenge);
}

TEST_F(ChallengeResultPage, CheatModeKeepsACompletedRunOutOfTheScoreLogs) {
    // Set before Run, which lands the fish and draws the result. The score still reaches the
    // challenge list, and what is held back is the log line.
    Hidden().cheatMode = true;
    Run(true, 300.0, 20.0f, 0, 0);
    EXPECT_FALSE(CurrentChallengeResult().logged);
    EXPECT_FALSE(folder.exists("score_log.txt"));
    TopTenList list;
    EXPECT_TRUE(readOutingTopTen("Cedar_Fork", list, true));
}

}  // namespace
