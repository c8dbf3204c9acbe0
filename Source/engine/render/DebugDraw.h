// Lists of coloured debug primitives with a lifetime (spheres, rays, lines, boxes), drawn in world
// space during the 3D pass and aged every frame. A process-wide singleton created on first use; the
// renderer keeps the pointer, clears the lists at every level reset and deletes it at shutdown.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>
#include <vector>

struct DebugSphere
{
    float radius;
    Vec3 position;
    float rgba[4];
    float lifetime; // seconds
    bool wireframe;
};

struct DebugRay
{
    Vec3 origin;
    Vec3 direction;
    float rgba[4];
    float lifetime;
    int32_t width; // line width in pixels
};

struct DebugLine
{
    Vec3 start;
    Vec3 end;
    float rgba[4];
    float lifetime;
    int32_t width;
};

struct DebugBox
{
    Vec3 min;
    Vec3 max;
    float rgba[4];
    float lifetime;
    bool wireframe;
};

class CDebugDraw
{
public:
    std::vector<DebugSphere> spheres;
    std::vector<DebugRay> rays;
    std::vector<DebugLine> lines;
    std::vector<DebugBox> boxes;

    // Draws every record, then takes the frame's delta off its lifetime; a record whose lifetime
    // reaches 0 is erased, so it is drawn on every frame up to and including that one. Needs the
    // view matrix loaded.
    void Draw();
    void Clear();
};

CDebugDraw* GetDebugDraw();
// Deletes the singleton (renderer shutdown).
void DestroyDebugDraw();
