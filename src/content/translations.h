#pragma once
// Display texts that a content pack may replace without touching the
// definition files that carry validation codes, and the list of scenic
// pictures that the menus show at random.
//
// A trans.txt beside an outing (keys NAME, DESC1, DESC2) or a species (key
// NAME) is a definition file, plain or scrambled, without a validation code.
// Only the keys it gives change anything; a later line of the same key wins.
// A missing trans.txt changes nothing.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Longest translated text kept (names and descriptions hold 99 characters).
inline constexpr size_t kMaxTranslatedText = 99;

// outings\<folder>\trans.txt over the outing's name and description lines.
// True when the file was read.
bool applyOutingTranslation(std::string_view folder, std::string& name, std::string& desc1,
                            std::string& desc2);

// fish\<folder>\trans.txt over the species' name. True when the file was read.
bool applySpeciesTranslation(std::string_view folder, std::string& name);

inline constexpr size_t kMaxScenicPictures = 100;
inline constexpr size_t kMaxScenicNameLength = 259;
// pictures\picdef.txt: a plain text file (not a definition file), lines of
// at most 199 characters, one "SCENIC = <file>" line per picture.
inline constexpr size_t kMaxPicdefLineLength = 199;
inline constexpr std::string_view kScenicPicturesFile = "pictures\\picdef.txt";
inline constexpr std::string_view kScenicPicturesFolder = "pictures\\";

// File names of the scenic pictures (in the folder pictures\), in file order.
struct ScenicPictures {
    std::array<std::string, kMaxScenicPictures> names;
    size_t count = 0;
};

// Empties the list, then reads pictures\picdef.txt into it: every SCENIC line
// appends its value while the list holds fewer than 100 names; other keys are
// skipped. False when the file cannot be opened (the list is then empty).
bool loadScenicPictures(ScenicPictures& list);
