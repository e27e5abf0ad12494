/*
 * Mixes short PCM sounds in software into one stream of interleaved 16-bit stereo. A sound buffer
 * number is an index into a table of voices, and each voice in use points at a slot of sample data
 * that duplicates share. The control functions change voices under the audio device's lock, while
 * MixInto advances the playing voices and adds them up, resampled to the output rate. Volume and
 * pan are turned into gains when they are set, so mixing only multiplies.
 */
#include "platform/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Samples as 16-bit signed values, interleaved when stereo. Shared by a
// buffer and its duplicates; freed when the last of them is released.
struct SampleData {
    std::vector<int16_t> samples;
    int channels = 0;
    int rate = 0;
    uint32_t frames = 0;
    // Number of voices pointing here; 0 marks the slot as free.
    int users = 0;
};

struct Voice {
    bool used = false;
    bool playing = false;
    bool looping = false;
    int data = -1;
    // The upper 32 bits are the frame index, the lower 32 the fraction towards the next one.
    uint64_t position = 0;  // frames, 32.32 fixed point
    int attenuation = kAttenuationFull;
    int pan = kPanCentre;
    int frequency = kFrequencyOriginal;
    // Derived from attenuation and pan; call UpdateGains after changing either.
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
};

constexpr int kChunkFrames = 512;

struct MixerState {
    int outputRate = 44100;
    SDL_AudioDeviceID device = 0;
    SampleData data[kMixerMaxBuffers];
    Voice voices[kMixerMaxBuffers];
    float scratch[kChunkFrames * 2] = {};
};
MixerState gMix;

// Holds the device lock for one operation.
struct Lock {
    // Without an attached device there is nothing to lock. The device must stay the same while a
    // Lock lives, as the destructor reads it again.
    Lock() {
        if (gMix.device) SDL_LockAudioDevice(gMix.device);
    }
    ~Lock() {
        if (gMix.device) SDL_UnlockAudioDevice(gMix.device);
    }
};

Voice* Find(int buffer) {
    if (buffer < 0 || buffer >= kMixerMaxBuffers || !gMix.voices[buffer].used) return nullptr;
    return &gMix.voices[buffer];
}

// Attenuation is in hundredths of a decibel: 0 gives 1.0, -600 about 0.5, -2000 gives 0.1.
float Gain(int attenuation) {
    return float(std::pow(10.0, attenuation / 2000.0));
}

void UpdateGains(Voice& v) {
    const float g = Gain(v.attenuation);
    // A pan to one side takes that many hundredths of a decibel off the other.
    v.gainLeft = v.pan > 0 ? g * Gain(-v.pan) : g;
    v.gainRight = v.pan < 0 ? g * Gain(v.pan) : g;
}

int FreeVoice() {
    for (int i = 0; i < kMixerMaxBuffers; ++i)
        if (!gMix.voices[i].used) return i;
    return kNoSoundBuffer;
}

int FreeData() {
    for (int i = 0; i < kMixerMaxBuffers; ++i)
        if (gMix.data[i].users == 0) return i;
    return -1;
}

// Source frames to advance per output frame, in 32.32 fixed point: a 22050 Hz sound at 44100 Hz
// output steps by 0x80000000, half a frame.
uint64_t Step(const Voice& v, const SampleData& d) {
    const int rate = v.frequency == kFrequencyOriginal ? d.rate : v.frequency;
    return (uint64_t(rate) << 32) / uint64_t(gMix.outputRate);
}

// Adds the voice to what acc already holds. On entry the position must lie inside the sound; the
// end check below keeps it so for the next call.
void MixVoice(Voice& v, float* acc, int frames) {
    const SampleData& d = gMix.data[v.data];
    const int16_t* s = d.samples.data();
    const uint64_t length = uint64_t(d.frames) << 32;
    const uint64_t step = Step(v, d);
    for (int i = 0; i < frames; ++i) {
        const uint32_t at = uint32_t(v.position >> 32);
        const float frac = float(uint32_t(v.position)) * (1.0f / 4294967296.0f);
        // Linear interpolation towards the next frame: the first one again
        // when looping, the last one held at the end.
        const uint32_t next = at + 1 < d.frames ? at + 1 : (v.looping ? 0 : at);
        if (d.channels == 1) {
            const float a = s[at], b = s[next];
            const float x = a + (b - a) * frac;
            acc[2 * i] += x * v.gainLeft;
            acc[2 * i + 1] += x * v.gainRight;
        } else {
            const float al = s[2 * at], bl = s[2 * next];
            const float ar = s[2 * at + 1], br = s[2 * next + 1];
            acc[2 * i] += (al + (bl - al) * frac) * v.gainLeft;
            acc[2 * i + 1] += (ar + (br - ar) * frac) * v.gainRight;
        }
        v.position += step;
        if (v.position >= length) {
            if (v.looping) {
                // The remainder keeps the overshoot, so the loop stays in time: with 100 frames,
                // 100.5 becomes 0.5. It also copes with a step longer than the sound.
                v.position %= length;
            } else {
                v.playing = false;
                // Back at the start, so the next play begins from the first frame.
                v.position = 0;
                return;
            }
        }
    }
}

}  // namespace

void MixerSetOutputRate(int framesPerSecond) {
    Lock lock;
    // The fallback keeps Step from dividing by zero.
    gMix.outputRate = framesPerSecond > 0 ? framesPerSecond : 44100;
}

int MixerOutputRate() {
    return gMix.outputRate;
}

void MixerAttachDevice(uint32_t device) {
    gMix.device = device;
}

int CreateSoundBuffer(const WaveView& wave) {
    // An empty sound would make the loop's remainder divide by zero, and the frame index has only
    // 32 bits in a voice's position.
    if (!wave.samples || wave.frames == 0 || wave.frames > UINT32_MAX) return kNoSoundBuffer;
    const int channels = wave.format.channels;
    if ((channels != 1 && channels != 2) ||
        (wave.format.bitsPerSample != 8 && wave.format.bitsPerSample != 16))
        return kNoSoundBuffer;
    // Slots are chosen before the lock is taken, so create, duplicate and release buffers from one
    // thread.
    const int v = FreeVoice();
    const int di = FreeData();
    if (v == kNoSoundBuffer || di < 0) return kNoSoundBuffer;

    // The callback never looks at a data slot no voice uses, so it is filled
    // without the lock.
    SampleData& d = gMix.data[di];
    const size_t count = wave.frames * size_t(channels);
    d.samples.resize(count);
    if (wave.format.bitsPerSample == 8) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0, 255 becomes
        // 32512.
        for (size_t i = 0; i < count; ++i) d.samples[i] = int16_t((int(wave.samples[i]) - 128) * 256);
    } else {
        for (size_t i = 0; i < count; ++i)
            d.samples[i] = int16_t(uint16_t(wave.samples[2 * i] | wave.samples[2 * i + 1] << 8));
    }
    d.channels = channels;
    d.rate = wave.format.sampleRate;
    d.frames = uint32_t(wave.frames);
    d.users = 1;

    Lock lock;
    gMix.voices[v] = Voice{};
    gMix.voices[v].data = di;
    gMix.voices[v].used = true;
    return v;
}

// The copy shares the samples and takes over volume, pan and frequency, but starts stopped,
// unlooped and at the first frame.
int DuplicateSoundBuffer(int buffer) {
    Lock lock;
    const Voice* original = Find(buffer);
    if (!original) return kNoSoundBuffer;
    const int v = FreeVoice();
    if (v == kNoSoundBuffer) return kNoSoundBuffer;
    Voice copy = *original;
    copy.playing = false;
    copy.looping = false;
    copy.position = 0;
    gMix.voices[v] = copy;
    ++gMix.data[copy.data].users;
    return v;
}

void ReleaseSoundBuffer(int buffer) {
    Lock lock;
    Voice* v = Find(buffer);
    if (!v) return;
    SampleData& d = gMix.data[v->data];
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (--d.users == 0) std::vector<int16_t>().swap(d.samples);
    *v = Voice{};
}

// Leaves the position alone: a stopped buffer resumes where it was, and one already playing only
// takes the new loop flag.
bool PlaySoundBuffer(int buffer, bool loop) {
    Lock lock;
    Voice* v = Find(buffer);
    if (!v) return false;
    v->playing = true;
    v->looping = loop;
    return true;
}

void StopSoundBuffer(int buffer) {
    Lock lock;
    if (Voice* v = Find(buffer)) v->playing = false;
}

void RewindSoundBuffer(int buffer) {
    Lock lock;
    if (Voice* v = Find(buffer)) v->position = 0;
}

bool SoundBufferPlaying(int buffer) {
    Lock lock;
    const Voice* v = Find(buffer);
    return v && v->playing;
}

// Counted in frames of the sound itself, not of the output.
uint32_t SoundBufferPosition(int buffer) {
    Lock lock;
    const Voice* v = Find(buffer);
    return v ? uint32_t(v->position >> 32) : 0;
}

void SetSoundBufferVolume(int buffer, int attenuation) {
    Lock lock;
    if (Voice* v = Find(buffer)) {
        v->attenuation = std::clamp(attenuation, kAttenuationSilent, kAttenuationFull);
        UpdateGains(*v);
    }
}

int SoundBufferVolume(int buffer) {
    Lock lock;
    const Voice* v = Find(buffer);
    return v ? v->attenuation : kAttenuationSilent;
}

void SetSoundBufferPan(int buffer, int pan) {
    Lock lock;
    if (Voice* v = Find(buffer)) {
        v->pan = std::clamp(pan, kPanLeft, kPanRight);
        UpdateGains(*v);
    }
}

int SoundBufferPan(int buffer) {
    Lock lock;
    const Voice* v = Find(buffer);
    return v ? v->pan : kPanCentre;
}

void SetSoundBufferFrequency(int buffer, int hz) {
    Lock lock;
    if (Voice* v = Find(buffer))
        v->frequency = hz == kFrequencyOriginal ? hz : std::clamp(hz, kFrequencyMin, kFrequencyMax);
}

int SoundBufferFrequency(int buffer) {
    Lock lock;
    const Voice* v = Find(buffer);
    if (!v) return 0;
    // Reports the sound's own rate in place of the marker value.
    return v->frequency == kFrequencyOriginal ? gMix.data[v->data].rate : v->frequency;
}

int SoundBuffersInUse() {
    Lock lock;
    int n = 0;
    for (const Voice& v : gMix.voices) n += v.used;
    return n;
}

// Takes no lock itself; SDL holds the device lock while its audio callback runs. Work is cut to
// the size of the scratch buffer: 1200 frames go as 512, 512 and 176, with voices carrying their
// positions across.
void MixInto(int16_t* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        float* acc = gMix.scratch;
        std::fill(acc, acc + 2 * n, 0.0f);
        for (Voice& v : gMix.voices)
            if (v.used && v.playing) MixVoice(v, acc, n);
        // The sum is limited only here, so loud voices may pass the 16-bit range on the way: 30000
        // + 10000 comes out as 32767.
        for (int i = 0; i < 2 * n; ++i) out[i] = int16_t(std::clamp(std::lrint(acc[i]), -32768L, 32767L));
        out += 2 * n;
        frames -= n;
    }
}

void ResetMixerForTests() {
    // Released before the device is forgotten, so that each release still locks it.
    for (int i = 0; i < kMixerMaxBuffers; ++i) ReleaseSoundBuffer(i);
    gMix.device = 0;
    gMix.outputRate = 44100;
}
