// The guide's lines: any file as advice\lines.txt. The read never fails on
// what it finds, keeps every text within its length, and every text it
// keeps wraps into rows no wider than asked.
#include <cstdint>
#include <filesystem>

#include "content/advice_lines.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/advice");
        return true;
    }();
    (void)made;
    WriteFuzzInput("advice/lines.txt", data, size);

    static AdviceLines lines;
    const AdviceLinesRead read = loadAdviceLines(lines);
    FUZZ_CHECK(read.found);
    FUZZ_CHECK(read.taken >= 0 && read.unknown >= 0 && read.malformed >= 0);
    for (const std::string& text : lines.text) {
        FUZZ_CHECK(text.size() <= kMaxAdviceLineText);
        for (const char c : text) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127);
        for (const int columns : {1, 7, kNarrowestSubtitleColumns}) {
            const WrappedAdvice w = wrapAdviceText(text, columns);
            FUZZ_CHECK(w.rows >= 0 && w.rows <= 2);
            for (int r = 0; r < w.rows; ++r)
                FUZZ_CHECK(w.row[static_cast<size_t>(r)].size() <= size_t(columns));
            FUZZ_CHECK(w.cut || w.rows > 0 || text.empty());
        }
    }
    return 0;
}
