#pragma once
// Shared pieces of brookvane-tool: the exit statuses, the text of a
// definition file held as raw lines (so that a rewrite keeps every line it
// does not mean to change byte for byte), and small output helpers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Exit statuses of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file could not be read or written, or content has errors
inline constexpr int kExitUsage = 2;   // the command line is wrong

// A definition file as lines. Each line keeps its own line break ("\n",
// "\r\n", or none for a final line without one). A scrambled file is held
// unscrambled and is written back scrambled (byte rotation, fresh header).
struct DefText {
    bool scrambled = false;
    std::vector<std::string> lines;
};

// Reads a file through the game's reader. False with a reason when the file
// cannot be read, or when a scrambled line is too long for the reader to
// give back whole (rewriting it would lose its end).
bool ReadDefText(std::string_view path, DefText& text, std::string& error);
// Writes the lines back, scrambled when text.scrambled. False on failure.
bool WriteDefText(std::string_view path, const DefText& text);
// The bytes of the plain text.
std::string JoinLines(const DefText& text);
// Splits plain bytes into lines that keep their line breaks.
std::vector<std::string> SplitLines(std::string_view bytes);

// The line as the game's loaders see it: without its break, cut to the
// reader's line length, trimmed of control characters.
std::string LogicalLine(const std::string& raw);
// The logical line split into key and value; false when it is not a
// key-value line.
bool LineKeyValue(const std::string& raw, std::string& key, std::string& value);
// The line break a raw line ends with ("\r\n", "\n" or "").
std::string_view LineBreakOf(const std::string& raw);

// "outings\\A\\b.def" as the author sees it under the content folder.
std::string ShownPath(std::string_view contentPath);

// True when a file can be written at path: the folder it goes into exists.
bool OutputFolderExists(std::string_view path);

// Writes bytes to standard output; false when that failed.
bool WriteStdout(std::string_view bytes);
// "brookvane-tool: <message>\n" on standard error.
void ReportError(std::string_view message);
