#pragma once
// The device-level types the manager and its backends share: GUIDs, the
// extended joystick state, the results of device calls, and what a backend
// tells about joysticks, their axis objects and the HID devices.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vrak {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};
inline bool operator==(const Guid& a, const Guid& b) {
    return std::memcmp(&a, &b, sizeof(Guid)) == 0;
}
inline constexpr Guid kGuidNull{};

// Copies a name into a fixed field, cut to fit and always terminated.
template <size_t N>
void CopyName(char (&to)[N], const char* from) {
    const size_t n = from ? strnlen(from, N - 1) : 0;
    std::memcpy(to, from ? from : "", n);
    to[n] = '\0';
}

// The extended joystick state as the devices deliver it, 272 bytes.
struct JoyState2 {
    int32_t lX, lY, lZ;
    int32_t lRx, lRy, lRz;
    int32_t rglSlider[2];
    uint32_t rgdwPOV[4];
    uint8_t rgbButtons[128];
    int32_t lVX, lVY, lVZ, lVRx, lVRy, lVRz;
    int32_t rglVSlider[2];
    int32_t lAX, lAY, lAZ, lARx, lARy, lARz;
    int32_t rglASlider[2];
    int32_t lFX, lFY, lFZ, lFRx, lFRy, lFRz;
    int32_t rglFSlider[2];
};
static_assert(sizeof(JoyState2) == 272);

// Results of device calls: 0 (or any non-negative value) is success.
using HResult = int32_t;
inline constexpr HResult kOk = 0;
inline constexpr HResult kFailed = static_cast<HResult>(0x80004005u);
// The device was taken by someone else or lost; acquiring again may work.
inline constexpr HResult kInputLost = static_cast<HResult>(0x8007001Eu);
inline constexpr HResult kNotAcquired = static_cast<HResult>(0x8007000Cu);
inline constexpr HResult kUnplugged = static_cast<HResult>(0x80040209u);
inline bool Failed(HResult hr) {
    return hr < 0;
}

// Byte offsets of the axes in JoyState2.
inline constexpr uint32_t kOffsetX = 0, kOffsetY = 4, kOffsetZ = 8;
inline constexpr uint32_t kOffsetRx = 12, kOffsetRy = 16, kOffsetRz = 20;
inline constexpr uint32_t kOffsetSlider0 = 24, kOffsetSlider1 = 28;

// Type flags of a device object: relative and absolute axes.
inline constexpr uint32_t kObjectRelAxis = 0x1, kObjectAbsAxis = 0x2;
inline constexpr uint32_t kObjectAxis = kObjectRelAxis | kObjectAbsAxis;

enum class AxisKind { X, Y, Z, RotationX, RotationY, RotationZ, Slider, Other };

// One axis object of a device as its enumeration reports it.
struct JoyObject {
    AxisKind kind = AxisKind::Other;
    uint32_t type = 0;  // type flags, kObjectAxis and others
};

// One attached joystick-class device.
struct JoyInstance {
    Guid instance;
    Guid product;
    char instanceName[260] = {};
    char productName[260] = {};
};

struct JoyCaps {
    int32_t axes = 0;
    int32_t buttons = 0;
    int32_t povs = 0;
};

// What the look at one HID device gave.
enum class HidEntry {
    End,           // no more devices
    DetailFailed,  // its interface detail could not be read: the scan stops
    NotOpened,     // it could not be opened or its attributes not read: skipped
    Attributes,    // vendor and product identifiers read
};

}  // namespace vrak
