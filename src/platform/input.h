#pragma once
// Keyboard, mouse, joystick and force feedback, turned into the input state
// the rest of the game reads every frame: a bit mask of held keys, a
// key-press event, a software pointer moved by the mouse, clicks with their
// positions, the wheel, the joystick and the force magnitude.
#include <cstdint>

// Key mask bits.
enum : uint32_t {
    kKeyPageUp = 0x1,
    kKeyDown = 0x2,
    kKeyLeft = 0x4,
    kKeyRight = 0x8,
    kKeyUp = 0x10,
    kKeyPageDown = 0x20,
    kKeyF4 = 0x40,
    kKeyEnter = 0x80,
    kKeyF1 = 0x100,
    kKeyF2 = 0x200,
    kKeyF3 = 0x400,
    kKey0 = 0x800,
    kKey1 = 0x1000,  // 1 to 9 follow in order up to 0x100000
    kKeyY = 0x200000,
    kKeyShift = 0x400000,
    kKeyG = 0x800000,
    kKeyD = 0x1000000,
    kKeyR = 0x2000000,
    kKeyQ = 0x4000000,
    kKeyEscape = 0x8000000,
    kKeySpace = 0x10000000,
    kKeyP = 0x20000000,
};
constexpr uint32_t KeyDigitBit(int digit) {
    return digit == 0 ? kKey0 : (kKey1 << (digit - 1));
}

// Key codes of the key-press event (the classic PC keyboard scan codes;
// the sign-in screen reads letters from them).
enum KeyCode : int {
    kCodeEscape = 0x01,
    kCode1 = 0x02,  // 1..9 are 0x02..0x0A, 0 is 0x0B
    kCode0 = 0x0B,
    kCodeMinus = 0x0C,
    kCodeEquals = 0x0D,
    kCodeBackspace = 0x0E,
    kCodeTab = 0x0F,
    kCodeQ = 0x10,
    kCodeW = 0x11,
    kCodeE = 0x12,
    kCodeR = 0x13,
    kCodeT = 0x14,
    kCodeY = 0x15,
    kCodeU = 0x16,
    kCodeI = 0x17,
    kCodeO = 0x18,
    kCodeP = 0x19,
    kCodeLeftBracket = 0x1A,
    kCodeRightBracket = 0x1B,
    kCodeEnter = 0x1C,
    kCodeLeftControl = 0x1D,
    kCodeA = 0x1E,
    kCodeS = 0x1F,
    kCodeD = 0x20,
    kCodeF = 0x21,
    kCodeG = 0x22,
    kCodeH = 0x23,
    kCodeJ = 0x24,
    kCodeK = 0x25,
    kCodeL = 0x26,
    kCodeSemicolon = 0x27,
    kCodeApostrophe = 0x28,
    kCodeGrave = 0x29,
    kCodeLeftShift = 0x2A,
    kCodeBackslash = 0x2B,
    kCodeZ = 0x2C,
    kCodeX = 0x2D,
    kCodeC = 0x2E,
    kCodeV = 0x2F,
    kCodeB = 0x30,
    kCodeN = 0x31,
    kCodeM = 0x32,
    kCodeComma = 0x33,
    kCodePeriod = 0x34,
    kCodeSlash = 0x35,
    kCodeRightShift = 0x36,
    kCodeKeypadMultiply = 0x37,
    kCodeLeftAlt = 0x38,
    kCodeSpace = 0x39,
    kCodeCapsLock = 0x3A,
    kCodeF1 = 0x3B,
    kCodeF2 = 0x3C,
    kCodeF3 = 0x3D,
    kCodeF4 = 0x3E,
    kCodeF5 = 0x3F,
    kCodeF6 = 0x40,
    kCodeF7 = 0x41,
    kCodeF8 = 0x42,
    kCodeF9 = 0x43,
    kCodeF10 = 0x44,
    kCodeNumLock = 0x45,
    kCodeScrollLock = 0x46,
    kCodeKeypad7 = 0x47,
    kCodeKeypad8 = 0x48,
    kCodeKeypad9 = 0x49,
    kCodeKeypadMinus = 0x4A,
    kCodeKeypad4 = 0x4B,
    kCodeKeypad5 = 0x4C,
    kCodeKeypad6 = 0x4D,
    kCodeKeypadPlus = 0x4E,
    kCodeKeypad1 = 0x4F,
    kCodeKeypad2 = 0x50,
    kCodeKeypad3 = 0x51,
    kCodeKeypad0 = 0x52,
    kCodeKeypadPeriod = 0x53,
    kCodeF11 = 0x57,
    kCodeF12 = 0x58,
    kCodeKeypadEnter = 0x9C,
    kCodeRightControl = 0x9D,
    kCodeKeypadDivide = 0xB5,
    kCodeRightAlt = 0xB8,
    kCodeHome = 0xC7,
    kCodeUp = 0xC8,
    kCodePageUp = 0xC9,
    kCodeLeft = 0xCB,
    kCodeRight = 0xCD,
    kCodeEnd = 0xCF,
    kCodeDown = 0xD0,
    kCodePageDown = 0xD1,
    kCodeInsert = 0xD2,
    kCodeDelete = 0xD3,
};

// The lower-case letter of a letter key's code, ' ' for Space, the digit of
// a digit key; 0 for any other code. Names are typed with these.
char KeyCodeCharacter(int code);

constexpr uint32_t kNoJoystick = 0x80070002u;

// Initialisation and devices.
int InitializeInput(bool useJoystick);  // 1 on success, 0 on failure
void ReleaseInput();
bool InputNeedsInitialization();
bool SelectKeyboard(int device);

// Keyboard.
uint32_t PollKeyboard();  // the key mask; 0 when not ready or the read failed
// Whether Escape went down with a Shift key held between the last poll and
// the one before it: a quick tap of Escape over a held Shift can be up again
// by the time the mask is read, and it still means Shift+Escape.
bool ShiftEscapeSincePoll();
// The code of the next key pressed, or 0. Every press counts once, however
// short: a text field reads them until 0 to take all typed since the last
// frame. Presses that no screen read during a frame are forgotten at the
// next poll.
int KeyPress();
// Whether a Shift key was down as the key last returned by KeyPress went
// down (typed capitals, whatever the mask says by the time it is polled).
bool KeyPressShifted();

// Mouse and the software pointer.
void ReadMouse();
void SetPointerBounds(int minX, int minY, int maxX, int maxY);
void SetPointer(double x, double y);
int PointerX();
int PointerY();
bool TakeClick(int& x, int& y);
bool TakeSecondClick(int& x, int& y);
bool ClickHeld();
bool ButtonHeld();
void ClearClicks();
double TakeWheel();
// While the fishing screen steers the rod with the pointer.
void SetPointerRodMode(bool on);
bool PointerRodMode();

// Joystick and force feedback.
uint32_t JoystickPosition(int& x, int& y);  // 0, or kNoJoystick
int JoystickButton(int button);
void StartForce(int magnitude);
void SetForce(int magnitude);  // also starts an effect that was stopped
// The effect stops pushing (not a push of 0); the next set force starts it
// again with its new magnitude.
void StopForce();

// The FORCE FEEDBACK setting: force is started only while it is on.
void SetForceFeedbackSetting(bool on);

// Where a keyboard that cannot be got back ends the program (the app's
// fatal-error routine). Without a handler the read just fails.
void SetInputFatalHandler(void (*handler)(const char* message));

// The keyboards found at initialisation; the first is the one in use.
int KeyboardDeviceCount();
const char* KeyboardDeviceName(int device);  // "" when there is no such device

// What a read of the keyboard device finds. The real keyboard is "not
// acquired" while the window has no focus and is never lost; tests install
// their own to play out lost and unavailable keyboards.
enum class KeyboardStatus { Ok, InputLost, NotAcquired };
struct KeyboardBackend {
    KeyboardStatus (*read)();
    bool (*acquire)();  // true when the keyboard is ours again
    void (*unacquire)();
};
// nullptr restores the real keyboard.
void SetKeyboardBackendForTests(const KeyboardBackend* backend);

// Releases every device and returns the input state to the program's start
// (real keyboard and force feedback, no fatal handler, setting off).
void ResetInputForTests();
