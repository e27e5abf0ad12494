/*
 * Plays the part of the joystick hardware for tests: the functions in kFake answer from one shared
 * gWorld and keep counts there. A test calls UseFakeBackend first and then fills World(), since
 * that call wipes anything set earlier. EnumJoysticks gives out numbers that CreateDevice turns
 * into handles, and the functions that read or set up a device find their joystick through
 * Joystick(), so they need a handle from a successful create.
 */
#include "vrakapi/backend_fake.h"

#include <cstring>

#include "vrakapi/library.h"

namespace vrak::fake {

namespace {

FakeWorld gWorld;
size_t gHidCursor = 0;

// Handles and instance GUIDs carry the joystick's place in the list plus one.
FakeJoystick* Joystick(JoyHandle handle) {
    const auto index = reinterpret_cast<uintptr_t>(handle);
    if (index == 0 || index > gWorld.joysticks.size()) return nullptr;
    return &gWorld.joysticks[index - 1];
}

HResult CreateInput() {
    if (Failed(gWorld.createInputResult)) return gWorld.createInputResult;
    ++gWorld.inputsAlive;
    return kOk;
}

void ReleaseInput() {
    --gWorld.inputsAlive;
}

// Calls are numbered from 0, and a failed one counts too. With unplugFromEnumeration 2 the third
// and later calls leave out the last joystick; a negative value leaves out none. Dropping the last
// one keeps the numbers of the others unchanged.
HResult EnumJoysticks(bool (*visit)(const JoyInstance&, void*), void* context) {
    const int number = gWorld.enumerations++;
    if (number == gWorld.failEnumeration) return kFailed;
    size_t attached = gWorld.joysticks.size();
    if (gWorld.unplugFromEnumeration >= 0 && number >= gWorld.unplugFromEnumeration && attached > 0)
        --attached;
    for (size_t i = 0; i < attached; ++i) {
        JoyInstance d;
        d.instance.data1 = static_cast<uint32_t>(i + 1);
        d.product = gWorld.joysticks[i].product;
        CopyName(d.instanceName, gWorld.joysticks[i].name.c_str());
        CopyName(d.productName, gWorld.joysticks[i].name.c_str());
        if (!visit(d, context)) break;
    }
    return kOk;
}

bool HidBegin() {
    ++gWorld.hidScans;
    gHidCursor = 0;
    return true;
}

HidEntry HidNext(uint16_t& vendor, uint16_t& product) {
    if (gHidCursor >= gWorld.hid.size()) return HidEntry::End;
    ++gWorld.hidLooks;
    const FakeHid& h = gWorld.hid[gHidCursor++];
    vendor = h.vendor;
    product = h.product;
    return h.entry;
}

void HidEnd() {}

HResult CreateDevice(const Guid& instance, JoyHandle& handle) {
    handle = reinterpret_cast<JoyHandle>(static_cast<uintptr_t>(instance.data1));
    FakeJoystick* j = Joystick(handle);
    if (j == nullptr) {
        handle = nullptr;
        return kFailed;
    }
    if (Failed(j->createResult)) {
        handle = nullptr;
        return j->createResult;
    }
    ++gWorld.devicesAlive;
    ++gWorld.devicesCreated;
    return kOk;
}

void ReleaseDevice(JoyHandle) {
    --gWorld.devicesAlive;
}

HResult SetDataFormat(JoyHandle handle) {
    return Joystick(handle)->formatResult;
}

HResult GetCapabilities(JoyHandle handle, JoyCaps& caps) {
    caps = Joystick(handle)->caps;
    return kOk;
}

HResult EnumAxes(JoyHandle handle, bool (*visit)(const JoyObject&, void*), void* context) {
    for (const JoyObject& o : Joystick(handle)->axes) {
        if (!visit(o, context)) break;
    }
    return kOk;
}

HResult SetAxisRange(JoyHandle handle, uint32_t, int32_t minimum, int32_t maximum) {
    FakeJoystick* j = Joystick(handle);
    ++j->ranges;
    j->rangeMinimum = minimum;
    j->rangeMaximum = maximum;
    return kOk;
}

HResult Acquire(JoyHandle handle) {
    FakeJoystick* j = Joystick(handle);
    // Call n gets entry n and calls past the list succeed: with one failing entry the first
    // acquire fails and the second returns kOk.
    const size_t n = static_cast<size_t>(j->acquires++);
    return n < j->acquireResults.size() ? j->acquireResults[n] : kOk;
}

HResult GetState(JoyHandle handle, JoyState2& state) {
    FakeJoystick* j = Joystick(handle);
    ++j->reads;
    // A failed read leaves the caller's state untouched but is already counted.
    if (Failed(j->stateResult)) return j->stateResult;
    state = j->state;
    return kOk;
}

// Records the wait and returns at once, so tests can check delays without spending them.
void SleepMs(uint32_t ms) {
    gWorld.sleeps.push_back(ms);
}

// Filled by position, so the order must be that of Backend's members; SetDataFormat and Acquire
// share a signature, and swapping them would still compile.
const Backend kFake{
    CreateInput, ReleaseInput, EnumJoysticks, HidBegin,      HidNext,
    HidEnd,      CreateDevice, ReleaseDevice, SetDataFormat, GetCapabilities,
    EnumAxes,    SetAxisRange, Acquire,       GetState,      SleepMs,
};

}  // namespace

FakeWorld& World() {
    return gWorld;
}

void UseFakeBackend() {
    ResetLibrary();
    gWorld = FakeWorld{};
    gHidCursor = 0;
    SetBackend(&kFake);
}

JoyState2 StateOf(int32_t x, int32_t y, int32_t z) {
    JoyState2 s{};
    s.lX = x;
    s.lY = y;
    s.lZ = z;
    // All bits set is DirectInput's centred hat; 0 would mean pushed forward.
    for (uint32_t& pov : s.rgdwPOV) pov = 0xFFFFFFFFu;
    return s;
}

FakeJoystick Controller(const char* name) {
    FakeJoystick j;
    j.name = name;
    j.state = StateOf(0, 0, 63);
    return j;
}

// Kinds 1 to 3 pick a product id, so 2 gives 0x0704; any other kind falls back to index 0, product
// 0.
FakeHid Base(int kind) {
    static constexpr uint16_t kProducts[] = {0, 0x0604, 0x0704, 0x080A};
    return FakeHid{HidEntry::Attributes, 0x19FA, kProducts[kind >= 1 && kind <= 3 ? kind : 0]};
}

}  // namespace vrak::fake
