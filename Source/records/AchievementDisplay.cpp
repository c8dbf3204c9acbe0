// The achievement display's ties to the renderer and the sound manager: the table's textures,
// the unlock sound and the drawing of the pop-ups.
#include "records/AchievementManager.h"

#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "engine/render/TextureManager.h"
#include "engine/app/Timer.h"

namespace
{
uint32_t RendererLoadTexture(const char* path)
{
    // Kept, so the end of a level never unloads them.
    return GetRenderer()->LoadTexture(path, true, true);
}

void RendererReleaseTexture(uint32_t id)
{
    GetTextureManager()->Release(id);
}

CAchievementManager::TextureLoader g_loadTexture = nullptr;
CAchievementManager::TextureReleaser g_releaseTexture = nullptr;
} // namespace

void CAchievementManager::SetTextureHooks(TextureLoader load, TextureReleaser release)
{
    g_loadTexture = load;
    g_releaseTexture = release;
}

uint32_t CAchievementManager::LoadTableTexture(const std::string& path)
{
    return (g_loadTexture ? g_loadTexture : RendererLoadTexture)(path.c_str());
}

void CAchievementManager::ReleaseTableTexture(uint32_t& id)
{
    if (id != 0)
        (g_releaseTexture ? g_releaseTexture : RendererReleaseTexture)(id);
    id = 0;
}

void CAchievementManager::OnUnlock(std::string title)
{
    popups.push_front({std::move(title), 0.0f});
    CSoundManager* sound = CSoundManager::GetInstance();
    // After the first unlock this is the cached id, without a new reference.
    unlockSound = sound->Load(kUnlockSoundPath, false, false, false, false, 5.0f, false);
    sound->Play(unlockSound, 0.0, 0.0, 0.0);
}

void CAchievementManager::Render()
{
    CRenderer* renderer = GetRenderer();
    const float dt = CTimer::GetInstance()->deltaSeconds;
    auto measure = [renderer](const char* text) { return renderer->MeasureText(text); };
    for (const PopupDraw& draw : LayoutPopups(dt, measure))
    {
        if (draw.kind == PopupDraw::Kind::Texture)
            renderer->DrawTexture(draw.texture, draw.x, draw.y, draw.scale, draw.scale, nullptr, 0.0f, 1.0f,
                                  1.0f, 1.0f, draw.alpha);
        else
            renderer->DrawText(draw.text.c_str(), static_cast<float>(draw.x), static_cast<float>(draw.y),
                               draw.size, 1.0f, 1.0f, 1.0f, draw.alpha, true, false);
    }
}
