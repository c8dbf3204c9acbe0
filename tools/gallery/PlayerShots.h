// The gallery's pictures of the player: the real CPlayer on a floor, holding each of its six
// weapons (the others carried on its body), mid-swing with each melee weapon at the moment the
// blow lands, firing each gun, walking, in the air and dead. The game's own update drives the
// pose, the weapons' placement and their effects, one frame at a time at 60 frames a second.
#pragma once

#include "Capture.h"

#include "engine/app/Timer.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/world/ObjectManager.h"
#include "records/ProfileManager.h"
#include "records/Upgrades.h"

#include <cstdio>
#include <string>

namespace gallery
{

namespace playershots
{
inline CTriangle Floor(Vec3 a, Vec3 b, Vec3 c)
{
    CTriangle t{a, b, c, {0, 0, 0}};
    t.ComputeNormal();
    return t;
}

inline void Run(CPlayer& player, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        CTimer::GetInstance()->deltaSeconds = kFrameTime;
        player.Update();
    }
}

// Draws the current melee weapon or gun: the other one is put away, as the player's input does.
inline void Draw(CPlayer& player, WeaponKind kind)
{
    std::vector<CWeapon*>& list = int(kind) <= 3 ? player.melee : player.guns;
    int32_t& index = int(kind) <= 3 ? player.meleeIndex : player.gunIndex;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->weaponKind == kind)
            index = int32_t(i);
    for (std::vector<CWeapon*>* weapons : {&player.melee, &player.guns})
        for (CWeapon* w : *weapons)
            w->inHand = false;
    if (CWeapon* w = int(kind) <= 3 ? player.GetCurrentMelee() : player.GetCurrentGun())
        w->inHand = true;
    player.SelectActiveWeapon();
    player.topState = TOP_IDLE;
}

inline bool Shot(CRenderer& renderer, CPlayer& player, const std::string& name, const std::string& outDir,
                 bool fromBehind = false)
{
    const Vec3 at = Vec3Add(player.frame.position, {0.0f, 1.1f, 0.0f});
    // From the front right and a little above (the player faces -z), or from behind on its left.
    PlaceCamera(*renderer.scene, Vec3Add(at, fromBehind ? Vec3{-1.6f, 0.8f, 3.2f} : Vec3{1.9f, 0.7f, -3.2f}), at);
    bool written = false;
    const size_t changed = Capture(renderer, outDir, name, written);
    std::printf("%-24s %s/%s.tga  %zu pixels of model\n", name.c_str(), outDir.c_str(), name.c_str(), changed);
    return written && changed > 20000;
}
} // namespace playershots

// Returns the number of pictures that failed.
inline int ShootPlayer(CRenderer& renderer, const std::string& outDir)
{
    using namespace playershots;
    CProfileManager* profiles = CProfileManager::GetInstance();
    if (!profiles->upgrades)
        profiles->upgrades = new CUpgrades();
    for (int k = 1; k <= 9; ++k)
        profiles->upgrades->GetEntry(k).available = true;
    CGameSession::GetInstance().mode = GameMode::Campaign;
    CPlayer::LoadClassData(GameMode::Campaign);
    CPistol::LoadClassData();
    CLevel* level = CLevel::GetInstance();
    level->groundTriangles = {Floor({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}), Floor({-20, 0, -20}, {20, 0, 20}, {20, 0, -20})};
    CCollisionManager::GetInstance()->Build();
    // A light sky behind the figure, as in the model pictures.
    renderer.SetFogColour(0.6f, 0.6f, 0.6f, 1.0f);

    auto* player = new CPlayer();
    player->Init();
    CObjectManager::GetInstance()->player = player;
    const int bottomId = renderer.scene->AddShape(player->model, player->modelInstance, CONTEXT_TOON);
    int failures = 0;
    Run(*player, 5);

    const std::pair<WeaponKind, const char*> weapons[] = {
        {WeaponKind::Knife, "knife"},   {WeaponKind::Bat, "bat"},         {WeaponKind::Sword, "sword"},
        {WeaponKind::Pistol, "pistol"}, {WeaponKind::Shotgun, "shotgun"}, {WeaponKind::RocketLauncher, "rocketlauncher"}};
    for (const auto& [kind, name] : weapons)
    {
        Draw(*player, kind);
        Run(*player, 40);
        failures += !Shot(renderer, *player, std::string("player_with_") + name, outDir);
        // The weapons it carries: the other kind's current one on the back, pistol and knife on
        // the hip and the forearm.
        failures += !Shot(renderer, *player, std::string("player_with_") + name + "_back", outDir, true);
        if (int(kind) <= 3)
        {
            // A swing, shown at the frame its blow lands.
            player->topTimer = CPlayer::kStartState;
            player->topState = TOP_ATTACK;
            player->swinging = true;
            player->hitDone = false;
            player->GetCurrentMelee()->BeginAttack();
            int frames = 0;
            while (!player->hitDone && frames++ < 120)
                Run(*player, 1);
            failures += !Shot(renderer, *player, std::string("player_swing_") + name, outDir);
            Run(*player, 80);
        }
        else if (kind != WeaponKind::RocketLauncher)
        {
            // A shot, two frames after the trigger: the fire clip's kick and the muzzle flash.
            player->topTimer = CPlayer::kStartState;
            player->topState = TOP_ATTACK;
            player->GetCurrentGun()->Use();
            Run(*player, 2);
            failures += !Shot(renderer, *player, std::string("player_fire_") + name, outDir);
            Run(*player, 60);
        }
    }

    // Walking, in the air, and dead.
    Draw(*player, WeaponKind::Pistol);
    for (int i = 0; i < 24; ++i)
    {
        player->velocity = Vec3Scale(player->frame.forward, player->maxSpeed);
        Run(*player, 1);
    }
    failures += !Shot(renderer, *player, "player_walk", outDir);
    player->velocity = {0.0f, player->jumpSpeed, 0.0f};
    player->airborne = true;
    player->bottomState = BOTTOM_JUMP_BEGIN;
    player->bottomTimer = CPlayer::kStartState;
    Run(*player, 24);
    failures += !Shot(renderer, *player, "player_jump", outDir);
    Run(*player, 60);
    player->SetHealth(0, true);
    Run(*player, 90);
    failures += !Shot(renderer, *player, "player_dead", outDir);

    renderer.scene->RemoveShape(bottomId);
    renderer.scene->RemoveShape(player->topRenderId);
    CObjectManager::GetInstance()->player = nullptr;
    player->Shutdown();
    delete player;
    for (CEffect* effect : CObjectManager::GetInstance()->effects)
    {
        renderer.scene->RemoveEffect(effect->renderId);
        delete effect;
    }
    CObjectManager::GetInstance()->effects.clear();
    CCollisionManager::GetInstance()->Destroy();
    return failures;
}

} // namespace gallery
