#include "records/StatsManager.h"

#include "records/StatKeyRegistry.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

CStatsManager* CStatsManager::instance = nullptr;

namespace
{
// Longest text the statistics reader takes for one piece: a 64-byte buffer with its terminator.
constexpr size_t kStatFieldChars = 63;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

size_t LastSpace(const std::string& text)
{
    for (size_t i = text.size(); i-- > 0;)
        if (IsSpace(text[i]))
            return i;
    return std::string::npos;
}
// The count line: optional blanks, then decimal digits and nothing else but blanks.
bool ParseCount(const std::string& text, int32_t& count)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < 0 || value > INT32_MAX)
        return false;
    for (; *end; ++end)
        if (!IsSpace(*end))
            return false;
    count = static_cast<int32_t>(value);
    return true;
}

// A key is what comes before the colon with at least one character that is not a blank.
bool IsKey(const std::string& key)
{
    for (char c : key)
        if (!IsSpace(c))
            return true;
    return false;
}

// A value is one number, as the writer formats it (the C conversion's forms, infinities too).
bool ParseNumber(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}
} // namespace

CStatsManager* CStatsManager::GetInstance()
{
    if (instance == nullptr)
        instance = new CStatsManager();
    return instance;
}

CStatsManager::CStatsManager()
{
    // Room for the longest key a profile holds, so that even the first AddStat needs no more.
    lookupKey.reserve(kStatFieldChars + 1);
}

CStatsManager::~CStatsManager()
{
    if (instance == this)
        instance = nullptr;
}

void CStatsManager::AddStat(std::string_view key, float amount)
{
    if (durationsFrozen && key.find("Duration") != std::string_view::npos)
        return;
    // The map is keyed by std::string: the key is copied into a buffer that keeps its capacity,
    // so only a key the session lacks allocates (its new entry).
    lookupKey.assign(key.data(), key.size());
    auto it = session.find(lookupKey);
    if (it == session.end())
        it = session.emplace(lookupKey, StatValue{}).first;
    it->second.value += amount;
}

void CStatsManager::SetStat(std::string_view key, float value, bool isMax)
{
    // Some maxima are set every frame (the largest explosion chain): as in AddStat, a key the
    // session holds allocates nothing; a new highest value records its key once.
    lookupKey.assign(key.data(), key.size());
    auto it = session.find(lookupKey);
    if (it == session.end())
        it = session.emplace(lookupKey, StatValue{}).first;
    StatValue& stat = it->second;
    if (!isMax)
    {
        stat.value = value;
        return;
    }
    if (stat.value < value)
    {
        stat.value = value;
        if (sessionMaxKeys.count(lookupKey) == 0)
            sessionMaxKeys.insert(lookupKey);
    }
}

float CStatsManager::GetSessionStat(std::string key)
{
    return session[key].value;
}

float CStatsManager::GetCombinedStat(std::string key, bool useMax)
{
    float total = totals[key].value;
    float current = session[key].value;
    if (useMax)
        return current > total ? current : total;
    return static_cast<float>(static_cast<double>(total) + static_cast<double>(current));
}

void CStatsManager::ClearStat(std::string key)
{
    totals[key].value = 0.0f;
    session[key].value = 0.0f;
}

void CStatsManager::CommitSession()
{
    // std::map iterators and references survive insertion, so the lookups below may add keys
    // to both maps while we walk; keys added behind the current one are visited with 0.
    // Both maps are in key order and hold mostly the same keys: the totals are walked beside the
    // session rather than looked up key by key.
    auto next = totals.begin();
    for (auto& [key, current] : session)
    {
        while (next != totals.end() && next->first < key)
            ++next;
        if (next == totals.end() || next->first != key)
            next = totals.emplace_hint(next, key, StatValue{});
        float& total = next->second.value;
        size_t accuracyAt = key.find("Accuracy");
        if (sessionMaxKeys.count(key) != 0)
        {
            if (current.value > total)
                total = current.value;
        }
        else if (accuracyAt != std::string::npos)
        {
            // An accuracy is never summed: it is recomputed from the hit and use counts.
            std::string prefix = key.substr(0, accuracyAt);
            if (!prefix.empty())
                prefix[0] = 'n';
            std::string uses = prefix + "Times Used";
            if (session.count(uses) == 0)
                uses = prefix + "Times Fired";
            std::string hits = prefix + "Times Hit";
            double used = static_cast<double>(totals[uses].value) + session[uses].value;
            double hit = static_cast<double>(totals[hits].value) + session[hits].value;
            total = used < 1.0 ? 0.0f : static_cast<float>(hit / used * 100.0);
        }
        else
        {
            total += current.value;
        }
        current.value = 0.0f;
    }
    sessionMaxKeys.clear();
}

void CStatsManager::DiscardSession()
{
    for (auto& entry : session)
        entry.second.value = 0.0f;
    sessionMaxKeys.clear();
}

namespace
{
// Makes the map exactly the registered keys at 0 with their unit texts. The registry is in the
// map's order, so one walk over both does it: only keys the map lacks are made and only keys the
// registry lacks are dropped, and a map that holds just the registered keys (every profile load)
// allocates nothing.
struct RegisteredKey
{
    std::string_view key;
    std::string_view unitSuffix;
};

// The registry with the lengths of its texts, measured once.
const std::array<RegisteredKey, kStatKeyCount>& RegisteredKeys()
{
    static const std::array<RegisteredKey, kStatKeyCount> keys = [] {
        std::array<RegisteredKey, kStatKeyCount> k;
        for (size_t i = 0; i < kStatKeyCount; ++i)
            k[i] = {kStatKeyRegistry[i].key, kStatKeyRegistry[i].unitSuffix};
        return k;
    }();
    return keys;
}

void ResetToRegistry(std::map<std::string, StatValue>& map)
{
    auto it = map.begin();
    for (const RegisteredKey& row : RegisteredKeys())
    {
        int order = -1;
        while (it != map.end() && (order = it->first.compare(row.key)) < 0)
            it = map.erase(it);
        if (it == map.end() || order != 0)
            it = map.emplace_hint(it, std::string(row.key), StatValue{});
        it->second.value = 0.0f;
        if (it->second.unitSuffix != row.unitSuffix)
            it->second.unitSuffix.assign(row.unitSuffix.data(), row.unitSuffix.size());
        ++it;
    }
    map.erase(it, map.end());
}
} // namespace

void CStatsManager::ResetStats()
{
    sessionMaxKeys.clear();
    ResetToRegistry(totals);
    ResetToRegistry(session);
}

void CStatsManager::SaveStats(CTextWriter& out)
{
    if (!out.IsOpen())
        return;
    // Wide enough for " : ", "%.2f" of any float (39 digits, sign, point and two decimals) and the
    // line end.
    char number[64];
    out.Write("\n");
    std::snprintf(number, sizeof number, "%d", static_cast<int>(totals.size()));
    out.Write(number);
    out.Write("\n");
    for (const auto& [key, stat] : totals)
    {
        if (!out.Good())
            return;
        std::snprintf(number, sizeof number, " : %.2f\n", static_cast<double>(stat.value));
        out.Write(key);
        out.Write(number);
    }
}

bool CStatsManager::LoadStats(CTextReader& in)
{
    if (!in.IsOpen())
    {
        CommitSession();
        return true;
    }
    ResetStats();
    std::string line;
    if (!in.ReadLine(line, kStatFieldChars) || !in.ReadLine(line, kStatFieldChars))
        return false;
    // The block is whole only when its count is a count and says how many lines follow: a count
    // that is too small would otherwise load as complete and the next save would write every
    // statistic it left out back as 0.
    int32_t count = 0;
    if (!ParseCount(line, count))
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        std::string key, value;
        if (!in.ReadUntil(':', key, kStatFieldChars) || !in.ReadLine(value, kStatFieldChars))
            return false;
        // The writer puts a blank before the colon; the key ends at the last whitespace.
        size_t keyEnd = LastSpace(key);
        if (keyEnd != std::string::npos)
            key.resize(keyEnd);
        size_t valueStart = LastSpace(value);
        if (valueStart != std::string::npos)
            value.erase(0, valueStart + 1);
        float number = 0.0f;
        if (!IsKey(key) || !ParseNumber(value, number))
            return false;
        SetStat(key, number, false);
    }
    if (!in.AtEnd())
        return false;
    CommitSession();
    return true;
}
