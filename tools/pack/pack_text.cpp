/*
 * Turns UTF-8 text into coverage masks with FreeType and blends them onto a canvas, and also
 * measures, wraps and fits text. Drawing runs from DecodeUtf8 through the per-thread glyph cache
 * in TextState to RenderLine, which builds a mask for one line, and on to Composite, which colours
 * it. MeasureText sums the same cached advances without building a mask, so layout and drawing
 * agree on widths. Positions refer to the top-left of a line box that includes the outline on
 * every side. If a font cannot be opened its glyphs are skipped, so text comes out empty rather
 * than failing; TextAvailable reports the reason.
 */
#include "pack_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

// The file name is appended directly to this, so the trailing slash has to stay.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

const char* FaceFile(PackFace face) {
    switch (face) {
        case PackFace::Sans:
            return "DejaVuSans.ttf";
        case PackFace::SansBold:
            return "DejaVuSans-Bold.ttf";
        case PackFace::SansCondensed:
            return "DejaVuSansCondensed.ttf";
        case PackFace::SansCondensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case PackFace::SansOblique:
            return "DejaVuSans-Oblique.ttf";
    }
    // Reached by a value outside the enumeration, which falls back to the regular face.
    return "DejaVuSans.ttf";
}

// One rendered character. The coverage holds width * rows bytes, 0 to 255, row by row without
// padding, whichever bitmap format FreeType produced.
struct Glyph {
    int left = 0, top = 0;  // bitmap offset from the pen on the baseline (top is upwards)
    int width = 0, rows = 0;
    long advance = 0;  // 26.6 fixed point
    std::vector<uint8_t> coverage;
};

// One thread's FreeType state: the library, the opened faces and the
// glyphs rendered so far.
struct TextState {
    FT_Library library = nullptr;
    // One handle per face serves all pixel sizes, so its current size is whatever the last Face
    // call set.
    std::map<PackFace, FT_Face> faces;
    // Keyed by face, pixel size, width percent, crisp flag and code point. Map nodes do not move
    // on insertion, so pointers from GlyphOf stay valid while more glyphs are added.
    std::map<std::tuple<PackFace, int, int, bool, uint32_t>, Glyph> glyphs;
    std::string error;

    TextState() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            error = "FreeType cannot start";
        }
    }
    // The faces go first because they belong to the library: FT_Done_FreeType would destroy them
    // too and leave these handles dangling.
    ~TextState() {
        for (auto& entry : faces) FT_Done_Face(entry.second);
        if (library) FT_Done_FreeType(library);
    }
    // The destructor releases raw FreeType handles, so a copy would release them twice.
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

    // Opens a face on first use and sets its size on every call, since the handle is shared
    // between sizes. A failed open is not remembered: it returns null, leaves the reason in
    // `error`, and the next call tries again.
    FT_Face Face(PackFace face, int pixelSize) {
        if (!library) return nullptr;
        auto found = faces.find(face);
        FT_Face handle = nullptr;
        if (found == faces.end()) {
            const std::string path = std::string(kFontFolder) + FaceFile(face);
            if (FT_New_Face(library, path.c_str(), 0, &handle) != 0) {
                error = "cannot open " + path + " (install fonts-dejavu-core)";
                return nullptr;
            }
            faces[face] = handle;
        } else {
            handle = found->second;
        }
        FT_Set_Pixel_Sizes(handle, 0, FT_UInt(std::max(1, pixelSize)));
        return handle;
    }

    // Returns the cached glyph or renders it now; null means the face itself could not be opened.
    // The width is clamped before the key is made, so 5 and 10 percent share one entry.
    const Glyph* GlyphOf(PackFace face, int pixelSize, int widthPercent, bool crisp, uint32_t code) {
        widthPercent = std::clamp(widthPercent, 10, 400);
        const auto key = std::make_tuple(face, pixelSize, widthPercent, crisp, code);
        auto found = glyphs.find(key);
        if (found != glyphs.end()) return &found->second;
        FT_Face handle = Face(face, pixelSize);
        if (!handle) return nullptr;
        Glyph glyph;
        // A 16.16 matrix that scales x and leaves y alone: 80 percent gives 65536 * 80 / 100 =
        // 52428. FreeType applies it to the advance as well as the outline, so spacing narrows
        // with the shapes.
        FT_Matrix squeeze{FT_Fixed(0x10000L * widthPercent / 100), 0, 0, 0x10000L};
        FT_Set_Transform(handle, &squeeze, nullptr);
        const FT_Int32 flags = FT_LOAD_RENDER | (crisp ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        const bool loaded = FT_Load_Char(handle, code, flags) == 0;
        // The transform stays on the shared handle until changed, so it is reset here, even after
        // a failed load.
        FT_Set_Transform(handle, nullptr, nullptr);
        if (loaded) {
            const FT_GlyphSlot slot = handle->glyph;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = int(slot->bitmap.width);
            glyph.rows = int(slot->bitmap.rows);
            glyph.advance = slot->advance.x;
            glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
            for (int y = 0; y < glyph.rows; ++y)
                for (int x = 0; x < glyph.width; ++x) {
                    // Rows are found through the pitch, as FreeType may pad them beyond the width.
                    const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
                    const bool mono = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
                    // Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: x =
                    // 10 reads byte 1, shifted right by 5. Both formats end up as 0..255.
                    glyph.coverage[size_t(y) * glyph.width + x] =
                        mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
                }
        }
        // A character that failed to load is stored as well, as an empty glyph with no advance, so
        // it takes no room and is not tried again.
        return &glyphs.emplace(key, std::move(glyph)).first->second;
    }
};

// Each thread gets its own state, so the cache and the size set on a face need no locking. Glyph
// pointers must not outlive the thread that obtained them.
TextState& State() {
    thread_local TextState state;
    return state;
}

// Gives one code point per character and U+FFFD for malformed input. Every pass moves on by at
// least one byte, so bad text cannot stall the loop.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = uint8_t(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Covers a stray continuation byte and a sequence cut off by the end of the text.
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and 3 <<
        // 6 | 0x29 gives 0xE9.
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t n = uint8_t(text[i + size_t(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            code = code << 6 | (n & 0x3F);
        }
        codes.push_back(ok ? code : 0xFFFD);
        // After a broken sequence just the lead byte is skipped, so C3 41 yields U+FFFD and then
        // 'A' instead of losing the letter.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return codes;
}

struct FaceMetrics {
    int ascender = 0, descender = 0, height = 0;  // pixels; descender is positive downwards
};

// Rounds FreeType's 26.6 values up to whole pixels: 705 becomes (705 + 63) >> 6 = 12. The
// descender is negative in FreeType, hence the sign change. All zeros if the face cannot be
// opened.
FaceMetrics MetricsOf(const TextStyle& style) {
    FaceMetrics m;
    FT_Face face = State().Face(style.face, style.pixelSize);
    if (!face) return m;
    m.ascender = int((face->size->metrics.ascender + 63) >> 6);
    m.descender = int((-face->size->metrics.descender + 63) >> 6);
    m.height = int((face->size->metrics.height + 63) >> 6);
    return m;
}

// A line rendered into coverage masks: the glyphs, the rim and the shadow,
// each as an alpha plane over the same rectangle. (originX, originY) is
// where the line box's top-left corner lies in the planes.
struct LineMask {
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    int advance = 0;
    // The rim stays empty when there is no outline, and users of the mask test for that. The
    // shadow has no plane of its own; Composite draws it from one of these.
    std::vector<float> fill, rim;

    float At(const std::vector<float>& plane, int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return plane[size_t(y) * width + x];
    }
};

// Works in two passes: place the glyphs and find the extent, then add their coverage into a plane
// of that size.
LineMask RenderLine(std::string_view text, const TextStyle& style) {
    LineMask mask;
    TextState& state = State();
    const FaceMetrics metrics = MetricsOf(style);
    const int rim = std::max(0, style.outline);
    const int baseline = rim + metrics.ascender;
    const std::vector<uint32_t> codes = DecodeUtf8(text);

    // First pass: where each glyph goes, and the extent of the ink.
    struct Placed {
        const Glyph* glyph;
        int x, y;  // top-left of the bitmap in line-box coordinates
    };
    std::vector<Placed> placed;
    long pen = long(rim) * 64;
    // Starting from 0 and 1 keeps the line box's corner inside the mask and the mask at least one
    // pixel in size, even for empty text.
    int minX = 0, minY = 0, maxX = 1, maxY = 1;
    for (uint32_t code : codes) {
        const Glyph* glyph =
            state.GlyphOf(style.face, style.pixelSize, style.widthPercent, style.crisp, code);
        if (!glyph) continue;
        // The pen keeps its fraction and each glyph is rounded to the nearest pixel, so rounding
        // errors do not add up along the line.
        const int gx = int((pen + 32) >> 6) + glyph->left;
        const int gy = baseline - glyph->top;
        if (glyph->width > 0 && glyph->rows > 0) {
            placed.push_back({glyph, gx, gy});
            minX = std::min(minX, gx - rim);
            minY = std::min(minY, gy - rim);
            maxX = std::max(maxX, gx + glyph->width + rim);
            maxY = std::max(maxY, gy + glyph->rows + rim);
        }
        pen += glyph->advance;
    }
    // The pen already started one rim in, so adding the right rim gives the same number as
    // MeasureText.
    mask.advance = int((pen + 63) >> 6) + rim;
    mask.originX = -minX;
    mask.originY = -minY;
    mask.width = maxX - minX;
    mask.height = maxY - minY;
    mask.fill.assign(size_t(mask.width) * mask.height, 0.0f);
    for (const Placed& p : placed)
        for (int y = 0; y < p.glyph->rows; ++y)
            for (int x = 0; x < p.glyph->width; ++x) {
                float& a = mask.fill[size_t(p.y + mask.originY + y) * mask.width + p.x + mask.originX + x];
                // Neighbouring glyphs may overlap; their coverage adds up and stops at full.
                a = std::min(1.0f, a + p.glyph->coverage[size_t(y) * p.glyph->width + x] / 255.0f);
            }
    if (rim > 0) {
        // The rim: the glyph coverage spread over a disc of the rim's radius.
        mask.rim.assign(mask.fill.size(), 0.0f);
        const float reach = float(rim) + 0.5f;
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                float best = 0.0f;
                for (int dy = -rim - 1; dy <= rim + 1 && best < 1.0f; ++dy)
                    for (int dx = -rim - 1; dx <= rim + 1; ++dx) {
                        const float c = mask.At(mask.fill, x + dx, y + dy);
                        if (c <= best) continue;
                        const float d = std::sqrt(float(dx * dx + dy * dy));
                        // The weight is rim + 1 - distance, held to 0..1. With a rim of 2,
                        // distance 2 counts fully, 2.24 about 0.76 and 3 nothing, which softens
                        // the edge. Distance 0 counts fully, so the rim also covers the glyph
                        // itself.
                        best = std::max(best, c * std::clamp(reach - d + 0.5f, 0.0f, 1.0f));
                    }
                mask.rim[size_t(y) * mask.width + x] = best;
            }
    }
    return mask;
}

// Paints back to front: shadow, rim, then glyphs, since each must cover the one before. The shadow
// takes the rim's shape when there is one, moved right and down by style.shadow.
void Composite(Canvas& canvas, int x, int y, const LineMask& mask, const TextStyle& style) {
    const int left = x - mask.originX, top = y - mask.originY;
    const std::vector<float>& body = mask.rim.empty() ? mask.fill : mask.rim;
    if (style.shadow > 0)
        for (int yy = 0; yy < mask.height; ++yy)
            for (int xx = 0; xx < mask.width; ++xx) {
                const float a = body[size_t(yy) * mask.width + xx];
                if (a > 0.0f)
                    canvas.Blend(left + xx + style.shadow, top + yy + style.shadow, style.shadowColour,
                                 a * style.shadowAlpha);
            }
    if (!mask.rim.empty())
        for (int yy = 0; yy < mask.height; ++yy)
            for (int xx = 0; xx < mask.width; ++xx) {
                const float a = mask.rim[size_t(yy) * mask.width + xx];
                if (a > 0.0f) canvas.Blend(left + xx, top + yy, style.outlineColour, a);
            }
    for (int yy = 0; yy < mask.height; ++yy)
        for (int xx = 0; xx < mask.width; ++xx) {
            const float a = mask.fill[size_t(yy) * mask.width + xx];
            if (a > 0.0f) canvas.Blend(left + xx, top + yy, style.colour, a);
        }
}

// Measures the ink of an "H" with outline and shadow switched off, since either would add to the
// height.
int CapHeight(const TextStyle& style) {
    TextStyle plain = style;
    plain.outline = 0;
    plain.shadow = 0;
    const InkBox box = MeasureInk("H", plain);
    return box.h;
}

}  // namespace

// Tries all five faces, stopping at the first failure. `whyNot` may be null and is written just on
// failure.
bool TextAvailable(std::string* whyNot) {
    TextState& state = State();
    for (PackFace face : {PackFace::Sans, PackFace::SansBold, PackFace::SansCondensed,
                          PackFace::SansCondensedBold, PackFace::SansOblique})
        if (!state.Face(face, 12)) {
            if (whyNot) *whyNot = state.error;
            return false;
        }
    return true;
}

// Distance from the top of the line box to the baseline, matching RenderLine; subtract it from a
// wanted baseline to get the y for DrawText.
int Ascent(const TextStyle& style) {
    return MetricsOf(style).ascender + std::max(0, style.outline);
}

int LineHeight(const TextStyle& style) {
    return MetricsOf(style).height + 2 * std::max(0, style.outline);
}

// The advance width including the outline on both sides, but not the shadow. Empty text still
// measures twice the outline.
int MeasureText(std::string_view text, const TextStyle& style) {
    TextState& state = State();
    long pen = 0;
    for (uint32_t code : DecodeUtf8(text))
        if (const Glyph* glyph =
                state.GlyphOf(style.face, style.pixelSize, style.widthPercent, style.crisp, code))
            pen += glyph->advance;
    return int((pen + 63) >> 6) + 2 * std::max(0, style.outline);
}

// Bounds of the visible pixels relative to the line box, so x or y can be negative where ink
// sticks out. The shadow widens the box to the right and downwards.
InkBox MeasureInk(std::string_view text, const TextStyle& style) {
    const LineMask mask = RenderLine(text, style);
    int minX = mask.width, minY = mask.height, maxX = -1, maxY = -1;
    const std::vector<float>& body = mask.rim.empty() ? mask.fill : mask.rim;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (body[size_t(y) * mask.width + x] > 0.0f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // maxX is still -1 when no pixel had coverage, as with empty text or spaces.
    if (maxX < 0) return {};
    const int shadow = std::max(0, style.shadow);
    return {minX - mask.originX, minY - mask.originY, maxX - minX + 1 + shadow, maxY - minY + 1 + shadow};
}

int DrawText(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style) {
    const LineMask mask = RenderLine(text, style);
    Composite(canvas, x, y, mask, style);
    return mask.advance;
}

void DrawTextCentred(Canvas& canvas, int cx, int y, std::string_view text, const TextStyle& style) {
    DrawText(canvas, cx - MeasureText(text, style) / 2, y, text, style);
}

void DrawTextInBox(Canvas& canvas, int x, int y, int w, int h, std::string_view text, const TextStyle& style,
                   Align align) {
    const int width = MeasureText(text, style);
    const int margin = LineHeight(style) / 4;
    int left = x + (w - width) / 2;
    if (align == Align::Left) left = x + margin;
    if (align == Align::Right) left = x + w - margin - width;
    // Capitals from baseline - cap height to the baseline, centred in the box.
    const int cap = CapHeight(style);
    // With y = 0, h = 40 and capitals 12 high the baseline is 26, leaving 14 pixels above and
    // below. Descenders are ignored, so labels in equal boxes share a baseline.
    const int baseline = y + (h + cap) / 2;
    DrawText(canvas, left, baseline - Ascent(style), text, style);
}

// Breaks greedily at spaces and always at newlines. Runs of spaces shrink to one, and a word wider
// than maxWidth gets a line to itself and overflows.
std::vector<std::string> WrapText(std::string_view text, const TextStyle& style, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The `<=` lets empty text, or text after a final newline, still produce one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        size_t at = 0;
        bool any = false;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(at, space - at);
            if (!word.empty()) {
                const std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && MeasureText(candidate, style) > maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                any = true;
            }
            at = space + 1;
        }
        // A paragraph without words adds an empty line, which keeps blank lines in the output.
        if (!line.empty() || !any) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Returns the height used, with lineGap counted after the last line too: three lines of 20 with a
// gap of 4 give 72. Blank lines are not drawn but take a full step.
int DrawParagraph(Canvas& canvas, int x, int y, int maxWidth, std::string_view text, const TextStyle& style,
                  Align align, int lineGap) {
    const int step = LineHeight(style) + lineGap;
    int top = y;
    for (const std::string& line : WrapText(text, style, maxWidth)) {
        const int width = MeasureText(line, style);
        int left = x;
        if (align == Align::Centre) left = x + (maxWidth - width) / 2;
        if (align == Align::Right) left = x + maxWidth - width;
        if (!line.empty()) DrawText(canvas, left, top, line, style);
        top += step;
    }
    return top - y;
}

// Steps down from style.pixelSize until the text fits both limits. minSize is returned without
// being measured, so the text may still be too large there.
int FitPixelSize(std::string_view text, TextStyle style, int maxWidth, int maxHeight, int minSize) {
    for (int size = style.pixelSize; size > minSize; --size) {
        style.pixelSize = size;
        if (MeasureText(text, style) <= maxWidth && LineHeight(style) <= maxHeight) return size;
    }
    return minSize;
}
