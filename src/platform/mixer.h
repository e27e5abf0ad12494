#pragma once
// The sound mixer: a fixed table of static sound buffers, each holding PCM
// samples of any format the WAVE reader accepts, mixed into the device's
// 16-bit stereo stream. Buffers have a play position, a loop flag, an
// attenuation and a pan in hundredths of a decibel, and a playback rate.
// Duplicates share their sample data. Every operation but MixInto takes the
// audio device's lock when a device is attached, so the game thread and the
// device's callback never see a half-changed buffer.
#include <cstdint>

#include "platform/wave.h"

constexpr int kMixerMaxBuffers = 64;
constexpr int kNoSoundBuffer = -1;

constexpr int kAttenuationSilent = -10000;  // hundredths of a decibel
constexpr int kAttenuationFull = 0;
constexpr int kPanLeft = -10000;  // the right side attenuated by 100 dB
constexpr int kPanCentre = 0;
constexpr int kPanRight = 10000;
constexpr int kFrequencyOriginal = 0;  // play at the samples' own rate
constexpr int kFrequencyMin = 100;
constexpr int kFrequencyMax = 200000;

// The device's frame rate (44100 until told otherwise) and, when it is a
// real device, its id for locking; 0 means none (tests mix by hand).
void MixerSetOutputRate(int framesPerSecond);
int MixerOutputRate();
void MixerAttachDevice(uint32_t device);

// A new stopped buffer with a copy of the samples, full volume, centred,
// original rate; kNoSoundBuffer when the table is full or there are none.
int CreateSoundBuffer(const WaveView& wave);
// A second buffer on the same samples, with the original's volume, pan and
// rate, stopped at the start.
int DuplicateSoundBuffer(int buffer);
void ReleaseSoundBuffer(int buffer);

// Plays from the current position. A buffer that plays to its end without
// looping stops and goes back to the start.
bool PlaySoundBuffer(int buffer, bool loop);
void StopSoundBuffer(int buffer);    // keeps the position
void RewindSoundBuffer(int buffer);  // back to the first frame
bool SoundBufferPlaying(int buffer);
uint32_t SoundBufferPosition(int buffer);  // in frames of the buffer

void SetSoundBufferVolume(int buffer, int attenuation);  // limited to -10000..0
int SoundBufferVolume(int buffer);
void SetSoundBufferPan(int buffer, int pan);  // limited to -10000..10000
int SoundBufferPan(int buffer);
void SetSoundBufferFrequency(int buffer, int hz);  // 0, or limited to 100..200000
int SoundBufferFrequency(int buffer);              // the rate it plays at

int SoundBuffersInUse();

// Adds every playing buffer into `frames` interleaved stereo frames,
// clipped to 16 bits. The device's callback calls it; so may a test.
void MixInto(int16_t* out, int frames);

// Releases every buffer and forgets the device (tests).
void ResetMixerForTests();
