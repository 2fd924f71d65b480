#pragma once

#include <sys/types.h>

// A helper program that ends with the program that started it.
namespace CorvSystem {

// To be called in a process just made, before it runs the helper's program (between fork and exec): the
// process is sent the signal when the one that made it ends, however that ends (killed outright included),
// and the signal stays set through the exec of an ordinary program. parent is the maker's process number,
// taken before the fork: where the maker has ended already, the signal comes at once. The system sends it
// when the maker's thread that made the process ends, so that thread must wait for the helper, as the
// runners do. Only calls that a signal handler may make: safe in the child of a program with threads.
void EndWithParent(pid_t parent, int signal);

} // namespace CorvSystem
