#pragma once
// Fatal errors and "log.txt" (the marker of a run that ended on a content
// error is in content/content_errors.h).
#include "content/content_errors.h"

constexpr const char* kLogFile = "log.txt";
constexpr const char* kContentErrorsFile = "content_errors.txt";

// What a fatal error must release besides what QuitGame does.
struct FatalErrorHooks {
    void (*closeMotionController)() = nullptr;
    void (*releaseDisplay)() = nullptr;  // display surfaces and the display interface
};
FatalErrorHooks& FatalHooks();

// Logs the message, shuts the game down and shows it in a box titled "ERROR".
int FatalError(const char* message);
// Appends one line (the message and a line feed) to "log.txt".
void AppendLogLine(const char* message);
// At every start: "log.txt" only ever holds the current run's lines.
void DeleteLogFiles();
