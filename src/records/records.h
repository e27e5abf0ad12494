#pragma once
// The records of landed fish: the top ten of every species and every
// outing (a challenge top ten by score for challenge outings), and the
// player's own best per species and per outing. Record files are written
// scrambled and read back with the definition-file reader; a file that is
// missing or unreadable is an empty list or record.
#include <array>
#include <string>
#include <string_view>

#include "records/catch_record.h"

inline constexpr int kTopTenSize = 10;
inline constexpr int kNotPlaced = 10;

struct TopTenEntry {
    int whole = 0;
    int hundredths = 0;
    int skill = 0;
    std::string angler;       // 26 characters at most
    std::string speciesName;  // outing lists; 82 characters at most
    std::string outingName;   // species lists; 82 characters at most
};

struct TopTenList {
    int count = 0;
    bool challenge = false;
    std::array<TopTenEntry, kTopTenSize> entries{};
};

struct PersonalRecord {
    int whole = 0;
    int hundredths = 0;
    int skill = 0;
    std::string flyName;
    std::string outingName;   // species records
    std::string speciesName;  // outing records
    int siteIndex = 0;
    int rodWeight = 0;
    int rodLength = 0;
    int leaderX = 0;
    int splitShot = 0;
    int indicatorDistance = 0;
    int valueWhole = 0;
    std::string angler;
};

// Reading and writing; the player is GameSettings().playerName. A read
// fills the list or record (empty when the file is missing, unreadable or
// not the player's) and is true when it found entries or a record. A write
// is true when the file was written. Folder names must name one folder
// (isContentFolderName); any other name reads as empty and writes nothing,
// as does a player whose file name would be one of the top-ten files.
bool readSpeciesTopTen(std::string_view speciesFolder, TopTenList& list);
bool writeSpeciesTopTen(std::string_view speciesFolder, const TopTenList& list);
bool readOutingTopTen(std::string_view outingFolder, TopTenList& list, bool challenge);
bool writeOutingTopTen(std::string_view outingFolder, const TopTenList& list, bool challenge);
bool readSpeciesRecord(std::string_view speciesFolder, PersonalRecord& record);
bool writeSpeciesRecord(std::string_view speciesFolder, const PersonalRecord& record);
bool readOutingRecord(std::string_view outingFolder, PersonalRecord& record, bool challenge);
bool writeOutingRecord(std::string_view outingFolder, const PersonalRecord& record, bool challenge);

// Where a catch went.
struct CatchPlaces {
    int speciesPlace = kNotPlaced;  // 0..9, kNotPlaced
    bool newSpeciesRecord = false;
    int outingPlace = kNotPlaced;
    bool newOutingRecord = false;
};
// Ranks the value (whole, hundredths) into the lists of the catch's species
// (not in a challenge) and outing, and the player's records, and writes
// what changed. The catch gives the species, outing, fly and tackle; the
// entries take the player's name and skill from GameSettings().
CatchPlaces recordCatch(int whole, int hundredths, const LandedFish& catchDetails, bool challenge);

// The place a value takes in a list: the first entry it beats; after the
// last when none is beaten and there is room; else kNotPlaced.
int insertionPlace(const TopTenList& list, int whole, int hundredths);

// The line of a landed fish or a finished challenge, appended to
// "score_log.txt" and "score_log_chat.txt" and written as the only line of
// "last_catch.txt".
bool logScoreLine(std::string_view line);
// The catch line of a landed fish with its code: "Fish: %d.%02d inch %s
// from %s; Code: %s\n". Written only when the code differs from the last
// code logged; never in cheat mode.
bool logCatch(const LandedFish& fish, const std::string& code);
// The score code of a landed fish: its species folder, length, fly folder,
// tackle and skill, and its outing folder. Every call draws a new key, so
// form it once per catch and hand that code to logCatch.
std::string CatchCode(const LandedFish& fish);

// The player's part of a record file name: PlayerFileName of the name (no
// spaces, so 'Joe Smith' and 'JoeSmith' share one file); "" for a name that
// would clash with the top-ten files.
std::string RecordPlayerFileName(std::string_view playerName);

// Forgets the last code logged (tests).
void ResetRecordsState();
