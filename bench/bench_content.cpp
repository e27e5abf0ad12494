// Building the catalogue and validating a content folder of 3 outings with
// 12 sites, as the game does at start-up and after a failed run; and
// validating all the content of the default pack, every outing with all its
// sites, as the game does after a failed run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/catalogue.h"
#include "content/content_errors.h"
#include "content/content_fixture.h"
#include "platform/files.h"

namespace {

using namespace content_fixture;

// Written unstamped; the content tool stamps every code as an author would.
void WriteOutings(const TempProgramFolder& tmp) {
    // Even sites below stock this species and odd ones the brown, so both definitions are used in
    // each outing.
    WriteSpecies(tmp, kRainbow, "Rainbow Trout", 120);
    WriteSpecies(tmp, kBrown, "Brown Trout", 150);
    WriteFood(tmp, kPaleDun, "MAYFLY", 180);
    WriteFood(tmp, kBlackMidge, "MIDGE", 20);
    WriteFly(tmp, kAdams, "TYPE = MAYFLY\nFLOATING = 1\n");
    WriteFly(tmp, kWoollyBugger, "TYPE = LEECH\nFLOATING = 0\n");
    // Three outings of four sites each. Folder names and the definitions that refer to them come
    // from the same loop numbers, so they agree.
    for (int o = 0; o < 3; ++o) {
        const std::string outing = "River_" + std::to_string(o);
        std::string def = "NAME = River " + std::to_string(o) + "\nOUTING FOLDER = " + outing +
                          "\nMENU IMAGE NAME = menu.bmp\nHIGHLIGHT MENU IMAGE NAME = menuh.bmp\n";
        tmp.write("outings/" + outing + "/menu.bmp", MakeBmp(64, 48, 10, 120, 10));
        tmp.write("outings/" + outing + "/menuh.bmp", MakeBmp(64, 48, 10, 160, 10));
        for (int s = 0; s < 4; ++s) {
            const std::string site = "Site_" + std::to_string(s);
            const std::string base = "outings/" + outing + "/" + site + "/";
            tmp.write(base + "fish.def", "FISH SPECIES FOLDER = " + std::string(s % 2 ? kBrown : kRainbow) +
                                             "\nQUANTITY = 4\nMIN LENGTH = 10\nMAX LENGTH = 18\n");
            tmp.write(base + "hatches.def",
                      "MAYFLY = 50\nMAYFLY_SIZE = 14\nFOOD NAME = " + std::string(kPaleDun) + "\n");
            tmp.write(base + "current.def", "120\n");
            tmp.write(base + "depth.def", "90\n");
            // The argument runs from 0 to 11 without a repeat: outing 2, site 3 gives 2 * 4 + 3 =
            // 11.
            tmp.write(base + "sitemap.dat", MakeSiteMap(o * 4 + s));
            tmp.write(base + "site.def",
                      "FRAME 1 IMAGE NAME = a.jpg\nFRAME 2 IMAGE NAME = b.jpg\nFRAME 3 IMAGE NAME = c.jpg\n");
            def += "SITE FOLDER = " + site + "\n";
        }
        // Written after the site loop because the text gains one SITE FOLDER line per site.
        tmp.write("outings/" + outing + "/outing.def", def);
    }
}

// Writes the folder and stamps it in the constructor. ok stays false unless the tool's command
// returns 0, and the benchmarks check it before they use the content.
struct Fixture {
    TempProgramFolder folder;
    bool ok = false;
    Fixture() {
        WriteOutings(folder);
        ok = std::system((std::string(BROOKVANE_TOOL) + " stamp " + folder.path() + " >/dev/null").c_str()) ==
             0;
    }
};

// The static is built on the first call and shared by later ones, so the files are written and
// stamped once per process, outside the timed loops. The program folder is set again on each call
// because ValidateWholePack points it at the pack.
Fixture& Content() {
    static Fixture fixture;
    SetProgramFolder(fixture.folder.path());
    return fixture;
}

void BuildCatalogue(benchmark::State& state) {
    if (!Content().ok) return state.SkipWithError("stamping the fixture failed");
    for (auto _ : state) {
        ContentErrors::clear();
        rebuildContentCatalogues(0);
        benchmark::DoNotOptimize(GameOutingCatalogue().count);
    }
}
BENCHMARK(BuildCatalogue)->Unit(benchmark::kMillisecond);

void ValidateAllOutings(benchmark::State& state) {
    if (!Content().ok) return state.SkipWithError("stamping the fixture failed");
    ContentErrors::clear();
    rebuildContentCatalogues(0);
    for (auto _ : state) {
        // Each pass starts from the fixture's three outings, whatever count the previous
        // validation left.
        GameOutingCatalogue().count = 3;
        const std::string text = validateAllOutings();
        // An empty text counts as success; anything else ends the benchmark with that text as its
        // message.
        if (!text.empty()) return state.SkipWithError(text.c_str());
    }
}
BENCHMARK(ValidateAllOutings)->Unit(benchmark::kMillisecond);

void ValidateWholePack(benchmark::State& state) {
    SetProgramFolder(BROOKVANE_PACK_DIR);
    ContentErrors::clear();
    rebuildContentCatalogues(0);
    // Taken after the rebuild, so it is the number found in the pack; the loop restores it before
    // each pass.
    const int outings = GameOutingCatalogue().count;
    if (outings < 3) return state.SkipWithError("the default pack has fewer than three outings");
    for (auto _ : state) {
        GameOutingCatalogue().count = outings;
        const std::string text = validateAllOutings();
        if (!text.empty()) return state.SkipWithError(text.c_str());
    }
    state.counters["outings"] = outings;
}
BENCHMARK(ValidateWholePack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
