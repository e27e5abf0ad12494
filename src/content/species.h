#pragma once
// The life of a site: fish species (fish\<species>\fish.def), natural food
// (food\<food>\food.def), a site's fish groups (its fish.def) and hatches (its
// hatches.def), the fixed table of food types that ties food, flies and
// hatches together, and the catalogues of species and food.
//
// The species and food catalogues are process-wide tables of folder names,
// filled by the two build operations and read through the lookups below.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Food types. The index is the food type number used everywhere.

inline constexpr int kFoodTypeCount = 33;
// A TYPE that names no food type: it matches no hatch, no box and no table row.
inline constexpr int kNoFoodType = 33;
// Built-in fly box that holds every fly.
inline constexpr int kAllFliesBox = 10;

struct FoodTypeInfo {
    std::string_view keyName;      // as written in the files (compared without case)
    std::string_view displayName;  // shown to the player
    std::string_view flyClass;     // what a fly of this type is called
    int box;                       // built-in fly box without fly box files
};

// The fixed table, kFoodTypeCount rows.
const std::array<FoodTypeInfo, kFoodTypeCount>& foodTypeTable();
// The number of the food type with this key name (any case), or kNoFoodType.
int foodTypeFromKey(std::string_view keyName);
// The row of a food type number; nullptr for kNoFoodType and anything out of range.
const FoodTypeInfo* foodTypeInfo(int type);

// ---------------------------------------------------------------------------
// Limits of the records and catalogues.

inline constexpr int kMaxSpeciesImages = 36;  // swimming and jump pictures each
inline constexpr int kMaxCaughtImages = 150;
inline constexpr int kMaxFoodImages = 36;
inline constexpr int kMaxFishGroups = 30;  // per site
inline constexpr int kMaxFoodItems = 30;   // per site
inline constexpr int kMaxSpeciesCatalogue = 500;
inline constexpr int kMaxFoodCatalogue = 500;
// DEPTH of a group that has no preferred holding depth.
inline constexpr double kNoPreferredDepth = 10.123;

// ---------------------------------------------------------------------------
// Records.

// One fish species. Picture paths are complete content paths
// ("fish\<folder>\<file>").
struct FishSpecies {
    std::string name;    // NAME, or the folder name with "_" shown as spaces
    std::string folder;  // the species' folder under fish\ .

    std::array<std::string, kMaxSpeciesImages> images{};  // swimming pictures
    std::array<int, kMaxSpeciesImages> imageAngles{};     // degrees 0..359
    int imageCount = 0;
    std::array<std::string, kMaxSpeciesImages> jumpImages{};
    std::array<int, kMaxSpeciesImages> jumpImageAngles{};
    int jumpImageCount = 0;
    std::array<std::string, kMaxCaughtImages> caughtImages{};  // the landed-fish pictures
    std::array<int, kMaxCaughtImages> caughtImageLengths{};    // inches
    int caughtImageCount = 0;

    int jumpingRate = 0;
    int strength = 100;
    int stamina = 100;
    // The behaviour values: every fish group starts them afresh from these defaults.
    int erratic = 100;
    int jumpHeight = 100;
    int hookSlips = 100;
    int fightingDepth = 100;
    int fightingSpeed = 100;
    int secondWind = 0;
    int secondWindTiring = 300;
    int acrobatics = 0;
    int feedOnSurface = 100;
    int feedSubsurface = 100;
    int feedOnBottom = 100;
};

// One group of a site's fish: a full copy of its species (its folder is the
// group's species) followed by the group's own values.
struct FishGroup : FishSpecies {
    int quantity = 1;        // fish in the group; 0 when its ODDS roll failed
    double minLength = 0.5;  // feet
    double maxLength = 1.0;  // feet
    int spookiness = 50;
    int activity = 50;
    int selectivity = 50;
    int cruisingSpeed = 0;
    int cruisingPause = 0;
    double depth = kNoPreferredDepth;
    std::array<int, kFoodTypeCount> foodPreference{};  // percent; the site's hatch levels unless given
    bool hasOwnPreferences = false;                    // the group names food types of its own
};

// One natural food.
struct FoodType {
    std::string name;                                  // the food's folder under food\ .
    std::array<std::string, kMaxFoodImages> images{};  // "food\<folder>\<file>"
    std::array<int, kMaxFoodImages> imageAngles{};     // degrees 0..359
    int imageCount = 0;
    int type = 0;         // food type number, kNoFoodType when unknown
    double length = 0.1;  // feet
    double width = 0.2;
    int hatchIntensity = 10;
    int feedingIntensity = 10;
    int angleMotion = 10;
    bool visible = true;
    int kicking = 0;
};

// The hatches of one site.
struct Hatch {
    std::array<int, kFoodTypeCount> hatchLevel{};         // percent 0..100
    std::array<int, kFoodTypeCount> strongestInterest{};  // the hatch level raised by the groups
    std::array<int, kFoodTypeCount> hookSize = [] {       // 2..24; 12 unless given
        std::array<int, kFoodTypeCount> sizes{};
        sizes.fill(12);
        return sizes;
    }();
    std::array<FoodType, kMaxFoodItems> foodItems{};  // the naturals on the water
    int foodItemCount = 0;
};

// What lives at one site: its hatches and its fish groups. A site holds one.
struct SiteLife {
    Hatch hatch;
    std::array<FishGroup, kMaxFishGroups> groups{};  // in file order (group 1 is groups[0])
    int groupCount = 0;
};

// ---------------------------------------------------------------------------
// Loaders. Each returns false on failure, after adding its message to the
// content errors (a species file that cannot be opened fails silently).

// A folder name that content files give for a species, food or fly names one
// folder: not empty, no "\" or "/", not "." or "..". Anything else is treated
// as a folder that does not exist, so a name can never lead elsewhere.
bool isContentFolderName(std::string_view folder);
// Degrees as the files give them, brought into 0..359.
int normaliseAngle(int degrees);
// Appends a picture path to a fixed list of a definition file; its index, or
// -1 when the list is full (the picture and the lines about it are dropped).
template <size_t N>
int appendPicture(std::array<std::string, N>& list, int& count, std::string path) {
    if (count >= static_cast<int>(N)) return -1;
    list[count] = std::move(path);
    return count++;
}
// Fills text with "%s" replaced, in order, by the given words (the content
// error messages).
std::string formatContentMessage(std::string_view format, std::initializer_list<std::string_view> words);

// fish\<folder>\fish.def, then the species' translation of its name.
bool loadSpecies(FishSpecies& species, std::string_view folder);
// food\<folder>\food.def, with the picture code checks.
bool loadFood(FoodType& food, std::string_view folder);
// The site's fish.def (outings\<outing>\<site>\fish.def), or the outing's
// when the site has none. Load the hatches first: groups start from them.
bool loadFishGroups(SiteLife& site, std::string_view outingFolder, std::string_view siteFolder);
// The site's hatches.def, or the outing's; no file at all is no hatches.
bool loadHatches(SiteLife& site, std::string_view outingFolder, std::string_view siteFolder);

// ---------------------------------------------------------------------------
// Catalogues: the folder names of the species and foods that load, in the
// order the folders are listed, at most kMaxSpeciesCatalogue and
// kMaxFoodCatalogue names.

void buildSpeciesCatalogue();
void buildFoodCatalogue();

int speciesCatalogueCount();
// The folder name of entry i, "" out of range.
const std::string& speciesCatalogueName(int index);
// The entry of a species folder (any case), or -1.
int findSpecies(std::string_view folder);

int foodCatalogueCount();
const std::string& foodCatalogueName(int index);
int findFood(std::string_view folder);

// Empties both catalogues (tests).
void resetSpeciesAndFoodCatalogues();
