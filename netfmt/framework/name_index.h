#pragma once
// The first index of each name, in one open-addressed table that grows as names are added: the
// components of a design are looked up by name while they are read, one or more for each part.

#include <cstdint>
#include <string_view>
#include <vector>

namespace netfmt {

class NameIndex {
  public:
    // Adds `name` at `index`, unless the name is there already; the text must outlive the index.
    void insert(std::string_view name, int index);
    // The index of `name`, or -1.
    int find(std::string_view name) const;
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
    void grow();

    std::vector<Slot> slots_;  // a power of two of them, or none
    std::size_t used_ = 0;
};

}  // namespace netfmt
