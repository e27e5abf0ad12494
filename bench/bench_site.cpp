// Loading every picture of a site at 1024 x 768, as the first frame of a
// visit does: the site's definitions and map, its water pictures, the
// screen's fixed pictures, the naturals', the tied fly's and the fish's
// heading pictures, and the panel. One benchmark per site of the default
// pack; the image store is emptied before each load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fish/screen_ids.h"
#include "fish/visit.h"
#include "pack_visit.h"
#include "platform/graphics.h"

namespace {

struct PackSite {
    const char* outing;
    int site;
};
constexpr PackSite kSites[] = {{"Cedar_Fork", 0},        {"Cedar_Fork", 1},        {"Cedar_Fork", 2},
                               {"Cedar_Fork", 3},        {"Cirque_Lake", 0},       {"Cirque_Lake", 1},
                               {"Watercress_Spring", 0}, {"Watercress_Spring", 1}, {"Watercress_Spring", 2}};

void LoadSitePictures(benchmark::State& state) {
    const PackSite& at = kSites[state.range(0)];
    if (!benchvisit::StartPackVisit())
        return state.SkipWithError("the default pack's Cedar_Fork did not load");
    if (!LoadVisitOuting(at.outing, false)) return state.SkipWithError("the outing did not load");
    int pictures = 0;
    int64_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeAll();
        CurrentVisit().siteIndex = at.site;
        CurrentVisit().setUpDone = false;
        benchvisit::gScreen = kScreenFishing;
        state.ResumeTiming();
        SetUpVisit();
        if (!CurrentVisit().setUpDone) return state.SkipWithError("the site did not load");
    }
    for (int slot = 0; slot < kImageSlots; ++slot) {
        const ImageSlot& s = ImageSlotAt(slot);
        if (s.state != kImageLoaded) continue;
        ++pictures;
        pixels += static_cast<int64_t>(s.width) * s.height;
    }
    state.SetLabel(std::string(at.outing) + " site " + std::to_string(at.site));
    state.counters["pictures"] = pictures;
    state.counters["MB"] = static_cast<double>(pixels) * 2 / (1024 * 1024);
}
BENCHMARK(LoadSitePictures)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
