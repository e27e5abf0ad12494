// Rings on the water: how splashes start them, how they spread, drift and
// fade, how their points are blended, and the limits of the fixed tables.
#include "fish/rings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fish/food.h"
#include "fish/water_fixture.h"

namespace {

using fishtest::Cell;

class RingsTest : public fishtest::WaterFixture {
  protected:
    void SetUp() override {
        WaterFixture::SetUp();
        FreeRings();
        LoadMap(fishtest::StillPool);
    }
    void TearDown() override {
        FreeRings();
        WaterFixture::TearDown();
    }
    int LitPixels() const {
        int lit = 0;
        for (uint16_t p : back.pixels) lit += p != 0;
        return lit;
    }
    int FirstLiveSlot() const {
        for (int i = 0; i < kRingSlots; ++i)
            if (RingAt(i).life > 0) return i;
        return -1;
    }
};

TEST_F(RingsTest, ASplashStartsSpreadingParticlesOnTheSurface) {
    struct Case {
        int count, life;
        int minLife, maxLife;  // rand % life + life / 2
    };
    const Case cases[] = {{20, 100, 50, 149}, {5, 50, 25, 74}, {200, 1, 0, 0}, {10, 0, 0, 0}, {10, -5, 0, 0}};
    for (const Case& c : cases) {
        FreeRings();
        StartRings(3.0, 25.0, c.count, c.life);
        int live = 0;
        for (int i = 0; i < kRingSlots; ++i) {
            const RingParticle& p = RingAt(i);
            if (p.life == 0) continue;
            ++live;
            EXPECT_GE(p.life, c.minLife);
            EXPECT_LE(p.life, c.maxLife);
            EXPECT_EQ(p.position, (Vec3{3.0, 25.0, kWaterLevel}));
            // 0.02 ft per frame outwards plus at most 99 * 0.00002 on each axis.
            const double speed = std::hypot(p.vx, p.vy);
            EXPECT_GE(speed, 0.02 - 0.0029);
            EXPECT_LE(speed, 0.02 + 0.0029);
        }
        // Life 1 gives every particle 0 frames: nothing shows.
        EXPECT_EQ(live, c.maxLife > 0 ? c.count : 0) << c.count << " " << c.life;
    }
}

TEST_F(RingsTest, NoMoreThanTwoThousandParticles) {
    StartRings(0.0, 30.0, 2500, 50);
    EXPECT_EQ(LiveRingCount(), kRingSlots);
    StartRings(1.0, 30.0, 10, 50);
    EXPECT_EQ(LiveRingCount(), kRingSlots);
    for (int i = 0; i < kRingSlots; ++i) EXPECT_EQ(RingAt(i).position.x, 0.0);
    // Once they have faded their slots take new rings.
    for (int frame = 0; frame < 75; ++frame) UpdateRings();
    EXPECT_EQ(LiveRingCount(), 0);
    StartRings(1.0, 30.0, 10, 50);
    EXPECT_EQ(LiveRingCount(), 10);
}

TEST_F(RingsTest, RingsFadeAsTheirLifeRunsOut) {
    StartRings(0.0, 20.0, 1, 100);
    const int slot = FirstLiveSlot();
    ASSERT_GE(slot, 0);
    int life = RingAt(slot).life;
    ASSERT_GE(life, 50);
    int lastOpacity = 101;
    int frames = 0;
    while (RingAt(slot).life > 0) {
        FillSurface(back, 0);
        const RingParticle before = RingAt(slot);
        UpdateRings();
        ++frames;
        // Still water: it moves by its velocity alone and is drawn where it lands.
        const Vec3 at{before.position.x + before.vx, before.position.y + before.vy, kWaterLevel};
        EXPECT_NEAR(RingAt(slot).position.x, at.x, 1e-12);
        EXPECT_NEAR(RingAt(slot).position.y, at.y, 1e-12);
        EXPECT_EQ(RingAt(slot).life, before.life - 1);
        int sx, sy;
        ASSERT_TRUE(Project(at, sx, sy));
        const int opacity = before.life / 4 + 5;
        EXPECT_EQ(back.at(sx, sy), Rgb565(31 * opacity / 100, 63 * opacity / 100, 31 * opacity / 100));
        EXPECT_EQ(LitPixels(), 1);
        EXPECT_LE(opacity, lastOpacity);
        lastOpacity = opacity;
    }
    EXPECT_EQ(frames, life);
    EXPECT_EQ(lastOpacity, 5);  // the last frame shows life 1: trunc(1 / 4) + 5
    FillSurface(back, 0);
    UpdateRings();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(RingsTest, RingsDriftWithTheCurrent) {
    // 0.01 ft per frame away from the angler (direction 0) or to the right (45).
    struct Case {
        int direction;
        double cx, cy;
    };
    for (const Case& c : {Case{0, 0.0, 0.01}, Case{45, 0.01, 0.0}}) {
        LoadMap([&c](double, double) { return Cell{40, 10, c.direction}; });
        FreeRings();
        StartRings(0.0, 20.0, 1, 100);
        const int slot = FirstLiveSlot();
        ASSERT_GE(slot, 0);
        const RingParticle before = RingAt(slot);
        for (int frame = 0; frame < 10; ++frame) UpdateRings();
        // The map's angles use pi to ten places: a trace of the other axis.
        EXPECT_NEAR(RingAt(slot).position.x, 10 * (before.vx + c.cx), 1e-6) << c.direction;
        EXPECT_NEAR(RingAt(slot).position.y, 20.0 + 10 * (before.vy + c.cy), 1e-6) << c.direction;
    }
}

TEST_F(RingsTest, AtMostAThousandPointsAreDrawnInAFrame) {
    // 2000 rings, each at a place of its own: 50 across, 40 rows a foot apart.
    for (int i = 0; i < kRingSlots; ++i) StartRings(-10.0 + (i % 50) * 0.4, 20.0 + i / 50, 1, 100);
    ASSERT_EQ(LiveRingCount(), kRingSlots);
    FillSurface(back, 0);
    UpdateRings();
    EXPECT_EQ(LitPixels(), kRingPointsPerFrame);
    EXPECT_EQ(LiveRingCount(), kRingSlots);  // the rest still move and age
}

TEST_F(RingsTest, NothingMovesWithoutWaterInFrontOfTheAngler) {
    LoadMap([](double, double y) { return Cell{y < 15.0 ? 0 : 40, 0, 0}; });
    StartRings(0.0, 20.0, 5, 100);
    const int slot = FirstLiveSlot();
    const RingParticle before = RingAt(slot);
    FillSurface(back, 0);
    UpdateRings();
    EXPECT_EQ(RingAt(slot).life, before.life);
    EXPECT_EQ(RingAt(slot).position, before.position);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(RingsTest, PointsBlendByOpacity) {
    struct Case {
        uint16_t old;
        int opacity;
        uint16_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},  // below 1 leaves the pixel
        {Rgb565(10, 20, 10), -3, Rgb565(10, 20, 10)},
        {0, 50, Rgb565(15, 31, 15)},
        {Rgb565(10, 20, 10), 30, Rgb565(16, 32, 16)},  // (10 * 70 + 31 * 30) / 100 = 16
        {Rgb565(10, 20, 10), 99, Rgb565(30, 62, 30)},
        {Rgb565(10, 20, 10), 100, 0xFFFF},
        {Rgb565(10, 20, 10), 150, 0xFFFF},
    };
    Surface s;
    ASSERT_TRUE(ResizeSurface(s, 4, 3));
    for (const Case& c : cases) {
        s.set(2, 1, c.old);
        BlendRingPoint(s, 2, 1, c.opacity, kRingColour);
        EXPECT_EQ(s.at(2, 1), c.expected) << c.opacity;
    }
    // Off the surface nothing is written.
    FillSurface(s, 0);
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) BlendRingPoint(s, x, y, 100, kRingColour);
    for (uint16_t p : s.pixels) EXPECT_EQ(p, 0);
}

TEST_F(RingsTest, FreeRingsEmptiesEverySlot) {
    StartRings(0.0, 20.0, 300, 100);
    ASSERT_EQ(LiveRingCount(), 300);
    FreeRings();
    EXPECT_EQ(LiveRingCount(), 0);
    FillSurface(back, 0);
    UpdateRings();
    EXPECT_EQ(LitPixels(), 0);
}

}  // namespace
