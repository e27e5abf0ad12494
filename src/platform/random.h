#pragma once
// The shared pseudo-random generator: linear congruential with multiplier
// 214013 and increment 2531011, results of 15 bits (bits 16 to 30 of the
// state). "rand % n" throughout the game means Rand() % n.
#include <cstdint>

struct Lcg {
    uint32_t state = 1;
    void seed(uint32_t s) { state = s; }
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

int Rand();
void SeedRand(uint32_t seed);
// Reseeds from the process clock, or from the pinned seed when a test pinned one.
void SeedRandFromClock();
void PinRandSeed(uint32_t seed);
void UnpinRandSeed();
