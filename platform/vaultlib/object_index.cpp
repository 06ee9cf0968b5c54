/*
 * Registers objects by identifier and finds them by linear probing. Insert looks for a duplicate,
 * grows the table if needed and then places the object. Nothing is ever removed, so a free slot
 * proves that an identifier is absent.
 */
#include "object_index.h"

#include <functional>

namespace vaultlib {
namespace {

std::size_t HashOf(std::string_view id) {
    return std::hash<std::string_view>{}(id);
}

}  // namespace

bool ObjectIndex::Insert(DboObject& object) {
    if (Find(object.Id().str()) != nullptr) {
        return false;
    }
    // Growing comes first so that the probing loops are sure to meet a free slot: with 64 slots,
    // the 33rd object gives 66 > 64 and doubles the table.
    if (2 * (used_ + 1) > slots_.size()) {
        Grow();
    }
    Place({.hash = HashOf(object.Id().str()), .object = &object});
    ++used_;
    last_ = &object;
    return true;
}

DboObject* ObjectIndex::Find(std::string_view id) const {
    if (last_ != nullptr && last_->Id().str() == id) {
        return last_;
    }
    if (slots_.empty()) {
        return nullptr;
    }
    const std::size_t hash = HashOf(id);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.object == nullptr) {
            return nullptr;
        }
        if (slot.hash == hash && slot.object->Id().str() == id) {
            return slot.object;
        }
    }
}

void ObjectIndex::Place(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].object != nullptr) {
        i = (i + 1) & mask;
    }
    slots_[i] = slot;
}

void ObjectIndex::Grow() {
    // The mask changes with the size, so objects are placed anew by their stored hashes; `used_`
    // stays the same.
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.object != nullptr) {
            Place(slot);
        }
    }
}

}  // namespace vaultlib
