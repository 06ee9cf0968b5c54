#pragma once
// Pooled storage for the texts and records of one call: a netlist of a million parts makes
// millions of small texts, so they are carved out of large blocks and released all at once.

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace netfmt {

// The one shared empty text that every field holds until it gets a text of its own.
inline constexpr const char* kEmptyText = "";

class TextPool {
public:
    // A NUL-terminated copy of `text` (kEmptyText for an empty one).
    const char* copy(std::string_view text);

    // Storage for one record; records kept here must be trivially destructible.
    template <class T>
    T* make() {
        static_assert(std::is_trivially_destructible_v<T>);
        return new (allocate(sizeof(T), alignof(T))) T();
    }

    // Releases every block.
    void clear();

private:
    void* allocate(std::size_t size, std::size_t alignment);

    static constexpr std::size_t kBlockSize = 256 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t room_ = 0;
};

}  // namespace netfmt
