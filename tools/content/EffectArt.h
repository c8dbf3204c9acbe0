// Shared pieces of the effect pictures: float colours, pictures drawn by a function of the texture
// position, and sprite sheets laid out as the effect contexts read them. Every effect picture is
// stored top row first, like every picture the game draws on a quad.
#pragma once

#include "Content.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content
{

struct Colour
{
    float r, g, b, a;
};

inline float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

inline float SmoothStep(float edge0, float edge1, float x)
{
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline float Mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

inline Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

inline Rgba ToRgba(const Colour& c)
{
    auto byte = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A picture from a function of the position: u runs left to right, v top to bottom, both 0 to 1
// over the picture, sampled at pixel centres.
inline Image Paint(int width, int height, const std::function<Colour(float u, float v)>& fn)
{
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.At(x, y) = ToRgba(fn((x + 0.5f) / width, (y + 0.5f) / height));
    return img;
}

// A sprite sheet of `columns` by `rows` square cells: frame f lies in column f mod columns and in
// row f div columns counted from the bottom of the picture, which is where a cell's texture
// rectangle (row 0 at t = 1 down to 1 - h) puts it when the picture is stored top row first. The
// function draws one frame upright, u and v running 0 to 1 over its cell.
inline Image PaintSheet(int columns, int rows, int cell,
                        const std::function<Colour(int frame, float u, float v)>& fn)
{
    Image img(columns * cell, rows * cell);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const int frame = row * columns + column;
            const int x0 = column * cell, y0 = (rows - 1 - row) * cell;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    img.At(x0 + x, y0 + y) = ToRgba(fn(frame, (x + 0.5f) / cell, (y + 0.5f) / cell));
        }
    return img;
}

// Distance from the centre of a square (u, v in 0 to 1) in units of its half side, and the angle.
inline float CentreDistance(float u, float v)
{
    return 2.0f * std::hypot(u - 0.5f, v - 0.5f);
}

inline float CentreAngle(float u, float v)
{
    return std::atan2(v - 0.5f, u - 0.5f);
}

constexpr float kTau = 6.28318531f;

// Writes one effect picture, 32 bits with alpha or 24 without, top row first.
inline bool WriteEffect(const std::string& root, const std::string& gamePath, const Image& img, bool alpha = true)
{
    return WriteTga(OutPath(root, gamePath), img, alpha ? 32 : 24, true);
}

} // namespace content
