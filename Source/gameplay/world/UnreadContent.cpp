#include "gameplay/world/UnreadContent.h"

#include <vector>

namespace unread
{
namespace
{
struct Entry
{
    std::string path;
    int enemyKind;
};
// A level start reads a few dozen files; the list is kept to that, so readers run outside a level
// (tests, tools) can never make it grow without end.
constexpr size_t kMaxEntries = 64;

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void Clear()
{
    Entries().clear();
}

void Note(const std::string& path, int enemyKind)
{
    std::vector<Entry>& entries = Entries();
    if (entries.size() < kMaxEntries)
        entries.push_back(Entry{path, enemyKind});
}

std::string FirstNeeded(const bool spawnsKind[5])
{
    for (const Entry& e : Entries())
    {
        const bool kindKnown = e.enemyKind >= 0 && e.enemyKind < 5;
        if (!kindKnown || (spawnsKind && spawnsKind[e.enemyKind]))
            return e.path;
    }
    return std::string();
}

} // namespace unread
