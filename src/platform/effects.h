#pragma once
// Software drawing effects: per-pixel blending, graded and faded drawing,
// tinting, rectangle fills, a picture's average colour and saving the picture
// found on the screen. Each drawing effect has an image-slot form, which draws
// a slot of the image store onto the back buffer within the screen size,
// and a form on two given surfaces, where the destination plays the screen
// (its size bounds every write). The forms return 1 when they ran and 0 when they drew nothing:
// library not set up, slot refused or not loaded, empty or inconsistent
// surfaces, a picture wider than the screen plus one pixel, a destination
// wholly off the screen, or an opacity or size that draws nothing.
//
// Shared blend rule: every destination pixel inside the screen samples its
// source pixel by nearest neighbour; a keyed draw skips source pixels equal to
// the source's top-left pixel; each channel becomes (s * a + d * (100 - a)) /
// 100 in its own bit range. Dimming on bright lowers the opacity per pixel to
// a - green(d) / 2 - blue(d) - red(d), not below 0, so sprites fade over
// bright water.
#include <cstdint>
#include <string>

#include "platform/surface.h"

// Source right 0 and bottom 0 mean the picture's width and height; a
// destination height of 0 or less keeps the source rectangle's proportions.
int BlendedDraw(int slot, int left, int top, int right, int bottom, int x, int y, int width, int height,
                int opacity, bool dimOnBright, bool keyed);
int BlendedDrawOn(const Surface& source, Surface& destination, int left, int top, int right, int bottom,
                  int x, int y, int width, int height, int opacity, bool dimOnBright, bool keyed);

// The opacity runs linearly from the top row to the bottom row; rows below 20
// are skipped and nothing is drawn when the top opacity is 20 or less. Always
// dims on bright. Each sampled source pixel is painted as a block of
// blockSize by blockSize pixels. The slot form honours the slot's key.
int GradedDraw(int slot, int left, int top, int right, int bottom, int x, int y, int width, int height,
               int topOpacity, int bottomOpacity, bool mirror, int blockSize);
int GradedDrawOn(const Surface& source, Surface& destination, int left, int top, int right, int bottom, int x,
                 int y, int width, int height, int topOpacity, int bottomOpacity, bool mirror, int blockSize,
                 bool keyed);

// The whole picture at its own size, graded as above with a threshold of 40.
int FadedRows(int slot, int x, int y, int topOpacity, int bottomOpacity, int blockSize);
int FadedRowsOn(const Surface& source, Surface& destination, int x, int y, int topOpacity, int bottomOpacity,
                int blockSize, bool keyed);

// Adds signed amounts to the 5-6-5 channels of every pixel that is neither
// black nor (when keyed) the top-left pixel's colour; channels stay within
// 1..30 (red, blue) and 1..62 (green). Tinting a button means tinting both of
// its pictures with TintSurface.
int TintImage(int slot, int red, int green, int blue);
int TintSurface(Surface& surface, int red, int green, int blue, bool keyed);

// Fills left <= x < right, top <= y < bottom, cut to the surface.
int FillRectangle(int left, int top, int right, int bottom, uint16_t colour);  // the back buffer
int FillRectangleOn(Surface& destination, int left, int top, int right, int bottom, uint16_t colour);

// Mean red, green and blue, packed as 5-6-5; a keyed picture leaves out its
// key-colour pixels. 0 when no pixel counts.
uint16_t AverageColour(int slot);
uint16_t AverageColourOf(const Surface& surface, bool keyed);

// Saving the picture drawn on the screen: the box of every pixel in x
// 100..799, y 100..599 that differs from the pixel at (800, 100), widened by
// the margin, made symmetric about the centre row (none when negative), made
// square when asked by growing its shorter side about its middle, cut to the
// screen, then scaled down by the factor (nearest pixel), turned a quarter
// (turn 1 clockwise, -1 counter-clockwise) and mirrored left to right.
struct SaveRegionOptions {
    int margin = 0;
    int centreRow = -1;
    int factor = 1;
    int turn = 0;
    bool mirror = false;
    bool square = false;
};
constexpr int kSaveScanLeft = 100, kSaveScanRight = 799, kSaveScanTop = 100, kSaveScanBottom = 599;
constexpr int kSaveReferenceX = 800, kSaveReferenceY = 100;

// The finished picture; false when the reference pixel lies off the screen,
// nothing differs from it, or the box is smaller than the factor.
bool CutRegion(const Surface& screen, const SaveRegionOptions& options, Surface& out);
// CutRegion written as a 24-bit bitmap.
bool SaveRegionOf(const Surface& screen, const std::string& path, const SaveRegionOptions& options);
bool SaveRegion(const std::string& path, const SaveRegionOptions& options);  // from the back buffer
