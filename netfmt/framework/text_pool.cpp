#include "text_pool.h"

#include <algorithm>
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
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void TextPool::clear() {
    blocks_.clear();
    allocated_ = 0;
    next_ = nullptr;
    room_ = 0;
}

void* TextPool::allocateSlow(std::size_t size, std::size_t alignment) {
    std::size_t padding = next_ == nullptr ? 0 : paddingFor(next_, alignment);
    if (next_ == nullptr || padding + size > room_) {
        // Blocks grow with the design, a quarter of what it holds, so that small designs stay
        // small, large ones get few blocks, and the unused end of the last one stays small.
        std::size_t blockSize = std::clamp(allocated_ / 4, kSmallestBlock, kLargestBlock);
        // A large item gets a block of its own so that the current block keeps its room.
        if (size + alignment > blockSize / 4) {
            auto* start = static_cast<std::byte*>(allocateBlock(size + alignment));
            blocks_.emplace_back(start);
            allocated_ += size + alignment;
            return start + paddingFor(start, alignment);
        }
        next_ = static_cast<std::byte*>(allocateBlock(blockSize));
        blocks_.emplace_back(next_);
        allocated_ += blockSize;
        room_ = blockSize;
        padding = paddingFor(next_, alignment);
    }
    std::byte* result = next_ + padding;
    next_ = result + size;
    room_ -= padding + size;
    return result;
}

}  // namespace netfmt
