/*
 * Turns definition files into raw lines and back, and holds the small path and output helpers
 * around that. The first byte of a file decides its route: plain bytes are split in memory, while
 * a scrambled file is opened again through DefFile, and the scrambled flag in DefText later sends
 * the lines out the same way. Since each line keeps its own break, joining the lines gives back
 * the bytes they were cut from.
 */
#include "tool_common.h"

#include <cstdio>

#include "content/def_file.h"
#include "platform/files.h"

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        // The break goes with the line before it: "a\nb" gives "a\n" and "b", while "a\n" gives
        // one line and no empty one after it.
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.emplace_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

bool ReadDefText(std::string_view path, DefText& text, std::string& error) {
    text = DefText{};
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "can't read " + std::string(path);
        return false;
    }
    // A first character "%" or "@" is a scramble header, as the game takes it.
    if (bytes.empty() || (bytes[0] != '%' && bytes[0] != '@')) {
        text.lines = SplitLines(bytes);
        return true;
    }
    DefFile file;
    if (!file.openRead(path)) {
        error = "can't read " + std::string(path);
        return false;
    }
    text.scrambled = true;
    std::string line;
    while (!file.atEnd()) {
        if (!file.readLine(line, false)) break;
        // A line that just fills the limit can't be told from one cut there, so it is refused too;
        // the break is not counted.
        const size_t length = line.size() - (!line.empty() && line.back() == '\n' ? 1 : 0);
        if (length >= kMaxDefLineLength) {
            file.close();
            error = std::string(path) + " has a line of " + std::to_string(kMaxDefLineLength) +
                    " or more characters, which the game's reader cuts; it is left unchanged";
            return false;
        }
        text.lines.push_back(line);
    }
    file.close();
    return true;
}

std::string JoinLines(const DefText& text) {
    std::string bytes;
    for (const std::string& line : text.lines) bytes += line;
    return bytes;
}

bool WriteDefText(std::string_view path, const DefText& text) {
    if (!text.scrambled) return OutputFolderExists(path) && WriteFileSafely(path, JoinLines(text));
    DefFile file;
    if (!file.openWrite(path, true)) return false;
    for (const std::string& line : text.lines) file.writeLine(line);
    return file.close();
}

std::string LogicalLine(const std::string& raw) {
    // The cut comes before the trim, so characters trimmed later still count towards the limit.
    std::string line = raw.substr(0, raw.find('\n'));
    if (line.size() > kMaxDefLineLength) line.resize(kMaxDefLineLength);
    trimNonPrintable(line);
    return line;
}

bool LineKeyValue(const std::string& raw, std::string& key, std::string& value) {
    return splitKeyValue(LogicalLine(raw), key, value);
}

std::string_view LineBreakOf(const std::string& raw) {
    const std::string_view line(raw);
    // Tested first, since "\r\n" also ends in "\n".
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") return "\r\n";
    if (!line.empty() && line.back() == '\n') return "\n";
    return "";
}

std::string ShownPath(std::string_view contentPath) {
    std::string shown(contentPath);
    for (char& c : shown)
        if (c == '\\') c = '/';
    return shown;
}

bool OutputFolderExists(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) return true;
    if (cut == 0) return true;  // the root folder
    return FolderExists(path.substr(0, cut));
}

bool WriteStdout(std::string_view bytes) {
    // fwrite may only fill the buffer, so a failed write can first show in the flush.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
    return std::fflush(stdout) == 0;
}

void ReportError(std::string_view message) {
    std::fprintf(stderr, "brookvane-tool: %.*s\n", static_cast<int>(message.size()), message.data());
}
