#include "platform/wave.h"

#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format GUID of PCM inside an extensible header, as stored.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads a "fmt " chunk body of `len` bytes (all of them present).
bool ReadFormat(const uint8_t* p, uint32_t len, WaveFormat& f) {
    if (len < 14) return false;
    const uint16_t tag = Le16(p);
    const int channels = Le16(p + 2);
    const uint32_t rate = Le32(p + 4);
    const int blockAlign = Le16(p + 12);
    if (tag == kFormatExtensible) {
        // 16 bytes of the plain header, the extra size, then 22 extra bytes.
        if (len < 40 || Le16(p + 16) < 22 || std::memcmp(p + 24, kPcmSubFormat, 16) != 0) return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    if (channels != 1 && channels != 2) return false;
    if (rate < uint32_t(kWaveMinRate) || rate > uint32_t(kWaveMaxRate)) return false;
    // The short header has no sample size; the block size tells it.
    const int bits = len >= 16 ? Le16(p + 14) : blockAlign * 8 / channels;
    if (bits != 8 && bits != 16) return false;
    f.channels = channels;
    f.sampleRate = int(rate);
    f.bitsPerSample = bits;
    return true;
}

}  // namespace

bool ParseWave(const uint8_t* data, size_t size, WaveView& out) {
    out = WaveView{};
    if (!data || size < 12) return false;
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    // The chunks lie within the RIFF length; a length beyond the end of the
    // bytes is taken as running to the end, and every chunk is then checked
    // against what is really there.
    const uint64_t riffEnd = 8 + uint64_t(Le32(data + 4));
    const size_t end = riffEnd < size ? size_t(riffEnd) : size;
    if (end < 12) return false;

    WaveFormat format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    while (end - pos >= 8 && !(haveFormat && samples)) {
        const uint8_t* tag = data + pos;
        const uint32_t len = Le32(data + pos + 4);
        pos += 8;
        if (len > end - pos) return false;  // a chunk that claims more than there is
        if (!haveFormat && std::memcmp(tag, "fmt ", 4) == 0) {
            if (!ReadFormat(data + pos, len, format)) return false;
            haveFormat = true;
        } else if (!samples && std::memcmp(tag, "data", 4) == 0) {
            samples = data + pos;
            sampleBytes = len;
        }
        // Chunk bodies are padded to an even length; the pad byte of the
        // last chunk may be missing.
        const size_t step = size_t(len) + (len & 1);
        if (step >= end - pos) break;
        pos += step;
    }
    if (!haveFormat || !samples) return false;
    const size_t frameBytes = size_t(format.FrameBytes());
    const size_t frames = sampleBytes / frameBytes;
    if (frames == 0) return false;
    out.format = format;
    out.samples = samples;
    out.frames = frames;
    out.bytes = frames * frameBytes;
    return true;
}
