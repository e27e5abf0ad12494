/*
 * Keeps one generator for the whole program, with an optional pinned seed that replaces the clock
 * in SeedRandFromClock so that runs can repeat.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace {
struct RandomState {
    Lcg generator;
    bool pinned = false;
    uint32_t pinnedSeed = 0;
} gRandom;
}  // namespace

int Rand() {
    return gRandom.generator.next();
}
void SeedRand(uint32_t seed) {
    gRandom.generator.seed(seed);
}

void SeedRandFromClock() {
    gRandom.generator.seed(gRandom.pinned ? gRandom.pinnedSeed : ProcessClockMs());
}

void PinRandSeed(uint32_t seed) {
    gRandom.pinned = true;
    gRandom.pinnedSeed = seed;
    gRandom.generator.seed(seed);
}
// The generator's state stays; only later clock reseeds change.
void UnpinRandSeed() {
    gRandom.pinned = false;
}
