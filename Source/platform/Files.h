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
// Removes a file; false when it could not be removed.
bool RemoveFile(const std::string& path);

// The names (without the folder) of the regular files in a folder whose names end with suffix,
// compared byte for byte, in the order the file system gives them. Empty when the folder is missing.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix);

// Replaces the file at path with contents without ever leaving a half-written file: the text goes
// to a temporary file in the same folder, is flushed to the disk and then renamed over the old file.
// On any failure the old file stays as it was, the temporary file is removed and the result is false.
// The temporary file is named after the target: "<target name>.unsaved-" and six random letters
// or digits, a name nothing but this writer makes.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// True for a file name (without its folder) of the form the atomic writer gives its temporary
// files.
bool IsTemporarySaveName(const std::string& fileName);
// Removes the temporary files an atomic write leaves in a folder when the process dies before its
// rename, and nothing else: only regular files whose names IsTemporarySaveName accepts. Returns the
// number removed.
int RemoveTemporarySaves(const std::string& folder);

} // namespace plat
