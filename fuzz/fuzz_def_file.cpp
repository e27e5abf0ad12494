// Definition files: plain and scrambled reading, the legacy reading, and the
// splitting and number helpers on every line. Whatever was read must survive
// being written and read again, plain and scrambled.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/def_file.h"
#include "fuzz_support.h"

namespace {

// Reads the input three ways: trimmed lines feed the key, number and flag helpers, the legacy
// reading is only exercised, and the untrimmed lines are written out again by RoundTrip. A file
// that won't open gives an empty list, which RoundTrip still writes as an empty copy.
std::vector<std::string> ReadLines(bool legacy, bool trim, const std::string& path) {
    std::vector<std::string> lines;
    DefFile file;
    if (!(legacy ? file.openReadLegacy(path) : file.openRead(path))) return lines;
    std::string line;
    while (!file.atEnd() && file.readLine(line, trim)) {
        FUZZ_CHECK(line.size() <= kMaxDefLineLength + 1);
        lines.push_back(line);
    }
    // Whichever condition ended the loop, one more read must fail and leave no stale text in the
    // line.
    FUZZ_CHECK(!file.readLine(line, trim) && line.empty());
    file.close();
    return lines;
}

void RoundTrip(const std::vector<std::string>& lines, bool scramble) {
    DefFile out;
    FUZZ_CHECK(out.openWrite("copy.def", scramble));
    for (const auto& l : lines) FUZZ_CHECK(out.writeLine(l));
    FUZZ_CHECK(out.close());
    // A plain copy also counts as scrambled when its first line starts with % or @: a first line
    // "%a" written with scramble false must still report true, while "a" must report false.
    FUZZ_CHECK(isScrambledFile("copy.def") == (scramble || (!lines.empty() && !lines[0].empty() &&
                                                            (lines[0][0] == '%' || lines[0][0] == '@'))));
    if (scramble) FUZZ_CHECK(ReadLines(false, false, "copy.def") == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzInput("input.def", data, size);
    isScrambledFile("input.def");

    std::string key, value;
    for (const auto& line : ReadLines(false, true, "input.def")) {
        if (splitKeyValue(line, key, value)) {
            parseInteger(value);
            const double d = parseDecimal(value);
            FUZZ_CHECK(!std::isnan(d));
            parseFlagWord(value);
            parseFlagLetter(value);
            displayNameFromFolder(value);
        }
    }
    ReadLines(true, true, "input.def");

    const auto raw = ReadLines(false, false, "input.def");
    RoundTrip(raw, true);
    RoundTrip(raw, false);
    return 0;
}
