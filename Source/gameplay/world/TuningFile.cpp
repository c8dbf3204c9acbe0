/*
 * Cuts text into label-and-value fields with a cursor that only moves forward. NextField takes one
 * field and advances the cursor; ReadText adds the rule that a blank value ends reading, and the
 * number, model and sound readers convert what ReadText gives them. They all share the good flag:
 * once it drops, later reads fail and leave their outputs alone, so callers must ask for fields in
 * file order.
 */
#include "gameplay/world/TuningFile.h"

#include "engine/models/AnimationManager.h"
#include "engine/models/ByteReader.h"
#include "engine/models/ModelManager.h"
#include "engine/sound/SoundManager.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimLeft(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && IsSpace(s[n - 1]))
        --n;
    return s.substr(0, n);
}
} // namespace

// A failed read leaves text empty but good still true; the first field or line asked for then ends
// reading.
CTuningFile::CTuningFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, kMaxFileBytes, bytes))
        text.assign(bytes.begin(), bytes.end());
}

CTuningFile CTuningFile::FromText(std::string text)
{
    CTuningFile file;
    file.text = std::move(text);
    return file;
}

bool CTuningFile::NextField(std::string& label, std::string& value)
{
    if (!good)
        return false;
    if (stopAtNext)
        return good = false;
    // The label: everything up to the colon, line ends included.
    const size_t colon = text.find(':', pos);
    // A label of exactly 255 characters passes, 256 ends reading. Neither output has been written
    // at this point.
    if (colon == std::string::npos || colon - pos > kMaxField)
        return good = false;
    label = text.substr(pos, colon - pos);
    // The value: the rest of the line; a CR before the LF belongs to the line end.
    size_t end = text.find('\n', colon + 1);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos)
        end = text.size();
    if (end > colon + 1 && text[end - 1] == '\r')
        --end;
    // A line "Speed : 3.5 " gives the label "Speed " and the value "3.5 ": only the front is
    // trimmed.
    value = TrimLeft(text.substr(colon + 1, end - colon - 1));
    pos = next;
    if (value.size() > kMaxField)
    {
        value.resize(kMaxField);
        stopAtNext = true;
    }
    return true;
}

bool CTuningFile::ReadText(std::string& out)
{
    std::string label, value;
    if (!NextField(label, value))
        return false;
    if (value.empty()) // nothing but white space
        return good = false;
    out = value;
    return true;
}

bool CTuningFile::ReadInt(int32_t& out)
{
    std::string value;
    if (!ReadText(value))
        return false;
    errno = 0;
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    // strtoll saturates at its own limits, so the clamp also holds for longer digit strings:
    // 3000000000 becomes 2147483647.
    out = int32_t(n < INT32_MIN ? INT32_MIN : (n > INT32_MAX ? INT32_MAX : n));
    return true;
}

bool CTuningFile::ReadFloat(float& out)
{
    std::string value;
    if (!ReadText(value))
        return false;
    // Only plain decimal numbers: no hexadecimal floats, no "inf" or "nan".
    size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        ++i;
    const bool digit = i < value.size() && (std::isdigit(uint8_t(value[i])) || value[i] == '.');
    // The prefix is looked for after the sign, so "-0x10" gives 0 where strtof would read -16.
    const bool hex = i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X');
    float f = 0.0f;
    if (digit && !hex)
    {
        f = std::strtof(value.c_str(), nullptr);
        if (!std::isfinite(f))
            f = 0.0f;
    }
    out = f;
    return true;
}

// True means the field was there, not that the library held the model: a null result still returns
// true.
bool CTuningFile::ReadModel(CModel*& out)
{
    std::string name;
    if (!ReadText(name))
        return false;
    out = CModelManager::GetInstance()->GetModel(name);
    return true;
}

bool CTuningFile::ReadSound(int32_t& out, bool positional, float referenceDistance)
{
    std::string path;
    if (!ReadText(path))
        return false;
    out = CSoundManager::GetInstance()->Load(path.c_str(), false, false, positional, true, referenceDistance, false);
    return true;
}

bool CTuningFile::SkipLine()
{
    if (!good)
        return false;
    if (pos >= text.size())
        return good = false;
    const size_t end = text.find('\n', pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    return true;
}

bool CTuningFile::ReadAliases(std::map<std::string, CAnimation*>& out)
{
    if (!SkipLine())
        return false;
    for (;;)
    {
        std::string label, value;
        if (!NextField(label, value))
            return false;
        const std::string alias = TrimRight(label);
        // Tested before the value, so a closing line with nothing after its colon ends the list as
        // a success.
        if (alias.empty())
            return true; // a blank label ends the list; its line is used up
        if (value.empty())
            return good = false;
        // Blank lines before an entry become part of its label; without this trim the key would
        // begin with line ends.
        out[TrimLeft(alias)] = CAnimationManager::GetInstance()->GetAnimation(value);
    }
}
