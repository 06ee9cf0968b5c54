#pragma once
// Storage for the large tables of a design. A block of a megabyte or more is mapped apart and
// asked to be backed by huge pages where the system offers them: the walks reach into tables
// of hundreds of megabytes in no order, and with small pages nearly every such reach also
// misses the address cache and faults its page in on first touch.

#include <cstddef>
#include <new>
#include <vector>

namespace netfmt {

// `size` bytes, released with releaseLargeBlock(block, size, hugePages); std::bad_alloc when
// there is no memory. A block of several huge pages has its memory made ready by several
// threads at once before it is handed out. Without `hugePages` a block is mapped with small
// pages, which take memory page by page as it is written: it suits a block that may stay
// mostly empty, as the first chunk of a table. A block below 128 KiB comes from the heap.
// Larger blocks never do: the heap keeps what it is given back for later calls, and blocks
// freed on the read's threads would stay in those threads' heaps while the design grows.
void* allocateLargeBlock(std::size_t size, bool hugePages = true);
void releaseLargeBlock(void* block, std::size_t size, bool hugePages = true);
// While one lives, the blocks this thread takes get their memory page by page as they are
// first written, not made ready ahead on several threads: for a table written in order while
// another is given back, and while other threads are busy.
class PagesAsWritten {
  public:
    PagesAsWritten();
    ~PagesAsWritten();
    PagesAsWritten(const PagesAsWritten&) = delete;
    PagesAsWritten& operator=(const PagesAsWritten&) = delete;

  private:
    bool madeReady_;
};
// Gives back the memory of the whole pages in [begin, begin + length), a stretch of a block of
// `blockSize` bytes that holds nothing now; they read as zeros when they are used again.
void releaseUnusedPages(void* begin, std::size_t length, std::size_t blockSize);
// The size a block asked for as `size` may as well have: a mapped block fills whole huge pages.
std::size_t usableBlockSize(std::size_t size);
// How many entries of `entrySize` bytes fill one huge page.
constexpr std::size_t entriesPerHugePage(std::size_t entrySize) {
    return (std::size_t{2} << 20) / entrySize;
}

template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) { releaseLargeBlock(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const {
        return true;
    }
};

template <class T>
using LargeTable = std::vector<T, LargeBlockAllocator<T>>;

// Gives a table's storage back. Assigning {} to a vector empties it but keeps its storage.
template <class Table>
void ReleaseTable(Table& table) {
    Table().swap(table);
}

}  // namespace netfmt
