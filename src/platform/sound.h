#pragma once
// The game's sound: the audio device, the seven built-in effects, the ten
// numbered sound categories (guide's voice, water and fish sounds, panel
// sounds) and the one music or ambience track. Without a device, or with
// sound switched off, every play finds no buffer and does nothing.
//
// Volumes are percentages: v of 1 or more becomes an attenuation of
// -5000 + 50 * v hundredths of a decibel, limited to -10000..0; 0 or less
// leaves the volume as it is. Pans run from -10000 (left) to 10000 (right).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/mixer.h"

constexpr int kSoundCategories = 10;
constexpr int kMaxSoundSetBuffers = 4;

// A sound built from WAVE data inside the program, with one buffer or more
// so that it can overlap itself.
struct SoundSet {
    const uint8_t* data = nullptr;  // the WAVE bytes inside the program (not copied)
    size_t size = 0;
    int bufferCount = 0;  // 0 when the set could not be built
    int current = 0;      // the buffer played last
    int buffers[kMaxSoundSetBuffers] = {kNoSoundBuffer, kNoSoundBuffer, kNoSoundBuffer, kNoSoundBuffer};
};

enum class SoundEffect { Cast, Reel, Drag, Break, Feed1, Feed2, Click };
constexpr int kSoundEffectCount = 7;
// "CAST", "REEL", "DRAG", "BREAK", "FEED1", "FEED2", "CLICK".
const char* SoundEffectName(SoundEffect effect);

// The built-in WAVE data of an effect by its name, or nullptr.
const uint8_t* BuiltinSound(const char* name, size_t& size);

// The command line's sound switch, read by StartSound.
void SetSoundOff(bool off);

// Opens the audio device (unless sound is off) and builds the seven effects.
// Failing to open a device is no error: the game then runs silently.
void StartSound();
// Releases every buffer and closes the device.
void StopSound();
bool SoundDeviceOpen();
// True while the effects exist: a device is open (or a test mixes by hand).
bool SoundReady();
// For tests: sound as if a device of this rate were open, with no device;
// the test drives the mixer with MixInto.
void StartSoundForTests(int deviceRate);
void ResetSoundForTests();

// The attenuation a volume percentage asks for; none for 0 or less.
std::optional<int> VolumeToAttenuation(int percent);

SoundSet& ResourceSound(SoundEffect effect);
// Builds a set from WAVE bytes that outlive it; buffer counts below 1 count
// as 1. False (an empty set) without sound or without samples.
bool BuildSoundSet(SoundSet& set, const uint8_t* data, size_t size, int bufferCount);
void ReleaseSoundSet(SoundSet& set);
// True when it started. Looping is refused for a set of several buffers;
// a one-buffer set that is still playing is not restarted.
bool PlayEffect(SoundSet& set, bool loop);
bool PlayEffect(SoundEffect effect, bool loop);
// Stops and rewinds every buffer of the set.
void StopEffect(SoundSet& set);
void StopEffect(SoundEffect effect);

// Plays a .wav once in a category (0..9) unless that category is still
// playing; a file that is missing or has no samples is skipped.
void PlayCategory(const char* file, int category, int pan);
int CategoryPlaying(int category);  // 1 while its sound plays, else 0
void CategoryVolume(int percent, int category);
void StopCategory(int category);  // stop and rewind
void StopCategories();
// Stops and rewinds every playing buffer of the ten categories (Escape).
void StopAllEffectChannels();
// Forgets the ten category sounds (the display's graphics set-up).
void ClearSoundCategories();
// The category's buffer, for tests; kNoSoundBuffer when empty.
int CategoryBuffer(int category);

// Starts the music track unless it is still playing; the volume is kept.
void PlayMusic(const char* file, bool loop, int percent);
void MusicVolume(int percent);
void StopMusic();  // stop and rewind
int MusicBuffer();

// TickCount() when a category sound or the music last started.
uint32_t LastSoundStart();

// Tests: told the file and category of every category sound that starts
// (null: nobody is told).
using SoundStartObserver = void (*)(const char* file, int category);
void SetSoundStartObserverForTests(SoundStartObserver observer);
