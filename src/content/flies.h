#pragma once
// Flies (flies\<fly>\fly.def; stock flies and the tied flies saved in
// folders beginning with a lower-case "c"), the fly catalogue sorted by food
// type, the fly boxes (flies\*.fbx files, or the built-in boxes when there are
// none) and the pages of six flies that the open fly box shows.
//
// The fly catalogue and the fly boxes are process-wide: the catalogue is
// built for a fly filter and kept until freeFlyCatalogue, the box files are
// read once.
#include <array>
#include <string>
#include <string_view>

#include "content/species.h"

inline constexpr int kMaxFlyImages = 36;
inline constexpr int kMaxFlyBoxes = 30;
inline constexpr int kFlyBoxSlots = 6;  // flies on one page of a box

// The fly filter of the settings.
inline constexpr int kFlyFilterAll = 0;
inline constexpr int kFlyFilterStock = 1;
inline constexpr int kFlyFilterTied = 2;

struct FlyPattern {
    std::string name;    // NAME or PATTERN, or the folder name with "_" shown as spaces
    std::string folder;  // under flies\; empty for an empty fly box slot
    std::array<std::string, kMaxFlyImages> images{};  // "flies\<folder>\<file>"
    std::array<int, kMaxFlyImages> imageAngles{};     // degrees 0..359
    int imageCount = 0;
    int type = 0;      // food type number, kNoFoodType when unknown
    int floating = 1;  // 0 sinks, above 0 floats
    double sinkRate = 0;
    int smallestHookNumber = 2;  // never above largestHookNumber
    int largestHookNumber = 24;
    int hookGap = 0;
    int bigHookGap = 0;
};

// One fly box read from a .fbx file.
struct FlyBox {
    bool holdsFloating = false;
    bool holdsSinking = false;
    std::array<bool, kFoodTypeCount> typeAllowed{};  // every type when no line names a known one
    std::string namePattern;                         // upper case, wildcards removed; empty: any name
    bool patternStartsWild = false;                  // the pattern began with "*"
    bool patternEndsWild = false;                    // the pattern ended with "*"
    std::string boxName;
};

// The six cells of a fly box page; a slot whose folder is empty holds no fly.
using FlyBoxSlots = std::array<FlyPattern, kFlyBoxSlots>;

// flies\<folder>\fly.def. A picture whose code does not match its RVC line
// refuses the fly without a message.
bool loadFly(FlyPattern& fly, std::string_view folder);

// Lists and sorts the flies for the filter (kFlyFilterAll, kFlyFilterStock,
// kFlyFilterTied) when the catalogue is empty; otherwise keeps it as it is.
void buildFlyCatalogue(int filter);
// Empties the catalogue so that the next build lists the folder again.
void freeFlyCatalogue();
int flyCatalogueCount();
// Folder and food type of entry i in sorted order ("" and kNoFoodType out of range).
const std::string& flyCatalogueFolder(int index);
int flyCatalogueType(int index);

// Reads the flies\*.fbx files the first time it is called.
void loadFlyBoxes();
// The boxes read from files (0 when the built-in boxes are in use).
int flyBoxFileCount();
// Box i read from a file, nullptr out of range.
const FlyBox* flyBoxFile(int index);

// True when the fly belongs in the box: a built-in box 0..8 or kAllFliesBox
// without box files, the box of that number among the files otherwise. Reads
// the box files first when that has not been done yet.
bool flyInBox(const FlyPattern& fly, int box);
// Fills the six slots with the page of the box for the filter; a negative
// page is the last page of the previous listing, a page past the last shows
// page 0. The result is the page shown.
int flyBoxPage(FlyBoxSlots& slots, int page, int box, int filter);

// "Dry Fly", "Nymph"... of the fly; "Unknown" when it has no type.
std::string_view flyClassName(const FlyPattern& fly);
// The name shown for a food type number; "" for no type.
std::string_view foodTypeDisplayName(int type);

// Empties the catalogue, forgets the box files and the page count (tests).
void resetFlies();
