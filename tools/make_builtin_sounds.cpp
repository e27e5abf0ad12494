// Synthesises the game's seven built-in sound effects as 22050 Hz 16-bit
// mono WAVE files and writes them as one C++ source with a lookup by name.
// Run at build time; the output depends on nothing but this program, so
// every build gets the same bytes.
//
//   make_builtin_sounds OUTPUT.cpp
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small generator of our own so the noise is the same everywhere.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {  // -1 .. 1
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

using Samples = std::vector<double>;  // -1 .. 1

Samples Silence(double seconds) {
    return Samples(size_t(std::lround(seconds * kRate)), 0.0);
}

// Scales the loudest sample to `peak` of full scale.
void Normalise(Samples& s, double peak) {
    double top = 0.0;
    for (double x : s) top = std::max(top, std::fabs(x));
    if (top > 0.0)
        for (double& x : s) x *= peak / top;
}

// A line swishing through the air: noise through a low-pass whose cutoff
// sweeps up and back down under a bell-shaped swell.
Samples Cast() {
    Samples s = Silence(0.3);
    Noise noise(11);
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
    Normalise(s, 0.6);
    return s;
}

// The reel's ratchet: evenly spaced clicks, each gone before the next, so
// the sound loops without a seam.
Samples Reel() {
    const size_t spacing = 551;  // 25 ms; 16 clicks make the loop
    Samples s(16 * spacing, 0.0);
    Noise noise(23);
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t k = i % spacing;
        const double t = double(k) / kRate;
        const double decay = std::exp(-t * 900.0);
        s[i] = decay * (0.6 * std::sin(2.0 * kPi * 2400.0 * t) + 0.4 * noise.Next());
    }
    Normalise(s, 0.5);
    return s;
}

// The drag paying out line: a buzzing whine. Every partial and the buzz fit
// the length a whole number of times, so it loops without a seam.
Samples Drag() {
    Samples s = Silence(0.5);           // 11025 samples
    const double tone = kRate / 25.0;   // 882 Hz, 441 cycles
    const double buzz = kRate / 735.0;  // 30 Hz, 15 cycles
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double phase = std::fmod(t * tone, 1.0);
        const double saw = 2.0 * phase - 1.0;
        const double whine = 0.6 * saw + 0.4 * std::sin(2.0 * kPi * 2.0 * tone * t);
        s[i] = whine * (0.65 + 0.35 * std::sin(2.0 * kPi * buzz * t));
    }
    Normalise(s, 0.45);
    return s;
}

// The tippet snapping: a sharp crack over a short low thump.
Samples Break() {
    Samples s = Silence(0.15);
    Noise noise(37);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double crack = noise.Next() * std::exp(-t * 120.0);
        const double thump = std::sin(2.0 * kPi * 140.0 * t) * std::exp(-t * 35.0);
        s[i] = 0.7 * crack + 0.5 * thump;
    }
    Normalise(s, 0.8);
    return s;
}

// A fish taking something off the surface: a bubble whose pitch rises as
// it closes, with a little splash.
Samples Plop(double seconds, double from, double to, double splash, uint32_t seed) {
    Samples s = Silence(seconds);
    Noise noise(seed);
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
    Normalise(s, 0.7);
    return s;
}

// A short button click.
Samples Click() {
    Samples s = Silence(0.02);
    Noise noise(53);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double decay = std::exp(-t * 450.0);
        s[i] = decay * (0.7 * std::sin(2.0 * kPi * 2000.0 * t) + 0.3 * noise.Next());
    }
    Normalise(s, 0.6);
    return s;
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

std::vector<uint8_t> Wave(const Samples& s) {
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_builtin_sounds OUTPUT.cpp\n");
        return 2;
    }
    const struct {
        const char* name;
        const char* array;
        Samples samples;
    } sounds[] = {
        {"CAST", "kCast", Cast()},
        {"REEL", "kReel", Reel()},
        {"DRAG", "kDrag", Drag()},
        {"BREAK", "kBreak", Break()},
        {"FEED1", "kFeed1", Plop(0.25, 320.0, 900.0, 0.25, 61)},
        {"FEED2", "kFeed2", Plop(0.35, 180.0, 520.0, 0.45, 67)},
        {"CLICK", "kClick", Click()},
    };

    std::string text =
        "// Generated at build time by tools/make_builtin_sounds.cpp. Do not edit.\n"
        "#include <cstddef>\n#include <cstdint>\n#include <cstring>\n\n#include "
        "\"platform/sound.h\"\n\nnamespace "
        "{\n";
    char line[64];
    for (const auto& s : sounds) {
        const std::vector<uint8_t> bytes = Wave(s.samples);
        text += "\nconst uint8_t ";
        text += s.array;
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
    for (const auto& s : sounds) {
        text += "    if (std::strcmp(name, \"";
        text += s.name;
        text += "\") == 0) {\n        size = sizeof ";
        text += s.array;
        text += ";\n        return ";
        text += s.array;
        text += ";\n    }\n";
    }
    text += "    size = 0;\n    return nullptr;\n}\n";

    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::string output = argv[1];
    const std::string temporary = output + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        std::perror(temporary.c_str());
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::perror(output.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
