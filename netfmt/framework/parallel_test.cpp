// Work split over threads never takes more threads than the processors that the process may
// run on.

#include "parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <mutex>
#include <set>
#include <thread>

namespace netfmt {
namespace {

// Restricts the calling thread to the first `count` of the processors it may run on, for the
// life of the object.
class OnProcessors {
  public:
    explicit OnProcessors(int count) {
        CPU_ZERO(&previous_);
        EXPECT_EQ(sched_getaffinity(0, sizeof(previous_), &previous_), 0);
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (CPU_ISSET(cpu, &previous_)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        }
        EXPECT_EQ(sched_setaffinity(0, sizeof(fewer), &fewer), 0);
    }
    ~OnProcessors() { sched_setaffinity(0, sizeof(previous_), &previous_); }

  private:
    cpu_set_t previous_;
};

std::size_t threadsThatWorked(std::size_t threads) {
    std::mutex lock;
    std::set<std::thread::id> workers;
    RunSideBySide(
        64,
        [&](std::size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::lock_guard<std::mutex> hold(lock);
            workers.insert(std::this_thread::get_id());
        },
        threads);
    return workers.size();
}

TEST(ParallelTest, OneProcessorRunsEverythingOnTheCallingThread) {
    OnProcessors one(1);
    EXPECT_EQ(ThreadsToUse(), 1U);
    EXPECT_EQ(threadsThatWorked(8), 1U);
}

TEST(ParallelTest, NoMoreThreadsThanProcessors) {
    if (ThreadsToUse() < 2)
        GTEST_SKIP() << "the process may run on one processor only";
    OnProcessors two(2);
    EXPECT_EQ(ThreadsToUse(), 2U);
    EXPECT_LE(threadsThatWorked(8), 2U);
}

}  // namespace
}  // namespace netfmt
