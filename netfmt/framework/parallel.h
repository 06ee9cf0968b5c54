#pragma once
// Work on several threads at once, for the steps of a large read that split into independent
// parts.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace netfmt {

// As many threads as the machine runs at once, up to eight: beyond that the steps split this
// way gain little.
inline unsigned ThreadsToUse() {
    return std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
}

// Runs work(0) to work(count - 1) on up to `threads` threads, the calling thread one of them,
// each thread taking the next task not yet taken; where no thread is to be had, those there
// are do it all. `work` must not throw.
template <class Work>
void RunSideBySide(std::size_t count, const Work& work, std::size_t threads = ThreadsToUse()) {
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
