#pragma once
// The game's one window and its event loop, standing in for the system's
// window procedure and message queue.

// What the window reports to the frame. Each may be null.
struct WindowCallbacks {
    void (*onCommand)(int command);  // 100 Enter, 101 Escape
    void (*onDestroy)();             // the window is being closed
    void (*onActivate)(bool active);
};
void SetWindowCallbacks(const WindowCallbacks& callbacks);

constexpr int kCommandEnter = 100;
constexpr int kCommandEscape = 101;

// Starts SDL's video and events. False when SDL cannot start.
bool StartPlatform();
void StopPlatform();

bool CreateGameWindow(const char* caption, int width, int height);
void DestroyGameWindow();
bool GameWindowExists();
struct SDL_Window;
SDL_Window* GameWindow();
bool WindowActive();
// For tests: what the window would have been told by the system.
void SetWindowActiveForTests(bool active);

// Takes every pending event: keyboard and mouse go to the input layer,
// window events to the callbacks. Called by the loop and by every busy wait.
void PumpPlatformEvents();
// Sleeps until an event arrives (the loop while the window is inactive).
void WaitForPlatformEvent(int timeoutMs);

// The quit message: posted once, read by the loop, carrying the exit code.
void PostQuit(int exitCode);
bool QuitPosted(int& exitCode);
void ClearQuitForTests();

// A message box with an OK button. Without a person to close it (the dummy
// video driver, or BROOKVANE_NO_MESSAGE_BOX=1) the text goes to stderr.
void ShowMessageBox(const char* title, const char* text);
bool MessageBoxesGoToStderr();

void ShowSystemCursor(bool show);
