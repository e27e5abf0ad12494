/*
 * Loads flies from their folders under flies\, keeps a sorted catalogue of them, and lists them
 * page by page for a fly box. The catalogue holds just folder and type; a page listing loads each
 * fly again and asks flyInBox whether it belongs. Boxes come from the .fbx files when at least one
 * was read, otherwise from the food type table. Catalogue, boxes and the last match count live in
 * gFlies and last between calls, so a new filter takes effect only after freeFlyCatalogue, and
 * changed box files only after resetFlies.
 */
#include "content/flies.h"

#include <algorithm>
#include <vector>

#include "content/content_errors.h"
#include "content/def_file.h"
#include "content/validation.h"
#include "platform/files.h"

namespace {

constexpr size_t kNameLimit = 99;

struct FlyCatalogueEntry {
    std::string folder;
    int type = kNoFoodType;
};

struct FliesState {
    std::vector<FlyCatalogueEntry> catalogue;  // sorted by food type, then folder
    // Set even when no box file was found, so the folder is searched once and not on every
    // flyInBox call.
    bool boxesLoaded = false;
    std::array<FlyBox, kMaxFlyBoxes> boxes{};
    int boxCount = 0;
    int previousMatchCount = 0;  // flies the last page listing found in its box
    FlyPattern scratch;          // the fly being looked at while a page is listed
    FlyBoxSlots firstPage{};     // shown instead when the page asked for is past the end
};
FliesState gFlies;

// Gives flyCatalogueFolder something lasting to refer to when the index is out of range.
const std::string kEmpty;

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

std::string FlyPath(std::string_view folder, std::string_view file) {
    std::string path = "flies\\";
    path += folder;
    path += '\\';
    path += file;
    return path;
}

// Folder names compared without case; where one is the start of the other
// the shorter comes first, which is also how the folder listing orders them.
bool FolderBefore(const std::string& a, const std::string& b) {
    const size_t len = std::min(a.size(), b.size());
    for (size_t i = 0; i < len; ++i) {
        // Compared as unsigned so that characters above 127 sort after the ASCII ones whether or
        // not plain char is signed.
        const unsigned char ca = static_cast<unsigned char>(UpperAscii(a[i]));
        const unsigned char cb = static_cast<unsigned char>(UpperAscii(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

// A lower-case "c" at the start marks a tied fly, and case matters here: "cAdams" is tied,
// "Caddis" is stock. A filter value other than these two keeps both sorts.
bool KeptByFilter(const std::string& folder, int filter) {
    const bool tied = !folder.empty() && folder[0] == 'c';
    if (filter == kFlyFilterStock) return !tied;
    if (filter == kFlyFilterTied) return tied;
    return true;
}

// The box pattern was put in upper case when it was read, so only the fly name is converted here.
// "*ant*" is stored as "ANT" with both ends wild and matches "Black Ant"; "ant*" does not. A "*"
// inside the pattern is an ordinary character.
bool NameMatches(const FlyBox& box, std::string_view flyName) {
    if (box.namePattern.empty()) return true;
    const std::string name = UpperCase(flyName);
    const std::string& text = box.namePattern;
    if (box.patternStartsWild && box.patternEndsWild) return name.find(text) != std::string::npos;
    if (box.patternStartsWild) return name.size() >= text.size() && name.ends_with(text);
    if (box.patternEndsWild) return name.starts_with(text);
    return name == text;
}

bool ReadFlyBox(FlyBox& box, const std::string& path) {
    DefFile file;
    if (!file.openRead(path)) return false;
    // The box is reset only once the file is open; a failed open leaves the caller's box as it
    // was.
    box = FlyBox{};
    bool anyKnownType = false;
    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        if (equalNoCase(key, "FLOATING")) {
            box.holdsFloating = parseFlagLetter(value);
        } else if (equalNoCase(key, "SINKING")) {
            box.holdsSinking = parseFlagLetter(value);
        } else if (key == "FOOD_TYPE") {
            // Written in upper case only: other spellings are not this key.
            const int type = foodTypeFromKey(value);
            if (type != kNoFoodType) {
                // FOOD_TYPE lines add up, one type per line, whereas a repeated FLY_NAME or
                // BOX_NAME replaces the earlier one.
                box.typeAllowed[type] = true;
                anyKnownType = true;
            }
        } else if (key == "FLY_NAME") {
            std::string_view pattern = value;
            // Both flags are cleared first so that a second FLY_NAME line does not inherit the
            // wildcards of the one before. A lone "*" leaves an empty pattern, which matches every
            // name.
            box.patternStartsWild = box.patternEndsWild = false;
            if (!pattern.empty() && pattern.front() == '*') {
                box.patternStartsWild = true;
                pattern.remove_prefix(1);
            }
            if (!pattern.empty() && pattern.back() == '*') {
                box.patternEndsWild = true;
                pattern.remove_suffix(1);
            }
            box.namePattern = UpperCase(pattern);
        } else if (equalNoCase(key, "BOX_NAME")) {
            box.boxName = value;
        }
    }
    file.close();
    // A box that names no known food type does not restrict by type; without this it would hold
    // nothing.
    if (!anyKnownType) box.typeAllowed.fill(true);
    return true;
}

}  // namespace

// Resets the fly first, then fills it line by line, so a failed load still has the folder and a
// display name, and perhaps some values. The folder text must not be a view into the fly being
// loaded, because the reset would clear it. A fly that cannot be opened is reported to
// ContentErrors.
bool loadFly(FlyPattern& fly, std::string_view folder) {
    fly = FlyPattern{};
    fly.folder = folder;
    // Stands in until a NAME or PATTERN line replaces it: folder "Elk_Hair" shows as "Elk Hair".
    fly.name = std::string(folder.substr(0, kNameLimit));
    displayNameFromFolder(fly.name);
    const std::string path = FlyPath(folder, "fly.def");
    DefFile file;
    if (!isContentFolderName(folder) || !file.openRead(path)) {
        ContentErrors::add(formatContentMessage("Can't open %s.\n", {path}));
        return false;
    }

    // The RVC line checks the picture named last, also one beyond the table.
    std::string lastImagePath;
    int lastImage = -1;
    std::string line, key, value;
    while (!file.atEnd()) {
        if (!file.readLine(line, true)) break;
        if (!splitKeyValue(line, key, value)) continue;
        if (equalNoCase(key, "NAME") || equalNoCase(key, "PATTERN")) {
            fly.name = value.substr(0, kNameLimit);
        } else if (equalNoCase(key, "IMAGE NAME")) {
            lastImagePath = FlyPath(folder, value);
            lastImage = appendPicture(fly.images, fly.imageCount, lastImagePath);
        } else if (equalNoCase(key, "IMAGE ANGLE")) {
            // An angle belongs to the IMAGE NAME line before it. With no picture yet, or one that
            // got no place in the table, lastImage is negative and the angle is skipped.
            if (lastImage >= 0) fly.imageAngles[lastImage] = normaliseAngle(parseInteger(value));
        } else if (equalNoCase(key, "RVC")) {
            // The order of lines counts: the code is compared with the picture named so far, and
            // before any IMAGE NAME line the expected value is 0.
            const int32_t code = lastImagePath.empty() ? 0 : validationCode(lastImagePath);
            if (parseInteger(value) != code) {
                // A fly whose pictures were swapped is refused without a word.
                file.close();
                return false;
            }
        } else if (equalNoCase(key, "TYPE")) {
            fly.type = foodTypeFromKey(value);
        } else if (equalNoCase(key, "FLOATING")) {
            fly.floating = parseInteger(value);
        } else if (equalNoCase(key, "SINK RATE")) {
            fly.sinkRate = parseDecimal(value);
        } else if (equalNoCase(key, "SMALLEST SIZE") || equalNoCase(key, "LARGEST SIZE")) {
            (equalNoCase(key, "SMALLEST SIZE") ? fly.smallestHookNumber : fly.largestHookNumber) =
                parseInteger(value);
            if (fly.smallestHookNumber > fly.largestHookNumber) {
                std::swap(fly.smallestHookNumber, fly.largestHookNumber);
            }
        } else if (equalNoCase(key, "HOOK GAP")) {
            fly.hookGap = parseInteger(value);
        } else if (equalNoCase(key, "BIG HOOK GAP")) {
            fly.bigHookGap = parseInteger(value);
        }
    }
    file.close();
    return true;
}

// ---------------------------------------------------------------------------

void buildFlyCatalogue(int filter) {
    // A filled catalogue is kept as it is, whatever filter is passed now. An empty one is built
    // again on each call.
    if (!gFlies.catalogue.empty()) return;
    FlyPattern& fly = gFlies.scratch;
    for (const std::string& name : ListFolder("flies\\*", ListKind::Folders)) {
        if (name == "." || name == ".." || !KeptByFilter(name, filter)) continue;
        // A fly that cannot be read has no type and goes to the end.
        const int type = loadFly(fly, name) ? fly.type : kNoFoodType;
        gFlies.catalogue.push_back({name, type});
    }
    // Sorting by type first puts flies of one food type side by side in the page listing, which
    // walks the catalogue in this order.
    std::stable_sort(gFlies.catalogue.begin(), gFlies.catalogue.end(),
                     [](const FlyCatalogueEntry& a, const FlyCatalogueEntry& b) {
                         if (a.type != b.type) return a.type < b.type;
                         return FolderBefore(a.folder, b.folder);
                     });
}

// Leaves the last match count alone, so a negative page in flyBoxPage still goes by the listing
// made before this call.
void freeFlyCatalogue() {
    gFlies.catalogue.clear();
}

int flyCatalogueCount() {
    return static_cast<int>(gFlies.catalogue.size());
}

// The reference points into the catalogue and is good only until the catalogue is freed or reset.
const std::string& flyCatalogueFolder(int index) {
    return index >= 0 && index < flyCatalogueCount() ? gFlies.catalogue[index].folder : kEmpty;
}

int flyCatalogueType(int index) {
    return index >= 0 && index < flyCatalogueCount() ? gFlies.catalogue[index].type : kNoFoodType;
}

// ---------------------------------------------------------------------------

void loadFlyBoxes() {
    if (gFlies.boxesLoaded) return;
    gFlies.boxesLoaded = true;
    gFlies.boxCount = 0;
    for (const std::string& name : ListFolder("flies\\*.fbx", ListKind::Files)) {
        // Keeps the index below within the array; box files beyond the limit are ignored.
        if (gFlies.boxCount >= kMaxFlyBoxes) break;
        const std::string path = "flies\\" + name;
        // Reads straight into the next free place and counts it only on success. An unreadable
        // file therefore leaves no gap, and the boxes after it move up by one number.
        if (ReadFlyBox(gFlies.boxes[gFlies.boxCount], path)) {
            ++gFlies.boxCount;
        } else {
            ContentErrors::add(formatContentMessage("Can't open %s.\n", {path}));
        }
    }
}

int flyBoxFileCount() {
    return gFlies.boxCount;
}

const FlyBox* flyBoxFile(int index) {
    return index >= 0 && index < gFlies.boxCount ? &gFlies.boxes[index] : nullptr;
}

// Works in two ways. Without box files, box is a number from the food type table, and kAllFliesBox
// takes every fly. With box files, box is an index into them, kAllFliesBox has no special meaning,
// and a fly must pass the floating or sinking flag, the type and the name pattern.
bool flyInBox(const FlyPattern& fly, int box) {
    loadFlyBoxes();
    const bool floats = fly.floating > 0;
    if (gFlies.boxCount == 0) {
        if (box == kAllFliesBox) return true;
        const FoodTypeInfo* info = foodTypeInfo(fly.type);
        if (!info) return false;
        int flyBox = info->box;
        // Sinking terrestrials belong with the wet flies, floating wet-fly
        // types with the other dries.
        if (!floats && flyBox == 4) {
            flyBox = 8;
        } else if (floats && flyBox == 8) {
            flyBox = 6;
        }
        return flyBox == box;
    }
    const FlyBox* file = flyBoxFile(box);
    if (!file) return false;
    if (floats ? !file->holdsFloating : !file->holdsSinking) return false;
    // The range is checked before the type is used as an index. A fly whose type is out of range
    // is in no box file, even one that allows all types.
    if (fly.type < 0 || fly.type >= kFoodTypeCount || !file->typeAllowed[fly.type]) return false;
    return NameMatches(*file, fly.name);
}

// Fills slots with one page of the box's flies and returns the page really shown, which the caller
// must go on with because it can differ from the one asked for. Cells without a fly are left as
// blank patterns.
int flyBoxPage(FlyBoxSlots& slots, int page, int box, int filter) {
    buildFlyCatalogue(filter);
    for (FlyPattern& slot : slots) slot = FlyPattern{};
    for (FlyPattern& slot : gFlies.firstPage) slot = FlyPattern{};
    // A negative page asks for the last one, worked out from the previous listing: 13 flies in
    // pages of 6 give (13 - 1) / 6 = 2, the third page. With no flies, -1 / 6 is cut to 0.
    if (page < 0) page = (gFlies.previousMatchCount - 1) / kFlyBoxSlots;
    if (page < 0) page = 0;

    FlyPattern& fly = gFlies.scratch;
    // Pages are counted in flies, so a page past the last is caught before
    // the product can overflow.
    const long long first = static_cast<long long>(page) * kFlyBoxSlots;
    long long matching = 0;
    // The loop runs to the end even when the page is full, since the total is needed for the check
    // below and for the next negative page.
    for (const FlyCatalogueEntry& entry : gFlies.catalogue) {
        if (!loadFly(fly, entry.folder) || !flyInBox(fly, box)) continue;
        if (matching < kFlyBoxSlots) gFlies.firstPage[matching] = fly;
        // For page 2 first is 12, so matches 12 to 17 go to cells 0 to 5.
        if (matching >= first && matching < first + kFlyBoxSlots) slots[matching - first] = fly;
        ++matching;
    }
    gFlies.previousMatchCount = static_cast<int>(matching);
    // With 12 matches page 2 starts at 12 and holds nothing, so the first page, collected in the
    // same pass, is shown and 0 is returned.
    if (page > 0 && first >= matching) {
        slots = gFlies.firstPage;
        page = 0;
    }
    return page;
}

// ---------------------------------------------------------------------------

std::string_view flyClassName(const FlyPattern& fly) {
    const FoodTypeInfo* info = foodTypeInfo(fly.type);
    if (!info) return "Unknown";
    // Emergers fished below the surface are wet flies.
    if ((fly.type == foodTypeFromKey("MAYFLY_EMERGER") || fly.type == foodTypeFromKey("MIDGE_EMERGER")) &&
        fly.sinkRate > 0) {
        return "Wet Fly";
    }
    return info->flyClass;
}

std::string_view foodTypeDisplayName(int type) {
    const FoodTypeInfo* info = foodTypeInfo(type);
    return info ? info->displayName : std::string_view();
}

// Makes the next use read catalogue and boxes from disk again. The scratch fly and the first page
// need no clearing, as both are reset before they are filled.
void resetFlies() {
    gFlies.catalogue.clear();
    gFlies.boxesLoaded = false;
    gFlies.boxCount = 0;
    for (FlyBox& b : gFlies.boxes) b = FlyBox{};
    gFlies.previousMatchCount = 0;
}
