#include "records/records.h"

#include <cstdio>
#include <utility>

#include "content/def_file.h"
#include "content/hidden_modes.h"
#include "content/settings.h"
#include "content/species.h"
#include "platform/files.h"
#include "records/score_code.h"

namespace {

constexpr size_t kAnglerLength = 26;
constexpr size_t kNameLength = 82;
// Whole inches (or points) beyond this are not a value the game wrote.
constexpr double kLargestWhole = 2147483647.0;

struct RecordsState {
    std::string lastLoggedCode;
};
RecordsState gRecords;

std::string FormatValue(int whole, int hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", whole, hundredths);
    return text;
}

std::string NumberLine(int value) {
    return std::to_string(value) + "\n";
}

// One line of text in a record file: a line break inside the text would
// shift every line after it, so breaks are left out; the text is cut to
// what the file keeps, and like every line read has nothing unprintable at
// its ends, so it reads back as it was written.
std::string TextOf(std::string_view text, size_t limit) {
    std::string out;
    for (const char c : text) {
        if (out.size() >= limit) break;
        if (c != '\n' && c != '\r') out += c;
    }
    trimNonPrintable(out);
    return out;
}

std::string TextLine(std::string_view text, size_t limit) {
    return TextOf(text, limit) + "\n";
}

int HeldSkill(int skill) {
    return skill >= 0 && skill <= 2 ? skill : 0;
}

bool Better(int whole, int hundredths, int thanWhole, int thanHundredths) {
    return whole > thanWhole || (whole == thanWhole && hundredths > thanHundredths);
}

// The first line of a list or record: a value, so only digits and ".".
bool IsValueLine(std::string_view line) {
    if (line.empty()) return false;
    for (const char c : line)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

// Whole = the integer part; the hundredths with a little added so that
// 5.29 does not come out as 5.28. False for a value no int holds.
bool ParseValue(std::string_view line, int& whole, int& hundredths) {
    const double v = parseDecimal(line);
    if (!(v > -kLargestWhole && v < kLargestWhole)) return false;
    whole = static_cast<int>(v);
    hundredths = static_cast<int>(v * 100.0 - static_cast<double>(whole) * 100.0 + 0.001);
    return true;
}

// The path of a file in fish\<folder> or outings\<folder>, or "" when the
// folder name or the file name could lead anywhere else.
std::string RecordPath(std::string_view top, std::string_view folder, std::string_view file) {
    if (!isContentFolderName(folder) || !isContentFolderName(file)) return {};
    std::string path(top);
    path += '\\';
    path += folder;
    path += '\\';
    path += file;
    return path;
}

std::string PlayerRecordFile(std::string_view suffix) {
    const std::string name = RecordPlayerFileName(GameSettings().playerName);
    if (name.empty()) return {};
    return name + std::string(suffix);
}

std::string SpeciesListPath(std::string_view folder) {
    return RecordPath("fish", folder, "top10.rec");
}
std::string OutingListPath(std::string_view folder, bool challenge) {
    return RecordPath("outings", folder, challenge ? "top10c.rec" : "top10.rec");
}
std::string SpeciesRecordPath(std::string_view folder) {
    const std::string file = PlayerRecordFile(".rec");
    return file.empty() ? std::string() : RecordPath("fish", folder, file);
}
std::string OutingRecordPath(std::string_view folder, bool challenge) {
    const std::string file = PlayerRecordFile(challenge ? "_c.rec" : ".rec");
    return file.empty() ? std::string() : RecordPath("outings", folder, file);
}

// Opens a record file and reads its first line, which must be a value. The
// oldest files have a "%" header over printable rotation; when the first
// line does not read as a value, the file is tried that way.
bool OpenRecordFile(DefFile& file, const std::string& path, std::string& first) {
    if (path.empty() || !file.openRead(path)) return false;
    if (file.readLine(first, true) && IsValueLine(first)) return true;
    file.close();
    if (!file.openReadLegacy(path)) return false;
    if (file.readLine(first, true) && IsValueLine(first)) return true;
    file.close();
    return false;
}

// Reads the entries of a top-ten list, four lines each. Entries after the
// first are checked; one that fails is dropped and the next one read.
void ReadEntries(DefFile& file, const std::string& first, bool speciesList, TopTenList& list) {
    std::string valueLine = first;
    std::string lines[3];
    for (int index = 0; list.count < kTopTenSize; ++index) {
        if (index > 0 && !file.readLine(valueLine, true)) break;
        bool complete = true;
        for (std::string& line : lines) complete = file.readLine(line, true) && complete;
        if (!complete) break;

        TopTenEntry entry;
        if (!ParseValue(valueLine, entry.whole, entry.hundredths)) continue;
        // A species entry: value, skill, angler, outing; an outing entry:
        // value, species, skill, angler.
        const std::string& skillLine = speciesList ? lines[0] : lines[1];
        if (index > 0) {
            if (entry.whole < 1 || entry.hundredths < 0 || entry.hundredths > 99) continue;
            if (speciesList && (skillLine.empty() || skillLine[0] < '0' || skillLine[0] > '2')) continue;
        }
        entry.skill = speciesList && index > 0 ? skillLine[0] - '0' : HeldSkill(parseInteger(skillLine));
        if (speciesList) {
            entry.angler = TextOf(lines[1], kAnglerLength);
            entry.outingName = TextOf(lines[2], kNameLength);
        } else {
            entry.speciesName = TextOf(lines[0], kNameLength);
            entry.angler = TextOf(lines[2], kAnglerLength);
        }
        list.entries[list.count++] = std::move(entry);
    }
}

bool ReadTopTen(const std::string& path, bool speciesList, TopTenList& list) {
    DefFile file;
    std::string first;
    if (!OpenRecordFile(file, path, first)) return false;
    ReadEntries(file, first, speciesList, list);
    file.close();
    return list.count > 0;
}

bool WriteTopTen(const std::string& path, bool speciesList, const TopTenList& list) {
    if (path.empty()) return false;
    DefFile file;
    if (!file.openWrite(path, true)) return false;
    const int count = list.count < 0 ? 0 : (list.count > kTopTenSize ? kTopTenSize : list.count);
    for (int i = 0; i < count; ++i) {
        const TopTenEntry& entry = list.entries[i];
        file.writeLine(FormatValue(entry.whole, entry.hundredths) + "\n");
        if (speciesList) {
            file.writeLine(NumberLine(entry.skill));
            file.writeLine(TextLine(entry.angler, kAnglerLength));
            file.writeLine(TextLine(entry.outingName, kNameLength));
        } else {
            file.writeLine(TextLine(entry.speciesName, kNameLength));
            file.writeLine(NumberLine(entry.skill));
            file.writeLine(TextLine(entry.angler, kAnglerLength));
        }
    }
    return file.close();
}

// A personal record is 12 lines; the species and outing files differ in
// where the names stand.
bool ReadRecord(const std::string& path, bool speciesRecord, PersonalRecord& record) {
    DefFile file;
    std::string lines[12];
    if (!OpenRecordFile(file, path, lines[0])) return false;
    bool complete = true;
    for (int i = 1; i < 11; ++i) complete = file.readLine(lines[i], true) && complete;
    // The angler line has no line break after it, so an empty name is no
    // line at all.
    file.readLine(lines[11], true);
    file.close();
    if (!complete) return false;

    PersonalRecord read;
    if (!ParseValue(lines[0], read.whole, read.hundredths)) return false;
    if (read.whole < 1 || read.hundredths < 0 || read.hundredths > 99) return false;
    // The file keeps the name cut to its length; a longer name compares so too.
    if (!equalNoCase(lines[11], TextOf(GameSettings().playerName, kAnglerLength))) return false;
    read.skill = HeldSkill(parseInteger(lines[1]));
    if (speciesRecord) {
        read.flyName = TextOf(lines[2], kNameLength);
        read.valueWhole = parseInteger(lines[3]);
        read.leaderX = parseInteger(lines[4]);
        read.splitShot = parseInteger(lines[5]);
        read.outingName = TextOf(lines[6], kNameLength);
    } else {
        read.speciesName = TextOf(lines[2], kNameLength);
        read.flyName = TextOf(lines[3], kNameLength);
        read.valueWhole = parseInteger(lines[4]);
        read.leaderX = parseInteger(lines[5]);
        read.splitShot = parseInteger(lines[6]);
    }
    read.rodLength = parseInteger(lines[7]);
    read.rodWeight = parseInteger(lines[8]);
    read.siteIndex = parseInteger(lines[9]);
    read.indicatorDistance = parseInteger(lines[10]);
    read.angler = TextOf(lines[11], kAnglerLength);
    record = std::move(read);
    return true;
}

bool WriteRecord(const std::string& path, bool speciesRecord, const PersonalRecord& record) {
    if (path.empty()) return false;
    DefFile file;
    if (!file.openWrite(path, true)) return false;
    file.writeLine(FormatValue(record.whole, record.hundredths) + "\n");
    file.writeLine(NumberLine(record.skill));
    if (speciesRecord) {
        file.writeLine(TextLine(record.flyName, kNameLength));
        file.writeLine(NumberLine(record.valueWhole));
        file.writeLine(NumberLine(record.leaderX));
        file.writeLine(NumberLine(record.splitShot));
        file.writeLine(TextLine(record.outingName, kNameLength));
    } else {
        file.writeLine(TextLine(record.speciesName, kNameLength));
        file.writeLine(TextLine(record.flyName, kNameLength));
        file.writeLine(NumberLine(record.valueWhole));
        file.writeLine(NumberLine(record.leaderX));
        file.writeLine(NumberLine(record.splitShot));
    }
    file.writeLine(NumberLine(record.rodLength));
    file.writeLine(NumberLine(record.rodWeight));
    file.writeLine(NumberLine(record.siteIndex));
    file.writeLine(NumberLine(record.indicatorDistance));
    file.writeLine(TextOf(record.angler, kAnglerLength));  // the last line has no break
    return file.close();
}

// Puts the entry at its place in the list, moving the rest down; the
// eleventh falls off. kNotPlaced when the value does not make the list.
int InsertEntry(TopTenList& list, int whole, int hundredths, TopTenEntry entry) {
    // A list file holds no value below zero (a challenge finished late can
    // score one): such a value takes no place it could not keep.
    if (whole < 0) return kNotPlaced;
    const int place = insertionPlace(list, whole, hundredths);
    if (place >= kTopTenSize) return kNotPlaced;
    const int last = list.count < kTopTenSize ? list.count : kTopTenSize - 1;
    for (int i = last; i > place; --i) list.entries[i] = std::move(list.entries[i - 1]);
    list.entries[place] = std::move(entry);
    if (list.count < kTopTenSize) ++list.count;
    return place;
}

// The player's record filled from the catch; outingRecord names the
// species where a species record names the outing.
PersonalRecord RecordFromCatch(int whole, int hundredths, const LandedFish& fish, bool outingRecord) {
    const Settings& settings = GameSettings();
    PersonalRecord record;
    record.whole = whole;
    record.hundredths = hundredths;
    record.skill = HeldSkill(settings.skill);
    record.flyName = fish.flyName;
    if (outingRecord)
        record.speciesName = fish.speciesName;
    else
        record.outingName = fish.outingName;
    record.siteIndex = fish.siteIndex;
    record.rodWeight = fish.rodWeight;
    record.rodLength = fish.rodLength;
    record.leaderX = fish.tippetX;
    record.splitShot = fish.splitShot;
    record.indicatorDistance = fish.indicatorDistance;
    record.valueWhole = whole;
    record.angler = TextOf(settings.playerName, kAnglerLength);
    return record;
}

}  // namespace

std::string RecordPlayerFileName(std::string_view playerName) {
    std::string name = PlayerFileName(playerName);
    // A player called "Top10" must not write over a top-ten list.
    if (equalNoCase(name, "top10") || equalNoCase(name, "top10c")) return {};
    if (!isContentFolderName(name)) return {};
    return name;
}

bool readSpeciesTopTen(std::string_view speciesFolder, TopTenList& list) {
    list = TopTenList{};
    return ReadTopTen(SpeciesListPath(speciesFolder), true, list);
}

bool writeSpeciesTopTen(std::string_view speciesFolder, const TopTenList& list) {
    return WriteTopTen(SpeciesListPath(speciesFolder), true, list);
}

bool readOutingTopTen(std::string_view outingFolder, TopTenList& list, bool challenge) {
    list = TopTenList{};
    list.challenge = challenge;
    return ReadTopTen(OutingListPath(outingFolder, challenge), false, list);
}

bool writeOutingTopTen(std::string_view outingFolder, const TopTenList& list, bool challenge) {
    return WriteTopTen(OutingListPath(outingFolder, challenge), false, list);
}

bool readSpeciesRecord(std::string_view speciesFolder, PersonalRecord& record) {
    record = PersonalRecord{};
    return ReadRecord(SpeciesRecordPath(speciesFolder), true, record);
}

bool writeSpeciesRecord(std::string_view speciesFolder, const PersonalRecord& record) {
    return WriteRecord(SpeciesRecordPath(speciesFolder), true, record);
}

bool readOutingRecord(std::string_view outingFolder, PersonalRecord& record, bool challenge) {
    record = PersonalRecord{};
    return ReadRecord(OutingRecordPath(outingFolder, challenge), false, record);
}

bool writeOutingRecord(std::string_view outingFolder, const PersonalRecord& record, bool challenge) {
    return WriteRecord(OutingRecordPath(outingFolder, challenge), false, record);
}

int insertionPlace(const TopTenList& list, int whole, int hundredths) {
    const int count = list.count < 0 ? 0 : (list.count > kTopTenSize ? kTopTenSize : list.count);
    for (int i = 0; i < count; ++i)
        if (Better(whole, hundredths, list.entries[i].whole, list.entries[i].hundredths)) return i;
    return count < kTopTenSize ? count : kNotPlaced;
}

CatchPlaces recordCatch(int whole, int hundredths, const LandedFish& catchDetails, bool challenge) {
    const Settings& settings = GameSettings();
    CatchPlaces places;
    TopTenEntry entry;
    entry.whole = whole;
    entry.hundredths = hundredths;
    entry.skill = HeldSkill(settings.skill);
    entry.angler = TextOf(settings.playerName, kAnglerLength);

    if (!challenge) {
        TopTenList list;
        readSpeciesTopTen(catchDetails.speciesFolder, list);
        TopTenEntry speciesEntry = entry;
        speciesEntry.outingName = TextOf(catchDetails.outingName, kNameLength);
        places.speciesPlace = InsertEntry(list, whole, hundredths, std::move(speciesEntry));
        // A place or record that could not be written is not announced.
        if (places.speciesPlace != kNotPlaced && !writeSpeciesTopTen(catchDetails.speciesFolder, list))
            places.speciesPlace = kNotPlaced;

        PersonalRecord record;
        readSpeciesRecord(catchDetails.speciesFolder, record);
        if (Better(whole, hundredths, record.whole, record.hundredths))
            places.newSpeciesRecord = writeSpeciesRecord(
                catchDetails.speciesFolder, RecordFromCatch(whole, hundredths, catchDetails, false));
    }

    TopTenList list;
    readOutingTopTen(catchDetails.outingFolder, list, challenge);
    entry.speciesName = TextOf(catchDetails.speciesName, kNameLength);
    places.outingPlace = InsertEntry(list, whole, hundredths, std::move(entry));
    if (places.outingPlace != kNotPlaced && !writeOutingTopTen(catchDetails.outingFolder, list, challenge))
        places.outingPlace = kNotPlaced;

    PersonalRecord record;
    readOutingRecord(catchDetails.outingFolder, record, challenge);
    if (Better(whole, hundredths, record.whole, record.hundredths))
        places.newOutingRecord = writeOutingRecord(
            catchDetails.outingFolder, RecordFromCatch(whole, hundredths, catchDetails, true), challenge);
    return places;
}

bool logScoreLine(std::string_view line) {
    bool ok = AppendToFile("score_log.txt", line);
    ok = AppendToFile("score_log_chat.txt", line) && ok;
    ok = WriteFileSafely("last_catch.txt", line) && ok;
    return ok;
}

bool logCatch(const LandedFish& fish, const std::string& code) {
    if (Hidden().cheatMode || code == gRecords.lastLoggedCode) return false;
    const std::string line = "Fish: " + FormatValue(fish.wholeInches, fish.hundredths) + " inch " +
                             fish.speciesFolder + " from " + fish.outingFolder + "; Code: " + code + "\n";
    if (!logScoreLine(line)) return false;
    gRecords.lastLoggedCode = code;
    return true;
}

std::string CatchCode(const LandedFish& fish) {
    const std::array<int, 6> small = {fish.hookSize,  fish.tippetX,   fish.skill,
                                      fish.rodWeight, fish.splitShot, fish.indicatorDistance};
    return makeScoreCode(fish.speciesFolder, fish.wholeInches, fish.hundredths, fish.flyFolder, small,
                         fish.outingFolder);
}

void ResetRecordsState() {
    gRecords = RecordsState{};
}
