#pragma once
// Hints that start fetching memory the code will soon read, so that fetches from tables far
// larger than the caches overlap instead of each waiting for the one before.
//
// On x86 the hint is an asm statement the compiler must keep: GCC 12 drops __builtin_prefetch
// together with a call to a helper whose only effect it is.

namespace netfmt {

// Starts fetching the cache line at `address`; the address need not be valid.
[[gnu::always_inline]] inline void Prefetch(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

// Starts fetching a whole record, which may straddle two cache lines.
template <class T>
[[gnu::always_inline]] inline void PrefetchRecord(const T* record) {
    Prefetch(record);
    Prefetch(reinterpret_cast<const char*>(record) + sizeof(T) - 1);
}

}  // namespace netfmt
