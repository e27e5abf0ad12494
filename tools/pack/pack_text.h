#pragma once
// Text on pack pictures, rendered with FreeType from the DejaVu Sans faces
// of fonts-dejavu-core (/usr/share/fonts/truetype/dejavu/). Strings are
// UTF-8. Positions are the top-left corner of the text's line box: y is the
// top of the line, the baseline lies Ascent(style) below it. Every function
// may be called from several steps' threads at once (each thread keeps its
// own FreeType faces).
//
// Drawing obeys the canvas's key rule (pack_canvas.h): on a keyed canvas
// text edges that fall on key pixels are all-or-nothing.
#include <string>
#include <string_view>
#include <vector>

#include "pack_canvas.h"

enum class PackFace {
    Sans,           // DejaVuSans.ttf
    SansBold,       // DejaVuSans-Bold.ttf
    SansCondensed,  // DejaVuSansCondensed.ttf: narrow captions
    SansCondensedBold,
    SansOblique,
};

struct TextStyle {
    int pixelSize = 24;  // the em size in pixels
    PackFace face = PackFace::Sans;
    Rgb colour{255, 255, 255};
    // A dark (or light) rim around every glyph, 0 for none. It adds this
    // many pixels on every side of the ink; measuring includes it.
    int outline = 0;
    Rgb outlineColour{0, 0, 0};
    // A drop shadow offset down and right by this many pixels, 0 for none.
    int shadow = 0;
    Rgb shadowColour{0, 0, 0};
    float shadowAlpha = 0.6f;
    // Horizontal squeeze of the glyphs in percent (100 = as designed), for
    // narrow cells and long captions.
    int widthPercent = 100;
    // Hard-edged glyphs hinted to whole pixels (no smoothing), for the
    // smallest bitmap font where smoothed strokes would turn grey.
    bool crisp = false;
};

// True when the DejaVu faces can be opened (the pack cannot run without them).
bool TextAvailable(std::string* whyNot = nullptr);

// Line metrics of a style, in pixels (outline included).
int Ascent(const TextStyle& style);      // top of line box to baseline
int LineHeight(const TextStyle& style);  // distance from one line to the next

// The advance width of a one-line string (outline included).
int MeasureText(std::string_view text, const TextStyle& style);

// The box of the pixels a string actually paints, relative to the point
// where DrawText would place its line box (x, y); empty (w == 0) for blank text.
struct InkBox {
    int x = 0, y = 0, w = 0, h = 0;
};
InkBox MeasureInk(std::string_view text, const TextStyle& style);

// One line of text with its line box at (x, y). Returns the advance width.
int DrawText(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style);
// One line centred horizontally on cx, line box top at y.
void DrawTextCentred(Canvas& canvas, int cx, int y, std::string_view text, const TextStyle& style);

enum class Align { Left, Centre, Right };
// One line inside a box: aligned horizontally (Left and Right keep a margin
// of a quarter of the line height), and placed vertically so that its
// capital letters sit in the middle of the box (the same baseline for every
// caption of a style, whatever its letters).
void DrawTextInBox(Canvas& canvas, int x, int y, int w, int h, std::string_view text, const TextStyle& style,
                   Align align = Align::Centre);

// Splits text into lines no wider than maxWidth, breaking at spaces ("\n"
// forces a break; a single word wider than maxWidth stays on its own line).
std::vector<std::string> WrapText(std::string_view text, const TextStyle& style, int maxWidth);
// Wrapped text drawn from (x, y) down; lineGap adds pixels between lines.
// Returns the height used (lines x (LineHeight + lineGap)).
int DrawParagraph(Canvas& canvas, int x, int y, int maxWidth, std::string_view text, const TextStyle& style,
                  Align align = Align::Left, int lineGap = 0);

// The largest pixel size from style.pixelSize down to minSize at which one
// line of text fits within maxWidth x maxHeight; minSize when none fits.
int FitPixelSize(std::string_view text, TextStyle style, int maxWidth, int maxHeight, int minSize = 8);
