#pragma once
// The program's entry: start-up in its fixed order, the message loop, and
// the screens the frame itself owns (start, splash and content error).
#include <string>

// Calls out to subsystems that start-up needs; each is filled in by the
// subsystem that owns it, and a null entry means it has nothing to do yet.
struct StartupHooks {
    void (*openMotionController)() = nullptr;
    void (*readEquipment)() = nullptr;   // "equip.dat"
    void (*lineColourRead)() = nullptr;  // after "linecolor.txt"
    void (*setProjection)(double focal, int horizonRow) = nullptr;
    void (*loadCatalogue)() = nullptr;  // fly list, picture list, colour depth
    int (*horizonRow)() = nullptr;      // as the settings reader computed it
    bool (*startDisplay)() = nullptr;   // display, input, force feedback, sound
    void (*restoreSurfaces)() = nullptr;
    bool (*showPictureAt)(const char* name, int x, int y) = nullptr;
    void (*flip)() = nullptr;
    std::string (*validateAllContent)() = nullptr;                 // the content error text
    void (*showContentErrors)(const std::string& text) = nullptr;  // medium font, clear, print, flip
};
StartupHooks& StartHooks();

// The whole command line after the program's name, as one string.
std::string CommandLine(int argc, char** argv);
bool IsSoundOffCommand(const std::string& commandLine);

// Connects the frame, fatal errors, settings and start-up to the platform
// layer (graphics, display, sound); display, input and sound start with
// StartGameDisplay, and a changed resolution or window mode with ResetGameDisplay.
void ConnectPlatform();
bool StartGameDisplay();
void ResetGameDisplay();
// After a change of the JOYSTICK or FORCE FEEDBACK setting.
void RestartGameInput();

// Start-up steps before the window; the content check after a failed run.
void StartUpBeforeWindow(const std::string& commandLine);
void ContentCheckAfterFailedRun();
void RegisterFrameScreens();

// One turn of the loop: takes the pending events, then runs a frame when
// the window is active or sleeps until an event when it is not. False once
// the quit message has arrived, with its exit code.
bool MessageLoopStep(int& exitCode);
// Runs frames while the window is active until the quit message; its code.
int RunMessageLoop();
// Everything before the message loop: connecting the subsystems, start-up,
// the window, display, input and sound; false when the game cannot start.
bool StartGame(const std::string& commandLine);
// Lets go of everything StartGame took, once the loop has ended.
void StopGame();
// Program entry: the exit code of the quit message, or 0 when start-up fails.
int RunGame(int argc, char** argv);
