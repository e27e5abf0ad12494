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
    bool failWrites = false;
} gFiles;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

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

bool IsAbsolute(std::string_view path) {
    return !path.empty() && (path[0] == '/');
}

// Finds the on-disk spelling of one component inside dir, or "".
std::string MatchComponent(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (name == "." || name == "..") return name;
    if (fs::exists(dir / name, ec)) return name;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name)) return entry;
    }
    return {};
}

// Walks the components; missing ones are kept as given when keepMissing.
std::string Resolve(std::string_view path, bool keepMissing) {
    fs::path cur = IsAbsolute(path) ? fs::path("/") : fs::path(gFiles.programFolder);
    const auto parts = SplitComponents(path);
    bool missing = false;
    for (const auto& part : parts) {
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

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void SetProgramFolder(const std::string& folder) {
    gFiles.programFolder = folder.empty() ? "." : folder;
}
const std::string& ProgramFolder() {
    return gFiles.programFolder;
}

std::string ResolveRead(std::string_view path) {
    return Resolve(path, false);
}
std::string ResolveWrite(std::string_view path) {
    return Resolve(path, true);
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
    if (gFiles.failWrites) return false;
    const std::string real = ResolveWrite(path);
    const std::string temp = real + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), real.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool AppendToFile(std::string_view path, std::string_view data) {
    if (gFiles.failWrites) return false;
    const std::string real = ResolveWrite(path);
    const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, data);
    return (::close(fd) == 0) && ok;
}

bool RemoveFile(std::string_view path) {
    const std::string real = ResolveRead(path);
    if (real.empty()) return false;
    return ::unlink(real.c_str()) == 0;
}

bool MakeFolder(std::string_view path) {
    if (gFiles.failWrites) return false;
    std::error_code ec;
    const std::string real = ResolveWrite(path);
    fs::create_directories(real, ec);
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
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> ListFolder(std::string_view pattern, ListKind kind) {
    std::vector<std::string> names;
    size_t cut = pattern.find_last_of("\\/");
    const std::string_view folder =
        cut == std::string_view::npos ? std::string_view(".") : pattern.substr(0, cut);
    const std::string_view mask = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    const std::string real = ResolveRead(folder);
    if (real.empty()) return names;
    std::error_code ec;
    for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!WildcardMatch(mask, name)) continue;
        std::error_code tec;
        const bool isDir = it->is_directory(tec);
        if ((kind == ListKind::Files && isDir) || (kind == ListKind::Folders && !isDir)) continue;
        names.push_back(name);
    }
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
    out.erase(0, firstNonDot == std::string::npos ? out.size() : firstNonDot);
    if (out.empty()) out = "_";
    return out;
}
