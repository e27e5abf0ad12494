#pragma once
// A 24-bit RGB picture in memory with the drawing the pack's art needs, and
// the writers of the two picture formats the game reads (24-bit BMP and
// baseline JPEG). Everything here is deterministic: the same calls give the
// same bytes on every run and every machine (no floating-point maths whose
// result depends on the library: noise and gradients use float only in
// simple arithmetic, and all randomness comes from PackRandom).
//
// Colour-keyed pictures: call SetKey(key) on a canvas filled with the key
// colour before drawing. From then on, blending onto a key pixel is
// all-or-nothing (coverage of at least one half paints the colour, less
// leaves the key), so smooth edges never leave a fringe tinted with the key
// colour; and the writers "seal" the key: any pixel that is not exactly the
// key but would turn into the key colour once the game converts it to
// 16-bit 5-6-5 is nudged so that it stays visible.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kKeyMagenta{255, 0, 255};  // key of sprites, buttons and banners
inline constexpr Rgb kKeyBlack{0, 0, 0};        // key of the bitmap fonts
inline constexpr int kPackJpegQuality = 90;

// a + (b - a) * t for t in 0..1 (clamped), per channel, rounded.
Rgb Mix(Rgb a, Rgb b, float t);
// Each channel multiplied by factor (clamped to 0..255): < 1 darker, > 1 lighter.
Rgb Shade(Rgb c, float factor);
// The colour as the game stores it: r*31/255, g*63/255, b*31/255 packed 5-6-5.
uint16_t To565(Rgb c);
// Relative luminance 0..1 (sRGB weights, no gamma), for contrast checks.
float Luma(Rgb c);

// The pack's own generator: xorshift-style, 32-bit, seeded explicitly. Give
// each picture its own seed (a constant or a hash of its name) so that
// adding a picture never changes another one.
class PackRandom {
  public:
    explicit PackRandom(uint32_t seed);
    uint32_t Next();
    int Range(int lo, int hi);  // lo..hi inclusive
    float Unit();               // 0 <= x < 1
  private:
    uint32_t state_;
};

// FNV-1a of a name, for seeds that follow a picture's file name.
uint32_t SeedOf(std::string_view name);

// Smooth value noise in 0..1 on a lattice of the given cell size (pixels),
// the same for the same (x, y, seed). Octaves add finer layers at half the
// size and half the weight each.
float ValueNoise(float x, float y, float cellSize, uint32_t seed, int octaves = 1);

struct Point {
    int x = 0, y = 0;
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill = {0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Rows top to bottom, 3 bytes (r, g, b) a pixel, no padding.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Outside the canvas Get returns black and Set does nothing.
    Rgb Get(int x, int y) const;
    void Set(int x, int y, Rgb c);
    // Paints c over the pixel with coverage alpha (0..1), key rule above.
    void Blend(int x, int y, Rgb c, float alpha);

    void SetKey(Rgb key);
    void ClearKey();
    bool keyed() const { return keyed_; }
    Rgb key() const { return key_; }
    // True when the pixel is exactly the key colour of a keyed canvas.
    bool IsKey(int x, int y) const;
    // Nudges near-key pixels as described above (the writers call it).
    void SealKey();

    // Shapes. Rectangles are clipped; w or h <= 0 draws nothing.
    void Fill(Rgb c);
    void FillRect(int x, int y, int w, int h, Rgb c);
    void BlendRect(int x, int y, int w, int h, Rgb c, float alpha);
    void FrameRect(int x, int y, int w, int h, Rgb c, int thickness = 1);
    // Rounded corners of the given radius, edges smoothed (key rule applies).
    void FillRoundRect(int x, int y, int w, int h, int radius, Rgb c);
    void FrameRoundRect(int x, int y, int w, int h, int radius, Rgb c, int thickness = 1);
    // Gradients from the first colour to the second across the rectangle.
    void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
    void HorizontalGradient(int x, int y, int w, int h, Rgb left, Rgb right);
    // A line of the given width with smoothed edges and round ends.
    void Line(float x0, float y0, float x1, float y1, Rgb c, float width = 1.0f);
    // Smoothed discs and rings; (cx, cy) may be fractional.
    void FillCircle(float cx, float cy, float radius, Rgb c);
    void FrameCircle(float cx, float cy, float radius, Rgb c, float thickness = 1.0f);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgb c);
    // A filled polygon (any simple or self-crossing outline, even-odd rule), hard edges.
    void FillPolygon(const std::vector<Point>& points, Rgb c);

    // Copies src with its top-left corner at (x, y), clipped.
    void Blit(const Canvas& src, int x, int y);
    // The same, skipping src's key pixels (src must be keyed).
    void BlitKeyed(const Canvas& src, int x, int y);
    // src stretched to w x h (bilinear) at (x, y).
    void BlitScaled(const Canvas& src, int x, int y, int w, int h);
    // A copy of the rectangle (clipped to the canvas).
    Canvas Crop(int x, int y, int w, int h) const;
    // A copy of the whole canvas stretched to w x h (bilinear).
    Canvas Scaled(int w, int h) const;

    // Texture helpers over a rectangle (key pixels are left alone).
    // Adds uniform noise of +-amount to each channel (the same for r, g, b).
    void AddNoise(int x, int y, int w, int h, int amount, uint32_t seed);
    // Multiplies each pixel by 1 - depth + depth * 2 * noise (noise in 0..1
    // from ValueNoise), giving a mottled look: depth 0.1 is subtle.
    void Mottle(int x, int y, int w, int h, float cellSize, float depth, uint32_t seed, int octaves = 3);
    // Darkens towards the edges of the canvas: strength 0..1 at the corners.
    void Vignette(float strength);

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    bool keyed_ = false;
    Rgb key_{};
};

// The canvas as a Windows BMP: 14-byte file header, 40-byte info header,
// 24 bits a pixel, uncompressed, rows bottom-up padded to 4 bytes, 2835
// pixels per metre. A keyed canvas is sealed first (on a copy).
std::vector<uint8_t> EncodeBmp(const Canvas& canvas);
// The canvas as a baseline 8-bit 3-component JPEG (4:2:0, no restart
// markers, no JFIF density, no comment) at the given quality. Empty on failure.
std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality = kPackJpegQuality);

// Reads back a 24-bit BMP written by EncodeBmp (for tests and for steps
// that build on another picture). False when the bytes are not such a file.
bool DecodeBmp(const std::vector<uint8_t>& bytes, Canvas& canvas);
