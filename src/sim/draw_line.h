#pragma once
// The one-pixel lines that the rod, the fly line and the overlays of the
// fishing screen are drawn with, in 5-6-5 colour.
//
// A line with either x equal to 9999 (the not-visible marker) is not drawn.
// It is clipped to the screen (or to the given surface, which then plays the
// screen) and stepped one pixel at a time along its longer axis, both ends
// included, the other coordinate interpolated and truncated. weight is a
// percentage: 100 or more writes the colour, 1 to 99 blends each channel as
// (old * (100 - weight) + colour * weight) / 100, 0 or less draws nothing.
// With dimOnBright the weight of each pixel is first lowered by
// green / 2 + red + blue of the pixel already there (not below 0), so the
// line fades over bright water; this applies to steep and shallow lines alike.
#include <cstdint>

#include "platform/surface.h"
#include "sim/world.h"

void DrawLine(int x0, int y0, int x1, int y1, uint16_t colour, int weight, bool dimOnBright);
void DrawLineOn(Surface& surface, int x0, int y0, int x1, int y1, uint16_t colour, int weight,
                bool dimOnBright);

// Projects both ends and draws the line between the projections when at
// least one end lies on the screen. The surface form draws nothing on a null
// or empty surface.
void DrawWorldSegment(const Vec3& a, const Vec3& b, uint16_t colour, int weight);
void DrawWorldSegmentOn(Surface* surface, const Vec3& a, const Vec3& b, uint16_t colour, int weight);

// Where the way from an anchor on the screen toward a target leaves the
// screen's rectangle shrunk by margin on every side: the last point of the
// ray from (ax, ay) through (tx, ty) that lies inside it, in (ex, ey). The
// edge it leaves by goes to edge. A target inside the rectangle is carried
// on to the edge in its direction; false when anchor and target coincide.
enum ScreenEdge : int { kEdgeTop, kEdgeBottom, kEdgeLeft, kEdgeRight };
bool ScreenEdgePoint(int ax, int ay, long long tx, long long ty, int width, int height, int margin, int& ex,
                     int& ey, ScreenEdge& edge);

// A ring of radius r around (cx, cy) on the back buffer, drawn as sixteen
// short lines.
void DrawRing(int cx, int cy, int r, uint16_t colour, int weight);
