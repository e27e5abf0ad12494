// The equipment file: any file as equip.dat. What is read always fits the
// tackle, and saving it and reading it back gives the same values.
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/content_errors.h"
#include "content/equipment.h"
#include "fuzz_support.h"

namespace {

// Loads the input as the equipment file, checks the ranges, then saves the tackle to a second file
// and loads that into a fresh state, which must match. The load must succeed on every input, so
// bad values have to end up inside the limits rather than be refused. The range check comes before
// the save, so the round trip starts from values already known to fit.
void CheckFits(const EquipmentState& t) {
    FUZZ_CHECK(t.flyBoxPage >= 0);
    FUZZ_CHECK(t.flySlot >= -1 && t.flySlot < kFlyBoxSlots);
    // Hook sizes are even only: 12 passes, 13 and 26 fail.
    FUZZ_CHECK(t.hookSize >= 2 && t.hookSize <= 24 && t.hookSize % 2 == 0);
    FUZZ_CHECK(t.leaderLength >= 90 && t.leaderLength <= 120);
    FUZZ_CHECK(t.tippetX >= -2 && t.tippetX <= 8);
    FUZZ_CHECK(t.splitShot >= 0 && t.splitShot <= 3);
    FUZZ_CHECK(t.indicatorDistance >= 0 && t.indicatorDistance <= 6);
    FUZZ_CHECK(t.rodLength >= 90 && t.rodLength <= 120);
    FUZZ_CHECK(t.flyBox >= 0 && t.flyBox <= kAllFliesBox);
    FUZZ_CHECK(t.flyFolder.find_first_of("\\/\n") == std::string::npos);
    // One direction only: a loaded fly must have a folder, but a folder may be named with no fly
    // loaded.
    FUZZ_CHECK(!t.flyLoaded || !t.flyFolder.empty());
}

bool SameValues(const EquipmentState& a, const EquipmentState& b) {
    return a.flyBoxPage == b.flyBoxPage && a.flySlot == b.flySlot && a.hookSize == b.hookSize &&
           a.leaderLength == b.leaderLength && a.tippetX == b.tippetX && a.splitShot == b.splitShot &&
           a.indicatorDistance == b.indicatorDistance && a.rodLength == b.rodLength &&
           a.rodWeight == b.rodWeight && a.lineKind == b.lineKind && a.flyFolder == b.flyFolder &&
           a.flyBox == b.flyBox && a.flyLoaded == b.flyLoaded && a.flyName == b.flyName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only, so later inputs in the same process
    // find the fly already on disk.
    static const bool made = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/flies/Adams");
        const std::string fly = "NAME = Adams\nSINK RATE = 1.5\n";
        WriteFuzzInput("flies/Adams/fly.def", reinterpret_cast<const uint8_t*>(fly.data()), fly.size());
        return true;
    }();
    (void)made;
    ContentErrors::clear();
    WriteFuzzInput("equip.dat", data, size);

    EquipmentState tackle;
    FUZZ_CHECK(loadEquipment(kEquipmentFile, tackle));
    CheckFits(tackle);

    FUZZ_CHECK(saveEquipment("again.dat", tackle));
    EquipmentState again;
    FUZZ_CHECK(loadEquipment("again.dat", again));
    FUZZ_CHECK(SameValues(tackle, again));
    return 0;
}
