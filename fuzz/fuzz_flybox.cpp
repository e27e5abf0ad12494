// A fly box file, read as the only box, then sorting a few flies into it and
// listing its pages.
#include <cstdint>
#include <filesystem>

#include "content/content_errors.h"
#include "content/flies.h"
#include "fuzz_support.h"

namespace {

void Prepare() {
    struct Fly {
        const char* folder;
        const char* def;
    };
    const Fly flies[] = {
        {"Adams", "NAME = Parachute Adams\nTYPE = MAYFLY\n"},
        {"Leech", "TYPE = LEECH\nFLOATING = 0\n"},
        {"c0000_Mine", "PATTERN = Adams Mine\nTYPE = WASP\n"},
    };
    for (const Fly& f : flies) {
        std::filesystem::create_directories(FuzzProgramFolder() + "/flies/" + f.folder);
        WriteFuzzInput(std::string("flies/") + f.folder + "/fly.def", reinterpret_cast<const uint8_t*>(f.def),
                       std::char_traits<char>::length(f.def));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    ContentErrors::clear();
    resetFlies();
    WriteFuzzInput("flies/box.fbx", data, size);

    loadFlyBoxes();
    FUZZ_CHECK(flyBoxFileCount() == 1);
    const FlyBox* box = flyBoxFile(0);
    FUZZ_CHECK(box != nullptr);
    for (char c : box->namePattern) FUZZ_CHECK(!(c >= 'a' && c <= 'z'));

    FlyBoxSlots slots;
    const int pages[] = {0, 1, -1, 2};
    for (int page : pages) {
        const int shown = flyBoxPage(slots, page, 0, kFlyFilterAll);
        FUZZ_CHECK(shown == 0);  // three flies fill one page at most
        int filled = 0;
        for (const FlyPattern& fly : slots) {
            if (fly.folder.empty()) continue;
            ++filled;
            FUZZ_CHECK(flyInBox(fly, 0));
        }
        FUZZ_CHECK(filled <= 3);
        FUZZ_CHECK(!flyInBox(slots[0], 1));  // there is no second box
    }
    return 0;
}
