// The rod and line colour files.
#include <cstdint>
#include <string>

#include "app/colour_files.h"
#include "fuzz_support.h"

// Requires the colour read to succeed whatever bytes the file holds; the direct line parse is only
// exercised, its result ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzInput("rodcolor.txt", data, size);
    uint16_t colour = 0;
    FUZZ_CHECK(ReadColourFile(kRodColourFile, colour));
    ColourFromLine(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
