#pragma once
// Shared by the fuzz targets: one scratch program folder for the whole run
// (in memory where the system offers it), and writing the input into it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

inline const std::string& FuzzProgramFolder() {
    // Removed when the fuzzer exits (static destruction touches nothing else).
    struct Folder {
        std::string path;
        Folder() {
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? "/dev/shm"
                                                   : std::filesystem::temp_directory_path();
            path = (base / "brookvane-fuzz-XXXXXX").string();
            if (!::mkdtemp(path.data())) std::abort();
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    SetProgramFolder(folder.path);
    return folder.path;
}

// Writes the bytes straight to the file: the game's safe writer syncs to disk
// every time, which would slow the fuzzer down for nothing.
inline void WriteFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = FuzzProgramFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// A property of the reader that must hold for every input.
#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
