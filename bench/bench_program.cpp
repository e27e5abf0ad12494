// The game program itself, started in a fresh process as a player starts
// it, in a program folder holding the default pack, with its input script
// closing the window after a given frame. Budgets: start-up 300 ms, peak
// memory 150 MB.
//
// ProgramToFirstDrawnFrame: from starting the program until its first drawn
// frame (the intro's, the third frame) has been shown; the script captures
// that frame into a file as the next frame starts, and the time is the
// file's modification time, so writing the 2.3 MB capture is counted too.
// The frame limiter's waits at 30 frames a second are included, as a
// player sees them.
// ProgramPeakMemory: the process's peak resident memory over a run, the
// kernel's figure for the child when it ends: the intro's first five
// seconds, and a visit to Cedar Fork's first site (the program started on
// the outing selection, the outing clicked, two seconds fished).
//
// A child started by posix_spawn begins with this process's own peak, so a
// peak only counts when it lies above this process's peak, which is checked.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "support/pack_folder.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

struct ProgramEnd {
    bool cleanExit = false;
    timespec started{};
    long peakKb = 0;
};

ProgramEnd RunProgram(const std::string& folder, const std::string& script,
                      const std::vector<std::string>& extraEnv) {
    ProgramEnd end;
    const std::string scriptFile = folder + "/script.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "BROOKVANE_NO_MESSAGE_BOX=1", "BROOKVANE_INPUT_SCRIPT=" + scriptFile};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("SDL_", 0) != 0 && v.rfind("BROOKVANE_", 0) != 0) env.push_back(v);
    }
    std::string program = std::string(BROOKVANE_PACK_DIR) + "/ombrix";
    std::vector<char*> argv = {program.data(), nullptr}, envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    clock_gettime(CLOCK_REALTIME, &end.started);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return end;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return end;
    end.peakKb = usage.ru_maxrss;
    end.cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return end;
}

long OwnPeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The pack linked into a program folder of its own, so nothing is written
// into the pack.
struct PackFolder {
    TempProgramFolder dir;
    PackFolder() {
        LinkPackInto(BROOKVANE_PACK_DIR, dir.path());
        dir.write("settings.txt", "\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
    }
};

void ProgramToFirstDrawnFrame(benchmark::State& state) {
    PackFolder pack;
    const std::string capture = pack.dir.file("first.bmp");
    for (auto _ : state) {
        ::unlink(capture.c_str());
        const ProgramEnd end = RunProgram(pack.dir.path(), "4 capture " + capture + "\n4 close\n", {});
        struct stat st {};
        if (!end.cleanExit || ::stat(capture.c_str(), &st) != 0 || st.st_size < 1024 * 768 * 3) {
            state.SkipWithError("the program did not capture its first drawn frame and close");
            return;
        }
        state.SetIterationTime(static_cast<double>(st.st_mtim.tv_sec - end.started.tv_sec) +
                               static_cast<double>(st.st_mtim.tv_nsec - end.started.tv_nsec) * 1e-9);
    }
}
BENCHMARK(ProgramToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ProgramPeakMemory(benchmark::State& state, const std::string& script,
                       const std::vector<std::string>& env, bool visits) {
    PackFolder pack;
    long peakKb = 0;
    for (auto _ : state) {
        pack.dir.write("settings.txt", "\nRESOLUTION=1024x768\nFULLSCREEN=NO\n");
        const ProgramEnd end = RunProgram(pack.dir.path(), script, env);
        if (!end.cleanExit) {
            state.SkipWithError("the program did not run to its scripted close");
            return;
        }
        // The first visit ever records that the player has fished.
        if (visits && pack.dir.read("settings.txt").find("HAS FISHED=TRUE") == std::string::npos) {
            state.SkipWithError("the program did not reach the water");
            return;
        }
        peakKb = std::max(peakKb, end.peakKb);
    }
    if (peakKb <= OwnPeakKb()) {
        state.SkipWithError("the program's peak is hidden under the bench's own");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["bench_MB"] = static_cast<double>(OwnPeakKb()) / 1024.0;
}
BENCHMARK_CAPTURE(ProgramPeakMemory, intro_5s, "150 close\n", {}, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(ProgramPeakMemory, visit_Cedar_Fork,
                  "5 mouse move 210 120\n6 mouse down left\n7 mouse up left\n70 close\n",
                  {"BROOKVANE_START_SCREEN=5"}, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
