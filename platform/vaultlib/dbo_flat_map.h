#pragma once
// The table behind the database's lookups by name and by place: open addressing with linear
// probing over one array of slots that keep each key's hash, so that a lookup in a table of
// 10^5 entries costs about one cache miss where a table of linked nodes costs several. Keys
// and values are small and copied; entries are never removed.

#include <cstddef>
#include <vector>

namespace vaultlib {

template <typename Key, typename Value, typename Hash>
class DboFlatMap {
  public:
    // The value of `key`, or nullptr.
    const Value* Find(const Key& key) const { return FindHashed(key, Hash{}(key)); }

    // Adds `key` with `value` unless it is in already; the value that stands for `key`.
    Value& Insert(const Key& key, const Value& value) {
        const std::size_t hash = Hash{}(key);
        if (const Value* found = FindHashed(key, hash)) {
            return const_cast<Value&>(*found);
        }
        if (2 * (used_ + 1) > slots_.size()) {
            Grow();
        }
        ++used_;
        return Place({.hash = hash, .key = key, .value = value, .used = true}).value;
    }

  private:
    struct Slot {
        std::size_t hash = 0;
        Key key{};
        Value value{};
        bool used = false;
    };

    const Value* FindHashed(const Key& key, std::size_t hash) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].used; i = (i + 1) & mask) {
            if (slots_[i].hash == hash && slots_[i].key == key) {
                return &slots_[i].value;
            }
        }
        return nullptr;
    }

    Slot& Place(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].used) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
        return slots_[i];
    }

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.used) {
                Place(slot);
            }
        }
    }

    std::vector<Slot> slots_;  // a power of two of them, at most half used
    std::size_t used_ = 0;
};

}  // namespace vaultlib
