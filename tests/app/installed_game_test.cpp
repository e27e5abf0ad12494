// The game as `make install` lays it out: the installed tree, and the
// installed game started through its launcher, which plays in the player's
// own folder and never writes the installed pack.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/installed_copy.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#if defined(BROOKVANE_BUILD_DIR) && defined(BROOKVANE_CMAKE)
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FilesUnder(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

unsigned Mode(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// Size and change time of every entry: enough to see any write.
std::map<std::string, std::pair<uintmax_t, long long>> Footprint(const std::string& folder) {
    std::map<std::string, std::pair<uintmax_t, long long>> seen;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        seen[fs::relative(entry.path(), folder).string()] = {
            entry.is_regular_file() ? entry.file_size() : 0,
            static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
    }
    return seen;
}

// From the sign-in page at 1024 x 768: "New player", the name typed, "Done"
// (which signs the new player in and writes the profile, settings.txt and
// equip.dat), then Shift+Escape on the main menu.
std::string SignInScript(const std::string& letters) {
    std::string script =
        "5 mouse move -3000 -3000\n"
        "6 mouse move 440 590\n"
        "8 mouse down left\n"
        "9 mouse up left\n";
    int frame = 11;
    for (char c : letters) {
        const std::string key(1, c);
        script += std::to_string(frame) + " key down " + key + "\n";
        script += std::to_string(frame + 1) + " key up " + key + "\n";
        frame += 3;
    }
    script += std::to_string(frame + 1) + " mouse move -100 0\n";
    script += std::to_string(frame + 2) + " mouse down left\n";
    script += std::to_string(frame + 3) + " mouse up left\n";
    script += std::to_string(frame + 8) + " key down Left Shift\n";
    script += std::to_string(frame + 9) + " key down Escape\n";
    return script;
}

std::string FirstLine(const fs::path& file) {
    const std::string text = ReadAll(file);
    return text.substr(0, text.find('\n'));
}

class InstalledGame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallInto(copy, work.file("stage"))) << ReadAll(work.file("stage.log"));
    }

    ProgramRun Play(const std::vector<std::string>& command, const std::string& letters) {
        const std::string script = work.file("input-" + letters + ".txt");
        work.write("input-" + letters + ".txt", SignInScript(letters));
        fs::create_directories(work.file("elsewhere"));
        std::vector<std::string> args(command.begin() + 1, command.end());
        return RunProgram(command[0], work.file("elsewhere"), args,
                          {"BROOKVANE_START_SCREEN=4", "BROOKVANE_INPUT_SCRIPT=" + script}, 60000);
    }

    TempProgramFolder work;
    InstalledCopy copy;
};

TEST_F(InstalledGame, LaysOutTheProgramThePackTheLauncherAndTheDesktopEntry) {
    for (const std::string& program :
         {copy.launcher(), copy.program(), copy.root() + "/" BROOKVANE_INSTALL_BINDIR "/brookvane-tool"})
        EXPECT_EQ(Mode(program) & 0111, 0111u) << program;

    const std::string desktop = ReadAll(copy.data("applications/brookvane.desktop"));
    EXPECT_NE(desktop.find("\nExec=brookvane\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=brookvane\n"), std::string::npos) << desktop;
    const std::string icon = ReadAll(copy.data("icons/hicolor/scalable/apps/brookvane.svg"));
    EXPECT_NE(icon.find("<svg"), std::string::npos);

#ifdef BROOKVANE_INSTALL_LIBDIR
    EXPECT_TRUE(fs::is_regular_file(copy.root() + "/" BROOKVANE_INSTALL_LIBDIR "/libvrakapi.so"));
    EXPECT_TRUE(fs::is_regular_file(copy.root() + "/" BROOKVANE_INSTALL_INCLUDEDIR "/vrakapi.h"));
#endif

    // The pack is the generator's output, file for file, and nothing else:
    // no program, no library, no file a player's run leaves behind.
    std::set<std::string> generated;
    for (const std::string& name : FilesUnder(BROOKVANE_PACK_DIR))
        if (name != "ombrix" && name.rfind("lib", 0) != 0) generated.insert(name);
    const std::set<std::string> installed = FilesUnder(copy.pack());
    EXPECT_EQ(installed, generated);
    for (const char* name : {"images/splash2.jpg", "images/error.jpg", "equip.dat"})
        EXPECT_TRUE(installed.count(name)) << name;
    for (const std::string& name : installed) {
        EXPECT_EQ(Mode(copy.pack() + "/" + name), 0644u) << name;
        if (name.ends_with(".def") || name.ends_with(".dat")) {
            EXPECT_EQ(ReadAll(copy.pack() + "/" + name),
                      ReadAll(std::string(BROOKVANE_PACK_DIR) + "/" + name))
                << name;
        }
    }
}

TEST_F(InstalledGame, EachPlayerPlaysInTheirOwnFolderAndThePackStaysUntouched) {
    const auto packBefore = Footprint(copy.pack());

    // XDG_DATA_HOME names where the player's folder lies.
    const std::string xdg = work.file("xdg");
    const ProgramRun first = Play({"/usr/bin/env", "XDG_DATA_HOME=" + xdg, copy.launcher()}, "IDA");
    ASSERT_FALSE(first.timedOut);
    EXPECT_TRUE(first.exited);
    EXPECT_EQ(first.exitCode, 0);
    const fs::path ida = xdg + "/brookvane";
    EXPECT_EQ(FirstLine(ida / "settings.txt"), "Ida");
    EXPECT_EQ(FirstLine(ida / "Ida.set"), "Ida");
    EXPECT_TRUE(fs::is_regular_file(ida / "equip.dat"));
    EXPECT_NE(ReadAll(ida / "equip.dat"), "");

    // Without XDG_DATA_HOME it is ~/.local/share/brookvane; another player,
    // another folder, and neither sees the other's files.
    const std::string home = work.file("home");
    fs::create_directories(home);
    const ProgramRun second =
        Play({"/usr/bin/env", "-u", "XDG_DATA_HOME", "HOME=" + home, copy.launcher()}, "BO");
    ASSERT_FALSE(second.timedOut);
    EXPECT_EQ(second.exitCode, 0);
    const fs::path bo = home + "/.local/share/brookvane";
    EXPECT_EQ(FirstLine(bo / "settings.txt"), "Bo");
    EXPECT_TRUE(fs::is_regular_file(bo / "Bo.set"));
    EXPECT_FALSE(fs::exists(bo / "Ida.set"));
    EXPECT_FALSE(fs::exists(ida / "Bo.set"));
    EXPECT_EQ(FirstLine(ida / "settings.txt"), "Ida");

    // Where it was started from gets nothing, and the pack is as installed.
    EXPECT_TRUE(fs::is_empty(work.file("elsewhere")));
    EXPECT_EQ(Footprint(copy.pack()), packBefore);
}

TEST_F(InstalledGame, TheLauncherRefusesWhenThereIsNoFolderForThePlayer) {
    const ProgramRun run = Play({"/usr/bin/env", "-u", "XDG_DATA_HOME", "-u", "HOME", copy.launcher()}, "X");
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(fs::is_empty(work.file("elsewhere")));
}

}  // namespace
#endif
