#include "content/validation.h"

#include <cstddef>
#include <string>

#include "content/def_file.h"
#include "platform/files.h"

namespace {

bool EndsWithDefNoCase(std::string_view path) {
    return path.size() >= 5 && equalNoCase(path.substr(path.size() - 4), ".def");
}

int32_t IdentityCode(std::string_view path) {
    DefFile file;
    if (!file.openRead(path)) return 0;
    std::string line;
    const bool read = file.readLine(line, true);
    file.close();
    if (!read || line.size() < 3 || line.compare(0, 3, "VC=") != 0) return 0;
    return parseInteger(std::string_view(line).substr(3));
}

int32_t ContentCode(std::string_view path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return 0;
    const uint64_t size = bytes.size();
    const uint64_t step = size / kContentCodeSamples;
    uint32_t sum = 0;
    uint32_t word = 0;  // the word read last; 0 before the first
    for (uint64_t k = 0; k < static_cast<uint64_t>(kContentCodeSamples); ++k) {
        const uint64_t offset = k * step;
        if (offset + 4 <= size) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
            word = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                   (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        }
        sum += word;  // unsigned: the wrap-around of a 32-bit sum
    }
    if (sum == 0) return kContentCodeForZeroSum;
    // The absolute value of the signed sum, worked in unsigned so that -2^31
    // cannot overflow; it has no positive counterpart and gives 2^31 - 1.
    uint32_t magnitude = (sum & 0x80000000u) ? (~sum + 1u) : sum;
    if (magnitude > 0x7FFFFFFFu) magnitude = 0x7FFFFFFFu;
    return static_cast<int32_t>(magnitude);
}

}  // namespace

int32_t validationCode(std::string_view path) {
    return EndsWithDefNoCase(path) ? IdentityCode(path) : ContentCode(path);
}
