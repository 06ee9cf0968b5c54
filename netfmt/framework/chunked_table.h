#pragma once
// A table that grows by whole chunks and never moves what it holds: appending millions of
// entries neither copies them nor touches twice the memory, as a growing vector would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "large_blocks.h"
#include "prefetch.h"

namespace netfmt {

template <class T>
class ChunkedTable {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    ChunkedTable() = default;
    ChunkedTable(const ChunkedTable&) = delete;
    ChunkedTable& operator=(const ChunkedTable&) = delete;
    ChunkedTable(ChunkedTable&& other) noexcept { *this = std::move(other); }
    ChunkedTable& operator=(ChunkedTable&& other) noexcept {
        if (this != &other) {
            clear();
            chunks_.swap(other.chunks_);
            groups_.swap(other.groups_);
            size_ = other.size_;
            spareChunks_ = other.spareChunks_;
            other.size_ = 0;
            other.spareChunks_ = 0;
        }
        return *this;
    }
    ~ChunkedTable() { clear(); }

    void push_back(const T& value) {
        if (size_ == chunks_.size() * kChunk)
            addChunk();
        chunks_.back()[size_ % kChunk] = value;
        ++size_;
    }
    T& operator[](std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }
    const T& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    // Keeps the first `count` entries (at most as many as it holds).
    void truncate(std::size_t count) { size_ = std::min(size_, count); }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Gives back the memory of the chunks taken but not yet used, for a table that is done
    // growing for now (it may still grow: they are used again as they are needed).
    void releaseSpareChunks() {
        if (spareChunks_ == 0)
            return;
        const Group& group = groups_.back();
        std::size_t chunkBytes = kChunk * sizeof(T);
        releaseUnusedPages(
            static_cast<char*>(group.start) + (group.chunks - spareChunks_) * chunkBytes,
            spareChunks_ * chunkBytes, group.chunks * chunkBytes);
    }
    void clear() {
        for (const Group& group : groups_)
            releaseLargeBlock(group.start, group.chunks * kChunk * sizeof(T), group.hugePages);
        chunks_.clear();
        groups_.clear();
        size_ = 0;
        spareChunks_ = 0;
    }

  private:
    // Chunks are taken in groups that grow with the table, up to three at once, so that a large
    // table's memory comes in blocks of whole huge pages, while the chunks of the last group
    // that stay unused cost little. The first chunks take memory page by page as they fill, so
    // that a small table stays small: the read's threads each fill tables of a few megabytes.
    void addChunk() {
        if (spareChunks_ == 0) {
            std::size_t chunks = std::clamp<std::size_t>(chunks_.size() / 2, 1, kMostChunksAtOnce);
            bool hugePages = chunks_.size() >= kSmallPageChunks;
            void* start = allocateLargeBlock(chunks * kChunk * sizeof(T), hugePages);
            groups_.push_back({.start = start, .chunks = chunks, .hugePages = hugePages});
            spareChunks_ = chunks;
        }
        const Group& group = groups_.back();
        chunks_.push_back(static_cast<T*>(group.start) + (group.chunks - spareChunks_) * kChunk);
        --spareChunks_;
    }

    struct Group {
        void* start = nullptr;
        std::size_t chunks = 0;
        bool hugePages = true;
    };
    static constexpr std::size_t kChunk = entriesPerHugePage(sizeof(T));
    static constexpr std::size_t kMostChunksAtOnce = 3;
    static constexpr std::size_t kSmallPageChunks = 2;
    std::vector<T*> chunks_;
    std::vector<Group> groups_;
    std::size_t size_ = 0;
    std::size_t spareChunks_ = 0;  // of the last group, not yet in use
};

// Puts the entries in a new order: the entry at `from[i]` goes to place i. The entries are
// gathered into new chunks, fetched a few places ahead, rather than moved along the cycles of
// the permutation where they stand: each step of a cycle waits for the one before, and that
// is several times slower on a table far larger than the caches.
template <class T>
void Permute(ChunkedTable<T>& table, const LargeTable<std::uint32_t>& from) {
    constexpr std::size_t kAhead = 16;
    ChunkedTable<T> result;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (i + kAhead < from.size())
            PrefetchRecord(&table[from[i + kAhead]]);
        result.push_back(table[from[i]]);
    }
    table = std::move(result);
}

}  // namespace netfmt
