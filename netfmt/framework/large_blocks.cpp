#include "large_blocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "parallel.h"

namespace netfmt {
namespace {

constexpr std::size_t kMappedApart = std::size_t{128} << 10;
constexpr std::size_t kMapped = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t mappedSize(std::size_t size) {
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

// A block this large has its pages made before it is handed out, by several threads at once.
// Making a page costs far more than filling it where the system makes pages on demand (on a
// virtual machine, the host makes its own page as well), and pages are made side by side.
constexpr std::size_t kTouchedAhead = std::size_t{8} << 20;

// Whether this thread's blocks have their pages made ahead (PagesAsWritten).
thread_local bool pagesMadeReady = true;

void touchPages(char* begin, char* end) {
    for (volatile char* at = begin; at < end; at += 4096)
        *at = 0;
}

void touchPagesOnThreads(void* block, std::size_t length) {
    std::size_t slice = mappedSize(length / ThreadsToUse() + 1);
    auto* begin = static_cast<char*>(block);
    RunSideBySide((length + slice - 1) / slice, [&](std::size_t i) {
        char* from = begin + i * slice;
        touchPages(from, from + std::min(slice, length - i * slice));
    });
}

}  // namespace

void* allocateLargeBlock(std::size_t size, bool hugePages) {
    if (size < kMappedApart) {
        void* block = std::malloc(size == 0 ? 1 : size);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    if (size < kMapped || !hugePages) {
        void* block =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
    // Mapped a huge page larger, so that the block can start on a huge-page boundary; the
    // spare ends are given back at once.
    std::size_t length = mappedSize(size);
    void* mapping = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(mapping);
    std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapping, aligned - start);
    std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    auto* block = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the block works the same.
    madvise(block, length, MADV_HUGEPAGE);
    if (length >= kTouchedAhead && pagesMadeReady)
        touchPagesOnThreads(block, length);
    return block;
}

PagesAsWritten::PagesAsWritten() : madeReady_(pagesMadeReady) {
    pagesMadeReady = false;
}

PagesAsWritten::~PagesAsWritten() {
    pagesMadeReady = madeReady_;
}

void releaseUnusedPages(void* begin, std::size_t length, std::size_t blockSize) {
    // Heap blocks share their pages with other blocks.
    if (blockSize < kMappedApart || length == 0)
        return;
    constexpr std::uintptr_t kPage = 4096;
    auto first = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) / kPage * kPage;
    auto end = (reinterpret_cast<std::uintptr_t>(begin) + length) / kPage * kPage;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

std::size_t usableBlockSize(std::size_t size) {
    return size < kMapped ? size : mappedSize(size);
}

void releaseLargeBlock(void* block, std::size_t size, bool hugePages) {
    if (block == nullptr)
        return;
    if (size < kMappedApart) {
        std::free(block);
        return;
    }
    if (size < kMapped || !hugePages) {
        munmap(block, size);
        return;
    }
    munmap(block, mappedSize(size));
}

}  // namespace netfmt
