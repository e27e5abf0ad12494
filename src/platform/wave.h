#pragma once
// The RIFF WAVE reader shared by the sound files and the built-in effects.
// It accepts plain PCM (and the extensible header when its sub-format is
// PCM), 8-bit unsigned or 16-bit signed samples, one or two channels, at
// 1000 to 192000 Hz. Anything else, or a file whose chunks do not add up,
// has no samples.
#include <cstddef>
#include <cstdint>

constexpr int kWaveMinRate = 1000;
constexpr int kWaveMaxRate = 192000;

struct WaveFormat {
    int channels = 0;       // 1 or 2
    int sampleRate = 0;     // frames per second
    int bitsPerSample = 0;  // 8 or 16
    int FrameBytes() const { return channels * bitsPerSample / 8; }
};

// A view of the samples inside the bytes that were parsed (nothing is
// copied): `samples` points into them and holds `frames` whole frames.
struct WaveView {
    WaveFormat format;
    const uint8_t* samples = nullptr;
    size_t bytes = 0;   // frames * FrameBytes(); a trailing partial frame is dropped
    size_t frames = 0;  // at least 1 when the parse succeeded
};

// True when the bytes hold a usable "fmt " and a non-empty "data" chunk.
bool ParseWave(const uint8_t* data, size_t size, WaveView& out);
