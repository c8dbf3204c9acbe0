// The animation library: every clip of the level by name (case-sensitive). One for the process,
// created empty on first use and never destroyed; filled from "Resource\Data\Lists\GameAnimations.txt"
// when a level's objects are set up and emptied when they are destroyed.
#pragma once

#include "engine/models/Animation.h"

#include <map>
#include <string>

class CAnimationManager
{
  public:
    std::map<std::string, CAnimation*> clips; // owned; an entry may hold no clip

    static CAnimationManager* GetInstance();

    // Loads every entry of the list as a clip under its name; a repeated name replaces the clip.
    void LoadList(const std::string& path);
    // The clip of that name; a name the library does not hold is entered without a clip and
    // gives null.
    CAnimation* GetAnimation(const std::string& name);
    // Deletes every clip and empties the library.
    void Clear();
};
