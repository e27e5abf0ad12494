/*
 * Takes the game from its command line to the message loop and back down again. RunGame calls
 * StartGame, which connects the hooks, reads the settings, opens the window and starts the
 * display; RunMessageLoop then turns until the quit message, and StopGame releases what was taken.
 * The subsystems meet through function pointers in gStartHooks and the frame's hooks, so these
 * must be filled before the steps that call them. Display starts, resets and input restarts work
 * on a DisplayConfig copied from the settings and stored back afterwards, so a fall-back reaches
 * the settings too.
 */
#include "app/startup.h"

#include <cstdlib>

#include "app/catalogue.h"
#include "app/colour_files.h"
#include "app/controller_binding.h"
#include "app/fishing.h"
#include "app/frame.h"
#include "app/logs.h"
#include "content/content_errors.h"
#include "content/flies.h"
#include "content/settings.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/presenter.h"
#include "platform/scripted_input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"
#include "screens/screens.h"

namespace {

StartupHooks gStartHooks;

constexpr double kDefaultFocalFactor = 1.3;
constexpr int kDefaultHorizonRow = 240;

void StartScreen() {
    if (Frame().screenState != kScreenStart) return;
    if (Hooks().buildSpeciesCatalogue) Hooks().buildSpeciesCatalogue();
    Frame().screenState = kScreenIntro;
}

bool ShowFullScreen(const char* name) {
    return Hooks().showFullScreenPicture && Hooks().showFullScreenPicture(name);
}

void SplashScreen() {
    if (Frame().screenState != kScreenSplashPage) return;
    if (!ShowFullScreen("images\\splash2.jpg")) {
        QuitGame();
        return;
    }
    WaitForKeyOrClick(5);
    // Unless the wait ended in a quit.
    if (Frame().screenState == kScreenSplashPage) Frame().screenState = kScreenSignIn;
}

void ContentErrorScreen() {
    if (Frame().screenState != kScreenContentError) return;
    if (!ShowFullScreen("images\\error.jpg")) {
        QuitGame();
        return;
    }
    // Written only once the error picture has been shown. ContentCheckAfterFailedRun looks for
    // this marker at the next start and then validates the content.
    WriteErrorsFoundMarker();
    WaitForKeyOrClick(600);
    // The wait may itself have ended in a quit; the test keeps QuitGame from running a second
    // time.
    if (Frame().screenState != kScreenQuitting) QuitGame();
}

// A picture shown full screen, or false when it cannot be read.
bool ShowFullScreenPicture(const char* name) {
    // Reading the size first means ShowPicture is not tried on a picture whose size cannot be
    // read.
    int w, h;
    return ReadPictureSize(name, w, h) && ShowPicture(name) != 0;
}

DisplayConfig DisplayConfigFromSettings() {
    const Settings& g = GameSettings();
    DisplayConfig c;
    c.width = g.screenWidth;
    c.height = g.screenHeight;
    c.fullscreen = g.fullscreen != 0;
    c.keepDesktop = g.preserveResolution != 0;
    c.colourDepth = g.colourDepth;
    c.joystick = g.joystick != 0;
    c.forceFeedback = g.forceFeedback != 0;
    return c;
}

// A fall-back changes the display's request in place; the settings follow.
void StoreDisplayConfig(const DisplayConfig& c) {
    Settings& g = GameSettings();
    g.screenWidth = c.width;
    g.screenHeight = c.height;
    g.fullscreen = c.fullscreen;
    g.preserveResolution = c.keepDesktop;
    g.colourDepth = c.colourDepth;
    g.joystick = c.joystick;
    g.forceFeedback = c.forceFeedback;
    SetForceFeedbackSetting(c.forceFeedback);
}

}  // namespace

bool StartGameDisplay() {
    DisplayConfig c = DisplayConfigFromSettings();
    SetForceFeedbackSetting(c.forceFeedback);
    // StartDisplay may change c, so c is stored back whether or not the start succeeded.
    const int started = StartDisplay(c, false);
    StoreDisplayConfig(c);
    return started != 0;
}

void ResetGameDisplay() {
    DisplayConfig c = DisplayConfigFromSettings();
    ResetDisplay(c);
    StoreDisplayConfig(c);
}

void RestartGameInput() {
    DisplayConfig c = DisplayConfigFromSettings();
    RestartInput(c);
    StoreDisplayConfig(c);
}

void ConnectPlatform() {
    FrameHooks& h = Hooks();
    h.freeAllPictures = FreeAll;
    h.takeSurfacesRestored = [] { return SurfaceLost() != 0; };
    h.clearAndShowScreen = [] {
        EraseScreen();
        Flip();
    };
    h.showFullScreenPicture = ShowFullScreenPicture;
    // Quitting lets the fly list go and gives the desktop its own mode back
    // (and the window its surfaces) before the input is shut down.
    h.freeFlyList = freeFlyCatalogue;
    h.restoreDisplayMode = ReleaseDisplay;
    h.useJoystick = [] { return GameSettings().joystick; };
    h.stopAllSounds = StopAllEffectChannels;
    FatalHooks().releaseDisplay = ReleaseDisplay;

    DisplayHooks d;
    // The settings take over the display's values before the file is written; the other way round
    // the file would keep the old mode.
    d.writeSettings = [](const DisplayConfig& c) {
        StoreDisplayConfig(c);
        WriteSettings(1);
    };
    d.clearSoundCategories = ClearSoundCategories;
    d.resetScreens = ResetScreens;
    d.startSound = StartSound;
    d.fatalError = FatalError;
    SetDisplayHooks(d);

    // Changes one entry in a copy of the current hooks, so the entries connected earlier stay as
    // they are.
    SettingsHooks settingsHooks = CurrentSettingsHooks();
    settingsHooks.resetDisplayMode = ResetGameDisplay;
    SetSettingsHooks(settingsHooks);

    StartupHooks& s = gStartHooks;
    // A start function set beforehand through StartHooks() is kept; the entries below are
    // overwritten. After this line startDisplay is not null, which StartGame relies on.
    if (!s.startDisplay) s.startDisplay = StartGameDisplay;
    s.restoreSurfaces = RestoreAfterLoss;
    s.showContentErrors = [](const std::string& text) {
        SetFont("images\\easciim.bmp", 12, 21, "", 1);
        EraseScreen();
        DrawText(text.c_str(), 0, 0, 1);
        Flip();
    };
    s.flip = Flip;
    s.showPictureAt = [](const char* name, int x, int y) {
        // Borrows a free slot for a single drawing and gives it back.
        const int slot = FirstFreeSlot(0);
        if (!RegisterImage(slot, name, 0, 0)) return false;
        DrawImage(slot, x, y, 0, 0, 0, 0);
        // The state has to be read before FreeImage lets go of the slot.
        const bool shown = ImageSlotAt(slot).state == kImageLoaded;
        FreeImage(slot);
        return shown;
    };
}

namespace {

int ScreenWidth() {
    return GameSettings().screenWidth;
}
int ScreenHeight() {
    return GameSettings().screenHeight;
}

}  // namespace

StartupHooks& StartHooks() {
    return gStartHooks;
}

std::string CommandLine(int argc, char** argv) {
    std::string line;
    // Starts at 1 to leave out the program's name. The arguments "a" and "b" give "a b"; no
    // arguments give an empty string.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

bool IsSoundOffCommand(const std::string& commandLine) {
    // The whole line must match exactly: "SOUNDOFF" or "soundoff x" leaves the sound on.
    return commandLine == "soundoff";
}

void RegisterFrameScreens() {
    RegisterScreen(kScreenStart, StartScreen, nullptr);
    RegisterScreen(kScreenSplashPage, SplashScreen, nullptr);
    RegisterScreen(kScreenContentError, ContentErrorScreen, nullptr);
}

// Runs after the hooks are connected and before the window exists. The settings are read early
// because the later steps, and the window's size in StartGame, depend on them.
void StartUpBeforeWindow(const std::string& commandLine) {
    const StartupHooks& h = gStartHooks;
    if (h.openMotionController) h.openMotionController();
    ContentErrors::clear();
    if (IsSoundOffCommand(commandLine)) Frame().soundOff = true;
    SetSoundOff(Frame().soundOff);
    ReadSettings("settings.txt");
    if (h.readEquipment) h.readEquipment();
    ReadColourFile("rodcolor.txt", Frame().rodColour);
    if (ReadColourFile("linecolor.txt", Frame().lineColour)) Frame().lineColourSet = true;
    // Called whether or not the file could be read; lineColourSet tells the two cases apart.
    if (h.lineColourRead) h.lineColourRead();
    // The projection is set twice: the catalogue loads with the default horizon row 240, and
    // afterwards the row from the settings takes its place.
    if (h.setProjection) h.setProjection(kDefaultFocalFactor, kDefaultHorizonRow);
    if (h.loadCatalogue) h.loadCatalogue();
    if (h.setProjection) h.setProjection(kDefaultFocalFactor, GameSettings().horizonRow);
    Frame().simulationSpeed = GameSettings().speed;
}

void ContentCheckAfterFailedRun() {
    const StartupHooks& h = gStartHooks;
    if (!FileExists(kErrorsFoundMarker)) return;
    // Removed before the validation starts, so one marker causes one check, even if this run ends
    // before the check is done.
    RemoveFile(kErrorsFoundMarker);
    const int w = ScreenWidth();
    if (h.restoreSurfaces) h.restoreSurfaces();
    // Both coordinates scale with the width, from a 1024-wide design. At width 800 the integer
    // division gives x = 298 and y = 273.
    if (h.showPictureAt) h.showPictureAt("images\\verifying.bmp", 382 * w / 1024, 350 * w / 1024);
    if (h.flip) h.flip();
    // Without a validator, the messages already collected during this start are reported instead.
    const std::string text = h.validateAllContent ? h.validateAllContent() : ContentErrors::text();
    if (text.empty()) return;
    WriteFileSafely(kContentErrorsFile, text);
    if (h.showContentErrors) h.showContentErrors(text);
    WaitForKeyOrClick(20);
}

bool MessageLoopStep(int& exitCode) {
    PumpPlatformEvents();
    // Asked after the events are pumped, so a quit that arrives among them ends the loop before
    // another frame runs.
    if (QuitPosted(exitCode)) return false;
    if (WindowActive()) {
        // The script is moved on to the frame about to run: with no frames run yet it gets 1.
        AdvanceInputScript(Frame().framesRun + 1);
        RunFrame();
    } else {
        // Inactive: no frame runs and the game clock stands still.
        WaitForPlatformEvent(100);
    }
    return true;
}

int RunMessageLoop() {
    int exitCode = 0;
    while (MessageLoopStep(exitCode)) {
    }
    return exitCode;
}

// The order matters: the Connect calls fill hooks that StartUpBeforeWindow uses, the window needs
// the size from the settings, and the content check at the end draws on the started display.
bool StartGame(const std::string& commandLine) {
    ConnectContent();
    ConnectFishingScreen();
    ConnectMotionController();
    StartUpBeforeWindow(commandLine);
    if (!LoadInputScriptFromEnvironment()) return false;
    SetInputFatalHandler([](const char* message) { FatalError(message); });
    SetWindowCallbacks(WindowCallbacks{OnWindowCommand, OnWindowDestroy, nullptr});
    RegisterFrameScreens();

    DeleteLogFiles();
    if (!CreateGameWindow("Brookvane", ScreenWidth(), ScreenHeight())) return false;
    ShowSystemCursor(false);

    // Display, input, force feedback and sound.
    ConnectPlatform();
    // RunGame does not call StopGame when this function returns false, so the display, window and
    // platform are released here.
    if (!gStartHooks.startDisplay()) {
        ReleaseDisplay();
        DestroyGameWindow();
        StopPlatform();
        return false;
    }

    SetPointerBounds(0, 0, ScreenWidth(), ScreenHeight());
    Frame().gameClock = 0.0;
    // For tests and content authors: open a given screen first.
    if (const char* screen = std::getenv("BROOKVANE_START_SCREEN")) {
        char* end = nullptr;
        // The whole value must be a number in 0..kScreenCount - 1. An empty value or "12x" is
        // ignored, and the screen state stays as it was.
        const long n = std::strtol(screen, &end, 10);
        if (end != screen && *end == '\0' && n >= 0 && n < kScreenCount)
            Frame().screenState = static_cast<int>(n);
    }
    ContentCheckAfterFailedRun();
    return true;
}

// Only for a start that succeeded. Pictures are freed while the display still exists, and
// StopPlatform comes last because the other parts rest on it.
void StopGame() {
    // The controller library goes before SDL shuts down under it.
    ControllerClose();
    FreeAll();
    StopSound();
    ReleaseDisplay();
    ReleaseInput();
    StopPlatform();
}

int RunGame(int argc, char** argv) {
    if (!StartGame(CommandLine(argc, argv))) return 0;
    const int exitCode = RunMessageLoop();
    StopGame();
    return exitCode;
}
