#pragma once
// A scripted backend for tests: the attached joysticks with their names,
// product identities, capabilities and the states they read, the HID
// devices with their attributes, and failures of any device call. It
// records what the library asked of it, and its waits take no time.
#include <cstdint>
#include <string>
#include <vector>

#include "vrakapi/backend.h"
#include "vrakapi/joy_types.h"

namespace vrak::fake {

struct FakeJoystick {
    std::string name;
    Guid product{0x1234};
    JoyCaps caps{3, 4, 1};
    std::vector<JoyObject> axes{
        {AxisKind::X, kObjectAbsAxis}, {AxisKind::Y, kObjectAbsAxis}, {AxisKind::Z, kObjectAbsAxis}};
    JoyState2 state{};                    // what every read gives
    std::vector<HResult> acquireResults;  // one is used per acquire; then success
    HResult stateResult = kOk;            // the result of every read
    HResult createResult = kOk;
    HResult formatResult = kOk;

    // Recorded.
    int acquires = 0;
    int reads = 0;
    int ranges = 0;  // axis ranges set
    int32_t rangeMinimum = 0, rangeMaximum = 0;
};

struct FakeHid {
    HidEntry entry = HidEntry::Attributes;
    uint16_t vendor = 0;
    uint16_t product = 0;
};

struct FakeWorld {
    HResult createInputResult = kOk;
    // The enumeration with this number (0 is the first) fails; -1: none does.
    int failEnumeration = -1;
    // From the enumeration with this number on, the last joystick is gone
    // (unplugged between two passes); -1: never.
    int unplugFromEnumeration = -1;
    std::vector<FakeJoystick> joysticks;
    std::vector<FakeHid> hid;

    // Recorded.
    std::vector<uint32_t> sleeps;
    int enumerations = 0;
    int inputsAlive = 0;
    int devicesAlive = 0;
    int devicesCreated = 0;
    int hidScans = 0;
    int hidLooks = 0;
};

// The world the fake backend shows; fresh after UseFakeBackend.
FakeWorld& World();

// Closes the library, forgets its state, empties the world and makes the
// library use the fake backend from its next open.
void UseFakeBackend();

// A state with the given main accelerations, no buttons, the pad centred.
JoyState2 StateOf(int32_t x, int32_t y, int32_t z);

// A controller on a base of the given kind: name, product and HID entry.
FakeJoystick Controller(const char* name = "VRAK Rod");
FakeHid Base(int kind);

}  // namespace vrak::fake
