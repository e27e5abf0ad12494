#pragma once
// A program folder for a test that plays on the default pack without
// writing into it: the pack's folders are linked in, and the folder of
// every species and every outing is a real folder holding links to the
// pack's files (and site folders), so record files written there stay in
// the test's folder. equip.dat is copied, since the game rewrites it.
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The program folder's flies as a real folder holding links to the pack's
// flies, so that flies saved by the game land in the test's folder.
inline void LinkPackFliesInto(const std::string& pack, const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path flies = fs::path(folder) / "flies";
    fs::remove(flies);
    fs::create_directory(flies);
    for (const auto& entry : fs::directory_iterator(fs::path(pack) / "flies")) {
        const fs::path mine = flies / entry.path().filename();
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), mine);
        else
            fs::create_symlink(entry.path(), mine);
    }
}

// A further outing made from a pack outing: its sites and pictures linked,
// its outing.def copied under its own folder name with the edit applied to
// the text. False when the pack outing has no folder line to rename.
inline bool CopyPackOuting(const std::string& pack, const std::string& folder, const std::string& from,
                           const std::string& to, std::string (*edit)(std::string) = nullptr) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(pack) / "outings" / from;
    const fs::path mine = fs::path(folder) / "outings" / to;
    fs::create_directories(mine);
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        if (name == "outing.def") continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), mine / name);
        else
            fs::create_symlink(entry.path(), mine / name);
    }
    std::ifstream in(source / "outing.def", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "OUTING FOLDER = " + from;
    const size_t at = text.find(key);
    if (at == std::string::npos) return false;
    text.replace(at, key.size(), "OUTING FOLDER = " + to);
    if (edit) text = edit(text);
    std::ofstream(mine / "outing.def", std::ios::binary) << text;
    return true;
}
