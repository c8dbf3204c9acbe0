// What the scene and the effect render contexts read of an effect: plain records, one per kind of
// effect, each on the common part the scene culls with. The engine never advances them: the
// gameplay effects derive from the record of their kind and write these fields in their Update, the
// scene's effect node points at the record, and the context of the kind draws from it.
//
// Every kind's record shares one EffectRecord (a virtual base), so the gameplay effect's base class
// and its kind's record both see the same `world` and `cullSphere`; EffectRecord is polymorphic so
// a context can check that a node's record is of its kind.
#pragma once

#include "engine/math/Math3D.h"

#include <array>
#include <cstdint>
#include <vector>

struct EffectRecord
{
    virtual ~EffectRecord() = default;

    // Where the effect is drawn; its translation is the effect's position. Starts as the identity
    // so an effect that is drawn before anyone placed it sits at the origin, not at garbage.
    Matrix4 world = IdentityMatrix();
    // Placed by world; a radius of 0 is never culled and is drawn with sort key 0.
    BoundingSphere cullSphere{3.0f, {0.0f, 0.5f, 0.0f}};
};

// ---- Particles ----------------------------------------------------------------------------------

struct ExplosionParticle
{
    Vec3 position;   // world
    Vec3 velocity;   // units per second
    float size;      // edge of the drawn quad
    float alpha;     // opacity 0 to 1
    float age;       // seconds since Init
    float rotation;  // degrees about the view axis
    float spin;      // degrees per second added to rotation
    int32_t variant; // which texture of its group the context uses
};

struct FleshParticle
{
    Vec3 position; // world
    Vec3 velocity;
    float size;
    float alpha;
    float rotation; // degrees
    float age;      // seconds since it was emitted
    bool active;    // emitted and not yet expired: drawn
};

struct SmokePuff
{
    Vec3 position; // world
    Vec3 velocity;
    float size;
    float age;       // seconds
    float rotation;  // degrees
    int32_t variant; // 0 or 1: which half of the smoke sheet it plays
};

struct SlashPoint
{
    Vec3 base;  // the effect's position when the point was laid
    Vec3 tip;   // base plus world's first axis times the blade length
    float life; // seconds left, 1 at birth
    float time; // the effect's running time at birth
};

// ---- One record per kind ------------------------------------------------------------------------

// A pistol shot's tracer.
struct BulletTrailRecord : virtual EffectRecord
{
    // Copies the two ends out.
    void GetSegment(Vec3& startOut, Vec3& endOut) const
    {
        startOut = start;
        endOut = end;
    }

    Vec3 start{0.0f, 0.0f, 0.0f}; // world coordinates of the shot's two ends
    Vec3 end{0.0f, 0.0f, 0.0f};
    float alpha = 0.0f; // opacity, 0 to 0.25
};

// An explosion: its clock, its flash and its three particle groups, all in world coordinates.
struct ExplosionRecord : virtual EffectRecord
{
    float scale = 1.0f;        // overall scale the context applies to all particles
    float fireballLife = 0.9f; // seconds; the fireball sheets play over it
    float duration = 4.0f;     // seconds until the effect ends; Init replaces it
    float elapsed = 0.0f;      // seconds since Init
    float flashSize = 0.0f;
    float flashAlpha = 0.0f;                  // the flash is invisible once this is 0 or below
    std::vector<ExplosionParticle> smoke;     // three smoke textures, variant 0 to 2
    std::vector<ExplosionParticle> embers;    // two ember textures, variant 0 or 1
    std::vector<ExplosionParticle> fireballs; // two animated fireball sheets, variant 0 or 1
};

// The dome over an armed explosive mine.
struct ExplosiveMineRecord : virtual EffectRecord
{
    float time = 0.0f; // seconds since the effect began
};

// An enemy's glowing eyes: drawn from world alone, which sits on the head.
struct EyeRecord : virtual EffectRecord
{
};

// A burst of blood.
struct FleshHitRecord : virtual EffectRecord
{
    std::array<float, 4> GetColour() const { return {colour[0], colour[1], colour[2], colour[3]}; }

    float colour[4] = {0.2f, 0.0f, 0.0f, 1.0f};
    std::vector<FleshParticle> particles; // only the active ones are drawn
};

// A health orb's glow.
struct HealthOrbRecord : virtual EffectRecord
{
    float spin = 0.0f;       // degrees
    float pulseTime = 0.0f;  // seconds into the current pulse; drawn as the pulse's scale, 0 to 2
    float pulseAlpha = 1.0f; // the pulse's opacity, 1 down to 0
};

// The flash at a gun's muzzle.
struct MuzzleFlashRecord : virtual EffectRecord
{
    // Straight up (drawn three times as long) and four spikes leaning out of the corners.
    Vec3 burstDirections[5];
    float size = 1.0f;
    float intensity = 1.0f; // 0 to 1
    float alpha = 1.0f;     // 0 to 1
    bool active = false;    // set by a shot, cleared when the flash has faded; dark while clear
};

// A rocket's smoke.
struct SmokeTrailRecord : virtual EffectRecord
{
    float puffLife = 2.0f; // seconds; a puff fades and plays its animation over it
    std::vector<SmokePuff> puffs;
};

// The field of a stasis mine.
struct StasisMineRecord : virtual EffectRecord
{
    float radius = 0.0f;                  // up to the effect's full radius
    float ringAngle[5] = {0, 0, 0, 0, 0}; // degrees
    float pulseTime = 0.0f;               // drawn as the pulse's scale, 0.2 to 1.5
    float pulse = 1.0f;                   // the pulse's opacity, 1 down to 0
};

// The trail of a melee swing.
struct SwordSlashRecord : virtual EffectRecord
{
    std::vector<SlashPoint> points;
};
