// The cost of the frame machinery itself: the input poll and the dispatch to
// an empty screen. The limiter's wait is taken out by a clock that moves 34 ms
// on every reading.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/frame.h"
#include "content/settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/window.h"

static void FrameWithEmptyScreen(benchmark::State& state) {
    StartPlatform();
    InitializeInput(false);
    ResetFrameState();
    Frame().runPhase = 1;
    Frame().screenState = kScreenMainMenu;
    RegisterScreen(
        kScreenMainMenu, [] {}, [] {});
    UseFakeClock(0, 34);
    for (auto _ : state) RunFrame();
    SetClockDriver(nullptr);
    ReleaseInput();
}
BENCHMARK(FrameWithEmptyScreen);

// Writing is dominated by the flush to disk that keeps the file safe.
static void SettingsRoundTrip(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "brookvane-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return;
    SetProgramFolder(folder);
    for (auto _ : state) {
        WriteSettings(1);
        ReadSettings("settings.txt");
    }
    SetProgramFolder(".");
    std::filesystem::remove_all(folder);
}
BENCHMARK(SettingsRoundTrip);

BENCHMARK_MAIN();
