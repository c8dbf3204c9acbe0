// A truncated pyramid of view hung on a matrix owned elsewhere: the camera's view volume (culling)
// and the hit volume of the melee weapons and the shotgun. It opens from the matrix's translation
// along its column 2; column 1 is up and column 0 points to the left of the view.
#pragma once

#include "engine/math/Math3D.h"

class CFrustum
{
public:
    CFrustum();
    ~CFrustum();

    // Stores the parameters (fov vertical, radians; aspect width over height), derives the
    // rectangle sizes and computes corners and planes.
    void Build(Matrix4* transform, float aspect, float nearDistance, float farDistance, float fov);
    // Recomputes corners and planes from the stored matrix and sizes; the planes are stale until
    // this runs after the matrix moves. Does nothing before the first Build.
    void Update();

    Matrix4* transform; // not owned; must outlive the frustum
    Vec3 corners[8];    // near bottom-left, top-left, top-right, bottom-right, then the far ones
    Vec3 planeNormals[6]; // near, far, left, right, top, bottom; unit, pointing inwards
    float planeDistances[6]; // dot(normal, a point of the plane)
    float fov;
    float aspect;
    float nearDistance;
    float farDistance;
    float nearHeight;
    float nearWidth;
    float farHeight;
    float farWidth;
};

// True when the sphere is inside or crosses the volume; a sphere touching a plane from outside
// counts as inside. Only M's translation moves the centre. depth always receives the moved centre's
// signed distance from the near plane (the scene's sort key), even when the sphere is rejected.
bool SphereInFrustum(const CFrustum& frustum, const BoundingSphere& sphere, const Matrix4& M, float& depth);

// normal = normalize((p0 - p1) x (p0 - p2)), distance = dot(normal, p0).
void PlaneFromPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& normal, float& distance);
