/*
 * Maps names to indexes by open addressing with linear probing. Inserts and lookups share one
 * probe, which ends at the name or at the first empty slot; inserts make room beforehand, so that
 * a probe finds its end. Each slot keeps the hash beside a pointer to the caller's text, so
 * growing hashes no name again.
 */
#include "name_index.h"

#include <cstring>

#include "part_index.h"
#include "prefetch.h"

namespace netfmt {

std::size_t NameIndex::slotOf(std::string_view name, std::uint64_t hash) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.index < 0)
            return at;
        if (slot.hash == hash && slot.length == name.size() &&
            (name.empty() || std::memcmp(slot.name, name.data(), name.size()) == 0)) {
            return at;
        }
    }
}

void NameIndex::growTo(std::size_t size) {
    LargeTable<Slot> old = std::move(slots_);
    slots_ = LargeTable<Slot>(size);
    std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index < 0)
            continue;
        // The stored names all differ, so the first free slot will do without comparing texts.
        std::size_t at = slot.hash & mask;
        while (slots_[at].index >= 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void NameIndex::reserve(std::size_t more) {
    // At most half the slots are taken, which keeps the probes short.
    std::size_t size = slots_.empty() ? 64 : slots_.size();
    // With 64 slots and 32 used, one more name gives 66 > 64, so the size doubles to 128.
    while ((used_ + more) * 2 > size)
        size *= 2;
    if (size != slots_.size())
        growTo(size);
}

std::uint64_t NameIndex::hashOf(std::string_view name) {
    return PartIndex::hashOf(name);
}

void NameIndex::prefetch(std::uint64_t hash) const {
    if (!slots_.empty())
        PrefetchRecord(&slots_[hash & (slots_.size() - 1)]);
}

void NameIndex::insert(std::string_view name, std::uint64_t hash, int index) {
    // Growing replaces the slots, so room is made before a reference to one is taken.
    reserve(1);
    Slot& slot = slots_[slotOf(name, hash)];
    if (slot.index >= 0) {
        repeated_ = true;
        return;
    }
    slot = {.hash = hash,
            .name = name.data(),
            .length = static_cast<std::uint32_t>(name.size()),
            .index = index};
    ++used_;
}

void NameIndex::insert(std::string_view name, int index) {
    insert(name, hashOf(name), index);
}

int NameIndex::find(std::string_view name) const {
    if (slots_.empty())
        return -1;
    // A miss ends at an empty slot, whose index is -1 already.
    return slots_[slotOf(name, hashOf(name))].index;
}

void NameIndex::clear() {
    ReleaseTable(slots_);
    used_ = 0;
    repeated_ = false;
}

}  // namespace netfmt
