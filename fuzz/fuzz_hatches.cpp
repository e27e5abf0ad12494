// A site's hatches.def; FOOD NAME lines may name a prepared food ("P").
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "content/content_errors.h"
#include "content/species.h"
#include "fuzz_support.h"

// Set-up runs once per process and each input rewrites only hatches.def, so the food P keeps the
// same definition for every input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        for (const char* folder : {"food/P", "outings/O/S"}) {
            std::filesystem::create_directories(FuzzProgramFolder() + "/" + folder);
        }
        const char food[] = "TYPE = CADDIS\nLENGTH = 0.6\n";
        WriteFuzzInput("food/P/food.def", reinterpret_cast<const uint8_t*>(food), sizeof food - 1);
        return true;
    }();
    (void)prepared;
    // The site outlives each call, so the checks below also show that loadHatches leaves nothing
    // out of range from an earlier input.
    static const auto site = std::make_unique<SiteLife>();
    ContentErrors::clear();
    WriteFuzzInput("outings/O/S/hatches.def", data, size);

    loadHatches(*site, "O", "S");
    const Hatch& h = site->hatch;
    FUZZ_CHECK(h.foodItemCount >= 0 && h.foodItemCount <= kMaxFoodItems);
    // Goes over every food type, whether or not the input named it, so a type the file leaves out
    // still needs a hook size from 2 to 24.
    for (int t = 0; t < kFoodTypeCount; ++t) {
        FUZZ_CHECK(h.hatchLevel[t] >= 0 && h.hatchLevel[t] <= 100);
        FUZZ_CHECK(h.strongestInterest[t] == h.hatchLevel[t]);
        FUZZ_CHECK(h.hookSize[t] >= 2 && h.hookSize[t] <= 24);
    }
    for (int i = 0; i < h.foodItemCount; ++i) {
        FUZZ_CHECK(!std::isnan(h.foodItems[i].length) && !std::isnan(h.foodItems[i].width));
    }
    return 0;
}
