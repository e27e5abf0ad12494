/*
 * Keeps the fish in a fixed array that never reallocates, so a pointer from AddFish stays valid,
 * though ResetFish overwrites the record behind it.
 */
#include "fish/fish.h"

#include <array>

namespace {

struct FishModule {
    std::array<Fish, kMaxFish> fish{};
    int count = 0;
};
FishModule gFish;

}  // namespace

int FishCount() {
    return gFish.count;
}

Fish& FishAt(int i) {
    return gFish.fish[static_cast<size_t>(i)];
}

Fish* AddFish() {
    if (gFish.count >= kMaxFish) return nullptr;
    Fish& fish = gFish.fish[static_cast<size_t>(gFish.count++)];
    fish = Fish{};
    return &fish;
}

void ResetFish() {
    gFish = FishModule{};
}
