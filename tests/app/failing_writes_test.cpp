// Writes that fail (a full disk, a folder that cannot be written) keep the
// player's previous settings, profile, equipment, records and score logs
// as they were, byte for byte and as the game reads them back: in a plain
// program folder, and in a player's folder laid over an installed pack,
// where the pack is never touched either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "content/equipment.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "platform/files.h"
#include "records/records.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string bytes = "(folder)";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        files[fs::relative(entry.path(), folder).string()] = bytes;
    }
    return files;
}

LandedFish ABrookTrout(int whole, int hundredths) {
    LandedFish fish;
    fish.speciesFolder = "Brook_Trout";
    fish.speciesName = "Brook Trout";
    fish.wholeInches = whole;
    fish.hundredths = hundredths;
    fish.flyName = "Adams";
    fish.flyFolder = "Adams";
    fish.outingFolder = "Cedar_Fork";
    fish.outingName = "Cedar Fork";
    fish.rodLength = 102;
    fish.rodWeight = 6;
    return fish;
}

// true: the player's folder over a pack; false: one plain program folder.
class FailingWrites : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ResetSettingsState();
        ResetHiddenModes();
        ResetRecordsState();
        ResetEquipmentHooks();
        TempProgramFolder& content = GetParam() ? pack : mine;
        content.write("fish/Brook_Trout/fish.def", "");
        content.write("outings/Cedar_Fork/outing.def", "");
        content.write("equip.dat", "0\n-1\n10\n90\n5\n0\n0\n102\n6\n1\n\n11\n");
        SetProgramFolder(mine.path());
        if (GetParam()) {
            ASSERT_TRUE(SetPackFolder(pack.path()));
        }
        packBefore = Snapshot(pack.path());

        // What the player has so far, written by the game's own writers.
        Settings& s = GameSettings();
        s.playerName = "Ann Lee";
        s.music = 1;
        s.skill = 1;
        ASSERT_EQ(WriteSettings(0), 1);
        tackle.hookSize = 14;
        tackle.rodWeight = 4;
        ASSERT_TRUE(saveEquipment(kEquipmentFile, tackle));
        ASSERT_TRUE(saveEquipment("AnnLee.eqp", tackle));
        const CatchPlaces places = recordCatch(12, 5, ABrookTrout(12, 5), false);
        ASSERT_EQ(places.speciesPlace, 0);
        ASSERT_TRUE(places.newOutingRecord);
        ASSERT_TRUE(logCatch(ABrookTrout(12, 5), "CODE1"));
        mineBefore = Snapshot(mine.path());
    }
    void TearDown() override {
        SetWriteFailureForTests(false);
        SetPackFolder("");
        ResetSettingsState();
        ResetHiddenModes();
        ResetRecordsState();
        EXPECT_EQ(Snapshot(pack.path()), packBefore) << "the pack was written";
    }

    TempProgramFolder pack;
    TempProgramFolder mine;
    EquipmentState tackle;
    std::map<std::string, std::string> packBefore, mineBefore;
};

TEST_P(FailingWrites, KeepThePreviousFilesAsTheGameReadsThem) {
    SetWriteFailureForTests(true);
    GameSettings().music = 0;
    GameSettings().skill = 2;
    EXPECT_EQ(WriteSettings(0), 0);
    EXPECT_EQ(WriteSettings(1), 0);
    EquipmentState changed = tackle;
    changed.hookSize = 18;
    EXPECT_FALSE(saveEquipment(kEquipmentFile, changed));
    EXPECT_FALSE(saveEquipment("AnnLee.eqp", changed));
    recordCatch(20, 50, ABrookTrout(20, 50), false);
    recordCatch(15, 0, ABrookTrout(15, 0), true);  // a challenge's lists too
    EXPECT_FALSE(logCatch(ABrookTrout(20, 50), "CODE2"));
    EXPECT_FALSE(MakeFolder("flies\\c0000_Wulff"));
    SetWriteFailureForTests(false);

    // Not a byte changed: no half file, no temporary file, no new folder.
    EXPECT_EQ(Snapshot(mine.path()), mineBefore);

    // And the game reads back what it had.
    ResetSettingsState();
    ReadSettings("AnnLee.set");
    EXPECT_EQ(GameSettings().music, 1);
    EXPECT_EQ(GameSettings().skill, 1);
    GameSettings().playerName = "Ann Lee";
    EquipmentState loaded;
    ASSERT_TRUE(loadPlayerEquipment("Ann Lee", loaded));
    EXPECT_EQ(loaded.hookSize, 14);
    ASSERT_TRUE(loadEquipment(kEquipmentFile, loaded));
    EXPECT_EQ(loaded.hookSize, 14);
    TopTenList list;
    ASSERT_TRUE(readSpeciesTopTen("Brook_Trout", list));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].whole, 12);
    ASSERT_TRUE(readOutingTopTen("Cedar_Fork", list, false));
    EXPECT_EQ(list.count, 1);
    EXPECT_FALSE(readOutingTopTen("Cedar_Fork", list, true));
    PersonalRecord record;
    ASSERT_TRUE(readSpeciesRecord("Brook_Trout", record));
    EXPECT_EQ(record.whole, 12);
    EXPECT_EQ(record.hundredths, 5);
    ASSERT_TRUE(readOutingRecord("Cedar_Fork", record, false));
    EXPECT_EQ(record.whole, 12);

    // Once the disk has room again, the catch that failed is logged after the old one.
    EXPECT_TRUE(logCatch(ABrookTrout(20, 50), "CODE2"));
    std::string log;
    ASSERT_TRUE(ReadWholeFile("score_log.txt", log));
    EXPECT_EQ(log,
              "Fish: 12.05 inch Brook_Trout from Cedar_Fork; Code: CODE1\n"
              "Fish: 20.50 inch Brook_Trout from Cedar_Fork; Code: CODE2\n");
}

INSTANTIATE_TEST_SUITE_P(Folders, FailingWrites, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("OverAPack") : std::string("ProgramFolder");
                         });

}  // namespace
