/*
 * Reads and writes the 12-line tackle file and passes what follows from it to other modules
 * through the hooks. A load checks each line by itself and changes the caller's record in place,
 * then loads the fly the record names, and last sends out line colour, tippet and sink speed,
 * which need the fly's data to be settled. A save writes the same values in the same order, so the
 * list in saveEquipment and the line numbers in loadEquipment must be changed together. The hooks
 * are the one piece of state kept here; the tackle belongs to the caller.
 */
#include "content/equipment.h"

#include <string>

#include "content/def_file.h"
#include "platform/files.h"

namespace {

constexpr size_t kMaxFolderNameLength = 99;

struct EquipmentModule {
    EquipmentHooks hooks;
} gEquipment;

// A fly folder name as the file gives it: one folder under flies\, short
// enough for a name.
bool IsPlainFolderName(std::string_view name) {
    // The empty name is refused too, so a record without a fly fails this check and no folder is
    // looked up for it.
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFolderNameLength) return false;
    for (char c : name) {
        // Printable ASCII only: the reader trims anything else off a line's
        // ends, so such a name would not read back as it was written.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || u < 32 || u > 126) return false;
    }
    return true;
}

// Steps of 6 inches from 90: 90, 96, 102, 108, 114 and 120 pass, while 100 fails because 100 % 6
// is 4.
bool IsRodOrLeaderLength(int inches) {
    return inches >= 90 && inches <= 120 && inches % 6 == 0;
}
bool IsRodWeight(int weight) {
    return (weight >= 2 && weight <= 12) || weight == 14 || weight == 16;
}

// A value the tackle cannot hold would later pick a button or a table entry
// that does not exist; it leaves the previous value in place.
void Take(int& field, const std::string& line, bool present, bool (*valid)(int)) {
    // Text without digits parses as 0, so the valid function decides its fate: a blank line sets
    // split shot to 0 but leaves the hook size as it was.
    if (!present) return;
    const int value = parseInteger(line);
    if (valid(value)) field = value;
}

void ApplyDerived(const EquipmentState& tackle) {
    const EquipmentHooks& hooks = gEquipment.hooks;
    // A null lineColourFromFile counts as "no colour from a file", so the colour then follows the
    // line kind.
    if (hooks.setLineColour && !(hooks.lineColourFromFile && hooks.lineColourFromFile()))
        hooks.setLineColour(LineColourForKind(tackle.lineKind));
    if (hooks.setTippet) hooks.setTippet(tackle.tippetX);
    if (hooks.setFlySinkSpeed) hooks.setFlySinkSpeed(FlySinkSpeed(tackle));
}

// Clears the old fly's data before trying the new one, so a failed load cannot leave the previous
// name or sink rate behind. The plain-name check runs before loadFly, which would report an empty
// name as a content error.
void LoadNamedFly(EquipmentState& tackle) {
    tackle.flyLoaded = false;
    tackle.flyName.clear();
    tackle.flySinkRate = 0.0;
    FlyPattern fly;
    if (!IsPlainFolderName(tackle.flyFolder) || !loadFly(fly, tackle.flyFolder)) {
        tackle.flySlot = -1;
        return;
    }
    tackle.flyLoaded = true;
    tackle.flyName = fly.name;
    tackle.flySinkRate = fly.sinkRate;
    if (gEquipment.hooks.prepareFlyPictures) gEquipment.hooks.prepareFlyPictures(fly);
}

}  // namespace

void SetEquipmentHooks(const EquipmentHooks& hooks) {
    gEquipment.hooks = hooks;
}

void ResetEquipmentHooks() {
    gEquipment.hooks = EquipmentHooks{};
}

uint16_t LineColourForKind(int lineKind) {
    return lineKind == kFloatingLineKind ? kFloatingLineColour : kSinkingLineColour;
}

double FlySinkSpeed(const EquipmentState& tackle) {
    // Two split shot with a fly of sink rate 1.5 give 4 x 2 + 1.5 = 9.5.
    return 4.0 * tackle.splitShot + (tackle.flyLoaded ? tackle.flySinkRate : 0.0);
}

bool loadEquipment(std::string_view path, EquipmentState& tackle) {
    DefFile file;
    const bool opened = file.openRead(path);
    if (opened) {
        std::string lines[kEquipmentLines];
        bool present[kEquipmentLines] = {};
        // A short file leaves the flags of its missing lines false, which keeps those apart from
        // lines that are there but blank.
        for (int k = 0; k < kEquipmentLines; ++k) present[k] = !file.atEnd() && file.readLine(lines[k], true);
        file.close();

        Take(tackle.flyBoxPage, lines[0], present[0], [](int v) { return v >= 0; });
        if (present[1]) {
            const int slot = parseInteger(lines[1]);
            // Unlike the values read through Take, a bad slot does not keep the old one: it
            // becomes -1, no fly.
            tackle.flySlot = (slot >= 0 && slot < kFlyBoxSlots) ? slot : -1;
        }
        Take(tackle.hookSize, lines[2], present[2], [](int v) { return v >= 2 && v <= 24 && v % 2 == 0; });
        Take(tackle.leaderLength, lines[3], present[3], IsRodOrLeaderLength);
        Take(tackle.tippetX, lines[4], present[4], [](int v) { return v >= -2 && v <= 8; });
        Take(tackle.splitShot, lines[5], present[5], [](int v) { return v >= 0 && v <= 3; });
        Take(tackle.indicatorDistance, lines[6], present[6], [](int v) { return v >= 0 && v <= 6; });
        Take(tackle.rodLength, lines[7], present[7], IsRodOrLeaderLength);
        Take(tackle.rodWeight, lines[8], present[8], IsRodWeight);
        Take(tackle.lineKind, lines[9], present[9], [](int) { return true; });
        if (present[10]) {
            std::string folder = lines[10];
            // The trim in readLine leaves spaces in place, so they are taken off here before the
            // name is checked.
            trimSpaces(folder);
            tackle.flyFolder = IsPlainFolderName(folder) ? folder : std::string();
        }
        if (present[11]) {
            const int box = parseInteger(lines[11]);
            tackle.flyBox = (box >= 0 && box <= kAllFliesBox) ? box : kAllFliesBox;
        }
        LoadNamedFly(tackle);
    }
    ApplyDerived(tackle);
    return opened;
}

bool loadPlayerEquipment(std::string_view playerName, EquipmentState& tackle) {
    // The result is ignored on purpose of the overlay: with or without equip.dat, the player's
    // file is read next, and any line it lacks keeps the value set here.
    loadEquipment(kEquipmentFile, tackle);
    return loadEquipment(PlayerFileName(playerName) + std::string(kPlayerEquipmentExtension), tackle);
}

bool saveEquipment(std::string_view path, const EquipmentState& tackle) {
    DefFile file;
    bool written = file.openWrite(path, false);
    if (written) {
        const int values[] = {tackle.flyBoxPage,        tackle.flySlot,   tackle.hookSize,
                              tackle.leaderLength,      tackle.tippetX,   tackle.splitShot,
                              tackle.indicatorDistance, tackle.rodLength, tackle.rodWeight,
                              tackle.lineKind};
        // The call stands before "&& written", so the remaining lines are still written after a
        // failure, while one failure is enough to make the result false.
        for (int v : values) written = file.writeLine(std::to_string(v) + "\n") && written;
        // A name that could break the file's lines is not written.
        const std::string folder = IsPlainFolderName(tackle.flyFolder) ? tackle.flyFolder : std::string();
        written = file.writeLine(folder + "\n") && written;
        written = file.writeLine(std::to_string(tackle.flyBox) + "\n") && written;
        written = file.close() && written;
    }
    // Runs after a failed write too, since the speed depends on the tackle in memory and not on
    // the file.
    if (gEquipment.hooks.setFlySinkSpeed) gEquipment.hooks.setFlySinkSpeed(FlySinkSpeed(tackle));
    return written;
}
