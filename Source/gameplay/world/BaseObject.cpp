/*
 * Advances an object by one frame of simple physics and keeps its bounds and world matrix.
 * Velocity lasts from frame to frame, while acceleration gathers between moves and is spent by the
 * next Move. Move itself neither calls UpdateBounds nor writes the instance's matrix, so both need
 * their own step.
 */
#include "gameplay/world/BaseObject.h"

#include "engine/app/Timer.h"
#include "engine/models/AnimController.h"
#include "engine/models/Model.h"
#include "gameplay/level/CollisionManager.h"

#include <algorithm>
#include <cmath>

CBaseObject::~CBaseObject()
{
    delete modelInstance;
    delete animController;
}

int CBaseObject::Update()
{
    Move(false);
    return 0;
}

void CBaseObject::AddVelocity(const Vec3& v)
{
    velocity = Vec3Add(velocity, v);
}

void CBaseObject::AddAcceleration(const Vec3& a)
{
    acceleration = Vec3Add(acceleration, a);
}

void CBaseObject::Move(bool direct)
{
    const float dt = CTimer::GetInstance()->deltaSeconds;

    // Horizontal speed limit, lower when moving against the facing direction; never in the air.
    const Vec3 horizontal{velocity.x, 0.0f, velocity.z};
    const float h = Vec3Length(horizontal);
    // With a maximum of 5 on sand (0.5) and a second factor of 1 the limit is 2.5, or 1.875 when
    // moving backwards.
    float limit = speedFactor * maxSpeed * speedFactor2;
    if (Vec3Dot(frame.forward, horizontal) < 0.0f)
        limit *= kBackwardsFactor;
    if (h > limit && !airborne)
    {
        const float s = limit / h;
        velocity.x *= s;
        velocity.z *= s;
        currentSpeed = Vec3Length(Vec3{velocity.x, 0.0f, velocity.z});
    }
    else
        currentSpeed = h;

    lastVelocity = velocity;

    const Vec3 displacement = Vec3Scale(Vec3Add(floorVelocity, velocity), dt);
    if (direct)
        frame.position = Vec3Add(frame.position, displacement);
    else
        CCollisionManager::GetInstance()->CollideAndSlide(this, displacement, kSlideDepth);

    if (CCollisionManager::GetInstance()->SnapToGround(this))
    {
        if (airborne)
            velocity.y = 0.0f; // a landing
        if (Vec3Length(velocity) < kRestSpeed)
            velocity = {0.0f, 0.0f, 0.0f};
        // At 30 frames per second this is 27 / 30 = 0.9, on ice 0.01. Without the cap a frame
        // longer than 1/27 second would turn the velocity round.
        const float k = std::min(1.0f, dt * (onIce ? kIceFriction : kFriction));
        velocity = Vec3Subtract(velocity, Vec3Scale(velocity, k));
        airborne = false;
    }
    else
    {
        acceleration = Vec3Add(acceleration, Gravity);
        // Other kinds keep their airborne flag when they lose the ground, and with it their speed
        // limit.
        if (kind == ObjectKind::Enemy)
            airborne = true;
    }

    // Applied after the displacement, so this frame's acceleration first shows in the next frame's
    // movement.
    velocity = Vec3Add(velocity, Vec3Scale(acceleration, dt));
    acceleration = {0.0f, 0.0f, 0.0f};
}

void CBaseObject::UpdateBounds()
{
    if (!model)
        return;
    const float r = model->sphere.radius;
    const Vec3 c = model->sphere.centre;
    // A sphere of radius 0.2 centred at (0, 0.5, 0) on an object at (2, 0, 3) gives a box from
    // (1.8, 0.3, 2.8) to (2.2, 0.7, 3.2). The centre is not turned with the frame.
    collisionData.bounds.max = Vec3Add(Vec3AddScalar(frame.position, r), c);
    collisionData.bounds.min = Vec3Add(Vec3SubtractScalar(frame.position, r), c);
}

void CBaseObject::SetFrame(const Frame& f)
{
    frame.position = f.position;
    frame.forward = f.forward;
    frame.up = f.up;
    if (modelInstance)
        modelInstance->world = FrameToMatrix(frame);
}

void CBaseObject::SetForward(float x, float y, float z)
{
    frame.forward = {x, y, z};
}
