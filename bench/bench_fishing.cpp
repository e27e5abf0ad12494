// One fishing frame at 1024 x 768 on a site of the default pack: the water
// picture, 99 food items, 2000 rings, a 999-point line in the air and on the
// water, the rod with its guides, the cast aid and the panel buttons, into
// an in-memory back buffer (no presenter).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "content/equipment.h"
#include "content/settings.h"
#include "fish/catch_state.h"
#include "fish/fishing_screen.h"
#include "fish/food.h"
#include "fish/panel.h"
#include "fish/rings.h"
#include "fish/tackle.h"
#include "fish/visit.h"
#include "pack_visit.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "sim/rod_input.h"
#include "sim/rod_line.h"

namespace {

using benchvisit::gClock;

bool StartVisitOnPack() {
    if (!benchvisit::StartPackVisit()) return false;
    Panel().panelOpen = false;
    ArrangePanel();
    SetRodControl(true);
    Catch().lineOut = 170.0;
    return true;
}

void FishingFrameBench(benchmark::State& state) {
    if (!StartVisitOnPack()) {
        state.SkipWithError("the default pack's Cedar_Fork did not load");
        return;
    }
    int f = 0;
    for (auto _ : state) {
        if (LiveRingCount() < kRingSlots) StartRings(0.0, 20.0, kRingSlots, 1000000);
        // False casts between 20 and 150 degrees keep the line flying and landing.
        SetPointer(200, static_cast<int>(4 * (85.0 + 65.0 * std::sin(f++ * 0.15))));
        RodInput();
        FishingFrame();
        gClock += 0.04;
    }
    state.counters["food"] = FoodItemCount();
    state.counters["rings"] = LiveRingCount();
    state.counters["points"] = CurrentFlyLine().count;
}
BENCHMARK(FishingFrameBench)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
