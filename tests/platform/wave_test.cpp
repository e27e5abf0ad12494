// The WAVE reader on hand-built files, good and broken, and on files made
// by real tools. Every input is parsed from an allocation of exactly its
// size, so a read past the end shows up under AddressSanitizer.
#include "platform/wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

// Bytes go out low byte first, so 0x1234 is stored as 34 12. Bits above the low sixteen are
// dropped without complaint.
void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    // Low half first and then the high half, which keeps all four bytes in little-endian order:
    // 22050, or 0x5622, becomes 22 56 00 00.
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// One chunk, its body padded to an even length; `len` overrides the length field.
std::string Chunk(const char* tag, const std::string& body, std::optional<uint32_t> len = {}) {
    std::string s(tag, 4);
    // An override changes only the number written. The body keeps its real size, which is how a
    // test makes a chunk that lies about its length.
    Put32(s, len ? *len : uint32_t(body.size()));
    s += body;
    // The pad byte is not counted in the length field. A body of "abc" has length 3 but takes 8 +
    // 3 + 1 = 12 bytes in the file.
    if (body.size() & 1) s += '\0';
    return s;
}

// FormatBody copies these bytes and sets the first one to 3 for the float variant, so that byte
// alone tells the two apart. The char casts are needed because values above 0x7F do not fit a
// signed char and would be a narrowing error inside braces.
const char kPcmGuid[16] = {1,          0, 0, 0,          0, 0,    0x10,       0,
                           char(0x80), 0, 0, char(0xAA), 0, 0x38, char(0x9B), 0x71};

// The defaults describe a file the reader accepts: 22050 Hz, 16-bit mono, 8 bytes of samples, so 4
// frames. A test changes just the fields it is about, and a refusal can then be put down to that
// change.
struct Spec {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    int fmtBytes = 16;  // 14, 16, 18 (with an extra-byte count of 0) or 40 (extensible)
    bool floatSubFormat = false;
    // The length 8 has to be given, since the samples contain zero bytes and a plain literal would
    // end at the first one.
    std::string samples = std::string("\x10\x00\x20\x00\x30\x00\x40\x00", 8);
    std::optional<uint32_t> dataLen;
    std::optional<uint32_t> riffLen;
    std::string before;  // chunks between "WAVE" and "fmt "
    bool dataFirst = false;
    std::string after;  // bytes after the data chunk
};

std::string FormatBody(const Spec& s) {
    std::string f;
    Put16(f, s.tag);
    Put16(f, s.channels);
    Put32(f, s.rate);
    // Bytes in one frame: 2 channels of 8 bits give 2, 1 channel of 16 bits also gives 2. The cast
    // cuts the result to 16 bits, so 65535 channels of 16 bits come out as 65534 rather than
    // 131070.
    const uint16_t block = uint16_t(s.channels * s.bits / 8);
    // Unsigned arithmetic, so the absurd rate of 0xFFFFFFFF wraps around here instead of
    // overflowing.
    Put32(f, s.rate * block);
    Put16(f, block);
    // A 14-byte header stops before this field. Its reader has to work the bits out from the block
    // size: 2 bytes for 1 channel is 16 bits.
    if (s.fmtBytes >= 16) Put16(f, s.bits);
    if (s.fmtBytes == 18) Put16(f, 0);
    if (s.fmtBytes == 40) {
        // The count of bytes still to come: 2 for the valid bits, 4 for the next field and 16 for
        // the GUID. With the 18 bytes up to here, that makes the 40.
        Put16(f, 22);
        Put16(f, s.bits);  // valid bits
        Put32(f, s.channels == 2 ? 3 : 4);
        std::string guid(kPcmGuid, 16);
        if (s.floatSubFormat) guid[0] = 3;
        f += guid;
    }
    return f;
}

// For files whose chunks are put together by hand. The body must begin with "WAVE", because the
// RIFF length counts that tag as well as the chunks after it.
std::string Riff(const std::string& body) {
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    return file + body;
}

std::string Build(const Spec& s) {
    const std::string fmt = Chunk("fmt ", FormatBody(s));
    const std::string data = Chunk("data", s.samples, s.dataLen);
    // Both chunks are built beforehand, so dataFirst swaps their order and nothing else about
    // them.
    std::string body = "WAVE" + s.before + (s.dataFirst ? data + fmt : fmt + data) + s.after;
    std::string file = "RIFF";
    Put32(file, s.riffLen ? *s.riffLen : uint32_t(body.size()));
    return file + body;
}

// Parses from a heap block of exactly the input's size.
bool Parse(const std::string& bytes, WaveView& view, std::vector<uint8_t>& storage) {
    // The view filled in below points into this vector. It must outlive the view, and a second
    // call with the same vector makes the samples of an earlier view stale.
    storage.assign(bytes.begin(), bytes.end());
    // A vector reused after a longer input would otherwise keep its larger block, and a read past
    // the end could land in the spare bytes unnoticed.
    storage.shrink_to_fit();
    return ParseWave(storage.empty() ? nullptr : storage.data(), storage.size(), view);
}

// A plain yes or no for tests that need no samples. The view must not leave this function, since
// its storage ends here too.
bool Parses(const std::string& bytes) {
    WaveView view;
    std::vector<uint8_t> storage;
    return Parse(bytes, view, storage);
}

}  // namespace

TEST(Wave, ReadsTheFormatAndPointsAtTheSamples) {
    struct Case {
        const char* name;
        Spec spec;
        int channels, rate, bits;
        // The 8 sample bytes divided by the frame size: 4 frames for 16-bit mono or 8-bit stereo,
        // 2 for 16-bit stereo.
        size_t frames;
    };
    Spec stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 11025;
    Spec shortHeader;  // the 14-byte header: the block size gives 16 bits
    shortHeader.fmtBytes = 14;
    Spec extraCount;
    extraCount.fmtBytes = 18;
    Spec extensible;
    extensible.tag = 0xFFFE;
    extensible.fmtBytes = 40;
    extensible.channels = 2;
    // The two ends of the accepted range of rates. BadFilesHaveNoSamples tries 999 and 192001, one
    // step outside each.
    Spec lowest, highest;
    lowest.rate = 1000;
    highest.rate = 192000;
    const Case cases[] = {
        {"16-bit mono", Spec{}, 1, 22050, 16, 4},        {"8-bit stereo", stereo8, 2, 11025, 8, 4},
        {"14-byte fmt", shortHeader, 1, 22050, 16, 4},   {"18-byte fmt", extraCount, 1, 22050, 16, 4},
        {"extensible PCM", extensible, 2, 22050, 16, 2}, {"1000 Hz", lowest, 1, 1000, 16, 4},
        {"192000 Hz", highest, 1, 192000, 16, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Build(c.spec);
        WaveView view;
        std::vector<uint8_t> storage;
        ASSERT_TRUE(Parse(bytes, view, storage));
        EXPECT_EQ(view.format.channels, c.channels);
        EXPECT_EQ(view.format.sampleRate, c.rate);
        EXPECT_EQ(view.format.bitsPerSample, c.bits);
        EXPECT_EQ(view.frames, c.frames);
        EXPECT_EQ(view.bytes, 8u);
        // The samples are the data chunk's body, in place.
        ASSERT_EQ(view.samples, storage.data() + bytes.find("data") + 8);
        // The pointer has just been checked to be 8 bytes past the "data" tag, beyond tag and
        // length, so a wrong pointer stops the test before it is read through here.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.samples), view.bytes), c.spec.samples);
    }
}

TEST(Wave, WalksOtherChunksWithTheirPadding) {
    Spec s;
    // An odd-length chunk before "fmt " is followed by its pad byte.
    s.before = Chunk("LIST", "abc") + Chunk("fact", std::string(4, '\0'));
    WaveView view;
    std::vector<uint8_t> storage;
    const std::string bytes = Build(s);
    ASSERT_TRUE(Parse(bytes, view, storage));
    EXPECT_EQ(view.frames, 4u);
    EXPECT_EQ(view.samples[0], 0x10);

    // Without the pad the walk lands one byte early and finds no "fmt ".
    std::string unpadded = bytes;
    // The 12 bytes of RIFF header, 8 of chunk header and 3 of body put the pad byte of the "LIST"
    // chunk at offset 23.
    unpadded.erase(12 + 8 + 3, 1);
    EXPECT_FALSE(Parses(unpadded));

    // With the samples first, their frame size is not yet known when they are met, so the order of
    // the two chunks must not matter to the reader.
    Spec dataFirst;
    dataFirst.dataFirst = true;
    EXPECT_TRUE(Parses(Build(dataFirst)));

    // An odd data chunk at the very end may lack its pad byte; its partial
    // last frame is dropped.
    Spec odd;
    odd.samples = std::string("\x01\x02\x03\x04\x05", 5);
    std::string oddBytes = Build(odd);
    // The RIFF length was written with the pad byte counted, so it now reaches one byte past the
    // end of the file, and the file must still be accepted.
    oddBytes.pop_back();
    ASSERT_TRUE(Parse(oddBytes, view, storage));
    // Five bytes hold two whole 16-bit frames. The byte count shrinks to 4 along with them, so
    // frames and bytes always agree.
    EXPECT_EQ(view.frames, 2u);
    EXPECT_EQ(view.bytes, 4u);

    // Whatever follows a complete data chunk does not matter, even a cut-off chunk.
    Spec trailing;
    // The length field reads 0x7FFFFFFF while only two bytes follow. The literal is split because
    // "a" and "b" are hex digits and would be taken into the last escape.
    trailing.after =
        "LIST\xff\xff\xff\x7f"
        "ab";
    EXPECT_TRUE(Parses(Build(trailing)));
}

TEST(Wave, BadFilesHaveNoSamples) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Builds the default file with one change applied, so most cases below have a single defect.
    auto with = [](auto change) {
        Spec s;
        change(s);
        return Build(s);
    };
    const std::string good = Build(Spec{});
    std::string rifx = good;
    rifx[3] = 'X';
    std::string avi = good;
    avi.replace(8, 4, "AVI ");
    std::string fmtTooLong = good;  // the "fmt " length runs past the end
    // Offset 16 is the low byte of the "fmt " length, after 12 bytes of header and 4 of tag. The
    // length goes from 16 to 240 in a file of 52 bytes.
    fmtTooLong[16] = char(0xF0);
    std::string noData = good.substr(0, good.find("data"));
    // Keeps the tag and two of the four length bytes.
    std::string headerCut = good.substr(0, good.find("data") + 6);
    // The lengths are picked close to the edge. A data length of 9 is one more than the 8 bytes
    // present. A RIFF length of 4 covers "WAVE" alone, and 4 + 24 + 8 + 4 takes in the format
    // chunk and the data header but half of the samples.
    const Case cases[] = {
        {"empty", ""},
        {"eleven bytes", good.substr(0, 11)},
        {"just the header", good.substr(0, 12)},
        {"not RIFF", rifx},
        {"not WAVE", avi},
        {"text", "hello, this is not a sound file at all"},
        {"no fmt", Riff("WAVE" + Chunk("data", "abcd"))},
        {"no data", noData},
        {"data header cut", headerCut},
        {"fmt of 12 bytes",
         Riff("WAVE" + Chunk("fmt ", FormatBody(Spec{}).substr(0, 12)) + Chunk("data", "abcd"))},
        {"fmt length past the end", fmtTooLong},
        {"data longer than the file", with([](Spec& s) { s.dataLen = 9; })},
        {"data length absurd", with([](Spec& s) { s.dataLen = 0xFFFFFFFF; })},
        {"empty data", with([](Spec& s) { s.samples.clear(); })},
        {"data shorter than a frame", with([](Spec& s) { s.samples = "x"; })},
        {"RIFF length too short", with([](Spec& s) { s.riffLen = 4; })},
        {"RIFF length zero", with([](Spec& s) { s.riffLen = 0; })},
        {"RIFF length cuts the data", with([](Spec& s) { s.riffLen = 4 + 24 + 8 + 4; })},
        {"float", with([](Spec& s) { s.tag = 3; })},
        {"ADPCM", with([](Spec& s) { s.tag = 2; })},
        {"extensible float", with([](Spec& s) {
             s.tag = 0xFFFE;
             s.fmtBytes = 40;
             s.floatSubFormat = true;
         })},
        {"extensible header too short", with([](Spec& s) {
             // Eighteen bytes leave no room for the subformat, so what the samples are cannot be
             // known.
             s.tag = 0xFFFE;
             s.fmtBytes = 18;
         })},
        {"rate zero", with([](Spec& s) { s.rate = 0; })},
        {"rate 999", with([](Spec& s) { s.rate = 999; })},
        {"rate 192001", with([](Spec& s) { s.rate = 192001; })},
        {"rate absurd", with([](Spec& s) { s.rate = 0xFFFFFFFF; })},
        {"no channels", with([](Spec& s) { s.channels = 0; })},
        {"three channels", with([](Spec& s) { s.channels = 3; })},
        {"65535 channels", with([](Spec& s) { s.channels = 0xFFFF; })},
        {"0 bits", with([](Spec& s) { s.bits = 0; })},
        {"12 bits", with([](Spec& s) { s.bits = 12; })},
        {"24 bits", with([](Spec& s) { s.bits = 24; })},
        {"32 bits", with([](Spec& s) { s.bits = 32; })},
        {"14-byte fmt with no channels", with([](Spec& s) {
             // Here the bits per sample have to come from the block size and the channel count, so
             // zero channels must be refused before anything is divided by them.
             s.fmtBytes = 14;
             s.channels = 0;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveView view;
        std::vector<uint8_t> storage;
        EXPECT_FALSE(Parse(c.bytes, view, storage));
        // A refusal must leave nothing half filled in: a caller that looks only at the view still
        // finds no samples.
        EXPECT_EQ(view.samples, nullptr);
        EXPECT_EQ(view.frames, 0u);
    }
    WaveView view;
    // Calls ParseWave directly, because Parse passes a null pointer only together with size zero.
    EXPECT_FALSE(ParseWave(nullptr, 100, view));
}

TEST(Wave, EveryCutOfAGoodFileIsRefused) {
    Spec s;
    s.before = Chunk("LIST", "abc");
    s.fmtBytes = 18;
    const std::string bytes = Build(s);
    ASSERT_TRUE(Parses(bytes));
    // The data chunk comes last and has an even length, so there is no pad byte that may be
    // missing. Each of the 66 prefixes, from 0 to 65 bytes, therefore lacks something the file
    // needs.
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Parses(bytes.substr(0, n)));
    }
}

// Files written by sox and espeak-ng, as a content author would make them.
TEST(Wave, ReadsFilesMadeByRealTools) {
    // The tools are given the full path, but ReadWholeFile below gets the bare file name. It finds
    // the file because this folder stands in for the program's own, so it must live to the end of
    // the test.
    TempProgramFolder folder;
    struct Case {
        const char* command;
        const char* file;
        int channels, rate, bits;
        // Rate times duration: 22050 x 0.1 and 11025 x 0.2 are both 2205. Zero means the length is
        // not known beforehand, as with speech.
        size_t frames;
    };
    const Case cases[] = {
        {"sox -n -r 22050 -b 16 -c 1 %s synth 0.1 sine 440", "sine.wav", 1, 22050, 16, 2205},
        {"sox -n -r 11025 -b 8 -c 2 %s synth 0.2 sine 300", "stereo8.wav", 2, 11025, 8, 2205},
        {"espeak-ng -w %s 'tight lines'", "voice.wav", 1, 22050, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string path = folder.file(c.file);
        char command[256];
        // The table entry is itself the format string, so it must contain exactly one %s and no
        // other conversion. The quotes keep the shell from splitting a path with spaces.
        std::snprintf(command, sizeof command, c.command, ("'" + path + "'").c_str());
        ASSERT_EQ(std::system((std::string(command) + " 2>/dev/null").c_str()), 0)
            << "needs sox and espeak-ng";
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(c.file, bytes));
        WaveView view;
        std::vector<uint8_t> storage;
        ASSERT_TRUE(Parse(bytes, view, storage));
        EXPECT_EQ(view.format.channels, c.channels);
        EXPECT_EQ(view.format.sampleRate, c.rate);
        EXPECT_EQ(view.format.bitsPerSample, c.bits);
        if (c.frames) {
            EXPECT_EQ(view.frames, c.frames);
        }
        EXPECT_GT(view.frames, 1000u);
        EXPECT_EQ(view.samples + view.bytes, storage.data() + storage.size());  // data is the last chunk
    }

    // The sine comes out as a sine: 440 Hz for 0.1 s crosses zero about 88 times.
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile("sine.wav", bytes));
    WaveView view;
    std::vector<uint8_t> storage;
    ASSERT_TRUE(Parse(bytes, view, storage));
    int crossings = 0, peak = 0;
    int16_t previous = 0;
    for (size_t i = 0; i < view.frames; ++i) {
        // Low byte first, and the cast brings back the sign: bytes FF FF make 65535, which becomes
        // -1.
        const int16_t x = int16_t(view.samples[2 * i] | view.samples[2 * i + 1] << 8);
        // The first sample has nothing before it to compare with. Zero counts as positive, so a
        // wave that only touches zero from above is not counted.
        if (i && (previous < 0) != (x < 0)) ++crossings;
        peak = std::max(peak, std::abs(int(x)));
        previous = x;
    }
    // A cycle crosses zero twice and 0.1 s holds 44 cycles. The margin of 2 allows for how the
    // tone begins and ends.
    EXPECT_NEAR(crossings, 88, 2);
    EXPECT_GT(peak, 16000);  // sox's tone is loud, but not full scale
}
