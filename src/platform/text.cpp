/*
 * Draws text by cutting one cell per character out of a font picture held in the image store.
 * SetFont records the cell size and registers the picture in a free slot; the drawing functions
 * then fetch that picture, ask GlyphRect for a character's cell and blit it with clipping. gFont
 * is the one current font they share, so SetFont has to come before drawing. Once the store
 * reports freed images the slot is forgotten, and text needs SetFont again.
 */
#include "platform/text.h"

#include <cstring>

namespace {

struct FontState {
    int glyphWidth = 0;
    int glyphHeight = 0;
    int slot = kNoFontSlot;
};

FontState gFont;

// Freeing a range of image slots may have taken the font's picture with it.
void ForgetFontSlot() {
    gFont.slot = kNoFontSlot;
}

// A byte above 127 counts as its signed value plus 255, one less than its
// unsigned value, as the font pictures were laid out.
int CharacterCode(unsigned char c) {
    return c > 127 ? static_cast<signed char>(c) + 255 : c;
}

// The font picture, loaded on first use, or null.
const Surface* FontPicture() {
    if (gFont.glyphWidth <= 0 || gFont.glyphHeight <= 0) return nullptr;
    const Surface* picture = ImageSurface(gFont.slot);
    return picture && !picture->empty() ? picture : nullptr;
}

}  // namespace

bool GlyphRect(unsigned char c, int glyphWidth, int glyphHeight, int pictureWidth, int pictureHeight,
               Rect& cell) {
    const int k = CharacterCode(c);
    if (k < 33 || glyphWidth <= 0 || glyphHeight <= 0 || pictureWidth <= 0) return false;
    // Starts as if all cells lay in one long row, then folds it at the picture's width. With 10 by
    // 8 cells in a picture 160 wide, 'A' (65) starts at 320 to 330 and after two folds is 0 to 10
    // on the row from 16 to 24.
    cell = {glyphWidth * (k - 33), 0, glyphWidth * (k - 32), glyphHeight};
    while (cell.right > pictureWidth) {
        cell.left -= pictureWidth;
        cell.right -= pictureWidth;
        cell.top += glyphHeight;
        cell.bottom += glyphHeight;
    }
    // left falls below 0 when a cell would straddle the picture's right edge, as happens if its
    // width is no whole number of cells.
    return cell.left >= 0 && cell.bottom <= pictureHeight;
}

void SetFont(const char* fileName, int glyphWidth, int glyphHeight, const char* /*characters*/, int keyed) {
    SetFreeImagesCallback(ForgetFontSlot);
    gFont.glyphWidth = glyphWidth;
    gFont.glyphHeight = glyphHeight;
    const int slot = FirstFreeSlot(0);
    if (!RegisterImage(slot, fileName ? fileName : "", 0, keyed)) return;
    SetImageUnscaled(slot, true);
    gFont.slot = slot;
}

void DrawText(const char* text, int x, int y, int keyed) {
    Surface* screen = BackBuffer();
    const Surface* picture = FontPicture();
    if (!text || !screen || !picture) return;
    int cx = x;
    int cy = y;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            cx = x;
            cy += gFont.glyphHeight;
            continue;
        }
        Rect cell;
        if (GlyphRect(c, gFont.glyphWidth, gFont.glyphHeight, picture->width, picture->height, cell))
            BlitClipped(picture, screen, cx, cy, cell, keyed != 0);
        // Characters without a cell still take up their width.
        cx += gFont.glyphWidth;
    }
}

void DrawTextOnSurface(Surface* destination, const char* text, int length, int x, int y, int keyed) {
    const Surface* picture = FontPicture();
    if (!destination || !text || !picture) return;
    // length is an upper limit; a terminator before it ends the text.
    for (int i = 0; i < length && text[i]; ++i) {
        Rect cell;
        if (GlyphRect(static_cast<unsigned char>(text[i]), gFont.glyphWidth, gFont.glyphHeight,
                      picture->width, picture->height, cell))
            BlitClipped(picture, destination, x + i * gFont.glyphWidth, y, cell, keyed != 0);
    }
}

void DrawTextOnSurface(Surface* destination, const char* text, int x, int y, int keyed) {
    if (text) DrawTextOnSurface(destination, text, static_cast<int>(std::strlen(text)), x, y, keyed);
}

int FontSlot() {
    return gFont.slot;
}
int FontGlyphWidth() {
    return gFont.glyphWidth;
}
int FontGlyphHeight() {
    return gFont.glyphHeight;
}

void ResetTextForTests() {
    gFont = FontState{};
}
