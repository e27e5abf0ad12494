// A food.def beside a picture whose code the input may or may not give.
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "content/content_errors.h"
#include "content/species.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/food/F");
        const char picture[] = "BM picture bytes of a natural";
        WriteFuzzInput("food/F/a.bmp", reinterpret_cast<const uint8_t*>(picture), sizeof picture - 1);
        return true;
    }();
    (void)prepared;
    ContentErrors::clear();
    WriteFuzzInput("food/F/food.def", data, size);

    FoodType food;
    const bool loaded = loadFood(food, "F");
    FUZZ_CHECK(food.imageCount >= 0 && food.imageCount <= kMaxFoodImages);
    for (int i = 0; i < food.imageCount; ++i)
        FUZZ_CHECK(food.imageAngles[i] >= 0 && food.imageAngles[i] < 360);
    FUZZ_CHECK(food.type >= 0 && food.type <= kNoFoodType);
    FUZZ_CHECK(!std::isnan(food.length) && !std::isnan(food.width));
    // Only a refused picture code gives a message.
    FUZZ_CHECK(loaded == ContentErrors::text().empty());
    return 0;
}
