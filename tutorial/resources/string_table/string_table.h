#pragma once
// The tutorial's numbered texts, compiled into the program from the string resources.
// Looking up an id that has no text gives an empty text, as the resource loader of the
// original platform did, and the id is remembered so that a test walking the whole
// program can prove that it never asked for a text that does not exist.

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace resources {

struct StringEntry {
    int id;
    std::string_view text;
};

class StringTable {
public:
    // `entries` must be sorted by id without duplicates, as the build writes them.
    explicit StringTable(std::span<const StringEntry> entries);

    // The text of `id`, or an empty text (and `id` joins absentIds()) when there is none.
    std::string_view text(int id) const;
    std::string str(int id) const { return std::string(text(id)); }
    bool contains(int id) const;

    const std::set<int>& absentIds() const { return absentIds_; }
    void forgetAbsentIds() { absentIds_.clear(); }

    std::span<const StringEntry> entries() const { return entries_; }

private:
    std::span<const StringEntry> entries_;
    mutable std::set<int> absentIds_;  // a record of questions asked, not part of the table
};

// The tutorial's own texts (tutorial/resources/strings/*.txt), compiled in by the build.
std::span<const StringEntry> tutorialStringEntries();

}  // namespace resources
