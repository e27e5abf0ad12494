// The WAVE reader on any bytes: what it accepts must lie inside the input
// and hold whole frames of a format the mixer plays; the mixer then plays
// it, looping, at a playback rate taken from the input, without reading
// outside its samples.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/mixer.h"
#include "platform/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveView view;
    if (!ParseWave(data, size, view)) {
        FUZZ_CHECK(view.samples == nullptr && view.frames == 0);
        return 0;
    }
    const WaveFormat& f = view.format;
    FUZZ_CHECK(f.channels == 1 || f.channels == 2);
    FUZZ_CHECK(f.bitsPerSample == 8 || f.bitsPerSample == 16);
    FUZZ_CHECK(f.sampleRate >= kWaveMinRate && f.sampleRate <= kWaveMaxRate);
    FUZZ_CHECK(view.frames > 0 && view.bytes == view.frames * size_t(f.FrameBytes()));
    FUZZ_CHECK(view.samples >= data + 12 && view.bytes <= size_t(data + size - view.samples));

    const int buffer = CreateSoundBuffer(view);
    FUZZ_CHECK(buffer != kNoSoundBuffer);
    SetSoundBufferFrequency(buffer, size > 0 ? int(data[size - 1]) * 800 : 0);
    SetSoundBufferPan(buffer, int(size % 20001) - 10000);
    PlaySoundBuffer(buffer, (size & 1) != 0);
    int16_t out[2 * 256];
    MixInto(out, 256);
    ReleaseSoundBuffer(buffer);
    FUZZ_CHECK(SoundBuffersInUse() == 0);
    return 0;
}
