// Game paths to host files. The game names its files as "Resource\Data\..."; the host
// file system wants forward slashes. Every file the game opens goes through here.
#pragma once

#include <cstdio>
#include <string>

namespace plat
{
// The path with every backslash turned into a slash; nothing else changes.
std::string NormalisePath(std::string path);

// fopen of the normalised path with the C library's mode text; null when it does not open.
FILE* OpenFile(const std::string& gamePath, const char* mode);
} // namespace plat
