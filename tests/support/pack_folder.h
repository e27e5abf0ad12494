#pragma once
// A program folder for a test that plays on the default pack without
// writing into it: the pack's folders are linked in, and the folder of
// every species and every outing is a real folder holding links to the
// pack's files (and site folders), so record files written there stay in
// the test's folder. equip.dat is copied, since the game rewrites it.
#include <filesystem>
#include <string>

inline void LinkPackInto(const std::string& pack, const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path from(pack), here(folder);
    for (const char* sub :
         {"advice", "buttons", "flies", "food", "images", "intro", "menu", "pictures", "sounds", "tying"})
        if (fs::exists(from / sub)) fs::create_directory_symlink(from / sub, here / sub);
    for (const char* top : {"fish", "outings"})
        for (const auto& entry : fs::directory_iterator(from / top)) {
            if (!entry.is_directory()) continue;
            const fs::path mine = here / top / entry.path().filename();
            fs::create_directories(mine);
            for (const auto& inner : fs::directory_iterator(entry.path())) {
                if (inner.is_directory())
                    fs::create_directory_symlink(inner.path(), mine / inner.path().filename());
                else
                    fs::create_symlink(inner.path(), mine / inner.path().filename());
            }
        }
    if (fs::exists(from / "equip.dat")) fs::copy_file(from / "equip.dat", here / "equip.dat");
}
