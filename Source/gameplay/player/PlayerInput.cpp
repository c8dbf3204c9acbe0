// The player's frame: input, movement, aim, the two animation state machines, and the view after
// death or victory.
#include "gameplay/player/Player.h"

#include "engine/app/GameConfig.h"
#include "engine/app/Timer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/math/Camera.h"
#include "engine/models/AnimController.h"
#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/Level.h"
#include "records/StatsManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this the player is out of the world and goes back to the start.
constexpr float kFallResetHeight = -5.0f;
// The view may pitch up or down by less than this (70 degrees).
constexpr float kMaxPitch = 1.2217305f;
constexpr float kAimHeight = 2.0f;
// A stick deflection of this much or more moves at the full force of a key.
constexpr float kFullStick = 30000.0f;
// A footstep sounds every this many units of movement on the ground.
constexpr float kStepLength = 2.5f;
// Passed to Play unchanged; the player's own position is not added.
constexpr Vec3 kFootstepAt{0.0f, -0.5f, 0.0f};
// The lowest the health slows the player (at no health left), and the stun's speed.
constexpr float kHealthSlowdown = 0.25f;
constexpr float kStunSpeed = 0.25f;
// Seconds, counted only once the stun itself has run out.
constexpr float kStunCooldown = 0.5f;
// A backward jump keeps this much of the speed limit.
constexpr float kBackwardJumpLimit = 0.85f;
// The melee blow lands this long before the end of the attack clip.
constexpr float kBlowLead = 0.5f;
// Speeds up to this count as standing still, so tiny leftover motion does not start the walk clip.
constexpr float kMoving = 0.001f;
constexpr float kWalkPlayback = 0.3f; // clip speed per unit of walking speed
// The view circles a dead or victorious player at 15 degrees per second.
constexpr float kOrbitRate = 15.0f * 3.14159265f / 180.0f;

float FrameTime()
{
    return CTimer::GetInstance()->deltaSeconds;
}

// A missing clip counts as zero seconds long, so a timed state without one ends at once or on its
// next update instead of hanging.
float Duration(const CAnimation* clip)
{
    return clip ? clip->duration : 0.0f;
}

} // namespace

// Called on the frame a state finds its timer at kStartState. The timer is overwritten even when
// the controller or clip is null; otherwise the state would ask for a start again every frame.
void CPlayer::StartClip(CAnimController* controller, CAnimation* clip, float& stateTimer)
{
    stateTimer = Duration(clip);
    if (!controller || !clip)
        return;
    // A controller with no clip yet has nothing to fade from.
    if (!controller->current)
    {
        controller->SetAnimation(clip);
        controller->time = 0.0f;
        return;
    }
    // While the fade lasts, blendTime is also the new clip's own clock (HoldClip relies on this),
    // so zero begins it at its first pose.
    controller->BlendTo(clip);
    controller->blendTime = 0.0f;
}

// Meant to be called every frame by states that loop. During a fade the wanted clip is still only
// `next`, so both slots are tested; testing `current` alone would restart the blend each frame and
// it would never finish. No state timer is touched.
void CPlayer::KeepClip(CAnimController* controller, CAnimation* clip)
{
    if (!controller || !clip || controller->current == clip || controller->next == clip)
        return;
    if (!controller->current)
    {
        controller->SetAnimation(clip);
        return;
    }
    controller->BlendTo(clip);
    controller->blendTime = 0.0f;
}

// Every call moves the clock, so a state must reach either this or HoldClip in a frame, not both.
void CPlayer::AdvanceClip(CAnimController* controller, float dt)
{
    if (!controller)
        return;
    controller->time += dt;
    if (controller->next)
        controller->blendTime += dt;
    controller->Update();
}

void CPlayer::HoldClip(CAnimController* controller, float dt)
{
    if (!controller)
        return;
    // The clip being faded to (or, once the fade is over, the current one) stops just short of its
    // end and keeps its last pose.
    auto advanceTo = [dt](float& time, const CAnimation* clip)
    {
        // A 2 second clip stops at 1.9998. A null clip gives an end of 0, which leaves its clock
        // at 0 or below.
        const float end = Duration(clip) * 0.9999f;
        time = std::min(time + dt, end);
    };
    if (controller->next)
    {
        advanceTo(controller->blendTime, controller->next);
        // The clip being faded out runs on without a limit; only the one that will remain has to
        // stop.
        controller->time += dt;
    }
    else
        advanceTo(controller->time, controller->current);
    controller->Update();
}

// A melee weapon counts as drawn only if its inHand flag is set. Failing that the current gun is
// taken without looking at its flag, and a player with no gun gets the pistol clips. The switching
// code must therefore lower the melee flag for a gun to show.
CAnimation* CPlayer::DrawnWeaponClip(bool attack) const
{
    const CWeapon* meleeWeapon = GetCurrentMelee();
    const CWeapon* gun = GetCurrentGun();
    WeaponKind drawn = meleeWeapon && meleeWeapon->inHand ? meleeWeapon->weaponKind
                       : gun                              ? gun->weaponKind
                                                          : WeaponKind::Pistol;
    // A drawn gun that reloads shows its reload clip where the file names one.
    if (!attack && gun && gun->reloading && gun->weaponKind == drawn)
    {
        const PlayerAlias reload = drawn == WeaponKind::Shotgun          ? ALIAS_SHOTGUN_RELOAD
                                   : drawn == WeaponKind::RocketLauncher ? ALIAS_ROCKET_RELOAD
                                                                         : ALIAS_PISTOL_RELOAD;
        // With no reload clip mapped, control falls through to the gun's idle below.
        if (Clip(reload))
            return Clip(reload);
    }
    switch (drawn)
    {
    case WeaponKind::Knife:
        return Clip(attack ? ALIAS_KNIFE_ATTACK : ALIAS_KNIFE_IDLE);
    case WeaponKind::Bat:
        return Clip(attack ? ALIAS_BAT_ATTACK : ALIAS_BAT_IDLE);
    case WeaponKind::Sword:
        return Clip(attack ? ALIAS_SWORD_ATTACK : ALIAS_SWORD_IDLE);
    case WeaponKind::Shotgun:
        return Clip(attack ? ALIAS_SHOTGUN_FIRE : ALIAS_SHOTGUN_IDLE);
    case WeaponKind::RocketLauncher:
        return Clip(attack ? ALIAS_ROCKET_FIRE : ALIAS_ROCKET_IDLE);
    default:
        return Clip(attack ? ALIAS_PISTOL_FIRE : ALIAS_PISTOL_IDLE);
    }
}

// Needs this frame's movement and lower-body pose, so both frame paths call it after Move and
// UpdateBottomAnimation. The lower instance gets its world matrix first, because the upper body is
// then placed from that instance's bone.
void CPlayer::PlaceBodies()
{
    const Matrix4 lower = FrameToMatrix(frame);
    if (modelInstance)
        modelInstance->world = lower;
    // Only the translation of aim is replaced; its rotation, set by the look or the view after the
    // end, carries over from frame to frame.
    SetTranslationSum(aim, frame.position, {0.0f, kAimHeight, 0.0f});
    if (topInstance)
    {
        // The upper body rides on the lower body's root bone, so it follows the hips' sway.
        topInstance->world = lower;
        // Without a lower model or instance the upper body simply stays at the frame's matrix.
        if (classData.bottomModel && modelInstance)
            MultiplyMatrixInto(classData.bottomModel->GetBoneMatrix(0, *modelInstance), topInstance->world);
    }
}

// Covers holstered weapons too, not just the drawn one. It runs after PlaceBodies, so a weapon
// that reads the player's matrices finds this frame's placement.
void CPlayer::UpdateWeapons()
{
    for (std::vector<CWeapon*>* list : {&melee, &guns, &traps})
        for (CWeapon* w : *list)
            w->Update();
}

// The order matters: input adds velocity, Move spends it, the animations read the resulting speed
// and airborne flag, the look turns aim, and only then are bodies, listener, weapons and light
// placed. A dead or victorious player takes the shorter path in UpdateAfterEnd, which reads no
// input.
int CPlayer::Update()
{
    const float dt = FrameTime();
    CStatsManager::GetInstance()->AddStat("fPlayer.Total Time Played", dt);
    if (frame.position.y < kFallResetHeight)
    {
        const Matrix4 start = CLevel::GetInstance()->GetPlayerStart();
        // The start matrix holds up, forward and position in columns 1, 2 and 3.
        frame.position = GetMatrixColumn(start, 3);
        frame.forward = GetMatrixColumn(start, 2);
        frame.up = GetMatrixColumn(start, 1);
    }
    const bool won = CGameSession::GetInstance().won;
    if (dead || won)
    {
        UpdateAfterEnd(won);
        return 0;
    }

    UpdateDamageOverTime();
    HandleInput();
    if (!airborne)
        CLevel::GetInstance()->ApplyFloorEffects(this);
    // Full health gives 1, half health 1 - 0.5 * 0.25 = 0.875 and none 0.75. A maximum of 0 would
    // divide by zero, so it counts as no slowdown.
    const float r = maxHealth != 0 ? 1.0f - (1.0f - float(health) / float(maxHealth)) * kHealthSlowdown : 1.0f;
    speedFactor2 = r;
    // The stun multiplies the health factor: at half health the speed is 0.875 * 0.25, about 0.22
    // of normal. The frame in which the stun runs out already moves at the unstunned speed and
    // starts the cooldown.
    if (stunTimer > 0.0f)
    {
        stunTimer -= dt;
        if (stunTimer > 0.0f)
            speedFactor2 = r * kStunSpeed;
        else
        {
            stunTimer = 0.0f;
            stunCooldown = kStunCooldown;
        }
    }
    if (stunTimer <= 0.0f && stunCooldown > 0.0f)
        stunCooldown -= dt;
    Move(false);
    // The stun is taken out again after Move, so the speed limit that Jump computes next frame
    // reflects health alone.
    speedFactor2 = r;
    UpdateBounds();
    UpdateTopAnimation();
    UpdateBottomAnimation();

    // The look turns a copy; a turn that would pitch the view 70 degrees or more is dropped whole.
    Matrix4 look = aim;
    CCamera::MouseLook(look);
    CCamera::GamepadLook(look, dt);
    const Vec3 lookForward = GetMatrixColumn(look, 2);
    // The side axis crossed with up gives the look direction with its pitch removed; the angle
    // between the two is the pitch.
    const Vec3 level = Vec3Cross(GetMatrixColumn(look, 0), frame.up);
    const float lengths = Vec3Length(lookForward) * Vec3Length(level);
    // Rounding can push the quotient slightly past 1, where acos returns NaN and the comparison
    // below would reject the look. A zero length counts as no pitch.
    const float cosine = lengths > 0.0f ? std::clamp(Vec3Dot(lookForward, level) / lengths, -1.0f, 1.0f) : 1.0f;
    if (std::acos(cosine) < kMaxPitch)
        aim = look;
    // The body follows only the turn of the view, not its pitch, so walking stays level while
    // aiming up or down. The old forward is kept if the cross product vanishes.
    frame.forward = Vec3NormalizedOr(Vec3Cross(GetMatrixColumn(aim, 0), frame.up), frame.forward);

    PlaceBodies();
    const Vec3 at = GetMatrixColumn(aim, 2);
    CSoundManager::GetInstance()->SetListener(frame.position.x, frame.position.y, frame.position.z, at.x, at.y,
                                              at.z, frame.up.x, frame.up.y, frame.up.z);
    UpdateWeapons();
    if (light)
    {
        // One unit behind the eye, along the level forward.
        const Vec3 lightAt = Vec3Subtract(GetMatrixColumn(aim, 3), frame.forward);
        light->position[0] = lightAt.x;
        light->position[1] = lightAt.y;
        light->position[2] = lightAt.z;
    }
    UpdateTint();
    return 0;
}

// The frame after death or victory: physics, floor effects, animation and weapons go on, but aim
// is driven from here instead of by the player.
void CPlayer::UpdateAfterEnd(bool won)
{
    const float dt = FrameTime();
    if (won)
        bottomState = BOTTOM_IDLE;
    UpdateTopAnimation();
    UpdateBottomAnimation();
    UpdateBounds();
    Move(false);
    if (!airborne)
        CLevel::GetInstance()->ApplyFloorEffects(this);
    PlaceBodies();
    UpdateWeapons();

    // The view pitches by a tenth of what is left of the death turn each frame...
    const float s = deathSpin * 0.1f;
    // A remaining turn of 1.0 is applied as 0.1, then 0.09, then 0.081, so it eases out and
    // approaches the full turn without passing it.
    aim = MultiplyMatrix(aim, RotationXMatrix(s));
    deathSpin *= 0.9f;
    // ...and circles the player.
    Frame view{GetMatrixColumn(aim, 3), GetMatrixColumn(aim, 2), GetMatrixColumn(aim, 1)};
    // Turning about the vertical axis keeps the pitch reached so far. PlaceBodies puts the
    // position back over the player next frame.
    RotateFrameAxisAngle(view, dt * kOrbitRate, 0.0f, 1.0f, 0.0f);
    aim = FrameToMatrix(view);
    if (light)
    {
        const Vec3 f = GetMatrixColumn(aim, 2);
        // Flattened so the light stays at eye height although the view is pitched. A view straight
        // up or down leaves no direction, and the light then sits at the eye itself.
        const Vec3 back = Vec3NormalizedOr({f.x, 0.0f, f.z}, {0.0f, 0.0f, 0.0f});
        const Vec3 lightAt = Vec3Subtract(GetMatrixColumn(aim, 3), back);
        light->position[0] = lightAt.x;
        light->position[1] = lightAt.y;
        light->position[2] = lightAt.z;
    }
    UpdateTint();
}

// With three weapons the index runs 0, 1, 2, 0. A list of one lowers and raises the same flag, and
// an index outside the list restarts at 0.
void CPlayer::CycleWeapon(std::vector<CWeapon*>& list, int32_t& index)
{
    if (list.empty())
        return;
    if (index >= 0 && size_t(index) < list.size())
        list[size_t(index)]->inHand = false;
    index = index + 1 >= int32_t(list.size()) || index < 0 ? 0 : index + 1;
    list[size_t(index)]->inHand = true;
}

// The caller checks that the player is on the ground.
void CPlayer::Jump()
{
    bottomTimer = kStartState;
    bottomState = BOTTOM_JUMP_BEGIN;
    const Vec3 horizontal{velocity.x, 0.0f, velocity.z};
    float limit = speedFactor * maxSpeed * speedFactor2;
    // Any backward component counts, including a diagonal one: a limit of 10 becomes 8.5.
    if (Vec3Dot(frame.forward, horizontal) < 0.0f)
        limit *= kBackwardJumpLimit;
    const float h = Vec3Length(horizontal);
    // Must come before the jump speed is added, or the upward part would be lost. Since h exceeds
    // the limit here, the division is not by zero.
    if (h > limit)
        velocity = Vec3Scale(horizontal, limit / h);
    CSoundManager::GetInstance()->PlayIfNotPlaying(classData.jump, 0.0, 0.0, 0.0);
    AddVelocity({0.0f, jumpSpeed, 0.0f});
    airborne = true;
    CStatsManager::GetInstance()->AddStat("nPlayer.Times Jumped", 1.0f);
}

void CPlayer::HandleInput()
{
    const float dt = FrameTime();
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    CGamepad* pad = CGamepad::GetInstance();
    CGameConfig* bindings = config ? config : CGameConfig::GetInstance();

    // 1. The left stick, outside the dead zone.
    pad->RefreshState();
    // Widened to 32 bits first, so that -32768 has a positive counterpart.
    const auto axis = [pad](int16_t value) { return std::abs(int32_t(value)) > pad->deadZone ? float(value) : 0.0f; };
    // Stick right is positive but the side vector points left, hence the minus.
    Vec3 s{-axis(pad->state.Gamepad.sThumbLX), 0.0f, axis(pad->state.Gamepad.sThumbLY)};
    const float m = Vec3Length(s);
    if (m != 0.0f)
        s = Vec3Scale(s, 1.0f / m);
    // A deflection of 15000 gives half force; a diagonal one beyond 30000 is capped at 1.
    const float amount = std::min(m / kFullStick, 1.0f);
    const Vec3 side = GetFrameLeft(frame);
    Vec3 d = Vec3Add(Vec3Scale(side, s.x), Vec3Scale(frame.forward, s.z));
    const bool padMoving = Vec3Length(d) != 0.0f;

    // 2. The movement keys, held.
    if (input->KeyDown(bindings->moveUp))
        d = Vec3Add(d, frame.forward);
    if (input->KeyDown(bindings->moveBack))
        d = Vec3Subtract(d, frame.forward);
    if (input->KeyDown(bindings->moveLeft))
        d = Vec3Add(d, side);
    if (input->KeyDown(bindings->moveRight))
        d = Vec3Subtract(d, side);

    // 3. Walking; there is no steering in the air.
    if (Vec3Length(d) > 0.0f)
    {
        // Also counts in the air, so landing with a direction held can sound a step at once.
        footstepTimer += dt;
        if (!airborne)
        {
            // Distance over speed gives the interval: at a maxSpeed of 5, a step every 0.5
            // seconds.
            if (footstepTimer > kStepLength / maxSpeed)
            {
                // A slowing floor takes precedence over the level's own step sound.
                const int32_t step = speedFactor < 1.0f   ? classData.footstepSlow
                                     : CurrentLevel == 1 ? classData.footstepLevel1
                                                          : classData.footstep;
                CSoundManager::GetInstance()->Play(step, kFootstepAt.x, kFootstepAt.y, kFootstepAt.z);
                footstepTimer = 0.0f;
            }
            const Vec3 n = Vec3Normalized(d);
            // When stick and keys are used together, the stick's deflection sets the force for
            // both.
            const float k = padMoving ? amount : 1.0f;
            // `control` splits the push: at 0.25 a quarter is added to the velocity immediately
            // and three quarters go in as acceleration. The direction is normalized, so diagonals
            // are no faster.
            AddVelocity(Vec3Scale(n, maxSpeed * control * k));
            AddAcceleration(Vec3Scale(n, maxSpeed * (1.0f - control) * k));
        }
    }

    // Every pad action is asked once per frame, so its press memory sees each press.
    const bool padA = pad->IsAPressed(), padB = pad->IsBPressed(), padX = pad->IsXPressed(),
               padY = pad->IsYPressed(), padLB = pad->IsLeftBumperPressed(), padRB = pad->IsRightBumperPressed(),
               padLT = pad->IsLeftTriggerPressed(), padRT = pad->IsRightTriggerPressed();

    // 4. Jump.
    if ((input->KeyPressed(bindings->jump) || padA) && !airborne)
        Jump();

    // 5. Drop a trap.
    if ((input->KeyPressed(bindings->dropTrap) || input->MouseButtonPressed(bindings->mouseButtons[2]) || padB) &&
        !swinging && trapIndex >= 0 && size_t(trapIndex) < traps.size())
        traps[size_t(trapIndex)]->Use();

    // 6. Reload early.
    CWeapon* gun = GetCurrentGun();
    // The gun need not be in hand: the current one can reload while the melee weapon is drawn.
    if ((input->KeyPressed(bindings->reload) || padX) && gun && !gun->reloading && gun->count != 0 && !swinging)
    {
        gun->timer = gun->interval;
        gun->reloading = true;
    }

    // 7 to 9. Switch weapons.
    if (input->KeyPressed(bindings->switchGun) || padRB)
    {
        // This cancels a running attack. `swinging` stays set until UpdateTopAnimation reaches its
        // idle case later in the frame, so a swing cut short before its blow never strikes, and no
        // new attack can begin in the same frame.
        topState = TOP_IDLE;
        CycleWeapon(guns, gunIndex);
        if (CWeapon* w = GetCurrentMelee())
            w->inHand = false;
    }
    if (input->KeyPressed(bindings->switchMelee) || padLB)
    {
        topState = TOP_IDLE;
        CycleWeapon(melee, meleeIndex);
        if (CWeapon* w = GetCurrentGun())
            w->inHand = false;
    }
    if (input->KeyPressed(bindings->switchTrap) || padY)
    {
        topState = TOP_IDLE;
        CycleWeapon(traps, trapIndex);
    }

    // 10. Fire: one shot per press.
    gun = GetCurrentGun();
    // The gun was fetched again just above because the switch in step 7 may have changed it.
    if ((input->MouseButtonPressed(0) || padRT) && gun && !gun->reloading && !swinging)
    {
        topTimer = kStartState;
        topState = TOP_ATTACK;
        if (CWeapon* w = GetCurrentMelee())
            w->inHand = false;
        gun->inHand = true;
        gun->Use();
        // Has to follow the flag changes, since the choice depends on which weapon is drawn.
        SelectActiveWeapon();
    }

    // 11. Melee: a swing starts; its blow lands later in the attack clip.
    CWeapon* blade = GetCurrentMelee();
    if ((input->MouseButtonPressed(1) || padLT) && blade && blade->timer <= 0.0f && !swinging)
    {
        topTimer = kStartState;
        // Blocks traps, reloading, firing and a second swing until the attack clip ends or is
        // cancelled.
        swinging = true;
        hitDone = false;
        topState = TOP_ATTACK;
        if (gun)
            gun->inHand = false;
        blade->inHand = true;
        blade->BeginAttack();
        SelectActiveWeapon();
    }
}

void CPlayer::UpdateTopAnimation()
{
    const float dt = FrameTime();
    switch (topState)
    {
    case TOP_DIE:
        // Tests for kStartState (-20) with a margin. A running countdown ends at zero or just
        // below, so it does not come near this value.
        if (topTimer < -19.0f)
            StartClip(topAnimController, Clip(ALIAS_TOP_DIE), topTimer);
        else
            HoldClip(topAnimController, dt);
        // Leaves early because HoldClip has already evaluated the controller; AdvanceClip would
        // run the clip past its end.
        return;
    case TOP_ATTACK:
        if (topTimer < -19.0f)
            StartClip(topAnimController, DrawnWeaponClip(true), topTimer);
        else
        {
            topTimer -= dt;
            // With a 1.2 second clip the blow falls about 0.7 seconds in. A clip shorter than the
            // lead strikes on the first counted frame, and as this test precedes the end test,
            // even a missing clip still lands its blow.
            if (swinging && topTimer < kBlowLead && !hitDone)
            {
                hitDone = true;
                if (CWeapon* w = GetCurrentMelee())
                    w->Use();
            }
            if (topTimer <= 0.0f)
            {
                topTimer = 0.0f;
                swinging = false;
                topState = TOP_IDLE;
            }
        }
        break;
    default:
        swinging = false;
        KeepClip(topAnimController, DrawnWeaponClip(false));
        break;
    }
    AdvanceClip(topAnimController, dt);
}

void CPlayer::UpdateBottomAnimation()
{
    const float dt = FrameTime();
    float playback = 1.0f;
    switch (bottomState)
    {
    case BOTTOM_DIE:
        if (bottomTimer < -19.0f)
            StartClip(animController, Clip(ALIAS_BOTTOM_DIE), bottomTimer);
        else
            HoldClip(animController, dt);
        return;
    case BOTTOM_WALK:
        if (currentSpeed < kMoving)
            bottomState = BOTTOM_IDLE;
        // Tested after the speed, so being airborne wins over standing still. The new state takes
        // effect next frame; this one still plays the walk.
        if (airborne)
            bottomState = BOTTOM_IN_AIR;
        KeepClip(animController, Clip(ALIAS_BOTTOM_WALK));
        // At a speed of 3 the clip runs at 0.9 of its normal rate, so the legs keep pace with the
        // ground covered.
        playback = currentSpeed * kWalkPlayback;
        break;
    case BOTTOM_JUMP_BEGIN:
        if (bottomTimer < -19.0f)
            StartClip(animController, Clip(ALIAS_BOTTOM_JUMP_BEGIN), bottomTimer);
        else
            bottomTimer -= dt;
        if (bottomTimer <= 0.0f)
            bottomState = BOTTOM_IN_AIR;
        // Tested last, so touching the ground overrides the move to the in-air state, even before
        // the take-off clip is finished.
        if (!airborne)
        {
            bottomTimer = kStartState;
            bottomState = BOTTOM_LAND;
        }
        break;
    case BOTTOM_IN_AIR:
        if (!airborne)
        {
            bottomTimer = kStartState;
            bottomState = BOTTOM_LAND;
        }
        KeepClip(animController, Clip(ALIAS_BOTTOM_JUMP_INAIR));
        break;
    case BOTTOM_LAND:
        // Lasts a single frame and starts no clip; the state chosen here blends to its own on the
        // next update.
        bottomState = currentSpeed > kMoving ? BOTTOM_WALK : BOTTOM_IDLE;
        break;
    default:
        if (currentSpeed > kMoving)
            bottomState = BOTTOM_WALK;
        if (airborne)
            bottomState = BOTTOM_IN_AIR;
        KeepClip(animController, Clip(ALIAS_BOTTOM_IDLE));
        break;
    }
    AdvanceClip(animController, dt * playback);
}
