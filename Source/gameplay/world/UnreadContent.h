// The content files a level's start could not read whole. A reader that meets a file it cannot use
// (missing, empty, or stopping before its last field) notes it here as it goes; once the level is
// built, the game state asks whether anything the level needs is among them. A level that needs an
// unread file is not played: an empty enemy file gives enemies that die as they spawn, an empty
// collision mesh drops everything out of the world, and either would hand out a free win.
#pragma once

#include <string>

namespace unread
{

// Forgets every noted file (the start of each level).
void Clear();
// Notes a file that did not read whole. enemyKind is the kind of enemy (0 to 4, in the object
// manager's spawn numbering) when only a level that spawns that kind needs the file, -1 when every
// level does.
void Note(const std::string& path, int enemyKind = -1);
// The first noted file the level needs, given the kinds it spawns (five flags in spawn numbering);
// empty when the level has all it needs.
std::string FirstNeeded(const bool spawnsKind[5]);

} // namespace unread
