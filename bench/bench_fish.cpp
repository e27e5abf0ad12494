// The fish of a visit on the default pack at 1024 x 768: UpdateFish with 19
// fish and 99 food items on the water (stepping, looking through the sight
// grid, drawing), and the hooked fish's fight step against the line.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "content/equipment.h"
#include "content/settings.h"
#include "fish/behaviour.h"
#include "fish/catch_state.h"
#include "fish/fight.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/panel.h"
#include "fish/strike.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "pack_visit.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "sim/rod_line.h"

namespace {

void UpdateFishBench(benchmark::State& state) {
    if (!benchvisit::StartStockedVisit()) {
        state.SkipWithError("the visit did not stock 19 fish and 99 food items");
        return;
    }
    for (auto _ : state) {
        UpdateFish();
        UpdateFoodItems();  // the items move on, so the fish keep finding new ones
    }
    state.counters["fish"] = FishCount();
    state.counters["food"] = FoodItemCount();
}
BENCHMARK(UpdateFishBench)->Unit(benchmark::kMicrosecond);

void FightStepBench(benchmark::State& state) {
    if (!benchvisit::StartStockedVisit()) {
        state.SkipWithError("the visit did not stock 19 fish and 99 food items");
        return;
    }
    Catch().hookedFish = 0;
    Catch().fishOn = true;
    Catch().lineOut = 20.0;
    SetTippet(5);
    ComputeHookedFishStrength();
    for (auto _ : state) {
        FightStep(0);
        if (FishAt(0).strength < 0.05) ComputeHookedFishStrength();  // a fresh fish when this one tires
    }
}
BENCHMARK(FightStepBench)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
