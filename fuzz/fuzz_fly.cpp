// A fly.def: what it gives must make a fly that every fly operation takes.
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "content/content_errors.h"
#include "content/flies.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/flies/F");
        const char picture[] = "BM side view of a fly";
        WriteFuzzInput("flies/F/a.bmp", reinterpret_cast<const uint8_t*>(picture), sizeof picture - 1);
        return true;
    }();
    (void)prepared;
    ContentErrors::clear();
    WriteFuzzInput("flies/F/fly.def", data, size);

    FlyPattern fly;
    if (loadFly(fly, "F")) {
        FUZZ_CHECK(fly.smallestHookNumber <= fly.largestHookNumber);
    }
    // A refused picture code is silent; the file itself always opens.
    FUZZ_CHECK(ContentErrors::text().empty());
    FUZZ_CHECK(fly.imageCount >= 0 && fly.imageCount <= kMaxFlyImages);
    for (int i = 0; i < fly.imageCount; ++i) FUZZ_CHECK(fly.imageAngles[i] >= 0 && fly.imageAngles[i] < 360);
    FUZZ_CHECK(fly.type >= 0 && fly.type <= kNoFoodType);
    FUZZ_CHECK(fly.name.size() <= 99);
    FUZZ_CHECK(!std::isnan(fly.sinkRate));
    FUZZ_CHECK(!flyClassName(fly).empty());
    // Without box files a fly lies in exactly one built-in box 0..8, or none
    // when it has no type, and always in the box of every fly.
    int boxes = 0;
    for (int box = 0; box < kAllFliesBox; ++box) boxes += flyInBox(fly, box);
    FUZZ_CHECK(boxes == (fly.type == kNoFoodType ? 0 : 1));
    FUZZ_CHECK(flyInBox(fly, kAllFliesBox));
    return 0;
}
