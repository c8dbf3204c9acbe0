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
// fopen on the normalised path; null when it cannot be opened. Only regular files are opened: a
// pipe, device or folder at the path gives null at once (a read never waits for a writer).
FILE* OpenFile(const std::string& path, const char* mode);
// Something is at the path that is not a regular file (a pipe, a device, a folder), so OpenFile
// refuses it; false when nothing is there or it is a regular file.
bool IsNotRegularFile(const std::string& path);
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

// Test seam: the disk under the atomic writer. A writer installed here is asked before each
// atomic write; when it returns false the write fails as on a full disk or a read-only folder
// (nothing on disk changes, the result is false). Null restores the plain disk.
using WriteRefusal = bool (*)(const std::string& path);
void SetWriteRefusal(WriteRefusal refuses);

// True for a file name (without its folder) of the form the atomic writer gives its temporary
// files.
bool IsTemporarySaveName(const std::string& fileName);
// Removes the temporary files an atomic write leaves in a folder when the process dies before its
// rename, and nothing else: only regular files whose names IsTemporarySaveName accepts. Returns the
// number removed.
int RemoveTemporarySaves(const std::string& folder);

} // namespace plat
