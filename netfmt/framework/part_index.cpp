#include "part_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "call_state.h"
#include "prefetch.h"

namespace netfmt {
namespace {

std::uint64_t prefixOf(std::string_view text) {
    std::uint64_t prefix = 0;
    std::memcpy(&prefix, text.data(), std::min<std::size_t>(text.size(), 8));
    return prefix;
}

std::uint64_t hashWithPrefix(std::string_view text, std::uint64_t prefix) {
    std::uint64_t hash = prefix ^ (text.size() * 0x9E3779B97F4A7C15ULL);
    if (text.size() > 8)
        hash ^= std::hash<std::string_view>()(text.substr(8)) * 0xC2B2AE3D27D4EB4FULL;
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 29;
    return hash;
}

}  // namespace

void PartIndex::build(const LargeTable<PartRecord>& parts) {
    std::size_t room = 16;
    while (room < parts.size() * 2)
        room *= 2;
    slots_.assign(room, Slot{});
    mask_ = room - 1;
    Slot* slots = slots_.data();
    // Each part's slot is a random place in a table larger than the caches: the slots are
    // fetched a few parts ahead of their writes.
    constexpr std::size_t kAhead = 16;
    std::array<std::uint64_t, kAhead> hashes{};
    auto hashAt = [&](std::size_t i) { return hashOf(parts[i].reference); };
    for (std::size_t i = 0; i < std::min(kAhead, parts.size()); ++i) {
        hashes[i] = hashAt(i);
        Prefetch(slots + (hashes[i] & mask_));
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view reference = parts[i].reference;
        std::uint64_t prefix = prefixOf(reference);
        std::uint64_t at = hashes[i % kAhead] & mask_;
        if (i + kAhead < parts.size()) {
            hashes[i % kAhead] = hashAt(i + kAhead);
            Prefetch(slots + (hashes[i % kAhead] & mask_));
        }
        while (slots[at].index >= 0)
            at = (at + 1) & mask_;
        slots[at] = {.prefix = prefix,
                     .length = static_cast<std::uint32_t>(reference.size()),
                     .index = static_cast<std::int32_t>(i),
                     .componentIndex = parts[i].componentIndex};
    }
}

std::uint64_t PartIndex::hashOf(std::string_view reference) {
    return hashWithPrefix(reference, prefixOf(reference));
}

void PartIndex::prefetch(std::uint64_t hash) const {
    if (!slots_.empty())
        Prefetch(slots_.data() + (hash & mask_));
}

int PartIndex::find(std::string_view reference, const LargeTable<PartRecord>& parts,
                    int& componentIndex) const {
    return find(reference, hashOf(reference), parts, componentIndex);
}

int PartIndex::find(std::string_view reference, std::uint64_t hash,
                    const LargeTable<PartRecord>& parts, int& componentIndex) const {
    if (slots_.empty())
        return -1;
    std::uint64_t prefix = prefixOf(reference);
    for (std::uint64_t at = hash & mask_;; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        if (slot.index < 0)
            return -1;
        if (slot.prefix != prefix || slot.length != reference.size())
            continue;
        if (reference.size() <= 8 ||
            reference == std::string_view(parts[static_cast<std::size_t>(slot.index)].reference)) {
            componentIndex = slot.componentIndex;
            return slot.index;
        }
    }
}

void PartIndex::clear() {
    slots_ = {};
    mask_ = 0;
}

}  // namespace netfmt
