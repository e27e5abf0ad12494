#include "platform/display.h"

#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/presenter.h"
#include "platform/window.h"

namespace {

constexpr int kMaxFailures = 16;
constexpr int kStepNameSize = 32;

struct DisplayState {
    DisplayHooks hooks{};
    bool fullScreen = false;
    bool desktopRead = false;
    int desktopWidth = 0;
    int desktopHeight = 0;
    int testDesktopWidth = 0;
    int testDesktopHeight = 0;
    std::array<std::array<char, kStepNameSize>, kMaxFailures> failures{};
    int failureCount = 0;
    DisplayModeFilter modeFilter = nullptr;
    DisplayFallback fallback{};
} gDisp;

// Start-up and a recreated display report the same failures with different codes.
enum class Phase { Start, Recreate };

bool Fails(const char* step) {
    for (int i = 0; i < gDisp.failureCount; ++i)
        if (std::strcmp(gDisp.failures[i].data(), step) == 0) return true;
    return false;
}

int Fatal(const char* code) {
    if (gDisp.hooks.fatalError) gDisp.hooks.fatalError(code);
    return 0;
}

const char* Code(Phase phase, const char* atStart, const char* whenRecreating) {
    return phase == Phase::Start ? atStart : whenRecreating;
}

// --- Input ----------------------------------------------------------------

bool TryInput(bool joystick) {
    if (Fails("input") || (joystick && Fails("joystick input"))) return false;
    return InitializeInput(joystick) != 0;
}

// Input with the joystick setting; when that fails the joystick is given up
// and input tried once more without it.
bool StartInput(DisplayConfig& c) {
    if (TryInput(c.joystick)) return true;
    if (!c.joystick) return Fatal("DIinit") != 0;
    c.joystick = false;
    c.forceFeedback = false;
    SetForceFeedbackSetting(false);
    ReleaseInput();
    if (TryInput(false)) return true;
    return Fatal("DIinitj") != 0;
}

// --- Window modes -----------------------------------------------------------

int WindowDisplay(SDL_Window* window) {
    const int index = SDL_GetWindowDisplayIndex(window);
    return index < 0 ? 0 : index;
}

bool LeaveFullScreen(SDL_Window* window) {
    if (Fails("leave full screen")) return false;
    return SDL_SetWindowFullscreen(window, 0) == 0;
}

bool ModeAllowed(int width, int height, int depth, bool keepDesktop) {
    if (Fails("mode")) return false;
    return !gDisp.modeFilter || gDisp.modeFilter(width, height, depth, keepDesktop);
}

// Full screen is asked of the window manager; an X server without one
// leaves the window where and as large as it was, while the renderer draws
// for the whole display. So the window is first laid over the display
// itself, width x height from its top-left corner (the whole display when
// width is 0), which a window manager then simply takes to full screen.
void CoverDisplay(SDL_Window* window, int width, int height) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(WindowDisplay(window), &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        if (width <= 0) {
            width = bounds.w;
            height = bounds.h;
        }
    }
    if (width > 0 && height > 0) SDL_SetWindowSize(window, width, height);
}

// The desktop's own mode, the picture centred in it.
bool EnterDesktopFullScreen(SDL_Window* window, const DisplayConfig& c) {
    if (!ModeAllowed(c.width, c.height, c.colourDepth, true) || Fails("desktop full screen")) return false;
    if (c.colourDepth <= 8) return false;
    CoverDisplay(window, 0, 0);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    return SetPresentScale(PresentScale::WholeFactor);
}

// A real change to width x height. The back buffer is 5-6-5 and the
// presenter converts it, so any mode of more than 8 bits shows it; an
// 8-bit (palette) mode is one no display offers.
bool EnterMode(SDL_Window* window, int width, int height, int depth) {
    if (!ModeAllowed(width, height, depth, false)) return false;
    if (depth <= 8 || width <= 0 || height <= 0) return false;
    const int display = WindowDisplay(window);
    SDL_DisplayMode want{};
    want.w = width;
    want.h = height;
    SDL_DisplayMode mode{};
    // The closest mode may be a larger one: only the exact size will do.
    if (!SDL_GetClosestDisplayMode(display, &want, &mode) || mode.w != width || mode.h != height)
        return false;
    if (SDL_SetWindowDisplayMode(window, &mode) != 0) return false;
    CoverDisplay(window, width, height);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window, 0);
        return false;
    }
    SDL_DisplayMode now{};
    if (SDL_GetCurrentDisplayMode(display, &now) == 0 && (now.w != width || now.h != height)) {
        SDL_SetWindowFullscreen(window, 0);
        return false;
    }
    return SetPresentScale(PresentScale::Letterbox);
}

// Full screen at the requested size, or the desktop's when it is kept and
// large enough; a refusal falls back to the standard sizes at 16 bits.
bool SetFullScreenMode(SDL_Window* window, DisplayConfig& c, Phase phase) {
    int desktopW = 0, desktopH = 0;
    DesktopSize(desktopW, desktopH);
    const bool keep = c.keepDesktop && desktopW >= c.width && desktopH >= c.height;
    if (keep ? EnterDesktopFullScreen(window, c) : EnterMode(window, c.width, c.height, c.colourDepth))
        return true;
    DisplayFallback fallback;
    fallback.asked = c;
    fallback.desktopRefused = keep;
    c.keepDesktop = false;
    c.colourDepth = 16;
    bool entered = false;
    for (const auto& size : kFallbackModes) {
        c.width = size[0];
        c.height = size[1];
        if (EnterMode(window, c.width, c.height, c.colourDepth)) {
            entered = true;
            break;
        }
    }
    // A desktop that offers none of the standard sizes (a virtual screen, a
    // fixed panel) still shows the game: full screen over the desktop's own
    // mode, the picture centred at the largest size that fits.
    if (!entered) {
        for (const auto& size : kFallbackModes) {
            if (desktopW < size[0] || desktopH < size[1]) continue;
            c.width = size[0];
            c.height = size[1];
            c.keepDesktop = true;
            entered = EnterDesktopFullScreen(window, c);
            break;
        }
    }
    if (!entered) {
        c.keepDesktop = false;
        return Fatal(Code(phase, "Invres", "SDMF!")) != 0;
    }
    fallback.fellBack = true;
    fallback.given = c;
    gDisp.fallback = fallback;
    if (gDisp.hooks.writeSettings) gDisp.hooks.writeSettings(c);
    return true;
}

// A captioned window with a sizing frame and a minimise box whose client
// area is exactly the picture, not on top of everything, and not above or
// left of the desktop's work area.
void SetWindowed(SDL_Window* window, const DisplayConfig& c) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_SetWindowSize(window, c.width, c.height);
    SDL_Rect work{};
    if (SDL_GetDisplayUsableBounds(WindowDisplay(window), &work) == 0) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        if (x < work.x || y < work.y)
            SDL_SetWindowPosition(window, x < work.x ? work.x : x, y < work.y ? work.y : y);
    }
    SDL_ShowWindow(window);
}

// --- The display ------------------------------------------------------------

int SetUpDisplay(DisplayConfig& c, Phase phase) {
    SDL_Window* window = GameWindow();
    if (Fails("renderer") || !SDL_WasInit(SDL_INIT_VIDEO) || !window || !MakePresenterRenderer())
        return Fatal("DDC");
    if (!LeaveFullScreen(window)) return phase == Phase::Start ? 0 : Fatal("SCLF!");
    gDisp.fallback = DisplayFallback{};

    const bool fullScreen = c.fullscreen || c.width <= 0;
    if (fullScreen) {
        if (!SetFullScreenMode(window, c, phase)) return 0;
    } else {
        SetWindowed(window, c);
    }

    if (fullScreen) {
        if (Fails("primary") || !MakePresenterTexture(c.width, c.height))
            return Fatal(Code(phase, "eCSFB", "efsCSFB"));
        if (Fails("back buffer") || !MakeBackBuffer(c.width, c.height))
            return Fatal(Code(phase, "eGAS", "efsGAS"));
    } else {
        if (Fails("primary") || !MakePresenterTexture(c.width, c.height))
            return Fatal(Code(phase, "eCSFB", "e2CSFB"));
        if (Fails("back buffer") || !MakeBackBuffer(c.width, c.height))
            return Fatal(Code(phase, "eCSBB", "e2CSB"));
        // The window's "clipper": the picture letterboxed into the client
        // area, the renderer bound to the window, and nothing clipped off.
        SDL_Renderer* renderer = PresenterRenderer();
        if (Fails("clipper") || !SetPresentScale(PresentScale::Letterbox))
            return Fatal(Code(phase, "eCC", "e2CC"));
        int outW = 0, outH = 0;
        if (Fails("bind clipper") || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0)
            return Fatal(Code(phase, "eSH", "e2SH"));
        if (Fails("attach clipper") || SDL_RenderSetClipRect(renderer, nullptr) != 0)
            return Fatal(Code(phase, "eSC", "e2SC"));
    }

    SetUpGraphicsOnBackBuffer();
    if (gDisp.hooks.clearSoundCategories) gDisp.hooks.clearSoundCategories();
    if (Fails("first present") || !PresentFirstFrame()) return Fatal("RSF!1");
    if (phase == Phase::Start) {
        if (gDisp.hooks.startSound) gDisp.hooks.startSound();
        if (gDisp.hooks.startFrameLoop) gDisp.hooks.startFrameLoop();
    }
    gDisp.fullScreen = fullScreen;
    return 1;
}

}  // namespace

void SetDisplayHooks(const DisplayHooks& hooks) {
    gDisp.hooks = hooks;
}

int StartDisplay(DisplayConfig& config, bool reentry) {
    if (gDisp.hooks.clearRunState) gDisp.hooks.clearRunState();
    if (!reentry) {
        if (!StartInput(config)) return 0;
        SetForceFeedbackSetting(config.forceFeedback);
        if (config.forceFeedback) StartForce(0);
    }
    return SetUpDisplay(config, Phase::Start);
}

int RecreateDisplay(DisplayConfig& config) {
    return SetUpDisplay(config, Phase::Recreate);
}

int ResetDisplay(DisplayConfig& config) {
    if (gDisp.hooks.resetScreens) gDisp.hooks.resetScreens();
    FreeAll();
    ReleaseDisplaySurfaces();
    GraphicsReset();
    gDisp.fullScreen = config.fullscreen;
    const int result = RecreateDisplay(config);
    SetPointerBounds(0, 0, config.width, config.height);
    return result;
}

int RestartInput(DisplayConfig& config) {
    if (!StartInput(config)) return 0;
    SetForceFeedbackSetting(config.forceFeedback);
    return 1;
}

void ReleaseDisplay() {
    ReleaseDisplaySurfaces();
    if (SDL_WasInit(SDL_INIT_VIDEO) && GameWindow()) SDL_SetWindowFullscreen(GameWindow(), 0);
    gDisp.fullScreen = false;
}

bool DisplayIsFullScreen() {
    return gDisp.fullScreen;
}

const DisplayFallback& LastDisplayFallback() {
    return gDisp.fallback;
}

void DesktopSize(int& width, int& height) {
    if (gDisp.testDesktopWidth > 0) {
        width = gDisp.testDesktopWidth;
        height = gDisp.testDesktopHeight;
        return;
    }
    if (!gDisp.desktopRead && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode desktop{};
        const int display = GameWindow() ? WindowDisplay(GameWindow()) : 0;
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
            gDisp.desktopWidth = desktop.w;
            gDisp.desktopHeight = desktop.h;
            gDisp.desktopRead = true;
        }
    }
    width = gDisp.desktopWidth;
    height = gDisp.desktopHeight;
}

void SetDisplayFailureForTests(const char* step) {
    gDisp.failureCount = 0;
    AddDisplayFailureForTests(step);
}

void AddDisplayFailureForTests(const char* step) {
    if (!step || !*step) {
        gDisp.failureCount = 0;
        return;
    }
    if (gDisp.failureCount == kMaxFailures) return;
    std::array<char, kStepNameSize>& slot = gDisp.failures[gDisp.failureCount++];
    std::strncpy(slot.data(), step, slot.size() - 1);
    slot.back() = '\0';
}

void SetDisplayModeFilterForTests(DisplayModeFilter filter) {
    gDisp.modeFilter = filter;
}

void SetDesktopSizeForTests(int width, int height) {
    gDisp.testDesktopWidth = width;
    gDisp.testDesktopHeight = height;
}

void ResetDisplayForTests() {
    gDisp = DisplayState{};
}
