#ifndef VRAKAPI_H
#define VRAKAPI_H
/* VrakAPI: the motion-controller library. A flat interface of plain
 * functions with the standard-call convention on 32-bit Windows.
 *
 * Calling order: VrakMgrOpen, then VrakMgrIsVrakBaseConnected to learn
 * whether any controller is there; once a frame VrakMgrPoll and then any of
 * the getters and tests (they read what the last poll stored); VrakMgrClose
 * at the end, after which the library may be opened again. For gestures:
 * VrakMgrSetGestType and VrakMgrSetFPS (optional), VrakMgrStartRecognize,
 * keep polling, and after the poll in which VrakMgrIsRecognizeFinished turns
 * true read VrakMgrGetRecognizeTypes before the next poll.
 *
 * Nothing is thread-safe: call from one thread at a time. */
#include <stdint.h>

#if defined(_WIN32)
#define VRAKAPI_CALL __stdcall
/* The DLL's export names come from its module-definition file. */
#define VRAKAPI_EXPORT
#else
#define VRAKAPI_CALL
#define VRAKAPI_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A truth value: 1 true, 0 false; test the low byte only. */
typedef uint8_t VrakBool;

/* Result codes of open, poll and reload. */
enum {
    VRAK_OK = 0,
    VRAK_NO_KNOWN_BASE = 1, /* controllers found, but no base the library knows */
    VRAK_FAILED = 2,        /* any other failure */
    VRAK_MIXED_PRODUCTS = 3 /* controllers of two different product identities */
};

/* Direction bits of a gesture. */
enum {
    VRAK_GEST_X_NEG = 1u << 0,
    VRAK_GEST_X_POS = 1u << 1,
    VRAK_GEST_Z_NEG = 1u << 2,
    VRAK_GEST_Z_POS = 1u << 3,
    VRAK_GEST_Y_NEG = 1u << 4,
    VRAK_GEST_Y_POS = 1u << 5
};

/* One recognised gesture: its direction bits and its peak-to-peak size in
 * device units (averaged for a gesture merged over several axes). */
typedef struct VrakGestureEvent {
    uint32_t directionMask;
    uint32_t magnitude;
} VrakGestureEvent;

/* The gestures of the last finished recognition. The list belongs to the
 * library and stays valid until the next poll, start, stop or close. */
typedef struct VrakGestureList {
    uint32_t count;
    const VrakGestureEvent* events;
} VrakGestureList;

/* Sample selector: points at 1 for the current sample, at any other value
 * for the reference sample (which carries only the accelerations). */

VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrOpen(void);
VRAKAPI_EXPORT void VRAKAPI_CALL VrakMgrClose(void);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrPoll(void);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrReloadVrkDevice(void);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsVrakBaseConnected(void);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsVrakConnected(int32_t controller);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetMaxVrakCount(void);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetVrakType(void);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetButtonCount(void);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrCheckVrakSuccess(int32_t result);

VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetXAcc(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetYAcc(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetZAcc(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetXR(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetYR(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetZR(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetAuxXAcc(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetAuxYAcc(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetAuxZAcc(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetUAxis(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetVAxis(int32_t controller, const int32_t* selector);
VRAKAPI_EXPORT uint32_t VRAKAPI_CALL VrakMgrGetPOV(int32_t controller);

VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsUpPushed(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsDownPushed(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsLeftPushed(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsRightPushed(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsButtonPushed(int32_t controller, int32_t button);

VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsTurnLeft(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsTurnRight(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsTurnUp(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsTurnDown(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsTurnOut(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsTurnIn(int32_t controller);

VRAKAPI_EXPORT void VRAKAPI_CALL VrakMgrStartRecognize(int32_t controller);
VRAKAPI_EXPORT void VRAKAPI_CALL VrakMgrStopRecognize(int32_t controller);
VRAKAPI_EXPORT VrakBool VRAKAPI_CALL VrakMgrIsRecognizeFinished(int32_t controller);
VRAKAPI_EXPORT void VRAKAPI_CALL VrakMgrSetGestType(int32_t controller, int32_t gestureType);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetGestType(int32_t controller);
VRAKAPI_EXPORT const VrakGestureList* VRAKAPI_CALL VrakMgrGetRecognizeTypes(int32_t controller);
VRAKAPI_EXPORT void VRAKAPI_CALL VrakMgrSetFPS(uint32_t framesPerSecond);
VRAKAPI_EXPORT int32_t VRAKAPI_CALL VrakMgrGetFPS(void);

#ifdef __cplusplus
}
#endif

#endif /* VRAKAPI_H */
