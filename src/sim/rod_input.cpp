#include "sim/rod_input.h"

#include <algorithm>
#include <climits>

#include "platform/input.h"
#include "platform/random.h"

namespace {

struct RodInputState {
    const RodController* controller = nullptr;
    double elevation = 0.0;
    double sideways = 0.0;
    int buttonPress = 0;
    int buttonHeld = 0;
    int previousButton0 = 0;
    bool testMode = false;
    int testCounter = 0;
    float jitterSideways = 0.0f;
    float jitterElevation = 0.0f;
} gRodInput;

// The controller's reading; false when there is no controller this frame
// (none installed, unplugged, or it wrote nothing).
bool ReadController(RodInputState& s) {
    if (s.controller == nullptr || s.controller->connected == nullptr || s.controller->sample == nullptr)
        return false;
    if (s.controller->connected() != 1) return false;
    float e = 0.0f, w = 0.0f;
    int press = 0, held = 0;
    if (s.controller->sample(e, w, press, held) != 1) return false;

    // Button 0 counts once, on the frame it goes down.
    if (s.previousButton0 != 0 && press != 0) {
        press = 0;
    } else {
        s.previousButton0 = press;
    }
    s.buttonPress = press;
    s.buttonHeld = held;

    s.elevation = e;
    // Past the vertical the rod leans back over the angler's head, so a
    // swing of the controller to one side moves the tip to the other.
    if (e > 90.0f) w = -w;
    s.sideways = w * 0.6;
    return true;
}

void StepTestMode(RodInputState& s) {
    s.testCounter = s.testCounter == INT_MAX ? 0 : s.testCounter + 1;
    if (s.testCounter < 10) {
        s.elevation = 30.0;
    } else if (s.testCounter == 10 || s.testCounter == 20) {
        s.elevation = 90.0;
    } else if (s.testCounter < 20) {
        s.elevation = 150.0;
    } else {
        s.testCounter = 0;  // the device's own elevation stands this frame
    }
    if (Rand() % 3 == 0) {
        s.jitterSideways = static_cast<float>(Rand() % 10 - 5);
        s.jitterElevation = static_cast<float>(Rand() % 10 - 5);
    }
    s.sideways = s.jitterSideways;
    s.elevation += s.jitterElevation;
}

}  // namespace

void SetRodController(const RodController* controller) {
    gRodInput.controller = controller;
}

void RodInput() {
    RodInputState& s = gRodInput;
    const int px = PointerX();
    const int py = PointerY();
    if (!ReadController(s)) {
        // A controller that is gone holds no buttons.
        s.buttonPress = 0;
        s.buttonHeld = 0;
        s.sideways = (200 - px) / 10.0;
        s.elevation = py * 0.25;
    }
    if (s.testMode) StepTestMode(s);
    s.elevation = std::clamp(s.elevation, kMinRodElevation, kMaxRodElevation);
}

double RodElevation() {
    return gRodInput.elevation;
}
double RodSideways() {
    return gRodInput.sideways;
}
void SetRodAngles(double elevation, double sideways) {
    gRodInput.elevation = std::clamp(elevation, kMinRodElevation, kMaxRodElevation);
    gRodInput.sideways = sideways;
}

bool RodButtonPress() {
    return gRodInput.buttonPress != 0;
}
bool RodButtonHeld() {
    return gRodInput.buttonHeld != 0;
}

void SetRodTestMode(bool on) {
    gRodInput.testMode = on;
}
bool RodTestMode() {
    return gRodInput.testMode;
}
int RodTestCounter() {
    return gRodInput.testCounter;
}

void ResetRodInput() {
    gRodInput = RodInputState{};
}
