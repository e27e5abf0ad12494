#pragma once
// Sound synthesis shared by the pack generator and by the build step that
// compiles the seven built-in effects into the program. Everything here is
// a pure function of its arguments: the noise comes from our own seeded
// generator, so every run and every machine gets the same bytes.
//
// Samples are doubles in -1..1 at kSynthRate; EncodeWave turns them into a
// 16-bit mono PCM RIFF WAVE.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSynthRate = 22050;

using SynthSamples = std::vector<double>;

// A small linear congruential generator of our own, -1..1.
struct SynthNoise {
    uint32_t state;
    explicit SynthNoise(uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
    // 0 .. 1
    double Unit() { return 0.5 * (Next() + 1.0); }
};

// 16-bit mono PCM WAVE at `rate`: a 16-byte "fmt " chunk, then "data".
// Samples are clamped to -1..1 and rounded to the nearest step.
std::vector<uint8_t> EncodeWave(const SynthSamples& samples, int rate = kSynthRate);

// Scales the loudest sample to `peak` of full scale (nothing for silence).
void SynthNormalise(SynthSamples& s, double peak);

// The seven effects built into the program, in the program's order.
struct BuiltinEffect {
    const char* name;   // the resource name the game asks for
    const char* array;  // the C++ array that holds it in the generated source
};
constexpr size_t kBuiltinEffectCount = 7;
extern const BuiltinEffect kBuiltinEffects[kBuiltinEffectCount];

// The WAVE bytes of a built-in effect by name; empty for an unknown name.
std::vector<uint8_t> BuiltinEffectWave(const std::string& name);

// The generated C++ source that embeds the seven effects and defines
// BuiltinSound(name, size).
std::string BuiltinSoundsSource();

// --- The pack's sound files -----------------------------------------------

// Water ambience that loops without a seam: the end of the buffer runs on
// into its start.
SynthSamples SynthRiverLoop(double seconds, uint32_t seed);
SynthSamples SynthLakeLoop(double seconds, uint32_t seed);

// A fish at the surface: `size` 0 (a sip) .. 1 (a big trout crashing back),
// `seed` varies the droplets.
SynthSamples SynthSplash(double size, uint32_t seed);
// A rise: a bubble whose pitch climbs from `from` to `to` Hz, with a little
// spray of `splash` strength (the built-in feeding sounds use it too).
SynthSamples SynthPlop(double seconds, double from, double to, double splash, uint32_t seed);
// A fish thrashing at the surface: several splashes in a row.
SynthSamples SynthThrash(int splashes, uint32_t seed);

// Bird calls: 0 a warbling songbird, 1 a two-note whistle, 2 a rattling call.
SynthSamples SynthBird(int kind, uint32_t seed);

// Tackle noises.
SynthSamples SynthSnap(uint32_t seed);  // the tippet parting
// Reel clicks `startGap` ms apart at the start and `endGap` ms at the end,
// with `hiss` of line running through the guides.
SynthSamples SynthRatchet(double seconds, double startGap, double endGap, double hiss, uint32_t seed);
SynthSamples SynthLid(bool opening, uint32_t seed);      // fly box lid
SynthSamples SynthSpray(double seconds, uint32_t seed);  // floatant
SynthSamples SynthWhoosh(int strokes, uint32_t seed);    // false casting to dry a fly

// A music track of whole bars that loops without a seam: notes that ring
// past the end are folded back onto the start. `tune` picks one of the
// tunes (0 the intro, 1 the menu).
SynthSamples SynthMusicLoop(int tune);

// A gentle one-pole low-pass over the whole sound (a far-off sound loses
// its brightness).
void SynthLowPass(SynthSamples& s, double cutoff);

// Silence of the given length.
SynthSamples SynthSilence(double seconds);
