#pragma once
// The device backend under the manager: one table of functions per platform
// (SDL2 and hidapi on Linux, DirectInput with the device-setup and HID
// libraries on Windows, a scripted fake for tests). The manager never knows
// which one runs.
#include <cstdint>

#include "vrakapi/joy_types.h"

namespace vrak {

using JoyHandle = void*;

struct Backend {
    // The input object that lists and creates the joysticks.
    HResult (*createInput)();
    void (*releaseInput)();
    // Calls visit for every attached joystick-class device until it returns
    // false.
    HResult (*enumJoysticks)(bool (*visit)(const JoyInstance& device, void* context), void* context);

    // The HID devices that are present, in the system's order: begin, then
    // next until it gives End, then end.
    bool (*hidBegin)();
    HidEntry (*hidNext)(uint16_t& vendor, uint16_t& product);
    void (*hidEnd)();

    HResult (*createDevice)(const Guid& instance, JoyHandle& device);
    void (*releaseDevice)(JoyHandle device);
    HResult (*setDataFormat)(JoyHandle device);  // the extended joystick state
    HResult (*getCapabilities)(JoyHandle device, JoyCaps& caps);
    HResult (*enumAxes)(JoyHandle device, bool (*visit)(const JoyObject& object, void* context),
                        void* context);
    HResult (*setAxisRange)(JoyHandle device, uint32_t offset, int32_t minimum, int32_t maximum);
    HResult (*acquire)(JoyHandle device);
    HResult (*getState)(JoyHandle device, JoyState2& state);

    // The library's waits (no controller, an idle controller's second look).
    void (*sleepMs)(uint32_t ms);
};

// The platform's own backend.
const Backend& PlatformBackend();

// The backend the library uses from the next open (null: the platform's).
void SetBackend(const Backend* backend);

}  // namespace vrak
