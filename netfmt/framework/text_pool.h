#pragma once
// Pooled storage for the texts and records of one call: a netlist of a million parts makes
// millions of small texts, so they are carved out of large blocks and released all at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace netfmt {

// The one shared empty text that every field holds until it gets a text of its own.
inline constexpr const char* kEmptyText = "";

class TextPool {
  public:
    TextPool() = default;
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;
    ~TextPool() { clear(); }

    // A NUL-terminated copy of `text` (kEmptyText for an empty one).
    const char* copy(std::string_view text) {
        if (text.empty())
            return kEmptyText;
        auto* storage = static_cast<char*>(allocate(text.size() + 1, 1));
        std::memcpy(storage, text.data(), text.size());
        storage[text.size()] = '\0';
        return storage;
    }

    // Storage for one record; records kept here must be trivially destructible.
    template <class T>
    T* make() {
        static_assert(std::is_trivially_destructible_v<T>);
        return new (allocate(sizeof(T), alignof(T))) T();
    }

    // Raw storage for trivially destructible data. Inline for the common case of room in the
    // current block: a design makes millions of texts and records.
    void* allocate(std::size_t size, std::size_t alignment) {
        if (next_ != nullptr) {
            auto at = reinterpret_cast<std::uintptr_t>(next_);
            std::size_t padding = (alignment - at % alignment) % alignment;
            if (padding + size <= room_) {
                std::byte* result = next_ + padding;
                next_ = result + size;
                room_ -= padding + size;
                return result;
            }
        }
        return allocateSlow(size, alignment);
    }

    // Takes on every block of `other`, which is left empty; this pool's room stays as it was.
    void adopt(TextPool& other);

    // Gives back the memory of the current block's unused end; it is used again as needed.
    void releaseUnusedRoom();

    // Releases every block.
    void clear();

  private:
    void* allocateSlow(std::size_t size, std::size_t alignment);

    static constexpr std::size_t kSmallestBlock = 64 * 1024;
    // Blocks are made ready in whole when they are taken: the unused end of the last one is
    // memory the design holds for nothing, so blocks stay at a few huge pages.
    static constexpr std::size_t kLargestBlock = 8 * 1024 * 1024;
    struct Block {
        std::byte* start;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t allocated_ = 0;
    std::byte* next_ = nullptr;
    std::size_t room_ = 0;
    std::size_t blockSize_ = 0;  // of the current block
};

// Copies of texts that come again and again (names and values of properties): a text equal
// to the one copied last into its place of a small table, placed by a hash of the text, shares
// its copy. A part's two dozen property names, which come in turn, each keep a place of their
// own. Shared copies are never written to.
class RecentTexts {
  public:
    const char* copy(TextPool& pool, std::string_view text) {
        Entry& entry = entries_[placeOf(text)];
        if (entry.text != nullptr && entry.length == text.size() &&
            std::memcmp(entry.text, text.data(), text.size()) == 0) {
            return entry.text;
        }
        const char* copied = pool.copy(text);
        entry = {.text = copied, .length = text.size()};
        return copied;
    }
    void clear() { entries_.fill({}); }

  private:
    struct Entry {
        const char* text = nullptr;
        std::size_t length = 0;
    };
    static constexpr std::size_t kPlaces = 256;
    static std::size_t placeOf(std::string_view text) {
        std::uint32_t hash = 2166136261U;
        for (char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
        return (hash ^ (hash >> 16)) % kPlaces;
    }
    std::array<Entry, kPlaces> entries_{};
};

}  // namespace netfmt
