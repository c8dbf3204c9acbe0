// The "name : path" list files of the model and animation libraries ("Resource\Data\Lists\...").
// An entry is a key up to a colon, losing trailing white space, and a path up to the line break,
// losing leading white space; each field holds at most 255 characters. The end of the file inside
// an entry, or a longer field, ends the list: the last entry counts only when a line break follows.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ListEntry = std::pair<std::string, std::string>; // key, path

// The entries of a list text in file order (repeated keys included; the libraries let the later
// one win). CR LF counts as one line break, as a text-mode read gives it.
std::vector<ListEntry> ParseListText(const std::string& text);
// The entries of a list file; none when it cannot be opened.
std::vector<ListEntry> ReadListFile(const std::string& path);
