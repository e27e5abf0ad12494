#include "platform/input.h"

#include <SDL.h>

#include <array>
#include <climits>
#include <cstring>

#include "platform/files.h"
#include "platform/input_events.h"
#include "platform/input_haptic.h"
#include "platform/window.h"

namespace {

constexpr int kKeyBufferSize = 32;
constexpr int kMouseBufferSize = 16;
constexpr int kMaxKeyboards = 10;
constexpr int kReacquireLimit = 100;
// The pointer sprite is 19 pixels across; it never leaves the screen.
constexpr int kPointerMargin = 19;

struct KeyEvent {
    uint8_t code;
    bool down;
    bool shift;  // a Shift key was down as this key went down
};

enum class MouseEventKind : uint8_t { Motion, Wheel, LeftDown, LeftUp, RightDown };
struct MouseEvent {
    MouseEventKind kind;
    double dx, dy;  // Motion
    int notches;    // Wheel: positive away from the player
};

// SDL scancodes to the PC keyboard scan codes the game speaks.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildScanCodes() {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    struct Pair {
        SDL_Scancode sdl;
        int code;
    };
    constexpr Pair pairs[] = {
        {SDL_SCANCODE_ESCAPE, kCodeEscape},
        {SDL_SCANCODE_1, 0x02},
        {SDL_SCANCODE_2, 0x03},
        {SDL_SCANCODE_3, 0x04},
        {SDL_SCANCODE_4, 0x05},
        {SDL_SCANCODE_5, 0x06},
        {SDL_SCANCODE_6, 0x07},
        {SDL_SCANCODE_7, 0x08},
        {SDL_SCANCODE_8, 0x09},
        {SDL_SCANCODE_9, 0x0A},
        {SDL_SCANCODE_0, kCode0},
        {SDL_SCANCODE_MINUS, kCodeMinus},
        {SDL_SCANCODE_EQUALS, kCodeEquals},
        {SDL_SCANCODE_BACKSPACE, kCodeBackspace},
        {SDL_SCANCODE_TAB, kCodeTab},
        {SDL_SCANCODE_Q, kCodeQ},
        {SDL_SCANCODE_W, kCodeW},
        {SDL_SCANCODE_E, kCodeE},
        {SDL_SCANCODE_R, kCodeR},
        {SDL_SCANCODE_T, kCodeT},
        {SDL_SCANCODE_Y, kCodeY},
        {SDL_SCANCODE_U, kCodeU},
        {SDL_SCANCODE_I, kCodeI},
        {SDL_SCANCODE_O, kCodeO},
        {SDL_SCANCODE_P, kCodeP},
        {SDL_SCANCODE_LEFTBRACKET, kCodeLeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, kCodeRightBracket},
        {SDL_SCANCODE_RETURN, kCodeEnter},
        {SDL_SCANCODE_LCTRL, kCodeLeftControl},
        {SDL_SCANCODE_A, kCodeA},
        {SDL_SCANCODE_S, kCodeS},
        {SDL_SCANCODE_D, kCodeD},
        {SDL_SCANCODE_F, kCodeF},
        {SDL_SCANCODE_G, kCodeG},
        {SDL_SCANCODE_H, kCodeH},
        {SDL_SCANCODE_J, kCodeJ},
        {SDL_SCANCODE_K, kCodeK},
        {SDL_SCANCODE_L, kCodeL},
        {SDL_SCANCODE_SEMICOLON, kCodeSemicolon},
        {SDL_SCANCODE_APOSTROPHE, kCodeApostrophe},
        {SDL_SCANCODE_GRAVE, kCodeGrave},
        {SDL_SCANCODE_LSHIFT, kCodeLeftShift},
        {SDL_SCANCODE_BACKSLASH, kCodeBackslash},
        {SDL_SCANCODE_Z, kCodeZ},
        {SDL_SCANCODE_X, kCodeX},
        {SDL_SCANCODE_C, kCodeC},
        {SDL_SCANCODE_V, kCodeV},
        {SDL_SCANCODE_B, kCodeB},
        {SDL_SCANCODE_N, kCodeN},
        {SDL_SCANCODE_M, kCodeM},
        {SDL_SCANCODE_COMMA, kCodeComma},
        {SDL_SCANCODE_PERIOD, kCodePeriod},
        {SDL_SCANCODE_SLASH, kCodeSlash},
        {SDL_SCANCODE_RSHIFT, kCodeRightShift},
        {SDL_SCANCODE_KP_MULTIPLY, kCodeKeypadMultiply},
        {SDL_SCANCODE_LALT, kCodeLeftAlt},
        {SDL_SCANCODE_SPACE, kCodeSpace},
        {SDL_SCANCODE_CAPSLOCK, kCodeCapsLock},
        {SDL_SCANCODE_F1, kCodeF1},
        {SDL_SCANCODE_F2, kCodeF2},
        {SDL_SCANCODE_F3, kCodeF3},
        {SDL_SCANCODE_F4, kCodeF4},
        {SDL_SCANCODE_F5, kCodeF5},
        {SDL_SCANCODE_F6, kCodeF6},
        {SDL_SCANCODE_F7, kCodeF7},
        {SDL_SCANCODE_F8, kCodeF8},
        {SDL_SCANCODE_F9, kCodeF9},
        {SDL_SCANCODE_F10, kCodeF10},
        {SDL_SCANCODE_NUMLOCKCLEAR, kCodeNumLock},
        {SDL_SCANCODE_SCROLLLOCK, kCodeScrollLock},
        {SDL_SCANCODE_KP_7, kCodeKeypad7},
        {SDL_SCANCODE_KP_8, kCodeKeypad8},
        {SDL_SCANCODE_KP_9, kCodeKeypad9},
        {SDL_SCANCODE_KP_MINUS, kCodeKeypadMinus},
        {SDL_SCANCODE_KP_4, kCodeKeypad4},
        {SDL_SCANCODE_KP_5, kCodeKeypad5},
        {SDL_SCANCODE_KP_6, kCodeKeypad6},
        {SDL_SCANCODE_KP_PLUS, kCodeKeypadPlus},
        {SDL_SCANCODE_KP_1, kCodeKeypad1},
        {SDL_SCANCODE_KP_2, kCodeKeypad2},
        {SDL_SCANCODE_KP_3, kCodeKeypad3},
        {SDL_SCANCODE_KP_0, kCodeKeypad0},
        {SDL_SCANCODE_KP_PERIOD, kCodeKeypadPeriod},
        {SDL_SCANCODE_F11, kCodeF11},
        {SDL_SCANCODE_F12, kCodeF12},
        {SDL_SCANCODE_KP_ENTER, kCodeKeypadEnter},
        {SDL_SCANCODE_RCTRL, kCodeRightControl},
        {SDL_SCANCODE_KP_DIVIDE, kCodeKeypadDivide},
        {SDL_SCANCODE_RALT, kCodeRightAlt},
        {SDL_SCANCODE_HOME, kCodeHome},
        {SDL_SCANCODE_UP, kCodeUp},
        {SDL_SCANCODE_PAGEUP, kCodePageUp},
        {SDL_SCANCODE_LEFT, kCodeLeft},
        {SDL_SCANCODE_RIGHT, kCodeRight},
        {SDL_SCANCODE_END, kCodeEnd},
        {SDL_SCANCODE_DOWN, kCodeDown},
        {SDL_SCANCODE_PAGEDOWN, kCodePageDown},
        {SDL_SCANCODE_INSERT, kCodeInsert},
        {SDL_SCANCODE_DELETE, kCodeDelete},
    };
    for (const Pair& p : pairs) t[p.sdl] = static_cast<uint8_t>(p.code);
    return t;
}
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kScanCodes = BuildScanCodes();

// The held-key bit of a key code; 0 for keys the mask does not follow.
uint32_t MaskBit(int code) {
    if (code >= kCode1 && code <= kCode1 + 8) return kKey1 << (code - kCode1);
    switch (code) {
        case kCodePageUp:
            return kKeyPageUp;
        case kCodeDown:
        case kCodeKeypad2:
            return kKeyDown;
        case kCodeLeft:
        case kCodeKeypad4:
            return kKeyLeft;
        case kCodeRight:
        case kCodeKeypad6:
            return kKeyRight;
        case kCodeUp:
        case kCodeKeypad8:
            return kKeyUp;
        case kCodePageDown:
            return kKeyPageDown;
        case kCodeF4:
            return kKeyF4;
        case kCodeEnter:
            return kKeyEnter;
        case kCodeF1:
            return kKeyF1;
        case kCodeF2:
            return kKeyF2;
        case kCodeF3:
            return kKeyF3;
        case kCode0:
            return kKey0;
        case kCodeY:
            return kKeyY;
        case kCodeLeftShift:
        case kCodeRightShift:
            return kKeyShift;
        case kCodeG:
            return kKeyG;
        case kCodeD:
            return kKeyD;
        case kCodeR:
            return kKeyR;
        case kCodeQ:
            return kKeyQ;
        case kCodeEscape:
            return kKeyEscape;
        case kCodeSpace:
            return kKeySpace;
        case kCodeP:
            return kKeyP;
        default:
            return 0;
    }
}

struct InputState {
    bool ready = false;
    bool keyboardNeeded = true;
    bool mouseNeeded = true;
    bool keyboardCreated = false;
    bool mouseCreated = false;
    bool eventsStarted = false;
    bool joystickStarted = false;
    bool hapticStarted = false;
    bool relativeMouse = false;

    int keyboardCount = 0;
    int currentKeyboard = 0;

    // Every keyboard event goes into the held-key mask's buffer, and every
    // press also into the key-press buffer, so a key pressed and released
    // between two frames still counts as a press although its bit is clear.
    uint32_t keyMask = 0;
    KeyEvent maskEvents[kKeyBufferSize]{};
    int maskCount = 0;
    KeyEvent pressEvents[kKeyBufferSize]{};
    int pressCount = 0;
    int pressUnreadAtPoll = 0;  // presses already waiting at the last poll
    bool lastPressShift = false;
    bool shiftDown = false;          // as the events say, not as the mask was last polled
    bool shiftEscapeTapped = false;  // Escape went down with Shift held, since the last poll
    int reacquireCount = 0;
    bool lossLogged = false;  // the keyboard is gone and the log says so

    // The real keyboard: ours only while the window has the focus, and
    // lost with the focus until acquired again.
    bool focused = true;
    bool acquired = false;

    double pointerX = 0.0, pointerY = 0.0;
    int minX = 0, minY = 0, maxX = 1024, maxY = 768;
    MouseEvent mouseEvents[kMouseBufferSize]{};
    int mouseCount = 0;
    bool click0Pending = false, held0 = false, released0 = true;
    int click0X = 0, click0Y = 0;
    bool click1Pending = false;
    int click1X = 0, click1Y = 0;
    double wheelCount = 0.0, wheelBase = 0.0;
    bool rodMode = false;

    SDL_Joystick* joystick = nullptr;
    SDL_Haptic* haptic = nullptr;
    int effect = -1;
    bool effectRunning = false;  // stopped effects start again at the next set force
    SDL_HapticEffect effectData{};
    int forceMagnitude = 0;
    bool forceSetting = false;

    void (*fatal)(const char* message) = nullptr;
    const KeyboardBackend* keyboard = nullptr;
    const HapticDriver* haptics = nullptr;
} gIn;

// --- The real keyboard and force feedback ---------------------------------

KeyboardStatus SdlKeyboardRead() {
    return gIn.acquired ? KeyboardStatus::Ok : KeyboardStatus::NotAcquired;
}
bool SdlKeyboardAcquire() {
    gIn.acquired = gIn.focused;
    return gIn.acquired;
}
void SdlKeyboardUnacquire() {
    gIn.acquired = false;
}
const KeyboardBackend kSdlKeyboard = {SdlKeyboardRead, SdlKeyboardAcquire, SdlKeyboardUnacquire};

SDL_Haptic* SdlHapticOpen(SDL_Joystick* joystick) {
    if (!SDL_WasInit(SDL_INIT_HAPTIC) || SDL_JoystickIsHaptic(joystick) != SDL_TRUE) return nullptr;
    return SDL_HapticOpenFromJoystick(joystick);
}
const HapticDriver kSdlHaptics = {SdlHapticOpen,          SDL_HapticNewEffect,  SDL_HapticRunEffect,
                                  SDL_HapticUpdateEffect, SDL_HapticStopEffect, SDL_HapticDestroyEffect,
                                  SDL_HapticClose};

const KeyboardBackend& Keyboard() {
    return gIn.keyboard ? *gIn.keyboard : kSdlKeyboard;
}
const HapticDriver& Haptics() {
    return gIn.haptics ? *gIn.haptics : kSdlHaptics;
}

void Fatal(const char* message) {
    if (gIn.fatal) gIn.fatal(message);
}

void LogLine(const char* line) {
    AppendToFile("log.txt", line);
}

// --- Keyboard -------------------------------------------------------------

void ApplyToMask(const KeyEvent& e) {
    const uint32_t bit = MaskBit(e.code);
    if (e.down)
        gIn.keyMask |= bit;
    else
        gIn.keyMask &= ~bit;
}

void DropFront(KeyEvent* events, int& count, int n) {
    if (n <= 0) return;
    if (n > count) n = count;
    std::memmove(events, events + n, sizeof(KeyEvent) * static_cast<size_t>(count - n));
    count -= n;
}

void QueueKey(const SDL_KeyboardEvent& key) {
    // A key held down repeats, but it was pressed only once.
    if (key.repeat || !gIn.keyboardCreated) return;
    const int scancode = key.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
    const uint8_t code = kScanCodes[static_cast<size_t>(scancode)];
    if (code == 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    if (code == kCodeLeftShift || code == kCodeRightShift) gIn.shiftDown = down;
    const KeyEvent e{code, down, gIn.shiftDown};
    // A full mask buffer folds its oldest event into the mask rather than
    // dropping one, so a release is never lost and no key stays held.
    if (gIn.maskCount == kKeyBufferSize) {
        ApplyToMask(gIn.maskEvents[0]);
        DropFront(gIn.maskEvents, gIn.maskCount, 1);
    }
    gIn.maskEvents[gIn.maskCount++] = e;
    if (e.down && gIn.pressCount < kKeyBufferSize) gIn.pressEvents[gIn.pressCount++] = e;
}

void CreateKeyboard() {
    // A new keyboard starts with nothing held and nothing buffered.
    gIn.keyMask = 0;
    gIn.maskCount = 0;
    gIn.pressCount = 0;
    gIn.pressUnreadAtPoll = 0;
    gIn.shiftDown = false;
    gIn.keyboardCreated = true;
    gIn.keyboardCount = 1;  // SDL merges every keyboard into one
}

// Gets a lost keyboard back, counting every failed attempt; false when the
// attempts ran out and the program is being ended.
bool Reacquire(const char* logLine) {
    while (!Keyboard().acquire()) {
        if (++gIn.reacquireCount > kReacquireLimit) {
            LogLine(logLine);
            Fatal("Tried 10 times to reacquire- quitting");
            return false;
        }
    }
    return true;
}

// True when the buffered events may be read. The poll and the key press
// treat an unavailable keyboard differently: the poll has input set up
// again, the key press counts the failure towards the limit.
bool ReadKeyboardDevice(bool forPoll) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (Keyboard().read()) {
            case KeyboardStatus::Ok:
                gIn.reacquireCount = 0;
                gIn.lossLogged = false;
                return true;
            case KeyboardStatus::InputLost:
                if (!Reacquire(forPoll ? "Reacin\n" : "Rkbilst\n")) return false;
                break;  // read again now the keyboard is back
            case KeyboardStatus::NotAcquired:
                if (forPoll) {
                    // One line for each loss, however often it is read
                    // before the keyboard is ours again.
                    if (!gIn.lossLogged) LogLine("dierna\n");
                    gIn.lossLogged = true;
                    gIn.keyboardNeeded = true;
                    return false;
                }
                if (++gIn.reacquireCount > kReacquireLimit) {
                    LogLine("Rkbnacq\n");
                    Fatal("10 times not acquired, quitting");
                }
                return false;
        }
    }
    // Lost again straight after it came back: try again next frame.
    return false;
}

// --- Mouse ----------------------------------------------------------------

int Truncate(double v) {
    if (!(v == v)) return 0;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

void HoldPointer() {
    if (Truncate(gIn.pointerX) < gIn.minX) gIn.pointerX = gIn.minX;
    if (Truncate(gIn.pointerX) > gIn.maxX - kPointerMargin) gIn.pointerX = gIn.maxX - kPointerMargin;
    if (Truncate(gIn.pointerY) < gIn.minY) gIn.pointerY = gIn.minY;
    if (Truncate(gIn.pointerY) > gIn.maxY - kPointerMargin) gIn.pointerY = gIn.maxY - kPointerMargin;
}

void QueueMouse(const MouseEvent& e) {
    if (!gIn.mouseCreated) return;
    // Runs of motion or of wheel notches make one event, so a fast mouse
    // cannot push a click out of the buffer.
    if (gIn.mouseCount > 0) {
        MouseEvent& last = gIn.mouseEvents[gIn.mouseCount - 1];
        if (last.kind == e.kind && e.kind == MouseEventKind::Motion) {
            last.dx += e.dx;
            last.dy += e.dy;
            return;
        }
        if (last.kind == e.kind && e.kind == MouseEventKind::Wheel) {
            last.notches += e.notches;
            return;
        }
    }
    if (gIn.mouseCount < kMouseBufferSize) gIn.mouseEvents[gIn.mouseCount++] = e;
}

void CreateMouse() {
    gIn.mouseCount = 0;
    gIn.mouseCreated = true;
    // The game draws its own pointer and moves it by the mouse's motion.
    if (GameWindowExists()) {
        if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0)
            gIn.relativeMouse = true;
        else
            SDL_LogDebug(SDL_LOG_CATEGORY_INPUT, "SetCooperativeLevel(SysMouse): %s", SDL_GetError());
    }
}

// --- Joystick and force feedback ------------------------------------------

// The motion controller shows up as joysticks too; it is read elsewhere.
// Its names are told apart without regard to case.
bool IsMotionController(const char* name) {
    if (!name) return false;
    return SDL_strncasecmp(name, "VRAK", 4) == 0 || SDL_strncasecmp(name, "Nevra9TM VrakTM", 15) == 0;
}

void DestroyForceEffect() {
    if (!gIn.haptic) return;
    if (gIn.effect >= 0) {
        Haptics().stopEffect(gIn.haptic, gIn.effect);
        Haptics().destroyEffect(gIn.haptic, gIn.effect);
    }
    gIn.effect = -1;
    gIn.effectRunning = false;
}

void CloseJoystick() {
    // After SDL has shut down its devices are gone already.
    const bool alive = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
    if (gIn.haptic) {
        if (alive || gIn.haptics) {
            DestroyForceEffect();
            Haptics().close(gIn.haptic);
        }
        gIn.haptic = nullptr;
        gIn.effect = -1;
        gIn.effectRunning = false;
    }
    if (gIn.joystick && alive) SDL_JoystickClose(gIn.joystick);
    gIn.joystick = nullptr;
}

void OpenJoystick() {
    if (gIn.joystick) {
        if (SDL_JoystickGetAttached(gIn.joystick)) return;
        CloseJoystick();
    }
    if (!gIn.joystickStarted) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            SDL_Log("DirectInputCreate 5.0 FAILED - no joystick support");
            return;
        }
        gIn.joystickStarted = true;
        // Without haptics there is simply no force feedback.
        gIn.hapticStarted = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    }
    // Every stick is set up in turn and the last one set up is the one used.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (IsMotionController(SDL_JoystickNameForIndex(i))) continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(i);
        if (!joystick) {
            SDL_Log("IDirectInput::CreateDevice FAILED: %s", SDL_GetError());
            continue;
        }
        if (SDL_JoystickNumAxes(joystick) < 2) {
            // A stick without an X and a Y axis cannot steer the rod: it is
            // not used, and no stick after it is looked at.
            SDL_Log("IDirectInputDevice::SetProperty(DIPH_RANGE) FAILED");
            SDL_JoystickClose(joystick);
            return;
        }
        if (gIn.joystick) SDL_JoystickClose(gIn.joystick);
        gIn.joystick = joystick;
    }
}

int ScaleAxis(Sint16 v) {
    return v >= 0 ? v * 1000 / 32767 : v * 1000 / 32768;
}

// The force's magnitude runs from -10000 to 10000; SDL's level is 16-bit.
Sint16 ForceLevel(int magnitude) {
    long long level = static_cast<long long>(magnitude) * 32767 / 10000;
    if (level > 32767) level = 32767;
    if (level < -32768) level = -32768;
    return static_cast<Sint16>(level);
}

}  // namespace

// --- Platform hooks -------------------------------------------------------

bool InputQueueEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            QueueKey(event.key);
            return true;
        case SDL_MOUSEMOTION:
            QueueMouse({MouseEventKind::Motion, static_cast<double>(event.motion.xrel),
                        static_cast<double>(event.motion.yrel), 0});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT)
                QueueMouse({down ? MouseEventKind::LeftDown : MouseEventKind::LeftUp, 0, 0, 0});
            else if (event.button.button == SDL_BUTTON_RIGHT && down)
                QueueMouse({MouseEventKind::RightDown, 0, 0, 0});
            return true;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0) QueueMouse({MouseEventKind::Wheel, 0, 0, notches});
            return true;
        }
        case SDL_JOYAXISMOTION:
        case SDL_JOYBALLMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            return true;
        default:
            return false;
    }
}

void InputFocusChanged(bool focused) {
    gIn.focused = focused;
    if (!focused) gIn.acquired = false;
}

// --- Initialisation -------------------------------------------------------

int InitializeInput(bool useJoystick) {
    if (!gIn.eventsStarted) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            SDL_Log("DirectInputCreate 3.0 FAILED: %s", SDL_GetError());
            return 0;
        }
        gIn.eventsStarted = true;
    }
    if (gIn.keyboardNeeded) {
        gIn.keyboardNeeded = false;
        CreateKeyboard();
    }
    if (gIn.mouseNeeded) {
        gIn.mouseNeeded = false;
        CreateMouse();
    }
    if (useJoystick)
        OpenJoystick();
    else
        CloseJoystick();
    gIn.currentKeyboard = 0;
    Keyboard().acquire();
    gIn.reacquireCount = 0;
    gIn.keyboardNeeded = false;
    gIn.mouseNeeded = false;
    gIn.ready = true;
    return 1;
}

void ReleaseInput() {
    CloseJoystick();
    if (gIn.hapticStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (gIn.joystickStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    gIn.hapticStarted = gIn.joystickStarted = false;
    if (gIn.relativeMouse && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
    gIn.relativeMouse = false;
    if (gIn.keyboardCreated) Keyboard().unacquire();
    if (gIn.eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    gIn.eventsStarted = false;
    gIn.keyboardCreated = gIn.mouseCreated = false;
    gIn.maskCount = gIn.pressCount = gIn.pressUnreadAtPoll = gIn.mouseCount = 0;
    gIn.keyboardCount = 0;
    gIn.ready = false;
    gIn.lossLogged = false;  // a loss of the next keyboard is a loss of its own
    // Everything released has to be created again by the next initialisation.
    gIn.keyboardNeeded = gIn.mouseNeeded = true;
}

bool InputNeedsInitialization() {
    return gIn.keyboardNeeded || gIn.mouseNeeded;
}

bool SelectKeyboard(int device) {
    if (device < 0 || device >= gIn.keyboardCount) return false;
    Keyboard().unacquire();
    gIn.currentKeyboard = device;
    Keyboard().acquire();
    return true;
}

int KeyboardDeviceCount() {
    return gIn.keyboardCount;
}
const char* KeyboardDeviceName(int device) {
    return device >= 0 && device < gIn.keyboardCount ? "SDL keyboard" : "";
}

void SetInputFatalHandler(void (*handler)(const char* message)) {
    gIn.fatal = handler;
}
void SetForceFeedbackSetting(bool on) {
    gIn.forceSetting = on;
}
void SetKeyboardBackendForTests(const KeyboardBackend* backend) {
    gIn.keyboard = backend;
}
void SetHapticDriverForTests(const HapticDriver* driver) {
    gIn.haptics = driver;
}

void ResetInputForTests() {
    ReleaseInput();
    gIn = InputState{};
}

// --- Keyboard -------------------------------------------------------------

uint32_t PollKeyboard() {
    PumpPlatformEvents();
    if (!gIn.ready) return 0;
    // Presses nobody asked for during the last frame are forgotten, so a
    // screen that starts reading key presses never sees keys from before.
    DropFront(gIn.pressEvents, gIn.pressCount, gIn.pressUnreadAtPoll);
    gIn.pressUnreadAtPoll = gIn.pressCount;
    gIn.shiftEscapeTapped = false;
    if (!ReadKeyboardDevice(true)) return 0;
    for (int i = 0; i < gIn.maskCount; ++i) {
        const KeyEvent& e = gIn.maskEvents[i];
        if (e.down && e.shift && e.code == kCodeEscape) gIn.shiftEscapeTapped = true;
        ApplyToMask(e);
    }
    gIn.maskCount = 0;
    return gIn.keyMask;
}

bool ShiftEscapeSincePoll() {
    return gIn.shiftEscapeTapped;
}

int KeyPress() {
    PumpPlatformEvents();
    if (!gIn.ready) return 0;
    if (!ReadKeyboardDevice(false)) return 0;
    // Each press counts once, in the order typed, however short it was and
    // however many came between two frames; a held key repeats no press.
    if (gIn.pressCount == 0) return 0;
    const KeyEvent e = gIn.pressEvents[0];
    DropFront(gIn.pressEvents, gIn.pressCount, 1);
    if (gIn.pressUnreadAtPoll > 0) --gIn.pressUnreadAtPoll;
    gIn.lastPressShift = e.shift;
    return e.code;
}

bool KeyPressShifted() {
    return gIn.lastPressShift;
}

// --- Mouse ----------------------------------------------------------------

void ReadMouse() {
    PumpPlatformEvents();
    if (!gIn.ready) return;
    int taken = 0;
    bool stop = false;
    // A press or release ends the read, so the click keeps the position the
    // pointer had and any later motion waits for the next frame.
    while (!stop && taken < gIn.mouseCount) {
        const MouseEvent& e = gIn.mouseEvents[taken++];
        switch (e.kind) {
            case MouseEventKind::Motion:
                gIn.pointerX += e.dx;
                HoldPointer();
                gIn.pointerY += e.dy;
                HoldPointer();
                break;
            case MouseEventKind::Wheel:
                gIn.wheelCount -= e.notches;
                break;
            case MouseEventKind::LeftDown:
                gIn.click0Pending = true;
                gIn.held0 = true;
                gIn.released0 = false;
                gIn.click0X = PointerX();
                gIn.click0Y = PointerY();
                stop = true;
                break;
            case MouseEventKind::LeftUp:
                gIn.released0 = true;
                gIn.held0 = false;
                stop = true;
                break;
            case MouseEventKind::RightDown:
                gIn.click1Pending = true;
                gIn.click1X = PointerX();
                gIn.click1Y = PointerY();
                stop = true;
                break;
        }
    }
    std::memmove(gIn.mouseEvents, gIn.mouseEvents + taken,
                 sizeof(MouseEvent) * static_cast<size_t>(gIn.mouseCount - taken));
    gIn.mouseCount -= taken;
}

void SetPointerBounds(int minX, int minY, int maxX, int maxY) {
    gIn.minX = minX;
    gIn.minY = minY;
    gIn.maxX = maxX;
    gIn.maxY = maxY;
}

void SetPointer(double x, double y) {
    gIn.pointerX = x;
    gIn.pointerY = y;
}

int PointerX() {
    return Truncate(gIn.pointerX);
}
int PointerY() {
    return Truncate(gIn.pointerY);
}

bool TakeClick(int& x, int& y) {
    if (!gIn.click0Pending) return false;
    gIn.click0Pending = false;
    x = gIn.click0X;
    y = gIn.click0Y;
    return true;
}

bool TakeSecondClick(int& x, int& y) {
    if (!gIn.click1Pending) return false;
    gIn.click1Pending = false;
    x = gIn.click1X;
    y = gIn.click1Y;
    return true;
}

bool ClickHeld() {
    return gIn.click0Pending && !gIn.released0;
}
bool ButtonHeld() {
    return gIn.held0;
}

void ClearClicks() {
    gIn.click0Pending = false;
    gIn.click1Pending = false;
    gIn.held0 = false;
    gIn.released0 = true;
}

double TakeWheel() {
    const double turned = gIn.wheelCount - gIn.wheelBase;
    gIn.wheelCount = gIn.wheelBase;
    return turned;
}

void SetPointerRodMode(bool on) {
    gIn.rodMode = on;
}
bool PointerRodMode() {
    return gIn.rodMode;
}

// --- Joystick and force feedback ------------------------------------------

uint32_t JoystickPosition(int& x, int& y) {
    x = 0;
    y = 0;
    // A stick pulled out is no stick at all.
    if (!gIn.joystick || !SDL_JoystickGetAttached(gIn.joystick)) return kNoJoystick;
    SDL_JoystickUpdate();
    x = ScaleAxis(SDL_JoystickGetAxis(gIn.joystick, 0));
    y = ScaleAxis(SDL_JoystickGetAxis(gIn.joystick, 1));
    return 0;
}

int JoystickButton(int button) {
    if (!gIn.joystick || button < 0) return 0;
    SDL_JoystickUpdate();
    return SDL_JoystickGetButton(gIn.joystick, button);
}

void StartForce(int magnitude) {
    if (!gIn.joystick || !gIn.forceSetting) return;
    if (!gIn.haptic) gIn.haptic = Haptics().openFromJoystick(gIn.joystick);
    if (!gIn.haptic) return;
    DestroyForceEffect();
    gIn.forceMagnitude = magnitude;
    SDL_HapticEffect& e = gIn.effectData;
    e = SDL_HapticEffect{};
    e.type = SDL_HAPTIC_CONSTANT;
    e.constant.type = SDL_HAPTIC_CONSTANT;
    e.constant.direction.type = SDL_HAPTIC_POLAR;
    e.constant.direction.dir[0] = 18000;
    e.constant.length = SDL_HAPTIC_INFINITY;
    e.constant.level = ForceLevel(magnitude);
    gIn.effect = Haptics().newEffect(gIn.haptic, &e);
    if (gIn.effect < 0) {
        SDL_Log("Force feedback effect not created: %s", SDL_GetError());
        gIn.effect = -1;
        return;
    }
    Haptics().runEffect(gIn.haptic, gIn.effect, 1);
    gIn.effectRunning = true;
}

void SetForce(int magnitude) {
    gIn.forceMagnitude = magnitude;
    if (!gIn.haptic || gIn.effect < 0) return;
    gIn.effectData.constant.level = ForceLevel(magnitude);
    Haptics().updateEffect(gIn.haptic, gIn.effect, &gIn.effectData);
    if (!gIn.effectRunning) {
        Haptics().runEffect(gIn.haptic, gIn.effect, 1);
        gIn.effectRunning = true;
    }
}

void StopForce() {
    gIn.forceMagnitude = 0;
    if (!gIn.haptic || gIn.effect < 0 || !gIn.effectRunning) return;
    Haptics().stopEffect(gIn.haptic, gIn.effect);
    gIn.effectRunning = false;
}

char KeyCodeCharacter(int code) {
    // The letter rows of the keyboard, from the code of their first key.
    static constexpr struct {
        int first;
        const char* letters;
    } kRows[] = {{kCodeQ, "qwertyuiop"}, {kCodeA, "asdfghjkl"}, {kCodeZ, "zxcvbnm"}};
    for (const auto& row : kRows) {
        const int n = static_cast<int>(std::strlen(row.letters));
        if (code >= row.first && code < row.first + n) return row.letters[code - row.first];
    }
    if (code == kCodeSpace) return ' ';
    if (code == kCode0) return '0';
    if (code >= kCode1 && code < kCode0) return static_cast<char>('1' + code - kCode1);
    return 0;
}
