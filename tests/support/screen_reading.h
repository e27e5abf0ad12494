#pragma once
// Reading a drawn frame as a player reads it: a text in the current font at
// a place, and the pixels of one colour in a rectangle.
#include <cstdint>

#include "platform/surface.h"
#include "platform/text.h"

// The text stands at (x, y) in the current font: drawing it there again
// changes no pixel, and it is made of glyphs that do draw.
inline bool ShowsText(const Surface& screen, const char* text, int x, int y) {
    Surface blank;
    if (!ResizeSurface(blank, screen.width, screen.height)) return false;
    FillSurface(blank, 0x0001);
    Surface probe = blank;
    DrawTextOnSurface(&probe, text, x, y, 1);
    if (probe.pixels == blank.pixels) return false;  // nothing of it would show
    Surface again = screen;
    DrawTextOnSurface(&again, text, x, y, 1);
    return again.pixels == screen.pixels;
}

// Pixels of the colour in left <= x < right, top <= y < bottom (cut to the surface).
inline int ColourIn(const Surface& s, uint16_t colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top < 0 ? 0 : top; y < bottom && y < s.height; ++y)
        for (int x = left < 0 ? 0 : left; x < right && x < s.width; ++x) n += s.at(x, y) == colour;
    return n;
}
