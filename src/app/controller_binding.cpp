#include "app/controller_binding.h"

#include <cmath>
#include <cstdlib>

#include "app/logs.h"
#include "app/startup.h"
#include "sim/rod_input.h"

namespace {

const VrakFunctions kLibrary{
    VrakMgrOpen,    VrakMgrClose,   VrakMgrPoll,    VrakMgrIsVrakBaseConnected,
    VrakMgrGetXAcc, VrakMgrGetYAcc, VrakMgrGetZAcc, VrakMgrIsButtonPushed,
};

struct BindingState {
    const VrakFunctions* functions = &kLibrary;
    int present = 0;
    float smoothedSideways = 0.0f;
    float smoothedElevation = 0.0f;
} gBinding;

// A sideways reading this far from the average is a new position, not noise.
constexpr int kSidewaysJump = 40;

const VrakFunctions& Lib() {
    return *gBinding.functions;
}

const RodController kRodController{ControllerConnected, ControllerSample};

}  // namespace

void SetVrakFunctions(const VrakFunctions* functions) {
    gBinding.functions = functions ? functions : &kLibrary;
}

void ControllerOpen() {
    if (Lib().open() != VRAK_OK) {
        gBinding.present = 0;
        return;
    }
    gBinding.present = 1;
    gBinding.present = (Lib().baseConnected() & 0xFF) != 0 ? 1 : 0;
}

void ControllerClose() {
    if (gBinding.present >= 1) Lib().close();
}

int ControllerConnected() {
    if (gBinding.present < 1) return gBinding.present;
    gBinding.present = (Lib().baseConnected() & 0xFF) != 0 ? 1 : 0;
    return gBinding.present;
}

int ControllerSample(float& elevation, float& sideways, int& buttonPress, int& buttonHeld) {
    if (ControllerConnected() == 0) return 0;
    Lib().poll();  // a failed poll reloads the library; the values it holds stand
    static const int32_t kCurrentSample = 1;
    const int32_t x = Lib().xAcc(0, &kCurrentSample);
    const int32_t y = Lib().yAcc(0, &kCurrentSample);
    const int32_t z = Lib().zAcc(0, &kCurrentSample);
    const int b0 = (Lib().buttonPushed(0, 0) & 0xFF) != 0 ? 1 : 0;
    const int b1 = (Lib().buttonPushed(0, 1) & 0xFF) != 0 ? 1 : 0;

    float& ss = gBinding.smoothedSideways;
    if (std::abs(static_cast<int32_t>(ss) - x) > kSidewaysJump) {
        ss = static_cast<float>(x);
    } else {
        ss = 0.2f * static_cast<float>(x) + 0.8f * ss;
    }

    // Tipped back past the vertical the controller's Z turns negative and
    // the elevation carries on beyond 90 degrees.
    const float target =
        z >= 0 ? 1.5f * static_cast<float>(y) : (60.0f - static_cast<float>(y)) * 1.3f + 90.0f;
    // Small changes are followed slowly, big ones at once. The gain is a
    // double: in single precision 20 x 0.02 falls short of 0.4, and the
    // average then lands just below a whole degree that the next sample
    // truncates.
    float& se = gBinding.smoothedElevation;
    double gain = (std::abs(static_cast<int32_t>(se) - static_cast<int32_t>(target)) + 5) * 0.02;
    if (gain > 1.0) gain = 1.0;
    if (gain < 0.0) gain = 0.0;
    se = static_cast<float>((1.0 - gain) * se + gain * target);

    elevation = se;
    sideways = -0.6f * ss;
    buttonPress = b0;
    buttonHeld = b1;
    return 1;
}

void ConnectMotionController() {
    StartHooks().openMotionController = ControllerOpen;
    FatalHooks().closeMotionController = ControllerClose;
    SetRodController(&kRodController);
}

float SmoothedSideways() {
    return gBinding.smoothedSideways;
}
float SmoothedElevation() {
    return gBinding.smoothedElevation;
}

void ResetControllerBinding() {
    gBinding = BindingState{};
}
