// One fishing frame at 1024 x 768 on a site of the default pack, the
// fishing loop and then the controls as the state machine runs them: the
// water picture, 19 fish looking for 99 food items, 2000 rings, a 999-point
// line in the air and on the water, the rod with its guides, the cast aid
// and the panel buttons, into an in-memory back buffer (no presenter).
// The frame's budget is 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "fish/catch_state.h"
#include "fish/controls.h"
#include "fish/fish.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/panel.h"
#include "fish/rings.h"
#include "fish/screen_ids.h"
#include "fish/visit.h"
#include "pack_visit.h"
#include "platform/input.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"

namespace {

using benchvisit::gClock;
using benchvisit::gScreen;

// The stocked pack visit with the rod in hand and the longest line out.
bool StartVisitOnPack() {
    if (!benchvisit::StartStockedVisit()) return false;
    Panel().panelOpen = false;
    ArrangePanel();
    SetRodControl(true);
    Catch().lineOut = 170.0;
    return true;
}

// Pointer row of frame f: false casts between 20 and 150 degrees keep the
// line flying, landing and lifting.
int PointerRow(int f) {
    return static_cast<int>(4 * (85.0 + 65.0 * std::sin(f * 0.15)));
}

void FishingFrameBench(benchmark::State& state) {
    if (!StartVisitOnPack()) {
        state.SkipWithError("the default pack's Cedar_Fork did not stock 19 fish and 99 food items");
        return;
    }
    int f = 0;
    int64_t framesWithEverything = 0;
    for (auto _ : state) {
        if (LiveRingCount() < kRingSlots) StartRings(0.0, 20.0, kRingSlots, 1000000);
        SetPointer(200, PointerRow(f++));
        FishingFrame();
        FishingControls();
        gClock += 0.04;
        framesWithEverything += gScreen == kScreenFishing && FishCount() == kMaxFish &&
                                FoodItemCount() == kFoodItemSlots && CurrentFlyLine().count == 999;
    }
    // Every frame measured must have fished with the whole load on the water.
    if (framesWithEverything != state.iterations())
        state.SkipWithError("some frames ran without 19 fish, 99 food items, a 999-point line or the screen");
    state.counters["fish"] = FishCount();
    state.counters["food"] = FoodItemCount();
    state.counters["rings"] = LiveRingCount();
    state.counters["points"] = CurrentFlyLine().count;
}
BENCHMARK(FishingFrameBench)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
