/*
 * Converts definition files between plain and scrambled form, one file at a time. Run is the
 * shared driver: it parses the options, sets the program folder and calls ScrambleOne or
 * UnscrambleOne for each file. Both read their input whole before they write, so the target may be
 * the input file itself, and both choose between standard output, the -o path and the input path.
 * A file that needs no change in place counts as a success, with a note on standard error.
 */
#include "tool_scramble.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "content/def_file.h"
#include "platform/files.h"
#include "tool_common.h"

namespace {

struct Options {
    bool toStdout = false;
    std::optional<std::string> output;  // -o OUT
    std::vector<std::string> files;
    bool help = false;
};

// False on a usage error.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
    bool filesOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!filesOnly && (arg == "--help" || arg == "-h")) {
            options.help = true;
        } else if (!filesOnly && arg == "--stdout") {
            options.toStdout = true;
        } else if (!filesOnly && arg == "-o") {
            // An -o after another output choice is refused here; "-o OUT" followed by "--stdout"
            // is caught after the loop.
            if (i + 1 >= args.size() || options.output || options.toStdout) return false;
            const std::string& out = args[++i];
            if (out == "-")
                options.toStdout = true;
            else
                options.output = out;
        } else if (!filesOnly && arg == "--") {
            filesOnly = true;
        } else if (!filesOnly && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" doesn't come here; it is taken as a file name.
            return false;
        } else {
            options.files.push_back(arg);
        }
    }
    // Help needs no file, but a bad option anywhere has already failed above.
    if (options.help) return true;
    if (options.files.empty()) return false;
    if (options.toStdout && options.output) return false;
    if (options.output && options.files.size() != 1) return false;
    return true;
}

bool HasOverlongLine(const std::vector<std::string>& lines) {
    // Same limit as in ReadDefText, so that a file scrambled here can be unscrambled again. The
    // break is left out of the length, and an empty line is tested for before back() is called.
    for (const std::string& line : lines)
        if (line.size() - (line.empty() || line.back() != '\n' ? 0 : 1) >= kMaxDefLineLength) return true;
    return false;
}

// Writes the lines scrambled to path (the folder must exist).
bool WriteScrambled(std::string_view path, const std::vector<std::string>& lines) {
    DefFile file;
    if (!file.openWrite(path, true)) return false;
    for (const std::string& line : lines) file.writeLine(line);
    return file.close();
}

// Scrambles into a private temporary file and copies its bytes out, since
// the game's writer writes files only.
bool ScrambleToStdout(const std::vector<std::string>& lines) {
    // mkdtemp writes the folder's real name over the X's, so path may only be built after it.
    std::string folder = (std::filesystem::temp_directory_path() / "brookvane-tool-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return false;
    const std::string path = folder + "/scrambled";
    std::string bytes;
    const bool ok = WriteScrambled(path, lines) && ReadWholeFile(path, bytes) && WriteStdout(bytes);
    std::error_code ec;
    // The error_code form doesn't throw, and a failed removal leaves the result as it was.
    std::filesystem::remove_all(folder, ec);
    return ok;
}

bool WritePlainTo(const std::string& path, std::string_view bytes) {
    return OutputFolderExists(path) && WriteFileSafely(path, bytes);
}

bool ScrambleOne(const std::string& file, const Options& options) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
        ReportError("scramble: can't read " + file);
        return false;
    }
    // The same first-byte test as in ReadDefText. With an output given, the bytes are copied as
    // they are and not scrambled twice.
    const bool already = !bytes.empty() && (bytes[0] == '%' || bytes[0] == '@');
    if (already) {
        if (options.toStdout) return WriteStdout(bytes);
        if (options.output) {
            if (WritePlainTo(*options.output, bytes)) return true;
            ReportError("scramble: can't write " + *options.output);
            return false;
        }
        ReportError("scramble: " + file + " is already scrambled; left as it is");
        return true;
    }
    const std::vector<std::string> lines = SplitLines(bytes);
    // Tested before the target is opened, so a refused file keeps its contents.
    if (HasOverlongLine(lines)) {
        ReportError("scramble: " + file + " has a line of " + std::to_string(kMaxDefLineLength) +
                    " or more characters, which could not be read back whole; left as it is");
        return false;
    }
    if (options.toStdout) {
        if (ScrambleToStdout(lines)) return true;
        ReportError("scramble: can't scramble " + file + " to standard output");
        return false;
    }
    const std::string& target = options.output ? *options.output : file;
    if (!WriteScrambled(target, lines)) {
        ReportError("scramble: can't write " + target);
        return false;
    }
    return true;
}

bool UnscrambleOne(const std::string& file, const Options& options) {
    DefText text;
    std::string error;
    if (!ReadDefText(file, text, error)) {
        ReportError("unscramble: " + error);
        return false;
    }
    const std::string bytes = JoinLines(text);
    // Only the in-place case stops here; with an output given, a plain file is still copied to it.
    if (!text.scrambled && !options.toStdout && !options.output) {
        ReportError("unscramble: " + file + " is not scrambled; left as it is");
        return true;
    }
    // Only a warning: the text is written all the same, but reading it again would take the
    // DefFile route.
    if (text.scrambled && !bytes.empty() && (bytes[0] == '%' || bytes[0] == '@'))
        ReportError("unscramble: warning: the plain text of " + file +
                    " begins with \"%\" or \"@\"; the game takes such a file as scrambled");
    if (options.toStdout) return WriteStdout(bytes);
    const std::string& target = options.output ? *options.output : file;
    if (!WritePlainTo(target, bytes)) {
        ReportError("unscramble: can't write " + target);
        return false;
    }
    return true;
}

int Run(const std::vector<std::string>& args, std::string_view help,
        bool (*one)(const std::string&, const Options&)) {
    Options options;
    if (!ParseOptions(args, options)) {
        std::fputs(std::string(help).c_str(), stderr);
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(std::string(help).c_str(), stdout);
        return kExitOk;
    }
    // Paths on the command line are the author's, taken from the working folder.
    SetProgramFolder(".");
    bool ok = true;
    // The call stands on the left of &&, so a failure does not keep the later files from being
    // converted.
    for (const std::string& file : options.files) ok = one(file, options) && ok;
    return ok ? kExitOk : kExitFailed;
}

}  // namespace

int RunScramble(const std::vector<std::string>& args) {
    return Run(args, kScrambleHelp, ScrambleOne);
}

int RunUnscramble(const std::vector<std::string>& args) {
    return Run(args, kUnscrambleHelp, UnscrambleOne);
}
