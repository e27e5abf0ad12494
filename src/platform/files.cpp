/*
 * Turns the paths content uses into real paths on disk, and reads, writes, lists and removes files
 * through them. Callers' paths are split into components and matched one by one against the disk,
 * first in the program folder and, for relative reads, then in the pack. Writes resolve to the
 * program folder but borrow the pack's spelling for components found only there. The folders and
 * the test switch sit in one shared state that is consulted on each call and no result is cached,
 * so the folders must be set before the first path is resolved.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct FileState {
    std::string programFolder = ".";
    std::string packFolder;  // "" when no pack lies under the program folder
    bool failWrites = false;
} gFiles;

// Folds ASCII letters only, independent of locale; bytes of multi-byte characters pass through
// unchanged, so those must match exactly.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Both separators count, and empty components vanish: "a\\\\b/" gives "a" and "b". A leading slash
// is lost here too, which is why ResolveIn asks IsAbsolute before splitting.
std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Only a forward slash makes a path absolute; one that starts with a backslash is still taken
// relative to the base folder.
bool IsAbsolute(std::string_view path) {
    return !path.empty() && (path[0] == '/');
}

// Finds the on-disk spelling of one component inside dir, or "".
std::string MatchComponent(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (name == "." || name == "..") return name;
    // The exact spelling wins before the folder is scanned, so where two entries differ only in
    // case, the one asked for is found.
    if (fs::exists(dir / name, ec)) return name;
    // A dir that does not exist sets ec, the loop never runs, and the answer is "" as for a
    // missing entry.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name)) return entry;
    }
    return {};
}

// Absolute paths bypass the pack altogether; only relative ones are looked up in both trees.
bool OverPack(std::string_view path) {
    return !gFiles.packFolder.empty() && !IsAbsolute(path);
}

// Walks the components from base; missing ones are kept as given when keepMissing.
std::string ResolveIn(const std::string& base, std::string_view path, bool keepMissing) {
    fs::path cur = IsAbsolute(path) ? fs::path("/") : fs::path(base);
    const auto parts = SplitComponents(path);
    bool missing = false;
    for (const auto& part : parts) {
        // After the first missing component nothing below it can exist, so the remaining ones skip
        // the disk lookup and keep the caller's spelling.
        std::string found = missing ? std::string() : MatchComponent(cur, part);
        if (found.empty()) {
            if (!keepMissing) return {};
            missing = true;
            found = part;
        }
        cur /= found;
    }
    return cur.string();
}

bool WriteBytes(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // A write may accept fewer bytes than offered, so the pointer and the count advance by
        // what was really taken until nothing is left.
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Every byte a write or an append puts on disk goes through here.
bool WriteAll(int fd, std::string_view data) {
    if (gFiles.failWrites) {
        // The disk fills up halfway.
        WriteBytes(fd, data.substr(0, data.size() / 2));
        return false;
    }
    return WriteBytes(fd, data);
}

// In the program folder: each component keeps the spelling it has there, or
// else the spelling the pack gives it, or else the one given.
std::string ResolveWriteOverPack(std::string_view path) {
    // Two cursors walk down the trees side by side. With "outings" in the program folder and
    // "Outings/River" in the pack, "OUTINGS\\river\\new.def" becomes "outings/River/new.def": the
    // first part takes the program folder's spelling, the second the pack's, the third the
    // caller's.
    fs::path mine(gFiles.programFolder), pack(gFiles.packFolder);
    bool inMine = true, inPack = true;
    for (const auto& part : SplitComponents(path)) {
        const std::string own = inMine ? MatchComponent(mine, part) : std::string();
        inMine = !own.empty();
        const std::string packs = inPack ? MatchComponent(pack, part) : std::string();
        inPack = !packs.empty();
        // The pack cursor follows the pack's own spelling, even where the program folder's was
        // chosen for the result; otherwise the next lookup would miss on a case difference.
        if (inPack) pack /= packs;
        mine /= inMine ? own : (inPack ? packs : part);
    }
    return mine.string();
}

// A write into a folder that so far only the pack has makes that folder in
// the program folder. A folder that is nowhere is not made: the write then
// fails as it would without a pack.
bool MakeParentOverPack(std::string_view path, const std::string& real) {
    // True means the caller may go on to open the file, not that a folder was made; false comes
    // only from a folder that had to be made and could not be.
    if (!OverPack(path)) return true;
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) return true;
    std::error_code ec;
    const fs::path parent = fs::path(real).parent_path();
    // FolderExists looks through both trees, so with the parent absent from the program folder, a
    // hit here means the pack has it.
    if (fs::is_directory(parent, ec) || !FolderExists(path.substr(0, cut))) return true;
    if (gFiles.failWrites) return false;
    fs::create_directories(parent, ec);
    return !ec;
}

}  // namespace

void SetProgramFolder(const std::string& folder) {
    gFiles.programFolder = folder.empty() ? "." : folder;
}
const std::string& ProgramFolder() {
    return gFiles.programFolder;
}

bool SetPackFolder(const std::string& folder) {
    // Cleared first, so a refused folder leaves no pack set rather than the previous one.
    gFiles.packFolder.clear();
    if (folder.empty()) return true;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // Stored as an absolute path, so a later change of working directory does not move the pack.
    gFiles.packFolder = fs::absolute(folder, ec).lexically_normal().string();
    if (ec) gFiles.packFolder = folder;
    return true;
}
const std::string& PackFolder() {
    return gFiles.packFolder;
}

std::string ResolveRead(std::string_view path) {
    // The path must be found whole in one tree: a program folder that has only the first
    // components does not count, and the search restarts from the pack's root.
    std::string real = ResolveIn(gFiles.programFolder, path, false);
    if (real.empty() && OverPack(path)) real = ResolveIn(gFiles.packFolder, path, false);
    return real;
}
std::string ResolveWrite(std::string_view path) {
    return OverPack(path) ? ResolveWriteOverPack(path) : ResolveIn(gFiles.programFolder, path, true);
}

bool FileExists(std::string_view path) {
    const std::string real = ResolveRead(path);
    std::error_code ec;
    return !real.empty() && fs::is_regular_file(real, ec);
}

bool FolderExists(std::string_view path) {
    const std::string real = ResolveRead(path);
    std::error_code ec;
    return !real.empty() && fs::is_directory(real, ec);
}

// The old content of out is dropped even when the read fails. After a read error out may hold the
// part read so far, so callers must go by the result.
bool ReadWholeFile(std::string_view path, std::string& out) {
    out.clear();
    const std::string real = ResolveRead(path);
    if (real.empty()) return false;
    std::FILE* f = std::fopen(real.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

long long FileSize(std::string_view path) {
    const std::string real = ResolveRead(path);
    std::error_code ec;
    if (real.empty() || !fs::is_regular_file(real, ec)) return -1;
    const auto size = fs::file_size(real, ec);
    return ec ? -1 : static_cast<long long>(size);
}

bool WriteFileSafely(std::string_view path, std::string_view data) {
    const std::string real = ResolveWrite(path);
    if (!MakeParentOverPack(path, real)) return false;
    // The temporary file lies in the same folder because a rename replaces the target in one step
    // only within one file system; the process id keeps two running programs off each other's
    // file.
    const std::string temp = real + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // The close stands first so that it runs even after a failed write; the other order would leak
    // the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), real.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool AppendToFile(std::string_view path, std::string_view data) {
    const std::string real = ResolveWrite(path);
    if (!MakeParentOverPack(path, real)) return false;
    // Asked before the open, since O_CREAT makes the file and the answer would then always be yes.
    const bool existed = ::access(real.c_str(), F_OK) == 0;
    const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // O_APPEND already places the bytes at the end; the seek is there to learn the old size for
    // the undo. If 20 of 40 bytes reach a 100-byte file, it is cut back to 100.
    const off_t before = ::lseek(fd, 0, SEEK_END);
    bool ok = before >= 0 && WriteAll(fd, data);
    if (!ok && before >= 0) {
        // A full disk takes back the part it let through: no half line is
        // left for the next append to run into.
        const int undone = ::ftruncate(fd, before);
        (void)undone;
    }
    ok = (::close(fd) == 0) && ok;
    // A file that this call created is removed again, so a failed first append leaves no empty
    // file behind.
    if (!ok && !existed) ::unlink(real.c_str());
    return ok;
}

bool RemoveFile(std::string_view path) {
    // Looks in the program folder alone, unlike ResolveRead. If the pack holds a file of the same
    // name, later reads find that one again.
    const std::string real = ResolveIn(gFiles.programFolder, path, false);
    if (real.empty()) return false;
    return ::unlink(real.c_str()) == 0;
}

bool MakeFolder(std::string_view path) {
    if (gFiles.failWrites) return false;
    std::error_code ec;
    const std::string real = ResolveWrite(path);
    fs::create_directories(real, ec);
    // The outcome is judged by the folder being there, so one that already existed counts as
    // success.
    return fs::is_directory(real, ec);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with one backtrack point for the last '*'.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // A star first stands for nothing; its place and the name position are kept for a
            // retry.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // For "*.set" against "a.b.set" the first dot matches, "s" fails on "b", and the star
            // grows until it covers "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern characters left once the name is used up mean no match, as with "abc" against "ab".
    return p == pattern.size();
}

std::vector<std::string> ListFolder(std::string_view pattern, ListKind kind) {
    std::vector<std::string> names;
    size_t cut = pattern.find_last_of("\\/");
    const std::string_view folder =
        cut == std::string_view::npos ? std::string_view(".") : pattern.substr(0, cut);
    const std::string_view mask = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    // The program folder's entries first; over a pack, they hide the pack's
    // entries of the same name, whatever their kind.
    std::vector<std::string> hiding;
    // With hides set, matching names are recorded for the later pass over the pack; a folder that
    // did not resolve arrives as "" and adds nothing.
    const auto listIn = [&](const std::string& real, bool hides) {
        if (real.empty()) return;
        std::error_code ec;
        for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!WildcardMatch(mask, name)) continue;
            if (!hides && std::any_of(hiding.begin(), hiding.end(),
                                      [&](const std::string& h) { return EqualNoCase(h, name); }))
                continue;
            // Recorded before the kind test, so a subfolder in the program folder hides a pack
            // file of that name even when only files are asked for.
            if (hides) hiding.push_back(name);
            std::error_code tec;
            const bool isDir = it->is_directory(tec);
            if ((kind == ListKind::Files && isDir) || (kind == ListKind::Folders && !isDir)) continue;
            names.push_back(name);
        }
    };
    const bool overPack = OverPack(folder);
    listIn(ResolveIn(gFiles.programFolder, folder, false), overPack);
    if (overPack) listIn(ResolveIn(gFiles.packFolder, folder, false), false);
    // Bytes compare as unsigned, which puts non-ASCII names after ASCII ones; when one name begins
    // another, the shorter comes first, as "fish" before "fish2".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const size_t len = std::min(a.size(), b.size());
        for (size_t i = 0; i < len; ++i) {
            const char ca = Lower(a[i]), cb = Lower(b[i]);
            if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
        }
        return a.size() < b.size();
    });
    return names;
}

void SetWriteFailureForTests(bool fail) {
    gFiles.failWrites = fail;
}

std::string PlayerFileName(std::string_view playerName) {
    std::string out;
    for (char c : playerName) {
        // Unsigned, so that bytes above 127 are not taken for control characters and accented
        // names survive.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == ' ' || u < 32 || u == 127) continue;
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|')
            continue;
        out += c;
    }
    // A name made only of dots ("..") or starting with one would name a
    // folder above us or a hidden file.
    const size_t firstNonDot = out.find_first_not_of('.');
    // Runs after the filter because dropping characters can bring dots to the front: "../x" is
    // "..x" by now and ends as "x". A name of dots alone is erased whole and becomes "_" below.
    out.erase(0, firstNonDot == std::string::npos ? out.size() : firstNonDot);
    if (out.empty()) out = "_";
    return out;
}
