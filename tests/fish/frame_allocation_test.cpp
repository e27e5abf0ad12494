// A fishing frame that loads no new picture or sound takes nothing from the
// heap. The program's operator new counts while a test asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "fish/controls.h"
#include "fish/guide.h"
#include "fish/subtitles.h"
#include "visit_fixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// Every form of the global operator new and delete, so the library's own
// allocations and frees always meet the same pair.
namespace {
void* Counted(std::size_t size, std::size_t alignment) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* CountedOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Counted(size, alignment)) return p;
    throw std::bad_alloc();
}
constexpr std::size_t kPlain = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t n) {
    return CountedOrThrow(n, kPlain);
}
void* operator new[](std::size_t n) {
    return CountedOrThrow(n, kPlain);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Counted(n, kPlain);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Counted(n, kPlain);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Counted(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Counted(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace fishtest;

class FrameAllocation : public PackVisit {};

TEST_F(FrameAllocation, HundredFishingFramesWithTheirControlsAllocateNothing) {
    StartOn("Cedar_Fork", 0);
    TakeTheRod();
    GameSettings().castAid = 1;
    Catch().lineOut = 40.0;
    // The first frame brings the food, then a cast is under way while counting.
    FrameWithPointer(200, 240);
    ASSERT_TRUE(FoodCreated());
    StartRings(0.0, 12.0, 50, 300);
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 100; ++i) {
        const int phase = i % 40;
        const int row = phase < 10   ? 240 + 36 * phase
                        : phase < 20 ? 600
                        : phase < 30 ? 600 - 45 * (phase - 20)
                                     : 100;
        // The fishing frame, then the controls with the guide first, as the
        // state machine runs them (the controls move the rod by the pointer).
        SetPointer(200, row);
        FishingFrame();
        FishingControls();
        clock += 0.04;
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(LiveRingCount(), 0);

    // The count is real: the pause picture is read from its file and does allocate.
    keys = kKeyP;
    gCounting = true;
    FrameWithPointer(200, 240);
    gCounting = false;
    EXPECT_GT(gAllocations.load(), 0);
}

// The heaviest frame: 19 fish among 99 food items, 2000 rings and a
// 999-point line, the rod swinging through false casts so the line flies,
// lands and lifts while the fish look for food.
TEST_F(FrameAllocation, FramesWithEveryFishFoodItemRingAndPointOfLineAllocateNothing) {
    StartOn("Cedar_Fork", 0);
    SiteLife& life = CurrentVisit().site.life;
    for (int g = 0; g < life.groupCount; ++g) life.groups[static_cast<size_t>(g)].quantity = 10;
    Hatch& hatch = life.hatch;
    for (int k = 0; k < hatch.foodItemCount; ++k) hatch.foodItems[static_cast<size_t>(k)].hatchIntensity = 99;
    ResetFish();
    ResetFood();
    CurrentVisit().fishCreated = false;
    TakeTheRod();
    GameSettings().castAid = 1;
    Catch().lineOut = 170.0;
    for (int i = 0; i < 3; ++i) FrameWithPointer(200, 340);
    ASSERT_EQ(FishCount(), kMaxFish);
    ASSERT_EQ(FoodItemCount(), kFoodItemSlots);
    ASSERT_EQ(CurrentFlyLine().count, 999);

    int fullFrames = 0;
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 100; ++i) {
        if (LiveRingCount() < kRingSlots) StartRings(0.0, 20.0, kRingSlots, 1000000);
        SetPointer(200, static_cast<int>(4 * (85.0 + 65.0 * std::sin(i * 0.15))));
        FishingFrame();
        FishingControls();
        clock += 0.04;
        fullFrames += screen == 14 && FishCount() == kMaxFish && FoodItemCount() == kFoodItemSlots &&
                      LiveRingCount() > kRingSlots / 2 && CurrentFlyLine().count == 999;
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(fullFrames, 100);
}

// The guide's words and a caption on the screen, through the frames that
// watch the catch, draw the strip and count its time down, at each width.
TEST_F(FrameAllocation, FramesShowingTheGuidesWordsAllocateNothing) {
    for (const int width : {1024, 640}) {
        StartOn("Cedar_Fork", 0, width, width * 3 / 4);
        ASSERT_TRUE(LoadSubtitles().found);
        TakeTheRod();
        FrameWithPointer(200, 240);
        const int longest = AdviceIdOf("FLY_MATCH_0");
        int drawn = 0;
        gAllocations = 0;
        gCounting = true;
        for (int i = 0; i < 100; ++i) {
            if (i % 50 == 0) {
                ShowGuideSubtitle(longest);
                ShowCaption(CatchCaption::FishOn);
            }
            SetPointer(200, 240 + i);
            FishingFrame();
            FishingControls();
            clock += 0.04;
            drawn += LastSubtitleStrip().rows == 3;
        }
        gCounting = false;
        EXPECT_EQ(gAllocations.load(), 0) << width;
        EXPECT_EQ(drawn, 100) << width;
        TearDown();
    }
}
