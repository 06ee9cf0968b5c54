#pragma once
// The first index of each name, in one open-addressed table that grows as names are added: the
// components of a design are looked up by name while they are read, one or more for each part.

#include <cstdint>
#include <string_view>

#include "large_blocks.h"

namespace netfmt {

class NameIndex {
  public:
    // Adds `name` at `index`, unless the name is there already; the text must outlive the index.
    void insert(std::string_view name, int index);
    // The same in steps, for adding many names with their places fetched ahead: room for `more`
    // names (places fetched before stay valid while no more than those are added), a name's
    // hash, a prefetch of its place, and the insert by that hash.
    void reserve(std::size_t more);
    static std::uint64_t hashOf(std::string_view name);
    void prefetch(std::uint64_t hash) const;
    void insert(std::string_view name, std::uint64_t hash, int index);
    // The index of `name`, or -1.
    int find(std::string_view name) const;
    // Whether no name was added twice: each index is then the first of its name.
    bool namesUnique() const { return !repeated_; }
    void clear();

  private:
    struct Slot {
        std::uint64_t hash = 0;
        const char* name = nullptr;
        std::uint32_t length = 0;
        std::int32_t index = -1;  // -1: empty
    };
    // The slot holding `name`, or the empty one where it would go.
    std::size_t slotOf(std::string_view name, std::uint64_t hash) const;
    void growTo(std::size_t size);

    // A power of two of them, or none. A large table lies on huge pages: its names are found
    // in no order.
    LargeTable<Slot> slots_;
    std::size_t used_ = 0;
    bool repeated_ = false;
};

}  // namespace netfmt
