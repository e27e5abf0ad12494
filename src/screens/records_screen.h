#pragma once
// The records screen: the top ten and the player's own record of every
// species (species mode) and of every outing, normal and challenge (outing
// mode), one position at a time, with a picture of the fish or the water
// beside the text. The menus, the challenge page and the result pages open
// it on a mode (and on a species or outing) and say where it returns to.
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

enum : int { kRecordsSpeciesMode = 0, kRecordsOutingMode = 1 };

// Opens the records in a mode at the position it had last time.
void SetRecordsMode(int mode);
int RecordsMode();
// Species mode on one species; outing mode on one outing's normal or
// challenge lists. The position is found when the screen sets itself up.
void OpenRecordsForSpecies(std::string_view speciesFolder);
void OpenRecordsForOuting(std::string_view outingFolder, bool challenge);

// Button numbers.
enum : int {
    kRecordsOkButton = 0,
    kRecordsPreviousButton = 1,
    kRecordsNextButton = 2,
    kRecordsModeButton = 3
};

// The state machine's routines.
void RecordsInput();
void RecordsDraw();

// One position of the outing mode: an outing's normal lists, or its
// challenge lists.
struct RecordsOutingPosition {
    std::string folder;
    std::string name;
    bool challenge = false;
};
// Lists the positions of both modes afresh: the species of the species
// catalogue (built when empty), and every outing that loads with a site,
// followed by its challenge when it loads with a challenge site.
void BuildRecordsPositions();
int RecordsSpeciesCount();
int RecordsOutingCount();
const RecordsOutingPosition& RecordsOutingAt(int index);  // from 0
// The position of each mode, from 1.
int RecordsPosition(int mode);
void SetRecordsPosition(int mode, int position);
// A position moved by step (+1, -1) within 1..count, wrapping at both ends.
int WrapRecordsPosition(int position, int step, int count);

// The lines the screen shows for a position of a mode (from 1), read from
// the record files; empty when the mode has no such position. A table's
// columns are fitted to the given width in characters (the panel's), so
// that no row has to wrap.
inline constexpr int kRecordsUnlimitedColumns = 1000;
std::vector<std::string> RecordsLinesAt(int mode, int position, int columns = kRecordsUnlimitedColumns);
// The same from lists and records already read.
std::vector<std::string> SpeciesRecordLines(std::string_view speciesName, const TopTenList& list,
                                            const PersonalRecord& record, bool haveRecord,
                                            int columns = kRecordsUnlimitedColumns);
std::vector<std::string> OutingRecordLines(std::string_view outingName, bool challenge,
                                           const TopTenList& list, const PersonalRecord& record,
                                           bool haveRecord, int columns = kRecordsUnlimitedColumns);
// The lines the screen shows now, as fitted and wrapped to its panel.
const std::vector<std::string>& RecordsShownLines();
// The rod line: "Caught with 9 ' 6 weight rod with 5X Leader" for a rod of
// whole feet, "Caught with 8 ' 6 \" 5 weight rod with 5X Leader" otherwise.
std::string RodLine(int rodLengthInches, int rodWeight, int leaderX);
// The species name of the outing tables: whole up to 16 characters (every
// two-word name of the pack), a longer one cut at its last space within
// them; a longer name without such a space stands whole.
inline constexpr size_t kShortSpeciesName = 16;
std::string ShortSpeciesName(std::string_view name);
// "Beginner", "Experienced", "Expert".
const char* SkillName(int skill);

// The menu font for the screen width, as the record pages use it: the
// large one at 1024, the middle one at 800, the small one otherwise.
// smaller picks the next size down (the records screen's tables).
void SetRecordPagesFont(bool smaller);

// Back to species mode, positions 1, nothing pending (tests).
void ResetRecordsScreenState();
