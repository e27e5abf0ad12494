// The natural food: for every food of pack_names.h a food.def and top views
// of the natural at kFoodPictures headings. The natural is drawn once, head
// up, on a large keyed canvas and then turned and reduced into each
// heading's square picture; the first picture's average colour is then
// brought onto the natural's listed colour (the fly match compares it), by
// one scale per channel that every heading shares.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "pack_canvas.h"
#include "pack_names.h"
#include "pack_registry.h"

namespace {

// The large canvas is 288 pixels a side (72 x 4), so each output pixel is decided by a 4 x 4 block
// of 16 samples. The drawing code works in fractions of the natural's length, so a change to
// either number rescales the drawings, but stroke widths must still survive the reduction.
constexpr int kFoodSide = 72;  // design pixels of every food picture (square)
constexpr int kSuper = 4;      // the large canvas is this many times finer
constexpr int kBig = kFoodSide * kSuper;
constexpr float kPi = 3.14159265f;

// Turns the head-up drawing by angleDegrees (clockwise on the screen: 90
// points the head to the right) and reduces it; a pixel is the natural's
// when at least half of its samples are.
Canvas TurnAndReduce(const Canvas& big, int angleDegrees) {
    Canvas out(kFoodSide, kFoodSide, kKeyMagenta);
    out.SetKey(kKeyMagenta);
    const float a = float(angleDegrees) * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float mid = kBig / 2.0f;
    for (int y = 0; y < kFoodSide; ++y) {
        for (int x = 0; x < kFoodSide; ++x) {
            int hits = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSuper; ++sy) {
                for (int sx = 0; sx < kSuper; ++sx) {
                    // The half moves each sample to the centre of its big pixel before the turn.
                    // At 0 degrees the first sample is 0.5 - 144 = -143.5, which comes back as
                    // floor(0.5) = 0, so an unturned drawing maps onto itself.
                    const float px = (x * kSuper + sx + 0.5f) - mid;
                    const float py = (y * kSuper + sy + 0.5f) - mid;
                    // Inverse turn: from the output back into the head-up drawing.
                    const int bx = int(std::floor(c * px + s * py + mid));
                    // At 90 degrees the cosine is about 0 and the sine 1, so a sample 140 pixels
                    // right of the centre reads row 144 - 140 = 4, near the head. That is why the
                    // head then points right.
                    const int by = int(std::floor(-s * px + c * py + mid));
                    // Turning the square brings samples from beyond its edges into the corners.
                    // They count as clear, and testing Inside first keeps IsKey and Get to
                    // coordinates on the canvas.
                    if (!big.Inside(bx, by) || big.IsKey(bx, by)) continue;
                    const Rgb p = big.Get(bx, by);
                    ++hits;
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            }
            // At least 8 of the 16 samples must hit, so the divisions below never divide by zero.
            // The sums hold only the hits, so an edge pixel takes the natural's own colour with no
            // key magenta mixed in.
            if (hits * 2 >= kSuper * kSuper)
                out.Set(x, y, Rgb{uint8_t(r / hits), uint8_t(g / hits), uint8_t(b / hits)});
        }
    }
    return out;
}

// The mean of the non-key pixels as the game measures it (5-6-5 channels).
void Average565(const Canvas& c, int& r5, int& g6, int& b5) {
    long sr = 0, sg = 0, sb = 0, n = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.IsKey(x, y)) continue;
            // Each pixel is cut to 5-6-5 before it is summed, not after, so the result is the mean
            // of the reduced values: red 0..31, green 0..63, blue 0..31.
            const uint16_t v = To565(c.Get(x, y));
            sr += v >> 11;
            sg += (v >> 5) & 63;
            sb += v & 31;
            ++n;
        }
    }
    // The division drops the fraction, so a mean of 12.9 is reported as 12; the correction in
    // WriteOneFood allows for this with its added halves. A picture with no visible pixel gives 0
    // for all three.
    r5 = n ? int(sr / n) : 0;
    g6 = n ? int(sg / n) : 0;
    b5 = n ? int(sb / n) : 0;
}

// Multiplies every non-key pixel's channels by the factors.
void ScaleColours(Canvas& c, float fr, float fg, float fb) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Key pixels must stay exactly the key colour, or the clear surround would become
            // visible.
            if (c.IsKey(x, y)) continue;
            const Rgb p = c.Get(x, y);
            // The range 1..254 keeps a bright pixel from being scaled into a colour made only of 0
            // and 255, such as pure magenta, which would make it clear.
            auto ch = [](uint8_t v, float f) { return uint8_t(std::clamp(int(std::lround(v * f)), 1, 254)); };
            c.Set(x, y, Rgb{ch(p.r, fr), ch(p.g, fg), ch(p.b, fb)});
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing helpers on the head-up canvas. Coordinates are fractions of the
// natural's length: u across (-0.5..0.5, right positive), v along (0 = the
// head end at the top, 1 = the tail end).

struct Pen {
    Canvas& big;
    float x0, y0, len;  // where v = 0 lies and how long the natural is in big pixels
    // Both axes are scaled by the same length, so shapes keep their proportions. With the pen
    // DrawNatural sets up, u = 0 is column 144 and v = 0 is row 5.76.
    float X(float u) const { return kBig / 2.0f + u * len; }
    float Y(float v) const { return y0 + v * len; }
    void Ellipse(float u, float v, float ru, float rv, Rgb c) const {
        big.FillEllipse(X(u), Y(v), ru * len, rv * len, c);
    }
    // The width is a fraction of the length too: 0.008 is about 2.2 big pixels, little more than
    // half of the 4 that make one output pixel. Much thinner lines would tend to be dropped by the
    // half-of-the-samples rule in TurnAndReduce.
    void Stroke(float u0, float v0, float u1, float v1, float w, Rgb c) const {
        big.Line(X(u0), Y(v0), X(u1), Y(v1), c, std::max(1.0f, w * len));
    }
    // A leg of two joints, mirrored on both sides.
    void Legs(float v, float u1, float v1, float u2, float v2, float w, Rgb c) const {
        // Both legs start on the centre line, go out to the knee at (u1, v1) and on to the foot at
        // (u2, v2), the lower joint at 0.8 of the width. A body painted afterwards hides the
        // roots; legs painted after the body run across it.
        for (float side : {-1.0f, 1.0f}) {
            Stroke(0.0f, v, side * u1, v1, w, c);
            Stroke(side * u1, v1, side * u2, v2, w * 0.8f, c);
        }
    }
    // A tapering body of segments from v0 to v1, widest rw (half width) at vmax.
    void Body(float v0, float v1, float rw, float vmax, Rgb c, Rgb ring, int segments) const {
        // The body is 61 overlapping ellipses; each is 1.5 steps high either way, so no gaps open
        // between them.
        const int steps = 60;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / steps;
            const float v = v0 + (v1 - v0) * t;
            // This is 0 at either end and 1 at vmax, which is a position on the natural, not a
            // fraction of the body. The 0.001 floor avoids dividing by zero when vmax equals an
            // end.
            const float rel =
                v < vmax ? (v - v0) / std::max(0.001f, vmax - v0) : (v1 - v) / std::max(0.001f, v1 - vmax);
            // The ends keep 0.35 of the full half width and the square root rounds the sides. For
            // DrawLarva, with rw 0.09, the ends are 0.0315, halfway to vmax is about 0.073 and
            // vmax itself is 0.09.
            const float r = rw * (0.35f + 0.65f * std::sqrt(std::clamp(rel, 0.0f, 1.0f)));
            Ellipse(0.0f, v, r, (v1 - v0) / steps * 1.5f, c);
        }
        // The ring lines divide the body into the given number of segments, so 9 segments need 8
        // lines and 1 needs none. The width formula must match the one above, since the 0.9 below
        // is what keeps the lines inside the outline.
        for (int k = 1; k < segments; ++k) {
            const float v = v0 + (v1 - v0) * float(k) / segments;
            const float rel =
                v < vmax ? (v - v0) / std::max(0.001f, vmax - v0) : (v1 - v) / std::max(0.001f, v1 - vmax);
            const float r = rw * (0.35f + 0.65f * std::sqrt(std::clamp(rel, 0.0f, 1.0f)));
            Stroke(-r * 0.9f, v, r * 0.9f, v, 0.008f, ring);
        }
    }
};

void Speckle(Canvas& big, Rgb c, float density, uint32_t seed) {
    PackRandom rnd(seed);
    // The density sets how many spots are tried, not how many appear: 0.5 gives 288 x 288 x 0.5 /
    // 40, cut to 1036 tries, and those whose centre falls on a key pixel are skipped.
    const int n = int(kBig * kBig * density / 40.0f);
    for (int i = 0; i < n; ++i) {
        const int x = rnd.Range(0, kBig - 1), y = rnd.Range(0, kBig - 1);
        if (big.IsKey(x, y)) continue;
        big.FillCircle(float(x), float(y), 2.5f, c);
    }
}

Rgb Tone(Rgb c, float f) {
    return Shade(c, f);
}

// As in the other drawing functions, later shapes cover earlier ones. The body comes after the
// tails, legs and wings because it hides where they join: the wing roots lie at u = 0.03, inside
// the body's edge.
void DrawMayflyDun(const Pen& p, Rgb body, Rgb wing) {
    // Tails, spread wings, body, legs.
    p.Stroke(0.0f, 0.62f, -0.12f, 0.98f, 0.008f, Tone(body, 0.7f));
    p.Stroke(0.0f, 0.62f, 0.0f, 1.0f, 0.008f, Tone(body, 0.7f));
    p.Stroke(0.0f, 0.62f, 0.12f, 0.98f, 0.008f, Tone(body, 0.7f));
    p.Legs(0.22f, 0.16f, 0.12f, 0.22f, 0.06f, 0.012f, Tone(body, 0.8f));
    p.Legs(0.28f, 0.18f, 0.32f, 0.24f, 0.40f, 0.012f, Tone(body, 0.8f));
    // Polygon corners are cut to whole big pixels, which moves them by less than a quarter of an
    // output pixel.
    p.big.FillPolygon({{int(p.X(-0.03f)), int(p.Y(0.2f))},
                       {int(p.X(-0.36f)), int(p.Y(0.26f))},
                       {int(p.X(-0.32f)), int(p.Y(0.44f))},
                       {int(p.X(-0.03f)), int(p.Y(0.36f))}},
                      wing);
    p.big.FillPolygon({{int(p.X(0.03f)), int(p.Y(0.2f))},
                       {int(p.X(0.36f)), int(p.Y(0.26f))},
                       {int(p.X(0.32f)), int(p.Y(0.44f))},
                       {int(p.X(0.03f)), int(p.Y(0.36f))}},
                      wing);
    p.Body(0.06f, 0.64f, 0.06f, 0.22f, body, Tone(body, 0.8f), 9);
    p.Ellipse(0.0f, 0.07f, 0.05f, 0.04f, Tone(body, 0.6f));
}

// The two bodies overlap between v = 0.45 and 0.55. The shuck is painted first, so the insect
// seems to be climbing out of it.
void DrawEmerger(const Pen& p, Rgb body, Rgb shuck) {
    p.Body(0.45f, 0.95f, 0.05f, 0.5f, shuck, Tone(shuck, 0.8f), 6);  // the trailing shuck
    p.Body(0.05f, 0.55f, 0.07f, 0.25f, body, Tone(body, 0.75f), 7);
    p.Ellipse(-0.06f, 0.2f, 0.08f, 0.09f, Tone(body, 0.55f));  // crumpled wing
    p.Ellipse(0.06f, 0.22f, 0.07f, 0.08f, Tone(body, 0.6f));
    p.Legs(0.2f, 0.12f, 0.2f, 0.16f, 0.3f, 0.012f, Tone(body, 0.7f));
}

// Serves both the mayfly and the stonefly nymph. The stout factor widens the body, wing case and
// leg strokes but leaves the leg positions, tails and eyes alone: at 1.5 the body's half width
// goes from 0.08 to 0.12.
void DrawNymph(const Pen& p, Rgb body, bool twoTails, float stout) {
    const Rgb dark = Tone(body, 0.65f);
    if (twoTails) {
        p.Stroke(0.0f, 0.8f, -0.1f, 1.0f, 0.012f, dark);
        p.Stroke(0.0f, 0.8f, 0.1f, 1.0f, 0.012f, dark);
    } else {
        for (float u : {-0.1f, 0.0f, 0.1f}) p.Stroke(0.0f, 0.78f, u, 0.99f, 0.01f, dark);
    }
    p.Legs(0.2f, 0.2f, 0.12f, 0.28f, 0.04f, 0.018f * stout, dark);
    p.Legs(0.26f, 0.22f, 0.26f, 0.3f, 0.26f, 0.018f * stout, dark);
    p.Legs(0.32f, 0.2f, 0.4f, 0.26f, 0.5f, 0.018f * stout, dark);
    p.Body(0.05f, 0.82f, 0.08f * stout, 0.3f, body, dark, 10);
    p.Ellipse(0.0f, 0.28f, 0.07f * stout, 0.09f, Tone(body, 0.5f));  // wing case
    p.Ellipse(-0.04f, 0.07f, 0.025f, 0.02f, Tone(body, 0.3f));       // eyes
    p.Ellipse(0.04f, 0.07f, 0.025f, 0.02f, Tone(body, 0.3f));
    p.Stroke(-0.03f, 0.05f, -0.14f, 0.0f, 0.008f, dark);  // antennae
    p.Stroke(0.03f, 0.05f, 0.14f, 0.0f, 0.008f, dark);
}

// There is no Body call here: the folded wing covers nearly the whole insect from above, so the
// food's listed colour goes to the wing.
void DrawCaddis(const Pen& p, Rgb wing) {
    p.Stroke(-0.02f, 0.05f, -0.2f, -0.0f, 0.008f, Tone(wing, 0.6f));  // long antennae
    p.Stroke(0.02f, 0.05f, 0.2f, -0.0f, 0.008f, Tone(wing, 0.6f));
    p.Legs(0.2f, 0.16f, 0.18f, 0.22f, 0.28f, 0.012f, Tone(wing, 0.7f));
    // Tent wing: a long teardrop.
    p.big.FillPolygon({{int(p.X(0.0f)), int(p.Y(0.1f))},
                       {int(p.X(0.11f)), int(p.Y(0.3f))},
                       {int(p.X(0.13f)), int(p.Y(0.85f))},
                       {int(p.X(0.0f)), int(p.Y(0.98f))},
                       {int(p.X(-0.13f)), int(p.Y(0.85f))},
                       {int(p.X(-0.11f)), int(p.Y(0.3f))}},
                      wing);
    p.Stroke(0.0f, 0.2f, 0.0f, 0.95f, 0.01f, Tone(wing, 0.75f));
    p.Ellipse(0.0f, 0.1f, 0.05f, 0.05f, Tone(wing, 0.6f));
}

// DrawNatural also uses this shape for a type key it does not recognise.
void DrawLarva(const Pen& p, Rgb body) {
    p.Legs(0.14f, 0.1f, 0.1f, 0.14f, 0.06f, 0.014f, Tone(body, 0.4f));
    p.Body(0.08f, 0.95f, 0.09f, 0.55f, body, Tone(body, 0.8f), 11);
    p.Ellipse(0.0f, 0.1f, 0.06f, 0.06f, Tone(body, 0.35f));  // dark head
}

void DrawMidge(const Pen& p, Rgb body) {
    const Rgb wing = Mix(body, Rgb{200, 205, 210}, 0.45f);
    p.big.FillPolygon({{int(p.X(-0.02f)), int(p.Y(0.25f))},
                       {int(p.X(-0.34f)), int(p.Y(0.6f))},
                       {int(p.X(-0.2f)), int(p.Y(0.7f))},
                       {int(p.X(-0.02f)), int(p.Y(0.34f))}},
                      wing);
    p.big.FillPolygon({{int(p.X(0.02f)), int(p.Y(0.25f))},
                       {int(p.X(0.34f)), int(p.Y(0.6f))},
                       {int(p.X(0.2f)), int(p.Y(0.7f))},
                       {int(p.X(0.02f)), int(p.Y(0.34f))}},
                      wing);
    p.Legs(0.22f, 0.2f, 0.12f, 0.3f, 0.05f, 0.014f, Tone(body, 0.8f));
    // The rings use a factor above 1, so they stand out lighter than the body instead of darker;
    // DrawPupa does the same.
    p.Body(0.12f, 0.9f, 0.07f, 0.3f, body, Tone(body, 1.4f), 8);
    p.Ellipse(0.0f, 0.14f, 0.07f, 0.06f, Tone(body, 0.9f));
}

void DrawPupa(const Pen& p, Rgb body) {
    p.Body(0.12f, 0.95f, 0.08f, 0.25f, body, Tone(body, 1.35f), 9);
    p.Ellipse(0.0f, 0.14f, 0.1f, 0.08f, Tone(body, 0.7f));
    // The tufts fan out from the head, the outer ones running from u = 0.03 to 0.096. Their
    // near-white is fixed, yet they still count in the average and are scaled with everything else
    // in WriteOneFood.
    for (float u : {-0.06f, 0.0f, 0.06f})
        p.Stroke(u * 0.5f, 0.08f, u * 1.6f, 0.01f, 0.02f, Rgb{235, 235, 230});
}

void DrawStonefly(const Pen& p, Rgb body) {
    const Rgb wing = Mix(body, Rgb{150, 140, 110}, 0.5f);
    p.Stroke(-0.02f, 0.04f, -0.14f, -0.0f, 0.01f, Tone(body, 0.6f));
    p.Stroke(0.02f, 0.04f, 0.14f, -0.0f, 0.01f, Tone(body, 0.6f));
    p.Legs(0.16f, 0.18f, 0.1f, 0.26f, 0.04f, 0.016f, Tone(body, 0.6f));
    p.Legs(0.26f, 0.2f, 0.3f, 0.28f, 0.36f, 0.016f, Tone(body, 0.6f));
    p.Stroke(0.0f, 0.88f, -0.08f, 1.0f, 0.012f, Tone(body, 0.7f));
    p.Stroke(0.0f, 0.88f, 0.08f, 1.0f, 0.012f, Tone(body, 0.7f));
    p.Body(0.05f, 0.9f, 0.08f, 0.3f, body, Tone(body, 0.8f), 10);
    // The two wings overlap from u = -0.03 to 0.03. The right one is painted second and slightly
    // darker, which makes the fold between them visible.
    p.Ellipse(-0.04f, 0.55f, 0.07f, 0.36f, wing);  // wings folded flat over the back
    p.Ellipse(0.04f, 0.55f, 0.07f, 0.36f, Tone(wing, 0.9f));
    p.Ellipse(0.0f, 0.08f, 0.07f, 0.05f, Tone(body, 0.75f));
}

void DrawHopper(const Pen& p, Rgb body) {
    const Rgb leg = Tone(body, 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        // The hind legs are stroked by hand because Legs starts at the centre line and thins the
        // second joint only to 0.8; these start at the body's side and go from 0.05 to 0.03.
        p.Stroke(side * 0.06f, 0.35f, side * 0.22f, 0.5f, 0.05f, leg);  // big hind legs
        p.Stroke(side * 0.22f, 0.5f, side * 0.12f, 0.95f, 0.03f, leg);
    }
    p.Legs(0.2f, 0.14f, 0.16f, 0.18f, 0.06f, 0.015f, leg);
    p.Body(0.06f, 0.9f, 0.11f, 0.4f, body, Tone(body, 0.85f), 8);
    p.Ellipse(0.0f, 0.55f, 0.09f, 0.3f, Tone(body, 0.85f));  // folded wings
    p.Ellipse(0.0f, 0.12f, 0.09f, 0.08f, Tone(body, 1.1f));
    p.Ellipse(-0.06f, 0.08f, 0.025f, 0.025f, Tone(body, 0.4f));
    p.Ellipse(0.06f, 0.08f, 0.025f, 0.025f, Tone(body, 0.4f));
}

void DrawAnt(const Pen& p, Rgb body) {
    p.Legs(0.32f, 0.2f, 0.2f, 0.3f, 0.08f, 0.018f, body);
    p.Legs(0.36f, 0.24f, 0.38f, 0.32f, 0.4f, 0.018f, body);
    p.Legs(0.38f, 0.2f, 0.56f, 0.26f, 0.7f, 0.018f, body);
    p.Stroke(-0.03f, 0.1f, -0.14f, 0.0f, 0.012f, body);
    p.Stroke(0.03f, 0.1f, 0.14f, 0.0f, 0.012f, body);
    // Three separate ellipses stand in for Body. They end at v = 0.21 and 0.46 and the next ones
    // begin at 0.24 and 0.48, which leaves narrow clear gaps at the neck and waist.
    p.Ellipse(0.0f, 0.14f, 0.07f, 0.07f, body);
    p.Ellipse(0.0f, 0.35f, 0.05f, 0.11f, body);
    p.Ellipse(0.0f, 0.7f, 0.14f, 0.22f, body);
    p.Ellipse(-0.04f, 0.64f, 0.04f, 0.07f, Tone(body, 2.2f));  // shine on the gaster
}

void DrawBeetle(const Pen& p, Rgb body) {
    p.Legs(0.3f, 0.28f, 0.2f, 0.36f, 0.12f, 0.02f, Tone(body, 0.8f));
    p.Legs(0.45f, 0.32f, 0.48f, 0.38f, 0.56f, 0.02f, Tone(body, 0.8f));
    p.Legs(0.55f, 0.28f, 0.7f, 0.34f, 0.82f, 0.02f, Tone(body, 0.8f));
    p.Ellipse(0.0f, 0.15f, 0.1f, 0.08f, Tone(body, 0.9f));
    p.Ellipse(0.0f, 0.55f, 0.24f, 0.36f, body);
    p.Stroke(0.0f, 0.22f, 0.0f, 0.9f, 0.012f, Tone(body, 0.5f));
    p.Ellipse(-0.1f, 0.45f, 0.05f, 0.14f, Tone(body, 1.8f));  // shell highlight
}

void DrawScud(const Pen& p, Rgb body) {
    for (int k = 0; k < 7; ++k) {
        const float v = 0.2f + 0.1f * k;
        // The knees lie at u = 0.16, just outside the body's greatest half width of 0.14, so the
        // body painted next covers all but the outer part of the seven pairs.
        p.Legs(v, 0.16f, v + 0.02f, 0.22f, v + 0.06f, 0.01f, Tone(body, 0.8f));
    }
    p.Body(0.05f, 0.95f, 0.14f, 0.45f, body, Tone(body, 0.75f), 11);
    p.Stroke(0.0f, 0.1f, 0.0f, 0.9f, 0.02f, Tone(body, 1.25f));  // the pale back line
    p.Stroke(-0.03f, 0.06f, -0.18f, -0.0f, 0.01f, Tone(body, 0.7f));
    p.Stroke(0.03f, 0.06f, 0.18f, -0.0f, 0.01f, Tone(body, 0.7f));
}

void DrawDamselNymph(const Pen& p, Rgb body) {
    const Rgb gill = Mix(body, Rgb{200, 200, 150}, 0.3f);
    p.Ellipse(-0.05f, 0.9f, 0.03f, 0.09f, gill);  // three leaf gills
    p.Ellipse(0.0f, 0.92f, 0.03f, 0.09f, gill);
    p.Ellipse(0.05f, 0.9f, 0.03f, 0.09f, gill);
    p.Legs(0.2f, 0.18f, 0.14f, 0.26f, 0.1f, 0.012f, Tone(body, 0.7f));
    p.Legs(0.26f, 0.2f, 0.3f, 0.28f, 0.36f, 0.012f, Tone(body, 0.7f));
    p.Body(0.05f, 0.84f, 0.05f, 0.25f, body, Tone(body, 0.8f), 11);
    p.Ellipse(-0.06f, 0.07f, 0.035f, 0.035f, Tone(body, 0.4f));
    p.Ellipse(0.06f, 0.07f, 0.035f, 0.035f, Tone(body, 0.4f));
}

void DrawDamselfly(const Pen& p, Rgb body) {
    const Rgb wing = Rgb{175, 190, 200};
    p.Ellipse(0.0f, 0.33f, 0.04f, 0.2f, wing);  // wings folded along the back
    // The body's half width of 0.025 is less than the wing's 0.04, so it must come after the wing
    // and leaves a pale strip on each side.
    p.Body(0.1f, 1.0f, 0.025f, 0.2f, body, Rgb{20, 20, 30}, 10);
    p.Ellipse(0.0f, 0.16f, 0.05f, 0.07f, Tone(body, 0.8f));
    p.Ellipse(-0.06f, 0.07f, 0.04f, 0.035f, Tone(body, 0.6f));
    p.Ellipse(0.06f, 0.07f, 0.04f, 0.035f, Tone(body, 0.6f));
    p.Legs(0.18f, 0.08f, 0.14f, 0.1f, 0.1f, 0.01f, Rgb{30, 30, 30});
}

void DrawLeech(const Pen& p, Rgb body) {
    const int steps = 80;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        // The centre line swings through 1.3 waves from head to tail, up to 0.09 of the length to
        // either side.
        const float u = 0.09f * std::sin(t * 2.0f * kPi * 1.3f);
        // The half width is about 0.033 at the head and 0.086 in the middle. The last factor grows
        // towards the tail, which puts the widest part a little behind the middle.
        const float r = 0.03f + 0.07f * std::sin(std::clamp(t, 0.02f, 0.98f) * kPi) * (0.6f + 0.4f * t);
        p.Ellipse(u, 0.03f + t * 0.94f, r, 0.02f, body);
    }
}

void DrawSmallFish(const Pen& p, Rgb back, Rgb side, bool sculpin) {
    // Tail fin, pectoral fins, body from above; a sculpin has a broad flat head.
    p.big.FillPolygon({{int(p.X(0.0f)), int(p.Y(0.82f))},
                       {int(p.X(-0.09f)), int(p.Y(1.0f))},
                       {int(p.X(0.09f)), int(p.Y(1.0f))}},
                      Tone(side, 0.8f));
    const float pec = sculpin ? 0.22f : 0.1f;
    p.Stroke(-0.05f, 0.25f, -pec, 0.36f, sculpin ? 0.07f : 0.03f, Tone(side, 0.85f));
    p.Stroke(0.05f, 0.25f, pec, 0.36f, sculpin ? 0.07f : 0.03f, Tone(side, 0.85f));
    const int steps = 70;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        const float headW = sculpin ? 0.13f : 0.075f;
        // The two halves meet at t = 0.25, where both give exactly headW. Behind that the width
        // falls in a straight line and would reach 0 at the tail, so the minimum widths below keep
        // a thin tail stem.
        const float r = t < 0.25f ? headW * (0.55f + 1.8f * t) : headW * (1.0f - 0.8f * (t - 0.25f) / 0.6f);
        p.Ellipse(0.0f, 0.02f + t * 0.84f, std::max(0.015f, r), 0.02f, side);
        // The back is painted over the side within each step and is half as wide, which leaves the
        // side colour showing along both edges.
        p.Ellipse(0.0f, 0.02f + t * 0.84f, std::max(0.008f, r * 0.5f), 0.02f, back);
    }
    p.Ellipse(-0.045f, 0.08f, 0.018f, 0.018f, Rgb{20, 20, 20});
    p.Ellipse(0.045f, 0.08f, 0.018f, 0.018f, Rgb{20, 20, 20});
    if (sculpin) {
        // This has to follow the body, since Speckle skips key pixels and would find nothing to
        // mark on an empty canvas.
        Speckle(p.big, Tone(back, 0.55f), 0.5f, 77);
    } else {
        p.Stroke(0.0f, 0.15f, 0.0f, 0.84f, 0.012f, Tone(back, 0.6f));
    }
}

// The natural, head up, filling its length from top to bottom.
Canvas DrawNatural(const FoodFacts& f) {
    Canvas big(kBig, kBig, kKeyMagenta);
    big.SetKey(kKeyMagenta);
    // The natural runs from row 5.76 to row 282.24, so its middle is at row 144. That is the point
    // TurnAndReduce turns about, which keeps the natural centred at every heading.
    Pen p{big, 0.0f, kBig * 0.02f, kBig * 0.96f};
    // The key is compared exactly, capitals included, and must match the spelling in the chain
    // below; any other key falls through to the larva.
    const std::string_view t = f.typeKey;
    const Rgb c = f.colour;
    if (t == "MAYFLY")
        DrawMayflyDun(p, c, Mix(c, Rgb{185, 190, 200}, 0.6f));
    else if (t == "MAYFLY_EMERGER")
        DrawEmerger(p, c, Mix(c, Rgb{210, 200, 170}, 0.5f));
    else if (t == "MAYFLY_NYMPH")
        DrawNymph(p, c, false, 1.0f);
    else if (t == "STONEFLY_NYMPH")
        DrawNymph(p, c, true, 1.5f);
    else if (t == "CADDIS")
        DrawCaddis(p, c);
    else if (t == "CADDIS_LARVAE")
        DrawLarva(p, c);
    else if (t == "MIDGE")
        DrawMidge(p, c);
    else if (t == "MIDGE_EMERGER")
        DrawPupa(p, c);
    else if (t == "STONEFLY")
        DrawStonefly(p, c);
    else if (t == "HOPPER")
        DrawHopper(p, c);
    else if (t == "ANT")
        DrawAnt(p, c);
    else if (t == "BEETLE")
        DrawBeetle(p, c);
    else if (t == "SCUD")
        DrawScud(p, c);
    else if (t == "DAMSELFLY_NYMPH")
        DrawDamselNymph(p, c);
    else if (t == "DAMSELFLY")
        DrawDamselfly(p, c);
    else if (t == "LEECH")
        DrawLeech(p, c);
    else if (t == "MINNOW")
        DrawSmallFish(p, Tone(c, 0.6f), c, false);
    else if (t == "SCULPIN")
        DrawSmallFish(p, Tone(c, 0.8f), c, true);
    else
        DrawLarva(p, c);
    // A little texture so the natural does not look flat.
    big.Mottle(0, 0, kBig, kBig, 18.0f, 0.08f, SeedOf(f.folder));
    return big;
}

// Rounds to two decimals and keeps trailing zeros, so 0.5 becomes "0.50".
std::string Decimal2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string PictureName(int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "top%02d.bmp", index);
    return buf;
}

// The drawing is made once and each heading is turned from it, so the random texture turns with
// the insect instead of changing from picture to picture.
bool WriteOneFood(const PackContext& ctx, const FoodFacts& f) {
    const Canvas big = DrawNatural(f);
    const std::string folder = "food\\" + std::string(f.folder) + "\\";
    // One colour scale for every heading, found on the first (0-degree)
    // picture and refined until its average is the listed colour.
    float fr = 1.0f, fg = 1.0f, fb = 1.0f;
    const Canvas first = TurnAndReduce(big, 0);
    const uint16_t target = To565(f.colour);
    const int tr = target >> 11, tg = (target >> 5) & 63, tb = target & 31;
    for (int pass = 0; pass < 6; ++pass) {
        // Each pass scales a fresh copy of the first picture by the factors gathered so far.
        // Scaling the previous trial again would pile up rounding and clamping errors.
        Canvas trial = first;
        ScaleColours(trial, fr, fg, fb);
        int r5, g6, b5;
        Average565(trial, r5, g6, b5);
        // Green has 64 levels against 32 for the others, so it is compared at half precision: a
        // mean of 41 is accepted for a target of 40. If six passes do not reach the target, the
        // last factors are used as they are.
        if (r5 == tr && g6 / 2 == tg / 2 && b5 == tb) break;
        // The halves aim at the middle of a level, because the measured mean has lost its
        // fraction: a target of 16 and a mean of 12 give 16.5 / 12.5 = 1.32. The floor of 1 limits
        // the jump when a channel measures 0, and a factor never becomes 0.
        fr *= float(tr + 0.5f) / float(std::max(1, r5) + 0.5f);
        fg *= float(tg + 0.5f) / float(std::max(1, g6) + 0.5f);
        fb *= float(tb + 0.5f) / float(std::max(1, b5) + 0.5f);
    }
    std::string def;
    // This is a whole-number division, so the picture count should divide 360 evenly. A count of
    // 16 would give steps of 22 degrees, ending at 330 and leaving a gap of 30.
    const int step = 360 / kFoodPictures;
    for (int i = 0; i < kFoodPictures; ++i) {
        Canvas pic = i == 0 ? first : TurnAndReduce(big, i * step);
        ScaleColours(pic, fr, fg, fb);
        const std::string name = PictureName(i);
        if (!ctx.WriteBmp(folder + name, pic)) return PackFail("food", "cannot write " + folder + name);
        // The name is written without its folder, and each name is followed at once by its own
        // angle, the same clockwise angle that TurnAndReduce was given.
        def += "IMAGE NAME = " + name + "\n";
        def += "IMAGE ANGLE = " + std::to_string(i * step) + "\n";
    }
    def += "TYPE = " + std::string(f.typeKey) + "\n";
    def += "LENGTH = " + Decimal2(f.lengthInches) + "\n";
    def += "WIDTH = " + Decimal2(f.widthInches) + "\n";
    def += "HATCH INTENSITY = " + std::to_string(f.hatchIntensity) + "\n";
    def += "FEEDING INTENSITY = " + std::to_string(f.feedingIntensity) + "\n";
    def += "ANGLE MOTION = 10\n";
    // The std::string at the front is needed: without it the + would try to add two C strings,
    // which does not compile.
    def += std::string("VISIBLE = ") + (f.visible ? "Y" : "N") + "\n";
    def += "KICKING = 0\n";
    // The definition is written last, so a food whose pictures could not all be written gets no
    // food.def from this run.
    return ctx.WriteText(folder + "food.def", def);
}

// Stops at the first food that fails; the foods before it have already been written by then.
bool WriteFood(const PackContext& ctx) {
    for (const FoodFacts& f : kFoods) {
        if (!WriteOneFood(ctx, f)) return false;
    }
    return true;
}

}  // namespace

BROOKVANE_PACK_STEP(food, kPackPhasePictures, WriteFood);
