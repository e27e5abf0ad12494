#pragma once
// Outings and sites: the catalogue of fishing destinations under outings\,
// the loading of one outing and one of its sites for a visit or a
// challenge, and the content validation that removes broken outings from
// the catalogue and fills the content-error text.
//
// outings\<outing>\outing.def names the outing's sites (SITE FOLDER, or
// CHALLENGE SITE FOLDER for the timed challenge), its menu pictures, texts
// and ambience; outings\<outing>\<site>\site.def gives each site its water
// pictures, sounds and the codes of its fish, hatch, factor and map files.
// The loaders add one message to the content errors and return false on
// every failure; they never stop the program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/species.h"

inline constexpr int kMaxOutingSites = 100;
inline constexpr int kMaxRandomSounds = 100;
inline constexpr int kMaxOutingRows = 1000;
inline constexpr int kMaxSiteFrames = 6;
// Names and descriptions hold 99 characters, paths built from values 259;
// longer values are cut.
inline constexpr size_t kMaxContentNameLength = 99;
inline constexpr size_t kMaxContentPathLength = 259;
// The factor files' value when a site and its outing have none.
inline constexpr int kDefaultSiteFactor = 100;
// The horizon row for a 1024-pixel-wide screen when a site has no horizon.txt.
inline constexpr int kDefaultHorizon = 22;

struct RandomSound {
    std::string fileName;     // in sounds\.
    int averageInterval = 0;  // 0: never plays
    int minVolume = 50;
    int maxVolume = 100;
};

struct Outing {
    std::string folder;  // the folder under outings\ that identifies it
    std::string name;    // NAME, else the folder name with "_" shown as spaces
    std::string desc1;
    std::string desc2;
    // The normal menu pictures, or the challenge ones when loaded for a challenge.
    std::string menuImage;
    std::string highlightMenuImage;
    int month = 0;
    int day = 0;
    // SITE FOLDER lines (CHALLENGE SITE FOLDER in challenge mode), in order.
    std::array<std::string, kMaxOutingSites> sites;
    int siteCount = 0;
    // Every site the file would have added, also those beyond the table's
    // end (which are not kept); validation refuses an outing with more than
    // kMaxOutingSites.
    int listedSiteCount = 0;
    double waterClarity = 0.0;
    std::string soundLoop;
    std::array<RandomSound, kMaxRandomSounds> randomSounds;
    int randomSoundCount = 0;
    int animationSpeed = 100;
    // A CHALLENGE SITE FOLDER line, in either mode: the outing has a
    // challenge, which must then load in challenge mode.
    bool listsChallengeSites = false;
    bool customOuting = false;  // a plain outing.def with CUSTOM_OUTING = TRUE: no codes compared
    bool noCheating = false;    // SITE FOLDER = NO CHEATING
    bool keepCruisingFishClose = false;
};

struct Site {
    std::string folder;  // from the outing's site list
    std::string menuImage;
    std::string highlightMenuImage;
    // FRAME 1 IMAGE NAME ... FRAME 6 IMAGE NAME at indexes 0..5.
    std::array<std::string, kMaxSiteFrames> frameImages;
    int frameCount = 3;  // raised to 4, 5 or 6 by FRAME 4, 5 or 6 IMAGE NAME
    double waterClarity = 0.0;
    std::string soundLoop;  // the outing's when it has one, else "sil.wav"
    // The site's own random sounds first, then the outing's.
    std::array<RandomSound, kMaxRandomSounds> randomSounds;
    int randomSoundCount = 0;
    int animationSpeed = 100;
    int currentFactor = kDefaultSiteFactor;
    int depthFactor = kDefaultSiteFactor;
    // Filled by loadHatches and loadFishGroups.
    SiteLife life;
};

// One row of the outing catalogue shown by the outing selection.
struct OutingEntry {
    std::string folder;
    std::string menuImage;
    std::string highlightMenuImage;
    std::string name;
    std::string desc1;
    std::string desc2;
    bool challenge = false;  // the outing lists challenge sites: the challenge selection offers it
};

// Fills the outing from outings\<folder>\outing.def. In challenge mode the
// outing is made of its challenge sites with the challenge menu pictures.
// With allSites (validation) every site of both kinds is listed once.
bool loadOuting(Outing& outing, std::string_view folder, bool challengeMode, bool allSites);
// Fills the site at index of the loaded outing's site list: its site.def,
// hatches, fish groups and factors. The factors are handed to the site maps.
bool loadSite(Site& site, const Outing& outing, int index);
// Lists outings\ into rows (at most kMaxOutingRows and the spans' sizes); an
// outing that does not load gives a "New outing." row. Each row says whether
// its outing lists challenge sites. With a species folder
// (not empty) only outings where that species lives are kept. Every flag is
// set to 0. The result is the number of rows.
int buildOutingCatalogue(std::span<OutingEntry> rows, std::span<int> flags, std::string_view species);
// True when a fish group of any of the outing's sites is of that species.
bool outingHasSpecies(const Outing& outing, std::string_view species);
// Loads every outing with all its sites and removes the row of each one that
// fails (rows after it move up; count decreases); an outing that lists
// challenge sites must also load in challenge mode. The content-error text
// when anything was found, else null. Stops at once when a key is held.
const std::string* validateContent(std::span<OutingEntry> rows, int& count);

// The horizon row handed to the projection: the integer in the first ten
// characters of outings\<outing>\<site>\horizon.txt (kDefaultHorizon without
// the file), scaled from 1024 pixels to the screen width.
int horizonRow(std::string_view outingFolder, std::string_view siteFolder, int screenWidth);

// Validation stops when this reports a key held down (the game passes the
// keyboard; null, the default, never stops).
struct OutingsHooks {
    bool (*anyKeyHeld)() = nullptr;
};
void SetOutingsHooks(const OutingsHooks& hooks);
// No hooks (tests).
void ResetOutingsState();
