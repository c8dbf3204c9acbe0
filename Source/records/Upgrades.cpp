/*
 * Builds the upgrade table in layers: built-in ownership first, then prices, maxima and steps from
 * the info text, then levels and ownership from a profile. Both text formats go through the same
 * small readers, which find a value by its place behind the next colon, so the order of entries
 * and fields is the format. The info text has to be read before a profile, because loaded levels
 * are cut to the maxima it supplies and refunds use its prices.
 */
#include "records/Upgrades.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace
{
// Longest line, label or value text of the info file and of the profile's upgrades block.
constexpr size_t kFieldChars = 255;

// Used for writing only: loading never compares a name, so a profile entry belongs to whichever
// table index its position gives it.
constexpr const char* kEntryNames[CUpgrades::kEntryCount] = {
    "Player", "Knife", "Bat", "Sword", "Pistol", "Shotgun", "Rocket", "Spike", "StMine", "ExMine"};
// The player, the knife, the pistol and the spike layer are owned from the start.
constexpr bool kOwnedByDefault[CUpgrades::kEntryCount] = {true,  true,  false, false, true,
                                                          false, false, true,  false, false};

// The label is read up to the colon and thrown away; a reordered line would land in the wrong
// field without an error.
bool ReadValue(CTextReader& in, std::string& value)
{
    std::string label;
    return in.ReadUntil(':', label, kFieldChars) && in.ReadLine(value, kFieldChars);
}

bool ReadInt(CTextReader& in, int32_t& out)
{
    std::string value;
    if (!ReadValue(in, value))
        return false;
    out = ParseInt32(value);
    return true;
}

bool ReadCount(CTextReader& in, uint32_t& out)
{
    int32_t value;
    if (!ReadInt(in, value))
        return false;
    // A negative count wraps, so it lies above every maximum.
    out = static_cast<uint32_t>(value);
    return true;
}

bool ReadReal(CTextReader& in, float& out)
{
    std::string value;
    if (!ReadValue(in, value))
        return false;
    out = ParseFloat(value);
    return true;
}
} // namespace

int32_t CUpgrades::Saturate(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

CUpgrades::CUpgrades()
{
    SetDefaults();
    LoadInfo();
}

CUpgrades::CUpgrades(CTextReader& info)
{
    SetDefaults();
    LoadInfo(info);
}

// Clears prices, maxima and steps too, so the info text has to be read again after this.
void CUpgrades::SetDefaults()
{
    for (int i = 0; i < kEntryCount; ++i)
    {
        entries[i] = CUpgradeEntry{};
        entries[i].available = kOwnedByDefault[i];
    }
}

CUpgradeEntry& CUpgrades::GetEntry(int kind)
{
    if (kind < 0 || kind >= kEntryCount)
        kind = 0;
    return entries[kind];
}

void CUpgrades::LoadInfo()
{
    CTextReader in = CTextReader::OpenFile(kInfoPath);
    if (in.IsOpen())
        LoadInfo(in);
}

bool CUpgrades::LoadInfo(CTextReader& in)
{
    if (!in.IsOpen())
        return false;
    std::string heading;
    in.ReadLine(heading, kFieldChars);
    // Stops at the first entry that fails; the entries before it, and the fields already read of
    // the failing one, stay set.
    for (CUpgradeEntry& entry : entries)
        if (!ReadInfoEntry(in, entry))
            break;
    return in.Good();
}

bool CUpgrades::ReadInfoEntry(CTextReader& in, CUpgradeEntry& entry)
{
    std::string name;
    if (!in.ReadLine(name, kFieldChars) || !ReadInt(in, entry.unlockCost))
        return false;
    for (int k = 0; k < 3; ++k)
        if (!ReadCount(in, entry.maxLevel[k]) || !ReadInt(in, entry.cost[k]) || !ReadReal(in, entry.step[k]))
            return false;
    return true;
}

int32_t CUpgrades::RefundAll()
{
    // Each product fits 64 bits; saturating after every addition keeps the sum from overflowing.
    int32_t refund = 0;
    for (int i = 0; i < kEntryCount; ++i)
    {
        CUpgradeEntry& entry = entries[i];
        for (int k = 0; k < 3; ++k)
        {
            // Two levels at 300 points on a refund of 100 give 700. The level is cleared only
            // after it was counted.
            refund = Saturate(refund + static_cast<int64_t>(entry.level[k]) * entry.cost[k]);
            entry.level[k] = 0;
        }
        // A bought bat differs from its default and gives its unlockCost back; an owned knife
        // matches its default and adds nothing.
        if (entry.available != kOwnedByDefault[i])
            refund = Saturate(static_cast<int64_t>(refund) + entry.unlockCost);
        entry.available = kOwnedByDefault[i];
    }
    return refund;
}

void CUpgrades::Save(CTextWriter& out) const
{
    if (!out.IsOpen())
        return;
    out.Write("Upgrades");
    for (int i = 0; i < kEntryCount; ++i)
    {
        out.Write("\n");
        out.Write(kEntryNames[i]);
        SaveEntry(out, entries[i]);
    }
}

void CUpgrades::SaveEntry(CTextWriter& out, const CUpgradeEntry& entry) const
{
    char text[128];
    // Three ten-digit levels make 81 characters plus the terminator, which fits the buffer.
    std::snprintf(text, sizeof text, "\nAvailable : %d\nUpgrade1 : %u\nUpgrade2 : %u\nUpgrade3 : %u\n",
                  entry.available ? 1 : 0, entry.level[0], entry.level[1], entry.level[2]);
    out.Write(text);
}

bool CUpgrades::Load(CTextReader& in)
{
    if (!in.IsOpen())
        return false;
    // The reader stands behind the header's level count, before its line end.
    std::string rest;
    if (!in.ReadLine(rest, kFieldChars))
        return false;
    for (CUpgradeEntry& entry : entries)
        if (!LoadEntry(in, entry))
            return false;
    return true;
}

bool CUpgrades::LoadEntry(CTextReader& in, CUpgradeEntry& entry)
{
    std::string skipped;
    int32_t available;
    // The skipped line is "Upgrades" for the first entry and the blank line between entries for
    // the others. The name line goes with the label in front of the first colon.
    if (!in.ReadLine(skipped, kFieldChars) || !ReadInt(in, available))
        return false;
    entry.available = available != 0;
    for (int k = 0; k < 3; ++k)
    {
        uint32_t level;
        if (!ReadCount(in, level))
            return false;
        // With a maximum of 5, a stored 7 becomes 5. If no info file was read the maxima are 0,
        // and so are all loaded levels.
        entry.level[k] = std::min(level, entry.maxLevel[k]);
    }
    return true;
}
