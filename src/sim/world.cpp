/*
 * Holds the one camera and turns world points into pixels by dividing x and z by the distance |y|.
 * The setters change shared state, so they affect every later projection.
 */
#include "sim/world.h"

#include <cmath>

#include "platform/graphics.h"

namespace {

struct Camera {
    double focalFactor = kDefaultFocalFactor;
    int horizonLayoutRow = kDefaultHorizonRow;
};
Camera gCamera;

}  // namespace

int ScreenWidth() {
    return GraphicsScreenWidth();
}
int ScreenHeight() {
    return GraphicsScreenHeight();
}

void SetFocalFactor(double focalFactor) {
    gCamera.focalFactor = focalFactor;
}
void SetHorizonRow(int layoutRow) {
    gCamera.horizonLayoutRow = layoutRow;
}
double FocalFactor() {
    return gCamera.focalFactor;
}
int HorizonLayoutRow() {
    return gCamera.horizonLayoutRow;
}
int HorizonRow() {
    // Scales with the width, not the height: row 22 on a 1280-pixel-wide screen gives trunc(27.5)
    // = 27.
    return gCamera.horizonLayoutRow * ScreenWidth() / 1024;
}
void ResetCamera() {
    gCamera = Camera{};
}

namespace {

// trunc() into an int that cannot overflow: far-off points land well off
// the screen either way.
int TruncToPixel(double v) {
    if (!(v == v)) return kNotVisibleX;  // NaN: a point exactly at the eye
    if (v > 1.0e9) return 1000000000;
    if (v < -1.0e9) return -1000000000;
    return static_cast<int>(v);
}

}  // namespace

bool Project(double x, double y, double z, int& sx, int& sy, int xShift) {
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    const double d = std::fabs(y);
    const double f = gCamera.focalFactor;
    // With w = 1024, f = 1.3, x = 5 and y = 20 the offset is trunc(332.8) = 332, so sx = 844
    // without a shift. At y = 0 the quotient is infinite or NaN, which TruncToPixel makes finite.
    sx = w / 2 - xShift + TruncToPixel(w * f * x / d);
    sy = HorizonRow() - TruncToPixel(h * f * z / d);
    return sx >= 0 && sx <= w && sy >= 0 && sy <= h && y > kNearestVisibleY;
}
