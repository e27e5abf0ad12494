#pragma once
// The world frame of the fishing screen and its one camera.
//
// World lengths are feet: x across the view (positive to the right), y away
// from the angler (the distance out over the water), z up. The angler's eye
// is at the origin looking along +y; the water surface is the plane
// z = -5.0 and the stream bed lies at -5.0 - depth(x, y) of the site maps.
// Rods, leaders and tippets are held in inches and divided by 12.0 where
// they enter the world.
//
// This module owns the camera (focal factor and horizon row), the
// projection every drawing of the water scene goes through, and the small
// numeric helpers the simulation shares (angles and distance).
#include <cmath>

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline bool operator==(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Heights of the water surface and the band that counts as "on the surface".
inline constexpr double kWaterLevel = -5.0;
inline constexpr double kSurfaceBandLow = -5.05;
inline constexpr double kSurfaceBandHigh = -4.95;

// Marker written into projected x coordinates for a point that is not
// visible; a line with an end at this x is not drawn.
inline constexpr int kNotVisibleX = 9999;

// Camera defaults: focal factor at start-up and the horizon row laid out for
// a 1024-pixel-wide screen.
inline constexpr double kDefaultFocalFactor = 1.3;
inline constexpr int kDefaultHorizonRow = 22;
// Points nearer than this (or behind the eye) are never visible.
inline constexpr double kNearestVisibleY = 2.0;

// Projects a world point onto the screen. sx and sy are written in every
// case; the result is true only when 0 <= sx <= W, 0 <= sy <= H and
// y > 2.0. A point behind the eye uses |y| (a mirrored position) and is
// never visible.
bool Project(double x, double y, double z, int& sx, int& sy, int xShift = 0);
inline bool Project(const Vec3& p, int& sx, int& sy, int xShift = 0) {
    return Project(p.x, p.y, p.z, sx, sy, xShift);
}

// Camera setters. The horizon row is given as a layout row for a
// 1024-pixel-wide screen; the row used is row * W / 1024.
void SetFocalFactor(double focalFactor);
void SetHorizonRow(int layoutRow);
double FocalFactor();
int HorizonLayoutRow();
int HorizonRow();  // the row on the current screen
// Back to the start-up camera (focal factor 1.3, horizon row 22); for tests.
void ResetCamera();

// The current display mode's size in pixels.
int ScreenWidth();
int ScreenHeight();

// Degrees and radians use pi = 3.1415926536. Whole-degree headings of fish
// and currents take their sine and negated cosine with pi = 3.14159.
inline constexpr double kPi = 3.1415926536;
inline constexpr double kHeadingPi = 3.14159;

inline double DegToRad(double degrees) {
    return degrees * kPi / 180.0;
}
inline double RadToDeg(double radians) {
    return radians * 180.0 / kPi;
}
inline double SinHeading(int degrees) {
    return std::sin(degrees * kHeadingPi / 180.0);
}
inline double NegCosHeading(int degrees) {
    return -std::cos(degrees * kHeadingPi / 180.0);
}

inline double Distance(const Vec3& a, const Vec3& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// The length of the x, y part of a vector.
inline double HorizontalLength(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
