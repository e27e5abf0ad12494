// A species' fish.def, and the same bytes as a site's fish.def whose groups
// may name the species above or a prepared one ("T"). Every table stays
// within its limits and every value read into a range stays in it.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "content/content_errors.h"
#include "content/species.h"
#include "fuzz_support.h"

namespace {

void Prepare() {
    const std::string& root = FuzzProgramFolder();
    for (const char* folder : {"fish/F", "fish/T", "outings/O/S"})
        std::filesystem::create_directories(root + "/" + folder);
    const char species[] = "CAUGHT IMAGE NAME = c.bmp\nSTRENGTH = 50\n";
    WriteFuzzInput("fish/T/fish.def", reinterpret_cast<const uint8_t*>(species), sizeof species - 1);
    const char hatches[] = "MAYFLY = 40\nCADDIS = 90\n";
    WriteFuzzInput("outings/O/S/hatches.def", reinterpret_cast<const uint8_t*>(hatches), sizeof hatches - 1);
}

void CheckSpecies(const FishSpecies& s) {
    FUZZ_CHECK(s.imageCount >= 0 && s.imageCount <= kMaxSpeciesImages);
    FUZZ_CHECK(s.jumpImageCount >= 0 && s.jumpImageCount <= kMaxSpeciesImages);
    FUZZ_CHECK(s.caughtImageCount >= 0 && s.caughtImageCount <= kMaxCaughtImages);
    FUZZ_CHECK(s.name.size() <= 99);
    for (int i = 0; i < s.imageCount; ++i) FUZZ_CHECK(s.imageAngles[i] >= 0 && s.imageAngles[i] < 360);
    for (int i = 0; i < s.jumpImageCount; ++i)
        FUZZ_CHECK(s.jumpImageAngles[i] >= 0 && s.jumpImageAngles[i] < 360);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    static const auto site = std::make_unique<SiteLife>();
    ContentErrors::clear();
    WriteFuzzInput("fish/F/fish.def", data, size);
    WriteFuzzInput("outings/O/S/fish.def", data, size);

    FishSpecies species;
    if (loadSpecies(species, "F")) {
        FUZZ_CHECK(species.caughtImageCount > 0);
    }
    CheckSpecies(species);

    FUZZ_CHECK(loadHatches(*site, "O", "S"));
    loadFishGroups(*site, "O", "S");
    FUZZ_CHECK(site->groupCount >= 0 && site->groupCount <= kMaxFishGroups);
    for (int g = 0; g < site->groupCount; ++g) {
        const FishGroup& group = site->groups[g];
        CheckSpecies(group);
        for (int t = 0; t < kFoodTypeCount; ++t) {
            FUZZ_CHECK(group.foodPreference[t] >= 0 && group.foodPreference[t] <= 100);
            // Every preference, from the hatches or the group's own lines, is
            // covered by the site's strongest interest.
            FUZZ_CHECK(site->hatch.strongestInterest[t] >= group.foodPreference[t]);
        }
    }
    for (int t = 0; t < kFoodTypeCount; ++t) {
        FUZZ_CHECK(site->hatch.strongestInterest[t] >= site->hatch.hatchLevel[t]);
        FUZZ_CHECK(site->hatch.strongestInterest[t] <= 100);
    }
    FUZZ_CHECK(ContentErrors::text().size() < 2000);
    return 0;
}
