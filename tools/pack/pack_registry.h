#pragma once
// The pack generator is a table of steps. Each step writes one family of
// files (the fonts, the images, the buttons, the voice...) into the output
// folder and registers itself from its own source file with
// BROOKVANE_PACK_STEP, so adding a step never touches the driver.
//
// Steps run in phases: every step of a phase may run at the same time as
// the others of that phase (each on its own thread), and a phase starts
// only when the one before it has finished. A step therefore writes only
// its own files and keeps no shared mutable state; anything random comes
// from a PackRandom seeded from constants. The stamping of validation
// codes runs last, over the finished files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Canvas;

// Phases, in the order they run.
inline constexpr int kPackPhasePictures = 0;  // pictures, fonts, sounds, voice: independent files
inline constexpr int kPackPhaseContent = 1;   // definition files that list pictures written before
inline constexpr int kPackPhaseStamp = 9;     // validation codes over the finished files

// What a step gets: where to write, and helpers that write one content file.
// Content paths are written the game's way, with "\" ("images\\fp\\net.bmp");
// the helpers turn them into paths under the output folder and create the
// folders on the way. Every helper returns false (and prints why on
// standard error) when the file could not be written.
struct PackContext {
    std::string outDir;  // the program folder being filled, without a trailing "/"

    // outDir + "/" + the content path with "\" turned into "/". No folder is created.
    std::string PathOf(std::string_view contentPath) const;
    // Creates the folders a content path needs; false when one cannot be made.
    bool MakeFoldersFor(std::string_view contentPath) const;

    bool WriteBytes(std::string_view contentPath, std::string_view bytes) const;
    bool WriteBytes(std::string_view contentPath, const std::vector<uint8_t>& bytes) const;
    // Plain text, written as given (use "\n" line ends).
    bool WriteText(std::string_view contentPath, std::string_view text) const;
    // 24-bit bottom-up BMP (see EncodeBmp in pack_canvas.h).
    bool WriteBmp(std::string_view contentPath, const Canvas& canvas) const;
    // Baseline JPEG at the pack's fixed quality (see EncodeJpeg).
    bool WriteJpeg(std::string_view contentPath, const Canvas& canvas) const;

    // The game's validation code of a file already written (its identity
    // code for a ".def", its content code otherwise), computed by the
    // game's own code. 0 when the file is missing.
    int32_t ValidationCodeOf(std::string_view contentPath) const;
};

// Prints "brookvane-pack: <step>: <message>" on standard error and returns
// false, so a step can write `return PackFail("fonts", "...")`.
bool PackFail(std::string_view step, std::string_view message);

using PackStepFunction = bool (*)(const PackContext&);

struct PackStep {
    const char* name;  // short and unique: "fonts", "buttons", "voice"
    int phase;
    PackStepFunction run;
};

// Every registered step, ordered by phase and then by name (never by the
// order in which the program happened to register them).
std::vector<PackStep> PackSteps();

// Adds a step; used through BROOKVANE_PACK_STEP.
struct PackStepRegistrar {
    PackStepRegistrar(const char* name, int phase, PackStepFunction run);
};

// In a step's source file, at namespace scope:
//   static bool WriteFonts(const PackContext& ctx) { ... }
//   BROOKVANE_PACK_STEP(fonts, kPackPhasePictures, WriteFonts);
// The first argument is the step's name, written as an identifier.
#define BROOKVANE_PACK_STEP(name, phase, function) \
    static const PackStepRegistrar brookvanePackStep_##name(#name, phase, function)

// Runs every step into outDir (which is created) and returns 0 when all of
// them succeeded, 1 otherwise. jobs is how many steps of a phase may run at
// once (at least 1).
int RunPack(const std::string& outDir, int jobs);
