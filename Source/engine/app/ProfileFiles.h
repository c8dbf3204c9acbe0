// Where a profile's two files live and which names may become file names. A profile name is
// the base of both file names, so it is held to letters and digits: it can never climb out of
// the profiles folder, name a hidden file or carry a control character.
#pragma once

#include <string>
#include <string_view>

// The folder of every profile file and option file, relative to the working directory.
constexpr const char* kProfileFolder = "Resource\\Data\\Profiles\\";
constexpr size_t kMaxProfileNameLength = 63;

// True for 1 to 63 ASCII letters and digits.
bool IsValidProfileName(std::string_view name);
// kProfileFolder + name + extension (".hkp" or ".ini").
std::string ProfileFilePath(std::string_view name, const char* extension);
// Creates the profiles folder when it is missing; true when it exists afterwards.
bool EnsureProfileFolder();
