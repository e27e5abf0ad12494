/*
 * Checks how the player's tackle is written to and read from plain text files, and what is handed
 * to other modules on the way. Each test works in a temporary program folder holding two flies,
 * while hooks copy each outgoing call into one global record. A tackle file has twelve values, one
 * per line in a fixed order, so the tests compare whole file texts as well as single fields.
 * Loading and saving both end in hook calls, so a test that counts the calls of one step must
 * clear the record first.
 */
#include "content/equipment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_errors.h"
#include "content/flies.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

// What the equipment handed to the line, catch and fishing-screen modules.
struct Calls {
    std::vector<uint16_t> lineColours;
    std::vector<int> tippets;
    std::vector<double> sinkSpeeds;
    std::vector<std::string> preparedFlies;
    // An input, not a recording: the hook returns it, so a test can act as if a colour file had
    // set the line colour.
    bool colourFromFile = false;
};
// Global because the hook lambdas capture nothing and reach it by name.
Calls gCalls;

void InstallRecorder() {
    // Starting from an empty record also puts colourFromFile back to false, so a test sets that
    // flag after calling this.
    gCalls = Calls{};
    EquipmentHooks hooks;
    hooks.lineColourFromFile = [] { return gCalls.colourFromFile; };
    hooks.setLineColour = [](uint16_t c) { gCalls.lineColours.push_back(c); };
    hooks.setTippet = [](int x) { gCalls.tippets.push_back(x); };
    hooks.setFlySinkSpeed = [](double s) { gCalls.sinkSpeeds.push_back(s); };
    hooks.prepareFlyPictures = [](const FlyPattern& fly) { gCalls.preparedFlies.push_back(fly.folder); };
    SetEquipmentHooks(hooks);
}

// Each entry gets a line break, the last one too: {"3", "4"} becomes "3\n4\n", the exact form of a
// saved file.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

class EquipmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ContentErrors::clear();
        InstallRecorder();
        folder_.write("flies/Parachute_Adams/fly.def", "NAME = Parachute Adams\nFLOATING = 1\n");
        // This name comes from the PATTERN key, the other fly's from NAME. The sink rate of 2.5
        // shows up in sink speeds once this fly has been loaded.
        folder_.write("flies/Hares_Ear/fly.def", "PATTERN = Hare's Ear\nFLOATING = 0\nSINK RATE = 2.5\n");
    }
    // The hooks outlive the fixture, so they are removed here before the next test begins.
    void TearDown() override { ResetEquipmentHooks(); }

    // The fields stand in the order of the file's lines, and each value is one that loading
    // accepts. What comes from fly.def (flyLoaded, flyName, flySinkRate) stays at its default, as
    // if the fly had not been read yet.
    static EquipmentState Sample() {
        EquipmentState t;
        t.flyBoxPage = 3;
        t.flySlot = 4;
        t.hookSize = 14;
        t.leaderLength = 108;
        t.tippetX = 6;
        t.splitShot = 2;
        t.indicatorDistance = 3;
        t.rodLength = 96;
        t.rodWeight = 5;
        t.lineKind = 3;
        t.flyFolder = "Hares_Ear";
        t.flyBox = 7;
        return t;
    }
    TempProgramFolder folder_;
};

// Compares just the twelve values stored in the file. The fly's loaded flag, name and sink rate
// are left out because they come from fly.def, so a loaded tackle can match one whose fly was
// never read.
void ExpectSameFileValues(const EquipmentState& a, const EquipmentState& b) {
    EXPECT_EQ(a.flyBoxPage, b.flyBoxPage);
    EXPECT_EQ(a.flySlot, b.flySlot);
    EXPECT_EQ(a.hookSize, b.hookSize);
    EXPECT_EQ(a.leaderLength, b.leaderLength);
    EXPECT_EQ(a.tippetX, b.tippetX);
    EXPECT_EQ(a.splitShot, b.splitShot);
    EXPECT_EQ(a.indicatorDistance, b.indicatorDistance);
    EXPECT_EQ(a.rodLength, b.rodLength);
    EXPECT_EQ(a.rodWeight, b.rodWeight);
    EXPECT_EQ(a.lineKind, b.lineKind);
    EXPECT_EQ(a.flyFolder, b.flyFolder);
    EXPECT_EQ(a.flyBox, b.flyBox);
}

}  // namespace

TEST_F(EquipmentTest, SavedTackleReadsBackWithItsFly) {
    const EquipmentState saved = Sample();
    ASSERT_TRUE(saveEquipment(kEquipmentFile, saved));
    EXPECT_EQ(folder_.read("equip.dat"),
              Lines({"3", "4", "14", "108", "6", "2", "3", "96", "5", "3", "Hares_Ear", "7"}));
    // Saving applies the fly's sink speed (the fly is not loaded in saved).
    ASSERT_EQ(gCalls.sinkSpeeds.size(), 1u);
    // Two split shot at 4.0 each make 8.0. The fly's 2.5 is absent because its fly.def has not
    // been read into this state.
    EXPECT_DOUBLE_EQ(gCalls.sinkSpeeds[0], 8.0);

    // Drops the call made by saving, so the counts below belong to the load alone.
    gCalls = Calls{};
    EquipmentState loaded;
    ASSERT_TRUE(loadEquipment(kEquipmentFile, loaded));
    ExpectSameFileValues(loaded, saved);
    EXPECT_TRUE(loaded.flyLoaded);
    EXPECT_EQ(loaded.flyName, "Hare's Ear");
    EXPECT_DOUBLE_EQ(loaded.flySinkRate, 2.5);
    EXPECT_EQ(gCalls.preparedFlies, std::vector<std::string>{"Hares_Ear"});
    EXPECT_EQ(gCalls.lineColours, std::vector<uint16_t>{kSinkingLineColour});
    EXPECT_EQ(gCalls.tippets, std::vector<int>{6});
    ASSERT_EQ(gCalls.sinkSpeeds.size(), 1u);
    // With the fly now read, the sum is 8.0 + 2.5 = 10.5.
    EXPECT_DOUBLE_EQ(gCalls.sinkSpeeds[0], 4.0 * 2 + 2.5);
    EXPECT_TRUE(ContentErrors::text().empty());

    // And once more: what was read is written the same way.
    ASSERT_TRUE(saveEquipment("copy.dat", loaded));
    EXPECT_EQ(folder_.read("copy.dat"), folder_.read("equip.dat"));
}

TEST_F(EquipmentTest, PlayerFileWinsOverEquipDat) {
    // The two files differ in all twelve values, so each check below shows which file a value came
    // from.
    folder_.write("equip.dat",
                  Lines({"0", "2", "10", "90", "5", "0", "0", "102", "6", "1", "Parachute_Adams", "0"}));
    folder_.write("JohnSmith.eqp",
                  Lines({"1", "3", "16", "120", "7", "1", "2", "114", "4", "3", "Hares_Ear", "5"}));
    EquipmentState tackle;
    // The space is dropped from the player's name to form the file name JohnSmith.eqp.
    EXPECT_TRUE(loadPlayerEquipment("John Smith", tackle));
    EXPECT_EQ(tackle.hookSize, 16);
    EXPECT_EQ(tackle.rodWeight, 4);
    EXPECT_EQ(tackle.flyFolder, "Hares_Ear");
    EXPECT_EQ(tackle.flyName, "Hare's Ear");
    EXPECT_EQ(tackle.flyBox, 5);
    // Two flies in this order show that equip.dat is loaded first and the player's file on top of
    // it.
    EXPECT_EQ(gCalls.preparedFlies, (std::vector<std::string>{"Parachute_Adams", "Hares_Ear"}));
    // The game never writes the player's file.
    EXPECT_EQ(folder_.read("JohnSmith.eqp"),
              Lines({"1", "3", "16", "120", "7", "1", "2", "114", "4", "3", "Hares_Ear", "5"}));

    // A new player without a file fishes with the tackle of equip.dat.
    EquipmentState fresh;
    // False means that the player had no file of their own, although the tackle was filled from
    // equip.dat.
    EXPECT_FALSE(loadPlayerEquipment("Ann", fresh));
    EXPECT_EQ(fresh.hookSize, 10);
    EXPECT_EQ(fresh.flySlot, 2);
    EXPECT_EQ(fresh.flyName, "Parachute Adams");
    EXPECT_EQ(fresh.flyBox, 0);
    // Line kind 1 from equip.dat gives the floating colour. The record still holds the calls of
    // the first player, so just the last one counts.
    EXPECT_EQ(gCalls.lineColours.back(), kFloatingLineColour);
}

TEST_F(EquipmentTest, MissingFlyLeavesNoSelectedFlyAndKeepsTheRest) {
    folder_.write("Ann.eqp", Lines({"2", "5", "12", "96", "4", "1", "0", "108", "7", "1", "Gone_Fly", "3"}));
    EquipmentState tackle = Sample();
    // An old fly is set up as loaded so that the checks below fail if loading leaves any of it
    // behind.
    tackle.flyLoaded = true;
    tackle.flyName = "Hare's Ear";
    tackle.flySinkRate = 2.5;
    ASSERT_TRUE(loadEquipment("Ann.eqp", tackle));
    // The file says slot 5, but a fly that cannot be read turns it into -1. The load still
    // succeeds and the folder name is kept.
    EXPECT_EQ(tackle.flySlot, -1);
    EXPECT_FALSE(tackle.flyLoaded);
    EXPECT_TRUE(tackle.flyName.empty());
    EXPECT_EQ(tackle.flyFolder, "Gone_Fly");
    EXPECT_EQ(tackle.flyBoxPage, 2);
    EXPECT_EQ(tackle.hookSize, 12);
    EXPECT_EQ(tackle.rodWeight, 7);
    EXPECT_EQ(tackle.flyBox, 3);
    EXPECT_TRUE(gCalls.preparedFlies.empty());
    // The sink speed no longer carries the old fly's sink rate.
    EXPECT_DOUBLE_EQ(gCalls.sinkSpeeds.back(), 4.0);
    EXPECT_NE(ContentErrors::text().find("Can't open flies\\Gone_Fly\\fly.def.\n"), std::string::npos);
}

TEST_F(EquipmentTest, FlyBoxOutsideTheBuiltInRangeShowsAllFlies) {
    // Boxes 0 to 10 are kept as stored. Numbers outside, even one too large for an int, become 10,
    // while a word reads as 0 and so selects box 0.
    for (const auto& [stored, expected] : std::vector<std::pair<std::string, int>>{
             {"0", 0}, {"10", 10}, {"11", 10}, {"-1", 10}, {"99999999999", 10}, {"box", 0}}) {
        folder_.write("equip.dat", Lines({"0", "2", "10", "90", "5", "0", "0", "102", "6", "1",
                                          "Parachute_Adams", stored}));
        EquipmentState tackle;
        // None of the cases expects 4, so a value left over from before the load cannot pass.
        tackle.flyBox = 4;
        ASSERT_TRUE(loadEquipment(kEquipmentFile, tackle));
        EXPECT_EQ(tackle.flyBox, expected) << stored;
    }
}

TEST_F(EquipmentTest, BadLinesKeepThePreviousValues) {
    struct Case {
        const char* what;
        std::string file;
        EquipmentState expected;
    };
    // Each file is loaded over Sample(), and the expected state is Sample() with just the fields
    // changed that the file does alter.
    std::vector<Case> cases;
    {
        // Values the tackle cannot hold (page -1, hook 13, leader 100, tippet
        // 9, shot 4, indicator -1, rod 126, weight 13) keep the old ones; a
        // slot beyond the page's six cells is no fly; any line kind is a kind.
        EquipmentState e = Sample();
        // The fly named in this file exists, so -1 comes from slot 6 alone; valid slots run from 0
        // to 5.
        e.flySlot = -1;
        e.lineKind = 0;
        e.flyFolder = "Parachute_Adams";
        cases.push_back(
            {"out of range",
             Lines({"-1", "6", "13", "100", "9", "4", "-1", "126", "13", "garbage", "Parachute_Adams", "7"}),
             e});
    }
    // The seven missing lines must leave their fields alone rather than read as 0 or empty, and
    // the last "6" counts without its line break.
    cases.push_back({"only five lines, no line break at the end", "3\n4\n14\n108\n6", Sample()});
    {
        // A hook size of 3000 digits reads as the largest integer; an empty
        // leader line as 0; a folder name of 500 characters names no fly.
        EquipmentState e = Sample();
        // Hook size and leader need no change here: neither the huge number nor 0 is accepted, so
        // 14 and 108 stay. The unusable folder name is emptied, unlike that of a well-formed but
        // missing fly.
        e.flyFolder.clear();
        e.flySlot = -1;
        cases.push_back({"overlong and empty lines",
                         Lines({"3", "4", std::string(3000, '7'), "", "6", "2", "3", "96", "5", "3",
                                std::string(500, 'f'), "7"}),
                         e});
    }
    {
        EquipmentState e = Sample();
        e.flyFolder.clear();
        e.flySlot = -1;
        cases.push_back({"folder that leads elsewhere",
                         Lines({"3", "4", "14", "108", "6", "2", "3", "96", "5", "3", "..\\..\\secret", "7"}),
                         e});
        // Not plain ASCII: the name could not be read back as it was written.
        cases.push_back({"folder with a byte above 126",
                         Lines({"3", "4", "14", "108", "6", "2", "3", "96", "5", "3",
                                "Hares\xe9"
                                "_Ear",
                                "7"}),
                         e});
    }
    {
        // Control bytes are trimmed away: the first two lines read as 0.
        EquipmentState e = Sample();
        e.flyBoxPage = 0;
        e.flySlot = 0;
        // The length 9 is passed because the data holds a zero byte, where a C string would end.
        // The third line yields no valid hook size, so 14 stays.
        cases.push_back({"binary garbage", std::string("\x01\xff\x00\x7f=\n\n\x80\x81", 9), e});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.write("bad.eqp", c.file);
        EquipmentState tackle = Sample();
        // Bad lines do not make a load fail; it returns true once the file could be read.
        ASSERT_TRUE(loadEquipment("bad.eqp", tackle));
        ExpectSameFileValues(tackle, c.expected);
    }
}

TEST_F(EquipmentTest, MissingFileKeepsTheTackleButStillAppliesIt) {
    EquipmentState tackle = Sample();
    // False, yet the values already in the tackle still go out through the hooks.
    EXPECT_FALSE(loadEquipment(kEquipmentFile, tackle));
    ExpectSameFileValues(tackle, Sample());
    EXPECT_EQ(gCalls.lineColours, std::vector<uint16_t>{kSinkingLineColour});
    EXPECT_EQ(gCalls.tippets, std::vector<int>{6});
    ASSERT_EQ(gCalls.sinkSpeeds.size(), 1u);
    EXPECT_DOUBLE_EQ(gCalls.sinkSpeeds[0], 8.0);
    // A missing tackle file is not logged, whereas a missing fly.def is.
    EXPECT_TRUE(ContentErrors::text().empty());
}

TEST_F(EquipmentTest, LineColourFollowsTheKindUnlessAColourFileSetIt) {
    struct Case {
        int kind;
        bool fromFile;
        std::vector<uint16_t> expected;
    };
    // Kind 1 gives the floating colour, 3 and 0 the sinking one. With a colour file no call is
    // made at all.
    for (const auto& c : {Case{1, false, {0xFFE0}}, Case{3, false, {0x0410}}, Case{0, false, {0x0410}},
                          Case{1, true, {}}, Case{3, true, {}}}) {
        InstallRecorder();
        // Must follow InstallRecorder(), which resets the flag.
        gCalls.colourFromFile = c.fromFile;
        EquipmentState tackle;
        tackle.lineKind = c.kind;
        // No such file exists, so the kind set above survives and is applied.
        loadEquipment("nothing.dat", tackle);
        EXPECT_EQ(gCalls.lineColours, c.expected) << c.kind << " " << c.fromFile;
    }
}

TEST_F(EquipmentTest, WorksWithoutHooks) {
    // Takes away the hooks SetUp installed; saving and loading then have nobody to call and must
    // still handle the file.
    ResetEquipmentHooks();
    EquipmentState tackle = Sample();
    ASSERT_TRUE(saveEquipment(kEquipmentFile, tackle));
    EquipmentState loaded;
    EXPECT_TRUE(loadEquipment(kEquipmentFile, loaded));
    ExpectSameFileValues(loaded, tackle);
}

TEST_F(EquipmentTest, FailedWriteLeavesTheOldFile) {
    const std::string old =
        Lines({"0", "2", "10", "90", "5", "0", "0", "102", "6", "1", "Parachute_Adams", "0"});
    folder_.write("equip.dat", old);
    // The switch stays on until turned off. The check in between is an EXPECT, so the test carries
    // on to the reset even if it fails.
    SetWriteFailureForTests(true);
    EXPECT_FALSE(saveEquipment(kEquipmentFile, Sample()));
    SetWriteFailureForTests(false);
    EXPECT_EQ(folder_.read("equip.dat"), old);
    // The sink speed is set all the same.
    EXPECT_EQ(gCalls.sinkSpeeds.size(), 1u);

    // A fly folder name that would break the file's lines is not written.
    EquipmentState odd = Sample();
    // Written as an empty line, the name still takes its place, and the fly box stays on line
    // twelve.
    odd.flyFolder = "two\nlines";
    ASSERT_TRUE(saveEquipment(kEquipmentFile, odd));
    EXPECT_EQ(folder_.read("equip.dat"),
              Lines({"3", "4", "14", "108", "6", "2", "3", "96", "5", "3", "", "7"}));
}
