#pragma once
// The one exception type inside the library. It never leaves it: every
// exported function that can meet one turns it into a result code.
#include <cstdint>

namespace vrak {

enum JoyErrorCode : int32_t {
    kErrCreateInput = 257,
    kErrEnumDevices = 258,
    kErrCreateDevice = 259,
    kErrNoInput = 260,
    kErrControllerIndex = 261,
    kErrAcquire = 262,
    kErrGetState = 263,
    kErrButtonIndex = 264,
    kErrPovIndex = 265,
    kErrSliderIndex = 272,
    kErrNoKnownBase = 274,
    kErrMixedProducts = 275,
};

class CJoyError {
  public:
    // The message is the fixed one of the code; value is the failing result
    // of a device call or the offending index.
    CJoyError(JoyErrorCode code, int32_t value);

    int32_t Code() const { return code_; }
    const char* Message() const { return message_; }
    int32_t Value() const { return value_; }
    // The exported result code: 1 no known base, 3 mixed products, else 2.
    int32_t ResultCode() const;

  private:
    int32_t code_;
    char message_[255];
    int32_t value_;
};

}  // namespace vrak
