/*
 * Turns sound requests into calls on the software mixer, which an SDL callback drains into the
 * open device. The handles live in gSound: the effect sets, the category slots and one music
 * track. StartSound opens the device, gives the mixer its rate, marks sound ready and builds the
 * effects; StopSound releases the buffers and closes the device. In between, a play request checks
 * the ready flag, then looks for a buffer still sounding. Categories and music load their file
 * anew for a new start, while effects keep their buffers until released.
 */
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"

namespace {

// The order must follow the SoundEffect enumerators, since int(effect) indexes both this table and
// gSound.effects. The strings are also the keys BuiltinSound looks up.
constexpr const char* kEffectNames[kSoundEffectCount] = {"CAST",  "REEL",  "DRAG", "BREAK",
                                                         "FEED1", "FEED2", "CLICK"};
constexpr int kDeviceRate = 44100;
constexpr int kDeviceFrames = 1024;  // about 23 ms a callback

// device and audioStarted are kept apart from ready because a test start sets only ready;
// StopSound then has no device to close and no subsystem to quit.
struct SoundState {
    bool soundOff = false;
    bool audioStarted = false;  // the SDL audio subsystem
    SDL_AudioDeviceID device = 0;
    bool ready = false;
    SoundSet effects[kSoundEffectCount];
    int categories[kSoundCategories] = {kNoSoundBuffer, kNoSoundBuffer, kNoSoundBuffer, kNoSoundBuffer,
                                        kNoSoundBuffer, kNoSoundBuffer, kNoSoundBuffer, kNoSoundBuffer,
                                        kNoSoundBuffer, kNoSoundBuffer};
    int music = kNoSoundBuffer;
    int musicVolume = 0;
    uint32_t lastStart = 0;
};
SoundState gSound;

void DeviceCallback(void*, Uint8* stream, int len) {
    // len counts bytes and the mixer wants frames: two 16-bit channels make 4 bytes, so 4096 bytes
    // are 1024 frames.
    MixInto(reinterpret_cast<int16_t*>(stream), len / int(2 * sizeof(int16_t)));
}

bool ValidCategory(int category) {
    return category >= 0 && category < kSoundCategories;
}

// A .wav file read whole into a new stopped buffer, or none.
int LoadSoundFile(const char* file) {
    std::string bytes;
    if (!file || !ReadWholeFile(file, bytes)) return kNoSoundBuffer;
    WaveView wave;
    if (!ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wave)) return kNoSoundBuffer;
    return CreateSoundBuffer(wave);
}

void ApplyVolume(int buffer, int percent) {
    if (const auto attenuation = VolumeToAttenuation(percent)) SetSoundBufferVolume(buffer, *attenuation);
}

void StopAndRewind(int buffer) {
    StopSoundBuffer(buffer);
    RewindSoundBuffer(buffer);
}

// Gives each effect a single buffer, so an effect can loop but is not restarted while it sounds.
// The caller must have set ready first, or BuildSoundSet refuses and the sets stay empty.
void BuildEffects() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        size_t size = 0;
        const uint8_t* data = BuiltinSound(kEffectNames[i], size);
        BuildSoundSet(gSound.effects[i], data, size, 1);
    }
}

}  // namespace

const char* SoundEffectName(SoundEffect effect) {
    return kEffectNames[int(effect)];
}

void SetSoundOff(bool off) {
    gSound.soundOff = off;
}

void StartSound() {
    if (gSound.ready || gSound.soundOff) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    gSound.audioStarted = true;
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = DeviceCallback;
    SDL_AudioSpec have{};
    // Any rate the device prefers; SDL converts format and channels for us.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSound.audioStarted = false;
        return;
    }
    gSound.device = device;
    // The device may have chosen another rate than the one asked for. Mixing at 44100 for a 48000
    // device would play everything about 9 percent too fast.
    MixerSetOutputRate(have.freq);
    MixerAttachDevice(device);
    gSound.ready = true;
    BuildEffects();
    // SDL opens a device paused, so the callback first runs after this, when the effects are
    // built.
    SDL_PauseAudioDevice(device, 0);
}

void StartSoundForTests(int deviceRate) {
    if (gSound.ready) return;
    MixerSetOutputRate(deviceRate);
    gSound.ready = true;
    BuildEffects();
}

// Also works after a failed or test start, as the device and subsystem steps depend on what was
// really opened. The device is paused first so that the callback is not mixing while buffers go,
// and detached from the mixer before its id is closed.
void StopSound() {
    if (gSound.device) SDL_PauseAudioDevice(gSound.device, 1);
    for (SoundSet& set : gSound.effects) ReleaseSoundSet(set);
    ClearSoundCategories();
    ReleaseSoundBuffer(gSound.music);
    gSound.music = kNoSoundBuffer;
    MixerAttachDevice(0);
    if (gSound.device) SDL_CloseAudioDevice(gSound.device);
    gSound.device = 0;
    if (gSound.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gSound.audioStarted = false;
    gSound.ready = false;
}

void ResetSoundForTests() {
    StopSound();
    ResetMixerForTests();
    gSound = SoundState{};
}

bool SoundDeviceOpen() {
    return gSound.device != 0;
}
bool SoundReady() {
    return gSound.ready;
}

// For example 1 gives -4950, 50 gives -2500 and 100 gives 0; 150 would give 2500 and is cut to 0.
std::optional<int> VolumeToAttenuation(int percent) {
    if (percent <= 0) return std::nullopt;
    // Wide arithmetic: an absurd percentage must still come out at full volume.
    const long long attenuation = -5000LL + 50LL * percent;
    return int(std::clamp<long long>(attenuation, kAttenuationSilent, kAttenuationFull));
}

SoundSet& ResourceSound(SoundEffect effect) {
    return gSound.effects[int(effect)];
}

bool BuildSoundSet(SoundSet& set, const uint8_t* data, size_t size, int bufferCount) {
    ReleaseSoundSet(set);
    if (!gSound.ready) return false;
    WaveView wave;
    if (!ParseWave(data, size, wave)) return false;
    const int count = std::clamp(bufferCount, 1, kMaxSoundSetBuffers);
    const int first = CreateSoundBuffer(wave);
    if (first == kNoSoundBuffer) return false;
    set.data = data;
    set.size = size;
    set.buffers[0] = first;
    set.bufferCount = 1;
    for (int i = 1; i < count; ++i) {
        int b = DuplicateSoundBuffer(first);
        if (b == kNoSoundBuffer) b = CreateSoundBuffer(wave);  // its own copy of the samples
        // Running out of buffers here still counts as success; the set just overlaps itself less.
        if (b == kNoSoundBuffer) break;
        set.buffers[set.bufferCount++] = b;
    }
    return true;
}

void ReleaseSoundSet(SoundSet& set) {
    // Goes over all slots rather than bufferCount, so ReleaseSoundBuffer must accept
    // kNoSoundBuffer.
    for (int& b : set.buffers) {
        ReleaseSoundBuffer(b);
        b = kNoSoundBuffer;
    }
    set.bufferCount = 0;
    set.current = 0;
    set.data = nullptr;
    set.size = 0;
}

bool PlayEffect(SoundSet& set, bool loop) {
    if (!gSound.ready || set.bufferCount < 1) return false;
    if (loop && set.bufferCount > 1) return false;
    if (set.bufferCount == 1 && SoundBufferPlaying(set.buffers[set.current])) return false;
    // Take the buffers in turn; one still sounding is cut off and reused.
    set.current = (set.current + 1) % set.bufferCount;
    // With four buffers and current at 0 the turns run 1, 2, 3, 0; with one buffer the index stays
    // 0.
    const int buffer = set.buffers[set.current];
    if (SoundBufferPlaying(buffer)) StopAndRewind(buffer);
    return PlaySoundBuffer(buffer, loop);
}

bool PlayEffect(SoundEffect effect, bool loop) {
    return PlayEffect(ResourceSound(effect), loop);
}

void StopEffect(SoundSet& set) {
    for (int i = 0; i < set.bufferCount; ++i) StopAndRewind(set.buffers[i]);
}

void StopEffect(SoundEffect effect) {
    StopEffect(ResourceSound(effect));
}

namespace {
SoundStartObserver gSoundStartObserver = nullptr;
}  // namespace

// A new sound gets a new buffer at full volume, so CategoryVolume must be called after this to
// have an effect on it.
void PlayCategory(const char* file, int category, int pan) {
    if (!gSound.ready || !ValidCategory(category)) return;
    int& slot = gSound.categories[category];
    if (SoundBufferPlaying(slot)) return;  // the running sound finishes first
    ReleaseSoundBuffer(slot);
    // slot refers to the array entry, so a failed load stores kNoSoundBuffer and no handle to the
    // released buffer remains.
    slot = LoadSoundFile(file);
    if (slot == kNoSoundBuffer) return;
    // Volume and pan go on before it starts so no part of it plays without them.
    CategoryVolume(100, category);
    SetSoundBufferPan(slot, pan);
    PlaySoundBuffer(slot, false);
    gSound.lastStart = TickCount();
    if (gSoundStartObserver) gSoundStartObserver(file, category);
}

void SetSoundStartObserverForTests(SoundStartObserver observer) {
    gSoundStartObserver = observer;
}

int CategoryPlaying(int category) {
    return ValidCategory(category) && SoundBufferPlaying(gSound.categories[category]) ? 1 : 0;
}

void CategoryVolume(int percent, int category) {
    if (ValidCategory(category)) ApplyVolume(gSound.categories[category], percent);
}

void StopCategory(int category) {
    if (ValidCategory(category)) StopAndRewind(gSound.categories[category]);
}

void StopCategories() {
    for (int c = 0; c < kSoundCategories; ++c) StopCategory(c);
}

// Leaves the music and the built-in effects alone, whatever the name suggests.
void StopAllEffectChannels() {
    for (int buffer : gSound.categories)
        if (SoundBufferPlaying(buffer)) StopAndRewind(buffer);
}

void ClearSoundCategories() {
    for (int& buffer : gSound.categories) {
        ReleaseSoundBuffer(buffer);
        buffer = kNoSoundBuffer;
    }
}

int CategoryBuffer(int category) {
    return ValidCategory(category) ? gSound.categories[category] : kNoSoundBuffer;
}

void PlayMusic(const char* file, bool loop, int percent) {
    gSound.musicVolume = percent;
    // While a track plays, even a different file is ignored; changing tracks needs StopMusic
    // first.
    if (!gSound.ready || SoundBufferPlaying(gSound.music)) return;
    ReleaseSoundBuffer(gSound.music);
    gSound.music = LoadSoundFile(file);
    if (gSound.music == kNoSoundBuffer) return;
    ApplyVolume(gSound.music, percent);
    PlaySoundBuffer(gSound.music, loop);
    gSound.lastStart = TickCount();
}

void MusicVolume(int percent) {
    ApplyVolume(gSound.music, percent);
}

void StopMusic() {
    StopAndRewind(gSound.music);
}

int MusicBuffer() {
    return gSound.music;
}

uint32_t LastSoundStart() {
    return gSound.lastStart;
}
