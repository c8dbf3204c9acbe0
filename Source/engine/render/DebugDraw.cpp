/*
 * Draws debug shapes in immediate-mode OpenGL and drops each one once its time is up. Other code
 * appends records to the public lists of the one shared instance. Draw then takes the lists in
 * turn, spheres, rays, lines and boxes, handing each to DrawAndAge with a small function that
 * draws one record. All four lists age by the same frame delta, read once at the start.
 */
#include "engine/render/DebugDraw.h"

#include "engine/app/Timer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
CDebugDraw* g_debugDraw = nullptr;

constexpr int kSphereSlices = 20;
constexpr int kSphereStacks = 10;
constexpr float kRayLength = 10000.0f;

// Draws each record in order and erases, in place, those whose lifetime runs out this frame.
template <typename Record, typename DrawFn> void DrawAndAge(std::vector<Record>& list, float delta, DrawFn draw)
{
    // The loop header has no increment because erase already returns the record after the removed
    // one; stepping again would skip it.
    for (auto it = list.begin(); it != list.end();)
    {
        // Drawing comes before ageing, so a lifetime of 0 still shows for one frame; 0.05 with a
        // delta of 0.02 shows for three.
        draw(*it);
        it->lifetime -= delta;
        if (it->lifetime <= 0.0f)
            it = list.erase(it);
        else
            ++it;
    }
}

void Vertex(const Vec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

void DrawBoxEdges(const Vec3& lo, const Vec3& hi)
{
    const float x[2] = {lo.x, hi.x}, y[2] = {lo.y, hi.y};
    glBegin(GL_LINES);
    // The four edges of the face z = min, then of the face z = max.
    for (float z : {lo.z, hi.z})
    {
        glVertex3f(x[0], y[0], z);
        glVertex3f(x[1], y[0], z);
        glVertex3f(x[1], y[0], z);
        glVertex3f(x[1], y[1], z);
        glVertex3f(x[1], y[1], z);
        glVertex3f(x[0], y[1], z);
        glVertex3f(x[0], y[1], z);
        glVertex3f(x[0], y[0], z);
    }
    // Then the four edges parallel to z.
    for (int i = 0; i < 4; ++i)
    {
        // For i = 0 to 3 this walks the corners (lo, lo), (hi, lo), (hi, hi), (lo, hi).
        float cx = x[(i == 1 || i == 2) ? 1 : 0], cy = y[i >= 2 ? 1 : 0];
        glVertex3f(cx, cy, lo.z);
        glVertex3f(cx, cy, hi.z);
    }
    glEnd();
}
} // namespace

CDebugDraw* GetDebugDraw()
{
    if (!g_debugDraw)
        g_debugDraw = new CDebugDraw();
    return g_debugDraw;
}

void DestroyDebugDraw()
{
    delete g_debugDraw;
    // Null lets a later GetDebugDraw create a fresh instance; pointers kept from before are
    // dangling.
    g_debugDraw = nullptr;
}

void CDebugDraw::Draw()
{
    const float delta = CTimer::GetInstance()->deltaSeconds;
    DrawAndAge(spheres, delta, [](const DebugSphere& s) {
        glPushMatrix();
        glColor4fv(s.rgba);
        glTranslatef(s.position.x, s.position.y, s.position.z);
        if (s.wireframe)
        {
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            DrawSphere(s.radius, kSphereSlices, kSphereStacks);
            // Polygon mode is global GL state, so without this everything drawn afterwards would
            // be outlines too.
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        }
        else
        {
            DrawSphere(s.radius, kSphereSlices, kSphereStacks);
        }
        glPopMatrix();
    });
    DrawAndAge(rays, delta, [](const DebugRay& r) {
        glPushMatrix();
        glColor4fv(r.rgba);
        glTranslatef(r.origin.x, r.origin.y, r.origin.z);
        glLineWidth(float(r.width));
        glBegin(GL_LINES);
        glVertex3f(0.0f, 0.0f, 0.0f);
        // The direction is not normalised here, so the drawn length is kRayLength times its own
        // length.
        glVertex3f(r.direction.x * kRayLength, r.direction.y * kRayLength, r.direction.z * kRayLength);
        glEnd();
        glPopMatrix();
    });
    DrawAndAge(lines, delta, [](const DebugLine& l) {
        glPushMatrix();
        glColor4fv(l.rgba);
        glLineWidth(float(l.width));
        glBegin(GL_LINES);
        Vertex(l.start);
        Vertex(l.end);
        glEnd();
        glPopMatrix();
    });
    // Rays and lines leave their width set, which the box edges would otherwise inherit.
    glLineWidth(1.0f);
    // Boxes are always drawn by their twelve edges; the wireframe flag adds no other style.
    DrawAndAge(boxes, delta, [](const DebugBox& b) {
        glPushMatrix();
        glColor4fv(b.rgba);
        DrawBoxEdges(b.min, b.max);
        glPopMatrix();
    });
}

void CDebugDraw::Clear()
{
    spheres.clear();
    rays.clear();
    lines.clear();
    boxes.clear();
}
