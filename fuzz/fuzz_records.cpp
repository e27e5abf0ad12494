// The record readers on any file: the bytes are read as every kind of top
// ten and personal record, a catch is ranked into them, and what the game
// writes back must read back the same.
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/settings.h"
#include "fuzz_support.h"
#include "records/records.h"

namespace {

constexpr const char* kSpecies = "Fuzz_Trout";
constexpr const char* kOuting = "Fuzz_Creek";

// Holds for whatever a reader returns, however broken the file. The first entry is exempt from the
// value check, so it can hold an odd number; Writable looks for that before a list is written
// back.
void CheckList(const TopTenList& list) {
    FUZZ_CHECK(list.count >= 0 && list.count <= kTopTenSize);
    for (int i = 0; i < list.count; ++i) {
        const TopTenEntry& e = list.entries[i];
        FUZZ_CHECK(e.skill >= 0 && e.skill <= 2);
        FUZZ_CHECK(e.angler.size() <= 26 && e.speciesName.size() <= 82 && e.outingName.size() <= 82);
        FUZZ_CHECK(e.angler.find('\n') == std::string::npos);
        if (i > 0) FUZZ_CHECK(e.whole >= 1 && e.hundredths >= 0 && e.hundredths <= 99);
    }
}

// Compares only the entries below count. The challenge flag is left out and checked separately by
// the caller.
bool SameEntries(const TopTenList& a, const TopTenList& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i) {
        const TopTenEntry& x = a.entries[i];
        const TopTenEntry& y = b.entries[i];
        if (x.whole != y.whole || x.hundredths != y.hundredths || x.skill != y.skill ||
            x.angler != y.angler || x.speciesName != y.speciesName || x.outingName != y.outingName)
            return false;
    }
    return true;
}

// A list the game could have written: every value whole and in range.
bool Writable(const TopTenList& list) {
    // A whole part of 0 is allowed here although CheckList wants at least 1 after the first place,
    // so a list that starts with 0.00 still goes through the write and read back.
    for (int i = 0; i < list.count; ++i)
        if (list.entries[i].whole < 0 || list.entries[i].hundredths < 0 || list.entries[i].hundredths > 99)
            return false;
    return true;
}

// A failed read must leave a blank record. The caller passes the same object to several reads, so
// a reader that returned early without resetting it would be caught here.
void CheckRecord(const PersonalRecord& r, bool read) {
    if (!read) {
        FUZZ_CHECK(r.whole == 0 && r.hundredths == 0 && r.angler.empty());
        return;
    }
    FUZZ_CHECK(r.whole >= 1 && r.hundredths >= 0 && r.hundredths <= 99);
    FUZZ_CHECK(r.skill >= 0 && r.skill <= 2);
    FUZZ_CHECK(r.angler.size() <= 26);
}

// Names each field that has to survive a write and a read; a field missing from this list could be
// lost on the way without any check failing.
bool SameRecord(const PersonalRecord& a, const PersonalRecord& b) {
    return a.whole == b.whole && a.hundredths == b.hundredths && a.skill == b.skill &&
           a.flyName == b.flyName && a.outingName == b.outingName && a.speciesName == b.speciesName &&
           a.siteIndex == b.siteIndex && a.rodWeight == b.rodWeight && a.rodLength == b.rodLength &&
           a.leaderX == b.leaderX && a.splitShot == b.splitShot &&
           a.indicatorDistance == b.indicatorDistance && a.valueWhole == b.valueWhole && a.angler == b.angler;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = FuzzProgramFolder();
    std::error_code ec;
    // Earlier inputs may have left records under other player names, so both trees are emptied
    // first. With the error code a failed removal does not throw.
    std::filesystem::remove_all(root + "/fish", ec);
    std::filesystem::remove_all(root + "/outings", ec);
    std::filesystem::create_directories(root + "/fish/" + kSpecies);
    std::filesystem::create_directories(root + "/outings/" + kOuting);
    ResetSettingsState();

    // The bytes up to the first NUL name the player; the rest is the file.
    size_t cut = 0;
    while (cut < size && cut < 40 && data[cut] != 0) ++cut;
    // For "Bob", a NUL and then the file, cut is 3 and the file starts at byte 4. With no NUL in
    // the first 40 bytes the name takes all 40, and byte 40 is skipped as if it were the NUL. If
    // the name uses up the input, the file is empty.
    GameSettings().playerName.assign(reinterpret_cast<const char*>(data), cut);
    const uint8_t* file = cut < size ? data + cut + 1 : data + size;
    const size_t fileSize = cut < size ? size - cut - 1 : 0;

    const std::string player = RecordPlayerFileName(GameSettings().playerName);
    // The name becomes part of a path below, so it must be a single path component. It may be
    // empty, and then no personal files are prepared.
    FUZZ_CHECK(player.find_first_of("/\\") == std::string::npos && player != "." && player != "..");

    const std::string species = std::string("fish/") + kSpecies + "/";
    const std::string outing = std::string("outings/") + kOuting + "/";
    WriteFuzzInput(species + "top10.rec", file, fileSize);
    WriteFuzzInput(outing + "top10.rec", file, fileSize);
    WriteFuzzInput(outing + "top10c.rec", file, fileSize);
    if (!player.empty()) {
        WriteFuzzInput(species + player + ".rec", file, fileSize);
        WriteFuzzInput(outing + player + ".rec", file, fileSize);
        WriteFuzzInput(outing + player + "_c.rec", file, fileSize);
    }

    // Every reader, and what it writes back reads back the same.
    TopTenList list, again;
    readSpeciesTopTen(kSpecies, list);
    CheckList(list);
    if (Writable(list)) {
        FUZZ_CHECK(writeSpeciesTopTen(kSpecies, list));
        readSpeciesTopTen(kSpecies, again);
        FUZZ_CHECK(SameEntries(list, again));
        // Puts the raw input back over the rewritten list, so the catch further down is ranked
        // into what the file first held.
        WriteFuzzInput(species + "top10.rec", file, fileSize);
    }
    for (const bool challenge : {false, true}) {
        readOutingTopTen(kOuting, list, challenge);
        CheckList(list);
        // The flag must come from the argument, since the same list object is read for both modes.
        FUZZ_CHECK(list.challenge == challenge);
        if (Writable(list)) {
            FUZZ_CHECK(writeOutingTopTen(kOuting, list, challenge));
            readOutingTopTen(kOuting, again, challenge);
            FUZZ_CHECK(SameEntries(list, again));
            WriteFuzzInput(outing + (challenge ? "top10c.rec" : "top10.rec"), file, fileSize);
        }
    }

    PersonalRecord record, back;
    bool read = readSpeciesRecord(kSpecies, record);
    CheckRecord(record, read);
    // Unlike the lists, a personal record is not put back to the raw bytes. The catch below meets
    // the rewritten one, which has just been shown to read the same.
    if (read) {
        FUZZ_CHECK(writeSpeciesRecord(kSpecies, record));
        FUZZ_CHECK(readSpeciesRecord(kSpecies, back) && SameRecord(record, back));
    }
    for (const bool challenge : {false, true}) {
        read = readOutingRecord(kOuting, record, challenge);
        CheckRecord(record, read);
        if (read) {
            FUZZ_CHECK(writeOutingRecord(kOuting, record, challenge));
            FUZZ_CHECK(readOutingRecord(kOuting, back, challenge) && SameRecord(record, back));
        }
    }

    // A catch ranked into whatever the files held.
    LandedFish fish;
    fish.speciesFolder = kSpecies;
    fish.speciesName = "Fuzz Trout";
    fish.outingFolder = kOuting;
    fish.outingName = "Fuzz Creek";
    fish.flyName = "Adams";
    // The last two bytes choose the size of the catch, from 1.00 to 40.99. If they are 250 and 57,
    // whole is 1 + 57 % 40 = 18 and hundredths is 250 % 100 = 50.
    const int whole = size > 0 ? 1 + data[size - 1] % 40 : 10;
    const int hundredths = size > 1 ? data[size - 2] % 100 : 0;
    // The same catch is recorded twice. The outing has a list for each mode, while the species
    // readers take no mode, so the second round can find the first catch already in the species
    // files.
    for (const bool challenge : {false, true}) {
        const CatchPlaces places = recordCatch(whole, hundredths, fish, challenge);
        FUZZ_CHECK(places.speciesPlace >= 0 && places.speciesPlace <= kNotPlaced);
        FUZZ_CHECK(places.outingPlace >= 0 && places.outingPlace <= kNotPlaced);
        readOutingTopTen(kOuting, list, challenge);
        CheckList(list);
        // A place is an index into entries, so 0 is the top, and kNotPlaced must be ruled out
        // before it is used as one.
        if (places.outingPlace != kNotPlaced) {
            FUZZ_CHECK(list.entries[places.outingPlace].whole == whole);
            FUZZ_CHECK(list.entries[places.outingPlace].hundredths == hundredths);
        }
        if (!player.empty()) {
            FUZZ_CHECK(readOutingRecord(kOuting, record, challenge));
            // The stored record must be at least as good as the catch, whole part first. After
            // 18.50, both 18.50 and 19.00 pass but 18.49 does not.
            FUZZ_CHECK(record.whole > whole || (record.whole == whole && record.hundredths >= hundredths));
        }
    }
    return 0;
}
