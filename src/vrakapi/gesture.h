#pragma once
// Gesture recognition: each controller's recognizer turns the filtered
// samples of the poll into swings along the controller's axes, with a
// direction and a strength, and merges near-simultaneous swings on two or
// three axes into one diagonal gesture. Also the orientation (gesture type)
// that permutes the axes, and the tilt and direction-pad tests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vrakapi.h"

namespace vrak {

using GestureEvent = VrakGestureEvent;

struct AxisSwingTracker {
    int32_t extremum = 0;
    int32_t extremumTime = -1;
    bool swinging = false;
    int32_t eventTime = -1;
};

class CGestureRecognizer {
  public:
    CGestureRecognizer();

    void Start();
    void Stop();
    // One filtered sample of the poll.
    void Step(int32_t x, int32_t y, int32_t z);

    bool Recognizing() const { return recognizing_; }
    bool Finished() const { return finished_; }
    // The gestures of the last finished recognition (the list object is the
    // recognizer's own).
    const VrakGestureList* Results();
    const std::vector<GestureEvent>& Pending() const { return pending_; }
    size_t ResultsCapacity() const { return results_.capacity(); }
    size_t PendingCapacity() const { return pending_.capacity(); }

    void SetRequestedType(int32_t type) { requestedType_ = type; }
    int32_t TypeInEffect() const { return typeInEffect_; }
    void SetFramesPerSecond(uint32_t fps) { framesPerSecond_ = fps; }
    uint32_t FramesPerSecond() const { return framesPerSecond_; }
    int32_t ReversalWindow() const { return reversalWindow_; }
    int32_t MergeWindow() const { return mergeWindow_; }

  private:
    int AnalyseAxis(int32_t change, int32_t lastChange, int32_t previous, AxisSwingTracker& tracker,
                    uint32_t negBit, uint32_t posBit);
    void MovePendingToResults();

    int32_t first_[3] = {};
    int32_t final_[3] = {};
    int32_t previous_[3] = {};
    int32_t current_[3] = {};
    int32_t lastChange_[3] = {};
    int32_t change_[3] = {};
    AxisSwingTracker trackers_[3];
    int32_t stillTriple_[3] = {};
    int32_t stillCount_ = 0;
    bool firstSample_ = false;
    bool recognizing_ = false;
    bool finished_ = false;
    int32_t sampleNumber_ = 0;
    int32_t lastSingleTime_ = 0;
    int32_t typeInEffect_ = 1;
    int32_t requestedType_ = 1;
    std::vector<GestureEvent> results_;
    std::vector<GestureEvent> pending_;
    uint32_t framesPerSecond_ = 40;
    int32_t reversalWindow_ = 0;
    int32_t mergeWindow_ = 0;
    VrakGestureList list_{};
};

// The orientation in which the controller is held: gesture types 1 to 7
// permute X, Y and Z in place; any other value leaves them.
void Permute(int32_t gestureType, int32_t& x, int32_t& y, int32_t& z);

// Tilt tests on an acceleration: turned left, right, up, down, out, in.
bool TiltNegative(int32_t value);  // -73 .. -15
bool TiltPositive(int32_t value);  // 15 .. 73

// Direction-pad tests on a POV value (hundredths of a degree; diagonals
// count for both directions, a centred pad for none).
bool PadUp(uint32_t pov);
bool PadDown(uint32_t pov);
bool PadLeft(uint32_t pov);
bool PadRight(uint32_t pov);

}  // namespace vrak
