#pragma once
// The tying materials: every tying\<name>.ftc that has a tying\<name>.bmp
// beside it, read into one fixed list sorted by description, with the kinds,
// their defaults and the shared list of subtypes the bench groups them by.
#include <cstddef>
#include <string>
#include <string_view>

enum TyingKind : int {
    kTyingHook = 0,
    kTyingThread = 1,
    kTyingTail = 2,
    kTyingBody = 3,
    kTyingRib = 4,
    kTyingWing = 5,
    kTyingHackle = 6,
};
inline constexpr int kTyingKindCount = 7;

// How a layer's width or height is set on the bench.
enum TyingSizeMode : int { kSizePercent = 0, kSizeScale = 1, kSizeFixed = 2 };

// The largest number of materials; more files than this are left unread.
inline constexpr int kMaxTyingMaterials = 250;
// The materials' pictures live in image slots kTyingPictureSlot onwards, one
// per material in reading order, so the bench owns slots
// kTyingPictureSlot .. kTyingPictureSlot + kMaxTyingMaterials - 1 (700..949).
inline constexpr int kTyingPictureSlot = 700;

inline constexpr int kMaxTyingSubtypes = 100;
inline constexpr size_t kMaxSubtypeNameLength = 49;
inline constexpr size_t kMaxMaterialDescriptionLength = 47;
inline constexpr size_t kMaxFtcLineLength = 200;

struct TyingMaterial {
    int kind = kTyingHook;
    std::string description;
    int picture = -1;      // image slot of the material's picture
    int pictureWidth = 0;  // the picture file's own size, which the anchors are in
    int pictureHeight = 0;
    int anchorLeft = 0;
    int anchorRight = 0;
    int anchorY = 0;
    int option1 = 0;
    int option2 = 0;
    bool overlap = false;
    bool translucent = false;
    bool blackout = false;
    int widthMode = kSizePercent;
    int heightMode = kSizePercent;
    int buoyancy = 0;
    int subtype = -1;  // index into the subtype list, or -1
};

// The subtype names, shared by all kinds, in the order first met.
struct TyingSubtypes {
    std::string names[kMaxTyingSubtypes];
    int count = 0;
};

// "Hook" ... "Hackle"; "" for a number that is no kind.
const char* kindName(int kind);
// The kind a TYPE value names (any case), or -1.
int kindFromName(std::string_view name);
// A material of the kind with the kind's defaults, for a picture of the given size.
TyingMaterial defaultMaterial(int kind, int pictureWidth, int pictureHeight);

// Reads one .ftc text for a picture of the given size. The first TYPE line
// makes the material (lines before it are ignored, later TYPE lines too); a
// TYPE that names none of the seven kinds, or no TYPE at all, makes the file
// no material and the result is false. SUBTYPE names are looked up in, and
// added to, the given list.
bool parseTyingMaterialText(std::string_view text, int pictureWidth, int pictureHeight, TyingMaterial& out,
                            TyingSubtypes& subtypes);

// Empties the lists, reads every tying\*.ftc in listing order, loads each
// material's picture and sorts the materials by description.
void loadTyingMaterials();
int materialCount();
// The material at the index, or null outside 0..count-1.
const TyingMaterial* material(int index);
// The subtype's name; "" for an index that is no subtype.
const std::string& subtypeName(int index);
int subtypeCount();
// The distinct subtypes of the materials of the kind, at most max of them,
// sorted by name; their number.
int subtypesOfKind(int kind, int* list, int max);
// Orders two names without regard to case over the length of the shorter one.
bool tyingNameBefore(std::string_view a, std::string_view b);

void resetTyingMaterials();
