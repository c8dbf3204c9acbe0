// Value noise that tiles: the lattice wraps, so a picture made from it repeats without seams
// (GL_REPEAT textures, cube-map faces that meet).
#pragma once

#include <cmath>
#include <cstdint>

namespace content
{

inline float TileLattice(int x, int y, int period, uint32_t seed)
{
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0f;
}

// u and v run 0 to 1 over one tile; `cells` lattice cells span it.
inline float TileValueNoise(float u, float v, int cells, uint32_t seed)
{
    float x = u * cells, y = v * cells;
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = TileLattice(xi, yi, cells, seed), b = TileLattice(xi + 1, yi, cells, seed);
    float c = TileLattice(xi, yi + 1, cells, seed), d = TileLattice(xi + 1, yi + 1, cells, seed);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of doubling cell counts, each tiling over the same unit square; result 0 to 1.
inline float TileFractalNoise(float u, float v, int baseCells, int octaves, uint32_t seed)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i)
    {
        sum += TileValueNoise(u, v, baseCells << i, seed + uint32_t(i)) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

} // namespace content
