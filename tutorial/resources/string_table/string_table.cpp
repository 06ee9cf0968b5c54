/*
 * Answers lookups by binary search in a borrowed span, which must outlive the table. A miss in
 * text() is recorded even though the method is const; contains() records nothing.
 */
#include "string_table.h"

#include <algorithm>

namespace resources {
namespace {

const StringEntry* find(std::span<const StringEntry> entries, int id) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const StringEntry& entry, int key) { return entry.id < key; });
    // Looking for 4 among 1, 5 and 60000 stops at 5, hence the second comparison.
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

StringTable::StringTable(std::span<const StringEntry> entries) : entries_(entries) {}

std::string_view StringTable::text(int id) const {
    if (const StringEntry* entry = find(entries_, id)) {
        return entry->text;
    }
    absentIds_.insert(id);
    return {};
}

bool StringTable::contains(int id) const { return find(entries_, id) != nullptr; }

}  // namespace resources
