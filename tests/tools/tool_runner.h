/*
 * Each run spawns the tool as a child process, polls until it ends or passes its deadline, then
 * reads its two output files and deletes their folder. Output goes to files, not pipes, so a child
 * that prints a lot cannot block while the parent only polls. A failed folder creation or spawn
 * gives exit code -1 with empty texts.
 */
#pragma once
// Runs the real brookvane-tool with a timeout and collects what it printed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct ToolRun {
    int exitCode = -1;  // -1 when it did not end by itself
    std::string out;
    std::string err;
};

inline std::string ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the tool in the folder cwd with args; standard output and error are
// caught in files of a private temporary folder.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& cwd = ".",
                       int timeoutMs = 60000) {
    ToolRun run;
    std::string folder = (std::filesystem::temp_directory_path() / "brookvane-run-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the paths below must be built after it.
    if (!::mkdtemp(folder.data())) return run;
    const std::string outPath = folder + "/out", errPath = folder + "/err";

    std::vector<std::string> argv = {BROOKVANE_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer into argv's strings, so argv must stay unchanged until the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        for (;;) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // A child ended by a signal keeps -1.
                if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Reaps the killed child, leaving no zombie; what it wrote before the timeout is
                // still read below.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        run.out = ReadAllBytes(outPath);
        run.err = ReadAllBytes(errPath);
    }
    std::error_code ec;
    // With ec, a failed removal does not throw and the result is still returned.
    std::filesystem::remove_all(folder, ec);
    return run;
}
