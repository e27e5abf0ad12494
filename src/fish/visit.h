#pragma once
// A visit to one site of an outing: the outing and site being fished, the
// visit's flags, the main current in front of the angler, the picture
// tables of the fishing screen, and the set-up that the fishing screen runs
// on the first frame of every visit (SetUpVisit).
//
// The menus choose the outing (LoadVisitOuting) and begin the visit
// (StartVisit); changing site clears setUpDone and fishCreated so the next
// fishing frame sets the new site up and stocks it afresh.
#include <cstdint>
#include <string_view>

#include "content/outings.h"
#include "content/species.h"
#include "fish/stocking.h"

// The fishing screen's picture set: fixed slots of the image store.
enum : int {
    kPicHandBox = 0,  // the fly box
    kPicChallengeStatus = 1,
    kPicQuitConfirm = 2,
    kPicPointer = 3,
    kPicNet = 4,
    kPicSiteFrame1 = 5,  // the site's water pictures: FRAME 1 .. FRAME 6 in 5 .. 10
    kPicCastGaugeFirst = 11,
    kPicCastGaugeLast = 17,
    kPicTensionFrame = 18,
    kPicTensionBar = 19,
    kPicRodGuide = 20,
    kPicDragMark = 21,
    kPicSelected = 22,
    kPicIndicator = 23,
    kPicFlyCard = 24,
    kPicBigFly = 25,  // the tied fly's enlarged picture
    kPicSpare = 26,
    kFirstVisitPicture = 27,  // hatch, fly and fish pictures go in free slots from here
};

struct VisitImages {
    // One heading table per entry of the site's food list, per fish group
    // (swimming and jumping) and for the tied-on fly. kNoHeadingImage where
    // there is no picture.
    HeadingTable hatch[kMaxFoodItems];
    HeadingTable swim[kMaxFishGroups];
    HeadingTable jump[kMaxFishGroups];
    HeadingTable fly;
    // The slot of each natural's first picture (-1 none) and the average
    // colour of it and of the fly box's flies (the fly appraisal compares them).
    int hatchFirst[kMaxFoodItems];
    uint16_t hatchColour[kMaxFoodItems];
    uint16_t flyBoxColour[6];  // the cells of the fly box page
};

struct Visit {
    // The outing being fished, loaded for a challenge or not, and the site.
    Outing outing;
    bool outingLoaded = false;
    bool challengeMode = false;
    int siteIndex = 0;
    Site site;

    bool setUpDone = false;       // the set-up has run for this visit
    bool fishCreated = false;     // the site has been stocked
    bool firstVisit = false;      // the player's first visit ever: the fish ignore the fly at first
    bool siteLoadFailed = false;  // the fish or hatches did not load; the visit goes on without them
    int landedOnOuting = 0;       // fish landed since the outing was chosen

    // The main current at (0, 15) in front of the angler.
    bool flowRight = false;
    bool flowLeft = false;
    bool flowAway = false;
    bool flowTowards = false;

    VisitImages images;
};

Visit& CurrentVisit();
// Everything back to no outing and no visit (tests).
void ResetVisit();

// Loads outings\<folder>\outing.def as the outing to fish (the challenge
// sites in challenge mode) and goes to its first site. False when it does
// not load.
bool LoadVisitOuting(std::string_view folder, bool challengeMode);

// The main current flags from the current (cx, cy): sideways when
// |cx| > |cy| / 2, else along the view when |cy| > |cx| / 2.
void SetCurrentFlags(Visit& visit, double cx, double cy);

// What the visit needs of the frame loop and the settings writer. Set by the
// app; null entries do nothing (tests).
struct VisitHost {
    // Shows the site-load error text and waits for a key or click (seconds at most).
    uint32_t (*waitForKeyOrClick)(double seconds) = nullptr;
    // Writes the signed-in player's profile and "settings.txt" (0), or
    // "settings.txt" alone (1); after HAS FISHED was switched on.
    int (*writeSettings)(int toSettingsFile) = nullptr;
    // Stops a running force-feedback effect.
    void (*stopForce)() = nullptr;
    // Waits until the mouse buttons are released.
    void (*waitForButtonsUp)() = nullptr;
    // Every screen builds itself again on its next frame and lets its
    // pictures go (the fishing screen: the visit is set up again).
    void (*resetScreens)() = nullptr;
    // A changed resolution or window mode; changed input settings.
    void (*resetDisplay)() = nullptr;
    void (*restartInput)() = nullptr;
    // The help pages, which return to the fishing screen.
    void (*openHelp)() = nullptr;
};
void SetVisitHost(const VisitHost& host);
const VisitHost& CurrentVisitHost();

// The set-up of the first fishing frame of a visit (nothing when the screen
// is not the fishing screen or the set-up is done). A site that does not
// load shows its error, sends the player back to the outing selection and
// leaves setUpDone clear.
void SetUpVisit();

// Loads the tied-on fly's pictures into free image slots with its heading
// table, its enlarged picture (flies\<folder>\big.bmp) into kPicBigFly and
// its colour. Without a fly the table is empty. The fly's earlier
// pictures are released first.
void LoadTiedFlyImages();

// Every screen builds itself again: the host's resetScreens, or without one
// the visit's own part of it (set up again, every picture let go).
void ResetScreensForVisit();

// The image slot of heading entry 0..35 of a natural of the site's food
// list, -1 when it has none (the food module's picture lookup).
int VisitHatchImage(int hatch, int entry);
