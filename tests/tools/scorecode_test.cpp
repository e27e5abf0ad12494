// The content tool's scorecode command, run as the real program on codes
// the game wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_runner.h"

namespace {

// A brown trout of 14.25 inches on a size-16 pheasant tail at Cedar_Fork,
// 17 March 2025, and a challenge scored 397 there on 31 December 2029. The
// records tests check that the game still makes exactly these codes.
const std::string kFishCode = "ETKNNWCUXDHHEBNHSJT12FWZTDXFZUNWXVNGIJRQEPYSJQHKGLLFWBCOSVZR";
const std::string kChallengeCode = "ZZKKCOUKNLEBGGBNHJQOBMOUCWPZQNTCENOAUKRVDCDZNJVKOGLDJUNASYFY";

std::string Changed(std::string code, size_t at) {
    code[at] = code[at] == 'Z' ? 'Y' : (code[at] == '9' ? '8' : static_cast<char>(code[at] + 1));
    return code;
}

TEST(ScorecodeTool, PrintsTheFieldsOfAFishCode) {
    const ToolRun run = RunTool({"scorecode", kFishCode});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "code: " + kFishCode +
                  "\n"
                  "  valid: yes\n"
                  "  kind: fish\n"
                  "  species: BRWNTR\n"
                  "  numbers: 14 25\n"
                  "  length: 14.25 inches\n"
                  "  fly: PHSNTTL16XXXXXXX\n"
                  "  small: 16 5 1 5 2 3 (hook size, leader X, skill, rod weight, split shot, indicator "
                  "distance)\n"
                  "  outing: CDRFRKXXXXXXXXXX\n"
                  "  date: day 17, month 3, year ending in 5\n");
}

TEST(ScorecodeTool, PrintsTheScoreOfAChallengeCode) {
    const ToolRun run = RunTool({"scorecode", kChallengeCode});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"  kind: challenge\n", "  first: CHLLNG\n", "  numbers: 3 0\n", "  total: 397\n",
                             "  fly: FLXXXXXXXXXXXXXX\n", "  small: 9 7 2 20 1 4 (score tens",
                             "  outing: CDRFRKXXXXXXXXXX\n", "  date: day 31, month 12, year ending in 9\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("length:"), std::string::npos);
}

TEST(ScorecodeTool, AChangedCodeFailsAndTheOthersAreStillReported) {
    // A changed key, body character and check letter each fail alone.
    for (size_t at : {size_t{0}, size_t{20}, size_t{59}}) {
        const ToolRun run = RunTool({"scorecode", Changed(kFishCode, at)});
        EXPECT_EQ(run.exitCode, 1) << at;
        EXPECT_EQ(run.out, "code: " + Changed(kFishCode, at) + "\n  valid: no\n") << at;
    }
    // Among good codes one bad one sets the exit status; every code is reported, in order.
    const ToolRun run = RunTool({"scorecode", kFishCode, Changed(kChallengeCode, 30), kChallengeCode});
    EXPECT_EQ(run.exitCode, 1);
    const size_t first = run.out.find("code: " + kFishCode + "\n  valid: yes\n");
    const size_t second = run.out.find("code: " + Changed(kChallengeCode, 30) + "\n  valid: no\n");
    const size_t third = run.out.find("code: " + kChallengeCode + "\n  valid: yes\n");
    ASSERT_NE(first, std::string::npos) << run.out;
    ASSERT_NE(second, std::string::npos) << run.out;
    ASSERT_NE(third, std::string::npos) << run.out;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST(ScorecodeTool, UsageErrorsAndHelp) {
    EXPECT_EQ(RunTool({"scorecode"}).exitCode, 2);
    EXPECT_EQ(RunTool({"scorecode", "--bogus"}).exitCode, 2);
    const ToolRun help = RunTool({"scorecode", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: brookvane-tool scorecode CODE..."), std::string::npos);
}

}  // namespace
