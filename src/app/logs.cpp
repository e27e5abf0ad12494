/*
 * Appends to the run's log and ends the game on a fatal error, calling release functions that
 * other code puts into one shared set of hooks.
 */
#include "app/logs.h"

#include <string>

#include "app/frame.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {
FatalErrorHooks gFatalHooks;
}

FatalErrorHooks& FatalHooks() {
    return gFatalHooks;
}

void AppendLogLine(const char* message) {
    AppendToFile(kLogFile, std::string(message) + "\n");
}

int FatalError(const char* message) {
    AppendLogLine(message);
    if (gFatalHooks.closeMotionController) gFatalHooks.closeMotionController();
    QuitGame();
    ShowSystemCursor(true);
    if (Hooks().freeAllPictures) Hooks().freeAllPictures();
    if (gFatalHooks.releaseDisplay) gFatalHooks.releaseDisplay();
    // The box waits until the display is released; the log line was written before anything was
    // shut down.
    ShowMessageBox("ERROR", message);
    return 0;
}

void DeleteLogFiles() {
    for (const char* name : {"log.txt", "loga.txt", "logb.txt"}) RemoveFile(name);
}
