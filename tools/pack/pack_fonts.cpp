// The three bitmap fonts of the game: images\easciis.bmp (8 x 14 cells),
// easciim.bmp (12 x 21) and easciil.bmp (16 x 28).
//
// Each is a grid of 16 cells a row holding the characters from "!" upwards:
// cells 0..94 are the bytes 33..127 and cells 95..221 the bytes 129..255
// (the game takes a byte above 127 as one less, so 128 shares cell 94 with
// 127). Byte 127 has no glyph of its own, so cell 94 shows the euro sign of
// byte 128; bytes 129..255 follow the Windows Western code page that player
// names and translated texts are written in. Glyphs are light with a dark
// rim on a black background, which is the key: they read on the black
// water, on the white error page and over photographs.
#include <algorithm>
#include <cstdint>
#include <string>

#include "pack_canvas.h"
#include "pack_registry.h"
#include "pack_text.h"

namespace {

constexpr int kCellsPerRow = 16;
constexpr int kCells = 222;
constexpr int kRows = (kCells + kCellsPerRow - 1) / kCellsPerRow;

constexpr Rgb kGlyphColour{255, 250, 228};
constexpr Rgb kRimColour{40, 36, 32};

struct FontSpec {
    const char* path;
    int glyphWidth, glyphHeight;
    int pixelSize;  // em size; per glyph it may shrink to fit the cell
    PackFace face;
    int rim;
    bool crisp;
};

constexpr FontSpec kFonts[] = {
    {"images\\easciis.bmp", 8, 14, 11, PackFace::SansCondensedBold, 1, true},
    {"images\\easciim.bmp", 12, 21, 18, PackFace::SansCondensedBold, 1, false},
    {"images\\easciil.bmp", 16, 28, 24, PackFace::SansCondensedBold, 2, false},
};

// The Windows Western code page from 128 to 159; 0 where it has no character.
constexpr uint32_t kWestern128[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character a cell shows, as a Unicode code point; 0 for a blank cell.
uint32_t FontCellCharacter(int cell) {
    if (cell < 0 || cell >= kCells) return 0;
    int byte = cell <= 94 ? cell + 33 : cell + 34;
    if (byte == 127) byte = 128;
    if (byte < 128) return uint32_t(byte);
    if (byte < 160) return kWestern128[byte - 128];
    if (byte == 160) return 0;  // no-break space
    return uint32_t(byte);      // Latin-1 is Unicode's first 256 code points
}

std::string Utf8(uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

// Draws one character into its cell: at the font's size when it fits,
// otherwise squeezed sideways and then made smaller until its ink (rim
// included) lies wholly inside the cell, keeping the font's baseline where
// it can.
void DrawCell(Canvas& canvas, const FontSpec& font, int cell, int baseline) {
    const uint32_t code = FontCellCharacter(cell);
    if (code == 0) return;
    const std::string text = Utf8(code);
    const int cellX = (cell % kCellsPerRow) * font.glyphWidth;
    const int cellY = (cell / kCellsPerRow) * font.glyphHeight;

    TextStyle style;
    style.face = font.face;
    style.colour = kGlyphColour;
    style.outline = font.rim;
    style.outlineColour = kRimColour;
    style.crisp = font.crisp;
    InkBox ink;
    int top = 0;
    bool fits = false;
    for (int size = font.pixelSize; size >= font.pixelSize / 2 && !fits; --size) {
        style.pixelSize = size;
        for (int squeeze = 100; squeeze >= 50 && !fits; squeeze -= 5) {
            style.widthPercent = squeeze;
            ink = MeasureInk(text, style);
            if (ink.w > font.glyphWidth) continue;
            top = baseline - Ascent(style);
            // Capitals with accents may sit lower than the baseline allows.
            if (top + ink.y < 0) top = -ink.y;
            fits = ink.h <= font.glyphHeight && top + ink.y + ink.h <= font.glyphHeight;
        }
    }
    if (ink.w == 0) return;
    const int left = (font.glyphWidth - ink.w) / 2 - ink.x;
    Canvas glyph(font.glyphWidth, font.glyphHeight, kKeyBlack);
    glyph.SetKey(kKeyBlack);
    DrawText(glyph, left, top, text, style);
    canvas.Blit(glyph, cellX, cellY);
}

// The row of the baseline in every cell: low enough for the tallest
// unaccented letters and high enough for the descenders.
int BaselineOf(const FontSpec& font) {
    TextStyle style;
    style.face = font.face;
    style.pixelSize = font.pixelSize;
    style.outline = font.rim;
    style.crisp = font.crisp;
    const InkBox tall = MeasureInk("bdfhklH|", style);
    const InkBox deep = MeasureInk("gjpqy|", style);
    const int ascent = Ascent(style);
    const int above = ascent - tall.y;           // rows from the top of the ink to the baseline
    const int below = deep.y + deep.h - ascent;  // rows below the baseline
    const int spare = std::max(0, font.glyphHeight - above - below);
    return above + spare / 2;
}

bool WriteFont(const PackContext& ctx, const FontSpec& font) {
    Canvas canvas(kCellsPerRow * font.glyphWidth, kRows * font.glyphHeight, kKeyBlack);
    canvas.SetKey(kKeyBlack);
    const int baseline = BaselineOf(font);
    for (int cell = 0; cell < kCells; ++cell) DrawCell(canvas, font, cell, baseline);
    if (!(canvas.Get(0, 0) == kKeyBlack))
        return PackFail("fonts", std::string(font.path) + ": the key pixel is not clear");
    return ctx.WriteBmp(font.path, canvas);
}

bool WriteFonts(const PackContext& ctx) {
    for (const FontSpec& font : kFonts)
        if (!WriteFont(ctx, font)) return false;
    return true;
}

}  // namespace

BROOKVANE_PACK_STEP(fonts, kPackPhasePictures, WriteFonts);
