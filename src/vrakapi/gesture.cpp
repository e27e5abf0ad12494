/*
 * Turns a stream of three-axis samples into a list of swing gestures. Start resets everything and
 * sets the time windows; Step then takes each sample and has AnalyseAxis look for a swing on each
 * axis. New swings wait in a pending list, where a following one can still turn or join them,
 * before they move to the results. Time is counted in samples, not milliseconds. The plain
 * functions at the end remap axes and classify tilt and pad values.
 */
#include "vrakapi/gesture.h"

#include <cstdlib>

namespace vrak {

namespace {

// Reserved only at construction, since Stop gives the storage back.
constexpr size_t kReservedGestures = 100;
// Two gestures whose strengths differ by more than this are not one movement.
constexpr int64_t kMagnitudeSlack = 63;
// A turning point must be this far out to end a swing, and the swing's
// start this far out when the tracker is not yet swinging.
constexpr int32_t kSwingEnd = 76;
constexpr int32_t kSwingStart = 118;
// Indexed by axis, then 0 for the negative and 1 for the positive direction.
constexpr uint32_t kAxisBits[3][2] = {{VRAK_GEST_X_NEG, VRAK_GEST_X_POS},
                                      {VRAK_GEST_Y_NEG, VRAK_GEST_Y_POS},
                                      {VRAK_GEST_Z_NEG, VRAK_GEST_Z_POS}};
constexpr uint32_t kAllDirections = 0x3F;

// The match is exact. Step drops such a sample whole, so it neither advances the sample number nor
// counts towards stillness.
bool IsIdle(int32_t x, int32_t y, int32_t z) {
    return x == 0 && y == 0 && z == 63;
}

// One has an axis's negative bit and the other its positive bit.
bool Opposite(const GestureEvent& a, const GestureEvent& b) {
    for (const auto& bits : kAxisBits) {
        if (((a.directionMask & bits[0]) && (b.directionMask & bits[1])) ||
            ((a.directionMask & bits[1]) && (b.directionMask & bits[0])))
            return true;
    }
    return false;
}

}  // namespace

CGestureRecognizer::CGestureRecognizer() {
    results_.reserve(kReservedGestures);
    pending_.reserve(kReservedGestures);
}

// The finished flag is left alone; only Start clears it.
void CGestureRecognizer::Stop() {
    recognizing_ = false;
    // Emptied with their storage: after a stop the lists grow on demand.
    std::vector<GestureEvent>().swap(results_);
    std::vector<GestureEvent>().swap(pending_);
    // The list handed out pointed into the results just let go.
    list_ = VrakGestureList{};
}

void CGestureRecognizer::Start() {
    Stop();
    finished_ = false;
    recognizing_ = true;
    firstSample_ = true;
    // The resting position serves as the previous sample until a real one has arrived.
    previous_[0] = 0;
    previous_[1] = 0;
    previous_[2] = 63;
    stillTriple_[0] = 0;
    stillTriple_[1] = 0;
    stillTriple_[2] = 63;
    stillCount_ = 0;
    for (int a = 0; a < 3; ++a) {
        change_[a] = 0;
        lastChange_[a] = 0;
        trackers_[a] = AxisSwingTracker{};
    }
    sampleNumber_ = 0;
    lastSingleTime_ = -1;
    typeInEffect_ = requestedType_;
    // At 60 frames per second the reversal window is 9 samples and the merge window 1 + 7 = 8. The
    // added 1 keeps the merge window from being 0 at low rates. A rate changed later counts from
    // the next start.
    reversalWindow_ = static_cast<int32_t>(0.15 * framesPerSecond_);
    mergeWindow_ = 1 + static_cast<int32_t>(0.125 * framesPerSecond_);
}

// Keeps the order in which gestures were found. The results may move in memory as they grow, which
// makes an events pointer handed out earlier stale.
void CGestureRecognizer::MovePendingToResults() {
    results_.insert(results_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// The same list object is refreshed and returned each time, so a later call changes what an
// earlier caller sees.
const VrakGestureList* CGestureRecognizer::Results() {
    list_.count = static_cast<uint32_t>(results_.size());
    list_.events = results_.empty() ? nullptr : results_.data();
    return &list_;
}

// The previous value is a turning point when the axis changes direction;
// a turning point far enough from the last one, on the other side, ends a swing.
int CGestureRecognizer::AnalyseAxis(int32_t change, int32_t lastChange, int32_t previous, AxisSwingTracker& t,
                                    uint32_t negBit, uint32_t posBit) {
    // The result tells Step what happened: 0 nothing added, 1 a swing on an axis the last pending
    // gesture did not use, 2 the last pending gesture turned round, 3 a further swing on the same
    // axis.
    const int32_t now = sampleNumber_;
    // Only a change of sign goes on; a zero on either side does not. The product is taken in 64
    // bits so that it cannot overflow.
    if (static_cast<int64_t>(change) * lastChange >= 0) return 0;
    if (t.extremumTime == -1) {
        t.extremum = previous;
        t.extremumTime = now;
        return 0;
    }
    // Turning points less than two samples apart are taken as jitter.
    if (now - t.extremumTime < 2) return 0;
    if (previous == t.extremum) return 0;
    // Still on the same side of zero: the farther point is kept. From 90, a turn at 120 replaces
    // it, while a turn at 60 changes nothing.
    if (static_cast<int64_t>(t.extremum) * previous >= 0) {
        if (std::abs(previous) >= std::abs(t.extremum)) {
            t.extremum = previous;
            t.extremumTime = now;
        }
        return 0;
    }
    // A start at 100 is too weak for a first swing, so the new point becomes the start to measure
    // from.
    if (!t.swinging && std::abs(t.extremum) < kSwingStart) {
        t.extremum = previous;
        t.extremumTime = now;
        return 0;
    }
    // The old extremum is kept, so a later turn farther out can still complete the swing.
    if (std::abs(previous) < kSwingEnd) return 0;

    // From 130 to -90 the amplitude is 220 and the direction negative.
    const int32_t amplitude = std::abs(previous - t.extremum);
    const uint32_t newBit = previous > 0 ? posBit : negBit;
    const bool reversal = !pending_.empty() && (pending_.back().directionMask & (negBit | posBit)) != 0;
    if (reversal) {
        const GestureEvent last = pending_.back();
        // A much weaker return is taken as a rebound: after a swing of 300, one of 220 is dropped
        // because 300 > 220 + 63.
        if (static_cast<int64_t>(last.magnitude) > amplitude + kMagnitudeSlack) return 0;
        int32_t window = reversalWindow_;
        // Strong swings get a shorter window: at 60 frames per second 9 becomes 7 for exactly 512,
        // and 8 for other amplitudes above 472.
        if (amplitude == 512) {
            window -= 2;
        } else if (amplitude > 472) {
            window -= 1;
        }
        if (now - t.eventTime < window) {
            // The swing back within the window is the same gesture, turned.
            pending_.pop_back();
            // Replaces this axis's direction and keeps those of the other axes, so a diagonal
            // turned on X keeps its Y part.
            const uint32_t mask = (last.directionMask & kAllDirections & ~(negBit | posBit)) | newBit;
            pending_.push_back(GestureEvent{mask, static_cast<uint32_t>(amplitude)});
            t.extremum = previous;
            t.extremumTime = now;
            t.swinging = true;
            t.eventTime = now;
            return 2;
        }
    }
    pending_.push_back(GestureEvent{newBit, static_cast<uint32_t>(amplitude)});
    t.extremum = previous;
    t.extremumTime = now;
    t.eventTime = now;
    if (reversal) {
        t.swinging = true;
        return 3;
    }
    // A tracker that is swinging is excused from the start threshold at its next turning point.
    t.swinging = !t.swinging;
    return 1;
}

void CGestureRecognizer::Step(int32_t x, int32_t y, int32_t z) {
    // Tested before the restart below, so a controller lying at rest does not wipe out finished
    // results.
    if (IsIdle(x, y, z)) return;
    if (!recognizing_) return;
    // The first moving sample after a finished gesture begins a new one and discards the old
    // results.
    if (finished_) Start();
    current_[0] = x;
    current_[1] = y;
    current_[2] = z;

    // The first sample only gives the trackers a starting point; there is no change to analyse
    // yet.
    if (firstSample_) {
        for (int a = 0; a < 3; ++a) {
            first_[a] = current_[a];
            trackers_[a].extremum = current_[a];
            trackers_[a].extremumTime = sampleNumber_;
        }
        firstSample_ = false;
    } else {
        int results[3];
        int newGestures = 0;
        bool turned = false;
        for (int a = 0; a < 3; ++a) {
            change_[a] = current_[a] - previous_[a];
            results[a] = AnalyseAxis(change_[a], lastChange_[a], previous_[a], trackers_[a], kAxisBits[a][0],
                                     kAxisBits[a][1]);
            if (results[a] == 1) ++newGestures;
            if (results[a] == 2 || results[a] == 3) turned = true;
        }
        // One more than the number of new swings, so 3 or more means that at least two axes swung
        // in this sample.
        const int n = 1 + newGestures;
        if (n >= 3) {
            // Swings on two or three axes in one sample are one diagonal gesture.
            GestureEvent merged{0, 0};
            uint64_t sum = 0;
            for (int k = 0; k < newGestures && !pending_.empty(); ++k) {
                merged.directionMask |= pending_.back().directionMask;
                sum += pending_.back().magnitude;
                pending_.pop_back();
            }
            // The merged strength is the average: 200 and 300 give 250.
            merged.magnitude = static_cast<uint32_t>(sum / static_cast<uint64_t>(n - 1));
            pending_.push_back(merged);
            if (pending_.size() >= 2) {
                const GestureEvent& last = pending_[pending_.size() - 1];
                const GestureEvent& before = pending_[pending_.size() - 2];
                // Of two opposite gestures the clearly weaker one goes: 300 after 200 removes the
                // 200. With strengths within 63 of each other both stay.
                if (Opposite(last, before)) {
                    if (static_cast<int64_t>(last.magnitude) > before.magnitude + kMagnitudeSlack) {
                        pending_.erase(pending_.end() - 2);
                    } else if (static_cast<int64_t>(before.magnitude) > last.magnitude + kMagnitudeSlack) {
                        pending_.pop_back();
                    }
                }
            }
            // Diagonal and turned gestures go to the results at once; a single swing stays
            // pending, as a later one may still change it.
            MovePendingToResults();
        } else if (turned) {
            MovePendingToResults();
        } else if (n == 2) {
            // A single swing this soon after the last one may be the same movement seen on another
            // axis. With a window of 8, a distance of 7 samples still qualifies.
            if (sampleNumber_ - lastSingleTime_ < mergeWindow_ && pending_.size() >= 2) {
                // Copied before the pop destroys it; only then is the gesture before it at the
                // back.
                const GestureEvent added = pending_.back();
                pending_.pop_back();
                GestureEvent& last = pending_.back();
                if (static_cast<int64_t>(last.magnitude) > added.magnitude + kMagnitudeSlack) {
                    // the weaker one was a side effect of the stronger
                } else if (static_cast<int64_t>(added.magnitude) > last.magnitude + kMagnitudeSlack) {
                    last = added;
                } else {
                    last.directionMask |= added.directionMask;
                    // Comparable strengths become one diagonal: 200 and 240 give 220.
                    last.magnitude = (last.magnitude + added.magnitude) / 2;
                }
            } else {
                lastSingleTime_ = sampleNumber_;
            }
        }
    }

    for (int a = 0; a < 3; ++a) {
        // Zero changes are skipped so that a pause at the peak does not hide the turn: after +5,
        // 0, -3 the last change is still compared with +5.
        if (change_[a] != 0) lastChange_[a] = change_[a];
    }
    if (current_[0] == stillTriple_[0] && current_[1] == stillTriple_[1] && current_[2] == stillTriple_[2]) {
        ++stillCount_;
    } else {
        for (int a = 0; a < 3; ++a) stillTriple_[a] = current_[a];
        stillCount_ = 1;
    }
    // Two equal samples in a row end the gesture, leaving idle ones out of the count.
    if (stillCount_ > 1) finished_ = true;
    if (finished_) {
        for (int a = 0; a < 3; ++a) final_[a] = current_[a];
        // Swings still waiting for a partner would otherwise be missing from the results.
        if (!pending_.empty()) MovePendingToResults();
    }
    // Updated last, because the analysis above needs the preceding sample.
    for (int a = 0; a < 3; ++a) previous_[a] = current_[a];
    ++sampleNumber_;
}

void Permute(int32_t gestureType, int32_t& x, int32_t& y, int32_t& z) {
    // Copies are needed because the outputs overwrite the inputs. Type 2 turns (10, 20, 63) into
    // (20, -10, 63); types not listed leave the values alone.
    const int32_t X = x, Y = y, Z = z;
    switch (gestureType) {
        case 2:
            x = Y, y = -X, z = Z;
            break;
        case 3:
            x = X, y = -Z, z = Y;
            break;
        case 4:
            x = -X, y = -Z, z = -Y;
            break;
        case 5:
            x = Z, y = Y, z = -X;
            break;
        case 6:
            x = -Z, y = Y, z = X;
            break;
        case 7:
            x = Y, y = -Z, z = -X;
            break;
        default:
            break;
    }
}

// Both ends belong to the range: -15 and -73 count, -14 and -74 do not. Small values are thus a
// dead zone, and very large ones are no tilt either.
bool TiltNegative(int32_t value) {
    return value >= -73 && value <= -15;
}
bool TiltPositive(int32_t value) {
    return value >= 15 && value <= 73;
}

// The pad tests compare exact angles, so the centred value of all ones, or an angle between the
// eight directions, matches none of them.
bool PadUp(uint32_t pov) {
    return pov == 0 || pov == 4500 || pov == 31500;
}
bool PadDown(uint32_t pov) {
    return pov == 13500 || pov == 18000 || pov == 22500;
}
bool PadLeft(uint32_t pov) {
    return pov == 22500 || pov == 27000 || pov == 31500;
}
bool PadRight(uint32_t pov) {
    return pov == 4500 || pov == 9000 || pov == 13500;
}

}  // namespace vrak
