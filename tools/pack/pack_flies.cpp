// The stock flies: their pictures (right, left, hanging and enlarged), their
// fly.def files and the equipment seed that ties one on for a new angler.
//
// A fly is painted from its parts on a bare hook. A fly that imitates a
// natural then has its dressing recoloured, in the 5-6-5 steps the game
// sees, until the average colour of its right-facing picture equals the
// average colour of the natural's first picture (read from the food step's
// files) moved by the fly's colour shift, so that the fly match rates it
// as intended. The step runs after the food's files are written.
#include "pack_flies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/species.h"
#include "pack_canvas.h"
#include "pack_names.h"
#include "pack_registry.h"
#include "platform/effects.h"
#include "platform/surface.h"

namespace {

constexpr float kPi = 3.14159265f;
// The hook and the point redrawn over the dressing must share this colour. MatchAverage tells
// dressing from hook by comparing with the bare hook picture, so a point redrawn in another colour
// would count as dressing and be recoloured with it.
constexpr Rgb kMetal{72, 66, 60};

// ---------------------------------------------------------------------------
// Hooks

struct Bezier {
    // Four control points of a cubic curve. The curve starts at point 0 and ends at point 3;
    // points 1 and 2 only pull it towards them.
    float x0, y0, x1, y1, x2, y2, x3, y3;
    // Weights the control points with the cubic Bernstein terms, which add up to 1 for any t. At t
    // = 0 only a is left, so the result is exactly point 0, and at t = 1 it is exactly point 3.
    // Nothing clamps t here; ShankPointOf does that for its callers.
    void At(float t, float& x, float& y) const {
        const float u = 1.0f - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        x = a * x0 + b * x1 + c * x2 + d * x3;
        y = a * y0 + b * y1 + c * y2 + d * y3;
    }
};

// Shank (bend to eye), bend (shank to bottom) and point (bottom to tip).
struct HookCurves {
    // Both curves start at the same point, where the shank goes over into the bend. For each kind
    // the first pair of numbers of the two must stay equal, or the hook is drawn with a gap.
    Bezier shank, bend;
    float tipX, tipY;
    // Size of the side picture at scale 1. PaintFly multiplies it by the scale to make its canvas.
    int width, height;
};

// One table of control points in picture units, y growing downwards. The painter, the gap
// measurement and HookOf all read it, so changing a hook here moves the dressing, the written hook
// gap and the picture size together.
HookCurves CurvesOf(HookKind kind) {
    switch (kind) {
        case HookKind::Long:
            return {{30, 30, 60, 30, 100, 30, 128, 30}, {30, 30, 15, 30, 15, 56, 32, 56}, 46, 50, 148, 64};
        case HookKind::Curved:
            return {{32, 44, 40, 20, 80, 18, 102, 33}, {32, 44, 22, 52, 26, 61, 40, 58}, 53, 51, 128, 64};
        case HookKind::Standard:
            break;
    }
    // Standard stands after the switch so that the function returns a hook on every path, even for
    // a value outside the listed kinds.
    return {{34, 30, 56, 30, 80, 30, 100, 30}, {34, 30, 19, 30, 19, 56, 36, 56}, 50, 50, 128, 64};
}

// Draws the curve as 24 straight pieces, joining each point to the one before. Points are scaled
// first and then moved, so dx and dy are in canvas pixels, and width is in pixels too: callers
// multiply it by the scale themselves.
void StrokeBezier(Canvas& c, const Bezier& b, float s, float dx, float dy, Rgb colour, float width) {
    float px = 0, py = 0;
    b.At(0, px, py);
    for (int i = 1; i <= 24; ++i) {
        float x = 0, y = 0;
        b.At(float(i) / 24.0f, x, y);
        c.Line(px * s + dx, py * s + dy, x * s + dx, y * s + dy, colour, width);
        px = x;
        py = y;
    }
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// The painter: parts of a fly in side-picture units, drawn at a scale.

class FlyPainter {
  public:
    // Holds a reference to the canvas, which must outlive the painter. Random draws all come from
    // one generator started with the seed, so adding or removing a draw in one part changes the
    // draws of the parts painted after it.
    FlyPainter(Canvas& canvas, HookKind kind, float scale, uint32_t seed)
        : c_(canvas), kind_(kind), s_(scale), seed_(seed), rng_(seed) {}

    // t runs from 0 at the bend to 1 at the eye. Parts are placed by t and not by x, so the same
    // dressing code follows a straight or a curved shank.
    void Shank(float t, float& x, float& y) const { ShankPointOf(kind_, t, x, y); }

    // Width scales with the picture but never falls below one pixel: a 0.8 fibre is drawn 1 pixel
    // wide at scale 1 and 1.6 wide at scale 2.
    void Line(float x0, float y0, float x1, float y1, Rgb colour, float width) {
        c_.Line(x0 * s_, y0 * s_, x1 * s_, y1 * s_, colour, std::max(1.0f, width * s_));
    }
    void Ellipse(float cx, float cy, float rx, float ry, Rgb colour) {
        c_.FillEllipse(cx * s_, cy * s_, rx * s_, ry * s_, colour);
    }
    void Circle(float cx, float cy, float r, Rgb colour) { Ellipse(cx, cy, r, r, colour); }
    // The fill takes whole pixels, so corners are rounded after scaling, not before; at scale 2 a
    // corner at 10.3 lands on 21 rather than 20.
    void Polygon(const std::vector<std::pair<float, float>>& pts, Rgb colour) {
        std::vector<Point> p;
        for (const auto& [x, y] : pts) p.push_back({int(std::lround(x * s_)), int(std::lround(y * s_))});
        c_.FillPolygon(p, colour);
    }
    // Turns the generator's value into an offset around zero: 0.5 gives 0, and 0.75 with an amount
    // of 2 gives (0.75 - 0.5) * 2 * 2 = 1.
    float Jitter(float amount) { return (rng_.Unit() - 0.5f) * 2.0f * amount; }

    // A round body along the shank from t0 to t1, radius r0 to r1, shaded
    // as a tube; bands of the accent colour every `bands` (0: none).
    void Body(float t0, float t1, float r0, float r1, Rgb colour, Rgb accent, int bands, float bulge = 0) {
        // The body is a row of 41 overlapping circles. Each of the three passes runs the full
        // length before the next begins: rim, fill, then highlight. Doing all three per circle
        // would let the rim of each circle cover the fill of the one before it.
        const int steps = 40;
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i <= steps; ++i) {
                const float f = float(i) / steps;
                const float t = t0 + (t1 - t0) * f;
                float x = 0, y = 0;
                Shank(t, x, y);
                // The radius goes evenly from r0 to r1, and the bulge adds a half sine on top:
                // nothing at the two ends, the full amount in the middle.
                const float r = r0 + (r1 - r0) * f + bulge * std::sin(kPi * f);
                Rgb col = colour;
                // Each band is a pair of halves, body colour first and accent second. With 4
                // bands, f = 0.15 gives int(1.2) = 1, the accent, while f = 0.3 gives int(2.4) =
                // 2, the body colour again.
                if (bands > 0 && int(f * bands * 2) % 2 == 1) col = accent;
                if (pass == 0) Circle(x, y, r + 0.7f, Shade(col, 0.6f));
                if (pass == 1) Circle(x, y, r, col);
                if (pass == 2) Circle(x, y - r * 0.45f, r * 0.35f, Shade(col, 1.25f));
            }
        }
    }
    // Spiral turns of wire or floss over a body.
    void Rib(float t0, float t1, float r, Rgb colour, int turns, float width = 1.0f) {
        // Each turn sits in the middle of its equal share of the length, so none falls on the
        // ends. Five turns from 0.05 to 0.65 start at t = 0.11 and finish at 0.59.
        for (int i = 0; i < turns; ++i) {
            const float t = t0 + (t1 - t0) * (float(i) + 0.5f) / float(turns);
            float x = 0, y = 0;
            Shank(t, x, y);
            Line(x - r * 0.35f, y - r, x + r * 0.35f, y + r, colour, width);
        }
    }
    // Fibres fanning back from the bend.
    void TailFibres(float length, float spread, Rgb colour, int count, float rise = 0) {
        float x = 0, y = 0;
        Shank(0.0f, x, y);
        // The ends spread evenly from -spread / 2 to +spread / 2 around the rise. A positive rise
        // lifts the tail, since y grows downwards, and a negative one lets it droop. The max keeps
        // a single fibre from dividing by zero.
        for (int i = 0; i < count; ++i) {
            const float a = (float(i) / std::max(1, count - 1) - 0.5f) * spread;
            Line(x + 2, y, x - length, y - rise + a + Jitter(0.6f),
                 Mix(colour, {255, 255, 255}, Jitter(0.1f) + 0.1f), 0.9f);
        }
    }
    // A soft plume behind the bend (marabou, a trailing shuck).
    void Plume(float length, float thickness, Rgb colour) {
        float x = 0, y = 0;
        Shank(0.0f, x, y);
        // Fourteen ellipses run back from the bend and thin out on the way: the last one is 0.4 of
        // the given thickness. The strands drawn afterwards reach 3 units further, so the plume
        // ends in loose fibres.
        for (int i = 0; i < 14; ++i) {
            const float f = float(i) / 13.0f;
            Ellipse(x - length * f, y + Jitter(0.8f), 4.0f + length * 0.12f, thickness * (1.0f - 0.6f * f),
                    Mix(colour, Shade(colour, 0.7f), rng_.Unit() * 0.5f));
        }
        for (int i = 0; i < 10; ++i)
            Line(x, y + Jitter(thickness * 0.5f), x - length - 3, y + Jitter(thickness), Shade(colour, 0.8f),
                 0.9f);
    }
    // Two upright wings standing at t.
    void UprightWings(float t, float height, Rgb colour, float lean = 4) {
        float x = 0, y = 0;
        Shank(t, x, y);
        // The far wing goes first and the near one, shifted forward and slightly shorter, partly
        // covers it. That order is what makes the two read as a pair.
        Ellipse(x - 1 + lean * 0.5f, y - height * 0.5f, height * 0.22f, height * 0.5f, Shade(colour, 0.8f));
        Ellipse(x + 2 + lean * 0.5f, y - height * 0.5f + 1, height * 0.2f, height * 0.46f, colour);
        Line(x + 2, y - height * 0.9f, x + 1, y - 1, Shade(colour, 0.65f), 0.8f);
    }
    // A collar of hackle fibres around the shank at t.
    void Collar(float t, float radius, Rgb colour, int count, float sweep = 0) {
        float x = 0, y = 0;
        Shank(t, x, y);
        for (int i = 0; i < count; ++i) {
            // Goes once around the circle, starting straight down, with a little random angle so
            // that the fibres do not look like spokes.
            const float a = kPi * 0.5f + (float(i) / count) * 2.0f * kPi + Jitter(0.2f);
            const float len = radius * (0.75f + 0.25f * rng_.Unit());
            // The width of the ring is squeezed to 0.35 because the collar is seen edge on. Sweep
            // moves the tips back by a share of the fibre's own length, so long fibres lean
            // further than short ones.
            const float ex = x + std::cos(a) * len * 0.35f - sweep * len;
            const float ey = y + std::sin(a) * len;
            Line(x, y, ex, ey, Mix(colour, Shade(colour, 0.6f), rng_.Unit() * 0.6f), 0.8f);
        }
    }
    // Hackle wound along the body, short fibres standing out.
    void Palmer(float t0, float t1, float radius, Rgb colour, int count) {
        for (int i = 0; i < count; ++i) {
            const float t = t0 + (t1 - t0) * (float(i) + 0.5f) / float(count);
            float x = 0, y = 0;
            Shank(t, x, y);
            // Fibres alternate, even ones up and odd ones down, so the count is split between the
            // two sides of the body.
            const float up = (i % 2 == 0) ? -1.0f : 1.0f;
            const float len = radius * (0.7f + 0.3f * rng_.Unit());
            Line(x, y, x - 1.5f + Jitter(1.0f), y + up * len,
                 Mix(colour, Shade(colour, 0.6f), rng_.Unit() * 0.5f), 0.8f);
        }
    }
    // A wing lying back over the body (caddis, stonefly, hopper).
    void DownWing(float tFront, float backReach, float height, Rgb colour, bool hair) {
        float fx = 0, fy = 0, rx = 0, ry = 0;
        Shank(tFront, fx, fy);
        Shank(0.0f, rx, ry);
        // The rear edge is measured from the bend and not from the wing's root. On the standard
        // hook, with its bend at x = 34, a reach of 8 puts the tip at x = 26 wherever the wing is
        // tied in.
        const float ex = rx - backReach;
        Polygon({{fx + 2, fy - 2},
                 {fx - (fx - ex) * 0.3f, fy - height},
                 {ex + 4, ry - height * 0.8f},
                 {ex, ry - height * 0.35f},
                 {rx + 4, ry - 2}},
                colour);
        if (hair)
            for (int i = 0; i < 12; ++i) {
                const float f = float(i) / 11.0f;
                Line(fx, fy - 2 - height * 0.2f * f, ex + Jitter(2), ry - height * (0.3f + 0.5f * f),
                     Mix(colour, Shade(colour, 0.6f), rng_.Unit() * 0.7f), 0.8f);
            }
    }
    // The angle is counted from straight down, and larger values swing the leg back towards the
    // bend. Each further leg leans another 0.25 radians, so the legs fan out from one point 2
    // units below the shank.
    void Legs(float t, float length, Rgb colour, int count, float angle = 0.6f) {
        float x = 0, y = 0;
        Shank(t, x, y);
        for (int i = 0; i < count; ++i) {
            const float a = kPi * 0.5f + angle + float(i) * 0.25f;
            Line(x, y + 2, x + std::cos(a) * length, y + 2 + std::sin(a) * length, colour, 0.9f);
        }
    }
    // A fly without a bead gets nothing painted here, so styles can call this without asking
    // first. Any kind besides gold and copper takes the near-black colour.
    void Bead(FlyBead bead, float radius) {
        if (bead == FlyBead::None) return;
        const Rgb col = bead == FlyBead::Gold     ? Rgb{212, 170, 60}
                        : bead == FlyBead::Copper ? Rgb{190, 105, 60}
                                                  : Rgb{30, 30, 34};
        float x = 0, y = 0;
        Shank(1.0f, x, y);
        Circle(x + radius * 0.6f, y, radius, Shade(col, 0.7f));
        Circle(x + radius * 0.5f, y - 0.3f, radius * 0.8f, col);
        Circle(x + radius * 0.3f, y - radius * 0.4f, radius * 0.3f, Shade(col, 1.5f));
    }
    void Head(Rgb colour, float radius = 2.6f) {
        float x = 0, y = 0;
        Shank(1.0f, x, y);
        Circle(x - 1, y, radius, colour);
    }

    Canvas& c_;
    HookKind kind_;
    float s_;
    uint32_t seed_;
    PackRandom rng_;
};

// The choice of hook fixes more than the look: it sets the size of the pictures in PaintFly and
// the hook gap that WriteFly puts into fly.def. A style not listed gets the standard hook.
HookKind HookFor(FlyStyle style) {
    switch (style) {
        case FlyStyle::Larva:
        case FlyStyle::Scud:
        case FlyStyle::Worm:
            return HookKind::Curved;
        case FlyStyle::Stimulator:
        case FlyStyle::Hopper:
        case FlyStyle::StoneNymph:
        case FlyStyle::Streamer:
        case FlyStyle::Sculpin:
        case FlyStyle::Bugger:
        case FlyStyle::Damsel:
        case FlyStyle::Cricket:
            return HookKind::Long;
        default:
            return HookKind::Standard;
    }
}

// The dressing of one style, over the bare hook already painted.
void PaintDressing(FlyPainter& p, const FlySpec& f) {
    // Within each style the order of calls is the order of layers, and later parts cover earlier
    // ones. Tails and bodies therefore come before wings, collars and heads, and moving a call
    // changes what stays visible.
    const Rgb body = f.body, acc = f.accent, tail = f.tail, wing = f.wing, hackle = f.hackle;
    float x = 0, y = 0;
    switch (f.style) {
        case FlyStyle::Dry:
            p.TailFibres(22, 5, tail, 7, 1);
            p.Body(0.0f, 0.72f, 2.0f, 3.6f, body, acc, 0);
            p.Rib(0.05f, 0.65f, 3.0f, acc, 5, 0.8f);
            p.UprightWings(0.8f, 22, wing);
            p.Collar(0.82f, 13, hackle, 44);
            p.Head(Shade(body, 0.6f));
            break;
        case FlyStyle::Parachute:
            p.TailFibres(22, 5, tail, 7, 1);
            p.Body(0.0f, 0.75f, 2.0f, 3.8f, body, acc, 0);
            p.Rib(0.05f, 0.65f, 3.0f, acc, 5, 0.8f);
            p.Shank(0.78f, x, y);
            p.Line(x, y, x + 1, y - 22, wing, 4.5f);
            // The hackle lies flat around the post, 12 units above the shank. Seen from the side
            // it becomes an ellipse 14 units to each side but only 2.5 up and down.
            for (int i = 0; i < 36; ++i) {
                const float a = float(i) / 36.0f * 2 * kPi;
                p.Line(x + 1, y - 12, x + 1 + std::cos(a) * 14, y - 12 + std::sin(a) * 2.5f,
                       Mix(hackle, Shade(hackle, 0.6f), p.rng_.Unit() * 0.6f), 0.8f);
            }
            p.Head(Shade(body, 0.7f));
            break;
        case FlyStyle::Wulff:
            p.TailFibres(20, 6, tail, 9, 1);
            // The body is three pieces that meet at t = 0.25 and 0.5, with matching or nearly
            // matching radii at the joints. The outer two have a fixed green and the middle one
            // takes the accent; the spec's body colour is not read for this style.
            p.Body(0.0f, 0.25f, 2.4f, 3.2f, Rgb{70, 95, 55}, acc, 0);
            p.Body(0.25f, 0.5f, 3.2f, 3.3f, acc, acc, 0);
            p.Body(0.5f, 0.72f, 3.3f, 3.6f, Rgb{70, 95, 55}, acc, 0);
            p.UprightWings(0.8f, 24, wing, 2);
            p.Collar(0.83f, 13, hackle, 46);
            p.Head(Rgb{30, 30, 30});
            break;
        case FlyStyle::Caddis:
            p.Body(0.0f, 0.85f, 2.4f, 3.6f, body, acc, 0);
            p.Palmer(0.05f, 0.8f, 7, hackle, 16);
            p.DownWing(0.92f, 8, 11, wing, true);
            p.Shank(0.97f, x, y);
            p.Ellipse(x, y - 4, 3, 5, Shade(wing, 0.85f));
            break;
        case FlyStyle::Emerger:
            p.Plume(16, 3.5f, tail);
            p.Body(0.0f, 0.75f, 2.2f, 3.8f, body, acc, 4);
            p.Shank(0.82f, x, y);
            p.Ellipse(x, y - 6, 4.5f, 7, wing);
            p.Collar(0.88f, 6, hackle, 14, 0.2f);
            p.Head(Shade(body, 0.6f));
            break;
        case FlyStyle::Gnat:
            p.Body(0.0f, 0.9f, 2.6f, 3.6f, body, Rgb{30, 60, 40}, 0);
            p.Palmer(0.02f, 0.9f, 8, hackle, 22);
            p.Palmer(0.06f, 0.85f, 6, Rgb{230, 230, 230}, 10);
            p.Head(acc);
            break;
        case FlyStyle::Stimulator:
            p.TailFibres(14, 6, tail, 8, 2);
            p.Body(0.0f, 0.72f, 3.0f, 4.2f, body, acc, 0);
            p.Palmer(0.05f, 0.7f, 7, hackle, 14);
            p.DownWing(0.72f, 6, 11, wing, true);
            // This front piece is painted after the wing so that it covers the wing's root at t =
            // 0.72, where the rear body ends.
            p.Body(0.72f, 0.95f, 4.0f, 3.6f, Rgb{220, 130, 40}, acc, 0);
            p.Collar(0.85f, 10, Rgb{95, 95, 95}, 30);
            break;
        case FlyStyle::Hopper:
            p.Body(0.0f, 0.9f, 4.0f, 5.0f, body, acc, 6);
            p.DownWing(0.75f, 6, 10, wing, false);
            p.Shank(0.55f, x, y);
            // The kicking legs: thigh up and back, shin down to the bend.
            p.Line(x, y + 1, x - 22, y - 10, tail, 2.4f);
            // The shin must start where the thigh line ended, at x - 22 and y - 10; change the two
            // together or the leg comes apart.
            p.Line(x - 22, y - 10, x - 34, y + 4, Shade(tail, 0.8f), 1.6f);
            p.Shank(0.92f, x, y);
            p.Ellipse(x, y - 1, 6, 6, acc);
            p.Circle(x + 2, y - 2, 1.6f, Rgb{20, 20, 20});
            break;
        case FlyStyle::Ant:
            p.Shank(0.15f, x, y);
            p.Ellipse(x + 2, y - 1, 8, 6.5f, body);
            p.Ellipse(x + 1, y - 3, 3, 2, Shade(body, 2.2f));
            p.Collar(0.5f, 9, hackle, 20);
            p.Shank(0.82f, x, y);
            p.Ellipse(x, y - 1, 5.5f, 5, body);
            // Only an ant with a floating value of 0 gets these two turns of accent over its rear
            // lump.
            if (f.floating == 0) p.Rib(0.05f, 0.3f, 5, acc, 2, 1.2f);
            break;
        case FlyStyle::Beetle:
            p.Body(0.0f, 0.9f, 3.0f, 3.2f, body, acc, 0);
            p.Shank(0.45f, x, y);
            p.Ellipse(x, y - 4, 28, 6, Shade(body, 0.8f));
            p.Ellipse(x - 2, y - 7, 18, 2, Shade(body, 1.8f));
            p.Legs(0.5f, 10, Rgb{20, 20, 20}, 3);
            p.Shank(0.9f, x, y);
            p.Ellipse(x - 4, y - 10, 4, 2, wing);  // the sighting spot
            break;
        case FlyStyle::Cricket:
            p.Body(0.0f, 0.85f, 3.4f, 4.0f, body, acc, 0);
            p.DownWing(0.8f, 10, 10, wing, true);
            p.Shank(0.94f, x, y);
            p.Ellipse(x, y - 2, 6, 7, hackle);
            p.Line(x, y + 2, x - 26, y + 10, acc, 1.2f);
            break;
        case FlyStyle::Damsel:
            // A detached body reaching far back, wings spent over the shank.
            p.Shank(0.0f, x, y);
            // Ten small segments step back 2.6 and up 0.6 each, so the last lies 25.4 units behind
            // the bend and 7.4 above it. Segments 2, 5 and 8 take the accent.
            for (int i = 0; i < 10; ++i)
                p.Ellipse(x - 2 - i * 2.6f, y - 2 - i * 0.6f, 2.6f, 2.2f, i % 3 == 2 ? acc : body);
            p.Body(0.0f, 0.8f, 2.6f, 4.2f, body, acc, 5);
            p.Shank(0.7f, x, y);
            p.Ellipse(x - 6, y - 5, 16, 2.6f, wing);
            p.Ellipse(x - 4, y - 8, 14, 2.2f, Shade(wing, 0.85f));
            p.Collar(0.82f, 7, hackle, 14);
            p.Shank(0.95f, x, y);
            p.Circle(x - 1, y - 3, 3.6f, Rgb{30, 50, 110});
            break;
        case FlyStyle::Mosquito:
            p.TailFibres(16, 3, tail, 5);
            p.Body(0.0f, 0.75f, 1.6f, 2.4f, body, acc, 8);
            p.Shank(0.75f, x, y);
            p.Ellipse(x - 6, y - 6, 11, 2.2f, wing);
            p.Ellipse(x - 4, y - 8, 10, 1.8f, Shade(wing, 0.85f));
            p.Legs(0.8f, 16, hackle, 3, 0.3f);
            p.Collar(0.85f, 8, hackle, 16);
            break;
        case FlyStyle::Nymph:
            p.TailFibres(12, 3, tail, 5, -1);
            p.Body(0.0f, 0.55f, 2.0f, 3.4f, body, acc, 0);
            p.Rib(0.05f, 0.55f, 3.0f, acc, 6, 1.0f);
            // The thicker front part starts where the rear body stops and is painted after the
            // ribbing, so the last turn of wire does not show on top of it.
            p.Body(0.55f, 0.88f, 4.2f, 4.4f, Shade(body, 0.85f), acc, 0, 0.6f);
            p.Shank(0.72f, x, y);
            p.Ellipse(x, y - 3.5f, 7, 2.6f, wing);
            p.Legs(0.8f, 8, hackle, 3);
            p.Bead(f.bead, 4.2f);
            break;
        case FlyStyle::Larva:
            p.Body(0.0f, 0.85f, 2.8f, 3.6f, body, acc, 9);
            p.Shank(0.93f, x, y);
            p.Circle(x, y, 3.8f, hackle);
            p.Legs(0.95f, 5, hackle, 3, 0.2f);
            break;
        case FlyStyle::Scud:
            p.Body(0.0f, 0.88f, 3.4f, 4.4f, body, acc, 0, 1.0f);
            p.Rib(0.05f, 0.85f, 4.0f, Shade(acc, 1.3f), 7, 0.8f);
            for (int i = 0; i < 18; ++i) {
                float lx = 0, ly = 0;
                // Fibres are placed along the shank's curve and hang 9 units below it, so the
                // fringe follows the bent back instead of forming a straight line.
                p.Shank(0.08f + 0.8f * float(i) / 17.0f, lx, ly);
                p.Line(lx, ly + 3, lx - 2 + p.Jitter(1), ly + 9 + p.Jitter(1), hackle, 0.8f);
            }
            p.TailFibres(6, 2, tail, 3, -2);
            break;
        case FlyStyle::StoneNymph:
            p.Shank(0.0f, x, y);
            p.Line(x, y, x - 18, y - 5, tail, 1.3f);
            p.Line(x, y, x - 17, y + 5, tail, 1.3f);
            p.Body(0.0f, 0.5f, 3.0f, 4.4f, body, acc, 7);
            p.Body(0.5f, 0.9f, 5.0f, 4.6f, Shade(body, 0.9f), acc, 0);
            for (float t : {0.58f, 0.72f, 0.84f}) {
                float wx = 0, wy = 0;
                p.Shank(t, wx, wy);
                p.Ellipse(wx, wy - 4, 5, 2.2f, wing);
            }
            p.Legs(0.62f, 10, hackle, 3, 0.7f);
            p.Shank(1.0f, x, y);
            p.Line(x, y - 1, x + 12, y - 8, tail, 1.0f);
            p.Line(x, y, x + 13, y - 4, tail, 1.0f);
            break;
        case FlyStyle::MidgeLarva:
            p.Body(0.0f, 0.8f, 1.8f, 2.4f, body, acc, 0);
            p.Rib(0.04f, 0.8f, 2.4f, acc, 7, 0.9f);
            p.Bead(f.bead, 4.0f);
            break;
        case FlyStyle::Streamer: {
            // Belly and back of bucktail reaching well past the bend, eyes at the head.
            p.Shank(1.0f, x, y);
            float rx = 0, ry = 0;
            p.Shank(0.0f, rx, ry);
            p.Polygon({{x - 6, y}, {x - 24, y + 8}, {rx - 26, ry + 2}, {rx - 30, ry}, {x - 20, y + 1}}, body);
            p.Polygon(
                {{x - 6, y - 1}, {x - 24, y - 9}, {rx - 26, ry - 4}, {rx - 30, ry - 1}, {x - 20, y - 1}},
                wing);
            // Loose hairs over the two filled shapes hide their hard edges. Even ones take the
            // belly colour and odd ones the wing colour.
            for (int i = 0; i < 14; ++i)
                p.Line(x - 8, y + p.Jitter(3), rx - 28 + p.Jitter(3), ry + p.Jitter(4),
                       i % 2 ? Shade(wing, 1.2f) : Shade(body, 0.9f), 0.8f);
            p.Line(x - 20, y + 1, rx - 22, ry + 1, Rgb{220, 220, 230}, 0.8f);  // flash
            p.Circle(x - 4, y, 4.4f, Rgb{190, 190, 200});
            p.Circle(x - 4, y, 2.2f, acc);
            p.Circle(x - 3.4f, y - 0.4f, 1.0f, Rgb{20, 20, 20});
            break;
        }
        case FlyStyle::Sculpin: {
            float rx = 0, ry = 0;
            p.Shank(0.0f, rx, ry);
            // A strip of fur along the back, trailing behind.
            for (int i = 0; i < 22; ++i) {
                // The strip is laid from front to back, from 60 units ahead of the bend to 35
                // behind it, and thins from 3.4 to 1.8. The body painted next covers its lower
                // side.
                const float f2 = float(i) / 21.0f;
                p.Ellipse(rx + 60 - f2 * 95, ry - 3 + p.Jitter(0.7f), 6, 3.4f - 1.6f * f2,
                          Mix(wing, Shade(wing, 0.6f), p.rng_.Unit() * 0.7f));
            }
            p.Body(0.0f, 0.75f, 2.8f, 3.8f, hackle, acc, 0);
            // The broad head of clipped hair and the pectoral fins.
            p.Shank(0.88f, x, y);
            p.Ellipse(x, y - 1, 9, 8, body);
            p.Ellipse(x - 1, y - 4, 5, 3, Shade(body, 1.2f));
            p.Polygon({{x - 6, y + 2}, {x - 20, y + 10}, {x - 12, y + 2}}, acc);
            p.Circle(x + 4, y - 3, 1.4f, Rgb{20, 20, 20});
            break;
        }
        case FlyStyle::Bugger:
            p.Plume(30, 5, tail);
            p.Body(0.0f, 0.92f, 3.6f, 4.2f, body, acc, 0);
            p.Palmer(0.03f, 0.92f, 8, hackle, 22);
            p.Head(Shade(body, 0.7f), 3.0f);
            break;
        case FlyStyle::SoftHackle:
            p.Body(0.0f, 0.72f, 1.8f, 2.6f, body, acc, 0);
            p.Shank(0.74f, x, y);
            p.Circle(x + 1, y, 3.0f, Rgb{80, 70, 60});  // hare's thorax
            p.Collar(0.84f, 12, hackle, 20, 0.9f);
            p.Head(acc, 2.2f);
            break;
        case FlyStyle::Worm: {
            float rx = 0, ry = 0;
            p.Shank(0.0f, rx, ry);
            p.Shank(1.0f, x, y);
            for (int i = 0; i <= 40; ++i) {
                const float f2 = float(i) / 40.0f;
                // The worm runs past both ends of the hook, 22 units behind the bend and 20 beyond
                // the eye. On the curved hook that is from x = 10 to x = 122, inside the picture's
                // width of 128.
                const float wx = rx - 22 + (x + 20 - (rx - 22)) * f2;
                // The line from bend to eye carries one and a half waves, 3 units high. The sine
                // is zero at both ends, so the waves do not move the ends themselves.
                const float wy = ry + (y - ry) * f2 + 3 * std::sin(f2 * 3 * kPi);
                p.Circle(wx, wy, 2.6f, i % 6 == 0 ? acc : body);
            }
            p.Head(acc, 2.6f);
            break;
        }
        case FlyStyle::Egg:
            p.Shank(0.55f, x, y);
            p.Circle(x, y + 2, 13, body);
            p.Circle(x + 2, y + 3, 6, acc);
            p.Circle(x - 4, y - 4, 3, Shade(body, 1.15f));
            break;
    }
}

// The whole fly at a scale: the bare hook first, then the dressing.
void PaintFly(Canvas& canvas, Canvas* hookOnly, const FlySpec& f, float scale) {
    const HookKind kind = HookFor(f.style);
    const HookGeometry g = HookOf(kind);
    // The canvas starts as key colour throughout, so whatever stays unpainted is background. The
    // standard hook gives 128 by 64 at scale 1 and 256 by 128 at scale 2.
    canvas = Canvas(int(g.width * scale), int(g.height * scale), kKeyMagenta);
    canvas.SetKey(kKeyMagenta);
    PaintHook(canvas, kind, scale, 0, 0, kMetal);
    // The copy has to be taken between the hook and the dressing, since MatchAverage finds the
    // dressing by comparing the finished fly with it.
    if (hookOnly) *hookOnly = canvas;
    // The seed comes from the folder name alone, so the small and the enlarged picture of a fly
    // start from the same random sequence.
    FlyPainter painter(canvas, kind, scale, SeedOf(f.folder));
    PaintDressing(painter, f);
    // Hook point and bend stay in front of anything hanging below the shank.
    if (f.style != FlyStyle::Egg && f.style != FlyStyle::Worm) {
        // This repeats the point curve of PaintHook, in the same metal and width. The two must be
        // changed together, or the redrawn point would lie beside the first one and count as
        // dressing.
        const HookCurves h = CurvesOf(kind);
        StrokeBezier(canvas,
                     {h.bend.x3, h.bend.y3, h.bend.x3 + 4, h.bend.y3, h.tipX - 4, h.tipY + 2, h.tipX, h.tipY},
                     scale, 0, 0, kMetal, 1.8f * scale);
    }
}

// ---------------------------------------------------------------------------
// Colour: the game's 5-6-5 view of a picture and its average.

Surface SurfaceOf(const Canvas& canvas) {
    // Works on a copy, so sealing the key for the measurement leaves the caller's canvas as it
    // was.
    Canvas sealed = canvas;
    sealed.SealKey();
    Surface s;
    ResizeSurface(s, canvas.width(), canvas.height());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = sealed.Get(x, y);
            s.set(x, y, Rgb565From888(c.r, c.g, c.b));
        }
    KeySurfaceFromTopLeft(s);
    return s;
}

// The natural's picture and the fly's are both measured through this one function, so the two
// averages are comparable and equality in MatchAverage is an exact test.
uint16_t AverageOf(const Canvas& canvas) {
    return AverageColourOf(SurfaceOf(canvas), true);
}

uint8_t Expand(int v, int max) {
    // Scales a 5 or 6 bit value to 8 bits, rounding up, with full scale giving 255. For 1 of 31 it
    // is (255 + 30) / 31 = 9, and dropping the low three bits of 9 gives 1 again, so the value
    // survives the way back to 5-6-5.
    return uint8_t((v * 255 + max - 1) / max);
}

// Recolours the fly so that its average (key skipped) becomes target.
// Dressing pixels (those that differ from the bare hook) take the change;
// the hook's metal moves only when the dressing alone cannot get there.
bool MatchAverage(Canvas& canvas, const Canvas& hookOnly, uint16_t target) {
    // One visible pixel, held in 5-6-5 steps. The values are plain ints so that a step below zero
    // can be seen and refused before it is stored.
    struct Px {
        int x, y;
        int v[3];
        bool dressing;
    };
    std::vector<Px> px;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.IsKey(x, y)) continue;
            const uint16_t c = To565(canvas.Get(x, y));
            px.push_back({x,
                          y,
                          {Red5(c), Green6(c), Blue5(c)},
                          hookOnly.IsKey(x, y) || hookOnly.Get(x, y) != canvas.Get(x, y)});
        }
    // A picture with no visible pixel has no average. Leaving here also keeps n above zero for the
    // arithmetic below.
    if (px.empty()) return false;
    const long long n = static_cast<long long>(px.size());
    const int want[3] = {Red5(target), Green6(target), Blue5(target)};
    const int top[3] = {31, 63, 31};
    // Magenta in 5-6-5 steps. A pixel with these values would be taken for background and drop out
    // of both the picture and its average.
    auto isKey = [](const Px& p) { return p.v[0] == 31 && p.v[1] == 0 && p.v[2] == 31; };
    for (int ch = 0; ch < 3; ++ch) {
        auto sum = [&] {
            long long s = 0;
            for (const Px& p : px) s += p.v[ch];
            return s;
        };
        // The average is the sum divided by n and cut to a whole number, so a whole range of sums
        // gives the wanted value. For 1000 pixels and a wanted value of 12 that is 12000 to 12999.
        // The coarse passes aim for the middle, 12500, to leave room on both sides.
        const long long lo = want[ch] * n, hi = want[ch] * n + n - 1, aim = want[ch] * n + n / 2;
        // Coarse: move every dressing pixel (then every pixel) by the mean difference.
        for (int pass = 0; pass < 24; ++pass) {
            // Values are clamped at 0 and top, so one pass can fall short and the rest is spread
            // again in the next. Passes 0 to 11 move the dressing only; from pass 12 on the metal
            // moves as well.
            const long long s = sum();
            if (s >= lo && s <= hi) break;
            const bool all = pass >= 12;
            long long movable = 0;
            for (const Px& p : px)
                if (all || p.dressing) ++movable;
            // Goes on instead of stopping: with no dressing pixels the first twelve passes do
            // nothing, but from pass 12 every pixel counts as movable.
            if (movable == 0) continue;
            // With a sum of 10000, an aim of 12500 and 500 movable pixels, each moves by 2500 /
            // 500 = 5 steps. When the share rounds to zero the remainder is too small to spread
            // evenly, and the fine part takes over.
            const double step = double(aim - s) / double(movable);
            const int d = int(std::lround(step));
            if (d == 0) break;
            for (Px& p : px)
                if (all || p.dressing) p.v[ch] = std::clamp(p.v[ch] + d, 0, top[ch]);
        }
        // Fine: one step at a time on single pixels until the mean is exact.
        long long s = sum();
        // Each pixel changes the sum by one, so the range cannot be jumped over. Round 0 touches
        // dressing pixels, and round 1 is a last resort that includes the metal. A pixel moves at
        // most one step per round.
        for (int round = 0; round < 2 && (s < lo || s > hi); ++round)
            for (Px& p : px) {
                if (s >= lo && s <= hi) break;
                if (round == 0 && !p.dressing) continue;
                const int d = s < lo ? 1 : -1;
                const int v = p.v[ch] + d;
                if (v < 0 || v > top[ch]) continue;
                const int old = p.v[ch];
                p.v[ch] = v;
                // The step is undone if it would make the pixel the key colour. The sum is left
                // alone in that case, because the pixel did not change.
                if (isKey(p)) {
                    p.v[ch] = old;
                    continue;
                }
                s += d;
            }
        // The canvas has not been written yet, so a failure here leaves the fly in its painted
        // colours.
        if (s < lo || s > hi) return false;
    }
    // A pixel that became the key colour would vanish: lift its green (the
    // green mean moves by less than one step in thousands of pixels, and
    // the check below catches the rare case where that matters).
    for (Px& p : px)
        if (isKey(p)) p.v[1] = 1;
    // From here on the canvas is changed, even if the check below then fails. Background pixels
    // were never collected, so they keep the key colour.
    for (const Px& p : px) canvas.Set(p.x, p.y, {Expand(p.v[0], 31), Expand(p.v[1], 63), Expand(p.v[2], 31)});
    // Measures the finished picture again in the way the natural was measured, which also covers
    // the pixels whose green was lifted after the sums were settled.
    return AverageOf(canvas) == target;
}

uint16_t Shifted(uint16_t natural, const std::array<int, 3>& shift) {
    // The shift is counted in 5-6-5 steps and stops at the ends of each channel instead of
    // wrapping: a green of 60 shifted by 5 becomes 63, not 65.
    return Rgb565(std::clamp(Red5(natural) + shift[0], 0, 31), std::clamp(Green6(natural) + shift[1], 0, 63),
                  std::clamp(Blue5(natural) + shift[2], 0, 31));
}

// Copies background pixels along with the fly, so the new canvas needs the same key colour set
// before it is measured or written.
Canvas Mirrored(const Canvas& c) {
    Canvas out(c.width(), c.height(), kKeyMagenta);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.Set(c.width() - 1 - x, y, c.Get(x, y));
    out.SetKey(kKeyMagenta);
    return out;
}

// Turned a quarter counter-clockwise: the eye (at the right) goes to the top.
Canvas Hanging(const Canvas& c) {
    Canvas out(c.height(), c.width(), kKeyMagenta);
    // Width and height change places. In a picture 128 wide, the shank's end at (100, 30) lands at
    // x = 30, y = 127 - 100 = 27, near the top.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.Set(x, y, c.Get(c.width() - 1 - y, x));
    out.SetKey(kKeyMagenta);
    return out;
}

// ---------------------------------------------------------------------------
// The natural's colour, from the food step's files.

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    // Only spaces are skipped at the front, so a tab stays part of the text. A string of nothing
    // but spaces is already empty by now, and the result is an empty string.
    size_t a = 0;
    while (a < s.size() && s[a] == ' ') ++a;
    return s.substr(a);
}

bool NaturalColour(const PackContext& ctx, std::string_view food, uint16_t& colour) {
    // Opened as binary, so a carriage return stays at the end of each line and Trim has to remove
    // it. Otherwise it would become part of the picture's file name.
    std::ifstream in(ctx.PathOf("food\\" + std::string(food) + "\\food.def"), std::ios::binary);
    if (!in) return PackFail("flies", "no food.def for " + std::string(food));
    std::string line, first;
    while (std::getline(in, line)) {
        // Lines without an equals sign are skipped. The key is compared in upper case with its
        // outer spaces gone, so "Image Name = a.bmp" matches and yields a.bmp. Reading stops at
        // the first match, so the order of pictures in food.def decides which one sets the colour.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char ch) { return char(std::toupper(ch)); });
        if (key == "IMAGE NAME") {
            first = Trim(line.substr(eq + 1));
            break;
        }
    }
    if (first.empty()) return PackFail("flies", "food " + std::string(food) + " names no picture");
    std::ifstream pic(ctx.PathOf("food\\" + std::string(food) + "\\" + first), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(pic)), std::istreambuf_iterator<char>());
    Canvas canvas;
    if (!DecodeBmp(bytes, canvas))
        return PackFail("flies", "cannot read the first picture of " + std::string(food));
    // The background of the natural's picture is whatever colour its top left pixel has. That
    // pixel must not belong to the animal, or the average would leave out the wrong colour.
    canvas.SetKey(canvas.Get(0, 0));
    colour = AverageOf(canvas);
    return true;
}

// ---------------------------------------------------------------------------
// Files

std::string FlyDef(const FlySpec& f, int hookGap, int bigHookGap) {
    // Each angle line belongs to the picture named just before it, so the pairs must stay in
    // order. The three names have to match the files that WriteFly writes.
    std::ostringstream d;
    d << "IMAGE NAME = right.bmp\n"
      << "IMAGE ANGLE = 90\n"
      << "IMAGE NAME = left.bmp\n"
      << "IMAGE ANGLE = 270\n"
      << "IMAGE NAME = hang.bmp\n"
      << "IMAGE ANGLE = 260\n"
      << "TYPE = " << f.typeKey << "\n"
      << "FLOATING = " << f.floating << "\n"
      << "SINK RATE = " << f.sinkRate << "\n"
      << "SMALLEST SIZE = " << f.smallest << "\n"
      << "LARGEST SIZE = " << f.largest << "\n"
      << "HOOK GAP = " << hookGap << "\n"
      << "BIG HOOK GAP = " << bigHookGap << "\n";
    return d.str();
}

// Paints the fly at both sizes, matches each to the natural and writes the folder. The left and
// hanging pictures are made from the side picture after it was recoloured, so they carry the same
// colours without a match of their own.
bool WriteFly(const PackContext& ctx, const FlySpec& f) {
    const std::string folder = "flies\\" + std::string(f.folder) + "\\";
    Canvas side, sideHook, big, bigHook;
    PaintFly(side, &sideHook, f, 1.0f);
    PaintFly(big, &bigHook, f, 2.0f);
    // A fly with no natural keeps its painted colours. Otherwise both sizes are matched
    // separately, because the enlarged picture is painted anew and has its own pixels; if either
    // cannot reach the target, nothing is written for this fly.
    if (!f.natural.empty()) {
        uint16_t natural = 0;
        if (!NaturalColour(ctx, f.natural, natural)) return false;
        const uint16_t target = Shifted(natural, f.colourShift);
        if (!MatchAverage(side, sideHook, target) || !MatchAverage(big, bigHook, target))
            return PackFail("flies", "cannot bring " + std::string(f.folder) + " to its natural's colour");
    }
    const float gap = HookGapOf(HookFor(f.style));
    const int hookGap = int(std::lround(gap));
    // Doubles the exact gap, not the rounded one. The curved hook's gap of about 25.34 gives 25
    // for the side picture and 51 for the enlarged one, where doubling 25 would give 50.
    const int bigHookGap = int(std::lround(gap * 2.0f));
    // The chain stops at the first write that fails, and fly.def comes last, so it is written only
    // after all four pictures.
    return ctx.WriteBmp(folder + "right.bmp", side) && ctx.WriteBmp(folder + "left.bmp", Mirrored(side)) &&
           ctx.WriteBmp(folder + "hang.bmp", Hanging(side)) && ctx.WriteBmp(folder + "big.bmp", big) &&
           ctx.WriteText(folder + "fly.def", FlyDef(f, hookGap, bigHookGap));
}

// Where the seed fly sits in its box: the catalogue order (food type, then
// folder name ignoring case over the shorter length) of the flies the box holds.
bool SeedPosition(int& page, int& slot) {
    struct Entry {
        int type;
        std::string_view folder;
    };
    std::vector<Entry> box;
    for (const FlySpec& f : kStockFlies) {
        const int type = foodTypeFromKey(f.typeKey);
        const FoodTypeInfo* info = foodTypeInfo(type);
        // A fly whose type key leads to no known food type has no box and is left out of the
        // order.
        if (!info) continue;
        int b = info->box;
        // A floating value of 0 moves a fly from box 4 to box 8, and a value above 0 moves one
        // from box 8 to box 6. A fly moved by the first line is not moved again by the second,
        // since its floating value is 0.
        if (b == 4 && f.floating == 0) b = 8;
        if (b == 8 && f.floating > 0) b = 6;
        if (b == kSeedBox) box.push_back({type, f.folder});
    }
    // Folds only A to Z, so the order does not depend on the locale of the machine that builds the
    // pack.
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    std::stable_sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
        if (a.type != b.type) return a.type < b.type;
        const size_t n = std::min(a.folder.size(), b.folder.size());
        for (size_t i = 0; i < n; ++i)
            if (lower(a.folder[i]) != lower(b.folder[i])) return lower(a.folder[i]) < lower(b.folder[i]);
        return false;
    });
    for (size_t i = 0; i < box.size(); ++i)
        if (box[i].folder == kSeedFly) {
            // A page holds six flies. Index 8 gives page 8 / 6 = 1 and slot 8 % 6 = 2, both
            // counted from zero.
            page = int(i) / 6;
            slot = int(i) % 6;
            return true;
        }
    return false;
}

// Stops at the first fly that fails. The equipment seed comes after the loop, so it is written
// only when every stock fly has its files.
bool WriteFlies(const PackContext& ctx) {
    for (const FlySpec& f : kStockFlies)
        if (!WriteFly(ctx, f)) return PackFail("flies", "failed on " + std::string(f.folder));
    int page = 0, slot = 0;
    if (!SeedPosition(page, slot)) return PackFail("flies", "the seed fly is in no box");
    // page, slot, hook, leader 9 ft, 5X, no shot, no indicator, 8'6" rod,
    // 5 weight, floating line, the fly, its box.
    std::ostringstream e;
    // The file has no keys: each value is known by its line, so the order must not change. Lengths
    // are in inches, 9 * 12 = 108 for the leader and 8 * 12 + 6 = 102 for the rod. Page and slot
    // are computed, so a change to the stock list moves them by itself.
    e << page << "\n"
      << slot << "\n"
      << kSeedHook << "\n108\n5\n0\n0\n102\n5\n1\n"
      << kSeedFly << "\n"
      << kSeedBox << "\n";
    return ctx.WriteText("equip.dat", e.str());
}

}  // namespace

// ---------------------------------------------------------------------------
// Hooks (shared with the tying materials)

HookGeometry HookOf(HookKind kind) {
    // The values are filled in by position: shank start, shank end, tip, bottom of the bend, then
    // the picture size. A field added to or moved in HookGeometry has to be followed here.
    const HookCurves h = CurvesOf(kind);
    return {h.shank.x0, h.shank.y0, h.shank.x3, h.shank.y3, h.tipX,
            h.tipY,     h.bend.x3,  h.bend.y3,  h.width,    h.height};
}

void ShankPointOf(HookKind kind, float t, float& x, float& y) {
    // Values of t outside 0 to 1 are held at the nearer end, so a part placed a little too far
    // stays on the shank instead of running off along the curve's extension.
    CurvesOf(kind).shank.At(Clamp01(t), x, y);
}

// Samples the shank at 201 points and keeps the one whose x is nearest to the tip's. On the
// standard hook the shank is level at y = 30 and the tip is at y = 50, so the gap is 20. The
// result is in units of scale 1, and callers scale it themselves.
float HookGapOf(HookKind kind) {
    const HookCurves h = CurvesOf(kind);
    // The shank's height straight above the point.
    float best = 1e9f, gap = 0;
    for (int i = 0; i <= 200; ++i) {
        float x = 0, y = 0;
        h.shank.At(float(i) / 200.0f, x, y);
        if (std::fabs(x - h.tipX) < best) {
            best = std::fabs(x - h.tipX);
            gap = h.tipY - y;
        }
    }
    return gap;
}

void PaintHook(Canvas& canvas, HookKind kind, float s, float dx, float dy, Rgb metal) {
    // The hook is laid out in picture units, and dx and dy are added in pixels after scaling, so
    // the same drawing can be placed anywhere on a larger canvas.
    const HookCurves h = CurvesOf(kind);
    const float w = 2.2f * s;
    StrokeBezier(canvas, h.shank, s, dx, dy, metal, w);
    StrokeBezier(canvas, h.bend, s, dx, dy, metal, w);
    // The point rises from the bend and narrows; a small barb behind it.
    const Bezier point{h.bend.x3,  h.bend.y3,  h.bend.x3 + 4, h.bend.y3,
                       h.tipX - 4, h.tipY + 2, h.tipX,        h.tipY};
    StrokeBezier(canvas, point, s, dx, dy, metal, 1.8f * s);
    canvas.Line(h.tipX * s + dx, h.tipY * s + dy, (h.tipX - 3) * s + dx, (h.tipY + 3) * s + dy, metal,
                std::max(1.0f, 1.1f * s));
    // A highlight along the top of the shank.
    Bezier shine = h.shank;
    // All four control points rise by the same amount, which moves the whole curve up without
    // changing its shape. It is drawn after the shank, which would otherwise cover it.
    shine.y0 -= 0.6f;
    shine.y1 -= 0.6f;
    shine.y2 -= 0.6f;
    shine.y3 -= 0.6f;
    StrokeBezier(canvas, shine, s, dx, dy, Shade(metal, 2.1f), std::max(1.0f, 0.6f * s));
    // The eye, turned down a little.
    float ex = 0, ey = 0;
    h.shank.At(1.0f, ex, ey);
    // The ring's centre lies 4 units beyond the end of the shank and 1 below it, so its radius of
    // 3.4 and the stroke bring its near edge up to the shank's end. On the standard hook the
    // centre is at (104, 31).
    canvas.FrameCircle((ex + 4.0f) * s + dx, (ey + 1.0f) * s + dy, 3.4f * s, metal, 1.6f * s);
}

// After the content phase, so that the food's pictures and food.def files exist.
BROOKVANE_PACK_STEP(flies, kPackPhaseContent + 1, WriteFlies);
