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
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "sim/rod_line.h"

namespace {

int gScreen = 0;
uint32_t gKeys = 0;
double gClock = 0.0;
uint16_t gRodColour = 0x8410;
Surface gBack;

// A visit whose groups ask for more than 19 fish and whose hatches fill
// every food slot; the fish are stocked and the food created.
bool StockedVisit() {
    ResizeSurface(gBack, 1024, 768);
    GraphicsSetUp(&gBack, nullptr);
    SetProgramFolder(BROOKVANE_PACK_DIR);
    GameSettings().hasFished = 1;
    EquipmentHooks hooks;
    hooks.prepareFlyPictures = [](const FlyPattern& fly) { GameTackle().tiedFly = fly; };
    hooks.setTippet = SetTippet;
    SetEquipmentHooks(hooks);
    loadEquipment(kEquipmentFile, GameTackle());
    SetFishingHost(FishingHost{&gScreen, &gKeys, &gClock, &gRodColour});
    if (!LoadVisitOuting("Cedar_Fork", false)) return false;
    StartVisit();
    FishingFrame();
    if (!CurrentVisit().setUpDone) return false;
    SiteLife& life = CurrentVisit().site.life;
    for (int g = 0; g < life.groupCount; ++g) life.groups[static_cast<size_t>(g)].quantity = 10;
    for (int k = 0; k < life.hatch.foodItemCount; ++k)
        life.hatch.foodItems[static_cast<size_t>(k)].hatchIntensity = 99;
    ResetFood();
    ResetFish();
    CurrentVisit().fishCreated = false;
    PinRandSeed(1234);
    for (int i = 0; i < 3; ++i) FishingFrame();
    return FishCount() == kMaxFish && FoodItemCount() == kFoodItemSlots;
}

void UpdateFishBench(benchmark::State& state) {
    if (!StockedVisit()) {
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
    if (!StockedVisit()) {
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
