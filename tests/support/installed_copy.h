#pragma once
// This build installed as `make install DESTDIR=<stage> PREFIX=/usr` would
// install it, for tests of the installed game. Needs the definitions the
// install section of the top-level CMakeLists.txt gives test_app.
#include <filesystem>
#include <string>

#include "support/run_program.h"

#if defined(BROOKVANE_BUILD_DIR) && defined(BROOKVANE_CMAKE)
struct InstalledCopy {
    std::string stage;  // DESTDIR
    std::string prefix = "/usr";
    std::string root() const { return stage + prefix; }
    std::string launcher() const { return root() + "/" BROOKVANE_INSTALL_BINDIR "/brookvane"; }
    std::string program() const { return root() + "/" BROOKVANE_INSTALL_PROGRAM; }
    std::string pack() const { return root() + "/" BROOKVANE_INSTALL_DATADIR "/brookvane"; }
    std::string data(const std::string& name) const {
        return root() + "/" BROOKVANE_INSTALL_DATADIR "/" + name;
    }
};

// Installs into stage (a fresh folder); the installer's output goes to
// stage + ".log". False when the install fails.
inline bool InstallInto(InstalledCopy& copy, const std::string& stage) {
    copy.stage = stage;
    std::filesystem::create_directories(stage);
    const ProgramRun run = RunProgram("/bin/sh", stage,
                                      {"-c", "exec \"$0\" --install \"$1\" --prefix \"$2\" > \"$3\" 2>&1",
                                       BROOKVANE_CMAKE, BROOKVANE_BUILD_DIR, copy.prefix, stage + ".log"},
                                      {"DESTDIR=" + stage}, 600000);
    return run.exited && run.exitCode == 0;
}
#endif
