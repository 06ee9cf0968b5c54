#include "text_pool.h"

#include <cstdint>
#include <cstring>

namespace netfmt {

const char* TextPool::copy(std::string_view text) {
    if (text.empty()) return kEmptyText;
    auto* storage = static_cast<char*>(allocate(text.size() + 1, 1));
    std::memcpy(storage, text.data(), text.size());
    storage[text.size()] = '\0';
    return storage;
}

void TextPool::clear() {
    blocks_.clear();
    next_ = nullptr;
    room_ = 0;
}

void* TextPool::allocate(std::size_t size, std::size_t alignment) {
    std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) %
                          alignment;
    if (next_ == nullptr || padding + size > room_) {
        // A large item gets a block of its own so that the current block keeps its room.
        if (size + alignment > kBlockSize / 4) {
            blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size + alignment));
            std::byte* start = blocks_.back().get();
            return start + (alignment - reinterpret_cast<std::uintptr_t>(start) % alignment) %
                               alignment;
        }
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockSize));
        next_ = blocks_.back().get();
        room_ = kBlockSize;
        padding = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
    }
    std::byte* result = next_ + padding;
    next_ = result + size;
    room_ -= padding + size;
    return result;
}

}  // namespace netfmt
