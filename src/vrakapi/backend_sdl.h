#pragma once
// The Linux backend: the controllers are SDL joysticks, the base is found
// among hidapi's list of HID devices by its vendor and product identifiers
// (the device itself is never opened; its node is often readable by root
// only). Tests replace hidapi's enumeration with their own list.
struct hid_device_info;

namespace vrak {

struct HidEnumerator {
    hid_device_info* (*enumerate)(unsigned short vendor, unsigned short product);
    void (*freeList)(hid_device_info* list);
};

// Null: hidapi's own.
void SetHidEnumerator(const HidEnumerator* enumerator);

}  // namespace vrak
