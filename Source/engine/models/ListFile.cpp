#include "engine/models/ListFile.h"

#include "engine/models/ByteReader.h"

#include <cstdint>

namespace
{
constexpr size_t kMaxField = 255;
// A list is a few lines per model; anything this large is not a list.
constexpr size_t kMaxListBytes = 16u << 20;
const char* const kSpace = "\t\r\n\v\f ";

// Reads up to the delimiter (consumed). False when the text ends first or a 256th character
// comes before the delimiter.
bool ReadField(const std::string& text, size_t& pos, char delimiter, std::string& field)
{
    size_t end = text.find(delimiter, pos);
    if (end == std::string::npos || end - pos > kMaxField)
        return false;
    field.assign(text, pos, end - pos);
    pos = end + 1;
    return true;
}
} // namespace

std::vector<ListEntry> ParseListText(const std::string& raw)
{
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
            text += raw[i];

    std::vector<ListEntry> entries;
    size_t pos = 0;
    std::string key, path;
    while (pos < text.size())
    {
        if (!ReadField(text, pos, ':', key) || !ReadField(text, pos, '\n', path))
            break;
        key.erase(key.find_last_not_of(kSpace) + 1);
        path.erase(0, path.find_first_not_of(kSpace));
        entries.emplace_back(key, path);
    }
    return entries;
}

std::vector<ListEntry> ReadListFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, kMaxListBytes, bytes))
        return {};
    return ParseListText(std::string(bytes.begin(), bytes.end()));
}
