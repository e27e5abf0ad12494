// The real program, started headless and played through a scripted input file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/pack_folder.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// The environment list is taken by value, so adding the script's variable leaves the caller's list
// as it was and one list can serve several runs.
ProgramRun Play(const TempProgramFolder& dir, const std::string& script, int timeoutMs = 20000,
                std::vector<std::string> env = {}) {
    dir.write("input.txt", script);
    env.push_back("BROOKVANE_INPUT_SCRIPT=input.txt");
    return RunProgram(BROOKVANE_OMBRIX, dir.path(), {}, env, timeoutMs);
}

}  // namespace

TEST(Program, ShiftEscapeQuitsCleanlyAndLeavesNoLog) {
    TempProgramFolder dir;
    dir.write("log.txt", "a line from the last run\n");
    dir.write("loga.txt", "x");
    const ProgramRun run = Play(dir,
                                "5 key down Left Shift\n"
                                "6 key down Escape\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0);
    // Either no log or an empty one passes; the file is read only if it exists.
    EXPECT_TRUE(!dir.exists("log.txt") || dir.read("log.txt").empty());
    EXPECT_FALSE(dir.exists("loga.txt"));
}

TEST(Program, EscapeAloneDoesNotQuit) {
    TempProgramFolder dir;
    // On the main menu of the pack, Escape on its own is read by the screens;
    // only the window's close button ends this run.
    LinkPackInto(BROOKVANE_PACK_DIR, dir.path());
    const std::vector<std::string> atTheMenu = {"BROOKVANE_START_SCREEN=3"};
    const ProgramRun run = Play(dir,
                                "5 key down Escape\n"
                                "6 key up Escape\n"
                                "40 close\n",
                                20000, atTheMenu);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    // Without the close the program would still be running: check it was the close that ended it.
    const ProgramRun still = Play(dir,
                                  "5 key down Escape\n"
                                  "6 key up Escape\n",
                                  3000, atTheMenu);
    // Here the timeout is the expected result, so a passing test spends the full 3000 ms on this
    // run.
    EXPECT_TRUE(still.timedOut);
}

TEST(Program, ABadInputScriptIsRefused) {
    TempProgramFolder dir;
    // Nothing in this script closes the program or presses Shift+Escape, so a run that ends before
    // the timeout has ended on its own.
    const ProgramRun run = Play(dir, "5 key sideways Escape\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Program, CapturesTheFrameAtTheSettingsSize) {
    TempProgramFolder dir;
    dir.write("settings.txt", "Tester\nRESOLUTION=640x480\nFULLSCREEN=NO\n");
    const ProgramRun run = Play(dir,
                                "10 capture frame.bmp\n"
                                "11 key down Left Shift\n"
                                "12 key down Escape\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(dir.exists("frame.bmp"));
    const std::string bmp = dir.read("frame.bmp");
    // A 14-byte file header and a 40-byte info header, then three bytes a pixel: 921654 in all.
    // Rows are padded to four bytes, but 640 * 3 = 1920 needs none; a width such as 642 would.
    ASSERT_EQ(bmp.size(), 54u + 640u * 480u * 3u);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        // Little-endian, so the highest byte goes in first: 640 is stored as 80 02 00 00 in hex
        // and v runs 0, 0, 2, 640. Without the cast, a signed char of 0x80 would extend its sign
        // over the upper bits.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bmp[at + i]);
        return v;
    };
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 480u);
}
