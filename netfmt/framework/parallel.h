#pragma once
// Work on several threads at once, for the steps of a large read that split into independent
// parts.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace netfmt {

// As many threads as the processors the process may run on (its affinity, not the machine),
// up to eight: beyond that the steps split this way gain little.
inline unsigned ThreadsToUse() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    unsigned processors = sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                              ? static_cast<unsigned>(CPU_COUNT(&allowed))
                              : std::thread::hardware_concurrency();
    return std::clamp(processors, 1U, 8U);
}

// Runs work(0) to work(count - 1) on up to `threads` threads, the calling thread one of them,
// each thread taking the next task not yet taken; where no thread is to be had, those there
// are do it all. `work` must not throw.
// `threads` is bounded by ThreadsToUse().
template <class Work>
void RunSideBySide(std::size_t count, const Work& work, std::size_t threads = ThreadsToUse()) {
    threads = std::min<std::size_t>(threads, ThreadsToUse());
    std::atomic<std::size_t> next{0};
    auto takeTasks = [&] {
        for (std::size_t task = next++; task < count; task = next++)
            work(task);
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < std::min(threads, count); ++i) {
        try {
            helpers.emplace_back(takeTasks);
        } catch (const std::system_error&) {
            break;
        }
    }
    takeTasks();
    for (std::thread& helper : helpers)
        helper.join();
}

}  // namespace netfmt
