#include "platform/system/ParentDeath.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace CorvSystem {

void EndWithParent(pid_t parent, int signal)
{
    ::prctl(PR_SET_PDEATHSIG, signal);
    // A maker that ended between the fork and the request sends nothing: the process has a new parent by then.
    if (::getppid() != parent)
        ::kill(::getpid(), signal);
}

} // namespace CorvSystem
