#pragma once
// Finding a part by its exact reference in one probe: the network section names a part for
// every node, in no particular order, so a binary search through a large part table would
// touch memory all over the design for each of them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "large_blocks.h"

namespace netfmt {

struct PartRecord;

class PartIndex {
  public:
    // Indexes the parts by reference; the references must be unique.
    void build(const LargeTable<PartRecord>& parts);
    // The position of the part with exactly that reference, or -1; `componentIndex` gets its
    // component's index (kept here, so that a node need not visit its part record).
    int find(std::string_view reference, const LargeTable<PartRecord>& parts,
             int& componentIndex) const;
    // The same in two steps, so that many lookups can be started before the first one is
    // needed: the hash of a reference, a prefetch of its place, and the lookup by that hash.
    static std::uint64_t hashOf(std::string_view reference);
    void prefetch(std::uint64_t hash) const;
    int find(std::string_view reference, std::uint64_t hash, const LargeTable<PartRecord>& parts,
             int& componentIndex) const;
    void clear();
    bool built() const { return !slots_.empty(); }

  private:
    struct Slot {
        std::uint64_t prefix = 0;  // the first 8 bytes: the whole reference when it is short
        std::uint32_t length = 0;
        std::int32_t index = -1;  // -1: empty
        std::int32_t componentIndex = 0;
    };
    LargeTable<Slot> slots_;
    std::uint64_t mask_ = 0;
};

}  // namespace netfmt
