/*
 * Exercises content paths, whole-file writes and appends, wildcard listings, player file names,
 * the fake clock and the shared random generator, using real files in temporary folders. Relative
 * content paths resolve inside a TempProgramFolder, so a test sets files up through that object
 * and then reaches them through the functions under test. OverPack lays one such folder over a
 * second one, the pack, and compares the pack's contents before and after. The write-failure
 * switch, pack folder, fake clock and pinned seed outlive a single call, so a test that sets one
 * must undo it before the next test runs.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/clock.h"
#include "platform/random.h"
#include "support/temp_folder.h"

TEST(ContentPaths, BackslashesAndCaseInsensitiveComponents) {
    TempProgramFolder dir;
    dir.write("Outings/Big_River/Site1/site.def", "VC=1\n");
    std::string text;
    ASSERT_TRUE(ReadWholeFile("outings\\BIG_RIVER\\site1\\SITE.DEF", text));
    EXPECT_EQ(text, "VC=1\n");
    EXPECT_EQ(ResolveRead("outings\\big_river"), dir.file("Outings/Big_River"));
    // One component that matches nothing makes the whole result empty. The caller does not get a
    // path to the deepest folder that does exist.
    EXPECT_EQ(ResolveRead("outings\\no_river\\site.def"), "");
    // ResolveRead above returned a path for this same folder, so a non-empty result does not prove
    // that a name is a file.
    EXPECT_FALSE(FileExists("outings\\big_river"));
    EXPECT_TRUE(FolderExists("outings\\big_river"));
    // A write to an existing file in another spelling replaces that file, not a twin of it.
    EXPECT_EQ(ResolveWrite("OUTINGS\\big_river\\new.txt"), dir.file("Outings/Big_River/new.txt"));
    EXPECT_EQ(ResolveWrite("outings\\BIG_RIVER\\site1\\site.DEF"),
              dir.file("Outings/Big_River/Site1/site.def"));
}

// Needs a case-sensitive file system. Elsewhere the second write would land in the first file and
// both reads would give "lower".
TEST(ContentPaths, ExactNameWinsOverAnotherCase) {
    TempProgramFolder dir;
    dir.write("a/Name.txt", "upper");
    dir.write("a/name.txt", "lower");
    std::string text;
    ASSERT_TRUE(ReadWholeFile("a\\name.txt", text));
    EXPECT_EQ(text, "lower");
    ASSERT_TRUE(ReadWholeFile("a\\Name.txt", text));
    EXPECT_EQ(text, "upper");
}

TEST(ContentPaths, ListFolderByWildcard) {
    TempProgramFolder dir;
    dir.write("FISH/Brown_Trout/fish.def", "");
    dir.write("fish/rainbow/fish.def", "");
    dir.write("fish/readme.txt", "");
    dir.write("Bob.set", "");
    dir.write("alice.SET", "");
    dir.write("settings.txt", "");
    // "FISH" and "fish" are two folders on this file system; the exact spelling wins.
    EXPECT_EQ(ListFolder("fish\\*", ListKind::Folders), std::vector<std::string>{"rainbow"});
    EXPECT_EQ(ListFolder("FISH\\*", ListKind::Both), std::vector<std::string>{"Brown_Trout"});
    // This spelling matches neither folder exactly, so either may be chosen. Both hold exactly one
    // subfolder, so the count is checked and not the name.
    EXPECT_EQ(ListFolder("Fish\\*", ListKind::Folders).size(), 1u);
    // The order ignores case: by byte value "Bob.set" would come first, as 'B' is 66 and 'a' is
    // 97. The pattern must reach the end of the name, which leaves settings.txt out.
    EXPECT_EQ(ListFolder("*.set", ListKind::Files), (std::vector<std::string>{"alice.SET", "Bob.set"}));
    EXPECT_EQ(ListFolder("fish\\*.txt", ListKind::Files), std::vector<std::string>{"readme.txt"});
    EXPECT_TRUE(ListFolder("nowhere\\*", ListKind::Both).empty());
}

// A pattern has to cover the whole name: "*.set" refuses "Bob.set.bak", and "*a*b" refuses "ab_a"
// because the name does not end in b. A '?' takes exactly one character, so "a?c" refuses "ac".
// Two empty strings match.
TEST(ContentPaths, WildcardTable) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything", true},          {"*.set", "Bob.SET", true}, {"*.set", "Bob.set.bak", false},
        {"c0000_*", "C0000_Wulff", true}, {"a?c", "abc", true},       {"a?c", "ac", false},
        {"*a*b*", "xxaYYbzz", true},      {"*a*b", "ab_a", false},    {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(SafeWrites, ReplaceWholeFileAndKeepOldOneOnFailure) {
    TempProgramFolder dir;
    ASSERT_TRUE(WriteFileSafely("settings.txt", "first\n"));
    ASSERT_TRUE(WriteFileSafely("settings.txt", "second\n"));
    EXPECT_EQ(dir.read("settings.txt"), "second\n");
    // Between switching the failure on and off there are only EXPECT checks, which carry on after
    // a failure. An ASSERT here could return early and leave later writes failing.
    SetWriteFailureForTests(true);
    EXPECT_FALSE(WriteFileSafely("settings.txt", "third\n"));
    EXPECT_FALSE(AppendToFile("settings.txt", "more\n"));
    SetWriteFailureForTests(false);
    EXPECT_EQ(dir.read("settings.txt"), "second\n");
    // No temporary file is left behind.
    EXPECT_EQ(ListFolder("*", ListKind::Both), std::vector<std::string>{"settings.txt"});
    // Appending creates a file that does not exist yet; the second call then adds to its end.
    ASSERT_TRUE(AppendToFile("log.txt", "a\n"));
    ASSERT_TRUE(AppendToFile("log.txt", "b\n"));
    EXPECT_EQ(dir.read("log.txt"), "a\nb\n");
    EXPECT_TRUE(RemoveFile("LOG.TXT"));
    EXPECT_FALSE(dir.exists("log.txt"));
}

TEST(SafeWrites, MissingFolderFailsWithoutCreatingAnything) {
    TempProgramFolder dir;
    EXPECT_FALSE(WriteFileSafely("nofolder\\x.txt", "x"));
    EXPECT_FALSE(dir.exists("nofolder"));
    // Neither level exists yet, so MakeFolder has to create "flies" as well as the folder inside
    // it. WriteFileSafely, in contrast, refuses a missing folder, as the check above shows.
    EXPECT_TRUE(MakeFolder("flies\\c0000_new"));
    EXPECT_TRUE(WriteFileSafely("FLIES\\c0000_new\\fly.def", "x"));
    EXPECT_EQ(dir.read("flies/c0000_new/fly.def"), "x");
}

// Separators, spaces, control characters and the characters in the "C:" case are dropped, and dots
// go from the front but stay inside a name. "../../etc/passwd" without its slashes is
// "....etcpasswd", and without the leading dots "etcpasswd". When nothing is left, as for ".." or
// blanks, the result is "_", so a file name is never empty.
TEST(PlayerFiles, NamesNeverLeaveTheFolder) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"John Smith", "JohnSmith"}, {"../../etc/passwd", "etcpasswd"}, {"..", "_"},
        {"a/b\\c", "abc"},           {"Bad\x01\nName\x7f", "BadName"},  {"   ", "_"},
        {".hidden", "hidden"},       {"Mr. Fish", "Mr.Fish"},           {"C:*?\"<>|x", "Cx"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerFileName(c.name), c.file) << c.name;
}

// The first argument of UseFakeClock is the start time, the second the step added after a
// TickCount. With step 0, time moves only through SleepMs: 1000 + 5 = 1005 on both clocks. With
// step 3, two reads in a row give 0 and then 3.
TEST(FakeClock, SleepsAdvanceTimeWithoutWaiting) {
    UseFakeClock(1000, 0);
    EXPECT_EQ(TickCount(), 1000u);
    SleepMs(5);
    EXPECT_EQ(TickCount(), 1005u);
    EXPECT_EQ(ProcessClockMs(), 1005u);
    EXPECT_EQ(FakeClockSleptMs(), 5u);
    UseFakeClock(0, 3);
    EXPECT_EQ(TickCount(), 0u);
    EXPECT_EQ(TickCount(), 3u);
    SetClockDriver(nullptr);
}

// Checks exact values, not just their range, so a change to the generator's arithmetic or to how a
// seed is applied shows up here.
TEST(SharedGenerator, FifteenBitLinearCongruential) {
    SeedRand(1);
    // The classic sequence of this generator from seed 1.
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    EXPECT_EQ(Rand(), 26500);
    PinRandSeed(7);
    const int first = Rand();
    // While a seed is pinned, seeding from the clock starts the pinned sequence again, so the next
    // number equals the first one drawn after pinning.
    SeedRandFromClock();
    EXPECT_EQ(Rand(), first);
    UnpinRandSeed();
}

TEST(SafeWrites, AFullDiskTakesBackAHalfAppend) {
    TempProgramFolder dir;
    ASSERT_TRUE(AppendToFile("score_log.txt", "Fish: 12.05 inch\n"));
    // An append that fails must restore the old length of an existing file, and must not leave
    // behind a file that it had to create.
    SetWriteFailureForTests(true);
    EXPECT_FALSE(AppendToFile("score_log.txt", "Fish: 9.90 inch\n"));
    EXPECT_FALSE(AppendToFile("new_log.txt", "a line\n"));
    SetWriteFailureForTests(false);
    // No half line for the next append to run into, and no empty file.
    EXPECT_EQ(dir.read("score_log.txt"), "Fish: 12.05 inch\n");
    EXPECT_FALSE(dir.exists("new_log.txt"));
}

// A player's folder laid over a pack, as an installed game runs. Every test
// ends by checking that the pack is byte for byte what it was.
class OverPack : public ::testing::Test {
  protected:
    void SetUp() override {
        pack_.write("equip.dat", "pack tackle\n");
        pack_.write("physics.txt", "pack physics\n");
        pack_.write("Outings/Big_River/Site1/site.def", "VC=1\n");
        pack_.write("Outings/Big_River/outing.def", "OUTING FOLDER = Big_River\n");
        pack_.write("fish/Brown_Trout/fish.def", "brown\n");
        pack_.write("fish/Rainbow/fish.def", "rainbow\n");
        pack_.write("Flies/Adams/fly.def", "adams\n");
        pack_.write("Ann.set", "Ann from the pack\n");
        // Taken after the last setup write and before the pack is put in use, so any later
        // difference comes from the functions under test.
        packBefore_ = Snapshot(pack_.path());
        // Two temporary program folders exist in this fixture. This call settles that relative
        // paths start from the player's one.
        SetProgramFolder(mine_.path());
        ASSERT_TRUE(SetPackFolder(pack_.path()));
    }
    // Runs even when a test stops at a failed ASSERT, so the pack and the failure switch never
    // leak into the next test. The fixture's members are still alive here, so the pack can be read
    // for the comparison.
    void TearDown() override {
        SetPackFolder("");
        SetWriteFailureForTests(false);
        EXPECT_EQ(Snapshot(pack_.path()), packBefore_) << "the pack was written";
    }
    // Maps each path below the folder, relative to it, to the file's bytes. Folders are recorded
    // too, under a marker text, so a stray empty folder also makes two snapshots differ.
    static std::map<std::string, std::string> Snapshot(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string name = std::filesystem::relative(entry.path(), folder).string();
            std::string bytes = "(folder)";
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                // Stream buffer iterators copy the bytes unchanged; formatted reading would skip
                // white space and hide differences in line ends.
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            files[name] = bytes;
        }
        return files;
    }
    std::map<std::string, std::string> Mine() const { return Snapshot(mine_.path()); }

    TempProgramFolder pack_;
    TempProgramFolder mine_;
    std::map<std::string, std::string> packBefore_;
};

TEST_F(OverPack, ReadsLookInThePlayersFolderFirstThenInThePack) {
    mine_.write("physics.txt", "my physics\n");
    std::string text;
    ASSERT_TRUE(ReadWholeFile("PHYSICS.TXT", text));
    EXPECT_EQ(text, "my physics\n");
    ASSERT_TRUE(ReadWholeFile("outings\\big_river\\SITE1\\site.def", text));
    EXPECT_EQ(text, "VC=1\n");
    EXPECT_EQ(ResolveRead("equip.dat"), pack_.file("equip.dat"));
    // "pack tackle\n" is 12 bytes, so the size comes from the pack's file.
    EXPECT_EQ(FileSize("equip.dat"), 12);
    EXPECT_TRUE(FolderExists("outings\\big_river"));
    EXPECT_FALSE(FileExists("outings\\big_river"));
    EXPECT_EQ(ResolveRead("outings\\no_river\\site.def"), "");
    // A folder of the player's own does not hide what the pack has inside it.
    mine_.write("outings/Big_River/top10.rec", "mine");
    ASSERT_TRUE(ReadWholeFile("outings\\Big_River\\outing.def", text));
    EXPECT_EQ(text, "OUTING FOLDER = Big_River\n");
    EXPECT_EQ(ResolveRead("outings\\big_river\\top10.rec"), mine_.file("outings/Big_River/top10.rec"));
    // Absolute paths are not content paths.
    EXPECT_EQ(ResolveRead(pack_.file("physics.txt")), pack_.file("physics.txt"));
    // A failed call does not keep the former pack. PackFolder becomes empty, and equip.dat, which
    // only the pack holds, is no longer found.
    EXPECT_FALSE(SetPackFolder(pack_.file("no_such_folder")));
    EXPECT_EQ(PackFolder(), "");
    EXPECT_EQ(ResolveRead("equip.dat"), "");
}

TEST_F(OverPack, WritesLandInThePlayersFolderInThePacksSpelling) {
    // A write over a pack file, and one into folders that only the pack has.
    ASSERT_TRUE(WriteFileSafely("equip.dat", "my tackle\n"));
    // The player's folder has no Outings yet. The missing levels are made there, spelled as the
    // pack spells them and not as this call does.
    ASSERT_TRUE(WriteFileSafely("OUTINGS\\big_river\\top10.rec", "records"));
    ASSERT_TRUE(AppendToFile("fish\\brown_trout\\Ann.rec", "a"));
    // The existing part takes the pack's spelling, "Flies", while the new last part keeps the
    // caller's. The next write finds that folder again under another case.
    ASSERT_TRUE(MakeFolder("FLIES\\c0000_Wulff"));
    ASSERT_TRUE(WriteFileSafely("flies\\C0000_WULFF\\fly.def", "tied"));
    ASSERT_TRUE(AppendToFile("log.txt", "one\n"));
    // A folder that is nowhere is not made.
    EXPECT_FALSE(WriteFileSafely("nofolder\\x.txt", "x"));
    EXPECT_FALSE(AppendToFile("nofolder\\x.txt", "x"));
    // Only works out a path: the expected contents below have no Site1 folder, so resolving for a
    // write creates nothing.
    EXPECT_EQ(ResolveWrite("outings\\BIG_RIVER\\Site1\\new.txt"),
              mine_.file("Outings/Big_River/Site1/new.txt"));
    const std::map<std::string, std::string> expected = {
        {"equip.dat", "my tackle\n"},
        {"Outings", "(folder)"},
        {"Outings/Big_River", "(folder)"},
        {"Outings/Big_River/top10.rec", "records"},
        {"fish", "(folder)"},
        {"fish/Brown_Trout", "(folder)"},
        {"fish/Brown_Trout/Ann.rec", "a"},
        {"Flies", "(folder)"},
        {"Flies/c0000_Wulff", "(folder)"},
        {"Flies/c0000_Wulff/fly.def", "tied"},
        {"log.txt", "one\n"},
    };
    // Comparing the whole map also catches leftovers, such as a temporary file or a "nofolder"
    // entry.
    EXPECT_EQ(Mine(), expected);
    std::string text;
    ASSERT_TRUE(ReadWholeFile("equip.dat", text));
    EXPECT_EQ(text, "my tackle\n");

    // Removing takes away only the player's copy; the pack's shows again.
    EXPECT_TRUE(RemoveFile("EQUIP.DAT"));
    ASSERT_TRUE(ReadWholeFile("equip.dat", text));
    EXPECT_EQ(text, "pack tackle\n");
    // Reading still works through the pack at this point, yet removal fails, because the player
    // has no copy left to take away.
    EXPECT_FALSE(RemoveFile("equip.dat"));
    EXPECT_FALSE(RemoveFile("Ann.set"));
}

TEST_F(OverPack, ListingsHoldBothFoldersAndThePlayersEntriesWin) {
    mine_.write("fish/brown_trout/top10.rec", "");
    mine_.write("fish/Grayling/fish.def", "");
    mine_.write("ANN.SET", "Ann, my own\n");
    mine_.write("Bob.set", "");
    mine_.write("flies/c0000_Wulff/fly.def", "");
    // Names that differ only in case are merged into one entry with the player's spelling, so the
    // pack's Brown_Trout shows as brown_trout. The merged list is sorted without regard to case.
    EXPECT_EQ(ListFolder("FISH\\*", ListKind::Folders),
              (std::vector<std::string>{"brown_trout", "Grayling", "Rainbow"}));
    EXPECT_EQ(ListFolder("*.set", ListKind::Files), (std::vector<std::string>{"ANN.SET", "Bob.set"}));
    EXPECT_EQ(ListFolder("flies\\*", ListKind::Folders), (std::vector<std::string>{"Adams", "c0000_Wulff"}));
    EXPECT_EQ(ListFolder("flies\\c0000_*", ListKind::Folders), std::vector<std::string>{"c0000_Wulff"});
    EXPECT_EQ(ListFolder("outings\\big_river\\*", ListKind::Both),
              (std::vector<std::string>{"outing.def", "Site1"}));
    EXPECT_EQ(ListFolder("*", ListKind::Files),
              (std::vector<std::string>{"ANN.SET", "Bob.set", "equip.dat", "physics.txt"}));
    // A player's file hides a pack folder of the same name, as a read would.
    mine_.write("Rainbow", "");
    // This file is the one that takes Rainbow out of the listing below; the file written just
    // before lies in the top folder, not in fish.
    mine_.write("fish/RAINBOW", "");
    EXPECT_EQ(ListFolder("fish\\*", ListKind::Folders),
              (std::vector<std::string>{"brown_trout", "Grayling"}));
}

TEST_F(OverPack, FailedWritesLeaveBothFoldersAsTheyWere) {
    mine_.write("equip.dat", "my tackle\n");
    mine_.write("log.txt", "one\n");
    const auto before = Mine();
    SetWriteFailureForTests(true);
    EXPECT_FALSE(WriteFileSafely("equip.dat", "new tackle\n"));
    // physics.txt exists only in the pack, so a failed write must not leave a player's copy that
    // would hide it from later reads.
    EXPECT_FALSE(WriteFileSafely("physics.txt", "changed\n"));
    // The target folder exists only in the pack. Any levels made in the player's folder for this
    // write must be gone again after the failure.
    EXPECT_FALSE(WriteFileSafely("outings\\Big_River\\top10.rec", "records"));
    EXPECT_FALSE(AppendToFile("log.txt", "two\n"));
    EXPECT_FALSE(AppendToFile("fish\\Rainbow\\score.txt", "x"));
    EXPECT_FALSE(MakeFolder("flies\\c0000_new"));
    SetWriteFailureForTests(false);
    // No temporary file, no half line, no folder made on the way.
    EXPECT_EQ(Mine(), before);
}
