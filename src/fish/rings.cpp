/*
 * Keeps short-lived surface particles in a fixed pool, where a life of 0 marks a free slot.
 * StartRings fills free slots; UpdateRings moves and ages the live ones, queues their screen
 * points and then blends that queue into the back buffer. Both work on gRings, and a particle
 * frees its own slot by running out of life.
 */
#include "fish/rings.h"

#include "content/site_maps.h"
#include "fish/food.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

struct QueuedPoint {
    int x = 0;
    int y = 0;
    int opacity = 0;
};

struct RingModule {
    RingParticle slots[kRingSlots];
    QueuedPoint queue[kRingPointsPerFrame];
};
RingModule gRings;

// Integer percentage mix, rounded down: old 10 and new 31 at opacity 15 give 1315 / 100 = 13.
int Mix(int oldValue, int newValue, int opacity) {
    return (oldValue * (100 - opacity) + newValue * opacity) / 100;
}

}  // namespace

void StartRings(double x, double y, int count, int life) {
    if (life <= 0) return;
    int slot = 0;
    for (int n = 0; n < count; ++n) {
        while (slot < kRingSlots && gRings.slots[slot].life > 0) ++slot;
        if (slot == kRingSlots) return;
        RingParticle& p = gRings.slots[slot];
        p.position = {x, y, kWaterLevel};
        // A life of 40 gives 20 to 59 frames. A life of 1 gives 0, which leaves the slot free for
        // the next pass.
        p.life = Rand() % life + life / 2;
        const int angle = Rand() % 360;
        p.vx = SinHeading(angle) * kRingSpeed + (Rand() % 100) * kRingJitter;
        p.vy = NegCosHeading(angle) * kRingSpeed + (Rand() % 100) * kRingJitter;
    }
}

void UpdateRings() {
    // Without water the particles neither move nor age.
    if (!WaterAtAngler()) return;
    int queued = 0;
    for (RingParticle& p : gRings.slots) {
        if (p.life <= 0) continue;
        p.position.x += p.vx;
        p.position.y += p.vy;
        double cx, cy;
        currentAt(p.position.x, p.position.y, cx, cy);
        p.position.x += cx;
        p.position.y += cy;
        int sx, sy;
        if (queued < kRingPointsPerFrame && Project(p.position, sx, sy))
            gRings.queue[queued++] = {sx, sy, p.life / 4 + 5};
        // Particles off the screen or beyond the queue's limit age too, so their slots still come
        // free.
        --p.life;
    }
    Surface* back = BackBuffer();
    if (!back) return;
    for (int i = 0; i < queued; ++i)
        BlendRingPoint(*back, gRings.queue[i].x, gRings.queue[i].y, gRings.queue[i].opacity, kRingColour);
}

void BlendRingPoint(Surface& surface, int x, int y, int opacity, uint16_t colour) {
    if (opacity < 1 || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    // The pixel store may hold fewer than width * height entries.
    if (static_cast<size_t>(y) * surface.width + x >= surface.pixels.size()) return;
    if (opacity >= 100) {
        surface.set(x, y, colour);
        return;
    }
    const uint16_t old = surface.at(x, y);
    surface.set(x, y,
                Rgb565(Mix(Red5(old), Red5(colour), opacity), Mix(Green6(old), Green6(colour), opacity),
                       Mix(Blue5(old), Blue5(colour), opacity)));
}

const RingParticle& RingAt(int slot) {
    return gRings.slots[slot];
}

int LiveRingCount() {
    int live = 0;
    for (const RingParticle& p : gRings.slots) live += p.life > 0;
    return live;
}

void FreeRings() {
    for (RingParticle& p : gRings.slots) p = RingParticle{};
}
