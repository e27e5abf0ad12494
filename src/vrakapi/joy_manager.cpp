/*
 * Finds the controllers in steps: one pass over the joysticks counts them by name, a scan of the
 * HID devices settles the kind of base, a second joystick pass fills the records, and then a
 * device is created for each record. Count, cursor and product identity live in the file-wide
 * gDiscovery, shared by the callbacks, the manager and the free functions, so two managers alive
 * at once would overwrite each other's values. Start must have created the input before Discover
 * can run, and ReadState refreshes the state that Button, Pov and Slider look into.
 */
#include "vrakapi/joy_manager.h"

#include <cctype>
#include <cstring>

#include "vrakapi/joy_error.h"

namespace vrak {

namespace {

// fillCursor is the index of the next record to fill and, after the filling pass, the number of
// records filled. A null productIdentity means that no controller has been recorded yet.
struct DiscoveryState {
    int32_t controllerCount = 0;
    int32_t fillCursor = 0;
    Guid productIdentity = kGuidNull;
    uint32_t lastObjectType = 0;
} gDiscovery;

// A device that keeps reporting its input as lost is given up after this
// many acquires rather than holding the caller for ever.
constexpr int kMaxAcquireTries = 100;

// Text that ends before the prefix fails and longer text matches: "vrak 2" starts with "VRAK",
// "VRA" does not.
bool StartsWithNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        if (*text == '\0') return false;
        // tolower is undefined for negative values other than EOF, so bytes above 127 have to go
        // through unsigned char.
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*prefix)))
            return false;
    }
    return true;
}

// Enumeration callbacks run inside the platform's code, so they never
// throw: they stop the enumeration and leave the error to be raised after.
struct FillContext {
    std::vector<JoyDeviceRecord>* records;
    bool mixedProducts = false;
};

bool CountVisit(const JoyInstance& device, void*) {
    if (IsControllerName(device.productName)) ++gDiscovery.controllerCount;
    return true;
}

bool FillVisit(const JoyInstance& device, void* context) {
    auto& fill = *static_cast<FillContext*>(context);
    if (!IsControllerName(device.productName)) return true;
    // A controller plugged in between the two passes waits for the next discovery.
    if (gDiscovery.fillCursor >= static_cast<int32_t>(fill.records->size())) return false;
    JoyDeviceRecord& r = (*fill.records)[gDiscovery.fillCursor];
    // CountSliders later adds to the slider count, so the record has to start from zero.
    r = JoyDeviceRecord{};
    r.instance = device.instance;
    r.product = device.product;
    CopyName(r.instanceName, device.instanceName);
    CopyName(r.productName, device.productName);
    // The first controller sets the identity and the others must equal it. With products A, A, B
    // the third stops the pass with the cursor at 2, and FillRecords raises the error.
    if (gDiscovery.productIdentity == kGuidNull) {
        gDiscovery.productIdentity = device.product;
    } else if (!(gDiscovery.productIdentity == device.product)) {
        fill.mixedProducts = true;
        return false;
    }
    ++gDiscovery.fillCursor;
    return true;
}

bool CountSliders(const JoyObject& object, void* context) {
    gDiscovery.lastObjectType = object.type;
    if (object.kind == AxisKind::Slider) ++static_cast<JoyDeviceRecord*>(context)->sliderCount;
    return true;
}

bool MarkRotations(const JoyObject& object, void* context) {
    gDiscovery.lastObjectType = object.type;
    auto& r = *static_cast<JoyDeviceRecord*>(context);
    if (object.kind == AxisKind::RotationX) r.hasXRotation = 1;
    if (object.kind == AxisKind::RotationY) r.hasYRotation = 1;
    if (object.kind == AxisKind::RotationZ) r.hasZRotation = 1;
    return true;
}

}  // namespace

// Another vendor gives 0 even when its product number is among those below.
DeviceKind BaseKind(uint16_t vendor, uint16_t product) {
    if (vendor != kBaseVendor) return 0;
    switch (product) {
        case 0x0604:
        case 0x0605:
        case 0x0804:
        case 0x0805:
            return 1;
        case 0x0704:
        case 0x0705:
            return 2;
        case 0x080A:
        case 0x080B:
            return 3;
        default:
            return 0;
    }
}

bool IsControllerName(const char* name) {
    if (name == nullptr) return false;
    return StartsWithNoCase(name, "Nevra9TM VrakTM") || StartsWithNoCase(name, "VRAK");
}

// The backend is kept by reference and must outlive the manager. The shared count and identity are
// cleared so that nothing from an earlier manager shows through.
CJoyManager::CJoyManager(const Backend& backend) : backend_(backend) {
    gDiscovery.controllerCount = 0;
    gDiscovery.productIdentity = kGuidNull;
}

// Devices go before the input object. If createInput failed, input_ is still false and there is no
// input to release.
CJoyManager::~CJoyManager() {
    ReleaseDevices();
    if (input_) backend_.releaseInput();
    gDiscovery.controllerCount = 0;
}

void CJoyManager::Start() {
    const HResult hr = backend_.createInput();
    if (Failed(hr)) throw CJoyError(kErrCreateInput, hr);
    // Set before Discover, so that the destructor still releases the input when the discovery
    // throws.
    input_ = true;
    Discover();
}

void CJoyManager::ReleaseDevices() {
    // Every device created, also those of a discovery that failed half-way.
    for (JoyHandle& d : devices_) {
        // Creation stops at the first failure, so later slots can still be null.
        if (d != nullptr) backend_.releaseDevice(d);
        d = nullptr;
    }
    // Swapping with an empty vector also gives the memory back, which clear() need not do.
    std::vector<JoyHandle>().swap(devices_);
    std::vector<JoyDeviceRecord>().swap(records_);
    std::vector<JoyState2>().swap(states_);
}

void CJoyManager::Discover() {
    if (!input_) throw CJoyError(kErrNoInput, 0);
    ReleaseDevices();
    gDiscovery.productIdentity = kGuidNull;
    gDiscovery.controllerCount = 0;
    gDiscovery.fillCursor = 0;
    try {
        CountControllers();
        // No controllers is a success with empty lists; the base is not looked for, and kind_
        // keeps its former value.
        if (gDiscovery.controllerCount == 0) return;
        CheckBase();
        const auto count = static_cast<size_t>(gDiscovery.controllerCount);
        records_.assign(count, JoyDeviceRecord{});
        devices_.assign(count, nullptr);
        states_.assign(count, JoyState2{});
        FillRecords();
        // A controller unplugged between the two passes: the records the
        // filling pass found are the controllers there are.
        if (gDiscovery.fillCursor < gDiscovery.controllerCount) {
            // With three counted and two filled, the count becomes 2 and all three lists shrink to
            // 2, so one index still means the same controller in each.
            gDiscovery.controllerCount = gDiscovery.fillCursor;
            const auto found = static_cast<size_t>(gDiscovery.fillCursor);
            records_.resize(found);
            devices_.resize(found);
            states_.resize(found);
            if (found == 0) return;
        }
        CreateDevices();
    } catch (...) {
        // The count drops together with the devices, so ControllerCount() never promises a
        // controller whose state is gone.
        gDiscovery.controllerCount = 0;
        ReleaseDevices();
        throw;
    }
}

void CJoyManager::CountControllers() {
    const HResult hr = backend_.enumJoysticks(CountVisit, nullptr);
    if (Failed(hr)) throw CJoyError(kErrEnumDevices, hr);
}

void CJoyManager::CheckBase() {
    kind_ = 0;
    if (backend_.hidBegin()) {
        for (;;) {
            uint16_t vendor = 0, product = 0;
            const HidEntry entry = backend_.hidNext(vendor, product);
            if (entry == HidEntry::End || entry == HidEntry::DetailFailed) break;
            // A device that could not be opened is passed over; it must not end the search for the
            // base.
            if (entry != HidEntry::Attributes) continue;
            kind_ = BaseKind(vendor, product);
            // The first known base decides the kind. Leaving by break still reaches hidEnd, which
            // pairs with the successful hidBegin.
            if (kind_ != 0) break;
        }
        backend_.hidEnd();
    }
    if (kind_ == 0) {
        gDiscovery.controllerCount = 0;
        throw CJoyError(kErrNoKnownBase, 0);
    }
}

void CJoyManager::FillRecords() {
    gDiscovery.productIdentity = kGuidNull;
    FillContext fill{&records_};
    const HResult hr = backend_.enumJoysticks(FillVisit, &fill);
    // Tested before the enumeration result, so a pass that reports its early stop as a failure
    // still ends as mixed products.
    if (fill.mixedProducts) throw CJoyError(kErrMixedProducts, 0);
    if (Failed(hr)) throw CJoyError(kErrEnumDevices, hr);
}

void CJoyManager::CreateDevices() {
    static constexpr uint32_t kRangedAxes[] = {kOffsetX,  kOffsetY,  kOffsetZ,       kOffsetRx,
                                               kOffsetRy, kOffsetRz, kOffsetSlider0, kOffsetSlider1};
    for (int32_t i = 0; i < gDiscovery.controllerCount; ++i) {
        JoyDeviceRecord& r = records_[i];
        HResult hr = backend_.createDevice(r.instance, devices_[i]);
        if (Failed(hr)) {
            // Whatever the failed call left in the slot must not reach releaseDevice. A failure
            // after this point leaves a real handle, which Discover releases through its catch
            // block.
            devices_[i] = nullptr;
            throw CJoyError(kErrCreateDevice, hr);
        }
        hr = backend_.setDataFormat(devices_[i]);
        if (Failed(hr)) throw CJoyError(kErrCreateDevice, hr);
        JoyCaps caps;
        // Failing here is not fatal: the axis, button and POV counts just stay 0.
        if (!Failed(backend_.getCapabilities(devices_[i], caps))) {
            r.axisCount = caps.axes;
            r.buttonCount = caps.buttons;
            r.povCount = caps.povs;
        }
        backend_.enumAxes(devices_[i], CountSliders, &r);
        backend_.enumAxes(devices_[i], MarkRotations, &r);
        // Looks at the type of the last object the two passes above visited. The range, -256 to
        // 256 by default, is set on all eight offsets and the results are ignored, so an axis the
        // device lacks does not stop the discovery.
        if ((gDiscovery.lastObjectType & kObjectAxis) != 0) {
            for (uint32_t offset : kRangedAxes)
                backend_.setAxisRange(devices_[i], offset, -axisRange_, axisRange_);
        }
    }
}

void CJoyManager::ReadState(int32_t controller) {
    if (controller < 0 || controller >= gDiscovery.controllerCount ||
        controller >= static_cast<int32_t>(devices_.size()))
        throw CJoyError(kErrControllerIndex, controller);
    JoyHandle device = devices_[controller];
    HResult hr = backend_.acquire(device);
    // One acquire was made above, so the loop adds at most 99. Any result other than kInputLost
    // ends it at once.
    for (int tries = 1; hr == kInputLost && tries < kMaxAcquireTries; ++tries) hr = backend_.acquire(device);
    if (Failed(hr)) throw CJoyError(kErrAcquire, hr);
    hr = backend_.getState(device, states_[controller]);
    if (Failed(hr)) throw CJoyError(kErrGetState, hr);
}

// Only the button index is checked here. The controller index must already be valid, as it is
// after a successful ReadState for it.
uint8_t CJoyManager::Button(int32_t controller, int32_t button) const {
    if (button < 0 || button >= 128) throw CJoyError(kErrButtonIndex, button);
    return states_[controller].rgbButtons[button];
}

uint32_t CJoyManager::Pov(int32_t controller, int32_t pov) const {
    if (pov < 0 || pov >= 4) throw CJoyError(kErrPovIndex, pov);
    return states_[controller].rgdwPOV[pov];
}

int32_t CJoyManager::Slider(int32_t controller, int32_t slider) const {
    if (slider < 0 || slider >= 2) throw CJoyError(kErrSliderIndex, slider);
    return states_[controller].rglSlider[slider];
}

int32_t ControllerCount() {
    return gDiscovery.controllerCount;
}
Guid ProductIdentity() {
    return gDiscovery.productIdentity;
}
uint32_t LastObjectType() {
    return gDiscovery.lastObjectType;
}
void ResetDiscoveryState() {
    gDiscovery = DiscoveryState{};
}

}  // namespace vrak
