/*
 * Holds the library's one state: the manager and, under the same index for each controller, the
 * current sample, the reference sample and the gesture recognizer. Open builds them; Poll has
 * ReadController fetch each raw state, permute its axes, hold back small moves and feed the
 * recognizer, and the accessors then hand out what was stored. CJoyError is turned into a result
 * code or a plain false here. A poll can end in a new discovery that rebuilds all the lists, so
 * pointers from Sample and Recognizer must not be kept across polls.
 */
#include "vrakapi/library.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "vrakapi/joy_error.h"
#include "vrakapi/joy_manager.h"

namespace vrak {

namespace {

struct LibraryState {
    const Backend* backend = nullptr;  // null: the platform's
    CJoyManager* manager = nullptr;
    std::vector<ControllerSample> current;
    std::vector<ControllerSample> reference;
    std::vector<CGestureRecognizer> recognizers;
} gLib;

// Moves smaller than this between two polls are noise: the reading holds.
constexpr int32_t kDeadBand = 5;
constexpr uint32_t kNoControllerWaitMs = 1000;
constexpr uint32_t kIdleLookWaitMs = 15;
// Slightly below the true value, which brings asin(1) out just above 90 degrees, so the cast gives
// 90; a larger value could cut it to 89.
constexpr double kPi = 3.14159;

// A manager keeps the backend it was created with, so a later SetBackend affects the next manager
// and the sleeps, not the open one.
const Backend& CurrentBackend() {
    return gLib.backend ? *gLib.backend : PlatformBackend();
}

void FreeControllerData() {
    std::vector<CGestureRecognizer>().swap(gLib.recognizers);
    std::vector<ControllerSample>().swap(gLib.reference);
    std::vector<ControllerSample>().swap(gLib.current);
}

// Fresh samples and recognizers for every controller found.
void SizeControllerData() {
    FreeControllerData();
    const int32_t count = ControllerCount();
    if (count <= 0) return;
    gLib.current.assign(static_cast<size_t>(count), ControllerSample{});
    gLib.reference.assign(static_cast<size_t>(count), ControllerSample{});
    gLib.recognizers.resize(static_cast<size_t>(count));
}

// Capping at 63 keeps the argument of asin within -1 to 1. The cast cuts towards zero: 32 gives
// 30.5 and so 30, and 1 gives 0.
int32_t TruncatedDegrees(int32_t sign, int32_t magnitude) {
    const int32_t m = magnitude < 63 ? magnitude : 63;
    return static_cast<int32_t>(std::asin(sign * m / 63.0) * 180.0 / kPi);
}

int32_t Sign(int32_t v) {
    return (v > 0) - (v < 0);
}

bool WithinDeadBand(int32_t a, int32_t b) {
    return std::abs(a - b) < kDeadBand;
}

void ReadController(int32_t i) {
    CJoyManager& m = *gLib.manager;
    m.ReadState(i);
    const JoyState2& st = m.State(i);
    ControllerSample& s = gLib.current[i];
    ControllerSample& ref = gLib.reference[i];
    const bool rich = m.Kind() >= 3;
    const int32_t buttons = rich ? 9 : 4;
    // The high bit of a button byte means pressed.
    for (int32_t b = 0; b < buttons; ++b) s.buttons[b] = (m.Button(i, b) & 0x80) != 0 ? 1 : 0;
    s.pov = m.Pov(i, 0);
    s.x = st.lX;
    s.y = st.lY;
    s.z = st.lZ;
    if (rich) {
        s.auxX = st.lRx;
        s.auxY = st.lRy;
        s.auxZ = st.lRz;
        s.u = m.Slider(i, 0);
        s.v = m.Slider(i, 1);
    }
    CGestureRecognizer& r = gLib.recognizers[i];
    // The reference holds permuted values, so the new reading must be permuted before the two are
    // compared.
    Permute(r.TypeInEffect(), s.x, s.y, s.z);
    // All three axes must be within the band: from (10, 0, 60), a reading of (13, -4, 61) is held,
    // while (15, 0, 60) passes whole. The angles are renewed only on a held reading; during a move
    // the sample keeps the earlier ones.
    if (WithinDeadBand(s.x, ref.x) && WithinDeadBand(s.y, ref.y) && WithinDeadBand(s.z, ref.z)) {
        s.x = ref.x;
        s.y = ref.y;
        s.z = ref.z;
        TiltAngles(s.x, s.y, s.z, s.xr, s.yr, s.zr);
    }
    if (rich) {
        if (WithinDeadBand(s.auxX, ref.auxX) && WithinDeadBand(s.auxY, ref.auxY) &&
            WithinDeadBand(s.auxZ, ref.auxZ)) {
            s.auxX = ref.auxX;
            s.auxY = ref.auxY;
            s.auxZ = ref.auxZ;
        }
        ref.auxX = s.auxX;
        ref.auxY = s.auxY;
        ref.auxZ = s.auxZ;
    }
    // A held reading stores the old values again, so slow drift adds up: from 10, readings of 13
    // and 14 leave the reference at 10, and 15 moves it.
    ref.x = s.x;
    ref.y = s.y;
    ref.z = s.z;
    r.Step(s.x, s.y, s.z);
}

}  // namespace

void SetBackend(const Backend* backend) {
    gLib.backend = backend;
}

void TiltAngles(int32_t x, int32_t y, int32_t z, int32_t& xr, int32_t& yr, int32_t& zr) {
    const int32_t ax = std::abs(x), ay = std::abs(y), az = std::abs(z);
    // One axis at 73 or beyond leaves all three angles as they were.
    if (ax >= 73 || ay >= 73 || az >= 73) return;
    int32_t sx = Sign(x), sy = Sign(y);
    const int32_t sz = Sign(z);
    xr = TruncatedDegrees(sx, ax);
    if (xr == 0) sx = -1;
    yr = TruncatedDegrees(sy, ay);
    if (yr == 0) sy = -1;
    zr = TruncatedDegrees(sz, az);
    const int32_t zSign = zr == 0 ? -1 : sz;
    // Turned over: the angles run on towards +-180.
    if (z < 0) {
        // With z negative, x = 32 turns 30 into 150 and x = -32 turns -30 into -150. An x of 1
        // gives angle 0, whose sign was set to -1 above, and so ends at -180 like x = 0.
        xr = x != 0 ? sx * 180 - xr : -180;
        yr = y != 0 ? sy * 180 - yr : -180;
    }
    if (y < 0) zr = z != 0 ? zSign * 180 - zr : -180;
}

int32_t Open() {
    try {
        // Opening again keeps the manager but still starts with fresh samples and recognizers.
        if (gLib.manager == nullptr) {
            auto manager = std::make_unique<CJoyManager>(CurrentBackend());
            // Until Start succeeds the unique_ptr owns the manager, so a throw destroys it and
            // gLib.manager stays null.
            manager->Start();
            gLib.manager = manager.release();
        }
        SizeControllerData();
        return VRAK_OK;
    } catch (const CJoyError& e) {
        FreeControllerData();
        return e.ResultCode();
    } catch (const std::bad_alloc&) {
        Close();
        return VRAK_FAILED;
    }
}

void Close() {
    delete gLib.manager;
    gLib.manager = nullptr;
    FreeControllerData();
}

int32_t Reload() {
    if (gLib.manager == nullptr) return VRAK_FAILED;
    try {
        gLib.manager->Discover();
        SizeControllerData();
        return VRAK_OK;
    } catch (const CJoyError& e) {
        // The manager stays, with a controller count of 0, so the next Poll waits and looks again.
        FreeControllerData();
        return e.ResultCode();
    } catch (const std::bad_alloc&) {
        // No controller data: no controllers either, as after a failed open.
        Close();
        return VRAK_FAILED;
    }
}

int32_t Poll() {
    if (gLib.manager == nullptr) {
        const int32_t opened = Open();
        if (opened != VRAK_OK) return opened;
    }
    if (ControllerCount() == 0) {
        // Nothing attached: look again once a second, so a controller
        // plugged in later is found.
        CurrentBackend().sleepMs(kNoControllerWaitMs);
        return Reload();
    }
    const int32_t count = ControllerCount();
    for (int32_t i = 0; i < count; ++i) {
        try {
            ReadController(i);
        } catch (const CJoyError&) {
            // Reload replaces the lists this loop walks, so the poll must end here. It reports
            // failure even if the reload succeeds; the next poll reads the new set.
            Reload();
            return VRAK_FAILED;
        }
    }
    return VRAK_OK;
}

bool HasManager() {
    return gLib.manager != nullptr;
}

const CJoyManager* Manager() {
    return gLib.manager;
}

bool IsOpen() {
    return gLib.manager != nullptr && ControllerCount() >= 1;
}

int32_t Kind() {
    return gLib.manager ? gLib.manager->Kind() : 0;
}

bool ValidController(int32_t controller) {
    return IsOpen() && controller >= 0 && controller < static_cast<int32_t>(gLib.current.size());
}

bool ControllerConnected(int32_t controller) {
    if (!ValidController(controller)) return false;
    const ControllerSample& s = gLib.current[controller];
    // (0, 0, 0), as in a sample not yet polled, also goes on to the second look. That look uses
    // the raw state, where only (0, 0, 63) counts as gone.
    if (s.x != 0 || s.y != 0 || (s.z != 0 && s.z != 63)) return true;
    // A controller switched off or out of range reads exactly (0, 0, 63);
    // look once more before calling it gone.
    CurrentBackend().sleepMs(kIdleLookWaitMs);
    try {
        gLib.manager->ReadState(controller);
    } catch (const CJoyError&) {
        return false;
    }
    const JoyState2& st = gLib.manager->State(controller);
    return st.lX != 0 || st.lY != 0 || st.lZ != 63;
}

const ControllerSample* Sample(int32_t controller, int32_t selector) {
    if (!ValidController(controller)) return nullptr;
    return selector == 1 ? &gLib.current[controller] : &gLib.reference[controller];
}

CGestureRecognizer* Recognizer(int32_t controller) {
    if (!ValidController(controller)) return nullptr;
    return &gLib.recognizers[controller];
}

// Reaches only the recognizers that exist now; those made by a later Open or Reload start from
// their own default.
void SetAllFramesPerSecond(uint32_t fps) {
    for (CGestureRecognizer& r : gLib.recognizers) r.SetFramesPerSecond(fps);
}

void ResetLibrary() {
    // Must come first: overwriting gLib with a live manager would lose the only pointer to it.
    Close();
    ResetDiscoveryState();
    gLib = LibraryState{};
}

}  // namespace vrak
