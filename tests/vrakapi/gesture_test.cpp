// The gesture recognizer on its own, and through the poll and the
// exported functions in their calling order.
#include "vrakapi/gesture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "fake_fixture.h"

// The exported entry type lives outside the library's namespace.
inline bool operator==(const VrakGestureEvent& a, const VrakGestureEvent& b) {
    return a.directionMask == b.directionMask && a.magnitude == b.magnitude;
}
inline void PrintTo(const VrakGestureEvent& g, std::ostream* os) {
    *os << "{mask " << g.directionMask << ", " << g.magnitude << "}";
}

namespace vrak {
namespace {

struct Sample {
    int32_t x, y, z;
};

std::vector<GestureEvent> ResultsOf(CGestureRecognizer& r) {
    const VrakGestureList* list = r.Results();
    return std::vector<GestureEvent>(list->events, list->events + list->count);
}

// One swing on an axis: out to a peak, back through the start to a trough,
// and back to the start.
std::vector<int32_t> Swing(int32_t start, int32_t peak, int32_t trough) {
    return {start, peak, start, trough, start};
}

// Samples from per-axis value lists (each held at its last value), with Z
// wobbling by 2 unless given, so the controller is never still until the
// closing pair of equal samples.
std::vector<Sample> Build(size_t length, std::vector<int32_t> xs, std::vector<int32_t> ys,
                          std::vector<int32_t> zs = {}) {
    std::vector<Sample> out;
    for (size_t i = 0; i < length; ++i) {
        const int32_t x = xs.empty() ? 0 : xs[std::min(i, xs.size() - 1)];
        const int32_t y = ys.empty() ? 10 : ys[std::min(i, ys.size() - 1)];
        const int32_t z = zs.empty() ? (i % 2 ? 52 : 50) : zs[std::min(i, zs.size() - 1)];
        out.push_back({x, y, z});
    }
    out.push_back(out.back());
    return out;
}

std::vector<int32_t> Delayed(size_t by, int32_t rest, std::vector<int32_t> values) {
    std::vector<int32_t> out(by, rest);
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

void Feed(CGestureRecognizer& r, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) r.Step(s.x, s.y, s.z);
}

TEST(GestureTest, OneSwingGivesOneGestureWhenTheControllerComesToRest) {
    CGestureRecognizer r;
    r.Start();
    const Sample samples[] = {{0, 10, 50}, {130, 10, 50}, {0, 10, 50}, {-90, 10, 50}, {0, 10, 50}};
    for (const Sample& s : samples) {
        r.Step(s.x, s.y, s.z);
        EXPECT_FALSE(r.Finished());
    }
    // The swing is pending until the rest.
    ASSERT_EQ(r.Pending().size(), 1u);
    EXPECT_EQ(r.Results()->count, 0u);
    r.Step(0, 10, 50);
    EXPECT_TRUE(r.Finished());
    EXPECT_EQ(ResultsOf(r), (std::vector<GestureEvent>{{VRAK_GEST_X_NEG, 220}}));
    EXPECT_TRUE(r.Pending().empty());
    // The next sample starts again: the list handed out no longer points
    // into the results let go.
    const VrakGestureList* list = r.Results();
    r.Step(40, 10, 50);
    EXPECT_EQ(list->count, 0u);
    EXPECT_EQ(list->events, nullptr);
}

TEST(GestureTest, StillnessAndIdleSamples) {
    CGestureRecognizer r;
    // Not recognizing: samples are ignored.
    r.Step(5, 5, 50);
    r.Step(5, 5, 50);
    EXPECT_FALSE(r.Finished());

    r.Start();
    // The idle triple never counts, however often it comes.
    for (int i = 0; i < 5; ++i) r.Step(0, 0, 63);
    EXPECT_FALSE(r.Finished());
    // Still from the start: the second sample finishes with nothing.
    r.Step(5, 5, 50);
    EXPECT_FALSE(r.Finished());
    r.Step(5, 5, 50);
    EXPECT_TRUE(r.Finished());
    EXPECT_EQ(r.Results()->count, 0u);
    // Staying still: the next sample starts again, the one after finishes.
    r.Step(5, 5, 50);
    EXPECT_FALSE(r.Finished());
    r.Step(5, 5, 50);
    EXPECT_TRUE(r.Finished());

    r.Stop();
    EXPECT_FALSE(r.Recognizing());
    r.Step(9, 9, 9);
    r.Step(1, 1, 1);
    EXPECT_TRUE(r.Finished());  // stop leaves the flag; nothing runs
    EXPECT_EQ(r.Results()->count, 0u);
}

TEST(GestureTest, SwingsOnTwoAxesCombine) {
    const auto x = Swing(0, 130, -90);        // X negative, 220
    const auto y = Swing(10, 150, -80);       // Y negative, 230
    const auto yBig = Swing(10, 200, -150);   // Y negative, 350
    const auto ySmall = Swing(10, 130, -78);  // Y negative, 208
    struct Case {
        const char* what;
        std::vector<Sample> samples;
        std::vector<GestureEvent> results;
    };
    const Case cases[] = {
        {"alone", Build(6, x, {}), {{VRAK_GEST_X_NEG, 220}}},
        {"in the same sample: one diagonal gesture with the mean",
         Build(6, x, y),
         {{VRAK_GEST_X_NEG | VRAK_GEST_Y_NEG, 225}}},
        {"one sample apart: merged",
         Build(7, x, Delayed(1, 10, y)),
         {{VRAK_GEST_X_NEG | VRAK_GEST_Y_NEG, 225}}},
        {"five samples apart, still inside the window",
         Build(11, x, Delayed(5, 10, y)),
         {{VRAK_GEST_X_NEG | VRAK_GEST_Y_NEG, 225}}},
        {"six apart: two gestures",
         Build(12, x, Delayed(6, 10, y)),
         {{VRAK_GEST_X_NEG, 220}, {VRAK_GEST_Y_NEG, 230}}},
        {"a much stronger second replaces the first",
         Build(7, x, Delayed(1, 10, yBig)),
         {{VRAK_GEST_Y_NEG, 350}}},
        {"within 63 of each other: merged",
         Build(7, x, Delayed(1, 10, ySmall)),
         {{VRAK_GEST_X_NEG | VRAK_GEST_Y_NEG, 214}}},
    };
    for (const Case& c : cases) {
        CGestureRecognizer r;
        r.Start();
        Feed(r, c.samples);
        EXPECT_TRUE(r.Finished()) << c.what;
        EXPECT_EQ(ResultsOf(r), c.results) << c.what;
    }
}

TEST(GestureTest, SwingingBackTurnsTheGestureWithinTheReversalWindow) {
    // After the swing to -90 the axis comes back up to 130 and turns.
    const std::vector<int32_t> quick{0, 130, 0, -90, 0, 60, 130, 0};
    const std::vector<int32_t> slow{0, 130, 0, -90, 0, 0, 0, 0, 60, 130, 0};
    {
        CGestureRecognizer r;
        r.Start();
        Feed(r, Build(quick.size() + 1, quick, {}));
        EXPECT_EQ(ResultsOf(r), (std::vector<GestureEvent>{{VRAK_GEST_X_POS, 220}}));
    }
    {
        CGestureRecognizer r;
        r.Start();
        Feed(r, Build(slow.size() + 1, slow, {}));
        EXPECT_EQ(ResultsOf(r), (std::vector<GestureEvent>{{VRAK_GEST_X_NEG, 220}, {VRAK_GEST_X_POS, 220}}));
    }
}

TEST(GestureTest, SmallOrEarlyTurningPointsMakeNoGesture) {
    struct Case {
        const char* what;
        std::vector<int32_t> xs;
    };
    const Case cases[] = {
        {"the first excursion is too small to start a swing", {0, 100, 0, -120, 0}},
        {"the swing's end is too small", {0, 130, 0, -75, 0}},
        {"turning points one sample apart", {0, 130, -90, 0}},
    };
    for (const Case& c : cases) {
        CGestureRecognizer r;
        r.Start();
        Feed(r, Build(c.xs.size() + 1, c.xs, {}));
        EXPECT_TRUE(r.Finished()) << c.what;
        EXPECT_EQ(r.Results()->count, 0u) << c.what;
    }
}

TEST(GestureTest, RateAndTypeTakeEffectAtTheNextStart) {
    CGestureRecognizer r;
    EXPECT_EQ(r.FramesPerSecond(), 40u);
    EXPECT_EQ(r.TypeInEffect(), 1);
    r.Start();
    EXPECT_EQ(r.ReversalWindow(), 6);
    EXPECT_EQ(r.MergeWindow(), 6);
    r.SetFramesPerSecond(80);
    r.SetRequestedType(3);
    EXPECT_EQ(r.ReversalWindow(), 6);
    EXPECT_EQ(r.TypeInEffect(), 1);
    r.Start();
    EXPECT_EQ(r.ReversalWindow(), 12);
    EXPECT_EQ(r.MergeWindow(), 11);
    EXPECT_EQ(r.TypeInEffect(), 3);
    // A finished recognition restarted by the next sample takes them too.
    r.SetFramesPerSecond(20);
    r.Step(5, 5, 5);
    r.Step(5, 5, 5);
    ASSERT_TRUE(r.Finished());
    r.Step(6, 6, 6);
    EXPECT_EQ(r.ReversalWindow(), 3);
    EXPECT_EQ(r.MergeWindow(), 3);
}

TEST(GestureTest, ListsHaveRoomForAHundredUntilTheFirstStart) {
    CGestureRecognizer r;
    EXPECT_GE(r.ResultsCapacity(), 100u);
    EXPECT_GE(r.PendingCapacity(), 100u);
    r.Start();
    EXPECT_EQ(r.ResultsCapacity(), 0u);
    EXPECT_EQ(r.PendingCapacity(), 0u);
}

// Through the poll: the dead band holds the resting samples equal, so the
// recognition finishes when the controller rests.
class GestureCallingOrderTest : public fake::FakeVrakTest {};

TEST_F(GestureCallingOrderTest, StartPollAndReadTheListBeforeTheNextPoll) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    VrakMgrStartRecognize(0);
    const int32_t xs[] = {0, 130, 0, -90, 0, 1};  // the last is within the dead band
    for (size_t i = 0; i < std::size(xs); ++i) {
        EXPECT_FALSE(VrakMgrIsRecognizeFinished(0)) << i;
        Hold(0, xs[i], 10, 50);
        ASSERT_EQ(VrakMgrPoll(), 0);
    }
    ASSERT_TRUE(VrakMgrIsRecognizeFinished(0));
    const VrakGestureList* list = VrakMgrGetRecognizeTypes(0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1u);
    EXPECT_EQ(list->events[0].directionMask, VRAK_GEST_X_NEG);
    EXPECT_EQ(list->events[0].magnitude, 220u);

    // The next poll that moves starts a new recognition and drops the list.
    Hold(0, 60, 10, 50);
    ASSERT_EQ(VrakMgrPoll(), 0);
    EXPECT_FALSE(VrakMgrIsRecognizeFinished(0));
    EXPECT_EQ(VrakMgrGetRecognizeTypes(0)->count, 0u);

    VrakMgrStopRecognize(0);
    EXPECT_EQ(VrakMgrGetRecognizeTypes(0)->count, 0u);
}

TEST_F(GestureCallingOrderTest, RateIsSetForEveryControllerFromItsNextStart) {
    Attach(2);
    ASSERT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(VrakMgrGetFPS(), 40);
    VrakMgrSetFPS(60);
    EXPECT_EQ(VrakMgrGetFPS(), 60);
    const CGestureRecognizer* second = Recognizer(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FramesPerSecond(), 60u);
    EXPECT_EQ(second->ReversalWindow(), 0);  // not started yet
    VrakMgrStartRecognize(1);
    EXPECT_EQ(second->ReversalWindow(), 9);
    EXPECT_EQ(second->MergeWindow(), 8);
}

}  // namespace
}  // namespace vrak
