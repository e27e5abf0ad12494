// One frame of the rod and the longest line: BuildRod, and StepLine with 999
// points in each line model, over a pool with a gentle current. The rod
// swings through false casts so the line keeps flying, landing and lifting.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/site_maps.h"
#include "platform/files.h"
#include "sim/rod_line.h"

namespace {

constexpr int kRodLength = 108;
constexpr int kRodWeight = 6;
constexpr double kLineOut = 170.0;  // more than 999 points ask for

// Rod elevation of frame f: a false-casting swing between 20 and 150 degrees.
double Elevation(int f) {
    return 85.0 + 65.0 * std::sin(f * 0.15);
}

void LayLine() {
    ResetRodLine();
    BuildRod(Elevation(0), 0.0, kRodLength, kRodWeight, 0.0, nullptr);
    FlyLine& line = CurrentFlyLine();
    const Vec3 tip = CurrentRod().tip;
    ResizeLine(kLineOut, tip);
    for (int i = 0; i <= line.count; ++i) {
        line.pos[i] = Vec3{tip.x, tip.y + i / 6.0, tip.z - 0.02 * i};
        line.vel[i] = Vec3{};
    }
    line.prevTip = tip;
}

void StepLineFrames(benchmark::State& state, LineModel model) {
    ResetSiteMaps();
    LayLine();
    SetSkillConstants(1);
    SetLineModel(model);
    Vec3 fly;
    LineStatus status;
    int f = 0;
    for (auto _ : state) {
        BuildRod(Elevation(f++), 0.0, kRodLength, kRodWeight, 0.0, nullptr);
        StepLine(kLineOut, CurrentRod().tip, false, false, 7.5, kRodWeight, 0.0, WaterContext{}, fly, status);
        benchmark::DoNotOptimize(fly);
    }
    state.counters["points"] = CurrentFlyLine().count;
}

void StepLineDefault(benchmark::State& state) {
    StepLineFrames(state, LineModel::Default);
}
void StepLineAlternative(benchmark::State& state) {
    StepLineFrames(state, LineModel::Alternative);
}

void BuildRodUnderTension(benchmark::State& state) {
    const Vec3 fish{1.0, 25.0, -5.5};
    int f = 0;
    for (auto _ : state) {
        BuildRod(Elevation(f++), 5.0, kRodLength, kRodWeight, 3.0, &fish);
        benchmark::DoNotOptimize(CurrentRod().tip);
    }
}

BENCHMARK(StepLineDefault);
BENCHMARK(StepLineAlternative);
BENCHMARK(BuildRodUnderTension);

}  // namespace

BENCHMARK_MAIN();
