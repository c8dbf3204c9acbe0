#include "engine/models/ModelManager.h"

#include "engine/models/ListFile.h"
#include "engine/render/Renderer.h"

CModelManager* CModelManager::GetInstance()
{
    static CModelManager* library = new CModelManager();
    return library;
}

void DeleteLibraryModel(CModel* model)
{
    if (!model)
        return;
    GetRenderer()->DeleteModelLists(model);
    model->Release();
    delete model;
}

void CModelManager::LoadList(const std::string& path, bool world)
{
    for (const ListEntry& entry : ReadListFile(path))
    {
        CModel* model = new CModel();
        if (world)
        {
            model->LoadWorld(entry.second);
            model->sphere = {0.0f, {0.0f, 0.0f, 0.0f}};
        }
        else
            model->LoadObject(entry.second);
        GetRenderer()->BuildModelLists(model);
        CModel*& slot = models[entry.first];
        DeleteLibraryModel(slot);
        slot = model;
        // The display lists hold the geometry now; only the attachment markers keep theirs, and
        // the meshes of a model of several, which the toon context poses on the CPU each frame.
        if (world || model->meshes.size() <= 1)
            for (CMesh& mesh : model->meshes)
                if (!mesh.IsAttach())
                    mesh.ReleaseGeometry();
    }
}

void CModelManager::LoadModelList(const std::string& path)
{
    LoadList(path, false);
}

void CModelManager::LoadWorldModelList(const std::string& path)
{
    LoadList(path, true);
}

CModel* CModelManager::GetModel(const std::string& name)
{
    return models[name];
}

void CModelManager::Clear()
{
    for (auto& entry : models)
        DeleteLibraryModel(entry.second);
    models.clear();
}
