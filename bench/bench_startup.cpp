// Start-up on the whole default pack to the first drawn frame: the
// program's own StartGame and message loop in this process, until the
// intro has drawn and shown its first frame (the start screen hands over
// to the intro, which loads its pictures on its first frame and draws on
// its second). A clock that moves 34 ms on every reading takes the frame
// limiter's wait out, so this is the work of start-up alone; bench_program
// measures the program itself. The budget is 300 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "screens/help_intro.h"
#include "screens/screens.h"
#include "support/pack_folder.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

void StartUpToFirstDrawnFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("BROOKVANE_NO_MESSAGE_BOX", "1", 1);
    // The pack linked into a program folder of its own, so nothing is
    // written into the pack.
    TempProgramFolder dir;
    LinkPackInto(BROOKVANE_PACK_DIR, dir.path());
    dir.write("settings.txt", "\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
    int frames = 0;
    for (auto _ : state) {
        ResetFrameState();
        ResetScreensState();
        ResetHelpIntroState();
        ClearQuitForTests();
        UseFakeClock(1000, 34);
        const Clock::time_point start = Clock::now();
        if (!StartGame("")) {
            state.SkipWithError("the game did not start");
            break;
        }
        int exitCode = 0;
        bool running = true;
        while (running && CurrentIntro().cycle == 0 && Frame().framesRun < 10)
            running = MessageLoopStep(exitCode);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        frames = static_cast<int>(Frame().framesRun);
        StopGame();
        SetClockDriver(nullptr);
        if (CurrentIntro().cycle == 0) {
            state.SkipWithError(
                ("no intro frame was drawn in " + std::to_string(frames) + " frames").c_str());
            break;
        }
    }
    ClearQuitForTests();
    state.counters["frames"] = frames;
}
BENCHMARK(StartUpToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
