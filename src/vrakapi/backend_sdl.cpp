/*
 * Fills the backend's table of functions with SDL joysticks and hidapi's device list.
 * EnumJoysticks gives out identities that CreateDevice later turns into an opened device, and the
 * other device calls cast that handle back. Acquire must succeed before GetState reads anything,
 * and the ranges from SetAxisRange decide how GetState scales raw values. A HID scan runs from
 * HidBegin through HidNext to HidEnd and keeps its position in one shared state, so two scans
 * cannot overlap.
 */
#include "vrakapi/backend_sdl.h"

#include <SDL.h>
#include <hidapi/hidapi.h>

#include <cstring>

#include "vrakapi/backend.h"

namespace vrak {

namespace {

constexpr int kMaxAxes = 8;
constexpr int kMaxButtons = 128;
constexpr int kMaxPovs = 4;

// One opened controller and the ranges its axes report in.
struct SdlDevice {
    SDL_Joystick* joystick = nullptr;
    // Both arrays are indexed by SDL axis number, which is SetAxisRange's byte offset divided by
    // 4. CreateDevice fills them.
    int32_t minimum[kMaxAxes];
    int32_t maximum[kMaxAxes];
    // Set by Acquire and cleared by GetState when the joystick is found detached.
    bool acquired = false;
};

// The list head is kept apart from the cursor because HidEnd has to free the list from its head.
struct SdlBackendState {
    const HidEnumerator* hid = nullptr;
    hid_device_info* hidList = nullptr;
    hid_device_info* hidCursor = nullptr;
} gSdl;

const HidEnumerator& Hid() {
    static const HidEnumerator kHidapi{hid_enumerate, hid_free_enumeration};
    return gSdl.hid ? *gSdl.hid : kHidapi;
}

// SDL has no instance GUID: the joystick's instance id, under a fixed mark,
// names the device for as long as it stays attached.
constexpr uint8_t kInstanceMark[8] = {'V', 'r', 'a', 'k', 'J', 'o', 'y', 0};

// The id goes into data1 and the mark into data4, so CreateDevice can recognise such a GUID and
// get the id back.
Guid InstanceGuid(SDL_JoystickID id) {
    Guid g;
    g.data1 = static_cast<uint32_t>(id);
    std::memcpy(g.data4, kInstanceMark, sizeof g.data4);
    return g;
}

// The bytes stay in SDL's own layout; only their number has to match.
Guid ProductGuid(SDL_JoystickGUID sdl) {
    Guid g;
    static_assert(sizeof g == sizeof sdl.data);
    std::memcpy(static_cast<void*>(&g), sdl.data, sizeof g);
    return g;
}

// SDL counts the starts of a subsystem, so each success here needs one ReleaseInput.
HResult CreateInput() {
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 ? kOk : kFailed;
}

void ReleaseInput() {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// A visitor that returns false ends the walk early, and the result is still kOk.
HResult EnumJoysticks(bool (*visit)(const JoyInstance&, void*), void* context) {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return kFailed;
    SDL_JoystickUpdate();  // take in what was plugged in or out since the last look
    const int count = SDL_NumJoysticks();
    if (count < 0) return kFailed;
    for (int i = 0; i < count; ++i) {
        JoyInstance d;
        d.instance = InstanceGuid(SDL_JoystickGetDeviceInstanceID(i));
        d.product = ProductGuid(SDL_JoystickGetDeviceGUID(i));
        const char* name = SDL_JoystickNameForIndex(i);
        if (name == nullptr) name = "";
        CopyName(d.instanceName, name);
        CopyName(d.productName, name);
        if (!visit(d, context)) break;
    }
    return kOk;
}

// Zero for both identifiers matches every device. A null list is not a failure here: HidNext then
// gives End at once.
bool HidBegin() {
    gSdl.hidList = Hid().enumerate(0, 0);
    gSdl.hidCursor = gSdl.hidList;
    return true;
}

HidEntry HidNext(uint16_t& vendor, uint16_t& product) {
    if (gSdl.hidCursor == nullptr) return HidEntry::End;
    vendor = gSdl.hidCursor->vendor_id;
    product = gSdl.hidCursor->product_id;
    gSdl.hidCursor = gSdl.hidCursor->next;
    return HidEntry::Attributes;
}

void HidEnd() {
    if (gSdl.hidList) Hid().freeList(gSdl.hidList);
    gSdl.hidList = gSdl.hidCursor = nullptr;
}

SdlDevice* Device(JoyHandle handle) {
    return static_cast<SdlDevice*>(handle);
}

// The handle stays null unless a device was opened. The joystick is searched for by id because
// SDL's indices shift as devices come and go; an id no longer in the list gives kUnplugged.
HResult CreateDevice(const Guid& instance, JoyHandle& handle) {
    handle = nullptr;
    if (std::memcmp(instance.data4, kInstanceMark, sizeof kInstanceMark) != 0) return kFailed;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(i)) != instance.data1) continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(i);
        if (joystick == nullptr) return kFailed;
        auto* d = new SdlDevice;
        d->joystick = joystick;
        // Until a range is set an axis reports 0..65535.
        for (int a = 0; a < kMaxAxes; ++a) {
            d->minimum[a] = 0;
            d->maximum[a] = 65535;
        }
        // The caller owns the device from here until ReleaseDevice deletes it.
        handle = d;
        return kOk;
    }
    return kUnplugged;
}

void ReleaseDevice(JoyHandle handle) {
    SdlDevice* d = Device(handle);
    // SDL closes its joysticks itself when the subsystem shuts down, so the pointer may only be
    // closed while it is still running.
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(d->joystick);
    delete d;
}

// There is no format to choose: GetState fills JoyState2 field by field.
HResult SetDataFormat(JoyHandle) {
    return kOk;
}

// SDL reports an error as a negative count, which becomes 0; 200 buttons become 128, so loops stay
// inside the state's arrays.
int Limited(int n, int most) {
    return n < 0 ? 0 : (n > most ? most : n);
}

HResult GetCapabilities(JoyHandle handle, JoyCaps& caps) {
    SDL_Joystick* j = Device(handle)->joystick;
    caps.axes = Limited(SDL_JoystickNumAxes(j), kMaxAxes);
    caps.buttons = Limited(SDL_JoystickNumButtons(j), kMaxButtons);
    caps.povs = Limited(SDL_JoystickNumHats(j), kMaxPovs);
    return kOk;
}

// SDL's axes in order are X, Y, Z, the three rotations and two sliders.
HResult EnumAxes(JoyHandle handle, bool (*visit)(const JoyObject&, void*), void* context) {
    static constexpr AxisKind kKinds[kMaxAxes] = {
        AxisKind::X,         AxisKind::Y,         AxisKind::Z,      AxisKind::RotationX,
        AxisKind::RotationY, AxisKind::RotationZ, AxisKind::Slider, AxisKind::Slider};
    const int axes = Limited(SDL_JoystickNumAxes(Device(handle)->joystick), kMaxAxes);
    for (int a = 0; a < axes; ++a) {
        if (!visit(JoyObject{kKinds[a], kObjectAbsAxis}, context)) break;
    }
    return kOk;
}

HResult SetAxisRange(JoyHandle handle, uint32_t offset, int32_t minimum, int32_t maximum) {
    // Offset 8 is axis 2, while 6 and 32 are refused. The minimum must be below the maximum so
    // that the span is positive.
    if (offset % 4 != 0 || offset / 4 >= kMaxAxes || minimum >= maximum) return kFailed;
    SdlDevice* d = Device(handle);
    d->minimum[offset / 4] = minimum;
    d->maximum[offset / 4] = maximum;
    return kOk;
}

HResult Acquire(JoyHandle handle) {
    SdlDevice* d = Device(handle);
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) || !SDL_JoystickGetAttached(d->joystick)) return kUnplugged;
    d->acquired = true;
    return kOk;
}

// Maps -32768 to the minimum and 32767 to the maximum. With a range of -100..100, raw 0 gives -100
// + 32768 * 200 / 65535 = 0. The product can exceed 32 bits, hence the 64-bit arithmetic.
int32_t Scaled(const SdlDevice& d, int axis, Sint16 raw) {
    const int64_t span = static_cast<int64_t>(d.maximum[axis]) - d.minimum[axis];
    return static_cast<int32_t>(d.minimum[axis] + (static_cast<int64_t>(raw) + 32768) * span / 65535);
}

// Hundredths of a degree, clockwise from up. The centred hat and impossible combinations give all
// ones.
uint32_t PovOf(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return 0xFFFFFFFFu;
    }
}

HResult GetState(JoyHandle handle, JoyState2& state) {
    SdlDevice* d = Device(handle);
    if (!d->acquired) return kNotAcquired;
    if (!SDL_JoystickGetAttached(d->joystick)) {
        // Later reads give kNotAcquired until Acquire succeeds again.
        d->acquired = false;
        return kInputLost;
    }
    SDL_JoystickUpdate();
    SDL_Joystick* j = d->joystick;
    // Axes and buttons the device lacks stay at their defaults. Missing hats are set to all ones
    // below, since 0 would mean up.
    state = JoyState2{};
    // The order must match kKinds in EnumAxes and the indices used by SetAxisRange.
    int32_t* axes[kMaxAxes] = {&state.lX,  &state.lY,  &state.lZ,           &state.lRx,
                               &state.lRy, &state.lRz, &state.rglSlider[0], &state.rglSlider[1]};
    const int axisCount = Limited(SDL_JoystickNumAxes(j), kMaxAxes);
    for (int a = 0; a < axisCount; ++a) *axes[a] = Scaled(*d, a, SDL_JoystickGetAxis(j, a));
    const int buttons = Limited(SDL_JoystickNumButtons(j), kMaxButtons);
    for (int b = 0; b < buttons; ++b) state.rgbButtons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
    const int hats = Limited(SDL_JoystickNumHats(j), kMaxPovs);
    for (int p = 0; p < kMaxPovs; ++p)
        state.rgdwPOV[p] = p < hats ? PovOf(SDL_JoystickGetHat(j, p)) : 0xFFFFFFFFu;
    return kOk;
}

void SleepMs(uint32_t ms) {
    SDL_Delay(ms);
}

}  // namespace

// Only the pointer is kept, so the enumerator must outlive its use. Changing it between HidBegin
// and HidEnd would free the list with a different function from the one that made it.
void SetHidEnumerator(const HidEnumerator* enumerator) {
    gSdl.hid = enumerator;
}

const Backend& PlatformBackend() {
    static const Backend kSdl{
        CreateInput, ReleaseInput, EnumJoysticks, HidBegin,      HidNext,
        HidEnd,      CreateDevice, ReleaseDevice, SetDataFormat, GetCapabilities,
        EnumAxes,    SetAxisRange, Acquire,       GetState,      SleepMs,
    };
    return kSdl;
}

}  // namespace vrak
