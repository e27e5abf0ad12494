/*
 * Draws straight lines into 5-6-5 surfaces and works out where a ray leaves the screen. The line
 * functions all end in DrawClipped, which cuts the segment to the surface through ClipEdge, walks
 * its longer axis and hands the pixels to Plot for writing or blending. World segments are
 * projected first and then take the same path, and DrawRing chains sixteen calls of DrawLine.
 * ScreenEdgePoint stands apart: it only computes and touches no pixels. Nothing is kept between
 * calls.
 */
#include "sim/draw_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics.h"

namespace {

// Halving the six-bit green puts it on the scale of the other two channels, so the sum runs from 0
// for black to 93 for white. A line of weight 100 therefore keeps a weight of 7 over white.
inline int Brightness(uint16_t c) {
    return Green6(c) / 2 + Red5(c) + Blue5(c);
}

// Expects a weight of 1 to 99, which keeps each result between the two inputs and so within its
// channel. Division truncates: 31 blended halfway to 0 gives 15.
inline uint16_t Blend(uint16_t old, uint16_t colour, int weight) {
    const int keep = 100 - weight;
    const int r = (Red5(old) * keep + Red5(colour) * weight) / 100;
    const int g = (Green6(old) * keep + Green6(colour) * weight) / 100;
    const int b = (Blue5(old) * keep + Blue5(colour) * weight) / 100;
    return Rgb565(r, g, b);
}

// Does no bounds check of its own, so x and y must already lie on the surface.
inline void Plot(Surface& s, int x, int y, uint16_t colour, int weight, bool dimOnBright) {
    uint16_t& pixel = s.row(y)[x];
    int w = weight;
    if (dimOnBright) w = std::max(0, w - Brightness(pixel));
    if (w >= 100) {
        pixel = colour;
    } else if (w > 0) {
        pixel = Blend(pixel, colour, w);
    }
}

// One edge of the parametric clip: keeps the part of the segment where
// p * t <= q.
bool ClipEdge(double p, double q, double& t0, double& t1) {
    // The segment runs parallel to this edge, so it is wholly inside or wholly outside, and
    // dividing by p is not possible.
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    // A negative p means the segment enters through this edge, which raises t0; a positive p means
    // it leaves, which lowers t1. From x = -10 to 10 against column 0, p is -20 and q is -10, so
    // t0 becomes 0.5.
    if (p < 0.0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
    } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
    }
    return true;
}

// Draws within columns 0..width-1 and rows 0..height-1 of the surface.
void DrawClipped(Surface& s, int width, int height, int x0, int y0, int x1, int y1, uint16_t colour,
                 int weight, bool dimOnBright) {
    if (x0 == kNotVisibleX || x1 == kNotVisibleX) return;
    if (weight <= 0) return;
    width = std::min(width, s.width);
    height = std::min(height, s.height);
    if (width <= 0 || height <= 0 || s.pixels.size() < static_cast<size_t>(s.width) * s.height) return;

    const double fx0 = x0, fy0 = y0;
    // Subtracting as doubles keeps far-apart ends from overflowing an int.
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    double t0 = 0.0, t1 = 1.0;
    if (!ClipEdge(-dx, fx0, t0, t1) || !ClipEdge(dx, (width - 1) - fx0, t0, t1) ||
        !ClipEdge(-dy, fy0, t0, t1) || !ClipEdge(dy, (height - 1) - fy0, t0, t1) || t0 > t1) {
        return;
    }

    // A single point passed the clip, so it is on the surface; it is drawn here because the
    // stepping below would divide by a zero da.
    if (dx == 0.0 && dy == 0.0) {
        Plot(s, x0, y0, colour, weight, dimOnBright);
        return;
    }
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const double a0 = alongX ? fx0 : fy0;
    const double da = alongX ? dx : dy;
    const double b0 = alongX ? fy0 : fx0;
    const double db = alongX ? dy : dx;
    const int limitA = alongX ? width : height;
    const int limitB = alongX ? height : width;
    const double ta = a0 + t0 * da, tb = a0 + t1 * da;
    // Only whole steps inside the clipped range are visited, and the outer limits absorb rounding
    // in t0 and t1.
    const int first = std::max(0, static_cast<int>(std::ceil(std::min(ta, tb))));
    const int last = std::min(limitA - 1, static_cast<int>(std::floor(std::max(ta, tb))));
    for (int a = first; a <= last; ++a) {
        // Interpolates from the original ends rather than the clipped ones, so clipping does not
        // shift the remaining pixels. From (0,0) to (4,2) the rows are 0, 0, 1, 1, 2.
        const int b = static_cast<int>(b0 + db * (a - a0) / da);
        if (b < 0 || b >= limitB) continue;
        if (alongX) {
            Plot(s, a, b, colour, weight, dimOnBright);
        } else {
            Plot(s, b, a, colour, weight, dimOnBright);
        }
    }
}

}  // namespace

void DrawLine(int x0, int y0, int x1, int y1, uint16_t colour, int weight, bool dimOnBright) {
    Surface* back = BackBuffer();
    if (back == nullptr) return;
    DrawClipped(*back, ScreenWidth(), ScreenHeight(), x0, y0, x1, y1, colour, weight, dimOnBright);
}

void DrawLineOn(Surface& surface, int x0, int y0, int x1, int y1, uint16_t colour, int weight,
                bool dimOnBright) {
    DrawClipped(surface, surface.width, surface.height, x0, y0, x1, y1, colour, weight, dimOnBright);
}

namespace {

bool ProjectSegment(const Vec3& a, const Vec3& b, int& ax, int& ay, int& bx, int& by) {
    // Both projections run before the test; joining the calls with || would skip the second one
    // and leave bx and by unset.
    const bool aOn = Project(a, ax, ay);
    const bool bOn = Project(b, bx, by);
    return aOn || bOn;
}

}  // namespace

void DrawWorldSegment(const Vec3& a, const Vec3& b, uint16_t colour, int weight) {
    int ax, ay, bx, by;
    if (!ProjectSegment(a, b, ax, ay, bx, by)) return;
    DrawLine(ax, ay, bx, by, colour, weight, false);
}

void DrawWorldSegmentOn(Surface* surface, const Vec3& a, const Vec3& b, uint16_t colour, int weight) {
    if (surface == nullptr || surface->empty()) return;
    int ax, ay, bx, by;
    if (!ProjectSegment(a, b, ax, ay, bx, by)) return;
    DrawLineOn(*surface, ax, ay, bx, by, colour, weight, false);
}

// Writes ex and ey only on success. With a 100 by 100 screen, margin 10, anchor (50,50) and target
// (128,70), the right side is reached at t = 0.5 and the bottom at 1.95, giving (89,60) on
// kEdgeRight.
bool ScreenEdgePoint(int ax, int ay, long long tx, long long ty, int width, int height, int margin, int& ex,
                     int& ey, ScreenEdge& edge) {
    const double left = margin, top = margin;
    const double right = width - 1 - margin, bottom = height - 1 - margin;
    if (right < left || bottom < top) return false;
    const double dx = static_cast<double>(tx) - ax, dy = static_cast<double>(ty) - ay;
    if (dx == 0.0 && dy == 0.0) return false;
    // The smallest positive step along the ray that reaches a side.
    double t = std::numeric_limits<double>::infinity();
    edge = kEdgeTop;
    const auto side = [&](double d, double from, double to, ScreenEdge which) {
        if (d == 0.0) return;
        const double s = (to - from) / d;
        // A negative step means the side lies behind the anchor. The strict comparison lets the
        // side tried first win at a corner, so top and bottom go before left and right.
        if (s >= 0.0 && s < t) {
            t = s;
            edge = which;
        }
    };
    if (dy < 0.0) side(dy, ay, top, kEdgeTop);
    if (dy > 0.0) side(dy, ay, bottom, kEdgeBottom);
    if (dx < 0.0) side(dx, ax, left, kEdgeLeft);
    if (dx > 0.0) side(dx, ax, right, kEdgeRight);
    if (!std::isfinite(t)) return false;
    ex = static_cast<int>(std::clamp(ax + t * dx, left, right));
    ey = static_cast<int>(std::clamp(ay + t * dy, top, bottom));
    return true;
}

void DrawRing(int cx, int cy, int r, uint16_t colour, int weight) {
    // cos and sin of k * 22.5 degrees.
    static constexpr double kCos[17] = {1.0,        0.9238795,  0.7071068, 0.3826834,  0.0,        -0.3826834,
                                        -0.7071068, -0.9238795, -1.0,      -0.9238795, -0.7071068, -0.3826834,
                                        0.0,        0.3826834,  0.7071068, 0.9238795,  1.0};
    int px = cx + r, py = cy;
    for (int k = 1; k <= 16; ++k) {
        const int x = cx + static_cast<int>(std::lround(r * kCos[k]));
        // Sine is read from the cosine table three quarters of a turn ahead, and subtracted
        // because rows grow downward. At k = 4 the index is 0, which puts the point r above the
        // centre.
        const int y = cy - static_cast<int>(std::lround(r * kCos[(k + 12) % 16]));
        DrawLine(px, py, x, y, colour, weight, false);
        px = x;
        py = y;
    }
}
