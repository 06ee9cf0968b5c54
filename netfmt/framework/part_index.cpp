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

// What a slot holds of its reference, so that most probes end without a visit to the text: a
// reference shorter than 8 bytes whole, NUL-padded, whose last byte is then 0 (references hold
// no NUL); a longer one, whose first bytes many references may share ("BOARD_SECTION_..."), by
// its hash with the last byte set, which no short one's tag equals.
std::uint64_t tagOf(std::string_view reference, std::uint64_t prefix, std::uint64_t hash) {
    return reference.size() < PartIndex::kComparedWhole ? prefix : hash | std::uint64_t{0xFF} << 56;
}

}  // namespace

// The slot a hash starts at: the hash scaled to the table's size, so that the table need not
// have a power of two slots.
std::size_t PartIndex::home(std::uint64_t hash) const {
    __extension__ using Wide = unsigned __int128;
    return static_cast<std::size_t>((static_cast<Wide>(hash) * slots_.size()) >> 64);
}

void PartIndex::build(const ChunkedTable<PartRecord>& parts,
                      const std::vector<std::uint32_t>& pinLookups) {
    // A third of the slots stay empty, which keeps the probes short.
    slots_.assign(parts.size() + parts.size() / 2 + 16, Slot{});
    Slot* slots = slots_.data();
    std::size_t room = slots_.size();
    // Each part's slot is a random place in a table larger than the caches: the slots are
    // fetched a few parts ahead of their writes.
    constexpr std::size_t kAhead = 16;
    std::array<std::uint64_t, kAhead> hashes{};
    auto hashAt = [&](std::size_t i) { return hashOf(parts[i].referenceText()); };
    for (std::size_t i = 0; i < std::min(kAhead, parts.size()); ++i) {
        hashes[i] = hashAt(i);
        Prefetch(slots + home(hashes[i]));
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view reference = parts[i].referenceText();
        std::uint64_t hash = hashes[i % kAhead];
        std::size_t at = home(hash);
        if (i + kAhead < parts.size()) {
            hashes[i % kAhead] = hashAt(i + kAhead);
            Prefetch(slots + home(hashes[i % kAhead]));
        }
        while (slots[at].index >= 0)
            at = at + 1 == room ? 0 : at + 1;
        slots[at] = {.tag = tagOf(reference, prefixOf(reference), hash),
                     .index = static_cast<std::int32_t>(i),
                     .pinLookup = pinLookups[static_cast<std::size_t>(parts[i].componentIndex)]};
    }
}

std::uint64_t PartIndex::hashOf(std::string_view reference) {
    return hashWithPrefix(reference, prefixOf(reference));
}

void PartIndex::prefetch(std::uint64_t hash) const {
    if (!slots_.empty())
        PrefetchRecord(slots_.data() + home(hash));
}

std::size_t PartIndex::probe(std::size_t at, std::uint64_t tag) const {
    std::size_t room = slots_.size();
    while (slots_[at].index >= 0 && slots_[at].tag != tag)
        at = at + 1 == room ? 0 : at + 1;
    return at;
}

void PartIndex::prefetchCandidate(std::string_view reference, std::uint64_t hash,
                                  const ChunkedTable<PartRecord>& parts, int step) const {
    if (reference.size() < kComparedWhole || slots_.empty())
        return;
    const Slot& slot = slots_[probe(home(hash), tagOf(reference, prefixOf(reference), hash))];
    if (slot.index < 0)
        return;
    const PartRecord& part = parts[static_cast<std::size_t>(slot.index)];
    if (step == 0) {
        PrefetchRecord(&part);
        return;
    }
    // The reference's first line, and its last where it reaches into the next.
    const char* first = part.reference;
    const char* last = first + std::max<std::uint32_t>(part.referenceLength, 1) - 1;
    Prefetch(first);
    if ((reinterpret_cast<std::uintptr_t>(first) ^ reinterpret_cast<std::uintptr_t>(last)) >= 64)
        Prefetch(last);
}

int PartIndex::find(std::string_view reference, std::uint64_t hash,
                    const ChunkedTable<PartRecord>& parts, std::uint32_t& pinLookup) const {
    if (slots_.empty())
        return -1;
    std::uint64_t tag = tagOf(reference, prefixOf(reference), hash);
    std::size_t room = slots_.size();
    for (std::size_t at = probe(home(hash), tag); slots_[at].index >= 0;
         at = probe(at + 1 == room ? 0 : at + 1, tag)) {
        const Slot& slot = slots_[at];
        // A reference shorter than 8 bytes is all in its tag; a longer one is compared whole.
        if (reference.size() < kComparedWhole ||
            reference == parts[static_cast<std::size_t>(slot.index)].referenceText()) {
            pinLookup = slot.pinLookup;
            return slot.index;
        }
    }
    return -1;
}

void PartIndex::clear() {
    ReleaseTable(slots_);
}

}  // namespace netfmt
