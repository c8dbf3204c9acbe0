/*
 * Maps names to clips it owns: LoadList fills the map, and lookups hand out raw pointers that stay
 * valid until Clear or a reload of the same name.
 */
#include "engine/models/AnimationManager.h"

#include "engine/models/ListFile.h"

CAnimationManager* CAnimationManager::GetInstance()
{
    static CAnimationManager* library = new CAnimationManager();
    return library;
}

void CAnimationManager::LoadList(const std::string& path)
{
    for (const ListEntry& entry : ReadListFile(path))
    {
        CAnimation* clip = new CAnimation();
        clip->Load(entry.second);
        // A new name starts as null, which delete accepts.
        CAnimation*& slot = clips[entry.first];
        delete slot;
        slot = clip;
    }
}

CAnimation* CAnimationManager::GetAnimation(const std::string& name)
{
    return clips[name];
}

void CAnimationManager::Clear()
{
    for (auto& entry : clips)
        delete entry.second;
    clips.clear();
}
