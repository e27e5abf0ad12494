/*
 * Reads species, food, hatch and site fish definition files into fixed-size records, one key-value
 * line at a time, and lists which species and food folders load. A site is loaded hatches first:
 * loadHatches fills the hatch levels and calls loadFood for the naturals, then loadFishGroups
 * calls loadSpecies for its groups, starts their preferences from those levels and raises the
 * site's strongest interest. Keys that name food types are resolved through one table whose row
 * index is the type number. The catalogues are shared state: the build functions fill them and the
 * lookups trust only entries below the counts.
 */
#include "content/species.h"

#include <algorithm>

#include "content/content_errors.h"
#include "content/def_file.h"
#include "content/translations.h"
#include "content/validation.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// Applied to the folder name and to NAME lines. It equals kMaxTranslatedText, so translated and
// untranslated names are cut at the same length.
constexpr size_t kNameLimit = 99;

// The row index is the food type number that indexes hatchLevel, hookSize and foodPreference, so
// moving a row renumbers the type for all of them. Row 0, MAYFLY, is also what a FoodType holds
// until a TYPE line is read. A new row needs kFoodTypeCount and kNoFoodType raised together,
// because kNoFoodType must stay outside the table.
constexpr std::array<FoodTypeInfo, kFoodTypeCount> kFoodTypes = {{
    {"MAYFLY", "Adult Mayfly", "Dry Fly", 0},
    {"MAYFLY_EMERGER", "Emerging Mayfly", "Dry Fly", 0},
    {"MAYFLY_NYMPH", "Mayfly Nymph", "Nymph", 7},
    {"CADDIS", "Adult Caddisfly", "Dry Fly", 1},
    {"CADDIS_LARVAE", "Caddisfly Larva", "Nymph", 7},
    {"MIDGE", "Adult Midge", "Dry Fly", 2},
    {"MIDGE_EMERGER", "Emerging Midge", "Dry Fly", 2},
    {"MIDGE_LARVA", "Midge Larva", "Nymph", 7},
    {"HOPPER", "Grasshopper", "Terrestrial Dry Fly", 4},
    {"CRICKET", "Cricket", "Terrestrial Dry Fly", 4},
    {"BEETLE", "Beetle", "Terrestrial Dry Fly", 4},
    {"ANT", "Ant", "Terrestrial Dry Fly", 4},
    {"MINNOW", "Minnow", "Streamer", 5},
    {"SCUD", "Scud", "Nymph", 7},
    {"CRAYFISH", "Crayfish", "Wet Fly", 8},
    {"STONEFLY", "Adult Stonefly", "Dry Fly", 3},
    {"STONEFLY_NYMPH", "Stonefly Nymph", "Nymph", 7},
    {"WORM", "Worm", "Wet Fly", 8},
    {"EGG", "Fish Egg", "Wet Fly", 8},
    {"LEECH", "Leech", "Wet Fly", 8},
    {"SPIDER", "Spider", "Terrestrial Dry Fly", 4},
    {"INCHWORM", "Inchworm", "Terrestrial Dry Fly", 4},
    {"LEAFHOPPER", "Leafhopper", "Terrestrial Dry Fly", 4},
    {"MOUSE", "Mouse", "Terrestrial Dry Fly", 4},
    {"MOSQUITO", "Mosquito", "Dry Fly", 6},
    {"MISC_FLOATER", "Attractor Dry", "Attractor Dry Fly", 6},
    {"MISC_SWIMMER", "Attractor Wet", "Attractor Wet Fly", 8},
    {"MISC_NYMPH", "Misc. Nymph", "Attractor Nymph", 7},
    {"DAMSELFLY", "Adult Damselfly", "Dry Fly", 6},
    {"DAMSELFLY_NYMPH", "Damselfly Nymph", "Nymph", 7},
    {"DROWNED_MAYFLY", "Drowned Mayfly", "Wet Fly", 8},
    {"DRAGONFLY_NYMPH", "Dragonfly Nymph", "Nymph", 7},
    {"SCULPIN", "Sculpin", "Streamer", 5},
}};

// Only entries below each count are valid. A rebuild resets the count but not the strings, so
// later slots can still hold names from an earlier build.
struct CatalogueState {
    std::array<std::string, kMaxSpeciesCatalogue> species;
    int speciesCount = 0;
    std::array<std::string, kMaxFoodCatalogue> food;
    int foodCount = 0;
};
CatalogueState gCatalogues;

// The name lookups return references, so an index out of range needs an object that outlives the
// call; a temporary would dangle.
const std::string kEmpty;

// The integer values a species gives and a fish group may give again.
struct IntKey {
    std::string_view key;
    int FishSpecies::*field;
};
// Used for parsing both kinds of fish.def and by StartGroup. A key added here is therefore read in
// species and group files alike, and is put back to its default at the start of each group unless
// StartGroup exempts it.
constexpr IntKey kSpeciesIntKeys[] = {
    {"JUMPING RATE", &FishSpecies::jumpingRate},
    {"STRENGTH", &FishSpecies::strength},
    {"STAMINA", &FishSpecies::stamina},
    {"ERRATIC", &FishSpecies::erratic},
    {"JUMP HEIGHT", &FishSpecies::jumpHeight},
    {"HOOK SLIPS", &FishSpecies::hookSlips},
    {"FIGHTING DEPTH", &FishSpecies::fightingDepth},
    {"FIGHTING SPEED", &FishSpecies::fightingSpeed},
    {"SECOND WIND", &FishSpecies::secondWind},
    {"SECOND WIND TIRING", &FishSpecies::secondWindTiring},
    {"ACROBATICS", &FishSpecies::acrobatics},
    {"FEED ON SURFACE", &FishSpecies::feedOnSurface},
    {"FEED SUBSURFACE", &FishSpecies::feedSubsurface},
    {"FEED ON BOTTOM", &FishSpecies::feedOnBottom},
};

// Stores the parsed number through the member pointer without clamping it. False means the key is
// not in the table; the callers ignore that, so unknown keys in a file are skipped.
bool ApplySpeciesInt(FishSpecies& species, std::string_view key, std::string_view value) {
    for (const IntKey& k : kSpeciesIntKeys) {
        if (equalNoCase(key, k.key)) {
            species.*k.field = parseInteger(value);
            return true;
        }
    }
    return false;
}

std::string FolderDisplayName(std::string_view folder) {
    std::string name(folder.substr(0, kNameLimit));
    displayNameFromFolder(name);
    return name;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    // The size test has to come first: for a shorter text the subtraction would wrap around and
    // substr would throw.
    return text.size() >= tail.size() && equalNoCase(text.substr(text.size() - tail.size()), tail);
}

// Only joins the parts, so "fish", "brook" and "fish.def" give fish\brook\fish.def. loadSpecies
// and loadFood check the folder with isContentFolderName before they open the result.
std::string PathIn(std::string_view top, std::string_view folder, std::string_view file) {
    std::string path(top);
    path += '\\';
    path += folder;
    path += '\\';
    path += file;
    return path;
}

// Opens the site's own file, or the outing's when the site has none. The
// outing's path is left in outingPath for the message.
bool OpenSiteOrOuting(DefFile& file, std::string_view outingFolder, std::string_view siteFolder,
                      std::string_view name, std::string& outingPath) {
    std::string sitePath = "outings\\";
    sitePath += outingFolder;
    sitePath += '\\';
    sitePath += siteFolder;
    sitePath += '\\';
    sitePath += name;
    outingPath = PathIn("outings", outingFolder, name);
    // The outing's file is tried only when the site's cannot be opened. The two are not merged: a
    // site file with a single line hides the whole outing file.
    return file.openRead(sitePath) || file.openRead(outingPath);
}

int ClampInt(int value, int low, int high) {
    return std::clamp(value, low, high);
}

}  // namespace

// ---------------------------------------------------------------------------

const std::array<FoodTypeInfo, kFoodTypeCount>& foodTypeTable() {
    return kFoodTypes;
}

int foodTypeFromKey(std::string_view keyName) {
    for (int i = 0; i < kFoodTypeCount; ++i) {
        // Returns the first match, and the result can index the per-type arrays only after it has
        // been compared with kNoFoodType.
        if (equalNoCase(keyName, kFoodTypes[i].keyName)) return i;
    }
    return kNoFoodType;
}

const FoodTypeInfo* foodTypeInfo(int type) {
    // kNoFoodType equals kFoodTypeCount, so the upper bound rejects it without a test of its own.
    return type >= 0 && type < kFoodTypeCount ? &kFoodTypes[type] : nullptr;
}

bool isContentFolderName(std::string_view folder) {
    // Only the whole names "." and ".." are refused; dots inside a longer name are allowed.
    if (folder.empty() || folder == "." || folder == "..") return false;
    // A separator would add a path level, and a zero character would end the path early wherever
    // it is passed on as a C string.
    return folder.find_first_of("\\/") == std::string_view::npos &&
           folder.find('\0') == std::string_view::npos;
}

int normaliseAngle(int degrees) {
    // The remainder takes the sign of the dividend in C++, so -90 leaves -90 and becomes 270,
    // while 725 gives 5 and -360 gives 0.
    const int r = degrees % 360;
    return r < 0 ? r + 360 : r;
}

std::string formatContentMessage(std::string_view format, std::initializer_list<std::string_view> words) {
    std::string out;
    auto word = words.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            // A "%s" with no word left is dropped, and surplus words are ignored. Inserted words
            // are not scanned again, so a folder name that contains "%s" appears as it is.
            if (word != words.end()) out += *word++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------

bool loadSpecies(FishSpecies& species, std::string_view folder) {
    // Clears what an earlier load left, since callers reuse records. The folder view must not
    // point into this record's own strings, which the reset replaces. For a FishGroup only the
    // FishSpecies part is reset.
    species = FishSpecies{};
    species.folder = folder;
    species.name = FolderDisplayName(folder);
    if (!isContentFolderName(folder)) return false;

    const std::string path = PathIn("fish", folder, "fish.def");
    DefFile file;
    // No message here, so that the catalogue build can pass over folders without a fish.def;
    // loadFishGroups reports the failure itself.
    if (!file.openRead(path)) return false;

    // Which picture of each kind the angle and length lines refer to.
    int lastImage = -1, lastJumpImage = -1, lastCaughtImage = -1;
    std::string line, key, value;
    while (!file.atEnd()) {
        // A failed read ends the loop just as the end of the file does, and the values read so far
        // are kept.
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        if (equalNoCase(key, "NAME")) {
            species.name = value.substr(0, kNameLimit);
        } else if (equalNoCase(key, "IMAGE NAME")) {
            // Becomes -1 once the table is full, so the angle line of a 37th picture is ignored
            // and does not overwrite the angle of the 36th. The jump and caught pictures work the
            // same way.
            lastImage = appendPicture(species.images, species.imageCount, PathIn("fish", folder, value));
        } else if (equalNoCase(key, "IMAGE ANGLE")) {
            if (lastImage >= 0) species.imageAngles[lastImage] = normaliseAngle(parseInteger(value));
        } else if (equalNoCase(key, "JUMP IMAGE NAME")) {
            lastJumpImage =
                appendPicture(species.jumpImages, species.jumpImageCount, PathIn("fish", folder, value));
        } else if (equalNoCase(key, "JUMP IMAGE ANGLE")) {
            if (lastJumpImage >= 0)
                species.jumpImageAngles[lastJumpImage] = normaliseAngle(parseInteger(value));
        } else if (equalNoCase(key, "CAUGHT IMAGE NAME")) {
            lastCaughtImage =
                appendPicture(species.caughtImages, species.caughtImageCount, PathIn("fish", folder, value));
        } else if (equalNoCase(key, "CAUGHT IMAGE LENGTH")) {
            if (lastCaughtImage >= 0) species.caughtImageLengths[lastCaughtImage] = parseInteger(value);
        } else {
            ApplySpeciesInt(species, key, value);
        }
    }
    file.close();

    // A species needs at least one landed-fish picture; swimming and jump pictures may be missing.
    // The record stays partly filled on this failure, so callers must go by the return value.
    if (species.caughtImageCount == 0) {
        ContentErrors::add(formatContentMessage("No images of caught fish found for %s\n", {folder}));
        return false;
    }
    // Runs after the whole file has been read, so a translated name replaces both the folder name
    // and any NAME line. The result is ignored because a translation is optional.
    applySpeciesTranslation(folder, species.name);
    return true;
}

bool loadFood(FoodType& food, std::string_view folder) {
    food = FoodType{};
    food.name = folder;
    const std::string path = PathIn("food", folder, "food.def");
    DefFile file;
    // The name is checked before the open, so a refused name never reaches the file system. Both
    // cases give the same message, which is why the path is built beforehand.
    if (!isContentFolderName(folder) || !file.openRead(path)) {
        ContentErrors::add(formatContentMessage("Can't open food def file %s.\n", {path}));
        return false;
    }

    // The RVC line checks the picture named last, also one beyond the table.
    std::string lastImagePath;
    int lastImage = -1;
    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        if (equalNoCase(key, "IMAGE NAME")) {
            lastImagePath = PathIn("food", folder, value);
            lastImage = appendPicture(food.images, food.imageCount, lastImagePath);
        } else if (equalNoCase(key, "IMAGE ANGLE")) {
            if (lastImage >= 0) food.imageAngles[lastImage] = normaliseAngle(parseInteger(value));
        } else if (equalNoCase(key, "RVC")) {
            // Each RVC line is compared with the code of the nearest picture named above it, so
            // the order of lines in the file matters. Before the first picture the expected value
            // is 0.
            const int32_t code = lastImagePath.empty() ? 0 : validationCode(lastImagePath);
            if (parseInteger(value) != code) {
                file.close();
                ContentErrors::add(formatContentMessage(
                    "Validation code RVC doesn't match for food def file %s.\n", {path}));
                return false;
            }
        } else if (equalNoCase(key, "TYPE")) {
            // An unknown name stores kNoFoodType and the load still succeeds, so users of the type
            // must allow for it.
            food.type = foodTypeFromKey(value);
        } else if (equalNoCase(key, "LENGTH")) {
            // Lengths are written in inches and kept in feet: 6 becomes 0.5. The width is kept as
            // written.
            food.length = parseDecimal(value) / 12.0;
        } else if (equalNoCase(key, "WIDTH")) {
            food.width = parseDecimal(value);
        } else if (equalNoCase(key, "HATCH INTENSITY")) {
            food.hatchIntensity = parseInteger(value);
        } else if (equalNoCase(key, "FEEDING INTENSITY")) {
            food.feedingIntensity = parseInteger(value);
        } else if (equalNoCase(key, "ANGLE MOTION")) {
            food.angleMotion = parseInteger(value);
        } else if (equalNoCase(key, "VISIBLE")) {
            food.visible = parseFlagLetter(value);
        } else if (equalNoCase(key, "KICKING")) {
            food.kicking = parseInteger(value);
        }
    }
    file.close();
    return true;
}

bool loadHatches(SiteLife& site, std::string_view outingFolder, std::string_view siteFolder) {
    Hatch& hatch = site.hatch;
    // Defaults are set before the file is looked for, so a site without one ends up with no
    // hatches instead of those of an earlier load. Old food items stay in their slots but are out
    // of reach with the count at 0.
    hatch.hatchLevel.fill(0);
    hatch.strongestInterest.fill(0);
    hatch.hookSize.fill(12);
    hatch.foodItemCount = 0;

    DefFile file;
    std::string outingPath;
    if (!OpenSiteOrOuting(file, outingFolder, siteFolder, "hatches.def", outingPath)) return true;

    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        const int type = foodTypeFromKey(key);
        if (type != kNoFoodType) {
            // Both start equal; loadFishGroups may later raise strongestInterest but leaves
            // hatchLevel alone. A value of 150 is stored as 100 and -5 as 0.
            hatch.hatchLevel[type] = hatch.strongestInterest[type] = ClampInt(parseInteger(value), 0, 100);
            continue;
        }
        if (EndsWithNoCase(key, "_SIZE")) {
            // Takes off the five characters of "_SIZE", so MAYFLY_NYMPH_SIZE looks up
            // MAYFLY_NYMPH. The suffix test guarantees that the subtraction cannot wrap.
            const int sized = foodTypeFromKey(std::string_view(key).substr(0, key.size() - 5));
            if (sized != kNoFoodType) {
                hatch.hookSize[sized] = ClampInt(parseInteger(value), 2, 24);
                continue;
            }
        }
        // Worked out again for each line, because a FOOD NAME line moves it on. The lines after a
        // food's name adjust that food.
        FoodType* newest = hatch.foodItemCount > 0 ? &hatch.foodItems[hatch.foodItemCount - 1] : nullptr;
        if (equalNoCase(key, "FOOD NAME")) {
            // With the table full the name is skipped, and the value lines below it go on changing
            // the last food kept.
            if (hatch.foodItemCount >= kMaxFoodItems) continue;
            FoodType& food = hatch.foodItems[hatch.foodItemCount++];
            if (!loadFood(food, value)) {
                file.close();
                ContentErrors::add(formatContentMessage("Can't load food def %s for site %s in outing %s.\n",
                                                        {value, siteFolder, outingFolder}));
                return false;
            }
        } else if (!newest) {
            continue;
        } else if (equalNoCase(key, "LENGTH")) {
            // Replaces the value from food.def in this site's copy only; other sites that use the
            // same food are unaffected.
            newest->length = parseDecimal(value) / 12.0;
        } else if (equalNoCase(key, "WIDTH")) {
            newest->width = parseDecimal(value);
        } else if (equalNoCase(key, "HATCH INTENSITY")) {
            newest->hatchIntensity = parseInteger(value);
        } else if (equalNoCase(key, "FEEDING INTENSITY")) {
            newest->feedingIntensity = parseInteger(value);
        }
    }
    file.close();
    return true;
}

namespace {

// A new group: its species' values, then the group's own defaults, which
// also replace the species' behaviour values.
void StartGroup(FishGroup& group, const Hatch& hatch) {
    // Built once, as a FishGroup carries over two hundred picture strings. The values are copied
    // one by one because assigning the whole object would wipe the name and pictures that
    // loadSpecies has just filled in.
    static const FishGroup kDefaults;
    group.quantity = kDefaults.quantity;
    group.minLength = kDefaults.minLength;
    group.maxLength = kDefaults.maxLength;
    group.spookiness = kDefaults.spookiness;
    group.activity = kDefaults.activity;
    group.selectivity = kDefaults.selectivity;
    group.cruisingSpeed = kDefaults.cruisingSpeed;
    group.cruisingPause = kDefaults.cruisingPause;
    group.depth = kDefaults.depth;
    group.hasOwnPreferences = false;
    // A copy, so a group's own preferences do not change the site's hatch levels or the other
    // groups.
    group.foodPreference = hatch.hatchLevel;
    for (const IntKey& k : kSpeciesIntKeys) {
        // jumpingRate, strength and stamina stay the species' own.
        if (k.field == &FishSpecies::jumpingRate || k.field == &FishSpecies::strength ||
            k.field == &FishSpecies::stamina) {
            continue;
        }
        // With ERRATIC 150 and STRENGTH 150 in the species file, the group starts with erratic 100
        // and strength 150. A line further down in the site's file can still change either.
        group.*k.field = kDefaults.*k.field;
    }
}

}  // namespace

bool loadFishGroups(SiteLife& site, std::string_view outingFolder, std::string_view siteFolder) {
    site.groupCount = 0;
    DefFile file;
    std::string outingPath;
    // Unlike the hatches, this file is required from either the site or the outing.
    if (!OpenSiteOrOuting(file, outingFolder, siteFolder, "fish.def", outingPath)) {
        ContentErrors::add(formatContentMessage("Can't open %s.\n", {outingPath}));
        return false;
    }

    Hatch& hatch = site.hatch;
    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        if (equalNoCase(key, "FOLDER") || equalNoCase(key, "FISH SPECIES FOLDER")) {
            // Past the last group the line starts nothing, and what follows
            // goes on changing the last group.
            if (site.groupCount >= kMaxFishGroups) continue;
            // Counted only once its species has loaded, so that a failed
            // load never leaves a half-made group behind.
            FishGroup& group = site.groups[site.groupCount];
            // Fills only the species part of the slot. The group's own fields may still hold
            // values from an earlier load until StartGroup sets them, so that call must follow.
            if (!loadSpecies(group, value)) {
                file.close();
                ContentErrors::add(
                    formatContentMessage("Site %s in outing %s includes fish %s which can't be loaded.\n",
                                         {siteFolder, outingFolder, value}));
                return false;
            }
            StartGroup(group, hatch);
            ++site.groupCount;
            continue;
        }
        // Value lines above the first folder line have no group to change and are skipped.
        if (site.groupCount == 0) continue;
        FishGroup& group = site.groups[site.groupCount - 1];

        const int type = foodTypeFromKey(key);
        if (type != kNoFoodType) {
            const int preference = ClampInt(parseInteger(value), 0, 100);
            group.hasOwnPreferences = true;
            group.foodPreference[type] = preference;
            // Keeps the highest value of the hatch and all groups: a hatch level of 20 with groups
            // at 60 and 40 ends at 60. Loading the hatches after the groups would undo this.
            hatch.strongestInterest[type] = std::max(hatch.strongestInterest[type], preference);
        } else if (equalNoCase(key, "QUANTITY")) {
            group.quantity = parseInteger(value);
        } else if (equalNoCase(key, "ODDS")) {
            // The group is there with a chance of ODDS in 100.
            const int roll = Rand() % 100;
            // ODDS 30 keeps the group for rolls 0 to 29, 100 always keeps it and 0 never does. A
            // QUANTITY line further down would overwrite the zero, so ODDS has to come after it.
            if (parseInteger(value) <= roll) group.quantity = 0;
        } else if (equalNoCase(key, "MIN LENGTH")) {
            group.minLength = parseDecimal(value) / 12.0;
        } else if (equalNoCase(key, "MAX LENGTH")) {
            group.maxLength = parseDecimal(value) / 12.0;
        } else if (equalNoCase(key, "SPOOKINESS")) {
            group.spookiness = parseInteger(value);
        } else if (equalNoCase(key, "ACTIVITY")) {
            group.activity = parseInteger(value);
        } else if (equalNoCase(key, "SELECTIVITY")) {
            group.selectivity = parseInteger(value);
        } else if (equalNoCase(key, "CRUISING SPEED")) {
            group.cruisingSpeed = parseInteger(value);
        } else if (equalNoCase(key, "CRUISING PAUSE")) {
            group.cruisingPause = parseInteger(value);
        } else if (equalNoCase(key, "DEPTH")) {
            group.depth = parseDecimal(value);
        } else {
            ApplySpeciesInt(group, key, value);
        }
    }
    file.close();
    return true;
}

// ---------------------------------------------------------------------------

void buildSpeciesCatalogue() {
    gCatalogues.speciesCount = 0;
    FishSpecies species;
    for (const std::string& name : ListFolder("fish\\*", ListKind::Folders)) {
        // The limit counts names kept, not folders looked at, so folders that fail to load use up
        // no entry.
        if (gCatalogues.speciesCount >= kMaxSpeciesCatalogue) break;
        if (name == "." || name == "..") continue;
        if (loadSpecies(species, name)) gCatalogues.species[gCatalogues.speciesCount++] = name;
    }
}

void buildFoodCatalogue() {
    gCatalogues.foodCount = 0;
    FoodType food;
    for (const std::string& name : ListFolder("food\\*", ListKind::Folders)) {
        if (gCatalogues.foodCount >= kMaxFoodCatalogue) break;
        // The listing can include these two entries, and loadFood would report each as a food file
        // that can't be opened.
        if (name == "." || name == "..") continue;
        if (loadFood(food, name)) gCatalogues.food[gCatalogues.foodCount++] = name;
    }
}

int speciesCatalogueCount() {
    return gCatalogues.speciesCount;
}

const std::string& speciesCatalogueName(int index) {
    // The reference points into the catalogue, so a rebuild or reset can change the text behind
    // it. Copy the name to keep it longer.
    return index >= 0 && index < gCatalogues.speciesCount ? gCatalogues.species[index] : kEmpty;
}

// The index holds only until the next build or reset, since entries follow the folder listing.
int findSpecies(std::string_view folder) {
    for (int i = 0; i < gCatalogues.speciesCount; ++i) {
        if (equalNoCase(gCatalogues.species[i], folder)) return i;
    }
    return -1;
}

int foodCatalogueCount() {
    return gCatalogues.foodCount;
}

const std::string& foodCatalogueName(int index) {
    return index >= 0 && index < gCatalogues.foodCount ? gCatalogues.food[index] : kEmpty;
}

int findFood(std::string_view folder) {
    for (int i = 0; i < gCatalogues.foodCount; ++i) {
        if (equalNoCase(gCatalogues.food[i], folder)) return i;
    }
    return -1;
}

void resetSpeciesAndFoodCatalogues() {
    gCatalogues.speciesCount = 0;
    gCatalogues.foodCount = 0;
    // Clears the strings too, including those beyond the counts that an earlier, longer build may
    // have left.
    for (auto& s : gCatalogues.species) s.clear();
    for (auto& s : gCatalogues.food) s.clear();
}
