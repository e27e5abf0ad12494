#pragma once
// brookvane-tool scorecode CODE...: checks score codes the game wrote and
// prints what they carry, with the game's own score-code reader.
#include <string>
#include <string_view>
#include <vector>

#include "records/score_code.h"

inline constexpr std::string_view kScorecodeHelp =
    "usage: brookvane-tool scorecode CODE...\n"
    "\n"
    "Checks each score code (60 letters and digits, as the game writes it to\n"
    "score_log.txt and last_catch.txt) and prints what it carries:\n"
    "  kind      fish (a landed fish) or challenge (a challenge score)\n"
    "  species   the species folder, abbreviated (first: CHLLNG for a challenge)\n"
    "  numbers   the two numbers: whole inches and hundredths of a fish;\n"
    "            for a challenge the hundreds of the score and 0\n"
    "  length    a fish's length; total: a challenge's score\n"
    "  fly       the fly folder, abbreviated\n"
    "  small     the six small numbers (each modulo 26), named on the line\n"
    "  outing    the outing folder, abbreviated\n"
    "  date      the day, the month and the last digit of the year\n"
    "A code that does not check is reported as \"valid: no\".\n"
    "\n"
    "Exit status: 0 every code checks, 1 a code does not check, 2 usage error.\n";

// The report of one code, as the command prints it.
std::string DescribeScoreCode(std::string_view code, bool& valid);

int RunScorecode(const std::vector<std::string>& args);
