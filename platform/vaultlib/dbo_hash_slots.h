#pragma once
// The table behind the database's lookups by name and by place: open addressing with linear
// probing over one array of small slots, each a hash and a value (a pointer or an index)
// from which the caller tells the key, so that a lookup in a table of 10^5 entries costs
// about one cache miss where a table of linked nodes costs several. Entries are never
// removed.

#include <cstddef>
#include <vector>

namespace vaultlib {

template <typename Value>
class DboHashSlots {
  public:
    // The first value stored under `hash` that `matches` accepts, or nullptr.
    template <typename Matches>
    const Value* Find(std::size_t hash, Matches matches) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::size_t stored = Stored(hash);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = stored & mask; slots_[i].hash != 0; i = (i + 1) & mask) {
            if (slots_[i].hash == stored && matches(slots_[i].value)) {
                return &slots_[i].value;
            }
        }
        return nullptr;
    }

    // Stores `value` under `hash`; a caller that wants one value per key looks first.
    void Insert(std::size_t hash, Value value) {
        if (2 * (used_ + 1) > slots_.size()) {
            Grow();
        }
        ++used_;
        Place({.hash = Stored(hash), .value = value});
    }

  private:
    struct Slot {
        std::size_t hash = 0;  // 0: free
        Value value{};
    };

    static std::size_t Stored(std::size_t hash) { return hash != 0 ? hash : 1; }

    void Place(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].hash != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 4 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.hash != 0) {
                Place(slot);
            }
        }
    }

    // A power of two of them, at most half used; few at first, since a page with one wire
    // has a table of its own.
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace vaultlib
