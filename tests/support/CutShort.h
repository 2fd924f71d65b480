#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process that ends at once, as a killed program does, at the first write that would
// take one of its files past limit bytes: nothing after that write runs, no destructor, no clean-up of
// any kind, and what the work had written stays on the disk as it was. True when the child ended there;
// false when the work finished without reaching the limit (or no child could be made).
inline bool CutShortAtWriteBeyond(rlim_t limit, const std::function<void()> &work)
{
    constexpr int kEndedAtLimit = 77;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        std::signal(SIGXFSZ, +[](int) { _exit(kEndedAtLimit); });
        rlimit limited{};
        getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = limit;
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
            _exit(1);
        work();
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == kEndedAtLimit;
}
