/*
 * Reads the tying material files into one fixed list and answers lookups on it by index.
 * loadTyingMaterials clears the shared gMaterials, then takes each listed file through its picture
 * size, its text and parseTyingMaterialText, which starts from the kind's defaults and lets later
 * lines override them. Subtype names go into a second list in the same state, and materials refer
 * to them by index, so that list keeps its order while the materials are sorted at the end.
 * Material indexes therefore hold only until the next load.
 */
#include "tying/materials.h"

#include <algorithm>
#include <cctype>

#include "content/def_file.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace {

constexpr const char* kKindNames[kTyingKindCount] = {"Hook", "Thread", "Tail",  "Body",
                                                     "Rib",  "Wing",   "Hackle"};

struct KindDefaults {
    bool overlap, translucent, blackout;
    int widthMode, heightMode, buoyancy;
};

// One row per TyingKind in enum order, fields in the order of KindDefaults. A hackle, for example,
// starts translucent with buoyancy 5, a rib overlapping with buoyancy -1.
constexpr KindDefaults kKindDefaults[kTyingKindCount] = {
    {false, false, false, kSizePercent, kSizePercent, 0},  // hook
    {false, false, false, kSizeScale, kSizePercent, 0},    // thread
    {false, true, false, kSizePercent, kSizePercent, 1},   // tail
    {false, false, false, kSizeScale, kSizePercent, 0},    // body
    {true, false, true, kSizeScale, kSizePercent, -1},     // rib
    {false, true, false, kSizePercent, kSizePercent, 3},   // wing
    {false, true, false, kSizePercent, kSizePercent, 5},   // hackle
};

struct MaterialsState {
    TyingMaterial materials[kMaxTyingMaterials];
    int count = 0;
    TyingSubtypes subtypes;
};

MaterialsState gMaterials;

const std::string kNoName;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool FlagLetter(const std::string& value) {
    return !value.empty() && (value[0] == 'y' || value[0] == 'Y');
}

// Any other word means percent, so a WIDTH line with an unknown value turns a thread's default
// scale into percent rather than leaving it.
int SizeMode(const std::string& value) {
    if (equalNoCase(value, "fixed")) return kSizeFixed;
    if (equalNoCase(value, "scale")) return kSizeScale;
    return kSizePercent;
}

// The subtype's index, added when it is new and the list has room; -1 when full.
int FindOrAddSubtype(TyingSubtypes& subtypes, std::string name) {
    // Cut before the search so that a long name finds its own stored form: two 60-character names
    // alike in their first 49 share one subtype.
    if (name.size() > kMaxSubtypeNameLength) name.resize(kMaxSubtypeNameLength);
    for (int i = 0; i < subtypes.count; ++i)
        if (equalNoCase(subtypes.names[i], name)) return i;
    if (subtypes.count >= kMaxTyingSubtypes) return -1;
    subtypes.names[subtypes.count] = std::move(name);
    return subtypes.count++;
}

// The names compare as equal when one begins with the other, which is no
// strict ordering: an insertion sort stays well defined (and stable) with it,
// where the library sorts may run off the range.
template <typename T, typename Before>
void InsertionSort(T* items, int count, Before before) {
    for (int i = 1; i < count; ++i) {
        T item = std::move(items[i]);
        int j = i;
        while (j > 0 && before(item, items[j - 1])) {
            items[j] = std::move(items[j - 1]);
            --j;
        }
        items[j] = std::move(item);
    }
}

}  // namespace

const char* kindName(int kind) {
    if (kind < 0 || kind >= kTyingKindCount) return "";
    return kKindNames[kind];
}

int kindFromName(std::string_view name) {
    for (int k = 0; k < kTyingKindCount; ++k)
        if (equalNoCase(name, kKindNames[k])) return k;
    return -1;
}

// Anchors are pixel positions inside the picture. A 60 x 40 picture gives left 0, right 59 and Y
// 20, but a wing gets Y 39, its bottom row. An unknown kind returns the struct's plain defaults,
// with kind still kTyingHook and sizes 0.
TyingMaterial defaultMaterial(int kind, int pictureWidth, int pictureHeight) {
    TyingMaterial m;
    if (kind < 0 || kind >= kTyingKindCount) return m;
    const KindDefaults& d = kKindDefaults[kind];
    m.kind = kind;
    m.pictureWidth = pictureWidth;
    m.pictureHeight = pictureHeight;
    m.anchorLeft = 0;
    m.anchorRight = pictureWidth - 1;
    m.anchorY = kind == kTyingWing ? pictureHeight - 1 : pictureHeight / 2;
    m.overlap = d.overlap;
    m.translucent = d.translucent;
    m.blackout = d.blackout;
    m.widthMode = d.widthMode;
    m.heightMode = d.heightMode;
    m.buoyancy = d.buoyancy;
    return m;
}

bool parseTyingMaterialText(std::string_view text, int pictureWidth, int pictureHeight, TyingMaterial& out,
                            TyingSubtypes& subtypes) {
    bool typed = false;
    std::string line, key, value;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // A longer line keeps its first characters; the rest of it is dropped.
        line.assign(text.substr(pos, std::min(end - pos, kMaxFtcLineLength)));
        pos = end + 1;
        trimNonPrintable(line);
        if (!splitKeyValue(line, key, value)) continue;

        if (equalNoCase(key, "TYPE")) {
            if (typed) continue;
            const int kind = kindFromName(value);
            // Neither out nor subtypes has been touched at this point, so a rejected file leaves
            // no stray subtype behind.
            if (kind < 0) return false;
            // Replaces the whole of out, so it has to come before the other keys; a second TYPE is
            // skipped above because it would wipe what was read since.
            out = defaultMaterial(kind, pictureWidth, pictureHeight);
            typed = true;
            continue;
        }
        if (!typed) continue;

        if (equalNoCase(key, "DESCRIPTION")) {
            out.description = value.substr(0, kMaxMaterialDescriptionLength);
        } else if (equalNoCase(key, "ANCHOR LEFT")) {
            out.anchorLeft = parseInteger(value);
        } else if (equalNoCase(key, "ANCHOR RIGHT")) {
            out.anchorRight = parseInteger(value);
        } else if (equalNoCase(key, "ANCHOR Y")) {
            out.anchorY = parseInteger(value);
        } else if (equalNoCase(key, "OPTION1")) {
            out.option1 = parseInteger(value);
        } else if (equalNoCase(key, "OPTION2")) {
            out.option2 = parseInteger(value);
        } else if (equalNoCase(key, "SUBTYPE")) {
            out.subtype = FindOrAddSubtype(subtypes, value);
        } else if (equalNoCase(key, "OVERLAP")) {
            out.overlap = FlagLetter(value);
        } else if (equalNoCase(key, "TRANSLUCENT")) {
            out.translucent = FlagLetter(value);
        } else if (equalNoCase(key, "BLACKOUT")) {
            out.blackout = FlagLetter(value);
        } else if (equalNoCase(key, "WIDTH")) {
            out.widthMode = SizeMode(value);
        } else if (equalNoCase(key, "HEIGHT")) {
            out.heightMode = SizeMode(value);
        } else if (equalNoCase(key, "BOUYANCY")) {
            // The key is matched in this spelling only; a BUOYANCY line is passed over and the
            // kind's default stays.
            out.buoyancy = parseInteger(value);
        }
    }
    return typed;
}

// "Wool" and "wool red" count as equal, since nothing differs within the first four characters,
// and the result is false both ways round. The unsigned comparison puts bytes above 127 after the
// ASCII letters.
bool tyingNameBefore(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return false;
}

void resetTyingMaterials() {
    for (int i = 0; i < gMaterials.count; ++i) gMaterials.materials[i] = TyingMaterial{};
    gMaterials.count = 0;
    for (int i = 0; i < gMaterials.subtypes.count; ++i) gMaterials.subtypes.names[i].clear();
    gMaterials.subtypes.count = 0;
}

void loadTyingMaterials() {
    resetTyingMaterials();
    for (int slot = kTyingPictureSlot; slot < kTyingPictureSlot + kMaxTyingMaterials; ++slot) FreeImage(slot);

    std::string text;
    for (const std::string& name : ListFolder("tying\\*.ftc", ListKind::Files)) {
        if (gMaterials.count >= kMaxTyingMaterials) break;
        const std::string base = "tying\\" + name.substr(0, name.size() - 4);
        const std::string picture = base + ".bmp";
        int width = 0, height = 0;
        // The size is read first because the default anchors are worked out from it; without a
        // readable picture the file is skipped.
        if (!ReadPictureSize(picture.c_str(), width, height)) continue;
        if (!ReadWholeFile(base + name.substr(name.size() - 4), text)) continue;

        // Filled in place, but the entry is part of the list only once count is raised, so a
        // rejected file leaves both entry and slot to the next one.
        TyingMaterial& m = gMaterials.materials[gMaterials.count];
        if (!parseTyingMaterialText(text, width, height, m, gMaterials.subtypes)) {
            m = TyingMaterial{};
            continue;
        }
        // The slot is stored in the material because its index changes in the sort: the third
        // material accepted keeps slot 702 wherever it ends up.
        m.picture = kTyingPictureSlot + gMaterials.count;
        if (RegisterImage(m.picture, picture.c_str(), m.picture, 1)) LoadImage(m.picture);
        ++gMaterials.count;
    }

    InsertionSort(gMaterials.materials, gMaterials.count, [](const TyingMaterial& a, const TyingMaterial& b) {
        return tyingNameBefore(a.description, b.description);
    });
}

int materialCount() {
    return gMaterials.count;
}

const TyingMaterial* material(int index) {
    if (index < 0 || index >= gMaterials.count) return nullptr;
    return &gMaterials.materials[index];
}

const std::string& subtypeName(int index) {
    if (index < 0 || index >= gMaterials.subtypes.count) return kNoName;
    return gMaterials.subtypes.names[index];
}

int subtypeCount() {
    return gMaterials.subtypes.count;
}

int subtypesOfKind(int kind, int* list, int max) {
    if (!list || max <= 0) return 0;
    int found = 0;
    // The limit applies while collecting, in description order, so with max 2 and three subtypes
    // the result is the first two met, then sorted, not the first two by name.
    for (int i = 0; i < gMaterials.count && found < max; ++i) {
        const TyingMaterial& m = gMaterials.materials[i];
        if (m.kind != kind || m.subtype < 0) continue;
        // Looks only at the part filled so far; the rest of the caller's array may be
        // uninitialised.
        if (std::find(list, list + found, m.subtype) != list + found) continue;
        list[found++] = m.subtype;
    }
    InsertionSort(list, found, [](int a, int b) { return tyingNameBefore(subtypeName(a), subtypeName(b)); });
    return found;
}
