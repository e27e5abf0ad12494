// The record files of landed fish: ranking into the top tens, the player's
// own records, the files as they lie on disk, and the score-log lines.
#include "records/records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/def_file.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "platform/random.h"
#include "records/score_code.h"
#include "support/temp_folder.h"

namespace {

// SetUp makes a folder for each of these two names, and the record files are written into them. A
// changed name has to be changed there and in the literal paths too.
constexpr const char* kSpecies = "Brook_Trout";
constexpr const char* kOuting = "Cedar_Fork";

// Entries are stored in the order given, without sorting, so the caller must pass them best first
// and no more than a list can hold. Anglers are numbered by position, which lets a test see where
// an entry has moved.
TopTenList ListOf(std::initializer_list<std::pair<int, int>> values) {
    TopTenList list;
    for (const auto& [whole, hundredths] : values) {
        list.entries[list.count].whole = whole;
        list.entries[list.count].hundredths = hundredths;
        list.entries[list.count].angler = "Angler " + std::to_string(list.count);
        ++list.count;
    }
    return list;
}

// Folder names and display names differ, "Brook_Trout" against "Brook Trout", so a test can tell
// which of them the code used. The size given here feeds the catch code and the log line, while
// recordCatch takes the value to rank as separate arguments.
LandedFish ALandedFish() {
    LandedFish fish;
    fish.speciesFolder = kSpecies;
    fish.speciesName = "Brook Trout";
    fish.wholeInches = 12;
    fish.hundredths = 5;
    fish.flyName = "Royal Wulff";
    fish.flyFolder = "c0000_RoyalWulff";
    fish.hookSize = 14;
    fish.tippetX = 5;
    fish.outingFolder = kOuting;
    fish.outingName = "Cedar Fork";
    fish.siteIndex = 2;
    fish.rodLength = 102;
    fish.skill = 1;
    fish.rodWeight = 4;
    fish.splitShot = 1;
    fish.indicatorDistance = 6;
    return fish;
}

// Every file under the folder, as paths relative to it.
std::set<std::string> FilesUnder(const std::string& folder) {
    // A sorted set, so two listings compare equal whatever order the file system returns. Folders
    // themselves are left out: an empty one would go unnoticed.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// The bytes of a file in the oldest record format: a "%" header over
// printable rotation, the chain walked as the reader walks it.
std::string LegacyScrambled(const std::string& plain, uint32_t seed) {
    // The seed stands in the header in plain digits, since the reader needs it before it can undo
    // the first character.
    std::string out = "%" + std::to_string(seed) + "\n";
    Lcg generator;
    generator.seed(seed);
    for (const char c : plain) {
        // Each character takes two draws from the generator, one for the rotation and one for the
        // chain. The order of the draws is part of the format.
        const int k = generator.next() % 95;
        int value = static_cast<unsigned char>(c);
        // Only printable characters are rotated, within their own 95 values: "A" is 65, and with k
        // = 70 it becomes (33 + 70) % 95 + 32 = 40, an opening bracket. Newlines pass through
        // unchanged, so the lines stay visible in the file.
        if (value >= 32 && value < 127) value = (value - 32 + k) % 95 + 32;
        // The chain is fed with the plain character, not the rotated one. A reader must therefore
        // recover a character before it can reseed for the next, and one wrong character spoils
        // all that follow.
        const int32_t chain = generator.next() + static_cast<int8_t>(c);
        generator.seed(static_cast<uint32_t>(chain));
        out += static_cast<char>(value);
    }
    return out;
}

// Settings, hidden modes and records state are shared by the whole program, so they are reset both
// before and after each test. The temporary folder is a member: it exists before SetUp makes
// folders in it and goes away only after TearDown.
class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSettingsState();
        ResetHiddenModes();
        ResetRecordsState();
        // recordCatch takes the angler and the skill for its entries from these settings, and the
        // name also decides which personal record file is used.
        GameSettings().playerName = "Joe Smith";
        GameSettings().skill = 1;
        std::filesystem::create_directories(folder.file("fish/Brook_Trout"));
        std::filesystem::create_directories(folder.file("fish/Rainbow_Trout"));
        std::filesystem::create_directories(folder.file("outings/Cedar_Fork"));
    }
    void TearDown() override {
        ResetSettingsState();
        ResetHiddenModes();
        ResetRecordsState();
    }

    TempProgramFolder folder;
};

// place is the zero-based index at which the value would go in, or kNotPlaced.
struct PlaceCase {
    const char* what;
    TopTenList list;
    int whole;
    int hundredths;
    int place;
};

TEST_F(RecordsTest, InsertionPlaceRanksEqualValuesAfter) {
    // The two equal entries at indexes 1 and 2 show that a tie goes behind the whole group:
    // another 18.50 lands at 3.
    const TopTenList full =
        ListOf({{20, 0}, {18, 50}, {18, 50}, {17, 0}, {16, 0}, {15, 0}, {14, 0}, {13, 0}, {12, 10}, {12, 0}});
    // Hundredths count only when the whole parts are equal, so 8.99 goes behind 9.00. A full list
    // has no place after its tenth entry: 12.00 equals the last one and is turned away, while
    // 12.01 takes index 9.
    const PlaceCase cases[] = {
        {"empty list", TopTenList{}, 5, 0, 0},
        {"better than all", ListOf({{10, 0}, {9, 0}}), 10, 1, 0},
        {"equal to the only entry", ListOf({{10, 0}}), 10, 0, 1},
        {"equal whole, fewer hundredths", ListOf({{10, 50}, {9, 0}}), 10, 49, 1},
        {"equal whole, more hundredths", ListOf({{10, 50}, {10, 20}}), 10, 30, 1},
        {"worse than all, room left", ListOf({{10, 0}, {9, 0}}), 8, 99, 2},
        {"full, equal to the first", full, 20, 0, 1},
        {"full, equal to two entries", full, 18, 50, 3},
        {"full, equal to the tenth", full, 12, 0, kNotPlaced},
        {"full, just above the tenth", full, 12, 1, 9},
        {"full, below the tenth", full, 11, 99, kNotPlaced},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(insertionPlace(c.list, c.whole, c.hundredths), c.place) << c.what;
}

TEST_F(RecordsTest, ListFilesAreScrambledAndReadBack) {
    // The last entry is 3.09. It catches a writer that drops the zero before a single digit and so
    // turns it into 3.9.
    TopTenList species = ListOf({{21, 75}, {19, 0}, {3, 9}});
    species.entries[0].skill = 2;
    species.entries[0].outingName = "Cedar Fork";
    // Entry 1 keeps an empty outing name. It must come back empty without shifting the lines of
    // the entry after it.
    species.entries[2].outingName = "Meadow Bend";
    ASSERT_TRUE(writeSpeciesTopTen(kSpecies, species));

    TopTenList outing = ListOf({{14, 50}, {9, 99}});
    outing.entries[0].speciesName = "Brook Trout";
    outing.entries[1].speciesName = "Rainbow Trout";
    outing.entries[1].skill = 1;
    // The last argument chooses between the outing's normal list and its challenge list, which
    // live in separate files side by side.
    ASSERT_TRUE(writeOutingTopTen(kOuting, outing, false));

    TopTenList challenge = ListOf({{597, 0}});
    challenge.entries[0].speciesName = "Rainbow Trout";
    challenge.entries[0].skill = 2;
    ASSERT_TRUE(writeOutingTopTen(kOuting, challenge, true));

    for (const char* name :
         {"fish/Brook_Trout/top10.rec", "outings/Cedar_Fork/top10.rec", "outings/Cedar_Fork/top10c.rec"}) {
        const std::string bytes = folder.read(name);
        ASSERT_FALSE(bytes.empty()) << name;
        // The "%" begins the header of a scrambled file. The two searches after it make sure that
        // no angler or fish can be read in the file as it lies on disk.
        EXPECT_EQ(bytes[0], '%') << name;
        EXPECT_EQ(bytes.find("Angler"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("Trout"), std::string::npos) << name;
    }

    // One variable serves all the reads below, so each read must replace the earlier content
    // completely, including the count and the challenge flag.
    TopTenList read;
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, read));
    ASSERT_EQ(read.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.entries[i].whole, species.entries[i].whole);
        EXPECT_EQ(read.entries[i].hundredths, species.entries[i].hundredths);
        EXPECT_EQ(read.entries[i].skill, species.entries[i].skill);
        EXPECT_EQ(read.entries[i].angler, species.entries[i].angler);
        EXPECT_EQ(read.entries[i].outingName, species.entries[i].outingName);
    }

    ASSERT_TRUE(readOutingTopTen(kOuting, read, false));
    EXPECT_FALSE(read.challenge);
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.entries[1].whole, 9);
    EXPECT_EQ(read.entries[1].hundredths, 99);
    EXPECT_EQ(read.entries[1].speciesName, "Rainbow Trout");
    EXPECT_EQ(read.entries[1].skill, 1);
    EXPECT_EQ(read.entries[1].angler, "Angler 1");

    ASSERT_TRUE(readOutingTopTen(kOuting, read, true));
    EXPECT_TRUE(read.challenge);
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.entries[0].whole, 597);
    EXPECT_EQ(read.entries[0].speciesName, "Rainbow Trout");
    EXPECT_EQ(read.entries[0].skill, 2);

    // A list that was never written is empty.
    EXPECT_FALSE(readSpeciesTopTen("Rainbow_Trout", read));
    // The list still held the challenge entry from the read before, so a failed read has to clear
    // it too.
    EXPECT_EQ(read.count, 0);
}

TEST_F(RecordsTest, PersonalRecordsAreScrambledAndReadBack) {
    PersonalRecord species;
    species.whole = 16;
    species.hundredths = 40;
    species.skill = 2;
    species.flyName = "Adams";
    species.outingName = "Cedar Fork";
    species.siteIndex = 3;
    species.rodWeight = 5;
    species.rodLength = 108;
    species.leaderX = 6;
    species.splitShot = 2;
    species.indicatorDistance = 4;
    species.valueWhole = 16;
    // Has to match the player name set in SetUp: a personal record whose angler is someone else
    // reads back as empty.
    species.angler = "Joe Smith";
    ASSERT_TRUE(writeSpeciesRecord(kSpecies, species));

    PersonalRecord outing = species;
    // A species record names the outing and an outing record names the species. The field that
    // does not belong is left empty here, and expectSame checks that it also comes back empty.
    outing.outingName.clear();
    outing.speciesName = "Brook Trout";
    outing.whole = 11;
    outing.valueWhole = 11;
    ASSERT_TRUE(writeOutingRecord(kOuting, outing, false));
    PersonalRecord challenge = outing;
    challenge.whole = 640;
    challenge.hundredths = 0;
    challenge.valueWhole = 640;
    ASSERT_TRUE(writeOutingRecord(kOuting, challenge, true));

    // The file name is the player's name without its space, and the challenge record adds "_c" so
    // that it does not overwrite the normal one.
    for (const char* name : {"fish/Brook_Trout/JoeSmith.rec", "outings/Cedar_Fork/JoeSmith.rec",
                             "outings/Cedar_Fork/JoeSmith_c.rec"}) {
        const std::string bytes = folder.read(name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes[0], '%') << name;
        EXPECT_EQ(bytes.find("Joe"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("Adams"), std::string::npos) << name;
    }

    const auto expectSame = [](const PersonalRecord& a, const PersonalRecord& b, const char* which) {
        EXPECT_EQ(a.whole, b.whole) << which;
        EXPECT_EQ(a.hundredths, b.hundredths) << which;
        EXPECT_EQ(a.skill, b.skill) << which;
        EXPECT_EQ(a.flyName, b.flyName) << which;
        EXPECT_EQ(a.outingName, b.outingName) << which;
        EXPECT_EQ(a.speciesName, b.speciesName) << which;
        EXPECT_EQ(a.siteIndex, b.siteIndex) << which;
        EXPECT_EQ(a.rodWeight, b.rodWeight) << which;
        EXPECT_EQ(a.rodLength, b.rodLength) << which;
        EXPECT_EQ(a.leaderX, b.leaderX) << which;
        EXPECT_EQ(a.splitShot, b.splitShot) << which;
        EXPECT_EQ(a.indicatorDistance, b.indicatorDistance) << which;
        EXPECT_EQ(a.valueWhole, b.valueWhole) << which;
        EXPECT_EQ(a.angler, b.angler) << which;
    };
    // Reused for the three reads: the outing name from the species record must be gone once the
    // outing record has been read into it.
    PersonalRecord read;
    ASSERT_TRUE(readSpeciesRecord(kSpecies, read));
    expectSame(read, species, "species");
    ASSERT_TRUE(readOutingRecord(kOuting, read, false));
    expectSame(read, outing, "outing");
    ASSERT_TRUE(readOutingRecord(kOuting, read, true));
    expectSame(read, challenge, "challenge");
}

// The line layouts, written plainly so the fixture shows them.
TEST_F(RecordsTest, ReadingDropsBadEntriesAfterTheFirst) {
    // An entry in a species list is four lines: value, skill, angler, outing. A bad entry is
    // passed over as a full set of four, which keeps the next one lined up, so "Kept" is still
    // read correctly after three bad ones.
    folder.write("fish/Brook_Trout/top10.rec",
                 "5.29\n1\nFirst\nCedar Fork\n"      // the +0.001 keeps 29 hundredths
                 "0.50\n1\nUnder an inch\nX\n"       // dropped: whole < 1
                 "4.9999999\n1\nRounded up\nX\n"     // dropped: hundredths come out as 100
                 "4.50\n3\nBad skill\nX\n"           // dropped: skill not 0, 1 or 2
                 "4.25\n2 (expert)\nKept\nMeadow\n"  // kept: the skill line begins with 2
                 "3.00\n0\nCut short\n");            // an entry missing its last line
    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    // Of the six entries only "First" and "Kept" remain. Dropped ones leave no gap: "Kept" moves
    // up to index 1.
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.entries[0].whole, 5);
    EXPECT_EQ(list.entries[0].hundredths, 29);
    EXPECT_EQ(list.entries[0].angler, "First");
    EXPECT_EQ(list.entries[1].whole, 4);
    EXPECT_EQ(list.entries[1].hundredths, 25);
    EXPECT_EQ(list.entries[1].skill, 2);
    EXPECT_EQ(list.entries[1].angler, "Kept");
    EXPECT_EQ(list.entries[1].outingName, "Meadow");

    // In an outing list the skill is not checked, but one outside 0..2 is
    // not passed on to whoever names it.
    folder.write("outings/Cedar_Fork/top10.rec", "9.10\nBrook Trout\n7\nAnn\n8.00\nChub\n1\nBea\n");
    // An outing list has the species in its second line and the skill in its third, unlike a
    // species list.
    ASSERT_TRUE(readOutingTopTen(kOuting, list, false));
    ASSERT_EQ(list.count, 2);
    // The 7 in the file becomes 0 and the entry itself stays, so the skill can still be used as an
    // index from 0 to 2.
    EXPECT_EQ(list.entries[0].skill, 0);
    EXPECT_EQ(list.entries[1].speciesName, "Chub");
    EXPECT_EQ(list.entries[1].skill, 1);

    // A first line that is not a value, in either rotation, is no list.
    for (const char* bytes : {"", "%12345\n", "5.25x\n1\nA\nB\n", "Joe\n"}) {
        // The cases are an empty file, a scrambling header with nothing behind it, a number with a
        // letter stuck to it, and a plain word. The list is not emptied by hand in between, so the
        // reader has to do it.
        folder.write("fish/Brook_Trout/top10.rec", bytes);
        EXPECT_FALSE(readSpeciesTopTen(kSpecies, list)) << bytes;
        EXPECT_EQ(list.count, 0) << bytes;
    }

    // More than ten entries: the first ten are read.
    std::string eleven;
    // Counts down from 20 to 10, which makes eleven entries. The tenth is 11.00, and the 10.00
    // after it is ignored.
    for (int i = 20; i > 9; --i) eleven += std::to_string(i) + ".00\n0\nA\nB\n";
    folder.write("fish/Brook_Trout/top10.rec", eleven);
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    EXPECT_EQ(list.count, kTopTenSize);
    EXPECT_EQ(list.entries[9].whole, 11);

    // A value too large for the game's numbers does not overflow.
    folder.write("fish/Brook_Trout/top10.rec", "99999999999999999999.5\n0\nA\nB\n7.00\n0\nC\nD\n");
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    // The huge first value is still a number, so the file counts as a list. Only that entry is
    // dropped, and the 7.00 behind it moves to the front.
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].whole, 7);
}

TEST_F(RecordsTest, LegacyRotationListReadsThroughTheRetry) {
    const std::string plain = "18.25\n2\nOld Timer\nCedar Fork\n7.50\n0\nNewcomer\nMeadow Bend\n";
    const std::string bytes = LegacyScrambled(plain, 4242);
    folder.write("fish/Brook_Trout/top10.rec", bytes);

    // The same bytes taken as byte rotation are not a list.
    DefFile direct;
    std::string first;
    ASSERT_TRUE(direct.openRead("fish\\Brook_Trout\\top10.rec"));
    // Reading with the wrong rotation succeeds and returns a line, just not the right one. A
    // reader cannot wait for an error, then: it has to see that the first line is not a value and
    // try the other rotation.
    ASSERT_TRUE(direct.readLine(first, true));
    EXPECT_NE(first, "18.25");
    // Closed before the list reader below opens the same file.
    direct.close();

    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.entries[0].whole, 18);
    EXPECT_EQ(list.entries[0].hundredths, 25);
    EXPECT_EQ(list.entries[0].angler, "Old Timer");
    EXPECT_EQ(list.entries[1].outingName, "Meadow Bend");

    // Personal records take the same retry.
    folder.write("fish/Brook_Trout/JoeSmith.rec",
                 LegacyScrambled("9.75\n1\nAdams\n9\n5\n0\nCedar Fork\n96\n4\n1\n0\nJoe Smith", 77));
    PersonalRecord record;
    // The fixture's last line, the angler, has no newline after it and must still be read, since
    // the record is accepted only if that name is the current player's.
    ASSERT_TRUE(readSpeciesRecord(kSpecies, record));
    EXPECT_EQ(record.whole, 9);
    EXPECT_EQ(record.hundredths, 75);
    EXPECT_EQ(record.flyName, "Adams");
    // The rod length is the eighth line of the file, so this also shows that the lines in between
    // were counted correctly.
    EXPECT_EQ(record.rodLength, 96);
}

TEST_F(RecordsTest, FirstCatchMakesEveryListAndLaterCatchesRankAgainstIt) {
    const LandedFish fish = ALandedFish();
    // No record file exists yet, so the first catch takes place 0 in both lists and is a new
    // record in both. Missing files count as empty ones.
    CatchPlaces places = recordCatch(12, 5, fish, false);
    EXPECT_EQ(places.speciesPlace, 0);
    EXPECT_TRUE(places.newSpeciesRecord);
    EXPECT_EQ(places.outingPlace, 0);
    EXPECT_TRUE(places.newOutingRecord);

    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].angler, "Joe Smith");
    EXPECT_EQ(list.entries[0].skill, 1);
    EXPECT_EQ(list.entries[0].outingName, "Cedar Fork");
    ASSERT_TRUE(readOutingTopTen(kOuting, list, false));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].speciesName, "Brook Trout");

    PersonalRecord record;
    ASSERT_TRUE(readSpeciesRecord(kSpecies, record));
    EXPECT_EQ(record.whole, 12);
    EXPECT_EQ(record.hundredths, 5);
    EXPECT_EQ(record.valueWhole, 12);
    EXPECT_EQ(record.skill, 1);
    EXPECT_EQ(record.flyName, "Royal Wulff");
    EXPECT_EQ(record.outingName, "Cedar Fork");
    EXPECT_EQ(record.siteIndex, 2);
    EXPECT_EQ(record.rodWeight, 4);
    EXPECT_EQ(record.rodLength, 102);
    EXPECT_EQ(record.leaderX, 5);
    EXPECT_EQ(record.splitShot, 1);
    EXPECT_EQ(record.indicatorDistance, 6);
    EXPECT_EQ(record.angler, "Joe Smith");
    ASSERT_TRUE(readOutingRecord(kOuting, record, false));
    EXPECT_EQ(record.speciesName, "Brook Trout");
    EXPECT_EQ(record.flyName, "Royal Wulff");

    // A smaller fish, by another angler: second everywhere, no record for
    // Joe; but the first of Ann's own.
    places = recordCatch(12, 4, fish, false);
    // The player is still Joe here, and 12.04 falls short of his own 12.05. It enters the lists at
    // index 1 but does not replace his records.
    EXPECT_EQ(places.speciesPlace, 1);
    EXPECT_FALSE(places.newSpeciesRecord);
    EXPECT_EQ(places.outingPlace, 1);
    EXPECT_FALSE(places.newOutingRecord);
    // Changing the name changes the personal file that is read and written, while the top tens are
    // shared by all players. So the same 12.05 is a new record for Ann and still second in the
    // lists.
    GameSettings().playerName = "Ann";
    places = recordCatch(12, 5, fish, false);
    EXPECT_EQ(places.speciesPlace, 1);  // equal to the first: after it
    EXPECT_TRUE(places.newSpeciesRecord);
    EXPECT_EQ(places.outingPlace, 1);
    EXPECT_TRUE(places.newOutingRecord);

    GameSettings().playerName = "Joe Smith";
    places = recordCatch(13, 0, fish, false);
    EXPECT_EQ(places.speciesPlace, 0);
    EXPECT_TRUE(places.newSpeciesRecord);
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    ASSERT_EQ(list.count, 4);
    // After the four catches the order is Joe's 13.00, Joe's 12.05, Ann's equal 12.05 behind it
    // because it came later, and Joe's 12.04.
    const char* anglers[] = {"Joe Smith", "Joe Smith", "Ann", "Joe Smith"};
    const int hundredths[] = {0, 5, 5, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.entries[i].angler, anglers[i]) << i;
        EXPECT_EQ(list.entries[i].hundredths, hundredths[i]) << i;
    }
    ASSERT_TRUE(readSpeciesRecord(kSpecies, record));
    EXPECT_EQ(record.whole, 13);
}

// A challenge finished late scores below zero: no list file can hold it.
TEST_F(RecordsTest, AScoreBelowZeroTakesNoPlace) {
    const CatchPlaces places = recordCatch(-63, 0, ALandedFish(), true);
    // The list readers drop an entry whose whole part is below 1, so a place for -63 would be
    // announced and then be gone at the next read.
    EXPECT_EQ(places.outingPlace, kNotPlaced);
    TopTenList list;
    // Either outcome will do: no readable list file at all, or one without entries.
    EXPECT_FALSE(readOutingTopTen(ALandedFish().outingFolder, list, true) && list.count > 0);
}

// A full disk: nothing is announced that was not kept.
TEST_F(RecordsTest, ACatchThatCannotBeWrittenIsNotAnnounced) {
    // The switch applies to the whole program, so it is turned off straight after the one call.
    // The checks below then read the disk as it was left.
    SetWriteFailureForTests(true);
    const CatchPlaces places = recordCatch(12, 5, ALandedFish(), false);
    SetWriteFailureForTests(false);
    EXPECT_EQ(places.speciesPlace, kNotPlaced);
    EXPECT_FALSE(places.newSpeciesRecord);
    EXPECT_EQ(places.outingPlace, kNotPlaced);
    EXPECT_FALSE(places.newOutingRecord);
    TopTenList list;
    EXPECT_FALSE(readSpeciesTopTen(kSpecies, list) && list.count > 0);
}

TEST_F(RecordsTest, EleventhCatchDropsTheLastEntry) {
    LandedFish fish = ALandedFish();
    // Ten catches from 20 down to 11 fill the lists exactly. Each has its own angler, named after
    // the length, so the checks below can tell which entry is where.
    for (int whole = 20; whole > 10; --whole) {
        GameSettings().playerName = "Angler " + std::to_string(whole);
        recordCatch(whole, 0, fish, false);
    }
    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    ASSERT_EQ(list.count, kTopTenSize);

    GameSettings().playerName = "Joe Smith";
    // Equal to the tenth: not placed, and the list stays as it was.
    CatchPlaces places = recordCatch(11, 0, fish, false);
    EXPECT_EQ(places.speciesPlace, kNotPlaced);
    EXPECT_EQ(places.outingPlace, kNotPlaced);
    // The shared lists and the player's own record are judged separately: a catch too small for
    // the top ten can still be the best this player has made.
    EXPECT_TRUE(places.newSpeciesRecord);  // still Joe's best
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    EXPECT_EQ(list.entries[9].angler, "Angler 11");

    places = recordCatch(15, 50, fish, false);
    // The five entries from 20 to 16 are larger, so 15.50 goes in at index 5. The 15 moves to
    // index 6, the 12 becomes the last entry, and the 11 falls out.
    EXPECT_EQ(places.speciesPlace, 5);
    EXPECT_EQ(places.outingPlace, 5);
    // The species list and the outing list went through the same catches and must have moved in
    // the same way, so one set of checks serves both.
    for (const bool outing : {false, true}) {
        if (outing)
            ASSERT_TRUE(readOutingTopTen(kOuting, list, false));
        else
            ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
        ASSERT_EQ(list.count, kTopTenSize);
        EXPECT_EQ(list.entries[4].whole, 16);
        EXPECT_EQ(list.entries[5].angler, "Joe Smith");
        EXPECT_EQ(list.entries[5].hundredths, 50);
        EXPECT_EQ(list.entries[6].whole, 15);
        EXPECT_EQ(list.entries[9].angler, "Angler 12");
    }
}

TEST_F(RecordsTest, ChallengeKeepsItsOwnOutingListsAndLeavesTheSpecies) {
    const LandedFish fish = ALandedFish();
    // A normal catch first, so that the files which the challenge must leave alone exist and have
    // content to compare.
    recordCatch(12, 5, fish, false);
    const std::string speciesList = folder.read("fish/Brook_Trout/top10.rec");
    const std::string speciesRecord = folder.read("fish/Brook_Trout/JoeSmith.rec");
    const std::string outingList = folder.read("outings/Cedar_Fork/top10.rec");

    // In challenge mode the value is a score and not a length. It is ranked only in the outing's
    // challenge files; the species in the fish is carried along as a name.
    const CatchPlaces places = recordCatch(397, 0, fish, true);
    EXPECT_EQ(places.speciesPlace, kNotPlaced);
    EXPECT_FALSE(places.newSpeciesRecord);
    EXPECT_EQ(places.outingPlace, 0);
    EXPECT_TRUE(places.newOutingRecord);
    // The raw bytes are compared, which shows that the normal files were left exactly as they were
    // and not merely that they still read the same.
    EXPECT_EQ(folder.read("fish/Brook_Trout/top10.rec"), speciesList);
    EXPECT_EQ(folder.read("fish/Brook_Trout/JoeSmith.rec"), speciesRecord);
    EXPECT_EQ(folder.read("outings/Cedar_Fork/top10.rec"), outingList);

    TopTenList list;
    ASSERT_TRUE(readOutingTopTen(kOuting, list, true));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].whole, 397);
    EXPECT_EQ(list.entries[0].speciesName, "Brook Trout");
    PersonalRecord record;
    ASSERT_TRUE(readOutingRecord(kOuting, record, true));
    EXPECT_EQ(record.whole, 397);
    ASSERT_TRUE(readOutingRecord(kOuting, record, false));
    // Both records of one player for one outing stand side by side: 397 points in the challenge
    // file and 12 inches in the normal one.
    EXPECT_EQ(record.whole, 12);
}

TEST_F(RecordsTest, RecordOfAnotherPlayerReadsEmptyAndIsOverwritten) {
    // 'Joe Smith' and 'JoeSmith' share the file JoeSmith.rec; the angler
    // line tells them apart, without regard to case.
    EXPECT_EQ(RecordPlayerFileName("Joe Smith"), RecordPlayerFileName("JoeSmith"));
    EXPECT_EQ(RecordPlayerFileName(" Joe  Smith "), "JoeSmith");
    LandedFish fish = ALandedFish();
    recordCatch(20, 0, fish, false);
    ASSERT_TRUE(folder.exists("fish/Brook_Trout/JoeSmith.rec"));

    GameSettings().playerName = "JOE SMITH";
    PersonalRecord record;
    // The file was made under "Joe Smith", and with the name in capitals it must still be found
    // and its angler line accepted.
    EXPECT_TRUE(readSpeciesRecord(kSpecies, record));
    EXPECT_EQ(record.whole, 20);

    GameSettings().playerName = "JoeSmith";
    // Same file, but the names differ by a space, so the record belongs to someone else. The 20
    // inches read just before must be cleared from the variable as well.
    EXPECT_FALSE(readSpeciesRecord(kSpecies, record));
    EXPECT_EQ(record.whole, 0);
    EXPECT_TRUE(record.angler.empty());
    EXPECT_FALSE(readOutingRecord(kOuting, record, false));

    const CatchPlaces places = recordCatch(6, 0, fish, false);
    // The list still has the other player's 20, so 6.00 comes second. As a personal record it is
    // new, because a record of someone else counts as none, and the shared file is overwritten.
    EXPECT_EQ(places.speciesPlace, 1);
    EXPECT_TRUE(places.newSpeciesRecord);
    EXPECT_TRUE(places.newOutingRecord);
    ASSERT_TRUE(readSpeciesRecord(kSpecies, record));
    EXPECT_EQ(record.whole, 6);
    EXPECT_EQ(record.angler, "JoeSmith");
    const std::set<std::string> expected = {"fish/Brook_Trout/top10.rec", "fish/Brook_Trout/JoeSmith.rec",
                                            "outings/Cedar_Fork/top10.rec",
                                            "outings/Cedar_Fork/JoeSmith.rec"};
    // Exactly the four files from the first catch: the second player added none, and no temporary
    // file is left behind.
    EXPECT_EQ(FilesUnder(folder.path()), expected);

    // A name longer than the file keeps, and no name at all (its angler
    // line is then no line), still find their own records.
    for (const char* player : {"Bartholomew Fitzwilliam-Smythe", ""}) {
        GameSettings().playerName = player;
        recordCatch(5, 0, fish, false);
        // The smaller second catch is the real check. It is no new record only if the 5.00 was
        // found again under the same name.
        EXPECT_FALSE(recordCatch(4, 0, fish, false).newSpeciesRecord) << player;
        ASSERT_TRUE(readSpeciesRecord(kSpecies, record)) << player;
        EXPECT_EQ(record.whole, 5) << player;
    }
}

TEST_F(RecordsTest, NamesNeverLeadOutsideTheirFolders) {
    LandedFish fish = ALandedFish();
    // A snapshot of the folder, to be compared once all the bad names have been tried.
    const std::set<std::string> before = FilesUnder(folder.path());
    const std::string parent = std::filesystem::path(folder.path()).parent_path().string();
    for (const char* bad : {"..", ".", "", "../Brook_Trout", "a/b", "a\\b", "..\\.."}) {
        fish.speciesFolder = bad;
        fish.outingFolder = bad;
        // Ranked as against an empty list, as for any list that cannot be
        // written; but no file is touched.
        recordCatch(30, 0, fish, false);
        TopTenList list;
        EXPECT_FALSE(readOutingTopTen(bad, list, false)) << bad;
        // The list itself is valid, so the folder name is the only reason left for the write to
        // fail.
        EXPECT_FALSE(writeSpeciesTopTen(bad, ListOf({{3, 0}}))) << bad;
        EXPECT_FALSE(writeOutingRecord(bad, PersonalRecord{}, true)) << bad;
    }
    EXPECT_EQ(FilesUnder(folder.path()), before);
    // A ".." that got through would have put the list one level above the program folder, where
    // FilesUnder does not look.
    EXPECT_FALSE(std::filesystem::exists(parent + "/top10.rec"));

    // Player names that try to climb out, or to take a list's file name.
    fish = ALandedFish();
    // The last two names would give top10.rec and top10c.rec, the files of the lists themselves,
    // if they were used as they are.
    for (const char* player : {"../../../evil", "..", "/etc/passwd", "..\\x", "Top10", "TOP10C"}) {
        GameSettings().playerName = player;
        recordCatch(30, 0, fish, false);
    }
    for (const std::string& file : FilesUnder(folder.path())) {
        // rfind with position 0 tests whether the path begins with the given text.
        EXPECT_TRUE(file.rfind("fish/Brook_Trout/", 0) == 0 || file.rfind("outings/Cedar_Fork/", 0) == 0)
            << file;
        EXPECT_EQ(file.find(".."), std::string::npos) << file;
    }
    // The lists hold every catch: no player's record was written over them.
    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen(kSpecies, list));
    // Six players each land an equal 30.00, and equals go in behind one another, so six entries
    // are expected. A personal record written over the list would have lost them.
    EXPECT_EQ(list.count, 6);
    ASSERT_TRUE(readOutingTopTen(kOuting, list, false));
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(RecordPlayerFileName("top10"), "");
    // The check is made after spaces are dropped and without regard to case; otherwise "Top 10 c"
    // would slip through as the challenge list's file name.
    EXPECT_EQ(RecordPlayerFileName("Top 10 c"), "");
}

TEST_F(RecordsTest, CatchLineGoesToTheThreeLogsOncePerCode) {
    // Two of the three logs begin with an old line, which shows the difference between them:
    // score_log.txt is appended to, while last_catch.txt is replaced.
    folder.write("score_log.txt", "Fish: 3.00 inch Chub from Riffle; Code: OLD\n");
    folder.write("last_catch.txt", "Fish: 3.00 inch Chub from Riffle; Code: OLD\n");
    const LandedFish fish = ALandedFish();
    // Hundredths are written with two digits, so 12 and 5 give 12.05. The line uses the folder
    // names with their underscores, not the display names.
    const std::string line = "Fish: 12.05 inch Brook_Trout from Cedar_Fork; Code: CODE1\n";

    EXPECT_TRUE(logCatch(fish, "CODE1"));
    EXPECT_EQ(folder.read("score_log.txt"), "Fish: 3.00 inch Chub from Riffle; Code: OLD\n" + line);
    EXPECT_EQ(folder.read("score_log_chat.txt"), line);
    EXPECT_EQ(folder.read("last_catch.txt"), line);

    // The same code again (the page shown once more) logs nothing.
    EXPECT_FALSE(logCatch(fish, "CODE1"));
    EXPECT_EQ(folder.read("score_log_chat.txt"), line);

    LandedFish second = fish;
    second.wholeInches = 9;
    second.hundredths = 90;
    const std::string secondLine = "Fish: 9.90 inch Brook_Trout from Cedar_Fork; Code: CODE2\n";
    EXPECT_TRUE(logCatch(second, "CODE2"));
    // Collects the lines of both catches, while last_catch.txt keeps just the newest.
    EXPECT_EQ(folder.read("score_log_chat.txt"), line + secondLine);
    EXPECT_EQ(folder.read("last_catch.txt"), secondLine);

    // A full disk: not logged, so the same code is tried again later.
    SetWriteFailureForTests(true);
    EXPECT_FALSE(logCatch(fish, "CODE3"));
    SetWriteFailureForTests(false);
    // Works only because the failed attempt did not remember CODE3. Had it been noted before the
    // write, this call would be taken for a repeat and the catch would be lost.
    EXPECT_TRUE(logCatch(fish, "CODE3"));
}

TEST_F(RecordsTest, CheatModeUpdatesListsButLogsNothing) {
    // Needs no undoing here, as TearDown resets the hidden modes.
    Hidden().cheatMode = true;
    const LandedFish fish = ALandedFish();
    const CatchPlaces places = recordCatch(12, 5, fish, false);
    EXPECT_EQ(places.speciesPlace, 0);
    EXPECT_TRUE(places.newOutingRecord);
    TopTenList list;
    EXPECT_TRUE(readSpeciesTopTen(kSpecies, list));
    EXPECT_TRUE(readOutingTopTen(kOuting, list, false));

    // A code is still made for the fish; it is logCatch that refuses it. None of the three files
    // may even be created.
    EXPECT_FALSE(logCatch(fish, CatchCode(fish)));
    EXPECT_FALSE(folder.exists("score_log.txt"));
    EXPECT_FALSE(folder.exists("score_log_chat.txt"));
    EXPECT_FALSE(folder.exists("last_catch.txt"));
}

TEST_F(RecordsTest, CatchCodeCarriesTheLandedFish) {
    const LandedFish fish = ALandedFish();
    const std::string code = CatchCode(fish);
    // A wrong length stops the test here, before the code is taken apart.
    ASSERT_EQ(code.size(), static_cast<size_t>(kScoreCodeLength));
    ScoreCodeFields fields;
    ASSERT_TRUE(checkScoreCode(code, fields));
    // The fields hold abbreviations of the folder names, 6 characters for the species and 16 for
    // the fly and the outing. The full names cannot be recovered from a code, so the expected
    // values are abbreviated in the same way.
    EXPECT_EQ(fields.first, abbreviateForCode(fish.speciesFolder, 6, false));
    EXPECT_EQ(fields.number1, 12);
    EXPECT_EQ(fields.number2, 5);
    EXPECT_EQ(fields.second, abbreviateForCode(fish.flyFolder, 16, true));
    // In order: hook size, tippet, skill, rod weight, split shot and indicator distance. A reader
    // of codes depends on these positions, and the challenge code also keeps its skill at index 2.
    const std::array<int, 6> small = {14, 5, 1, 4, 1, 6};
    EXPECT_EQ(fields.small, small);
    EXPECT_EQ(fields.outing, abbreviateForCode(fish.outingFolder, 16, true));

    EXPECT_TRUE(logCatch(fish, code));
    EXPECT_EQ(folder.read("last_catch.txt"),
              "Fish: 12.05 inch Brook_Trout from Cedar_Fork; Code: " + code + "\n");
}

}  // namespace
