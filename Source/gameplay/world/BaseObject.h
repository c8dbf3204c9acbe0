// The base of every world object: the player, enemies, the player's weapons and trap layers,
// placed traps, projectiles, effects and health orbs. It holds the placement, the model and its
// instance, the collision bounds and the velocities of one simple physics model, and Move, the
// one movement step every walking or falling object uses. The object manager owns the world's
// objects; the player owns its weapons.
#pragma once

#include "engine/math/Math3D.h"
#include "gameplay/level/CollisionTree.h"

#include <cstdint>

class CAnimController;
class CModel;
class CModelInstance;

enum class ObjectKind : int32_t
{
    Unset = -1, // health orbs, rockets, bones
    Player = 0,
    Enemy = 1,
    Weapon = 2, // the player's weapons and trap layers, placed traps
    Effect = 3, // never grounded
};

// The world's one gravity, also used by the objects that integrate their own motion.
constexpr Vec3 Gravity{0.0f, -9.8f, 0.0f};

class CBaseObject
{
  public:
    // Friction per step is the frame time times these (capped at 1): on ice an object slides.
    static constexpr float kFriction = 30.0f * 0.9f;
    static constexpr float kIceFriction = 30.0f * 0.01f;
    // Moving against the facing direction is limited to this part of the speed limit.
    static constexpr float kBackwardsFactor = 0.75f;
    // A grounded object slower than this stops.
    static constexpr float kRestSpeed = 0.01f;
    // Collide-and-slide passes after the first.
    static constexpr int kSlideDepth = 5;

    CBaseObject() = default;
    // Deletes the model instance and the animation controller; not the model, the render node or
    // anything a manager holds (Shutdown removes render nodes first).
    virtual ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    // The operations every owner drives, in this order: set-up, one step per frame (-1 asks the
    // owner to remove and delete the object; honoured for traps and projectiles), and the shutdown
    // before deletion.
    virtual int Init() { return 0; }
    virtual int Update();
    virtual int Shutdown() { return 0; }
    virtual void AddVelocity(const Vec3& v);
    virtual void AddAcceleration(const Vec3& a);
    // Speed limit, the move (sliding along walls unless direct), ground contact and landing,
    // friction and gravity, for one frame.
    virtual void Move(bool direct);
    // The bounds box around the collision sphere at the current position; unchanged without a model.
    virtual void UpdateBounds();

    // Copies the placement and, when there is an instance, sets its world matrix to the frame's.
    void SetFrame(const Frame& f);
    // Only the forward vector; the instance is not updated.
    void SetForward(float x, float y, float z);
    Vec3 GetVelocity() const { return velocity; }
    Vec3 GetLastVelocity() const { return lastVelocity; }
    void SetVelocity(float x, float y, float z) { velocity = {x, y, z}; }
    void SetFloorVelocity(float x, float y, float z) { floorVelocity = {x, y, z}; }

    ObjectKind kind = ObjectKind::Unset;
    int32_t renderId = -1; // the object's render node in the scene; -1 while it has none
    Frame frame{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
    CAnimController* animController = nullptr; // owned
    CModelInstance* modelInstance = nullptr;   // owned; its world matrix follows the frame
    CModel* model = nullptr;                   // the library's; its sphere is the collision sphere
    CTreeNodeData collisionData;               // its bounds are the object's world bounds
    Vec3 velocity{0.0f, 0.0f, 0.0f};           // units per second
    Vec3 floorVelocity{0.0f, 0.0f, 0.0f};      // the floor's own motion (conveyors)
    Vec3 lastVelocity{0.0f, 0.0f, 0.0f};       // the velocity of the last move, before friction
    Vec3 acceleration{0.0f, 0.0f, 0.0f};       // gathered for one Move, then cleared
    float control = 0.9f;                      // how far movement input takes hold; 0.01 on ice
    float maxSpeed = 5.0f;                     // horizontal speed limit, units per second
    float currentSpeed = 0.0f;                 // horizontal speed after the last Move
    float speedFactor = 1.0f;                  // the floor's (sand 0.5)
    float speedFactor2 = 1.0f;                 // the player's health, a stasis mine
    bool airborne = true;
    bool onIce = false;
};
