// The camera: its world matrix (column 0 left, 1 up, 2 viewing direction, 3 position; always rigid)
// with the view volume hung on it, plus the view matrix and the two look operations the player
// applies to its look matrix every frame. The game state creates it; the scene owns it.
#pragma once

#include "engine/math/Frustum.h"
#include "engine/math/Math3D.h"

class CCamera
{
public:
    // The renderer's projection: 35 degrees vertically, 4:3. The far distance is ten times the
    // projection's, so culling keeps nodes that the projection then clips.
    static constexpr float kAspect = 1.3333334f;
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 1000.0f;
    static constexpr float kFov = 0.6108652f;

    Matrix4 transform;
    CFrustum frustum; // hangs on this camera's own transform

    CCamera();
    // The frustum points at this object's transform: a copy would look through the original's.
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // V = transpose(R) * T(-p), the inverse of the rigid M.
    static void GetViewMatrix(const Matrix4& M, Matrix4& V);
    // Turns M by this frame's mouse movement (the input wrapper's mouse state).
    static void MouseLook(Matrix4& M);
    // Turns M by controller 0's right stick outside the dead zone; factor is the caller's scale.
    static void GamepadLook(Matrix4& M, float factor);
    // The turn shared by both: yaw about M's own y, pitch about its own x, each by amount * 0.005
    // rad, then the roll removed. A vertical view direction keeps the side it had.
    static void LookStep(Matrix4& M, float yaw, float pitch);
};
