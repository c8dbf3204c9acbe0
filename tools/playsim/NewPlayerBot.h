// A simulated new player for balance runs: each frame it reads the world as a person would see
// it, then presses the game's own keys and buttons (the bindings of the game config) and turns the
// player's aim, so the game applies its rules to the bot exactly as to a person. It turns to the
// nearest enemy it can see after a reaction delay, aims with a hand error, backs off when an enemy
// is near, reloads when empty, picks the gun for the distance and lays the traps it owns.
#pragma once

#include "engine/app/GameConfig.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/math/Math3D.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace playsim
{

// What makes the bot a new player rather than a good one.
struct BotSkill
{
    float reactionSeconds = 0.25f; // from a new enemy in sight to turning toward it
    float turnDegreesPerSecond = 300.0f;
    // Spread of the hand's error, per axis, re-rolled at every shot; sized so that about half of
    // the pistol's shots at the distances of play hit (the simulator prints the hit share).
    float aimErrorDegrees = 4.5f;
    float clickSeconds = 0.35f;      // the quickest a new player clicks again
    float onTargetDegrees = 5.0f;    // fires only when the intended aim is this close to the target
    float backOffRange = 5.0f;       // backs away from an enemy nearer than this
    float sightRange = 45.0f;        // sees no farther
    float pistolRange = 18.0f;       // a new player holds fire until the enemy is this near
    float trapRange = 7.0f;          // lays a trap when an enemy comes this near...
    float trapSeconds = 2.5f;        // ...at most this often
    float switchSeconds = 0.3f;      // between two weapon-switch presses
    float retreatSeconds = 2.5f;     // walking back after laying an explosive mine
    float homeRange = 9.0f;          // with nothing in sight, walks back when this far from the start
};

class CNewPlayerBot
{
  public:
    explicit CNewPlayerBot(uint32_t seed, BotSkill skill = {}) : skill(skill), random(seed) {}

    // Decides this frame's input and sets it into the input wrapper; call before the game's frame,
    // and Release after it.
    void Act(CPlayer& player, const CObjectManager& objects, float dt)
    {
        CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
        const CGameConfig* keys = player.config ? player.config : CGameConfig::GetInstance();
        Release();
        clickTimer -= dt;
        trapTimer -= dt;
        switchTimer -= dt;
        reactTimer -= dt;
        strafeTimer -= dt;

        const Vec3 eye = GetMatrixColumn(player.aim, 3);
        const CEnemy* seen = NearestVisible(eye, objects);
        if (seen != target)
        {
            target = seen;
            reactTimer = skill.reactionSeconds;
        }
        const CEnemy* threat = NearestAlive(player.frame.position, objects);
        const float threatDistance = threat ? Flat(threat->frame.position, player.frame.position) : 1e9f;

        // Movement: away from what is near; stuck against a wall, sideways as well.
        stuckClock += dt;
        if (stuckClock >= 0.5f)
        {
            const float moved = Flat(player.frame.position, lastPosition);
            stuck = backing && moved < 0.6f;
            lastPosition = player.frame.position;
            stuckClock = 0.0f;
            if (stuck && strafeTimer <= 0.0f)
            {
                strafeTimer = 1.2f;
                strafeLeft = !strafeLeft;
            }
        }
        retreatTimer -= dt;
        backing = threatDistance < skill.backOffRange || retreatTimer > 0.0f;
        const Vec3 home = GetMatrixColumn(CLevel::GetInstance()->GetPlayerStart(), 3);
        const bool goHome = !target && !backing && Flat(player.frame.position, home) > skill.homeRange;
        if (backing)
            Hold(input, keys->moveBack);
        if (strafeTimer > 0.0f && (backing || stuck))
            Hold(input, strafeLeft ? keys->moveLeft : keys->moveRight);
        if (goHome)
            Hold(input, keys->moveUp);

        // Turning: toward the target once the reaction is over, else toward home or the threat.
        Vec3 wanted = GetMatrixColumn(player.aim, 2);
        if (target && reactTimer <= 0.0f)
            wanted = Vec3Subtract(Centre(*target), eye);
        else if (goHome)
            wanted = Vec3Subtract(home, player.frame.position);
        else if (threat && !target && threatDistance < skill.backOffRange)
            wanted = Vec3Subtract(threat->frame.position, player.frame.position);
        if (goHome || (!target && threat))
            wanted.y = 0.0f;
        intended = TurnToward(intended.x == 0 && intended.y == 0 && intended.z == 0 ? GetMatrixColumn(player.aim, 2)
                                                                                    : intended,
                              wanted, skill.turnDegreesPerSecond * dt);
        SetAim(player, Offset(intended, errorYaw, errorPitch));

        CWeapon* gun = player.GetCurrentGun();
        const float targetDistance = target ? Vec3Length(Vec3Subtract(Centre(*target), eye)) : 1e9f;

        // Weapons: the gun for the distance, a switch when the drawn one reloads.
        if (target && switchTimer <= 0.0f && !player.swinging)
        {
            const WeaponKind want = ChooseGun(player, *target, targetDistance, objects);
            if (gun && gun->weaponKind != want && player.GetWeapon(want))
            {
                Press(input, keys->switchGun);
                switchTimer = skill.switchSeconds;
                return;
            }
        }

        const bool aimed = target && reactTimer <= 0.0f &&
                           AngleBetween(intended, Vec3Subtract(Centre(*target), eye)) < skill.onTargetDegrees;
        if (aimed && gun && !gun->reloading && clickTimer <= 0.0f && InRange(gun->weaponKind, targetDistance) &&
            (gun->weaponKind != WeaponKind::Pistol || targetDistance < skill.pistolRange) &&
            !player.swinging)
        {
            Click(input, 0);
            clickTimer = skill.clickSeconds;
            RollError();
        }
        else if (aimed && gun && gun->reloading && targetDistance < 2.5f && clickTimer <= 0.0f)
        {
            // Nothing to shoot with and something in the face: the blade.
            Click(input, 1);
            clickTimer = skill.clickSeconds;
        }
        else if (!target && gun && !gun->reloading && gun->count > 0 && !player.swinging)
            Press(input, keys->reload);

        // Traps: laid in turn, one each time something comes near; an explosive mine only while the
        // enemy is still far enough off to walk away from the blast, which the bot then does.
        const CWeapon* layer = player.trapIndex >= 0 && size_t(player.trapIndex) < player.traps.size()
                                   ? player.traps[size_t(player.trapIndex)]
                                   : nullptr;
        const bool explosive = layer && layer->weaponKind == WeaponKind::ExMineLayer;
        const bool trapNow = explosive ? threatDistance > skill.backOffRange + 2.0f && threatDistance < skill.trapRange + 5.0f
                                       : threatDistance < skill.trapRange;
        if (layer && trapNow && trapTimer <= 0.0f && !player.swinging)
        {
            Press(input, keys->dropTrap);
            trapTimer = skill.trapSeconds;
            cycleTrapNext = player.traps.size() > 1;
            if (explosive)
                retreatTimer = skill.retreatSeconds;
        }
        else if (cycleTrapNext)
        {
            Press(input, keys->switchTrap);
            cycleTrapNext = false;
        }
    }

    // Lets go of everything pressed or held.
    void Release()
    {
        CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
        for (int code : held)
            if (code >= 0 && code < 256)
                input->keys[code] = 0;
        held.clear();
        input->keyEventCount = 0;
        input->mouseEventCount = 0;
    }

  private:
    static float Flat(const Vec3& a, const Vec3& b)
    {
        const float x = a.x - b.x, z = a.z - b.z;
        return std::sqrt(x * x + z * z);
    }

    static Vec3 Centre(const CEnemy& enemy) { return CCollisionManager::WorldSphere(&enemy).centre; }

    static float AngleBetween(const Vec3& a, const Vec3& b)
    {
        const float la = Vec3Length(a), lb = Vec3Length(b);
        if (la <= 0.0f || lb <= 0.0f)
            return 180.0f;
        return std::acos(std::clamp(Vec3Dot(a, b) / (la * lb), -1.0f, 1.0f)) * 57.2957795f;
    }

    // Turns `from` toward `to` by at most `degrees`.
    static Vec3 TurnToward(const Vec3& from, const Vec3& to, float degrees)
    {
        const Vec3 a = Vec3NormalizedOr(from, {0.0f, 0.0f, 1.0f});
        const Vec3 b = Vec3NormalizedOr(to, a);
        const float angle = AngleBetween(a, b);
        if (angle <= degrees || angle <= 0.0f)
            return b;
        const float t = degrees / angle;
        return Vec3NormalizedOr(Vec3Add(Vec3Scale(a, 1.0f - t), Vec3Scale(b, t)), b);
    }

    // The direction turned by yaw and pitch (degrees) about the world's up and its own side.
    static Vec3 Offset(const Vec3& dir, float yawDegrees, float pitchDegrees)
    {
        const float yaw = yawDegrees / 57.2957795f, pitch = pitchDegrees / 57.2957795f;
        const Vec3 d = Vec3NormalizedOr(dir, {0.0f, 0.0f, 1.0f});
        const Vec3 side = Vec3NormalizedOr(Vec3Cross(WorldUp, d), {1.0f, 0.0f, 0.0f});
        const Vec3 up = Vec3Cross(d, side);
        Vec3 r = Vec3Add(Vec3Scale(d, std::cos(yaw)), Vec3Scale(side, std::sin(yaw)));
        r = Vec3Add(Vec3Scale(r, std::cos(pitch)), Vec3Scale(up, std::sin(pitch)));
        return Vec3NormalizedOr(r, d);
    }

    // Points the look matrix along dir, keeping its position; the view never pitches past 60 degrees.
    static void SetAim(CPlayer& player, Vec3 dir)
    {
        Vec3 d = Vec3NormalizedOr(dir, GetMatrixColumn(player.aim, 2));
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        const float maxRise = 1.7f; // tan 60 degrees
        if (flat < 1e-4f)
            return;
        if (std::fabs(d.y) > flat * maxRise)
            d = Vec3Normalized({d.x, std::copysign(flat * maxRise, d.y), d.z});
        const Vec3 side = Vec3Normalized(Vec3Cross(WorldUp, d));
        const Vec3 up = Vec3Cross(d, side);
        SetMatrixColumn(player.aim, 0, side);
        SetMatrixColumn(player.aim, 1, up);
        SetMatrixColumn(player.aim, 2, d);
    }

    const CEnemy* NearestVisible(const Vec3& eye, const CObjectManager& objects) const
    {
        const CEnemy* best = nullptr;
        float bestDistance = skill.sightRange * skill.sightRange;
        for (const CEnemy* e : objects.liveEnemies)
        {
            if (e->dead || e->health <= 0)
                continue;
            const Vec3 at = Centre(*e);
            const float d2 = Vec3DistanceSquared(at, eye);
            if (d2 >= bestDistance)
                continue;
            if (!CCollisionManager::GetInstance()->HasLineOfSight({eye, at}, d2))
                continue;
            best = e;
            bestDistance = d2;
        }
        return best;
    }

    static const CEnemy* NearestAlive(const Vec3& at, const CObjectManager& objects)
    {
        const CEnemy* best = nullptr;
        float bestDistance = 1e30f;
        for (const CEnemy* e : objects.liveEnemies)
        {
            if (e->dead || e->health <= 0)
                continue;
            const float d = Flat(e->frame.position, at);
            if (d < bestDistance)
            {
                best = e;
                bestDistance = d;
            }
        }
        return best;
    }

    // Usable: owned, not reloading and not empty.
    static bool Ready(const CPlayer& player, WeaponKind kind)
    {
        const CWeapon* w = player.GetWeapon(kind);
        return w && !w->reloading;
    }

    static bool InRange(WeaponKind kind, float distance)
    {
        switch (kind)
        {
        case WeaponKind::Shotgun: return distance < 8.5f;
        case WeaponKind::RocketLauncher: return distance > 7.0f && distance < 40.0f;
        default: return distance < 40.0f;
        }
    }

    static WeaponKind ChooseGun(const CPlayer& player, const CEnemy& target, float distance,
                                const CObjectManager& objects)
    {
        int crowd = 0;
        for (const CEnemy* e : objects.liveEnemies)
            if (!e->dead && Vec3DistanceSquared(e->frame.position, target.frame.position) < 9.0f)
                ++crowd;
        const bool big = target.enemyKind == EnemyKind::Abomination || target.enemyKind == EnemyKind::Surgeon;
        if (Ready(player, WeaponKind::RocketLauncher) && InRange(WeaponKind::RocketLauncher, distance) &&
            (big || crowd >= 3))
            return WeaponKind::RocketLauncher;
        if (Ready(player, WeaponKind::Shotgun) && distance < 7.0f)
            return WeaponKind::Shotgun;
        if (Ready(player, WeaponKind::Pistol))
            return WeaponKind::Pistol;
        // The drawn gun reloads: whatever else is ready.
        for (WeaponKind k : {WeaponKind::Shotgun, WeaponKind::RocketLauncher})
            if (Ready(player, k) && InRange(k, distance))
                return k;
        const CWeapon* gun = player.GetCurrentGun();
        return gun ? gun->weaponKind : WeaponKind::Pistol;
    }

    void RollError()
    {
        std::normal_distribution<float> hand(0.0f, skill.aimErrorDegrees);
        errorYaw = hand(random);
        errorPitch = hand(random);
    }

    void Hold(CKVR_DirectInput* input, int code)
    {
        if (code < 0 || code >= 256)
            return;
        input->keys[code] = 0x80;
        held.push_back(code);
    }

    static void Press(CKVR_DirectInput* input, int code)
    {
        if (input->keyEventCount >= CKVR_DirectInput::kBufferSize)
            return;
        plat::DeviceEvent& e = input->keyEvents[input->keyEventCount++];
        e = {};
        e.offset = uint32_t(code);
        e.data = 0x80;
    }

    static void Click(CKVR_DirectInput* input, int button)
    {
        if (input->mouseEventCount >= CKVR_DirectInput::kBufferSize)
            return;
        plat::DeviceEvent& e = input->mouseEvents[input->mouseEventCount++];
        e = {};
        e.offset = plat::kMouseButtonOffset + uint32_t(button);
        e.data = 0x80;
    }

    BotSkill skill;
    std::mt19937 random;
    const CEnemy* target = nullptr;
    Vec3 intended{0.0f, 0.0f, 0.0f};
    float errorYaw = 0.0f, errorPitch = 0.0f;
    float clickTimer = 0.0f, trapTimer = 0.0f, switchTimer = 0.0f, reactTimer = 0.0f;
    float strafeTimer = 0.0f, stuckClock = 0.0f, retreatTimer = 0.0f;
    bool strafeLeft = false, stuck = false, backing = false, cycleTrapNext = false;
    Vec3 lastPosition{0.0f, 0.0f, 0.0f};
    std::vector<int> held;
};

} // namespace playsim
