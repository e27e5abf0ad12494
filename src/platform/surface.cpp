/*
 * Sizes, clears, fills and colour-keys 16-bit surfaces; a refused resize leaves the surface
 * untouched.
 */
#include "platform/surface.h"

bool ResizeSurface(Surface& s, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return false;
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

void ReleaseSurface(Surface& s) {
    s.width = s.height = 0;
    s.pixels.clear();
    // clear alone would keep the memory; this asks for it to be given back.
    s.pixels.shrink_to_fit();
    s.keyed = false;
    s.key = 0;
}

void FillSurface(Surface& s, uint16_t colour) {
    s.pixels.assign(s.pixels.size(), colour);
}

void KeySurfaceFromTopLeft(Surface& s) {
    s.keyed = !s.empty();
    s.key = s.empty() ? 0 : s.pixels[0];
}
