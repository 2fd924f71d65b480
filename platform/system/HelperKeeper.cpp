#include "platform/system/HelperKeeper.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace CorvSystem::HelperKeeper {

namespace {

// One message to the keeper: a group kept or released, sent whole as one packet.
struct Message
{
    int32_t keep; // 1: keep, 0: release
    int32_t group;
};

// The program's end of the keeper's socket; -1 without a keeper (none made, or gone).
std::atomic<int> g_socket{-1};

// The name the keeper goes by in the process lists, so that it is not taken for a second copy of the program
// (at most 15 characters, what the system keeps of a name).
constexpr char kKeeperName[] = "corvessa-keeper";

// The groups a keeper can hold: far more helpers than ever run at once.
constexpr int kMaxGroups = 256;
// How long the groups asked to end may take before they are killed, in steps of 10 ms.
constexpr int kGraceSteps = 200;

void Send(int32_t keep, pid_t group)
{
    const int fd = g_socket.load();
    if (fd < 0 || group <= 0)
        return;
    const Message message{keep, int32_t(group)};
    const int saved = errno;
    // The program never waits for its keeper, and a keeper gone (killed outright) raises no SIGPIPE, which would
    // end the program: the program goes on without one, its helpers still asked to end with it.
    if (::send(fd, &message, sizeof message, MSG_NOSIGNAL | MSG_DONTWAIT) < 0
        && (errno == EPIPE || errno == ECONNRESET)) {
        // No keeper from now on; the socket stays open, as another thread may be sending on it this moment.
        int expected = fd;
        g_socket.compare_exchange_strong(expected, -1);
    }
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

// Names the keeping process: its name in the process lists, and its command line where the program's arguments
// (argv, as main got them) leave room for it.
void TakeKeeperName(char **argv)
{
    ::prctl(PR_SET_NAME, kKeeperName, 0, 0, 0);
    if (!argv || !argv[0])
        return;
    // The arguments stand one after the other; the room is theirs, up to the end of the last.
    char *const start = argv[0];
    char *end = start + std::strlen(start);
    for (int i = 1; argv[i] && argv[i] == end + 1; ++i)
        end = argv[i] + std::strlen(argv[i]);
    const size_t room = size_t(end - start);
    const size_t length = std::min(room, sizeof kKeeperName - 1);
    std::memcpy(start, kKeeperName, length);
    std::memset(start + length, 0, room - length);
}

// The keeping process: reads until the program's end closes the socket, then ends what it holds. Only calls a
// signal handler may make, and no memory from the heap: it is a copy of a program that may have threads.
[[noreturn]] void RunKeeper(int readEnd, char **argv)
{
    TakeKeeperName(argv);
    // Signals meant for the program (a closed terminal, Ctrl+C, a group's SIGTERM) leave the keeper to its work;
    // it ends by itself as soon as the program has.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE})
        ::sigaction(signal, &ignore, nullptr);
    // Nothing of the program's stays open here: its files, its end of the socket, its terminal and output (whoever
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

bool Start(char **argv)
{
    if (g_socket.load() >= 0)
        return true;
    // A socket rather than a pipe: a message sent to a keeper that is gone then fails without a signal.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const pid_t keeper = ::fork();
    if (keeper < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (keeper == 0) {
        ::close(ends[1]);
        RunKeeper(ends[0], argv);
    }
    ::close(ends[0]);
    // The program never waits for the keeper (each message is sent without waiting); the helpers it starts never
    // hold the socket (closed as they run).
    g_socket.store(ends[1]);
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
