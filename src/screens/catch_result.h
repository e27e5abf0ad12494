#pragma once
// The landed-fish page: it takes the fish the fight hands over, records it
// in the species and outing lists, logs its score code, lets the guide
// comment on the catch and shows the fish with its record banner. OK goes
// back to fishing (the next challenge site, or the challenge result after
// the last); the two records buttons open the records of the species and
// of the outing.
#include <string>

#include "content/species.h"
#include "records/catch_record.h"
#include "records/records.h"

// Button numbers.
enum : int {
    kCatchOkButton = 0,
    kCatchSpeciesRecordsButton = 1,
    kCatchOutingRecordsButton = 2,
    kCatchLoadingButton = 3
};

// Registers the landed-fish receiver (and everything the three record
// pages need of the modules below them).
void ConnectRecordPages();

// The receiver: keeps the fish for the page, which records it when it
// opens.
void ReceiveLandedFish(const LandedFish& fish);

// The state machine's routines for the page.
void CatchResultInput();
void CatchResultDraw();

// What the page shows for the catch it last handled.
struct CatchResultView {
    bool handled = false;  // a landed fish has been recorded
    LandedFish fish;
    CatchPlaces places;
    const char* banner = nullptr;  // null when the catch made no list or record
    std::string title;             // "12.34 inch Brown Trout"
    std::string caughtPicture;     // "" when the species has none
    std::string code;              // the catch's score code
    bool logged = false;           // the catch line went into the score logs
};
const CatchResultView& CurrentCatchResult();

// The banner picture for where a catch went; null for none.
const char* CatchBanner(const CatchPlaces& places);
// The caught picture whose length is nearest the whole inches, ties drawn
// at random; -1 when the species has none.
int NearestCaughtImage(const FishSpecies& species, int wholeInches);

// The fish landed last in this run (the challenge result records the fish
// that completed a challenge); null before the first.
const LandedFish* LastLandedFish();

// What the guide's catch comments remember of the outing: the fish landed,
// the longest, the game time of the last. They start afresh with the first
// fish of every outing; the outing selection may also clear them.
struct CatchStatistics {
    int landed = 0;
    int longestHundredths = 0;              // in hundredths of an inch
    double secondsSinceLastCatch = 3600.0;  // at the last catch
    double lastCatchClock = -1.0;           // game clock of the last catch; below 0 before it
};
const CatchStatistics& CurrentCatchStatistics();
void ResetCatchStatistics();

// No fish waiting, nothing shown, no statistics (tests).
void ResetCatchResultState();
