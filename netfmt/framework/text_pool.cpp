#include "text_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "large_blocks.h"

namespace netfmt {
namespace {

std::size_t paddingFor(const std::byte* at, std::size_t alignment) {
    return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
}

}  // namespace

void TextPool::adopt(TextPool& other) {
    // The other's room is not used again.
    other.releaseUnusedRoom();
    blocks_.insert(blocks_.end(), other.blocks_.begin(), other.blocks_.end());
    allocated_ += other.allocated_;
    other.blocks_.clear();
    other.allocated_ = 0;
    other.next_ = nullptr;
    other.room_ = 0;
    other.blockSize_ = 0;
}

void TextPool::releaseUnusedRoom() {
    if (next_ != nullptr)
        releaseUnusedPages(next_, room_, blockSize_);
}

void TextPool::clear() {
    for (const Block& block : blocks_)
        releaseLargeBlock(block.start, block.size);
    blocks_.clear();
    allocated_ = 0;
    next_ = nullptr;
    room_ = 0;
    blockSize_ = 0;
}

void* TextPool::allocateSlow(std::size_t size, std::size_t alignment) {
    std::size_t padding = next_ == nullptr ? 0 : paddingFor(next_, alignment);
    if (next_ == nullptr || padding + size > room_) {
        // Blocks grow with the design, a quarter of what it holds, so that small designs stay
        // small, large ones get few blocks, and the unused end of the last one stays small.
        std::size_t blockSize =
            usableBlockSize(std::clamp(allocated_ / 4, kSmallestBlock, kLargestBlock));
        // A large item gets a block of its own so that the current block keeps its room.
        if (size + alignment > blockSize / 4) {
            auto* start = static_cast<std::byte*>(allocateLargeBlock(size + alignment));
            blocks_.push_back({start, size + alignment});
            allocated_ += size + alignment;
            return start + paddingFor(start, alignment);
        }
        next_ = static_cast<std::byte*>(allocateLargeBlock(blockSize));
        blocks_.push_back({next_, blockSize});
        allocated_ += blockSize;
        room_ = blockSize;
        blockSize_ = blockSize;
        padding = paddingFor(next_, alignment);
    }
    std::byte* result = next_ + padding;
    next_ = result + size;
    room_ -= padding + size;
    return result;
}

}  // namespace netfmt
