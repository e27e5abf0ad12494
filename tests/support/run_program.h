/*
 * Starts the program as a child process with its own argument and environment lists and the given
 * folder as its working directory, then checks on it until it ends or the time limit passes. A
 * start that fails and a death by signal both leave exited false and exitCode -1; timedOut is set
 * just for a child killed at the limit.
 */
#pragma once
// Runs the real game program in a program folder, with the dummy drivers
// and a scripted input file, and reports how it ended.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct ProgramRun {
    bool exited = false;  // ended by itself (not killed by us or a signal)
    int exitCode = -1;
    bool timedOut = false;
};

inline ProgramRun RunProgram(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                             int timeoutMs) {
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "BROOKVANE_NO_MESSAGE_BOX=1"};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Inherited SDL_ and BROOKVANE_ variables are left out, so the settings of the calling
        // shell cannot reach the child; what extraEnv adds is not filtered.
        if (v.rfind("SDL_", 0) != 0 && v.rfind("BROOKVANE_", 0) != 0) env.push_back(v);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    // These pointers lead into the strings of argv and env, so neither list may change before the
    // spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    ProgramRun run;
    const std::string oldCwd = std::filesystem::current_path().string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), cenv.data()) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child is waited for too, so that it does not stay behind as a zombie.
            waitpid(pid, &status, 0);
            run.timedOut = true;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}
