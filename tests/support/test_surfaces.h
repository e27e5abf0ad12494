#pragma once
// Small pictures for the drawing tests.
#include <cstdint>

#include "platform/surface.h"

// A picture of one colour.
inline Surface Filled(int w, int h, uint16_t colour) {
    Surface s;
    ResizeSurface(s, w, h);
    FillSurface(s, colour);
    return s;
}

// Pixel (x, y) holds 1 + x + 10 * y, so every pixel says where it came from.
inline Surface Numbered(int w, int h) {
    Surface s;
    ResizeSurface(s, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set(x, y, static_cast<uint16_t>(1 + x + 10 * y));
    return s;
}
