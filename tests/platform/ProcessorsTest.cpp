#include "platform/system/Processors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <sched.h>

// Guards the processor count a publish shares its work by: the processors the thread may run on, so that
// a program held to one core (as `taskset -c` holds it) counts one, and never fewer than one.
TEST(Processors, CountsWhatTheAffinityAllows)
{
    cpu_set_t old;
    ASSERT_EQ(::sched_getaffinity(0, sizeof old, &old), 0);
    EXPECT_EQ(CorvSystem::Processors(), CPU_COUNT(&old));
    EXPECT_LE(CorvSystem::Processors(), int(std::max(std::thread::hardware_concurrency(), 1u)));

    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(0, ::sched_getcpu()), &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(CorvSystem::Processors(), 1);
    ::sched_setaffinity(0, sizeof old, &old);
    EXPECT_EQ(CorvSystem::Processors(), CPU_COUNT(&old));
}
