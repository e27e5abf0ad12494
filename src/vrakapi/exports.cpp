// The library's exported functions. No error leaves them: failures come back
// as result codes, false or 0.
#include "vrakapi.h"
#include "vrakapi/gesture.h"
#include "vrakapi/joy_manager.h"
#include "vrakapi/library.h"

using vrak::ControllerSample;

namespace {

// C callers get exactly 1 or 0.
VrakBool Truth(bool b) {
    return b ? 1 : 0;
}

// The value getters read what the last poll stored; an index outside the
// controllers, or a closed library, reads as a controller at rest.
const ControllerSample& SampleOrRest(int32_t controller, const int32_t* selector) {
    // Being static, it can be returned by reference like a stored sample, so the getters need no
    // null check. A null selector counts as 0.
    static const ControllerSample kRest{};
    const ControllerSample* s = vrak::Sample(controller, selector != nullptr ? *selector : 0);
    return s ? *s : kRest;
}

// The pad, button and tilt questions use selector 1, whereas a value getter called with a null
// selector uses 0.
const ControllerSample& Current(int32_t controller) {
    static const int32_t kCurrent = 1;
    return SampleOrRest(controller, &kCurrent);
}

}  // namespace

extern "C" {

int32_t VRAKAPI_CALL VrakMgrOpen(void) {
    return vrak::Open();
}

void VRAKAPI_CALL VrakMgrClose(void) {
    vrak::Close();
}

int32_t VRAKAPI_CALL VrakMgrPoll(void) {
    return vrak::Poll();
}

int32_t VRAKAPI_CALL VrakMgrReloadVrkDevice(void) {
    return vrak::Reload();
}

// Answers from the library's open state; no device is asked here.
VrakBool VRAKAPI_CALL VrakMgrIsVrakBaseConnected(void) {
    return Truth(vrak::IsOpen());
}

VrakBool VRAKAPI_CALL VrakMgrIsVrakConnected(int32_t controller) {
    return Truth(vrak::ControllerConnected(controller));
}

int32_t VRAKAPI_CALL VrakMgrGetMaxVrakCount(void) {
    return vrak::ControllerCount();
}

int32_t VRAKAPI_CALL VrakMgrGetVrakType(void) {
    return vrak::Kind();
}

// Kinds from 3 up have 9 buttons and lower ones 4; a closed library has none.
// VrakMgrIsButtonPushed does not use this count.
int32_t VRAKAPI_CALL VrakMgrGetButtonCount(void) {
    if (!vrak::IsOpen()) return 0;
    return vrak::Kind() >= 3 ? 9 : 4;
}

// Only VRAK_OK counts as success; any other code, positive ones included, gives 0.
VrakBool VRAKAPI_CALL VrakMgrCheckVrakSuccess(int32_t result) {
    return Truth(result == VRAK_OK);
}

// The axis getters have no error result: a wrong index gives the resting value, which looks like a
// real reading. VrakMgrIsVrakConnected is the call that tells whether a controller is there.
int32_t VRAKAPI_CALL VrakMgrGetXAcc(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).x;
}
int32_t VRAKAPI_CALL VrakMgrGetYAcc(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).y;
}
int32_t VRAKAPI_CALL VrakMgrGetZAcc(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).z;
}
int32_t VRAKAPI_CALL VrakMgrGetXR(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).xr;
}
int32_t VRAKAPI_CALL VrakMgrGetYR(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).yr;
}
int32_t VRAKAPI_CALL VrakMgrGetZR(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).zr;
}
int32_t VRAKAPI_CALL VrakMgrGetAuxXAcc(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).auxX;
}
int32_t VRAKAPI_CALL VrakMgrGetAuxYAcc(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).auxY;
}
int32_t VRAKAPI_CALL VrakMgrGetAuxZAcc(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).auxZ;
}
int32_t VRAKAPI_CALL VrakMgrGetUAxis(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).u;
}
int32_t VRAKAPI_CALL VrakMgrGetVAxis(int32_t controller, const int32_t* selector) {
    return SampleOrRest(controller, selector).v;
}
uint32_t VRAKAPI_CALL VrakMgrGetPOV(int32_t controller) {
    return Current(controller).pov;
}

// A diagonal answers two of these four questions: 4500 is both up and right.
VrakBool VRAKAPI_CALL VrakMgrIsUpPushed(int32_t controller) {
    return Truth(vrak::PadUp(Current(controller).pov));
}
VrakBool VRAKAPI_CALL VrakMgrIsDownPushed(int32_t controller) {
    return Truth(vrak::PadDown(Current(controller).pov));
}
VrakBool VRAKAPI_CALL VrakMgrIsLeftPushed(int32_t controller) {
    return Truth(vrak::PadLeft(Current(controller).pov));
}
VrakBool VRAKAPI_CALL VrakMgrIsRightPushed(int32_t controller) {
    return Truth(vrak::PadRight(Current(controller).pov));
}

VrakBool VRAKAPI_CALL VrakMgrIsButtonPushed(int32_t controller, int32_t button) {
    // Valid buttons are 0 to 21. The test has to precede the array access, as an index from the
    // caller is otherwise used unchecked.
    if (!vrak::ValidController(controller) || button < 0 || button >= 22) return 0;
    return Truth(Current(controller).buttons[button] != 0);
}

// The tilt questions check the controller first, so an unknown one gives 0 instead of being judged
// by the resting sample. An x of -40 is a left turn; -10 and -80 are not, as the range is
// -73..-15.
VrakBool VRAKAPI_CALL VrakMgrIsTurnLeft(int32_t controller) {
    return Truth(vrak::ValidController(controller) && vrak::TiltNegative(Current(controller).x));
}
VrakBool VRAKAPI_CALL VrakMgrIsTurnRight(int32_t controller) {
    return Truth(vrak::ValidController(controller) && vrak::TiltPositive(Current(controller).x));
}
VrakBool VRAKAPI_CALL VrakMgrIsTurnUp(int32_t controller) {
    return Truth(vrak::ValidController(controller) && vrak::TiltPositive(Current(controller).y));
}
VrakBool VRAKAPI_CALL VrakMgrIsTurnDown(int32_t controller) {
    return Truth(vrak::ValidController(controller) && vrak::TiltNegative(Current(controller).y));
}
// The range is 15..73, so a z of 63, which the gesture code takes as idle, also gives 1.
VrakBool VRAKAPI_CALL VrakMgrIsTurnOut(int32_t controller) {
    return Truth(vrak::ValidController(controller) && vrak::TiltPositive(Current(controller).z));
}
VrakBool VRAKAPI_CALL VrakMgrIsTurnIn(int32_t controller) {
    return Truth(vrak::ValidController(controller) && vrak::TiltNegative(Current(controller).z));
}

// Starting discards the gestures found before. A controller without a recognizer is silently
// ignored, here and in the calls below.
void VRAKAPI_CALL VrakMgrStartRecognize(int32_t controller) {
    if (vrak::CGestureRecognizer* r = vrak::Recognizer(controller)) r->Start();
}

// Stopping empties the results, so they must be read before this call.
void VRAKAPI_CALL VrakMgrStopRecognize(int32_t controller) {
    if (vrak::CGestureRecognizer* r = vrak::Recognizer(controller)) r->Stop();
}

VrakBool VRAKAPI_CALL VrakMgrIsRecognizeFinished(int32_t controller) {
    const vrak::CGestureRecognizer* r = vrak::Recognizer(controller);
    return Truth(r != nullptr && r->Finished());
}

// The recognizer takes over the requested type when it starts, so VrakMgrGetGestType can still
// give the old one until then.
void VRAKAPI_CALL VrakMgrSetGestType(int32_t controller, int32_t gestureType) {
    if (vrak::CGestureRecognizer* r = vrak::Recognizer(controller)) r->SetRequestedType(gestureType);
}

int32_t VRAKAPI_CALL VrakMgrGetGestType(int32_t controller) {
    const vrak::CGestureRecognizer* r = vrak::Recognizer(controller);
    return r ? r->TypeInEffect() : 0;
}

// The list belongs to the recognizer and points into its storage, so it must be copied before the
// next start, stop or further samples. Null means there is no recognizer; no gestures yet gives a
// list with count 0 and null events.
const VrakGestureList* VRAKAPI_CALL VrakMgrGetRecognizeTypes(int32_t controller) {
    vrak::CGestureRecognizer* r = vrak::Recognizer(controller);
    return r ? r->Results() : nullptr;
}

// Ignored while the library is closed. A recognizer works out its time windows at its start, so a
// running one keeps the old windows.
void VRAKAPI_CALL VrakMgrSetFPS(uint32_t framesPerSecond) {
    if (vrak::IsOpen()) vrak::SetAllFramesPerSecond(framesPerSecond);
}

// The rate is set for all controllers together, so the first one answers for them.
int32_t VRAKAPI_CALL VrakMgrGetFPS(void) {
    const vrak::CGestureRecognizer* r = vrak::Recognizer(0);
    return r ? static_cast<int32_t>(r->FramesPerSecond()) : 0;
}

}  // extern "C"
