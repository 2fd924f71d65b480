#include "publish/PublishThreads.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// Holds the calling thread (and the threads it starts) to one processor while it lives, as `taskset -c`
// holds a program.
class OneProcessor
{
public:
    OneProcessor()
    {
        sched_getaffinity(0, sizeof m_old, &m_old);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(std::max(0, sched_getcpu()), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof m_old, &m_old); }

private:
    cpu_set_t m_old;
};

// The threads that did the work, and whether each index was done once.
struct SharedRun
{
    std::set<std::thread::id> threads;
    std::vector<int> done;
};

SharedRun ShareOut(std::size_t count)
{
    SharedRun run;
    run.done.assign(count, 0);
    std::mutex mutex;
    CorvPublishThreads::ForEach(count, 1, [&](std::size_t i, int slot) {
        const std::lock_guard lock(mutex);
        EXPECT_LT(slot, CorvPublishThreads::Count());
        run.threads.insert(std::this_thread::get_id());
        ++run.done[i];
    });
    return run;
}

} // namespace

// Guards a publish held to one processor: its helper threads would only take turns with it, so none is
// started and the calling thread does every piece of work, each once. With more processors the work is
// still done once each.
TEST(PublishThreads, OneProcessorRunsTheWorkOnTheCallingThread)
{
    {
        const OneProcessor one;
        EXPECT_EQ(CorvPublishThreads::Count(), 1);
        const SharedRun run = ShareOut(500);
        EXPECT_EQ(run.threads, std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_EQ(run.done, std::vector<int>(500, 1));
    }
    EXPECT_EQ(CorvPublishThreads::Count(), std::min(CorvPublishThreads::Processors(), 3));
    const SharedRun run = ShareOut(500);
    EXPECT_EQ(run.done, std::vector<int>(500, 1));
    EXPECT_LE(run.threads.size(), std::size_t(CorvPublishThreads::Count()));
}
