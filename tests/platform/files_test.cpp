#include "platform/files.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ResolveRead("outings\\no_river\\site.def"), "");
    EXPECT_FALSE(FileExists("outings\\big_river"));
    EXPECT_TRUE(FolderExists("outings\\big_river"));
    // A write to an existing file in another spelling replaces that file, not a twin of it.
    EXPECT_EQ(ResolveWrite("OUTINGS\\big_river\\new.txt"), dir.file("Outings/Big_River/new.txt"));
    EXPECT_EQ(ResolveWrite("outings\\BIG_RIVER\\site1\\site.DEF"),
              dir.file("Outings/Big_River/Site1/site.def"));
}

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
    EXPECT_EQ(ListFolder("Fish\\*", ListKind::Folders).size(), 1u);
    EXPECT_EQ(ListFolder("*.set", ListKind::Files), (std::vector<std::string>{"alice.SET", "Bob.set"}));
    EXPECT_EQ(ListFolder("fish\\*.txt", ListKind::Files), std::vector<std::string>{"readme.txt"});
    EXPECT_TRUE(ListFolder("nowhere\\*", ListKind::Both).empty());
}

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
    SetWriteFailureForTests(true);
    EXPECT_FALSE(WriteFileSafely("settings.txt", "third\n"));
    EXPECT_FALSE(AppendToFile("settings.txt", "more\n"));
    SetWriteFailureForTests(false);
    EXPECT_EQ(dir.read("settings.txt"), "second\n");
    // No temporary file is left behind.
    EXPECT_EQ(ListFolder("*", ListKind::Both), std::vector<std::string>{"settings.txt"});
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
    EXPECT_TRUE(MakeFolder("flies\\c0000_new"));
    EXPECT_TRUE(WriteFileSafely("FLIES\\c0000_new\\fly.def", "x"));
    EXPECT_EQ(dir.read("flies/c0000_new/fly.def"), "x");
}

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

TEST(SharedGenerator, FifteenBitLinearCongruential) {
    SeedRand(1);
    // The classic sequence of this generator from seed 1.
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    EXPECT_EQ(Rand(), 26500);
    PinRandSeed(7);
    const int first = Rand();
    SeedRandFromClock();
    EXPECT_EQ(Rand(), first);
    UnpinRandSeed();
}
