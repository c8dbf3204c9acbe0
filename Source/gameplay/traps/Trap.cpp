/*
 * Gives traps their ids, their scene shape, the floor effects and positioned sounds. Derived
 * classes call RegisterShape from Init once the model and frame are set, and ReleaseShape from
 * Shutdown.
 */
#include "gameplay/traps/Trap.h"

#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/level/Level.h"

#include <limits>

namespace
{
// How far ahead of a placed trap its drop and arm sounds play.
constexpr float kSoundAhead = 7.5f;
} // namespace

CTrap::CTrap()
{
    trapId = NextTrapId();
}

CTrap::CTrap(const Frame& from)
{
    frame.position = from.position;
    frame.up = from.up;
    frame.forward = from.forward;
    model = nullptr;
    kind = ObjectKind::Weapon;
    trapId = NextTrapId();
}

int32_t CTrap::NextTrapId()
{
    static int32_t next = 0;
    int32_t id = next;
    // After 2147483647 the count goes back to 0 instead of overflowing. Ids are never negative,
    // which keeps -1 free to mean "no trap" in an enemy's trapIndex.
    next = next == std::numeric_limits<int32_t>::max() ? 0 : next + 1;
    return id;
}

int CTrap::Update()
{
    ApplyFloor();
    return 0;
}

void CTrap::ApplyFloor()
{
    if (!airborne)
        CLevel::GetInstance()->ApplyFloorEffects(this);
}

void CTrap::PlaySound(int soundId, const Vec3& at)
{
    CSoundManager::GetInstance()->Play(soundId, at.x, at.y, at.z);
}

int CTrap::RegisterShape()
{
    if (!modelInstance)
        modelInstance = new CModelInstance();
    modelInstance->world = FrameToMatrix(frame);
    CRenderer* renderer = GetRenderer();
    // Without a scene the id is -1, and ReleaseShape then skips the removal but still deletes the
    // instance.
    renderId = renderer->scene ? renderer->scene->AddShape(model, modelInstance, 0) : -1;
    return renderId;
}

void CTrap::ReleaseShape()
{
    if (renderId != -1)
    {
        CRenderer* renderer = GetRenderer();
        if (renderer->scene)
            renderer->scene->RemoveShape(renderId);
        renderId = -1;
    }
    // Deleted only after the scene has removed the shape, which was registered with this pointer.
    delete modelInstance;
    modelInstance = nullptr;
}

Vec3 CTrap::AheadPoint() const
{
    return {frame.position.x + kSoundAhead * frame.forward.x, frame.position.y,
            frame.position.z + kSoundAhead * frame.forward.z};
}
