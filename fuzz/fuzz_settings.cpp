// The settings reader and writer on any file: read it as settings.txt and as a
// player's profile (which mirrors it into settings.txt), write it back, and
// check that what the game writes reads back to the same file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "content/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzProgramFolder();
    ResetSettingsState();
    // The first bytes up to a NUL name the player, so names are fuzzed too.
    size_t cut = 0;
    while (cut < size && cut < 40 && data[cut] != 0) ++cut;
    GameSettings().playerName.assign(reinterpret_cast<const char*>(data), cut);
    const std::string profile = ProfileFileName(GameSettings().playerName);
    FUZZ_CHECK(profile.find('/') == std::string::npos && profile[0] != '.');

    WriteFuzzInput("settings.txt", data, size);
    FUZZ_CHECK(ReadSettings("settings.txt") == 1);
    WriteFuzzInput(profile, data, size);
    FUZZ_CHECK(ReadSettings(profile) == 1);
    FUZZ_CHECK(WriteSettings(0) == 1);

    // What the game writes reads back to the same file. A fixed name here:
    // the first line is read like any other, so a name such as "Has Fished"
    // really does set an option.
    GameSettings().playerName = "Fuzz Player";
    std::string first, second;
    FUZZ_CHECK(WriteSettings(1) == 1);
    FUZZ_CHECK(ReadWholeFile("settings.txt", first));
    FUZZ_CHECK(ReadSettings("settings.txt") == 1);
    // Very large speeds are printed with more digits than a double keeps.
    if (std::fabs(GameSettings().speed) < 1e9) {
        FUZZ_CHECK(WriteSettings(1) == 1);
        FUZZ_CHECK(ReadWholeFile("settings.txt", second));
        if (first != second) std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.c_str(), second.c_str());
        FUZZ_CHECK(first == second);
    }
    RemoveFile(profile);
    return 0;
}
