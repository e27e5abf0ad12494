#pragma once
// The device manager: finds the controllers and their base, creates the
// controllers' devices and reads their states. One instance lives between
// the library's open and close.
#include <cstdint>
#include <vector>

#include "vrakapi/backend.h"
#include "vrakapi/joy_types.h"

namespace vrak {

// Kinds of base: 0 none found yet; 1 and 2 carry controllers with four
// buttons, 3 the richer controllers with nine buttons, a second sensor and
// two extra axes.
using DeviceKind = int32_t;

inline constexpr uint16_t kBaseVendor = 0x19FA;

// The kind of base that a HID vendor and product identify; 0 for none.
DeviceKind BaseKind(uint16_t vendor, uint16_t product);
// Controllers name themselves "Nevra9TM VrakTM..." or "VRAK...", in any case.
bool IsControllerName(const char* name);

struct JoyDeviceRecord {
    Guid instance;
    Guid product;
    char instanceName[260];
    char productName[260];
    int32_t axisCount;
    int32_t buttonCount;
    int32_t povCount;
    int32_t sliderCount;
    int32_t hasXRotation;
    int32_t hasYRotation;
    int32_t hasZRotation;
};

class CJoyManager {
  public:
    // An empty manager: no input object, no devices, kind 0.
    explicit CJoyManager(const Backend& backend);
    virtual ~CJoyManager();
    CJoyManager(const CJoyManager&) = delete;
    CJoyManager& operator=(const CJoyManager&) = delete;

    // Creates the input object and runs the first discovery. Raises
    // CJoyError; what it created is released by the destructor.
    void Start();
    // (Re)builds the device list. On an error the controller count is 0.
    void Discover();
    // Acquires controller i and reads its state.
    void ReadState(int32_t controller);

    const JoyState2& State(int32_t controller) const { return states_[controller]; }
    // The raw state's button byte, POV value and slider, checked by index.
    uint8_t Button(int32_t controller, int32_t button) const;
    uint32_t Pov(int32_t controller, int32_t pov) const;
    int32_t Slider(int32_t controller, int32_t slider) const;

    DeviceKind Kind() const { return kind_; }
    int32_t AxisRange() const { return axisRange_; }
    const JoyDeviceRecord& Record(int32_t controller) const { return records_[controller]; }

  private:
    void ReleaseDevices();
    void CountControllers();
    void CheckBase();
    void FillRecords();
    void CreateDevices();

    const Backend& backend_;
    bool input_ = false;
    std::vector<JoyHandle> devices_;
    std::vector<JoyState2> states_;
    std::vector<JoyDeviceRecord> records_;
    DeviceKind kind_ = 0;
    int32_t axisRange_ = 256;
};

// Library-wide values the discovery keeps beside the manager.
int32_t ControllerCount();
Guid ProductIdentity();
uint32_t LastObjectType();
// Back to the values of a library never opened.
void ResetDiscoveryState();

}  // namespace vrak
