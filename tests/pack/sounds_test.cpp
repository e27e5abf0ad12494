// The pack's sounds and the guide's voice, checked by measurement: every
// file parses with the game's own WAVE reader, the voice lines are neither
// too short, too long, silent nor clipped, the loops join without a step,
// and the effects compiled into the program are the pack's synthesis.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "content/advice_names.h"
#include "pack_synth.h"
#include "platform/sound.h"
#include "platform/wave.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parsed 16-bit mono sound.
struct Sound {
    bool ok = false;
    int rate = 0;
    std::vector<int> samples;
    double Seconds() const { return double(samples.size()) / rate; }
    int Peak() const {
        int peak = 0;
        for (int x : samples) peak = std::max(peak, std::abs(x));
        return peak;
    }
    double Rms() const {
        double sum = 0.0;
        for (int x : samples) sum += double(x) * x;
        return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
    }
};

// Parses with the game's reader and insists on the pack's format.
Sound Parse(const std::vector<uint8_t>& bytes) {
    Sound s;
    WaveView view;
    if (!ParseWave(bytes.data(), bytes.size(), view)) {
        ADD_FAILURE() << "the game's WAVE reader refuses it";
        return s;
    }
    EXPECT_EQ(view.format.channels, 1);
    EXPECT_EQ(view.format.bitsPerSample, 16);
    if (view.format.channels != 1 || view.format.bitsPerSample != 16) return s;
    s.rate = view.format.sampleRate;
    for (size_t i = 0; i < view.frames; ++i)
        s.samples.push_back(int16_t(view.samples[2 * i] | view.samples[2 * i + 1] << 8));
    s.ok = true;
    return s;
}

Sound Load(const std::string& contentPath) {
    std::string path = std::string(BROOKVANE_PACK_DIR) + "/" + contentPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::vector<uint8_t> bytes = ReadFile(path);
    if (bytes.empty()) {
        ADD_FAILURE() << path << " is missing or empty";
        return {};
    }
    return Parse(bytes);
}

double RmsOf(const std::vector<int>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) sum += double(s[from + i]) * s[from + i];
    return std::sqrt(sum / double(count));
}

// How a looped buffer joins: the step from the last sample to the first,
// against the steps on either side of the seam and the large steps the
// sound makes anyway (a sawtooth's every cycle), and the level just before
// the seam against just after.
struct Seam {
    double step = 0.0;        // |first - last|
    double localStep = 0.0;   // mean |step| over the 64 steps either side of the seam
    double largeStep = 0.0;   // the 99.9th percentile of the steps inside the buffer
    double levelRatio = 1.0;  // RMS of the last 50 ms over the first 50 ms
};

Seam MeasureSeam(const Sound& s) {
    const std::vector<int>& x = s.samples;
    const size_t n = x.size(), k = 64;
    Seam seam;
    seam.step = std::abs(x.front() - x.back());
    double sum = 0.0;
    for (size_t i = 0; i < k; ++i) {
        sum += std::abs(x[i + 1] - x[i]);
        sum += std::abs(x[n - 1 - i] - x[n - 2 - i]);
    }
    seam.localStep = sum / double(2 * k);
    std::vector<int> steps;
    for (size_t i = 0; i + 1 < n; ++i) steps.push_back(std::abs(x[i + 1] - x[i]));
    std::sort(steps.begin(), steps.end());
    seam.largeStep = steps[steps.size() * 999 / 1000];
    const size_t window = size_t(s.rate / 20);
    const double head = RmsOf(x, 0, window), tail = RmsOf(x, n - window, window);
    seam.levelRatio = head > 0.0 ? tail / head : 0.0;
    return seam;
}

// A join passes when its step is no bigger than the signal's own steps
// around it (with a little headroom and a floor for very quiet loops), or
// than the steps the sound itself is made of.
bool JoinsWithoutAStep(const Seam& seam) {
    return seam.step <= std::max(4.0 * seam.localStep + 64.0, seam.largeStep);
}

Sound FromSamples(const SynthSamples& samples) {
    return Parse(EncodeWave(samples));
}

// sounds\ files: the game's fixed names and the ones the sites name.
struct SoundCase {
    const char* name;
    bool loops;   // played as a looping track
    bool silent;  // sil.wav only
};
const SoundCase kSounds[] = {
    {"st4.wav", true, false},     {"music.wav", true, false},     {"feed01.wav", false, false},
    {"feed02.wav", false, false}, {"feed03.wav", false, false},   {"feed04.wav", false, false},
    {"feed05.wav", false, false}, {"feed06.wav", false, false},   {"feed07.wav", false, false},
    {"break.wav", false, false},  {"stripout.wav", false, false}, {"reelin.wav", false, false},
    {"open.wav", false, false},   {"close.wav", false, false},    {"floatant.wav", false, false},
    {"recond.wav", false, false}, {"splash1.wav", false, false},  {"sil.wav", true, true},
    {"river.wav", true, false},   {"lake.wav", true, false},      {"bird1.wav", false, false},
    {"bird2.wav", false, false},  {"bird3.wav", false, false},    {"farsplash.wav", false, false},
};

}  // namespace

TEST(PackSounds, BuiltinEffectsAreThePacksSynthesis) {
    for (const BuiltinEffect& e : kBuiltinEffects) {
        SCOPED_TRACE(e.name);
        size_t size = 0;
        const uint8_t* data = BuiltinSound(e.name, size);
        ASSERT_NE(data, nullptr);
        const std::vector<uint8_t> ours = BuiltinEffectWave(e.name);
        EXPECT_EQ(std::vector<uint8_t>(data, data + size), ours);
        const Sound s = Parse(ours);
        ASSERT_TRUE(s.ok);
        EXPECT_LT(s.Peak(), 32767);
        EXPECT_GT(s.Peak(), 8000);
    }
    EXPECT_TRUE(BuiltinEffectWave("WHISTLE").empty());
}

TEST(PackSounds, EverySoundFileIsPcmThatTheGameReads) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        const Sound s = Load(std::string("sounds\\") + c.name);
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.rate, kSynthRate);
        EXPECT_GE(s.Seconds(), 0.2);
        EXPECT_LE(s.Seconds(), 60.0);
        EXPECT_LT(s.Peak(), 32767) << "clipped";
        if (c.silent) {
            EXPECT_EQ(s.Peak(), 0);
        } else {
            EXPECT_GT(s.Peak(), 32768 * 0.3);
            EXPECT_GT(s.Rms(), 32768 * 0.02);
        }
    }
}

TEST(PackSounds, LoopsJoinWithoutAStep) {
    // The measurement itself: a tone of whole cycles joins smoothly; one cut
    // a quarter cycle short jumps from its trough back to zero.
    SynthSamples whole(22000), cut(22000 - 50);  // 200 samples a cycle
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = 0.5 * std::sin(2 * M_PI * double(i) / 200.0);
    for (size_t i = 0; i < cut.size(); ++i) cut[i] = whole[i];
    EXPECT_TRUE(JoinsWithoutAStep(MeasureSeam(FromSamples(whole))));
    EXPECT_FALSE(JoinsWithoutAStep(MeasureSeam(FromSamples(cut))));

    for (const SoundCase& c : kSounds) {
        if (!c.loops || c.silent) continue;
        SCOPED_TRACE(c.name);
        const Sound s = Load(std::string("sounds\\") + c.name);
        ASSERT_TRUE(s.ok);
        const Seam seam = MeasureSeam(s);
        EXPECT_TRUE(JoinsWithoutAStep(seam)) << "step " << seam.step << " against " << seam.localStep;
    }
    // The ambience has no beat, so its level runs on across the seam too.
    for (const char* name : {"river.wav", "lake.wav"}) {
        SCOPED_TRACE(name);
        const Seam seam = MeasureSeam(Load(std::string("sounds\\") + name));
        EXPECT_GT(seam.levelRatio, 0.5);
        EXPECT_LT(seam.levelRatio, 2.0);
    }
    // The program's two looping effects.
    for (const char* name : {"REEL", "DRAG"}) {
        SCOPED_TRACE(name);
        const Seam seam = MeasureSeam(Parse(BuiltinEffectWave(name)));
        EXPECT_TRUE(JoinsWithoutAStep(seam)) << "step " << seam.step << " against " << seam.localStep;
    }
}

TEST(PackSounds, EveryAdviceHasAVoiceLineOfUsableLengthAndLevel) {
    double shortest = 1e9, longest = 0.0;
    for (const std::string_view name : kAdviceNames) {
        SCOPED_TRACE(name);
        const Sound s = Load("advice\\" + std::string(name) + ".wav");
        ASSERT_TRUE(s.ok);
        EXPECT_GE(s.Seconds(), 0.5);
        EXPECT_LE(s.Seconds(), 8.0);
        EXPECT_LT(s.Peak(), 32767) << "clipped";
        EXPECT_GT(s.Peak(), 32768 / 4) << "too quiet";
        EXPECT_GT(s.Rms(), 32768 * 0.03) << "next to silent";
        shortest = std::min(shortest, s.Seconds());
        longest = std::max(longest, s.Seconds());
    }
    // Different lines are different recordings.
    EXPECT_NE(ReadFile(std::string(BROOKVANE_PACK_DIR) + "/advice/HOOK_SET_1.wav"),
              ReadFile(std::string(BROOKVANE_PACK_DIR) + "/advice/HOOK_SET_2.wav"));
    std::printf("voice lines last %.2f to %.2f s\n", shortest, longest);
}

TEST(PackSounds, AMissingEspeakFailsThePackWithAClearMessage) {
    // An empty search path hides espeak-ng from the generator.
    const fs::path out = fs::temp_directory_path() / ("brookvane-pack-noespeak-" + std::to_string(getpid()));
    const fs::path log = out.string() + ".log";
    fs::remove_all(out);
    const std::string command = "env PATH=/nonexistent \"" + std::string(BROOKVANE_PACK_TOOL) + "\" \"" +
                                out.string() + "\" >/dev/null 2>\"" + log.string() + "\"";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove_all(out);
    fs::remove(log);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(text.str().find("espeak-ng is not installed"), std::string::npos) << text.str();
    EXPECT_FALSE(fs::exists(out / "advice" / "HOOK_SET_1.wav"));
}
