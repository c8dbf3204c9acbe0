// The model library: every object and world model of the level by name (case-sensitive). One for
// the process, created empty on first use and never destroyed; the object manager fills it from
// "Resource\Data\Lists\GameModels.txt", the level loader adds its world models, and it is emptied
// when the level's objects are destroyed. Loading needs the GL context: display lists and textures
// are made as each model is read.
#pragma once

#include "engine/models/Model.h"

#include <map>
#include <string>

class CModelManager
{
  public:
    std::map<std::string, CModel*> models; // owned; an entry may hold no model

    static CModelManager* GetInstance();

    // Loads every entry of the list as an object model under its key; a repeated key replaces the
    // model. A file that is missing or damaged gives an empty model under its key.
    void LoadModelList(const std::string& path);
    // The same for world models, which never carry a bounding sphere.
    void LoadWorldModelList(const std::string& path);
    // The model of that name; a name the library does not hold is entered without a model and
    // gives null.
    CModel* GetModel(const std::string& name);
    // Deletes every model with its display lists and texture reference, and empties the library.
    void Clear();

  private:
    void LoadList(const std::string& path, bool world);
};

// Deletes one library model: its display lists, its texture reference, the model itself.
void DeleteLibraryModel(CModel* model);
