// Scenic pictures: any file as pictures\picdef.txt. The list holds at most
// 100 names, each short enough for a path and none leading out of pictures\.
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/translations.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/pictures");
        return true;
    }();
    (void)made;
    WriteFuzzInput("pictures/picdef.txt", data, size);

    static ScenicPictures list;
    FUZZ_CHECK(loadScenicPictures(list));
    FUZZ_CHECK(list.count <= kMaxScenicPictures);
    for (size_t k = 0; k < list.count; ++k) {
        const std::string& name = list.names[k];
        FUZZ_CHECK(!name.empty() && name.size() <= kMaxPicdefLineLength);
        FUZZ_CHECK(name[0] != '/' && name[0] != '\\');
        for (size_t start = 0; start <= name.size();) {
            size_t end = name.find_first_of("\\/", start);
            if (end == std::string::npos) end = name.size();
            FUZZ_CHECK(name.compare(start, end - start, "..") != 0);
            start = end + 1;
        }
    }
    for (size_t k = list.count; k < kMaxScenicPictures; ++k) FUZZ_CHECK(list.names[k].empty());
    return 0;
}
