#pragma once
// Work on several threads at once, for the steps of a large read that split into independent
// parts.

#include <algorithm>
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

// Runs work(0) to work(count - 1) side by side, work(0) on the calling thread and each other
// on a thread of its own; where no thread is to be had, the calling thread runs the rest once
// its own is done. `work` must not throw.
template <class Work>
void RunSideBySide(std::size_t count, const Work& work) {
    std::vector<std::thread> threads;
    std::size_t started = 1;
    for (; started < count; ++started) {
        try {
            threads.emplace_back([&work, started] { work(started); });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (count > 0)
        work(0);
    for (std::size_t i = started; i < count; ++i)
        work(i);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace netfmt
