/*
 * Lays optional replacement texts over names and descriptions that the caller has already set, and
 * reads the list of scenic pictures. The two apply functions check the folder name, then let
 * ReadTranslation pass each key-value line to a lambda that overwrites only the strings it knows.
 * loadScenicPictures works on a whole text file in memory and splits the lines itself.
 */
#include "content/translations.h"

#include <algorithm>
#include <string>

#include "content/def_file.h"
#include "content/species.h"
#include "platform/files.h"

namespace {

// A scenic picture name must stay inside pictures\ : no absolute path and
// no ".." component.
bool StaysInPictures(std::string_view name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
    // A colon is refused because it can introduce a drive, as in C:\a.bmp.
    if (name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        // Compares whole components: fall\..\a.bmp is refused at its second part, while a..b.bmp
        // passes.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Capped(const std::string& value) {
    return value.substr(0, kMaxTranslatedText);
}

// Reads a trans.txt and hands every key-value line to take(key, value).
template <typename Take>
bool ReadTranslation(const std::string& path, Take take) {
    DefFile file;
    if (!file.openRead(path)) return false;
    std::string line, key, value;
    // A read that fails midway ends the loop, yet the result is still true and the texts already
    // replaced stay replaced.
    while (!file.atEnd() && file.readLine(line, true))
        if (splitKeyValue(line, key, value)) take(key, value);
    file.close();
    return true;
}

}  // namespace

bool applyOutingTranslation(std::string_view folder, std::string& name, std::string& desc1,
                            std::string& desc2) {
    if (!isContentFolderName(folder)) return false;
    return ReadTranslation("outings\\" + std::string(folder) + "\\trans.txt",
                           [&](const std::string& key, const std::string& value) {
                               if (equalNoCase(key, "NAME"))
                                   name = Capped(value);
                               else if (equalNoCase(key, "DESC1"))
                                   desc1 = Capped(value);
                               else if (equalNoCase(key, "DESC2"))
                                   desc2 = Capped(value);
                           });
}

bool applySpeciesTranslation(std::string_view folder, std::string& name) {
    if (!isContentFolderName(folder)) return false;
    return ReadTranslation("fish\\" + std::string(folder) + "\\trans.txt",
                           [&](const std::string& key, const std::string& value) {
                               if (equalNoCase(key, "NAME")) name = Capped(value);
                           });
}

bool loadScenicPictures(ScenicPictures& list) {
    // Uses the old count, so it must run before the count is set to 0.
    for (size_t k = 0; k < list.count; ++k) list.names[k].clear();
    list.count = 0;
    std::string text;
    if (!ReadWholeFile(kScenicPicturesFile, text)) return false;

    std::string line, key, value;
    size_t pos = 0;
    while (pos < text.size() && list.count < kMaxScenicPictures) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        // A longer line keeps its first characters; the rest of it is dropped.
        line.assign(text, pos, std::min(end - pos, kMaxPicdefLineLength));
        // Moves past the full line, not just the part kept: of 250 characters 199 are used, and
        // the other 51 are not taken for a new line.
        pos = end + 1;
        trimNonPrintable(line);
        if (!splitKeyValue(line, key, value) || !equalNoCase(key, "SCENIC")) continue;
        // A name that would lead out of pictures\ (or names nothing) is not shown.
        if (value.size() > kMaxScenicNameLength || !StaysInPictures(value)) continue;
        list.names[list.count++] = value;
    }
    return true;
}
