/*
 * Draws into a packed RGB byte array and turns the result into BMP or JPEG bytes. Pixel writes
 * other than Fill go through Set, which clips; the soft-edged shapes measure each pixel's distance
 * to an edge, turn it into coverage and hand that to Blend, which also applies the key rule.
 * Texture methods read a pixel back, skip it if it is key, and store a changed colour. The key
 * belongs to the canvas, so it must be set before soft shapes are drawn, and EncodeBmp relies on
 * it when it seals its copy.
 */
#include "pack_canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The limits are tested before the cast because converting an out-of-range float to uint8_t is
// undefined. Inside them the value rounds to nearest, so 127.5 becomes 128.
uint8_t Clamp8(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    return uint8_t(v + 0.5f);
}

// Coordinates are cast to unsigned so negative ones wrap in a defined way. The rotation between
// the two steps and the different multipliers keep (1, 2) and (2, 1) from being treated alike.
uint32_t Hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Lattice(int x, int y, uint32_t seed) {
    // Keeping 24 bits lets float hold the value exactly, so the result stays below 1.
    return float(Hash3(x, y, seed) >> 8) / float(1u << 24);
}

// The slope is zero at both ends, so neighbouring noise cells meet without a visible crease. For
// example 0.25 maps to 0.15625.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}
// The caller must make sure that at + 3 is inside the vector; DecodeBmp does so by checking for 54
// bytes first.
uint32_t GetLe32(const std::vector<uint8_t>& in, size_t at) {
    return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
           uint32_t(in[at + 3]) << 24;
}

// Coverage of a pixel by a shape given its signed distance d (negative
// inside) from the pixel centre: a one-pixel smooth band.
float CoverageFromDistance(float d) {
    // An edge through the pixel centre (d = 0) gives 0.5, and half a pixel inside (d = -0.5)
    // already gives full coverage.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The channel differences are computed as int, so a falling channel gives a negative step
    // instead of wrapping.
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}

Rgb Shade(Rgb c, float factor) {
    return {Clamp8(c.r * factor), Clamp8(c.g * factor), Clamp8(c.b * factor)};
}

uint16_t To565(Rgb c) {
    // Magenta (255, 0, 255) becomes 31 << 11 | 31 = 0xF81F. The divisions truncate, so several
    // 8-bit colours share one packed value, which is what SealKey has to deal with.
    return uint16_t((c.r * 31 / 255) << 11 | (c.g * 63 / 255) << 5 | (c.b * 31 / 255));
}

float Luma(Rgb c) {
    return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f;
}

// An xorshift state of zero would stay zero for ever, so seed 0 is replaced by a fixed non-zero
// one.
PackRandom::PackRandom(uint32_t seed) : state_(seed ? seed : 0x6D2B79F5u) {}

uint32_t PackRandom::Next() {
    // xorshift32 followed by a multiply, so low bits are usable too.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The product is only the output. The state itself keeps the plain xorshift value, so the
    // multiply does not affect the sequence of states.
    return state_ * 0x2545F491u;
}

int PackRandom::Range(int lo, int hi) {
    // An empty or single-value range returns without drawing a number, so the generator does not
    // advance.
    if (hi <= lo) return lo;
    return lo + int(Next() % uint32_t(hi - lo + 1));
}

float PackRandom::Unit() {
    return float(Next() >> 8) / float(1u << 24);
}

uint32_t SeedOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast makes bytes above 127 hash the same whether char is signed or unsigned.
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

float ValueNoise(float x, float y, float cellSize, uint32_t seed, int octaves) {
    float total = 0.0f, weight = 1.0f, weights = 0.0f;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        // The size is halved after each octave but is never used below one pixel: 14 gives layers
        // of 14, 7 and 3.5.
        const float size = std::max(1.0f, cellSize);
        const float fx = x / size, fy = y / size;
        // floor, not truncation, keeps the fractions in 0..1 for negative coordinates too.
        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        const float tx = Smooth(fx - float(ix)), ty = Smooth(fy - float(iy));
        // Each octave gets its own seed, otherwise the finer layers would repeat the coarse
        // lattice at a smaller scale.
        const uint32_t s = seed + uint32_t(o) * 1013u;
        const float a = Lattice(ix, iy, s), b = Lattice(ix + 1, iy, s);
        const float c = Lattice(ix, iy + 1, s), d = Lattice(ix + 1, iy + 1, s);
        total += weight * ((a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty);
        weights += weight;
        weight *= 0.5f;
        cellSize *= 0.5f;
    }
    // Dividing by the summed weights (1 + 0.5 + 0.25 = 1.75 for three octaves) brings the result
    // back to 0..1.
    return total / weights;
}

// Negative sizes become zero, giving an empty canvas. The pixel count is computed from the
// members, so width_ and height_ must stay declared before pixels_.
Canvas::Canvas(int width, int height, Rgb fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(size_t(width_) * size_t(height_) * 3) {
    Fill(fill);
}

Rgb Canvas::Get(int x, int y) const {
    if (!Inside(x, y)) return {};
    const size_t at = (size_t(y) * size_t(width_) + size_t(x)) * 3;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void Canvas::Set(int x, int y, Rgb c) {
    if (!Inside(x, y)) return;
    const size_t at = (size_t(y) * size_t(width_) + size_t(x)) * 3;
    pixels_[at] = c.r;
    pixels_[at + 1] = c.g;
    pixels_[at + 2] = c.b;
}

void Canvas::Blend(int x, int y, Rgb c, float alpha) {
    if (!Inside(x, y) || alpha <= 0.0f) return;
    if (alpha >= 1.0f) {
        Set(x, y, c);
        return;
    }
    const Rgb under = Get(x, y);
    // Only an untouched key pixel takes this branch. Coverage 0.6 stores c unmixed and 0.4 leaves
    // the key; once painted, the pixel blends normally with later shapes.
    if (keyed_ && under == key_) {
        if (alpha >= 0.5f) Set(x, y, c);
        return;
    }
    Set(x, y, Mix(under, c, alpha));
}

// This only records the colour and changes no pixels, so the background must be filled with the
// key separately.
void Canvas::SetKey(Rgb key) {
    keyed_ = true;
    key_ = key;
}

void Canvas::ClearKey() {
    keyed_ = false;
}

bool Canvas::IsKey(int x, int y) const {
    return keyed_ && Get(x, y) == key_;
}

void Canvas::SealKey() {
    if (!keyed_) return;
    const uint16_t key565 = To565(key_);
    // Moving green by 8 always changes its 6-bit value; away from the
    // nearer end so it cannot clip.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Rgb c = Get(x, y);
            // Exact key pixels must stay as they are to remain transparent. With a magenta key,
            // (255, 3, 255) also packs to 0xF81F; its green becomes 11, which packs to 2 instead
            // of 0.
            if (c == key_ || To565(c) != key565) continue;
            c.g = c.g < 128 ? uint8_t(c.g + 8) : uint8_t(c.g - 8);
            Set(x, y, c);
        }
}

void Canvas::Fill(Rgb c) {
    for (size_t i = 0; i + 2 < pixels_.size(); i += 3) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
    }
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
    // The rectangle is intersected with the canvas: x = -3 with w = 5 paints columns 0 and 1. A
    // negative or zero size leaves the loops empty.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) Set(xx, yy, c);
}

void Canvas::BlendRect(int x, int y, int w, int h, Rgb c, float alpha) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // Each pixel is visited once, so alpha is never applied twice. Over key pixels an alpha below
    // 0.5 leaves no mark.
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) Blend(xx, yy, c, alpha);
}

void Canvas::FrameRect(int x, int y, int w, int h, Rgb c, int thickness) {
    if (w <= 0 || h <= 0) return;
    // Thickness is capped at half the shorter side, rounded up, so a thick frame becomes a filled
    // rectangle and never spills outside. For 5 x 20 and thickness 9, t is 3.
    const int t = std::max(1, std::min({thickness, (w + 1) / 2, (h + 1) / 2}));
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    // The side bars leave out the corners already painted; if no height remains, FillRect draws
    // nothing.
    FillRect(x, y + t, t, h - 2 * t, c);
    FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

namespace {

// Signed distance from a pixel centre to a rounded rectangle.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // Symmetry folds the point into one quadrant, measured against the rectangle shrunk by r.
    // Outside that core the distance is to its edge or corner; inside it is the negative depth.
    // Subtracting r moves the edge back out. For a 10 x 10 box with r = 2, the corner pixel centre
    // (9.5, 9.5) gives about 2.12 - 2 = 0.12, so coverage is about 0.38.
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - r);
    const float qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

void Canvas::FillRoundRect(int x, int y, int w, int h, int radius, Rgb c) {
    if (w <= 0 || h <= 0) return;
    // The radius cannot exceed half the shorter side, where the ends become semicircular; a larger
    // one would make the core size negative.
    const float r = float(std::clamp(radius, 0, std::min(w, h) / 2));
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            const float d =
                RoundRectDistance(xx + 0.5f, yy + 0.5f, float(x), float(y), float(w), float(h), r);
            Blend(xx, yy, c, CoverageFromDistance(d));
        }
}

void Canvas::FrameRoundRect(int x, int y, int w, int h, int radius, Rgb c, int thickness) {
    if (w <= 0 || h <= 0) return;
    const float r = float(std::clamp(radius, 0, std::min(w, h) / 2));
    const float t = float(std::max(1, thickness));
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            const float d =
                RoundRectDistance(xx + 0.5f, yy + 0.5f, float(x), float(y), float(w), float(h), r);
            // Inside the outer edge and outside the inner one.
            const float cover = std::min(CoverageFromDistance(d), CoverageFromDistance(-d - t));
            // With t = 1 the outermost straight row has d = -0.5 and full cover, while the next
            // row has d = -1.5 and none.
            Blend(xx, yy, c, cover);
        }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        // The position is measured from the unclipped y, so clipping cuts the gradient off instead
        // of squeezing it. A single row takes the top colour and avoids dividing by zero.
        const Rgb c = Mix(top, bottom, h > 1 ? float(yy - y) / float(h - 1) : 0.0f);
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Set(xx, yy, c);
    }
}

void Canvas::HorizontalGradient(int x, int y, int w, int h, Rgb left, Rgb right) {
    for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
        // Columns are the outer loop here so that the colour is mixed once per column.
        const Rgb c = Mix(left, right, w > 1 ? float(xx - x) / float(w - 1) : 0.0f);
        for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) Set(xx, yy, c);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, Rgb c, float width) {
    // Half the width is at least 0.5, so a thin line does not fade away. A horizontal one-pixel
    // line at y = 10 covers rows 9 and 10 by half each; at y = 10.5 it covers row 10 fully.
    const float half = std::max(0.5f, width * 0.5f);
    const int bx0 = int(std::floor(std::min(x0, x1) - half - 1));
    const int bx1 = int(std::ceil(std::max(x0, x1) + half + 1));
    const int by0 = int(std::floor(std::min(y0, y1) - half - 1));
    const int by1 = int(std::ceil(std::max(y0, y1) + half + 1));
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    for (int yy = std::max(0, by0); yy <= std::min(height_ - 1, by1); ++yy)
        for (int xx = std::max(0, bx0); xx <= std::min(width_ - 1, bx1); ++xx) {
            const float px = xx + 0.5f, py = yy + 0.5f;
            // This projects the pixel centre onto the segment. Clamping t to the end points is
            // what makes the ends round, and a zero-length line becomes a dot.
            float t = len2 > 0.0f ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
            Blend(xx, yy, c, CoverageFromDistance(std::sqrt(ex * ex + ey * ey) - half));
        }
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgb c) {
    FillEllipse(cx, cy, radius, radius, c);
}

void Canvas::FrameCircle(float cx, float cy, float radius, Rgb c, float thickness) {
    const int x0 = int(std::floor(cx - radius - 1)), x1 = int(std::ceil(cx + radius + 1));
    const int y0 = int(std::floor(cy - radius - 1)), y1 = int(std::ceil(cy + radius + 1));
    const float half = std::max(0.5f, thickness * 0.5f);
    // The ring lies inside the radius: radius 10 and thickness 2 give mid = 9 and half = 1, so it
    // spans distances 8 to 10.
    const float mid = radius - half;
    for (int yy = std::max(0, y0); yy <= std::min(height_ - 1, y1); ++yy)
        for (int xx = std::max(0, x0); xx <= std::min(width_ - 1, x1); ++xx) {
            const float dx = xx + 0.5f - cx, dy = yy + 0.5f - cy;
            const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - mid) - half;
            Blend(xx, yy, c, CoverageFromDistance(d));
        }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgb c) {
    // Besides having nothing to draw, a zero radius would be a divisor below.
    if (rx <= 0.0f || ry <= 0.0f) return;
    const int x0 = int(std::floor(cx - rx - 1)), x1 = int(std::ceil(cx + rx + 1));
    const int y0 = int(std::floor(cy - ry - 1)), y1 = int(std::ceil(cy + ry + 1));
    // Scaling by the smaller radius is exact for circles. With radii 20 and 5, a pixel along the
    // long axis changes d by only 0.25, so the edge there is about four pixels soft.
    const float scale = std::min(rx, ry);
    for (int yy = std::max(0, y0); yy <= std::min(height_ - 1, y1); ++yy)
        for (int xx = std::max(0, x0); xx <= std::min(width_ - 1, x1); ++xx) {
            const float nx = (xx + 0.5f - cx) / rx, ny = (yy + 0.5f - cy) / ry;
            // Approximate distance in pixels along the smaller radius.
            const float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * scale;
            Blend(xx, yy, c, CoverageFromDistance(d));
        }
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgb c) {
    if (points.size() < 3) return;
    int minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<float> crossings;
    for (int yy = std::max(0, minY); yy <= std::min(height_ - 1, maxY); ++yy) {
        // Vertices have integer coordinates, so sampling at the row centre never hits one. The
        // closed outline therefore gives an even number of crossings in each row.
        const float sy = yy + 0.5f;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i], b = points[(i + 1) % points.size()];
            // Edges that do not cross the row are skipped. This includes horizontal ones, which
            // would divide by zero on the next line.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            crossings.push_back(a.x + (sy - a.y) * float(b.x - a.x) / float(b.y - a.y));
        }
        // Crossings were collected in outline order; the even-odd pairing below needs them from
        // left to right.
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A column is painted when its centre lies between the crossings: 2.0 and 5.0 give
            // columns 2 to 4.
            const int xa = int(std::ceil(crossings[i] - 0.5f));
            const int xb = int(std::floor(crossings[i + 1] - 0.5f));
            for (int xx = std::max(0, xa); xx <= std::min(width_ - 1, xb); ++xx) Set(xx, yy, c);
        }
    }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    // Key pixels are copied like other colours, and the destination's own key setting is
    // unchanged.
    for (int yy = 0; yy < src.height(); ++yy)
        for (int xx = 0; xx < src.width(); ++xx) Set(x + xx, y + yy, src.Get(xx, yy));
}

void Canvas::BlitKeyed(const Canvas& src, int x, int y) {
    // It is src's key that is tested, not this canvas's. An unkeyed src has no key pixels, so
    // everything is copied.
    for (int yy = 0; yy < src.height(); ++yy)
        for (int xx = 0; xx < src.width(); ++xx)
            if (!src.IsKey(xx, yy)) Set(x + xx, y + yy, src.Get(xx, yy));
}

namespace {

Rgb SampleBilinear(const Canvas& src, float fx, float fy) {
    // src must not be empty. Clamping first makes the int cast below act as floor and repeats the
    // border pixels past the edge.
    fx = std::clamp(fx, 0.0f, float(src.width() - 1));
    fy = std::clamp(fy, 0.0f, float(src.height() - 1));
    const int ix = int(fx), iy = int(fy);
    const int jx = std::min(ix + 1, src.width() - 1), jy = std::min(iy + 1, src.height() - 1);
    const float tx = fx - float(ix), ty = fy - float(iy);
    const Rgb top = Mix(src.Get(ix, iy), src.Get(jx, iy), tx);
    const Rgb bottom = Mix(src.Get(ix, jy), src.Get(jx, jy), tx);
    return Mix(top, bottom, ty);
}

}  // namespace

void Canvas::BlitScaled(const Canvas& src, int x, int y, int w, int h) {
    if (src.width() <= 0 || src.height() <= 0 || w <= 0 || h <= 0) return;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            // The half-pixel shifts line up pixel centres. Stretching 2 columns to 4, output
            // column 1 reads source position 0.25, and column 0 gives -0.25, which is clamped to
            // 0.
            const float fx = (xx + 0.5f) * float(src.width()) / float(w) - 0.5f;
            const float fy = (yy + 0.5f) * float(src.height()) / float(h) - 0.5f;
            Set(x + xx, y + yy, SampleBilinear(src, fx, fy));
        }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    // The lower limit x0 or y0 prevents a negative size. With x = -4 and w = 10, the copy starts
    // at column 0 and is 6 wide.
    const int x1 = std::clamp(x + w, x0, width_), y1 = std::clamp(y + h, y0, height_);
    Canvas out(x1 - x0, y1 - y0);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) out.Set(xx - x0, yy - y0, Get(xx, yy));
    if (keyed_) out.SetKey(key_);
    return out;
}

Canvas Canvas::Scaled(int w, int h) const {
    // The new canvas is not keyed, even if this one is; Crop, by contrast, carries the key over.
    Canvas out(w, h);
    out.BlitScaled(*this, 0, 0, w, h);
    return out;
}

void Canvas::AddNoise(int x, int y, int w, int h, int amount, uint32_t seed) {
    PackRandom random(seed);
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            // The number is drawn before the key test, so the noise on painted pixels does not
            // depend on which others are key.
            const int n = random.Range(-amount, amount);
            if (IsKey(xx, yy)) continue;
            const Rgb c = Get(xx, yy);
            Set(xx, yy, {Clamp8(float(c.r + n)), Clamp8(float(c.g + n)), Clamp8(float(c.b + n))});
        }
}

void Canvas::Mottle(int x, int y, int w, int h, float cellSize, float depth, uint32_t seed, int octaves) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            if (IsKey(xx, yy)) continue;
            // Noise is looked up by canvas position, so adjoining rectangles with the same
            // settings continue the pattern without a seam.
            const float n = ValueNoise(float(xx), float(yy), cellSize, seed, octaves);
            Set(xx, yy, Shade(Get(xx, yy), 1.0f - depth + depth * 2.0f * n));
        }
}

void Canvas::Vignette(float strength) {
    const float cx = width_ * 0.5f, cy = height_ * 0.5f;
    const float norm = cx * cx + cy * cy;
    if (norm <= 0.0f) return;
    for (int yy = 0; yy < height_; ++yy)
        for (int xx = 0; xx < width_; ++xx) {
            if (IsKey(xx, yy)) continue;
            const float dx = xx + 0.5f - cx, dy = yy + 0.5f - cy;
            // t is the squared distance relative to the corner's. Squaring it again keeps the
            // middle nearly unchanged: halfway out, t * t is 0.0625, so strength 0.8 darkens by
            // only 5 percent.
            const float t = (dx * dx + dy * dy) / norm;
            Set(xx, yy, Shade(Get(xx, yy), 1.0f - strength * t * t));
        }
}

std::vector<uint8_t> EncodeBmp(const Canvas& source) {
    Canvas canvas = source;
    canvas.SealKey();
    const uint32_t w = uint32_t(canvas.width()), h = uint32_t(canvas.height());
    // Rows round up to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const uint32_t rowBytes = (w * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * h;
    std::vector<uint8_t> out;
    out.reserve(54 + dataBytes);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, 54 + dataBytes);
    PutLe32(out, 0);
    // The pixel offset lands at byte 10, where DecodeBmp looks for it; adding or removing a header
    // field would shift all the positions it reads.
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, w);
    PutLe32(out, h);  // positive: rows run bottom-up
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0);  // BI_RGB
    PutLe32(out, dataBytes);
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = int(h) - 1; y >= 0; --y) {
        for (int x = 0; x < int(w); ++x) {
            const Rgb c = canvas.Get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (uint32_t pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

bool DecodeBmp(const std::vector<uint8_t>& bytes, Canvas& canvas) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint32_t offset = GetLe32(bytes, 10);
    const int32_t w = int32_t(GetLe32(bytes, 18)), h = int32_t(GetLe32(bytes, 22));
    const uint16_t bits = uint16_t(bytes[28] | bytes[29] << 8);
    // A negative height, which BMP uses for top-down rows, is refused, as the loop below assumes
    // bottom-up order.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || bits != 24 || GetLe32(bytes, 30) != 0) return false;
    const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
    // Testing the offset first keeps the unsigned subtraction from wrapping. The check counts the
    // padding of every row, including the last.
    if (offset > bytes.size() || bytes.size() - offset < rowBytes * size_t(h)) return false;
    // The output is replaced only after all checks pass, so a failed decode leaves it unchanged.
    // Success also drops any key it had.
    canvas = Canvas(w, h);
    for (int y = 0; y < h; ++y) {
        const size_t row = offset + size_t(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const size_t at = row + size_t(x) * 3;
            canvas.Set(x, y, {bytes[at + 2], bytes[at + 1], bytes[at]});
        }
    }
    return true;
}

namespace {

struct JpegError {
    // This must stay the first member: libjpeg only knows the manager, and OnJpegError casts its
    // address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // The output lives here, not in locals, so a jump back cannot lose it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// libjpeg's default handler ends the process, and a replacement must not return, so control jumps
// back into EncodeJpeg.
void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void QuietJpegMessage(j_common_ptr) {}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality) {
    if (canvas.width() <= 0 || canvas.height() <= 0) return {};
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = QuietJpegMessage;
    // The jump target has to be set before the libjpeg calls that can fail. An error lands here
    // with a non-zero value; buffer may still be null, which free accepts.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(error.buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &error.buffer, &error.size);
    info.image_width = JDIMENSION(canvas.width());
    info.image_height = JDIMENSION(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the settings below come
    // after because this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    info.optimize_coding = FALSE;
    info.dct_method = JDCT_ISLOW;  // the exact integer transform: the same bytes everywhere
    info.write_JFIF_header = TRUE;
    jpeg_start_compress(&info, TRUE);
    const int rowBytes = canvas.width() * 3;
    while (info.next_scanline < info.image_height) {
        // The canvas has no row padding, so libjpeg can read its rows directly. The cast is needed
        // because the API takes a non-const pointer, though compression only reads from it.
        JSAMPROW row = const_cast<JSAMPROW>(canvas.pixels().data() + size_t(info.next_scanline) * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the remaining data and settles the buffer and its size, so the copy must
    // wait until after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The vector is created after the last libjpeg call, so a longjmp can never skip its
    // destructor.
    std::vector<uint8_t> out(error.buffer, error.buffer + error.size);
    std::free(error.buffer);
    return out;
}
