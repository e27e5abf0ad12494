#pragma once
// Software surfaces: 16-bit pixels, RGB 5-6-5 (red in the top 5 bits, green
// in the middle 6, blue in the low 5), drawn on the CPU. The back buffer,
// the backgrounds, every picture of the image store, buttons and the
// pointer sprite are surfaces.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // row after row, width pixels each
    bool keyed = false;            // draw with a source colour key
    uint16_t key = 0;              // the key colour (a picture's top-left pixel)

    bool empty() const { return width <= 0 || height <= 0; }
    // A size within the limits and pixels to match it: safe to draw from.
    bool consistent() const;
    uint16_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint16_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    uint16_t at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, uint16_t c) { row(y)[x] = c; }
};

// (Re)sizes the surface; its contents are then black. False when the size
// is not positive or too large to be a picture of this game.
bool ResizeSurface(Surface& s, int width, int height);
void ReleaseSurface(Surface& s);
void FillSurface(Surface& s, uint16_t colour);
// Sets the source colour key to the top-left pixel.
void KeySurfaceFromTopLeft(Surface& s);

constexpr int kMaxSurfaceSide = 8192;

inline constexpr uint16_t Rgb565(int r5, int g6, int b5) {
    return static_cast<uint16_t>((r5 << 11) | (g6 << 5) | b5);
}
inline constexpr int Red5(uint16_t c) {
    return c >> 11;
}
inline constexpr int Green6(uint16_t c) {
    return (c >> 5) & 63;
}
inline constexpr int Blue5(uint16_t c) {
    return c & 31;
}
// One channel-wise mix of source over destination at a percent (0 keeps d,
// 100 gives s). Every term stays below 2^16, so loops over it vectorise.
inline uint16_t MixPixels(uint16_t s, uint16_t d, uint16_t percent) {
    const uint16_t b = static_cast<uint16_t>(100 - percent);
    const uint16_t r = static_cast<uint16_t>((s >> 11) * percent + (d >> 11) * b) / 100;
    const uint16_t g = static_cast<uint16_t>(((s >> 5) & 63) * percent + ((d >> 5) & 63) * b) / 100;
    const uint16_t bl = static_cast<uint16_t>((s & 31) * percent + (d & 31) * b) / 100;
    return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}
// 8-bit channels to 5-6-5, as every picture reader converts them.
inline constexpr uint16_t Rgb565From888(int r, int g, int b) {
    return Rgb565(r * 31 / 255, g * 63 / 255, b * 31 / 255);
}

inline bool Surface::consistent() const {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           pixels.size() == static_cast<size_t>(width) * height;
}
