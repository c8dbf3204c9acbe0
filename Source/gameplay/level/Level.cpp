#include "gameplay/level/Level.h"

#include "engine/render/Renderer.h"

CLevel* CLevel::s_instance = nullptr;

CLevel* CLevel::GetInstance()
{
    if (!s_instance)
        s_instance = new CLevel();
    return s_instance;
}

void CLevel::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

int32_t StaticModelContext(bool hasMeshes, const std::string& firstMeshName)
{
    if (!hasMeshes)
        return CONTEXT_TOON;
    auto has = [&](const char* part) { return firstMeshName.find(part) != std::string::npos; };
    if (has("conveyor"))
        return CONTEXT_CONVEYOR_BELT;
    if (has("Dynamic") && !has("Border"))
        return CONTEXT_DYNAMIC_TILE;
    if (has("Heat"))
        return CONTEXT_HEAT_GRATE;
    if (has("Ice"))
        return CONTEXT_ICE;
    return CONTEXT_TOON;
}
