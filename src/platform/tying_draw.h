#pragma once
// The two drawing primitives of the tying bench. The row profile learns the
// outline of a picture (the hook) without drawing it, so that a tail or wing
// can start on the hook's outline; the wrapped draw lays a material's picture
// along the shank, stretched, tapered, turned and tinted.
//
// Like the other effects, each has an image-slot form working on the back
// buffer within the screen size (keyed by the slot's flag) and a form on given
// surfaces where the destination plays the screen. Pictures are scaled to the
// destination size by nearest neighbour: destination column i of a width w
// samples source column i * sourceWidth / w, row j of a height h samples
// source row j * sourceHeight / h. A keyed picture leaves out source pixels
// equal to its top-left pixel. Both return 1 when they ran and 0 when nothing
// could be drawn: library not set up, slot refused or not loaded, empty
// surfaces, a picture wider than the screen plus one pixel, a width or height
// below 1, or (wrapped draw) a picture lying wholly off the screen.
#include <cstdint>

#include "platform/surface.h"

// Row profile of a picture placed at (x, y) and scaled to width by height.
// topRows has one entry per screen column (the screen width). Every entry is
// first set to -1; then for each screen column x .. x + width - 1 that lies on
// the screen it receives the topmost screen row, among the rows on the
// screen, where the scaled picture has a pixel that is not the key colour
// (-1 when the column has none there). Nothing is drawn. An unkeyed picture
// counts every pixel, so its columns all get its first row on the screen.
int RowProfile(int slot, int x, int y, int width, int height, int* topRows);
// The same for a given picture on a screen of screenWidth by screenHeight;
// topRows has screenWidth entries.
int RowProfileOn(const Surface& source, int screenWidth, int screenHeight, int x, int y, int width,
                 int height, bool keyed, int* topRows);

// How a material is laid along the shank.
struct WrapStyle {
    // Narrowing along the length: destination column c (0 at the left edge of
    // the picture) gets a height of height * (1 - taper * c), never below one
    // pixel, squeezed toward the anchor row. 0 keeps the picture as it is; a
    // negative taper widens the far end.
    float taper = 0.0f;
    // The anchor point, in screen coordinates: the row the taper squeezes
    // toward and the point the picture turns about.
    int anchorX = 0;
    int anchorY = 0;
    // Turn in degrees about the anchor point; positive turns counter-clockwise
    // as seen on the screen (90 stands a bar pointing right up on its end).
    int turn = 0;
    // Colour steps added to each drawn pixel's red (5-bit), green (6-bit) and
    // blue (5-bit) channels, each held within 0 .. its largest value.
    int red = 0;
    int green = 0;
    int blue = 0;
    // Each pixel is mixed half and half with the screen below it (the effects'
    // blend rule at an opacity of 50).
    bool translucent = false;
    // Very dark pixels of the picture (red and blue at most 3 of 31, green at
    // most 6 of 63) are drawn solid black, untinted and not mixed, so the gaps
    // of a rib lie over the body as dark bands.
    bool blackout = false;
    // The picture is drawn a second time over the first, shifted along its
    // length by half its height (wrapping round within its width, so the copy
    // covers the same span), so the turns of a rib or hackle lie between each
    // other's and look overlapped. The copy draws only its pixels that are
    // neither the key colour nor (with blackout) very dark, so its dark gaps
    // never cover the first copy's turns.
    bool overlap = false;
};

// Draws the picture of a slot with its top-left corner at (x, y), stretched
// to width (the layer's span, or its scaled width) by height, then tapered and
// turned about the style's anchor point and tinted. Nothing is allocated.
int WrappedDraw(int slot, int x, int y, int width, int height, const WrapStyle& style);
int WrappedDrawOn(const Surface& source, Surface& destination, int x, int y, int width, int height,
                  const WrapStyle& style, bool keyed);
