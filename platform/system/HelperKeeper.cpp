#include "platform/system/HelperKeeper.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace CorvSystem::HelperKeeper {

namespace {

// One message down the pipe: a group kept or released. Written whole at once (far below the pipe's atomic size).
struct Message
{
    int32_t keep; // 1: keep, 0: release
    int32_t group;
};

// The program's end of the pipe; -1 without a keeper.
std::atomic<int> g_pipe{-1};

// The groups a keeper can hold: far more helpers than ever run at once.
constexpr int kMaxGroups = 256;
// How long the groups asked to end may take before they are killed, in steps of 10 ms.
constexpr int kGraceSteps = 200;

void Send(int32_t keep, pid_t group)
{
    const int fd = g_pipe.load();
    if (fd < 0 || group <= 0)
        return;
    const Message message{keep, int32_t(group)};
    const int saved = errno;
    // A keeper that no longer reads (gone) is nothing to wait for: the pipe does not block.
    [[maybe_unused]] const ssize_t written = ::write(fd, &message, sizeof message);
    errno = saved;
}

bool AnyRuns(const pid_t *groups, int count)
{
    for (int i = 0; i < count; ++i)
        if (::kill(-groups[i], 0) == 0)
            return true;
    return false;
}

void Sleep10Ms()
{
    const struct timespec step{0, 10 * 1000 * 1000};
    ::nanosleep(&step, nullptr);
}

// Closes every file but the one kept.
void CloseAllBut(int kept)
{
    struct rlimit limit {};
    const int most = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? int(limit.rlim_cur) : 65536;
    if (kept > 0 && ::syscall(SYS_close_range, 0u, unsigned(kept) - 1, 0u) != 0)
        for (int fd = 0; fd < kept; ++fd)
            ::close(fd);
    if (::syscall(SYS_close_range, unsigned(kept) + 1, ~0u, 0u) != 0)
        for (int fd = kept + 1; fd < most; ++fd)
            ::close(fd);
}

// The keeping process: reads until the program's end closes the pipe, then ends what it holds. Only calls a
// signal handler may make, and no memory from the heap: it is a copy of a program that may have threads.
[[noreturn]] void RunKeeper(int readEnd)
{
    // Signals meant for the program (a closed terminal, Ctrl+C, a group's SIGTERM) leave the keeper to its work;
    // it ends by itself as soon as the program has.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE})
        ::sigaction(signal, &ignore, nullptr);
    // Nothing of the program's stays open here: its files, its end of the pipe, its terminal and output (whoever
    // reads the program's output to its end does not wait for the keeper).
    CloseAllBut(readEnd);
    pid_t groups[kMaxGroups];
    int count = 0;
    for (;;) {
        Message message{};
        const ssize_t got = ::read(readEnd, &message, sizeof message);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != ssize_t(sizeof message))
            break;
        if (message.keep == 1 && count < kMaxGroups) {
            groups[count++] = pid_t(message.group);
        } else if (message.keep == 0) {
            for (int i = 0; i < count; ++i)
                if (groups[i] == pid_t(message.group)) {
                    groups[i] = groups[--count];
                    break;
                }
        }
    }
    // The program has ended: its helpers may end their own and clean up meanwhile; what is left is killed.
    for (int i = 0; i < count; ++i)
        ::kill(-groups[i], SIGTERM);
    for (int step = 0; step < kGraceSteps && AnyRuns(groups, count); ++step)
        Sleep10Ms();
    for (int i = 0; i < count; ++i)
        ::kill(-groups[i], SIGKILL);
    ::_exit(0);
}

} // namespace

bool Start()
{
    if (g_pipe.load() >= 0)
        return true;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const pid_t keeper = ::fork();
    if (keeper < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (keeper == 0) {
        ::close(ends[1]);
        RunKeeper(ends[0]);
    }
    ::close(ends[0]);
    // The program never waits for the pipe; the helpers it starts never hold it (closed as they run).
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    g_pipe.store(ends[1]);
    return true;
}

void Keep(pid_t group)
{
    Send(1, group);
}

void Release(pid_t group)
{
    Send(0, group);
}

} // namespace CorvSystem::HelperKeeper
