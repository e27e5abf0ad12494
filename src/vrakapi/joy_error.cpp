/*
 * Gives each error code its fixed text, copied into the exception, and reduces the codes to the
 * few result numbers that exported functions return.
 */
#include "vrakapi/joy_error.h"

#include <cstring>

#include "vrakapi.h"

namespace vrak {

namespace {

const char* MessageOf(JoyErrorCode code) {
    switch (code) {
        case kErrCreateInput:
            return "DirectInput7Create() HRESULT returned:";
        case kErrEnumDevices:
            return "IDirectInput7::EnumDevices() HRESULT Returned:";
        case kErrCreateDevice:
            return "IDirectInput7::CreateDevice() HRESULT Returned:";
        case kErrControllerIndex:
            return "Index passed:";
        case kErrAcquire:
            return "IDirectInputDevice7::Acquire() HRESULT Returned:";
        case kErrGetState:
            return "IDirectInputDevice7::GetDeviceState() HRESULT Returned:";
        // These three keep their "%d" as written; nothing formats them.
        case kErrButtonIndex:
            return "Button index passed: %d";
        case kErrPovIndex:
            return "POV index passed: %d";
        case kErrSliderIndex:
            return "Slider index passed: %d";
        // These codes have no text of their own, so Message() gives an empty string for them.
        case kErrNoInput:
        case kErrNoKnownBase:
        case kErrMixedProducts:
            break;
    }
    return "";
}

}  // namespace

CJoyError::CJoyError(JoyErrorCode code, int32_t value) : code_(code), message_{}, value_(value) {
    // At most 254 characters are copied; message_ starts zeroed, so its last byte stays a
    // terminator even if a longer text is added.
    std::strncpy(message_, MessageOf(code), sizeof message_ - 1);
}

// Codes without a line here fall through to VRAK_FAILED: kErrAcquire and kErrButtonIndex look the
// same to the caller.
int32_t CJoyError::ResultCode() const {
    if (code_ == kErrNoKnownBase) return VRAK_NO_KNOWN_BASE;
    if (code_ == kErrMixedProducts) return VRAK_MIXED_PRODUCTS;
    return VRAK_FAILED;
}

}  // namespace vrak
