#pragma once
// The current bitmap font. A font picture is a grid of equal cells holding
// the characters from "!" (code 33) upwards in code order, left to right,
// continuing on the next row of cells when a row is full. The font lives in
// an image slot of the store; freeing a range of slots drops it (its slot
// becomes 999), so screens set the font again when they open.
#include "platform/graphics.h"
#include "platform/surface.h"

constexpr int kNoFontSlot = 999;

// Registers the picture in the first free image slot, unscaled, to load on
// first use. The character list is accepted for the callers' sake and not
// consulted: the cell order alone says which cell holds which character.
void SetFont(const char* fileName, int glyphWidth, int glyphHeight, const char* characters, int keyed);

// Draws onto the back buffer, clipped to the screen. A newline goes down
// one glyph height and back to x; a space advances one glyph width.
void DrawText(const char* text, int x, int y, int keyed);
// Draws into any surface; every character, newline and space included,
// advances one glyph width and only codes from 33 up draw a glyph.
void DrawTextOnSurface(Surface* destination, const char* text, int x, int y, int keyed);
// As above for the first length characters of text.
void DrawTextOnSurface(Surface* destination, const char* text, int length, int x, int y, int keyed);

int FontSlot();
int FontGlyphWidth();
int FontGlyphHeight();

// The cell of character byte c in a font picture of the given size: false
// for codes below 33, which have no cell, and for a cell that does not lie
// wholly inside the picture (nothing is drawn for it).
bool GlyphRect(unsigned char c, int glyphWidth, int glyphHeight, int pictureWidth, int pictureHeight,
               Rect& cell);

void ResetTextForTests();
