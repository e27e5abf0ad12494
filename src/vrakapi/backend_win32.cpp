// The Windows backend: the controllers through DirectInput 7, the base
// found among the HID device interfaces that the device-setup functions
// list, by the vendor and product identifiers in its HID attributes.
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0700
#endif
#include <windows.h>
// windows.h first: the others build on its types.
#include <dinput.h>
#include <setupapi.h>

#include <cstdlib>
#include <cstring>

extern "C" {
#include <hidsdi.h>
}

#include "vrakapi/backend.h"

namespace vrak {

namespace {

// GetState copies the whole structure bytewise, and the GUID helpers do the same, so a size
// mismatch must stop the build.
static_assert(sizeof(DIJOYSTATE2) == sizeof(JoyState2));
static_assert(sizeof(GUID) == sizeof(Guid));

// One input object and one HID scan at a time; the scan's list, class GUID and index belong
// together.
struct WinBackendState {
    IDirectInput7A* input = nullptr;
    HDEVINFO hidDevices = INVALID_HANDLE_VALUE;
    GUID hidGuid{};
    DWORD hidIndex = 0;
} gWin;

GUID ToGuid(const Guid& g) {
    GUID w;
    std::memcpy(&w, &g, sizeof w);
    return w;
}

Guid FromGuid(const GUID& w) {
    Guid g;
    std::memcpy(static_cast<void*>(&g), &w, sizeof g);
    return g;
}

IDirectInputDevice7A* Device(JoyHandle handle) {
    return static_cast<IDirectInputDevice7A*>(handle);
}

// The shared pointer is set only on success; a failure code goes to the caller unchanged.
HResult CreateInput() {
    void* input = nullptr;
    const HRESULT hr = DirectInputCreateEx(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput7A,
                                           &input, nullptr);
    if (FAILED(hr)) return hr;
    gWin.input = static_cast<IDirectInput7A*>(input);
    return kOk;
}

// Clearing the pointer makes a later EnumJoysticks or CreateDevice return E_POINTER instead of
// using a released object.
void ReleaseInput() {
    if (gWin.input) gWin.input->Release();
    gWin.input = nullptr;
}

// DirectInput passes one pointer to its callback, so the visitor and its context travel together.
// The structure may live on the caller's stack because the enumeration calls back before it
// returns.
struct EnumContext {
    bool (*visit)(const JoyInstance&, void*);
    void* context;
};

BOOL CALLBACK DeviceVisit(LPCDIDEVICEINSTANCEA device, LPVOID context) {
    const auto& e = *static_cast<EnumContext*>(context);
    JoyInstance d;
    d.instance = FromGuid(device->guidInstance);
    d.product = FromGuid(device->guidProduct);
    CopyName(d.instanceName, device->tszInstanceName);
    CopyName(d.productName, device->tszProductName);
    // Translates the visitor's true and false into DirectInput's continue and stop.
    return e.visit(d, e.context) ? DIENUM_CONTINUE : DIENUM_STOP;
}

HResult EnumJoysticks(bool (*visit)(const JoyInstance&, void*), void* context) {
    if (!gWin.input) return E_POINTER;
    EnumContext e{visit, context};
    return gWin.input->EnumDevices(DIDEVTYPE_JOYSTICK, DeviceVisit, &e, DIEDFL_ATTACHEDONLY);
}

// Starts the scan over from index 0. When it returns false there is no list to walk.
bool HidBegin() {
    HidD_GetHidGuid(&gWin.hidGuid);
    gWin.hidDevices =
        SetupDiGetClassDevsA(&gWin.hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    gWin.hidIndex = 0;
    return gWin.hidDevices != INVALID_HANDLE_VALUE;
}

// The identifiers are written only when the result is Attributes. DetailFailed and NotOpened
// concern one device, so the walk can go on; End closes it.
HidEntry HidNext(uint16_t& vendor, uint16_t& product) {
    SP_DEVICE_INTERFACE_DATA item{};
    item.cbSize = sizeof item;
    // The index moves on before anything about this device can fail, so the next call does not
    // meet the same device again.
    if (!SetupDiEnumDeviceInterfaces(gWin.hidDevices, nullptr, &gWin.hidGuid, gWin.hidIndex++, &item))
        return HidEntry::End;
    DWORD size = 0;
    // The detail has a variable length. This first call has no buffer and serves only to learn the
    // size.
    SetupDiGetDeviceInterfaceDetailA(gWin.hidDevices, &item, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return HidEntry::DetailFailed;
    auto* detail = static_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(std::malloc(size));
    if (detail == nullptr) return HidEntry::DetailFailed;
    // Windows expects the size of the fixed structure here, not that of the allocated block.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!SetupDiGetDeviceInterfaceDetailA(gWin.hidDevices, &item, detail, size, nullptr, nullptr)) {
        std::free(detail);
        return HidEntry::DetailFailed;
    }
    // Sharing both ways lets the open succeed beside other programs that have the device open and
    // share it too. The path lies inside the detail block, which is therefore freed only after
    // this call.
    const HANDLE file = CreateFileA(detail->DevicePath, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    std::free(detail);
    if (file == INVALID_HANDLE_VALUE) return HidEntry::NotOpened;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    const bool read = HidD_GetAttributes(file, &attributes) != FALSE;
    CloseHandle(file);
    // A device that opens but does not give its attributes counts as not opened.
    if (!read) return HidEntry::NotOpened;
    vendor = attributes.VendorID;
    product = attributes.ProductID;
    return HidEntry::Attributes;
}

// Resetting the handle makes a second call do nothing.
void HidEnd() {
    if (gWin.hidDevices != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(gWin.hidDevices);
    gWin.hidDevices = INVALID_HANDLE_VALUE;
}

// The handle is null after any failure. On success it holds a reference that ReleaseDevice gives
// back.
HResult CreateDevice(const Guid& instance, JoyHandle& handle) {
    handle = nullptr;
    if (!gWin.input) return E_POINTER;
    void* device = nullptr;
    const GUID guid = ToGuid(instance);
    const HRESULT hr = gWin.input->CreateDeviceEx(guid, IID_IDirectInputDevice7A, &device, nullptr);
    if (FAILED(hr)) return hr;
    handle = device;
    return kOk;
}

void ReleaseDevice(JoyHandle handle) {
    IDirectInputDevice7A* d = Device(handle);
    // The device is let go before its reference is dropped.
    d->Unacquire();
    d->Release();
}

// Makes the device report in the layout of DIJOYSTATE2, which GetState reads and SetAxisRange's
// offsets refer to. DirectInput needs a format before it can acquire the device.
HResult SetDataFormat(JoyHandle handle) {
    return Device(handle)->SetDataFormat(&c_dfDIJoystick2);
}

// The counts are passed on as reported, without the limits the SDL backend applies. The caller's
// structure is untouched on failure.
HResult GetCapabilities(JoyHandle handle, JoyCaps& caps) {
    DIDEVCAPS c{};
    c.dwSize = sizeof c;
    const HRESULT hr = Device(handle)->GetCapabilities(&c);
    if (FAILED(hr)) return hr;
    caps.axes = static_cast<int32_t>(c.dwAxes);
    caps.buttons = static_cast<int32_t>(c.dwButtons);
    caps.povs = static_cast<int32_t>(c.dwPOVs);
    return kOk;
}

// DirectInput names axis types by GUID; one that matches none of these becomes Other.
AxisKind KindOf(const GUID& type) {
    if (IsEqualGUID(type, GUID_XAxis)) return AxisKind::X;
    if (IsEqualGUID(type, GUID_YAxis)) return AxisKind::Y;
    if (IsEqualGUID(type, GUID_ZAxis)) return AxisKind::Z;
    if (IsEqualGUID(type, GUID_RxAxis)) return AxisKind::RotationX;
    if (IsEqualGUID(type, GUID_RyAxis)) return AxisKind::RotationY;
    if (IsEqualGUID(type, GUID_RzAxis)) return AxisKind::RotationZ;
    if (IsEqualGUID(type, GUID_Slider)) return AxisKind::Slider;
    return AxisKind::Other;
}

struct ObjectContext {
    bool (*visit)(const JoyObject&, void*);
    void* context;
};

BOOL CALLBACK ObjectVisit(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context) {
    const auto& e = *static_cast<ObjectContext*>(context);
    // The type word is passed on whole: it holds the object's number as well as its kind bits.
    const JoyObject o{KindOf(object->guidType), object->dwType};
    return e.visit(o, e.context) ? DIENUM_CONTINUE : DIENUM_STOP;
}

HResult EnumAxes(JoyHandle handle, bool (*visit)(const JoyObject&, void*), void* context) {
    ObjectContext e{visit, context};
    return Device(handle)->EnumObjects(ObjectVisit, &e, DIDFT_AXIS);
}

// The offset is a byte position in the data format, so X is 0, Y is 4 and Z is 8. SetDataFormat
// has to come first.
HResult SetAxisRange(JoyHandle handle, uint32_t offset, int32_t minimum, int32_t maximum) {
    DIPROPRANGE range{};
    range.diph.dwSize = sizeof range;
    range.diph.dwHeaderSize = sizeof range.diph;
    range.diph.dwObj = offset;
    range.diph.dwHow = DIPH_BYOFFSET;
    range.lMin = minimum;
    range.lMax = maximum;
    return Device(handle)->SetProperty(DIPROP_RANGE, &range.diph);
}

HResult Acquire(JoyHandle handle) {
    // DirectInput answers S_FALSE for a device that is already acquired, and that code reaches the
    // caller as it is.
    return Device(handle)->Acquire();
}

HResult GetState(JoyHandle handle, JoyState2& state) {
    IDirectInputDevice7A* d = Device(handle);
    // Polled devices only take a new reading when asked; others ignore it.
    d->Poll();
    // Read into a local first, so a failed read leaves the caller's state as it was.
    DIJOYSTATE2 raw{};
    const HRESULT hr = d->GetDeviceState(sizeof raw, &raw);
    if (FAILED(hr)) return hr;
    std::memcpy(&state, &raw, sizeof state);
    return kOk;
}

void SleepMs(uint32_t ms) {
    Sleep(ms);
}

}  // namespace

const Backend& PlatformBackend() {
    // The entries are matched by position, so their order must follow the members of Backend.
    static const Backend kWin{
        CreateInput, ReleaseInput, EnumJoysticks, HidBegin,      HidNext,
        HidEnd,      CreateDevice, ReleaseDevice, SetDataFormat, GetCapabilities,
        EnumAxes,    SetAxisRange, Acquire,       GetState,      SleepMs,
    };
    return kWin;
}

}  // namespace vrak
