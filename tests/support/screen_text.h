#pragma once
// Reads text back from a frame: each character cell of a row drawn in a
// bitmap font is matched against the font's glyphs, pixel for pixel where
// the glyph is not transparent. The glyph with the most such pixels that
// all match is the character (the first of those that look the same: see
// FontSpelling); a cell no glyph matches is a space.
#include <string>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "platform/text.h"

struct ScreenFont {
    const Surface* picture = nullptr;
    int glyphWidth = 0;
    int glyphHeight = 0;
    bool usable() const { return picture && !picture->empty() && glyphWidth > 0 && glyphHeight > 0; }
};

// The current font of the screens.
inline ScreenFont CurrentScreenFont() {
    return {ImageSurface(FontSlot()), FontGlyphWidth(), FontGlyphHeight()};
}

// Pixels of the glyph of c drawn at (x, y) that the screen shows, and all
// its pixels; false when the font has no glyph for c.
inline bool GlyphOnScreen(const Surface& screen, const ScreenFont& font, unsigned char c, int x, int y,
                          int& matched, int& opaque) {
    Rect cell;
    matched = opaque = 0;
    const Surface& f = *font.picture;
    if (!GlyphRect(c, font.glyphWidth, font.glyphHeight, f.width, f.height, cell)) return false;
    for (int gy = cell.top; gy < cell.bottom; ++gy)
        for (int gx = cell.left; gx < cell.right; ++gx) {
            const uint16_t p = f.at(gx, gy);
            if (f.keyed && p == f.key) continue;
            ++opaque;
            const int sx = x + gx - cell.left, sy = y + gy - cell.top;
            if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height && screen.at(sx, sy) == p) ++matched;
        }
    return opaque > 0;
}

// Characters whose glyphs are the same pixels ("I" and "l" in a narrow
// font) cannot be told apart on the screen: each is written as the first
// character of its look, so that an expected text compares with a read one.
inline std::string FontSpelling(std::string text, const ScreenFont& font) {
    if (!font.usable()) return text;
    const Surface& f = *font.picture;
    const auto same = [&](unsigned char a, unsigned char b) {
        Rect ra, rb;
        if (!GlyphRect(a, font.glyphWidth, font.glyphHeight, f.width, f.height, ra) ||
            !GlyphRect(b, font.glyphWidth, font.glyphHeight, f.width, f.height, rb))
            return false;
        for (int y = 0; y < font.glyphHeight; ++y)
            for (int x = 0; x < font.glyphWidth; ++x)
                if (f.at(ra.left + x, ra.top + y) != f.at(rb.left + x, rb.top + y)) return false;
        return true;
    };
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 33) continue;
        for (int first = 33; first < c; ++first)
            if (same(static_cast<unsigned char>(first), c)) {
                ch = static_cast<char>(first);
                break;
            }
    }
    return text;
}

// The text of up to maxChars cells from (x, y), trailing spaces dropped.
inline std::string ReadTextAt(const Surface& screen, const ScreenFont& font, int x, int y, int maxChars) {
    std::string text;
    if (!font.usable()) return text;
    for (int i = 0; i < maxChars; ++i) {
        int best = ' ', bestPixels = 0;
        for (int c = 33; c < 256; ++c) {
            int matched = 0, opaque = 0;
            if (!GlyphOnScreen(screen, font, static_cast<unsigned char>(c), x + i * font.glyphWidth, y, matched,
                               opaque))
                continue;
            if (matched == opaque && opaque > bestPixels) {
                best = c;
                bestPixels = opaque;
            }
        }
        text += static_cast<char>(best);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
