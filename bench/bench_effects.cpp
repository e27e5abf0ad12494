// The per-pixel effects at 1024 x 768: a frame's worth of fish-sized sprites
// blended over the water, and one graded draw across the whole screen.
#include <benchmark/benchmark.h>

#include "platform/effects.h"
#include "platform/surface.h"

namespace {

// Water of middling brightness, so the dimming has work to do on every pixel.
Surface Water() {
    Surface s;
    ResizeSurface(s, 1024, 768);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.set(x, y, Rgb565((x / 40) % 32, (y / 12) % 64, (x + y) % 32));
    return s;
}

// A keyed sprite: a filled ellipse on its key colour.
Surface Sprite(int side) {
    Surface s;
    ResizeSurface(s, side, side);
    const int c = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inside = (x - c) * (x - c) + 4 * (y - c) * (y - c) < c * c;
            s.set(x, y, inside ? Rgb565(20, (x * 2) % 64, 8) : Rgb565(31, 0, 31));
        }
    KeySurfaceFromTopLeft(s);
    return s;
}

void FiftyBlendedSprites(benchmark::State& state) {
    Surface screen = Water();
    const Surface sprite = Sprite(64);
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            BlendedDrawOn(sprite, screen, 0, 0, 0, 0, (i * 97) % 960, (i * 53) % 700, size, size, 70, true,
                          true);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
// 64 is the sprite at its own size; 90 is the same sprite scaled up, as a near fish is drawn.
BENCHMARK(FiftyBlendedSprites)->Arg(64)->Arg(90);

void GradedFullWidth(benchmark::State& state) {
    Surface screen = Water();
    Surface picture = Water();
    for (auto _ : state) {
        GradedDrawOn(picture, screen, 0, 0, 0, 0, 0, 0, 1024, 768, 80, 30, false, 1, false);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 2);
}
BENCHMARK(GradedFullWidth);

}  // namespace

BENCHMARK_MAIN();
