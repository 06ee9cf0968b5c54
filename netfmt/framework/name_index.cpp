#include "name_index.h"

#include <cstring>

#include "part_index.h"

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

void NameIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index < 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].index >= 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void NameIndex::insert(std::string_view name, int index) {
    // At most half the slots are taken, which keeps the probes short.
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    std::uint64_t hash = PartIndex::hashOf(name);
    Slot& slot = slots_[slotOf(name, hash)];
    if (slot.index >= 0)
        return;
    slot = {.hash = hash,
            .name = name.data(),
            .length = static_cast<std::uint32_t>(name.size()),
            .index = index};
    ++used_;
}

int NameIndex::find(std::string_view name) const {
    if (slots_.empty())
        return -1;
    return slots_[slotOf(name, PartIndex::hashOf(name))].index;
}

void NameIndex::clear() {
    slots_.clear();
    used_ = 0;
}

}  // namespace netfmt
