#pragma once
// Hints that start fetching memory the code will soon read, so that fetches from tables far
// larger than the caches overlap instead of each waiting for the one before.
//
// On x86 the hint is an asm statement the compiler must keep: GCC 12 drops __builtin_prefetch
// together with a call to a helper whose only effect it is.

#include <cstdint>

namespace netfmt {

// Starts fetching the cache line at `address`; the address need not be valid.
[[gnu::always_inline]] inline void Prefetch(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

// Starts fetching a whole record, also the second cache line of one that straddles two.
template <class T>
[[gnu::always_inline]] inline void PrefetchRecord(const T* record) {
    static_assert(sizeof(T) <= 64);
    const char* first = reinterpret_cast<const char*>(record);
    const char* last = first + sizeof(T) - 1;
    Prefetch(first);
    if ((reinterpret_cast<std::uintptr_t>(first) ^ reinterpret_cast<std::uintptr_t>(last)) >= 64)
        Prefetch(last);
}

}  // namespace netfmt
