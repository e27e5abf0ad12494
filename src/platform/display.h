#pragma once
// The display: the game window made windowed or full screen at the player's
// resolution, the fall-back to smaller modes when one is refused, the back
// buffer and presenter handed to the graphics library, and, at start-up,
// input, force feedback and sound. Also the switches of resolution and
// window mode while the game runs.
//
// The display knows nothing of the settings file or the screens: the app
// fills a DisplayConfig from its settings and a DisplayHooks table, and
// copies the config back after every call, since a fall-back changes it in
// place (smaller mode, 16 bits, joystick off).

struct DisplayConfig {
    int width = 1024;
    int height = 768;
    bool fullscreen = true;
    bool keepDesktop = false;  // full screen keeps the desktop's own mode
    int colourDepth = 16;      // 8 is never offered
    bool joystick = false;
    bool forceFeedback = false;
};

// Each may be null.
struct DisplayHooks {
    void (*clearRunState)() = nullptr;  // the fishing run state, first thing at start
    // After a refused mode fell back to another: store these values and write the settings file.
    void (*writeSettings)(const DisplayConfig& config) = nullptr;
    void (*resetScreens)() = nullptr;          // every screen builds itself again on its next frame
    void (*clearSoundCategories)() = nullptr;  // whenever the graphics library is set up
    void (*startSound)() = nullptr;
    void (*startFrameLoop)() = nullptr;  // the frame loop's outer state back to its first state
    // Ends the program with a short code (logged and shown). The display
    // stops where it failed and returns 0.
    int (*fatalError)(const char* code) = nullptr;
};
void SetDisplayHooks(const DisplayHooks& hooks);

// The sizes a refused full-screen mode falls back to, in order.
constexpr int kFallbackModes[3][2] = {{1024, 768}, {800, 600}, {640, 480}};

// Start-up: input (unless re-entering), force feedback, the display, sound.
// 1 on success; 0 after a fatal error, or when the window cannot leave its
// old full-screen state at start-up (which is not fatal).
int StartDisplay(DisplayConfig& config, bool reentry);
// The display again without input, sound or frame state. 1 on success.
int RecreateDisplay(DisplayConfig& config);
// After a change of resolution or window mode: every screen and picture is
// let go, the display is made again and the pointer kept inside it.
// 1 on success.
int ResetDisplay(DisplayConfig& config);
// After a change of the input settings. 1 on success.
int RestartInput(DisplayConfig& config);
// Lets the display go (and the window out of full screen, so a message box
// can be seen). The window itself stays.
void ReleaseDisplay();

// Whether the display made last is full screen.
bool DisplayIsFullScreen();

// A full-screen mode that was refused and what was set in its place, for
// telling the player; fellBack is false when the last display made was
// what its config asked for (or no display has been made).
struct DisplayFallback {
    bool fellBack = false;
    DisplayConfig asked;  // as the config stood before the refusal
    // What was refused: the desktop's own mode (kept when it is large
    // enough), else a change to the asked size.
    bool desktopRefused = false;
    DisplayConfig given;  // as set; keepDesktop when no standard mode was offered
};
const DisplayFallback& LastDisplayFallback();
// The desktop's size, read once from the game window's display.
void DesktopSize(int& width, int& height);

// Tests. A failure names the step that fails: "input", "joystick input",
// "renderer", "leave full screen", "mode", "desktop full screen",
// "primary", "back buffer", "clipper", "bind clipper",
// "attach clipper", "first present". Add keeps earlier ones; null or ""
// clears them all.
void SetDisplayFailureForTests(const char* step);
void AddDisplayFailureForTests(const char* step);
// Called before every full-screen mode is tried (keepDesktop: the desktop's
// own mode); false refuses it as the system would. Null lets all through.
using DisplayModeFilter = bool (*)(int width, int height, int depth, bool keepDesktop);
void SetDisplayModeFilterForTests(DisplayModeFilter filter);
// A desktop size instead of the one SDL reports; 0, 0 reads SDL's again.
void SetDesktopSizeForTests(int width, int height);
void ResetDisplayForTests();
