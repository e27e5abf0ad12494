// The JPEG reader on any file: its header size, decoding it into a fixed
// surface and into one of the header's size, and loading it through the
// image store and drawing it, which must never read or write out of bounds.
#include <cstdint>
#include <cstdlib>

#include "fuzz_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPicture("fuzz.jpg", data, size);
    return 0;
}
