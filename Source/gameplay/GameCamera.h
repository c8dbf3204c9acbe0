// The game camera's placement: behind the player's aim point, pulled in front of any wall or floor
// between the two. A pure function of the aim and the collision trees so that tests and the game
// state share it.
#pragma once

#include "engine/math/Math3D.h"

class CCollisionTree;

// While the player lives the camera hangs this far behind the aim point (before the one-unit step
// back toward the player); after a death it pulls back by up to 7.5 more.
constexpr float kCameraDistance = 6.0f;
constexpr float kCameraMaxPullBack = 7.5f;
// The pull-back after a death: one value for the whole run, never reset, so after a later death
// the camera is already at its farthest.
inline float g_cameraPullBack = 0.0f;

// The camera matrix: the aim matrix moved `offset` back along its own forward axis (column 2),
// stopped at the nearest crossing of the ground or wall triangles on the way, then one unit forward.
// Null trees are skipped.
Matrix4 FollowCamera(const Matrix4& aim, float offset, const CCollisionTree* walls, const CCollisionTree* ground);

// The figure's bounds for the view: a sphere round the middle of the drawn figure that holds it from
// the feet to the top of the head. A wall right behind the player pulls the camera inside it, where
// the back of the head would fill the middle of the screen.
constexpr float kBodyViewCentreHeight = 1.25f;
constexpr float kBodyViewRadius = 1.5f;

// Whether the camera's position lies inside the bounds of the player's figure standing at `feet`.
bool CameraInsideBody(const Matrix4& camera, const Vec3& feet);
