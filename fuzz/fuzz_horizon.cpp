// horizon.txt: its first ten characters as an integer, scaled to the screen.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "content/outings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/outings/O/S");
        return true;
    }();
    (void)prepared;
    WriteFuzzInput("outings/O/S/horizon.txt", data, size);

    // The same number worked out with the C library over the same ten characters.
    const std::string head(reinterpret_cast<const char*>(data), size < 10 ? size : 10);
    long long h = std::strtoll(head.c_str(), nullptr, 10);
    h = std::max<long long>(std::min<long long>(h, std::numeric_limits<int32_t>::max()),
                            std::numeric_limits<int32_t>::min());
    for (const int width : {640, 800, 1024}) FUZZ_CHECK(horizonRow("O", "S", width) == h * width / 1024);
    return 0;
}
