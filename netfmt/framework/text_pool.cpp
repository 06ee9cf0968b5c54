#include "text_pool.h"

#include <cstdint>
#include <cstring>

namespace netfmt {
namespace {

std::size_t paddingFor(const std::byte* at, std::size_t alignment) {
    return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
}

}  // namespace

void* allocateBlock(std::size_t size) {
    void* block = std::malloc(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

const char* TextPool::copy(std::string_view text) {
    if (text.empty()) return kEmptyText;
    auto* storage = static_cast<char*>(allocate(text.size() + 1, 1));
    std::memcpy(storage, text.data(), text.size());
    storage[text.size()] = '\0';
    return storage;
}

void TextPool::clear() {
    blocks_.clear();
    nextBlockSize_ = kFirstBlockSize;
    next_ = nullptr;
    room_ = 0;
}

void* TextPool::allocate(std::size_t size, std::size_t alignment) {
    std::size_t padding = next_ == nullptr ? 0 : paddingFor(next_, alignment);
    if (next_ == nullptr || padding + size > room_) {
        // A large item gets a block of its own so that the current block keeps its room.
        if (size + alignment > nextBlockSize_ / 4) {
            auto* start = static_cast<std::byte*>(allocateBlock(size + alignment));
            blocks_.emplace_back(start);
            return start + paddingFor(start, alignment);
        }
        // Blocks grow as the design does: small designs stay small, large ones get few blocks.
        next_ = static_cast<std::byte*>(allocateBlock(nextBlockSize_));
        blocks_.emplace_back(next_);
        room_ = nextBlockSize_;
        nextBlockSize_ = std::min(nextBlockSize_ * 2, kLargestBlockSize);
        padding = paddingFor(next_, alignment);
    }
    std::byte* result = next_ + padding;
    next_ = result + size;
    room_ -= padding + size;
    return result;
}

}  // namespace netfmt
