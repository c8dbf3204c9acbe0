/*
 * Draws soft-edged shapes by measuring, at each pixel's centre, the signed distance to the shape's
 * outline. The distance goes through Cover to become a coverage from 0 to 1, and the image blends
 * the colour in by that amount. ForBox keeps the work to the shape's surroundings and inside the
 * picture, so shapes may hang over the border. Circles and outlined rectangles are handed to the
 * image's own fills, while the vignette rewrites existing pixels in place. Later calls paint over
 * earlier ones, so the calling order is the layering.
 */
#include "PaintKit.h"

#include <algorithm>
#include <cmath>

namespace content
{

void FillCircle(Image& img, float cx, float cy, float radius, Rgba c)
{
    img.FillCircle(cx, cy, radius, c);
}

namespace
{
// Coverage of a pixel from a signed distance (negative inside), one pixel of soft edge.
float Cover(float distance)
{
    // A pixel centred on the edge is half covered; half a pixel inside gives 1 and half a pixel
    // outside gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Approximate distance to an ellipse's outline: the radial distance scaled by the local radius.
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry)
{
    // In these scaled coordinates the outline is where k is 1. The local radius runs between the
    // short and the long one as the direction leans to the longer axis. With rx 10 and ry 4, a
    // point 12 right of the centre has k = 1.2 and r = 10, so it lies 2 pixels outside. The 1e-6
    // keeps the very centre from dividing by zero.
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    float r = std::min(rx, ry) + (std::max(rx, ry) - std::min(rx, ry)) *
                                     (rx > ry ? std::fabs(dx) / std::max(k, 1e-6f) : std::fabs(dy) / std::max(k, 1e-6f));
    return (k - 1.0f) * r;
}

template <typename Fn> void ForBox(Image& img, float x0, float y0, float x1, float y1, Fn fn)
{
    // One spare pixel on each side leaves room for the soft edge. Clamping to the image keeps fn
    // from being given a pixel outside it, and a shape wholly outside leaves the loops empty.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(img.width - 1, int(std::ceil(x1)) + 1), iy1 = std::min(img.height - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            fn(x, y, x + 0.5f, y + 0.5f);
}
} // namespace

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c)
{
    // EllipseDistance divides by both radii.
    if (rx <= 0 || ry <= 0)
        return;
    ForBox(img, cx - rx, cy - ry, cx + rx, cy + ry, [&](int x, int y, float px, float py) {
        float cover = Cover(EllipseDistance(px, py, cx, cy, rx, ry));
        if (cover > 0)
            img.Blend(x, y, c, cover);
    });
}

void EllipseRing(Image& img, float cx, float cy, float rx, float ry, float width, Rgba c)
{
    if (rx <= 0 || ry <= 0)
        return;
    float h = width / 2 + 1;
    ForBox(img, cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h, [&](int x, int y, float px, float py) {
        // Taking the absolute value folds inside and outside together. With a width of 4, a pixel
        // 2 from the outline on either side sits on the band's edge and is half covered.
        float cover = Cover(std::fabs(EllipseDistance(px, py, cx, cy, rx, ry)) - width / 2);
        if (cover > 0)
            img.Blend(x, y, c, cover);
    });
}

void RoundedRect(Image& img, int x0, int y0, int x1, int y1, float radius, Rgba c)
{
    float hx = (x1 - x0) / 2.0f, hy = (y1 - y0) / 2.0f, cx = x0 + hx, cy = y0 + hy;
    // Capped at half the shorter side, beyond which the corner circles would overlap; a huge
    // radius thus gives a pill shape.
    radius = std::min({radius, hx, hy});
    ForBox(img, float(x0), float(y0), float(x1), float(y1), [&](int x, int y, float px, float py) {
        // Folds the four corners onto one and measures from that corner circle's centre. For a 20
        // by 10 rectangle with radius 4, the last pixel's centre gives qx = qy = 3.5, a distance
        // of 4.95 - 4 = 0.95, and so no paint.
        float qx = std::fabs(px - cx) - (hx - radius), qy = std::fabs(py - cy) - (hy - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first part counts beyond the corner centre, the second gives the negative depth when
        // both q are below zero.
        float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
        float cover = Cover(d);
        if (cover > 0)
            img.Blend(x, y, c, cover);
    });
}

void RectOutline(Image& img, int x0, int y0, int x1, int y1, int width, Rgba c)
{
    // The strips lie inside the rectangle, and each corner square belongs to two of them.
    img.FillRect(x0, y0, x1, y0 + width, c);
    img.FillRect(x0, y1 - width, x1, y1, c);
    img.FillRect(x0, y0, x0 + width, y1, c);
    img.FillRect(x1 - width, y0, x1, y1, c);
}

void ThickLine(Image& img, float x0, float y0, float x1, float y1, float halfWidth, Rgba c)
{
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    ForBox(img, std::min(x0, x1) - halfWidth, std::min(y0, y1) - halfWidth, std::max(x0, x1) + halfWidth,
           std::max(y0, y1) + halfWidth, [&](int x, int y, float px, float py) {
               // The nearest point on the segment, as a fraction of its length. Clamping makes the
               // ends round, and a line of no length becomes a dot.
               float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
               float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - halfWidth;
               float cover = Cover(d);
               if (cover > 0)
                   img.Blend(x, y, c, cover);
           });
}

void FillPolygon(Image& img, const std::vector<float>& xy, Rgba c, float grow)
{
    // A trailing odd value is ignored.
    size_t n = xy.size() / 2;
    if (n < 3)
        return;
    float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i)
    {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    ForBox(img, minX - grow, minY - grow, maxX + grow, maxY + grow, [&](int x, int y, float px, float py) {
        bool inside = false;
        float best = 1e9f;
        // j trails i by one and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
            // Counts edges crossed by a ray to the right; an odd count means inside. The first
            // test also rules out level edges, which would make the division by ay - by fail.
            if ((by > py) != (ay > py) && px < (ax - bx) * (py - by) / (ay - by) + bx)
                inside = !inside;
            float ex = bx - ax, ey = by - ay, l2 = ex * ex + ey * ey;
            float t = l2 > 0 ? std::clamp(((px - ax) * ex + (py - ay) * ey) / l2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(px - (ax + t * ex), py - (ay + t * ey)));
        }
        // With grow at 2, a pixel 1.5 outside the polygon gets -0.5 and is fully covered.
        float d = (inside ? -best : best) - grow;
        float cover = Cover(d);
        if (cover > 0)
            img.Blend(x, y, c, cover);
    });
}

void Vignette(Image& img, float strength)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            // Both offsets run from -1 to 1 across the picture. At strength 0.5 a corner keeps 1 -
            // 0.5 * 2 * 0.5 = half its brightness and the middle of a side three quarters. Alpha
            // is left alone.
            float dx = (x - img.width / 2.0f) / (img.width / 2.0f), dy = (y - img.height / 2.0f) / (img.height / 2.0f);
            float k = std::clamp(1.0f - strength * (dx * dx + dy * dy) * 0.5f, 0.0f, 1.0f);
            Rgba& p = img.At(x, y);
            p.r = uint8_t(p.r * k);
            p.g = uint8_t(p.g * k);
            p.b = uint8_t(p.b * k);
        }
}

} // namespace content
