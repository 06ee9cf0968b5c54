#pragma once
// Finding a part by its exact reference in one probe: the network section names a part for
// every node, in no particular order, so a binary search through a large part table would
// touch memory all over the design for each of them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "chunked_table.h"
#include "large_blocks.h"

namespace netfmt {

struct PartRecord;

class PartIndex {
  public:
    // Indexes the parts by reference, with what a node of each part looks its pin up by
    // (`pinLookups`, by component); the references must be unique.
    void build(const ChunkedTable<PartRecord>& parts, const std::vector<std::uint32_t>& pinLookups);
    // The lookup of a reference in three steps, so that many lookups can be started before
    // the first one is needed: its hash, a prefetch of its place, and the lookup by that hash,
    // which gives the position of the part with exactly that reference, or -1, and sets
    // `pinLookup` to what its nodes look their pins up by (kept here, so that a node need not
    // visit its part or its component).
    static std::uint64_t hashOf(std::string_view reference);
    void prefetch(std::uint64_t hash) const;
    // A reference of kComparedWhole bytes or more is compared whole, at its part: once its
    // slot has come, a prefetch of the part the slot names (`step` 0), and once that has come,
    // of the part's reference (`step` 1). Shorter references are all in their slots.
    static constexpr std::size_t kComparedWhole = 8;
    void prefetchCandidate(std::string_view reference, std::uint64_t hash,
                           const ChunkedTable<PartRecord>& parts, int step) const;
    int find(std::string_view reference, std::uint64_t hash, const ChunkedTable<PartRecord>& parts,
             std::uint32_t& pinLookup) const;
    void clear();
    bool built() const { return !slots_.empty(); }

  private:
    struct Slot {
        std::uint64_t tag = 0;    // of the reference: see tagOf in part_index.cpp
        std::int32_t index = -1;  // -1: empty
        std::uint32_t pinLookup = 0;
    };
    std::size_t home(std::uint64_t hash) const;
    // The first slot from `at` on that is empty or holds `tag`.
    std::size_t probe(std::size_t at, std::uint64_t tag) const;
    LargeTable<Slot> slots_;
};

}  // namespace netfmt
