/*
 * Reports what score codes carry and turns the outcome into an exit status. RunScorecode checks
 * its arguments first, then has DescribeScoreCode build one text block per code, and prints the
 * blocks together at the end. The valid flag comes back beside the text, so a bad code is reported
 * and still lets the codes after it be checked.
 */
#include "tool_scorecode.h"

#include <cstdio>

#include "tool_common.h"

namespace {

std::string SmallNumbers(const ScoreCodeFields& fields) {
    std::string text;
    for (int n : fields.small) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

}  // namespace

std::string DescribeScoreCode(std::string_view code, bool& valid) {
    std::string text = "code: " + std::string(code) + "\n";
    ScoreCodeFields fields;
    valid = checkScoreCode(code, fields);
    // The fields are read only after the check has passed.
    if (!valid) return text + "  valid: no\n";

    const bool challenge = isChallengeCode(fields);
    char line[160];
    text += "  valid: yes\n";
    text += challenge ? "  kind: challenge\n" : "  kind: fish\n";
    text += (challenge ? "  first: " : "  species: ") + fields.first + "\n";
    std::snprintf(line, sizeof line, "  numbers: %d %d\n", fields.number1, fields.number2);
    text += line;
    if (challenge) {
        std::snprintf(line, sizeof line, "  total: %d\n", challengeTotalOf(fields));
        text += line;
    } else if (fields.number2 < 100) {
        // %02d keeps the zero of small hundredths: 12 and 5 print as 12.05 inches. A second number
        // of 100 or more gets no length line, as it is no count of hundredths.
        std::snprintf(line, sizeof line, "  length: %d.%02d inches\n", fields.number1, fields.number2);
        text += line;
    }
    text += "  fly: " + fields.second + "\n";
    text += "  small: " + SmallNumbers(fields) +
            (challenge ? " (score tens, score units, skill at start, 20, split shot, indicator distance)\n"
                       : " (hook size, leader X, skill, rod weight, split shot, indicator distance)\n");
    text += "  outing: " + fields.outing + "\n";
    std::snprintf(line, sizeof line, "  date: day %d, month %d, year ending in %d\n", fields.day,
                  fields.month, fields.yearDigit);
    text += line;
    return text;
}

int RunScorecode(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(std::string(kScorecodeHelp).c_str(), stdout);
        return kExitOk;
    }
    bool usable = !args.empty();
    // One empty argument, or one that starts with "-", turns the whole command into a usage error
    // before a code is looked at.
    for (const std::string& arg : args)
        if (arg.empty() || arg[0] == '-') usable = false;
    if (!usable) {
        std::fputs(std::string(kScorecodeHelp).c_str(), stderr);
        return kExitUsage;
    }
    bool allValid = true;
    std::string report;
    for (const std::string& code : args) {
        bool valid = false;
        report += DescribeScoreCode(code, valid);
        allValid = allValid && valid;
    }
    if (!WriteStdout(report)) {
        ReportError("scorecode: cannot write to standard output");
        return kExitFailed;
    }
    return allValid ? kExitOk : kExitFailed;
}
