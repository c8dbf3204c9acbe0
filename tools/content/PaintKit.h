// Small anti-aliased drawing helpers for the 2D pictures (HUD, menus, loading screens, credits),
// on top of the content tool's Image. Coordinates are pixels, (0, 0) the top-left corner.
#pragma once

#include "Content.h"

#include <vector>

namespace content
{

void FillCircle(Image& img, float cx, float cy, float radius, Rgba c);
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
// A band of the given width centred on the ellipse with radii rx, ry.
void EllipseRing(Image& img, float cx, float cy, float rx, float ry, float width, Rgba c);
void RoundedRect(Image& img, int x0, int y0, int x1, int y1, float radius, Rgba c);
void RectOutline(Image& img, int x0, int y0, int x1, int y1, int width, Rgba c);
// A line with round ends; halfWidth is the distance from the centre line to the edge.
void ThickLine(Image& img, float x0, float y0, float x1, float y1, float halfWidth, Rgba c);
// A filled polygon (x, y pairs, either winding), grown outward by `grow` pixels (for outlines).
void FillPolygon(Image& img, const std::vector<float>& xy, Rgba c, float grow = 0.0f);
// Multiplies the picture towards black near its edges.
void Vignette(Image& img, float strength);

} // namespace content
