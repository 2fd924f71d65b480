#pragma once

// The processors this program may use.
namespace CorvSystem {

// The processors the calling thread may run on: those its affinity allows (a process started with
// `taskset -c 2` has one), else those the machine has; at least one.
int Processors();

} // namespace CorvSystem
