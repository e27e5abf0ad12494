// The sound layer: volumes, the mixer's output sample by sample, the ten
// categories, the music track, the built-in effects, and the real audio
// device under SDL's dummy driver. Most tests mix by hand with MixInto at a
// pretend device rate, so every output sample can be checked.
#include "platform/sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/wave.h"
#include "support/temp_folder.h"

namespace {

void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A PCM WAVE file whose sample n of channel c is value(n, c).
std::string PcmWave(int rate, int channels, int bits, int frames, const std::function<int(int, int)>& value) {
    std::string data;
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c) {
            if (bits == 8)
                data += char(value(n, c));
            else
                Put16(data, uint16_t(int16_t(value(n, c))));
        }
    std::string f = "RIFF";
    Put32(f, uint32_t(4 + 24 + 8 + data.size()));
    f += "WAVEfmt ";
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    f += "data";
    Put32(f, uint32_t(data.size()));
    return f + data;
}

std::string Constant(int rate, int frames, int value) {
    return PcmWave(rate, 1, 16, frames, [=](int, int) { return value; });
}

// A mixer buffer made from WAVE bytes (the mixer keeps its own copy).
int Buffer(const std::string& wave) {
    WaveView view;
    if (!ParseWave(reinterpret_cast<const uint8_t*>(wave.data()), wave.size(), view)) return kNoSoundBuffer;
    return CreateSoundBuffer(view);
}

std::vector<int16_t> Mix(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    MixInto(out.data(), frames);
    return out;
}

// Mixing by hand at 44100 Hz, with a program folder and a fake clock.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSoundForTests();
        UseFakeClock(5000);
        StartSoundForTests(44100);
    }
    void TearDown() override {
        ResetSoundForTests();
        SetClockDriver(nullptr);
    }
    TempProgramFolder folder;
};

}  // namespace

TEST(SoundVolume, PercentBecomesHundredthsOfADecibel) {
    const struct {
        int percent;
        std::optional<int> attenuation;
    } cases[] = {
        {100, 0},           {50, -2500}, {20, -4000}, {1, -4950},      {0, std::nullopt},
        {-5, std::nullopt}, {250, 0},    {101, 0},    {2147483647, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(VolumeToAttenuation(c.percent), c.attenuation);
    }
}

TEST_F(SoundTest, MixerOutputFollowsVolumeAndPan) {
    struct Case {
        const char* name;
        std::string wave;
        int attenuation, pan;
        int left, right;
    };
    const std::string mono16 = Constant(44100, 32, 10000);
    const std::string stereo16 = PcmWave(44100, 2, 16, 32, [](int, int c) { return c == 0 ? 1000 : -2000; });
    const Case cases[] = {
        {"full volume, centre", mono16, 0, 0, 10000, 10000},
        {"-20 dB is a tenth", mono16, -2000, 0, 1000, 1000},
        {"-6 dB", mono16, -600, 0, 5012, 5012},
        {"silent", mono16, -10000, 0, 0, 0},
        {"below silent is silent", mono16, -20000, 0, 0, 0},
        {"pan right takes 20 dB off the left", mono16, 0, 2000, 1000, 10000},
        {"pan left takes 20 dB off the right", mono16, 0, -2000, 10000, 1000},
        {"hard left", mono16, 0, -10000, 10000, 0},
        {"volume and pan add up", mono16, -2000, 2000, 100, 1000},
        {"8-bit above the middle", PcmWave(44100, 1, 8, 32, [](int, int) { return 192; }), 0, 0, 16384,
         16384},
        {"8-bit lowest", PcmWave(44100, 1, 8, 32, [](int, int) { return 0; }), 0, 0, -32768, -32768},
        {"8-bit middle is silence", PcmWave(44100, 1, 8, 32, [](int, int) { return 128; }), 0, 0, 0, 0},
        {"16-bit lowest", Constant(44100, 32, -32768), 0, 0, -32768, -32768},
        {"stereo keeps its sides", stereo16, 0, 0, 1000, -2000},
        {"stereo panned right", stereo16, 0, 4000, 10, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int b = Buffer(c.wave);
        ASSERT_NE(b, kNoSoundBuffer);
        SetSoundBufferVolume(b, c.attenuation);
        SetSoundBufferPan(b, c.pan);
        ASSERT_TRUE(PlaySoundBuffer(b, false));
        const std::vector<int16_t> out = Mix(48);
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(out[2 * i], c.left) << "frame " << i;
            ASSERT_EQ(out[2 * i + 1], c.right) << "frame " << i;
        }
        for (int i = 32; i < 48; ++i) ASSERT_EQ(out[2 * i], 0) << "after the end, frame " << i;
        EXPECT_FALSE(SoundBufferPlaying(b));
        EXPECT_EQ(SoundBufferPosition(b), 0u);  // back at the start for the next play
        ReleaseSoundBuffer(b);
    }
}

TEST_F(SoundTest, BuffersAddUpAndClip) {
    const int a = Buffer(Constant(44100, 8, 30000));
    const int b = Buffer(Constant(44100, 8, 30000));
    const int c = Buffer(Constant(44100, 4, -1000));
    for (int x : {a, b, c}) PlaySoundBuffer(x, false);
    const std::vector<int16_t> out = Mix(8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[2 * i], 32767);  // 59000 clipped
    for (int i = 4; i < 8; ++i) EXPECT_EQ(out[2 * i], 32767);
    SetSoundBufferVolume(c, 0);
    const int d = Buffer(Constant(44100, 4, -30000));
    const int e = Buffer(Constant(44100, 4, -30000));
    PlaySoundBuffer(d, false);
    PlaySoundBuffer(e, false);
    const std::vector<int16_t> low = Mix(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(low[2 * i + 1], -32768);
}

TEST_F(SoundTest, ResamplesToTheDeviceRate) {
    // An 11025 Hz ramp at 44100: four output frames per sample, the three
    // between interpolated, the last sample held until the buffer ends.
    const int b = Buffer(PcmWave(11025, 1, 16, 10, [](int n, int) { return 3000 * n; }));
    PlaySoundBuffer(b, false);
    const std::vector<int16_t> out = Mix(39);
    for (int k = 0; k < 36; ++k) ASSERT_EQ(out[2 * k], 750 * k) << k;
    for (int k = 36; k < 39; ++k) ASSERT_EQ(out[2 * k], 27000) << k;
    EXPECT_TRUE(SoundBufferPlaying(b));  // 40 output frames in all
    Mix(1);
    EXPECT_FALSE(SoundBufferPlaying(b));

    // The playback rate can be changed: at 22050 Hz the same buffer goes
    // twice as fast.
    const int c = Buffer(PcmWave(11025, 1, 16, 10, [](int n, int) { return 1000 * n; }));
    SetSoundBufferFrequency(c, 22050);
    EXPECT_EQ(SoundBufferFrequency(c), 22050);
    PlaySoundBuffer(c, false);
    const std::vector<int16_t> fast = Mix(19);
    for (int k = 0; k < 19; ++k) ASSERT_EQ(fast[2 * k], 500 * k) << k;
    Mix(1);
    EXPECT_FALSE(SoundBufferPlaying(c));
    SetSoundBufferFrequency(c, kFrequencyOriginal);
    EXPECT_EQ(SoundBufferFrequency(c), 11025);
    SetSoundBufferFrequency(c, 5);
    EXPECT_EQ(SoundBufferFrequency(c), kFrequencyMin);
}

TEST_F(SoundTest, ResamplesDownToASlowerDevice) {
    ResetSoundForTests();
    StartSoundForTests(22050);
    const int b = Buffer(PcmWave(44100, 1, 16, 8, [](int n, int) { return 100 * (n + 1); }));
    PlaySoundBuffer(b, false);
    const std::vector<int16_t> out = Mix(5);
    const int expected[] = {100, 300, 500, 700, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(out[2 * k], expected[k]) << k;
}

TEST_F(SoundTest, LoopsStopsAndResumes) {
    const int b = Buffer(PcmWave(44100, 1, 16, 4, [](int n, int) { return 100 * (n + 1); }));
    PlaySoundBuffer(b, true);
    std::vector<int16_t> out = Mix(10);
    for (int k = 0; k < 10; ++k) ASSERT_EQ(out[2 * k], 100 * (k % 4 + 1)) << k;
    EXPECT_TRUE(SoundBufferPlaying(b));
    EXPECT_EQ(SoundBufferPosition(b), 2u);

    // Stopping keeps the place; playing again goes on from there.
    StopSoundBuffer(b);
    out = Mix(3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(out[2 * k], 0);
    PlaySoundBuffer(b, false);
    out = Mix(3);
    EXPECT_EQ(out[0], 300);
    EXPECT_EQ(out[2], 400);
    EXPECT_EQ(out[4], 0);  // not looping this time
    EXPECT_FALSE(SoundBufferPlaying(b));
}

TEST_F(SoundTest, DuplicatesShareTheSamples) {
    const int before = SoundBuffersInUse();
    const int a = Buffer(PcmWave(44100, 1, 16, 6, [](int n, int) { return 10 * (n + 1); }));
    SetSoundBufferVolume(a, -2000);
    const int b = DuplicateSoundBuffer(a);
    ASSERT_NE(b, kNoSoundBuffer);
    EXPECT_NE(a, b);
    EXPECT_EQ(SoundBufferVolume(b), -2000);
    SetSoundBufferVolume(b, 0);
    PlaySoundBuffer(a, false);
    Mix(2);
    PlaySoundBuffer(b, false);  // starts at its own beginning
    ReleaseSoundBuffer(a);      // the duplicate keeps the samples
    const std::vector<int16_t> out = Mix(6);
    const int expected[] = {10, 20, 30, 40, 50, 60};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(out[2 * k], expected[k]) << k;
    ReleaseSoundBuffer(b);
    EXPECT_EQ(SoundBuffersInUse(), before);
}

TEST_F(SoundTest, TheTableOfBuffersIsFixed) {
    const std::string wave = Constant(44100, 4, 1);
    std::vector<int> made;
    for (int b; (b = Buffer(wave)) != kNoSoundBuffer;) made.push_back(b);
    EXPECT_EQ(SoundBuffersInUse(), kMixerMaxBuffers);
    EXPECT_EQ(DuplicateSoundBuffer(made.front()), kNoSoundBuffer);
    ReleaseSoundBuffer(made.back());
    EXPECT_NE(Buffer(wave), kNoSoundBuffer);
}

TEST_F(SoundTest, TheSevenEffectsAreBuiltAndDistinct) {
    std::vector<std::string> seen;
    for (int i = 0; i < kSoundEffectCount; ++i) {
        const SoundEffect e = SoundEffect(i);
        SCOPED_TRACE(SoundEffectName(e));
        size_t size = 0;
        const uint8_t* data = BuiltinSound(SoundEffectName(e), size);
        ASSERT_NE(data, nullptr);
        const SoundSet& set = ResourceSound(e);
        EXPECT_EQ(set.bufferCount, 1);
        EXPECT_EQ(set.data, data);  // the program's bytes, not a copy
        EXPECT_EQ(set.size, size);
        WaveView view;
        ASSERT_TRUE(ParseWave(data, size, view));
        EXPECT_GE(view.frames, 400u);  // the click is 20 ms at 22050 Hz
        for (const std::string& other : seen)
            EXPECT_NE(other, std::string(reinterpret_cast<const char*>(data), size));
        seen.emplace_back(reinterpret_cast<const char*>(data), size);
        EXPECT_TRUE(PlayEffect(e, false));
    }
    // All seven sound at once and something comes out.
    const std::vector<int16_t> out = Mix(2000);
    int loudest = 0;
    for (int16_t x : out) loudest = std::max(loudest, std::abs(int(x)));
    EXPECT_GT(loudest, 5000);
    size_t size = 1;
    EXPECT_EQ(BuiltinSound("WHISTLE", size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(BuiltinSound(nullptr, size), nullptr);
}

TEST_F(SoundTest, ClickIsNotRestartedWhileSounding) {
    SoundSet& click = ResourceSound(SoundEffect::Click);
    const int b = click.buffers[0];
    ASSERT_TRUE(PlayEffect(SoundEffect::Click, false));
    Mix(300);
    EXPECT_EQ(SoundBufferPosition(b), 150u);  // 22050 Hz samples at 44100
    EXPECT_FALSE(PlayEffect(click, false));
    EXPECT_EQ(SoundBufferPosition(b), 150u);
    EXPECT_TRUE(SoundBufferPlaying(b));
    Mix(1000);  // the 20 ms click is over
    EXPECT_FALSE(SoundBufferPlaying(b));
    EXPECT_TRUE(PlayEffect(click, false));
    EXPECT_EQ(SoundBufferPosition(b), 0u);
}

TEST_F(SoundTest, SetsOfSeveralBuffersTakeTurns) {
    size_t size = 0;
    const uint8_t* data = BuiltinSound("FEED1", size);
    SoundSet set;
    ASSERT_TRUE(BuildSoundSet(set, data, size, 2));
    ASSERT_EQ(set.bufferCount, 2);
    EXPECT_FALSE(PlayEffect(set, true));  // looping refused with two buffers
    EXPECT_FALSE(SoundBufferPlaying(set.buffers[0]));
    EXPECT_FALSE(SoundBufferPlaying(set.buffers[1]));

    ASSERT_TRUE(PlayEffect(set, false));
    const int first = set.buffers[set.current];
    Mix(100);
    ASSERT_TRUE(PlayEffect(set, false));  // overlaps on the other buffer
    const int second = set.buffers[set.current];
    EXPECT_NE(first, second);
    EXPECT_TRUE(SoundBufferPlaying(first));
    EXPECT_TRUE(SoundBufferPlaying(second));
    Mix(100);
    EXPECT_EQ(SoundBufferPosition(first), 100u);
    // A third play cuts the oldest off and starts it again from the top.
    ASSERT_TRUE(PlayEffect(set, false));
    EXPECT_EQ(set.buffers[set.current], first);
    EXPECT_EQ(SoundBufferPosition(first), 0u);
    EXPECT_TRUE(SoundBufferPlaying(first));

    StopEffect(set);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(SoundBufferPlaying(set.buffers[i]));
        EXPECT_EQ(SoundBufferPosition(set.buffers[i]), 0u);
    }
    ReleaseSoundSet(set);

    // Counts below one make one buffer, which may loop.
    ASSERT_TRUE(BuildSoundSet(set, data, size, 0));
    EXPECT_EQ(set.bufferCount, 1);
    EXPECT_TRUE(PlayEffect(set, true));
    ReleaseSoundSet(set);
    const std::string junk = "RIFF....WAVE";
    EXPECT_FALSE(BuildSoundSet(set, reinterpret_cast<const uint8_t*>(junk.data()), junk.size(), 1));
    EXPECT_FALSE(PlayEffect(set, false));
}

TEST_F(SoundTest, LoopingEffectPlaysUntilStopped) {
    ASSERT_TRUE(PlayEffect(SoundEffect::Reel, true));
    Mix(44100);  // a second: longer than the ratchet
    const int b = ResourceSound(SoundEffect::Reel).buffers[0];
    EXPECT_TRUE(SoundBufferPlaying(b));
    StopEffect(SoundEffect::Reel);
    EXPECT_FALSE(SoundBufferPlaying(b));
    EXPECT_EQ(SoundBufferPosition(b), 0u);
}

TEST_F(SoundTest, ACategoryFinishesItsSoundBeforeTakingTheNext) {
    folder.write("Sounds/First.wav", Constant(44100, 100, 1000));
    folder.write("Sounds/Second.wav", Constant(44100, 100, 2000));
    FakeClockAdvance(250);
    PlayCategory("sounds\\first.wav", 3, 0);  // content spelling; the disk's case differs
    EXPECT_EQ(CategoryPlaying(3), 1);
    EXPECT_EQ(LastSoundStart(), 5250u);
    const int buffer = CategoryBuffer(3);
    ASSERT_NE(buffer, kNoSoundBuffer);

    FakeClockAdvance(100);
    PlayCategory("sounds\\second.wav", 3, 0);  // ignored: the first is still audible
    EXPECT_EQ(CategoryBuffer(3), buffer);
    EXPECT_EQ(LastSoundStart(), 5250u);
    std::vector<int16_t> out = Mix(100);
    for (int k = 0; k < 100; ++k) ASSERT_EQ(out[2 * k], 1000) << k;
    EXPECT_EQ(CategoryPlaying(3), 0);

    PlayCategory("sounds\\second.wav", 3, 0);  // now it loads the new file
    EXPECT_EQ(CategoryPlaying(3), 1);
    EXPECT_EQ(LastSoundStart(), 5350u);
    out = Mix(100);
    for (int k = 0; k < 100; ++k) ASSERT_EQ(out[2 * k], 2000) << k;
    // The first file's buffer went back to the table.
    EXPECT_EQ(SoundBuffersInUse(), kSoundEffectCount + 1);
}

TEST_F(SoundTest, ACategoryPlaysOnceAtFullVolumeWithItsPan) {
    folder.write("sounds/a.wav", Constant(44100, 50, 10000));
    PlayCategory("sounds\\a.wav", 4, 7000);
    const int b = CategoryBuffer(4);
    EXPECT_EQ(SoundBufferVolume(b), 0);
    EXPECT_EQ(SoundBufferPan(b), 7000);
    std::vector<int16_t> out = Mix(60);
    EXPECT_EQ(out[0], 3);  // 70 dB off the left: 10000 * 10^(-7000/2000)
    EXPECT_EQ(out[1], 10000);
    EXPECT_EQ(out[2 * 55], 0);
    EXPECT_EQ(CategoryPlaying(4), 0);  // once, not looping

    // Category volume maps percentages; 0 leaves the volume alone.
    CategoryVolume(20, 4);
    EXPECT_EQ(SoundBufferVolume(b), -4000);
    CategoryVolume(0, 4);
    EXPECT_EQ(SoundBufferVolume(b), -4000);
    CategoryVolume(250, 4);
    EXPECT_EQ(SoundBufferVolume(b), 0);
    // The next play sets full volume again whatever was set before.
    CategoryVolume(50, 4);
    PlayCategory("sounds\\a.wav", 4, 0);
    EXPECT_EQ(SoundBufferVolume(CategoryBuffer(4)), 0);
}

TEST_F(SoundTest, CategoriesRefuseWhatTheyCannotPlay) {
    folder.write("sounds/a.wav", Constant(44100, 50, 10000));
    folder.write("sounds/bad.wav", "RIFF\x04\0\0\0WAVEnot a sound");
    folder.write("sounds/empty.wav", Constant(44100, 0, 0));
    const int before = SoundBuffersInUse();
    PlayCategory("sounds\\a.wav", 10, 0);
    PlayCategory("sounds\\a.wav", -1, 0);
    PlayCategory("sounds\\missing.wav", 0, 0);
    PlayCategory("sounds\\bad.wav", 1, 0);
    PlayCategory("sounds\\empty.wav", 2, 0);
    PlayCategory(nullptr, 5, 0);
    EXPECT_EQ(SoundBuffersInUse(), before);
    for (int c = -1; c <= 10; ++c) {
        EXPECT_EQ(CategoryPlaying(c), 0);
        EXPECT_EQ(CategoryBuffer(c), kNoSoundBuffer);
    }
    // Operations on empty or impossible categories are harmless.
    CategoryVolume(50, 12);
    StopCategory(11);
    CategoryVolume(50, 7);
    StopCategory(7);
    EXPECT_EQ(Mix(4)[0], 0);
}

TEST_F(SoundTest, StoppingCategoriesRewindsThem) {
    folder.write("sounds/a.wav", Constant(44100, 100, 10000));
    for (int c : {0, 1, 9}) PlayCategory("sounds\\a.wav", c, 0);
    Mix(10);
    StopCategory(1);
    EXPECT_EQ(CategoryPlaying(1), 0);
    EXPECT_EQ(SoundBufferPosition(CategoryBuffer(1)), 0u);
    EXPECT_EQ(CategoryPlaying(0), 1);
    StopCategories();
    for (int c : {0, 9}) {
        EXPECT_EQ(CategoryPlaying(c), 0);
        EXPECT_EQ(SoundBufferPosition(CategoryBuffer(c)), 0u);
    }

    // Escape: every playing category is stopped and rewound; the effects
    // and the music are not categories.
    for (int c : {2, 3}) PlayCategory("sounds\\a.wav", c, 0);
    PlayMusic("sounds\\a.wav", true, 100);
    PlayEffect(SoundEffect::Drag, true);
    Mix(10);
    StopAllEffectChannels();
    for (int c : {2, 3}) {
        EXPECT_EQ(CategoryPlaying(c), 0);
        EXPECT_EQ(SoundBufferPosition(CategoryBuffer(c)), 0u);
    }
    EXPECT_TRUE(SoundBufferPlaying(MusicBuffer()));
    EXPECT_TRUE(SoundBufferPlaying(ResourceSound(SoundEffect::Drag).buffers[0]));

    // The display's graphics set-up forgets the category sounds.
    PlayCategory("sounds\\a.wav", 5, 0);
    ClearSoundCategories();
    for (int c = 0; c < kSoundCategories; ++c) EXPECT_EQ(CategoryBuffer(c), kNoSoundBuffer);
    EXPECT_EQ(SoundBuffersInUse(), kSoundEffectCount + 1);  // the effects and the music
}

TEST_F(SoundTest, MusicKeepsPlayingUntilStopped) {
    folder.write("sounds/river.wav", Constant(44100, 100, 1000));
    folder.write("sounds/music.wav", Constant(44100, 100, 2000));
    FakeClockAdvance(40);
    PlayMusic("sounds\\river.wav", true, 50);
    const int river = MusicBuffer();
    ASSERT_NE(river, kNoSoundBuffer);
    EXPECT_EQ(SoundBufferVolume(river), -2500);
    EXPECT_EQ(LastSoundStart(), 5040u);
    Mix(1000);  // ten times round
    EXPECT_TRUE(SoundBufferPlaying(river));

    // Another track while one plays changes nothing.
    PlayMusic("sounds\\music.wav", true, 70);
    EXPECT_EQ(MusicBuffer(), river);
    std::vector<int16_t> out = Mix(4);
    EXPECT_EQ(out[0], 56);  // 1000 at -25 dB

    MusicVolume(20);
    EXPECT_EQ(SoundBufferVolume(river), -4000);
    MusicVolume(0);
    EXPECT_EQ(SoundBufferVolume(river), -4000);

    StopMusic();
    EXPECT_FALSE(SoundBufferPlaying(river));
    EXPECT_EQ(SoundBufferPosition(river), 0u);
    PlayMusic("sounds\\music.wav", false, 100);
    EXPECT_NE(MusicBuffer(), kNoSoundBuffer);
    out = Mix(101);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[2 * 100], 0);  // played once
    // A volume of 0 with a new track leaves it at full volume.
    PlayMusic("sounds\\river.wav", false, 0);
    EXPECT_EQ(SoundBufferVolume(MusicBuffer()), 0);
    StopMusic();
    PlayMusic("sounds\\none.wav", true, 70);
    EXPECT_EQ(MusicBuffer(), kNoSoundBuffer);
}

// A real recording, as a content author would make it, through the file
// reader and the mixer.
TEST_F(SoundTest, PlaysAFileMadeBySox) {
    const std::string path = folder.file("sounds/tone.wav");
    std::filesystem::create_directories(folder.file("sounds"));
    ASSERT_EQ(
        std::system(("sox -n -r 22050 -b 16 -c 1 '" + path + "' synth 0.1 sine 440 2>/dev/null").c_str()), 0)
        << "needs sox";
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile("sounds\\tone.wav", bytes));
    WaveView view;
    ASSERT_TRUE(ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), view));
    ASSERT_EQ(view.frames, 2205u);

    PlayCategory("sounds\\tone.wav", 0, 0);
    const std::vector<int16_t> out = Mix(4410);
    // Every other output frame is a sample of the file; between them, their mean.
    for (size_t k = 0; k + 1 < view.frames; ++k) {
        const int a = int16_t(view.samples[2 * k] | view.samples[2 * k + 1] << 8);
        const int b = int16_t(view.samples[2 * k + 2] | view.samples[2 * k + 3] << 8);
        ASSERT_EQ(out[4 * k], a) << k;
        ASSERT_EQ(out[4 * k + 1], a) << k;
        ASSERT_NEAR(out[4 * k + 2], (a + b) / 2.0, 0.5) << k;
    }
    EXPECT_EQ(CategoryPlaying(0), 0);
}

TEST(SoundOff, NothingPlaysWithoutSound) {
    ResetSoundForTests();
    TempProgramFolder folder;
    folder.write("sounds/a.wav", Constant(44100, 100, 1000));
    const auto nothingPlays = [] {
        EXPECT_FALSE(SoundReady());
        EXPECT_FALSE(PlayEffect(SoundEffect::Click, false));
        EXPECT_EQ(ResourceSound(SoundEffect::Click).bufferCount, 0);
        PlayCategory("sounds\\a.wav", 3, 0);
        EXPECT_EQ(CategoryPlaying(3), 0);
        EXPECT_EQ(CategoryBuffer(3), kNoSoundBuffer);
        PlayMusic("sounds\\a.wav", true, 80);
        EXPECT_EQ(MusicBuffer(), kNoSoundBuffer);
        StopCategories();
        StopAllEffectChannels();
        StopMusic();
        StopEffect(SoundEffect::Reel);
        EXPECT_EQ(SoundBuffersInUse(), 0);
    };

    // Never started.
    nothingPlays();

    // "soundoff": the audio device is never opened, SDL's audio not even started.
    SetSoundOff(true);
    StartSound();
    EXPECT_FALSE(SoundDeviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    nothingPlays();

    // No device to be had: silence, no error.
    ResetSoundForTests();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    StartSound();
    EXPECT_FALSE(SoundDeviceOpen());
    nothingPlays();
    if (saved)
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ResetSoundForTests();
}

// The real device under SDL's dummy driver: no sound card needed.
TEST(SoundDevice, PlaysOnTheDummyDriver) {
    ResetSoundForTests();
    TempProgramFolder folder;
    folder.write("sounds/a.wav", Constant(22050, 2205, 1000));
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    StartSound();
    ASSERT_TRUE(SoundDeviceOpen());
    EXPECT_TRUE(SoundReady());
    EXPECT_GT(MixerOutputRate(), 0);
    EXPECT_EQ(SoundBuffersInUse(), kSoundEffectCount);
    StartSound();  // a second start changes nothing
    EXPECT_EQ(SoundBuffersInUse(), kSoundEffectCount);

    ASSERT_TRUE(PlayEffect(SoundEffect::Click, false));
    PlayCategory("sounds\\a.wav", 2, 0);
    EXPECT_EQ(CategoryPlaying(2), 1);
    // The device's own thread plays them to their ends (20 ms and 100 ms).
    const int click = ResourceSound(SoundEffect::Click).buffers[0];
    const uint32_t start = SDL_GetTicks();
    while ((SoundBufferPlaying(click) || CategoryPlaying(2)) && SDL_GetTicks() - start < 5000) SDL_Delay(5);
    EXPECT_FALSE(SoundBufferPlaying(click));
    EXPECT_EQ(CategoryPlaying(2), 0);

    StopSound();
    EXPECT_FALSE(SoundDeviceOpen());
    EXPECT_EQ(SoundBuffersInUse(), 0);
    if (saved)
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ResetSoundForTests();
}
