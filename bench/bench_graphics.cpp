// The graphics core at 1024 x 768: drawing a full-screen background into the
// back buffer (every menu and fishing frame starts with it), a plain memory
// copy of the same 1.5 MB to compare with, and loading a full-screen JPEG
// into the image store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"

namespace {

struct BenchScreen {
    Surface back;
    std::string folder;
    BenchScreen() {
        GraphicsReset();
        ResizeSurface(back, 1024, 768);
        GraphicsSetUp(&back, nullptr);
        folder = (std::filesystem::temp_directory_path() / "brookvane-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) folder.clear();
        SetProgramFolder(folder.empty() ? "." : folder);
    }
    ~BenchScreen() {
        GraphicsReset();
        SetProgramFolder(".");
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    // A picture made by another program, or false when there is no convert.
    bool Convert(const std::string& args) const {
        const std::string command = "cd '" + folder + "' && convert " + args + " >/dev/null 2>&1";
        return !folder.empty() && std::system(command.c_str()) == 0;
    }
};

void FullScreenBackground(benchmark::State& state) {
    BenchScreen screen;
    Surface picture;
    ResizeSurface(picture, 1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) picture.set(x, y, Rgb565(x % 32, y % 64, (x + y) % 32));
    WriteBmp24("bg.bmp", picture);
    if (!LoadBackground1("bg.bmp", 0, 0, 0, 0)) {
        state.SkipWithError("background did not load");
        return;
    }
    for (auto _ : state) {
        DrawBackground1();
        benchmark::DoNotOptimize(screen.back.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 2);
}
BENCHMARK(FullScreenBackground);

// What the background draw is measured against: one copy of 1.5 MB.
void CopyOfOneScreen(benchmark::State& state) {
    std::vector<uint16_t> from(1024 * 768, 0x1234), to(1024 * 768);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 2);
}
BENCHMARK(CopyOfOneScreen);

void LoadFullScreenJpeg(benchmark::State& state) {
    BenchScreen screen;
    if (!screen.Convert("-size 1024x768 plasma: -quality 85 scene.jpg")) {
        state.SkipWithError("ImageMagick's convert is missing");
        return;
    }
    for (auto _ : state) {
        FreeImage(0);
        RegisterImage(0, "scene.jpg", 0, 0);
        if (LoadImage(0) != 1) {
            state.SkipWithError("the picture did not load");
            return;
        }
    }
}
BENCHMARK(LoadFullScreenJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
