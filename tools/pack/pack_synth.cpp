#include "pack_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kRate = kSynthRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

size_t Frames(double seconds) {
    return size_t(std::lround(seconds * kRate));
}

// --- Small building blocks ---------------------------------------------------

// One-pole low-pass.
struct LowPass {
    double a = 0.0, y = 0.0;
    explicit LowPass(double cutoff) { Set(cutoff); }
    void Set(double cutoff) { a = 1.0 - std::exp(-kTwoPi * cutoff / kRate); }
    double Step(double x) { return y += a * (x - y); }
};

// State-variable filter: low, band and high outputs of one input.
struct Svf {
    double low = 0.0, band = 0.0, high = 0.0;
    void Step(double x, double cutoff, double damping) {
        const double f = 2.0 * std::sin(kPi * std::min(cutoff, kRate / 6.0) / kRate);
        high = x - low - damping * band;
        band += f * high;
        low += f * band;
    }
};

// A slow random curve in -1..1: fresh random targets every `period`
// seconds, joined by cosine easing so it never steps.
struct Wobble {
    SynthNoise noise;
    size_t period, pos = 0;
    double from, to;
    Wobble(uint32_t seed, double seconds) : noise(seed), period(std::max<size_t>(1, Frames(seconds))) {
        from = noise.Next();
        to = noise.Next();
    }
    double Step() {
        if (pos == period) {
            pos = 0;
            from = to;
            to = noise.Next();
        }
        const double u = double(pos++) / double(period);
        return from + (to - from) * 0.5 * (1.0 - std::cos(kPi * u));
    }
};

// Adds `s` into `into` starting at `at`; with `wrap` the part that runs past
// the end continues at the start, so a looped buffer rings on seamlessly.
void Mix(SynthSamples& into, const SynthSamples& s, size_t at, double gain, bool wrap) {
    const size_t n = into.size();
    if (n == 0) return;
    for (size_t i = 0; i < s.size(); ++i) {
        size_t k = at + i;
        if (k >= n) {
            if (!wrap) break;
            k %= n;
        }
        into[k] += gain * s[i];
    }
}

// Fades the first `in` and last `out` seconds linearly.
void Fade(SynthSamples& s, double in, double out) {
    const size_t a = std::min(s.size(), Frames(in));
    const size_t b = std::min(s.size(), Frames(out));
    for (size_t i = 0; i < a; ++i) s[i] *= double(i) / double(a);
    for (size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= double(i) / double(b);
}

// Turns a stream of loopLength + fade samples into a loop of loopLength:
// the tail past the loop is blended into the head with an equal-power
// crossfade, so the last sample runs straight on into the first and the
// level does not dip where the two uncorrelated textures meet.
SynthSamples CloseLoop(const SynthSamples& stream, size_t loopLength) {
    const size_t fade = stream.size() - loopLength;
    SynthSamples out(stream.begin(), stream.begin() + long(loopLength));
    for (size_t i = 0; i < fade; ++i) {
        const double w = 0.5 * kPi * double(i) / double(fade);  // 0 .. pi/2
        out[i] = stream[i] * std::sin(w) + stream[loopLength + i] * std::cos(w);
    }
    return out;
}

// A short water bubble: a sine whose pitch climbs as it closes.
SynthSamples Bubble(double seconds, double freq, double rise) {
    SynthSamples s(std::max<size_t>(1, Frames(seconds)), 0.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double u = double(i) / double(s.size());
        const double t = double(i) / kRate;
        phase += kTwoPi * freq * (1.0 + rise * u) / kRate;
        const double attack = std::min(1.0, t / 0.0015);
        s[i] = std::sin(phase) * attack * std::exp(-4.0 * u) * (1.0 - u);
    }
    return s;
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// --- The seven built-in effects ---------------------------------------------

// A line swishing through the air: noise through a low-pass whose cutoff
// sweeps up and back down under a bell-shaped swell.
SynthSamples Cast() {
    SynthSamples s = SynthSilence(0.3);
    SynthNoise noise(11);
    double low = 0.0, band = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / double(s.size());
        const double swell = std::sin(kPi * t);
        const double cutoff = 300.0 + 3500.0 * swell * swell;
        const double f = 2.0 * std::sin(kPi * cutoff / kRate);
        // State-variable filter: the band-pass output gives the airy hiss.
        const double high = noise.Next() - low - 0.5 * band;
        band += f * high;
        low += f * band;
        s[i] = band * swell * swell;
    }
    SynthNormalise(s, 0.6);
    return s;
}

// The reel's ratchet: evenly spaced clicks, each gone before the next, so
// the sound loops without a seam.
SynthSamples Reel() {
    const size_t spacing = 551;  // 25 ms; 16 clicks make the loop
    SynthSamples s(16 * spacing, 0.0);
    SynthNoise noise(23);
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t k = i % spacing;
        const double t = double(k) / kRate;
        const double decay = std::exp(-t * 900.0);
        s[i] = decay * (0.6 * std::sin(2.0 * kPi * 2400.0 * t) + 0.4 * noise.Next());
    }
    SynthNormalise(s, 0.5);
    return s;
}

// The drag paying out line: a buzzing whine. Every partial and the buzz fit
// the length a whole number of times, so it loops without a seam.
SynthSamples Drag() {
    SynthSamples s = SynthSilence(0.5);  // 11025 samples
    const double tone = kRate / 25.0;    // 882 Hz, 441 cycles
    const double buzz = kRate / 735.0;   // 30 Hz, 15 cycles
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double phase = std::fmod(t * tone, 1.0);
        const double saw = 2.0 * phase - 1.0;
        const double whine = 0.6 * saw + 0.4 * std::sin(2.0 * kPi * 2.0 * tone * t);
        s[i] = whine * (0.65 + 0.35 * std::sin(2.0 * kPi * buzz * t));
    }
    SynthNormalise(s, 0.45);
    return s;
}

// The tippet snapping: a sharp crack over a short low thump.
SynthSamples Break() {
    SynthSamples s = SynthSilence(0.15);
    SynthNoise noise(37);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double crack = noise.Next() * std::exp(-t * 120.0);
        const double thump = std::sin(2.0 * kPi * 140.0 * t) * std::exp(-t * 35.0);
        s[i] = 0.7 * crack + 0.5 * thump;
    }
    SynthNormalise(s, 0.8);
    return s;
}

// A short button click.
SynthSamples Click() {
    SynthSamples s = SynthSilence(0.02);
    SynthNoise noise(53);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double decay = std::exp(-t * 450.0);
        s[i] = decay * (0.7 * std::sin(2.0 * kPi * 2000.0 * t) + 0.3 * noise.Next());
    }
    SynthNormalise(s, 0.6);
    return s;
}

SynthSamples BuiltinSamples(const std::string& name) {
    if (name == "CAST") return Cast();
    if (name == "REEL") return Reel();
    if (name == "DRAG") return Drag();
    if (name == "BREAK") return Break();
    if (name == "FEED1") return SynthPlop(0.25, 320.0, 900.0, 0.25, 61);
    if (name == "FEED2") return SynthPlop(0.35, 180.0, 520.0, 0.45, 67);
    if (name == "CLICK") return Click();
    return {};
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// --- Music --------------------------------------------------------------------

struct Note {
    double beat, beats, midi;
};
struct Chord {
    double beat, beats;
    int root;  // MIDI note of the root
    bool minor;
};
struct Tune {
    double bpm;
    int bars;  // of four beats
    std::vector<Chord> chords;
    std::vector<Note> melody;
};

// Intro: D major, unhurried, a morning on the river.
Tune IntroTune() {
    return {76.0,
            8,
            {{0, 4, 50, false},
             {4, 4, 47, true},
             {8, 4, 43, false},
             {12, 4, 45, false},
             {16, 4, 50, false},
             {20, 4, 47, true},
             {24, 2, 52, true},
             {26, 2, 45, false},
             {28, 4, 50, false}},
            {{0, 1.5, 74},  {1.5, 0.5, 76},  {2, 1, 78},  {3, 1, 76},  {4, 2, 74},  {6, 1, 71},  {7, 1, 73},
             {8, 1.5, 74},  {9.5, 0.5, 71},  {10, 1, 67}, {11, 1, 71}, {12, 2, 69}, {14, 1, 73}, {15, 1, 76},
             {16, 1.5, 78}, {17.5, 0.5, 81}, {18, 1, 78}, {19, 1, 76}, {20, 2, 74}, {22, 1, 78}, {23, 1, 76},
             {24, 1, 71},   {25, 1, 74},     {26, 1, 73}, {27, 1, 69}, {28, 3, 74}}};
}

// Menu: G major, a little slower.
Tune MenuTune() {
    return {70.0,
            8,
            {{0, 4, 43, false},
             {4, 4, 52, true},
             {8, 4, 48, false},
             {12, 4, 50, false},
             {16, 4, 43, false},
             {20, 4, 48, false},
             {24, 2, 45, true},
             {26, 2, 50, false},
             {28, 4, 43, false}},
            {{0, 1, 71},  {1, 1, 74},  {2, 2, 79},  {4, 1.5, 78}, {5.5, 0.5, 76}, {6, 2, 74},
             {8, 1, 76},  {9, 1, 72},  {10, 1, 76}, {11, 1, 79},  {12, 3, 78},    {15, 1, 74},
             {16, 1, 79}, {17, 1, 78}, {18, 1, 76}, {19, 1, 74},  {20, 2, 76},    {22, 1, 72},
             {23, 1, 69}, {24, 1, 72}, {25, 1, 71}, {26, 1, 69},  {27, 1, 66},    {28, 4, 67}}};
}

// A plucked string: decaying harmonics, the upper ones dying first.
SynthSamples Pluck(double freq, double seconds) {
    SynthSamples s(Frames(seconds), 0.0);
    for (int k = 1; k <= 8; ++k) {
        const double f = freq * k;
        if (f > kRate / 2.5) break;
        const double amp = 1.0 / std::pow(double(k), 1.5);
        const double decay = 2.5 + 1.8 * k;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kRate;
            s[i] += amp * std::sin(kTwoPi * f * t) * std::exp(-decay * t);
        }
    }
    const size_t attack = Frames(0.003);
    for (size_t i = 0; i < attack && i < s.size(); ++i) s[i] *= double(i) / double(attack);
    Fade(s, 0.0, 0.05);
    return s;
}

// A soft pad voice: two slightly detuned sines with a slow swell.
SynthSamples Pad(double freq, double seconds) {
    const double release = 0.9;
    SynthSamples s(Frames(seconds + release), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.45);
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
        const double v = std::sin(kTwoPi * freq * 0.9985 * t) + std::sin(kTwoPi * freq * 1.0015 * t) +
                         0.25 * std::sin(kTwoPi * freq * 2.0 * t);
        s[i] = env * v;
    }
    return s;
}

// A flute-like melody voice with a breath of noise and a late vibrato.
SynthSamples Flute(double freq, double seconds, uint32_t seed) {
    const double release = 0.12;
    SynthSamples s(Frames(seconds + release), 0.0);
    SynthNoise noise(seed);
    LowPass breath(2500.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double vibrato =
            1.0 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.3)) * std::sin(kTwoPi * 5.0 * t);
        phase += kTwoPi * freq * vibrato / kRate;
        double env = std::min(1.0, t / 0.05);
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
        const double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
        s[i] = env * (tone + 0.08 * breath.Step(noise.Next()));
    }
    return s;
}

// A round bass note.
SynthSamples Bass(double freq, double seconds) {
    SynthSamples s(Frames(seconds), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-1.6 * t);
        s[i] = env * (std::sin(kTwoPi * freq * t) + 0.2 * std::sin(kTwoPi * 2.0 * freq * t));
    }
    Fade(s, 0.0, 0.08);
    return s;
}

SynthSamples RenderTune(const Tune& tune, uint32_t seed) {
    const double beat = 60.0 / tune.bpm;
    SynthSamples out(Frames(tune.bars * 4 * beat), 0.0);
    auto at = [&](double b) { return size_t(std::lround(b * beat * kRate)) % out.size(); };
    for (const Chord& c : tune.chords) {
        const int third = c.root + (c.minor ? 3 : 4);
        const int fifth = c.root + 7;
        // The pad holds the chord an octave up.
        for (int n : {c.root + 12, third + 12, fifth + 12})
            Mix(out, Pad(MidiToHz(n), c.beats * beat), at(c.beat), 0.05, true);
        // The bass on the first and third beat of the chord.
        for (double b = 0; b < c.beats; b += 2)
            Mix(out, Bass(MidiToHz(c.root - 12 + (b > 0 ? 7 : 0)), 1.6 * beat), at(c.beat + b), 0.22, true);
        // An arpeggio of eighth notes up and down the chord.
        const int pattern[8] = {c.root,     fifth,      c.root + 12, third + 12,
                                fifth + 12, third + 12, c.root + 12, fifth};
        for (int e = 0; e < int(c.beats * 2); ++e)
            Mix(out, Pluck(MidiToHz(pattern[e % 8]), 1.4), at(c.beat + 0.5 * e), e % 2 ? 0.09 : 0.12, true);
    }
    uint32_t noteSeed = seed;
    for (const Note& n : tune.melody)
        Mix(out, Flute(MidiToHz(n.midi), n.beats * beat * 0.92, ++noteSeed), at(n.beat), 0.16, true);

    // A little room: two feedback echoes run round the loop three times so
    // the tail at the end is the one that carries into the start.
    SynthSamples wet = out;
    const size_t d1 = Frames(0.137), d2 = Frames(0.211);
    SynthSamples state(out.size(), 0.0);
    for (int lap = 0; lap < 3; ++lap) {
        for (size_t i = 0; i < out.size(); ++i) {
            const double e1 = state[(i + out.size() - d1) % out.size()];
            const double e2 = state[(i + out.size() - d2) % out.size()];
            state[i] = out[i] + 0.35 * e1 + 0.25 * e2;
        }
    }
    for (size_t i = 0; i < out.size(); ++i) wet[i] = 0.75 * out[i] + 0.25 * state[i];
    SynthNormalise(wet, 0.7);
    return wet;
}

}  // namespace

// --- Public ---------------------------------------------------------------------

const BuiltinEffect kBuiltinEffects[kBuiltinEffectCount] = {
    {"CAST", "kCast"},   {"REEL", "kReel"},   {"DRAG", "kDrag"},   {"BREAK", "kBreak"},
    {"FEED1", "kFeed1"}, {"FEED2", "kFeed2"}, {"CLICK", "kClick"},
};

SynthSamples SynthSilence(double seconds) {
    return SynthSamples(Frames(seconds), 0.0);
}

void SynthNormalise(SynthSamples& s, double peak) {
    double top = 0.0;
    for (double x : s) top = std::max(top, std::fabs(x));
    if (top > 0.0)
        for (double& x : s) x *= peak / top;
}

std::vector<uint8_t> EncodeWave(const SynthSamples& s, int rate) {
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double x : s) {
        const long v = std::lround(std::max(-1.0, std::min(1.0, x)) * 32767.0);
        Put16(out, uint16_t(int16_t(v)));
    }
    return out;
}

std::vector<uint8_t> BuiltinEffectWave(const std::string& name) {
    const SynthSamples s = BuiltinSamples(name);
    if (s.empty()) return {};
    return EncodeWave(s);
}

std::string BuiltinSoundsSource() {
    std::string text =
        "// Generated at build time by tools/make_builtin_sounds.cpp. Do not edit.\n"
        "#include <cstddef>\n#include <cstdint>\n#include <cstring>\n\n#include "
        "\"platform/sound.h\"\n\nnamespace "
        "{\n";
    char line[64];
    for (const BuiltinEffect& e : kBuiltinEffects) {
        const std::vector<uint8_t> bytes = BuiltinEffectWave(e.name);
        text += "\nconst uint8_t ";
        text += e.array;
        text += "[] = {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(line, sizeof line, "%s%u,", i % 24 == 0 ? "\n    " : "", unsigned(bytes[i]));
            text += line;
        }
        text += "\n};\n";
    }
    text +=
        "\n}  // namespace\n\nconst uint8_t* BuiltinSound(const char* name, size_t& size) {\n"
        "    if (!name) {\n        size = 0;\n        return nullptr;\n    }\n";
    for (const BuiltinEffect& e : kBuiltinEffects) {
        text += "    if (std::strcmp(name, \"";
        text += e.name;
        text += "\") == 0) {\n        size = sizeof ";
        text += e.array;
        text += ";\n        return ";
        text += e.array;
        text += ";\n    }\n";
    }
    text += "    size = 0;\n    return nullptr;\n}\n";
    return text;
}

SynthSamples SynthPlop(double seconds, double from, double to, double splash, uint32_t seed) {
    SynthSamples s = SynthSilence(seconds);
    SynthNoise noise(seed);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double u = double(i) / double(s.size());
        const double f = from + (to - from) * u * u;
        phase += 2.0 * kPi * f / kRate;
        // A quick attack, and a fade over the last tenth so it ends cleanly.
        const double attack = std::min(1.0, t / 0.004) * std::min(1.0, (1.0 - u) / 0.1);
        const double bubble = std::sin(phase) * attack * std::exp(-t * 14.0);
        s[i] = bubble + splash * noise.Next() * std::exp(-t * 40.0);
    }
    SynthNormalise(s, 0.7);
    return s;
}

SynthSamples SynthRiverLoop(double seconds, uint32_t seed) {
    const size_t loop = Frames(seconds);
    SynthSamples s(loop + Frames(1.0), 0.0);
    SynthNoise noise(seed);
    // The body of the water: rumbling low noise and a brighter rush that
    // swells and falls with slow random gusts, softened at the top.
    LowPass rumble(300.0), rushLow(1800.0), rushHigh(500.0), top1(3500.0), top2(3500.0);
    Wobble gust(seed + 1, 0.9), swirl(seed + 2, 0.23);
    for (size_t i = 0; i < s.size(); ++i) {
        const double g = 0.75 + 0.25 * gust.Step() + 0.15 * swirl.Step();
        const double white = noise.Next();
        const double rush = rushLow.Step(white) - rushHigh.Step(white);  // about 500..1800 Hz
        s[i] = top2.Step(top1.Step(1.2 * rumble.Step(noise.Next()) + 0.9 * rush * g));
    }
    // The babble: bubbles popping where the current breaks over stones.
    SynthNoise events(seed * 7 + 1);
    for (double t = 0.0; t < double(s.size()) / kRate - 0.05; t += 0.008 + 0.04 * events.Unit()) {
        const double f = 300.0 + 1300.0 * events.Unit() * events.Unit();
        const SynthSamples b = Bubble(0.012 + 0.03 * events.Unit(), f, 0.3 + 0.6 * events.Unit());
        Mix(s, b, Frames(t), 0.03 + 0.08 * events.Unit(), false);
    }
    SynthSamples out = CloseLoop(s, loop);
    SynthNormalise(out, 0.5);
    return out;
}

SynthSamples SynthLakeLoop(double seconds, uint32_t seed) {
    const size_t loop = Frames(seconds);
    SynthSamples s(loop + Frames(1.5), 0.0);
    SynthNoise noise(seed);
    // A soft breeze over the water.
    LowPass breeze(260.0);
    Wobble gust(seed + 1, 1.3);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5 * breeze.Step(noise.Next()) * (0.6 + 0.4 * gust.Step());
    // Small waves lapping at the shore: a swell of low noise, then a few
    // tiny drops as the wave falls back.
    SynthNoise events(seed * 13 + 5);
    for (double t = 0.0; t < double(s.size()) / kRate - 1.6; t += 1.7 + 1.6 * events.Unit()) {
        const double length = 0.9 + 0.6 * events.Unit();
        SynthSamples lap(Frames(length), 0.0);
        LowPass body(450.0 + 350.0 * events.Unit());
        for (size_t i = 0; i < lap.size(); ++i) {
            const double u = double(i) / double(lap.size());
            const double env = std::pow(std::sin(kPi * std::pow(u, 0.6)), 2.0);
            lap[i] = body.Step(noise.Next()) * env;
        }
        Mix(s, lap, Frames(t), 0.9 + 0.5 * events.Unit(), false);
        const int drops = 1 + int(events.Unit() * 4.0);
        for (int d = 0; d < drops; ++d) {
            const SynthSamples b = Bubble(0.015 + 0.02 * events.Unit(), 700.0 + 1200.0 * events.Unit(), 0.5);
            Mix(s, b, Frames(t + length * (0.4 + 0.5 * events.Unit())), 0.03 + 0.04 * events.Unit(), false);
        }
    }
    SynthSamples out = CloseLoop(s, loop);
    SynthNormalise(out, 0.45);
    return out;
}

SynthSamples SynthSplash(double size, uint32_t seed) {
    size = std::clamp(size, 0.0, 1.0);
    const double seconds = 0.35 + 0.9 * size;
    SynthSamples s(Frames(seconds), 0.0);
    SynthNoise noise(seed);
    // The body hitting the water: a burst of noise whose brightness falls
    // away, over a low thump.
    Svf body;
    const double decay = 9.0 / (0.25 + 0.6 * size);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t);
        const double cutoff = 700.0 + (2000.0 + 3500.0 * size) * std::exp(-6.0 * t);
        body.Step(noise.Next(), cutoff, 0.7);
        const double thump = std::sin(kTwoPi * (70.0 + 60.0 * (1.0 - size)) * t) * std::exp(-25.0 * t);
        s[i] = env * (body.low + 0.5 * body.band) + (0.3 + 0.6 * size) * thump;
    }
    // The spray falling back: droplets over the tail.
    const int drops = 6 + int(40.0 * size);
    for (int d = 0; d < drops; ++d) {
        const double t = 0.02 + (seconds - 0.08) * std::pow(noise.Unit(), 1.6);
        const double f = 500.0 + 2600.0 * noise.Unit();
        const double level = (0.08 + 0.25 * noise.Unit()) * std::exp(-2.0 * t / seconds);
        Mix(s, Bubble(0.008 + 0.025 * noise.Unit(), f, 0.2 + 0.5 * noise.Unit()), Frames(t), level, false);
    }
    Fade(s, 0.0, 0.05);
    SynthNormalise(s, 0.75);
    return s;
}

SynthSamples SynthThrash(int splashes, uint32_t seed) {
    SynthNoise noise(seed);
    std::vector<std::pair<size_t, SynthSamples>> parts;
    size_t at = 0, end = 0;
    for (int k = 0; k < splashes; ++k) {
        SynthSamples part = SynthSplash(0.3 + 0.35 * noise.Unit(), seed * 31 + uint32_t(k));
        end = std::max(end, at + part.size());
        parts.emplace_back(at, std::move(part));
        at += Frames(0.12 + 0.16 * noise.Unit());
    }
    SynthSamples s(end, 0.0);
    for (const auto& [start, part] : parts) Mix(s, part, start, 0.5 + 0.5 * noise.Unit(), false);
    SynthNormalise(s, 0.75);
    return s;
}

SynthSamples SynthBird(int kind, uint32_t seed) {
    SynthNoise noise(seed);
    SynthSamples s;
    if (kind == 0) {
        // A songbird's warble: quick notes, each swooping or trilling.
        s.assign(Frames(1.6), 0.0);
        double t = 0.05;
        const int notes = 7 + int(noise.Unit() * 4.0);
        for (int n = 0; n < notes && t < 1.4; ++n) {
            const double length = 0.04 + 0.08 * noise.Unit();
            const double base = 2600.0 + 2000.0 * noise.Unit();
            const double sweep = (noise.Next()) * 1200.0;
            const bool trill = noise.Unit() < 0.3;
            SynthSamples note(Frames(length), 0.0);
            double phase = 0.0;
            for (size_t i = 0; i < note.size(); ++i) {
                const double u = double(i) / double(note.size());
                double f = base + sweep * u;
                if (trill) f += 350.0 * std::sin(kTwoPi * 32.0 * u * length);
                phase += kTwoPi * f / kRate;
                const double env = std::pow(std::sin(kPi * u), 1.5);
                note[i] = env * (std::sin(phase) + 0.12 * std::sin(2.0 * phase));
            }
            Mix(s, note, Frames(t), 0.6 + 0.4 * noise.Unit(), false);
            t += length + 0.02 + 0.05 * noise.Unit();
        }
    } else if (kind == 1) {
        // A clear two-note whistle, high then lower, called twice.
        s.assign(Frames(2.3), 0.0);
        for (int call = 0; call < 2; ++call) {
            const double start = 0.05 + call * 1.15;
            const double pitch = 1.0 + 0.01 * noise.Next();
            for (int part = 0; part < 2; ++part) {
                const double length = part ? 0.42 : 0.34;
                const double f0 = (part ? 3350.0 : 3950.0) * pitch;
                SynthSamples note(Frames(length), 0.0);
                double phase = 0.0;
                for (size_t i = 0; i < note.size(); ++i) {
                    const double u = double(i) / double(note.size());
                    phase += kTwoPi * f0 * (1.0 - 0.025 * u) / kRate;
                    const double env = std::min(1.0, u / 0.15) * std::min(1.0, (1.0 - u) / 0.3);
                    note[i] = env * std::sin(phase);
                }
                Mix(s, note, Frames(start + (part ? 0.42 : 0.0)), 0.9, false);
            }
        }
    } else {
        // A dry rattle: a burst of rapid harsh clicks that slows at the end.
        s.assign(Frames(1.4), 0.0);
        double t = 0.03;
        double gap = 0.038;
        while (t < 1.25) {
            SynthSamples click(Frames(0.018), 0.0);
            Svf band;
            const double f = 2900.0 + 300.0 * noise.Next();
            for (size_t i = 0; i < click.size(); ++i) {
                const double u = double(i) / double(click.size());
                band.Step(noise.Next(), f, 0.25);
                const double square = std::sin(kTwoPi * f * double(i) / kRate) > 0 ? 1.0 : -1.0;
                click[i] = std::sin(kPi * u) * (0.6 * band.band + 0.25 * square);
            }
            Mix(s, click, Frames(t), 0.7 + 0.3 * noise.Unit(), false);
            t += gap;
            if (t > 0.9) gap *= 1.08;
        }
    }
    // Cut the quiet after the call, leaving room for a faint echo off the
    // far bank.
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < 1e-4) --end;
    s.resize(std::min(s.size(), end + Frames(0.12)));
    SynthSamples echo = s;
    Mix(s, echo, Frames(0.075), 0.18, false);
    Fade(s, 0.0, 0.03);
    SynthNormalise(s, 0.6);
    return s;
}

SynthSamples SynthSnap(uint32_t seed) {
    SynthSamples s = SynthSilence(0.3);
    SynthNoise noise(seed);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double crack = noise.Next() * std::exp(-t * 150.0);
        // The line springing back: a bright twang that drops in pitch.
        phase += kTwoPi * (1900.0 - 900.0 * std::min(1.0, t / 0.1)) / kRate;
        const double twang = std::sin(phase) * std::exp(-t * 28.0);
        const double thump = std::sin(kTwoPi * 130.0 * t) * std::exp(-t * 35.0);
        s[i] = 0.75 * crack + 0.35 * twang + 0.4 * thump;
    }
    Fade(s, 0.0, 0.04);
    SynthNormalise(s, 0.8);
    return s;
}

SynthSamples SynthRatchet(double seconds, double startGap, double endGap, double hiss, uint32_t seed) {
    SynthSamples s = SynthSilence(seconds);
    SynthNoise noise(seed);
    const double total = double(s.size()) / kRate;
    double t = 0.01;
    while (t < total - 0.01) {
        SynthSamples click(Frames(0.008), 0.0);
        const double pitch = 2300.0 + 400.0 * noise.Unit();
        for (size_t i = 0; i < click.size(); ++i) {
            const double ct = double(i) / kRate;
            click[i] = std::exp(-ct * 1100.0) * (0.6 * std::sin(kTwoPi * pitch * ct) + 0.4 * noise.Next());
        }
        Mix(s, click, Frames(t), 0.8 + 0.2 * noise.Unit(), false);
        const double u = t / total;
        t += (startGap + (endGap - startGap) * u) / 1000.0;
    }
    // Line hissing through the guides, swelling and dying with the pull.
    if (hiss > 0.0) {
        Svf band;
        for (size_t i = 0; i < s.size(); ++i) {
            const double u = double(i) / double(s.size());
            band.Step(noise.Next(), 2500.0, 0.9);
            s[i] += hiss * band.band * std::sin(kPi * u);
        }
    }
    Fade(s, 0.005, 0.03);
    SynthNormalise(s, 0.6);
    return s;
}

SynthSamples SynthLid(bool opening, uint32_t seed) {
    SynthNoise noise(seed);
    SynthSamples s = SynthSilence(opening ? 0.45 : 0.3);
    auto clack = [&](double at, double level, double pitch) {
        SynthSamples c(Frames(0.06), 0.0);
        for (size_t i = 0; i < c.size(); ++i) {
            const double t = double(i) / kRate;
            c[i] = std::exp(-t * 90.0) * (0.5 * std::sin(kTwoPi * pitch * t) + 0.5 * noise.Next()) +
                   0.6 * std::exp(-t * 45.0) * std::sin(kTwoPi * 190.0 * t);
        }
        Mix(s, c, Frames(at), level, false);
    };
    // The hinge creaking: a train of tiny pulses whose rate wanders.
    auto creak = [&](double at, double length) {
        SynthSamples c(Frames(length), 0.0);
        Svf band;
        double phase = 0.0;
        for (size_t i = 0; i < c.size(); ++i) {
            const double u = double(i) / double(c.size());
            phase += (70.0 + 60.0 * std::sin(kPi * u * 1.5)) / kRate;
            const double pulse = phase - std::floor(phase) < 0.08 ? 1.0 : 0.0;
            band.Step(pulse + 0.1 * noise.Next(), 1300.0, 0.3);
            c[i] = band.band * std::sin(kPi * u);
        }
        Mix(s, c, Frames(at), 0.5, false);
    };
    if (opening) {
        clack(0.01, 0.7, 3200.0);  // the latch
        creak(0.07, 0.26);
        clack(0.34, 0.45, 1800.0);  // the lid comes to rest
    } else {
        creak(0.01, 0.12);
        clack(0.13, 1.0, 2200.0);   // shut
        clack(0.17, 0.35, 3000.0);  // the latch catches
    }
    Fade(s, 0.0, 0.03);
    SynthNormalise(s, 0.7);
    return s;
}

SynthSamples SynthSpray(double seconds, uint32_t seed) {
    SynthSamples s = SynthSilence(seconds);
    SynthNoise noise(seed);
    LowPass low(2500.0), wobble(6.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double rest = double(s.size() - i) / kRate;
        const double env = std::min(1.0, std::max(0.0, (t - 0.05) / 0.03)) * std::min(1.0, rest / 0.15);
        const double white = noise.Next();
        const double high = white - low.Step(white);
        s[i] = env * high * (0.8 + 2.0 * wobble.Step(noise.Next()));
        // The pump's click before the spray.
        if (t < 0.03) s[i] += std::exp(-t * 300.0) * std::sin(kTwoPi * 1500.0 * t) * 0.8;
    }
    SynthNormalise(s, 0.55);
    return s;
}

SynthSamples SynthWhoosh(int strokes, uint32_t seed) {
    const double stroke = 0.32, gap = 0.22;
    SynthSamples s = SynthSilence(strokes * (stroke + gap));
    SynthNoise noise(seed);
    for (int k = 0; k < strokes; ++k) {
        SynthSamples w(Frames(stroke), 0.0);
        Svf f;
        const double top = 2800.0 + 1200.0 * noise.Unit();
        for (size_t i = 0; i < w.size(); ++i) {
            const double u = double(i) / double(w.size());
            const double swell = std::sin(kPi * u);
            f.Step(noise.Next(), 300.0 + top * swell * swell, 0.5);
            w[i] = f.band * swell * swell;
        }
        Mix(s, w, Frames(k * (stroke + gap)), k % 2 ? 0.75 : 1.0, false);
    }
    SynthNormalise(s, 0.6);
    return s;
}

void SynthLowPass(SynthSamples& s, double cutoff) {
    LowPass f(cutoff);
    for (double& x : s) x = f.Step(x);
}

SynthSamples SynthMusicLoop(int tune) {
    return tune == 0 ? RenderTune(IntroTune(), 401) : RenderTune(MenuTune(), 809);
}
