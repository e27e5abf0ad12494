#pragma once
// The living things of the default pack: every fish species and every
// natural food, with the facts the other steps need to name them (site
// fish.def groups and hatches.def files, stock flies that imitate a
// natural). The fish and food steps draw and define exactly these; nothing
// else in the pack should spell their folder names by hand.
//
// Lengths are the game's LENGTH values in inches. The game turns a length
// into the hook size it matches best (the best hook is one or two sizes
// above 30 - trunc(length ft / 0.00533)), so each natural's length is
// chosen inside the band whose best hook is the size an angler would tie
// for it: `hookSize` below. A stock fly tied on that hook size matches
// best; one size smaller (hookSize + 2) is one step worse.
//
// `colour` is the natural's colour as the fly match sees it: the average
// colour (key pixels skipped) of the food's first picture stays within a
// colour distance of 3 of it. A fly that imitates the natural should give
// its heading-90 picture the same average colour.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "pack_canvas.h"

// ---------------------------------------------------------------------------
// Natural food

struct FoodFacts {
    std::string_view folder;   // food\<folder>\food.def
    std::string_view typeKey;  // the food-type key name written as TYPE (MAYFLY, CADDIS...)
    int hookSize;              // the hook size a matching fly is tied on (best size factor)
    double lengthInches;       // LENGTH written in food.def (write it with two decimals)
    double widthInches;        // WIDTH written in food.def
    bool visible;              // VISIBLE: false for naturals living under the surface
    int hatchIntensity;        // HATCH INTENSITY default of food.def (items on the water)
    int feedingIntensity;      // FEEDING INTENSITY default of food.def (take weight)
    Rgb colour;                // average colour of the first picture (see above)
    std::string_view months;   // months it is about in a hatches.def, e.g. "5-9" (advice)
};

// The length whose best hook is `hookSize` (middle of its band), in inches.
constexpr double FoodLengthForHook(int hookSize) {
    // trunc(L / 0.00533 ft) = 31 - hookSize gives natural size hookSize - 1.
    return (31 - hookSize + 0.5) * 0.00533 * 12.0;
}

inline constexpr std::array<FoodFacts, 19> kFoods{{
    // Mayflies and their stages
    {"Pale_Morning_Dun", "MAYFLY", 16, FoodLengthForHook(16), 0.30, true, 30, 80, {214, 190, 112}, "6-8"},
    {"Blue_Winged_Olive",
     "MAYFLY",
     20,
     FoodLengthForHook(20),
     0.22,
     true,
     35,
     85,
     {118, 126, 92},
     "3-5,9-11"},
    {"PMD_Emerger", "MAYFLY_EMERGER", 16, FoodLengthForHook(16), 0.28, true, 20, 90, {168, 134, 74}, "6-8"},
    {"Mayfly_Nymph", "MAYFLY_NYMPH", 16, FoodLengthForHook(16), 0.26, false, 10, 70, {104, 78, 50}, "1-12"},
    // Caddis
    {"Tan_Caddis", "CADDIS", 14, FoodLengthForHook(14), 0.34, true, 25, 75, {166, 128, 82}, "5-9"},
    {"Caddis_Larva", "CADDIS_LARVAE", 14, FoodLengthForHook(14), 0.24, false, 10, 65, {150, 158, 96}, "1-12"},
    // Midges
    {"Black_Midge", "MIDGE", 22, FoodLengthForHook(22), 0.14, true, 40, 70, {48, 46, 50}, "1-12"},
    {"Midge_Pupa", "MIDGE_EMERGER", 20, FoodLengthForHook(20), 0.18, true, 30, 80, {128, 58, 48}, "1-12"},
    // Stoneflies
    {"Golden_Stonefly", "STONEFLY", 8, FoodLengthForHook(8), 0.46, true, 10, 90, {196, 146, 58}, "6-7"},
    {"Stonefly_Nymph", "STONEFLY_NYMPH", 8, FoodLengthForHook(8), 0.40, false, 10, 70, {84, 64, 42}, "1-12"},
    // Terrestrials
    {"Grasshopper", "HOPPER", 8, FoodLengthForHook(8), 0.40, true, 8, 95, {168, 164, 70}, "7-9"},
    {"Black_Ant", "ANT", 16, FoodLengthForHook(16), 0.22, true, 10, 85, {36, 30, 30}, "6-9"},
    {"Black_Beetle", "BEETLE", 14, FoodLengthForHook(14), 0.44, true, 8, 80, {40, 50, 46}, "6-9"},
    // Still-water and bottom food
    {"Olive_Scud", "SCUD", 14, FoodLengthForHook(14), 0.30, false, 10, 60, {128, 140, 96}, "1-12"},
    {"Damselfly_Nymph",
     "DAMSELFLY_NYMPH",
     12,
     FoodLengthForHook(12),
     0.22,
     false,
     10,
     70,
     {112, 130, 70},
     "5-8"},
    {"Blue_Damselfly", "DAMSELFLY", 12, FoodLengthForHook(12), 0.18, true, 8, 75, {70, 120, 190}, "6-8"},
    {"Black_Leech", "LEECH", 6, FoodLengthForHook(6), 0.30, false, 8, 60, {40, 34, 42}, "1-12"},
    // Small fish
    {"Dace_Minnow", "MINNOW", 4, FoodLengthForHook(4), 0.40, false, 8, 55, {150, 156, 140}, "1-12"},
    {"Mottled_Sculpin", "SCULPIN", 4, FoodLengthForHook(4), 0.50, false, 8, 55, {112, 96, 70}, "1-12"},
}};

// The facts of one food, or nullptr for an unknown folder.
constexpr const FoodFacts* FindFood(std::string_view folder) {
    for (const FoodFacts& f : kFoods) {
        if (f.folder == folder) return &f;
    }
    return nullptr;
}

// Pictures a food has: top views at this many headings, one per 360/n
// degrees starting at 0 (the game fills the others from the nearest).
inline constexpr int kFoodPictures = 18;

// ---------------------------------------------------------------------------
// Fish species
//
// A species' fish.def carries its name, pictures and the three values the
// site groups keep (JUMPING RATE, STRENGTH, STAMINA). Every other fight and
// feeding key is reset for each group of a site's fish.def, so the species'
// character for those keys lives here: write `GroupCharacter` values into
// each group of that species (FishGroupCharacterLines does it).

struct FishCharacter {
    int spookiness;        // SPOOKINESS
    int activity;          // ACTIVITY (scale it for the water: a spring creek lower)
    int selectivity;       // SELECTIVITY
    int erratic;           // ERRATIC
    int jumpHeight;        // JUMP HEIGHT (hundredths of a foot)
    int hookSlips;         // HOOK SLIPS
    int fightingDepth;     // FIGHTING DEPTH (<= 50 runs for the shallows)
    int fightingSpeed;     // FIGHTING SPEED
    int secondWind;        // SECOND WIND (%)
    int secondWindTiring;  // SECOND WIND TIRING
    int acrobatics;        // ACROBATICS (twist of the jump pictures)
    int feedOnSurface;     // FEED ON SURFACE
    int feedSubsurface;    // FEED SUBSURFACE
    int feedOnBottom;      // FEED ON BOTTOM
};

struct SpeciesFacts {
    std::string_view folder;  // fish\<folder>\fish.def
    std::string_view name;    // NAME
    int jumpingRate;          // JUMPING RATE (per mille per run choice)
    int strength;             // STRENGTH %
    int stamina;              // STAMINA %
    double minLengthInches;   // a sensible MIN LENGTH for a group
    double maxLengthInches;   // a sensible MAX LENGTH for a group
    std::string_view temper;  // one line of character, for the reader
    FishCharacter character;
};

inline constexpr std::array<SpeciesFacts, 6> kSpecies{{
    {"Rainbow_Trout",
     "Rainbow Trout",
     220,
     100,
     110,
     9,
     20,
     "leaps again and again, fast runs, eager to rise, forgiving of the fly",
     {45, 65, 40, 140, 160, 100, 60, 130, 20, 300, 60, 100, 100, 80}},
    {"Brown_Trout",
     "Brown Trout",
     60,
     120,
     120,
     10,
     24,
     "wary and selective, bores deep and sulks, rarely jumps, feeds on the bottom",
     {70, 45, 80, 90, 80, 80, 90, 100, 30, 400, 0, 80, 100, 100}},
    {"Brook_Trout",
     "Brook Trout",
     40,
     80,
     80,
     7,
     14,
     "greedy and quick to take anything, a dogged short fight close to the bottom",
     {55, 75, 25, 110, 60, 120, 75, 90, 0, 300, 0, 100, 100, 90}},
    {"Cutthroat_Trout",
     "Cutthroat Trout",
     80,
     90,
     90,
     9,
     18,
     "a confident surface feeder, slow to spook, a steady head-shaking fight",
     {35, 70, 45, 80, 90, 110, 55, 85, 10, 300, 20, 100, 90, 60}},
    {"Arctic_Grayling",
     "Arctic Grayling",
     30,
     70,
     90,
     9,
     16,
     "rises from deep for small dries, picky about size, a twisting fight on a big fin",
     {50, 60, 70, 160, 50, 130, 45, 95, 40, 250, 90, 100, 70, 40}},
    {"Mountain_Whitefish",
     "Mountain Whitefish",
     10,
     70,
     70,
     8,
     15,
     "a bottom-grubbing nymph eater in schools, soft mouth, short tugging fight",
     {40, 70, 35, 70, 40, 160, 85, 80, 0, 300, 0, 40, 90, 100}},
}};

// The character keys of a species for one group of a site's fish.def, one
// "KEY = value" line each. activityScale (percent) adapts the species'
// ACTIVITY and SELECTIVITY to the water: 100 as it is; a spring creek's
// wary fish might use 80 (less active, and selectivity raised by as much as
// activity is lowered).
inline std::string FishGroupCharacterLines(const SpeciesFacts& s, int activityScale = 100) {
    const FishCharacter& c = s.character;
    int activity = c.activity * activityScale / 100;
    int selectivity = c.selectivity + (c.activity - activity);
    if (activity < 1) activity = 1;
    if (selectivity > 100) selectivity = 100;
    std::string out;
    auto line = [&out](const char* key, int v) {
        out += key;
        out += " = ";
        out += std::to_string(v);
        out += "\n";
    };
    line("SPOOKINESS", c.spookiness);
    line("ACTIVITY", activity);
    line("SELECTIVITY", selectivity);
    line("ERRATIC", c.erratic);
    line("JUMP HEIGHT", c.jumpHeight);
    line("HOOK SLIPS", c.hookSlips);
    line("FIGHTING DEPTH", c.fightingDepth);
    line("FIGHTING SPEED", c.fightingSpeed);
    line("SECOND WIND", c.secondWind);
    line("SECOND WIND TIRING", c.secondWindTiring);
    line("ACROBATICS", c.acrobatics);
    line("FEED ON SURFACE", c.feedOnSurface);
    line("FEED SUBSURFACE", c.feedSubsurface);
    line("FEED ON BOTTOM", c.feedOnBottom);
    return out;
}

constexpr const SpeciesFacts* FindSpecies(std::string_view folder) {
    for (const SpeciesFacts& s : kSpecies) {
        if (s.folder == folder) return &s;
    }
    return nullptr;
}

// Pictures a species has: swimming pictures at 36 headings (every 10
// degrees), jump pictures at kJumpPictures headings, and caught pictures at
// these lengths (inches).
inline constexpr int kSwimPictures = 36;
inline constexpr int kJumpPictures = 12;
inline constexpr std::array<int, 4> kCaughtLengths{8, 12, 16, 20};

// Image-store slots one visit to a site uses: the fixed slots and frames,
// one slot per picture of every group's species (a species named by two
// groups loads twice) and of every hatch, and an allowance for the fly on
// the line and the flies of the open box. Keep it below kSiteSlotLimit.
inline constexpr int kSiteSlotLimit = 970;
inline constexpr int kSlotsFixedAndFlies = 27 + 60;
constexpr int SiteSlotEstimate(int fishGroups, int hatches) {
    return kSlotsFixedAndFlies + fishGroups * (kSwimPictures + kJumpPictures) + hatches * kFoodPictures;
}
