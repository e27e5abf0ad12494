/*
 * Keeps one SDL window and turns SDL events into callbacks and queued input, with its state in
 * gWin. PumpPlatformEvents and WaitForPlatformEvent both hand events to HandleEvent, which runs
 * the callbacks directly, inside the caller's wait. Both do nothing until StartPlatform has
 * succeeded; CreateGameWindow calls that itself. A quit is only a flag with an exit code, set by
 * PostQuit and polled through QuitPosted.
 */
#include "platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/input_events.h"
#include "platform/scripted_input.h"

namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    bool started = false;
    bool active = true;
    bool quitPosted = false;
    int exitCode = 0;
    WindowCallbacks callbacks{};
} gWin;

// The flag is set first, so the input layer and the callback already see the new value through
// WindowActive.
void Activate(bool active) {
    gWin.active = active;
    InputFocusChanged(active);
    if (gWin.callbacks.onActivate) gWin.callbacks.onActivate(active);
}

// Quit and window events end here; keys still reach the input queue after firing a command.
// Closing the last window makes SDL send both a close and a quit event, so onDestroy can run twice
// for one close.
void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (gWin.callbacks.onDestroy) gWin.callbacks.onDestroy();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Activate(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Activate(false);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && gWin.callbacks.onDestroy)
                gWin.callbacks.onDestroy();
            return;
        case SDL_KEYDOWN:
            // Enter and Escape are also the window's two accelerator commands.
            if (!e.key.repeat && gWin.callbacks.onCommand) {
                if (e.key.keysym.scancode == SDL_SCANCODE_RETURN) gWin.callbacks.onCommand(kCommandEnter);
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) gWin.callbacks.onCommand(kCommandEscape);
            }
            break;
        default:
            break;
    }
    InputQueueEvent(e);
}

}  // namespace

void SetWindowCallbacks(const WindowCallbacks& callbacks) {
    gWin.callbacks = callbacks;
}

bool StartPlatform() {
    if (gWin.started) return true;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    gWin.started = true;
    return true;
}

void StopPlatform() {
    // Must come before SDL_Quit, which destroys remaining windows itself and would leave
    // gWin.window dangling.
    DestroyGameWindow();
    if (gWin.started) SDL_Quit();
    gWin.started = false;
}

bool CreateGameWindow(const char* caption, int width, int height) {
    if (!StartPlatform()) return false;
    // An existing window is kept, and the new caption and size are ignored.
    if (gWin.window) return true;
    gWin.window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN);
    if (!gWin.window) return false;
    gWin.active = true;
    return true;
}

void DestroyGameWindow() {
    if (gWin.window) SDL_DestroyWindow(gWin.window);
    gWin.window = nullptr;
}

bool GameWindowExists() {
    return gWin.window != nullptr;
}
SDL_Window* GameWindow() {
    return gWin.window;
}
bool WindowActive() {
    return gWin.active;
}
void SetWindowActiveForTests(bool active) {
    Activate(active);
}

void PumpPlatformEvents() {
    if (!gWin.started) return;
    AdvanceInputScriptInWaits();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Handles at most one event; others stay queued for the next call.
void WaitForPlatformEvent(int timeoutMs) {
    if (!gWin.started) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) HandleEvent(e);
}

void PostQuit(int exitCode) {
    // Later calls change nothing, so the first exit code is kept.
    if (gWin.quitPosted) return;
    gWin.quitPosted = true;
    gWin.exitCode = exitCode;
}

bool QuitPosted(int& exitCode) {
    exitCode = gWin.exitCode;
    return gWin.quitPosted;
}

void ClearQuitForTests() {
    gWin.quitPosted = false;
    gWin.exitCode = 0;
}

bool MessageBoxesGoToStderr() {
    const char* env = std::getenv("BROOKVANE_NO_MESSAGE_BOX");
    // An empty value or "0" counts as not set.
    if (env && std::strcmp(env, "0") != 0 && *env) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Before video starts SDL reports no driver, so the environment's choice is used; with
    // neither, the answer is true.
    if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

void ShowMessageBox(const char* title, const char* text) {
    if (MessageBoxesGoToStderr() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, gWin.window) != 0) {
        std::fprintf(stderr, "%s: %s\n", title, text);
    }
}

void ShowSystemCursor(bool show) {
    if (gWin.started) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
