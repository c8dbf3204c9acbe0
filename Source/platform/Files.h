// File services of the platform layer: the game writes paths as "Resource\Data\..."; every function
// here turns the backslashes into slashes first.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace plat
{

// The path with every backslash turned into a slash.
std::string NormalisePath(std::string path);
// fopen on the normalised path; null when it cannot be opened.
FILE* OpenFile(const std::string& path, const char* mode);
// Creates a folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);
bool FileExists(const std::string& path);

} // namespace plat
