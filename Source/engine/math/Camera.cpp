#include "engine/math/Camera.h"

#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"

#include <cstdlib>

namespace
{
const float kLookRadiansPerUnit = 0.005f;
const float kPadLookScale = -0.0175f;

// A stick value counts only when its magnitude is strictly greater than the dead zone; it is used
// as it is, not rescaled past the dead zone.
int StickOutsideDeadZone(int16_t value, int32_t deadZone)
{
    return std::abs(static_cast<int>(value)) > deadZone ? value : 0;
}
} // namespace

CCamera::CCamera() : transform(IdentityMatrix())
{
    frustum.Build(&transform, kAspect, kNear, kFar, kFov);
}

void CCamera::GetViewMatrix(const Matrix4& M, Matrix4& V)
{
    Vec3 p = GetMatrixColumn(M, 3);
    Matrix4 out = IdentityMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[4 * c + r] = M[4 * r + c];
    for (int r = 0; r < 3; ++r)
        out[12 + r] = -Vec3Dot(GetMatrixColumn(M, r), p);
    V = out; // through a temporary, so V may be M
}

void CCamera::LookStep(Matrix4& M, float yaw, float pitch)
{
    MultiplyMatrix(M, RotationYMatrix(yaw * kLookRadiansPerUnit), M);
    SetMatrixColumn(M, 1, Vec3Normalized(GetMatrixColumn(M, 1)));
    MultiplyMatrix(M, RotationXMatrix(pitch * kLookRadiansPerUnit), M);
    SetMatrixColumn(M, 0, Vec3Normalized(GetMatrixColumn(M, 0)));

    // Remove roll: the side becomes level again. Looking straight up or down gives no level side;
    // the side and up from above are kept rather than collapsing to zero.
    Vec3 forward = GetMatrixColumn(M, 2);
    Vec3 side = Vec3NormalizedOr(Vec3Cross(WorldUp, forward), GetMatrixColumn(M, 0));
    Vec3 up = Vec3NormalizedOr(Vec3Cross(forward, side), GetMatrixColumn(M, 1));
    SetMatrixColumn(M, 0, side);
    SetMatrixColumn(M, 1, up);
}

void CCamera::MouseLook(Matrix4& M)
{
    const CGameConfig* config = CGameConfig::GetInstance();
    const plat::MouseState& mouse = CKVR_DirectInput::GetInstance()->mouseState;
    float sx = config->invertX ? -1.0f : 1.0f;
    float sy = config->invertY ? -1.0f : 1.0f;
    float yaw = -static_cast<float>(mouse.lX) * config->mouseLookX * sx;
    float pitch = static_cast<float>(mouse.lY) * config->mouseLookY * sy;
    LookStep(M, yaw, pitch);
}

void CCamera::GamepadLook(Matrix4& M, float factor)
{
    const CGameConfig* config = CGameConfig::GetInstance();
    CGamepad* pad = CGamepad::GetInstance();
    pad->RefreshState();
    float rx = static_cast<float>(StickOutsideDeadZone(pad->state.Gamepad.sThumbRX, pad->deadZone));
    float ry = static_cast<float>(StickOutsideDeadZone(pad->state.Gamepad.sThumbRY, pad->deadZone));
    float sx = config->invertX ? -1.0f : 1.0f;
    float sy = config->invertY ? -1.0f : 1.0f;
    float k = factor * kPadLookScale;
    LookStep(M, k * config->padLookX * sx * rx, k * config->padLookY * sy * ry);
}
