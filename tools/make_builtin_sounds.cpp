// Writes the game's seven built-in sound effects, synthesised by the pack's
// sound code, as one C++ source with a lookup by name. Run at build time;
// the output depends on nothing but the synthesis, so every build gets the
// same bytes as the pack.
//
//   make_builtin_sounds OUTPUT.cpp
#include <cstdio>
#include <string>

#include "pack_synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_builtin_sounds OUTPUT.cpp\n");
        return 2;
    }
    const std::string text = BuiltinSoundsSource();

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
