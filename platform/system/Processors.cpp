/*
 * Counts the processors the calling thread's affinity allows, else the machine's threads.
 */
#include "platform/system/Processors.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace CorvSystem {

int Processors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    // hardware_concurrency may report 0 when unknown; max keeps at least one.
    return int(std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace CorvSystem
