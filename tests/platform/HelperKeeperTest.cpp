#include "platform/system/HelperKeeper.h"

#include "support/HelperRuns.h"
#include "support/TempTree.h"


#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A helper in a process group of its own that starts a program of its own and waits, as LibreOffice's launcher
// does, and that would not end when its starter dies; it writes its number and its program's, as text, to fd.
// Only calls a child of a program with threads may make.
void StartHelper(int fd)
{
    if (::fork() != 0)
        return;
    ::setpgid(0, 0);
    if (::dup2(fd, 3) != 3)
        ::_exit(125);
    char sh[] = "sh";
    char c[] = "-c";
    char script[] = "sleep 600 & echo $$ $! >&3; wait";
    char *arguments[] = {sh, c, script, nullptr};
    ::execvp(sh, arguments);
    ::_exit(127);
}

// The two numbers of a line the helper wrote; false when there is no such line.
bool ReadNumbers(int fd, pid_t numbers[2])
{
    char line[64] = {};
    size_t got = 0;
    while (got < sizeof line - 1) {
        if (::read(fd, line + got, 1) != 1)
            return false;
        if (line[got++] == '\n')
            break;
    }
    int which = 0;
    numbers[0] = numbers[1] = 0;
    for (size_t i = 0; i < got && which < 2; ++i) {
        if (line[i] >= '0' && line[i] <= '9')
            numbers[which] = numbers[which] * 10 + (line[i] - '0');
        else if (numbers[which] > 0)
            ++which;
    }
    return numbers[0] > 0 && numbers[1] > 0;
}

} // namespace

// Guards the office that LibreOffice's launcher runs, left running for good when the program that started the
// launcher was killed outright: asked to end then, the launcher passes that on only as well as it is written to.
// A program (a child of this test) makes its keeper, starts a helper that runs a program of its own, both deaf
// to their starter's end, and is killed: the helper's whole group ends, what the helper started included. A
// group the program said had ended is left alone, since its number may be another's by then.
TEST(HelperKeeper, EndsTheGroupsOfAProgramKilledOutright)
{
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "group released" : "group kept");
        int pids[2];
        ASSERT_EQ(::pipe2(pids, O_CLOEXEC), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            // Only what a child of a program with threads may call, from here on.
            if (!CorvSystem::HelperKeeper::Start())
                ::_exit(125);
            int mine[2];
            if (::pipe2(mine, O_CLOEXEC) != 0)
                ::_exit(125);
            StartHelper(mine[1]);
            pid_t both[2] = {0, 0};
            if (!ReadNumbers(mine[0], both))
                ::_exit(126);
            CorvSystem::HelperKeeper::Keep(both[0]);
            if (released)
                CorvSystem::HelperKeeper::Release(both[0]);
            if (::write(pids[1], both, sizeof both) != sizeof both)
                ::_exit(126);
            for (;;)
                ::pause();
        }
        ::close(pids[1]);
        pid_t both[2] = {0, 0};
        ASSERT_EQ(::read(pids[0], both, sizeof both), ssize_t(sizeof both));
        ::close(pids[0]);
        // The keeper: the program's child that is not the helper.
        pid_t keeper = 0;
        for (const QByteArray &child : TempTree::ReadAll(QStringLiteral("/proc/%1/task/%1/children").arg(program)).split(' '))
            if (child.toInt() > 0 && child.toInt() != both[0])
                keeper = pid_t(child.toInt());
        ASSERT_GT(keeper, 0);
        ASSERT_EQ(::kill(program, SIGKILL), 0);
        ASSERT_EQ(::waitpid(program, nullptr, 0), program);
        // The keeper ends once it has done its work.
        ASSERT_TRUE(HelperRuns::EndsWithin(keeper, 30000)) << "the keeper runs on";
        for (const pid_t pid : both) {
            if (released) {
                EXPECT_TRUE(HelperRuns::Running(pid)) << "a released group was ended";
            } else {
                EXPECT_TRUE(HelperRuns::EndsWithin(pid, 30000)) << "the helper's group outlived the program";
            }
        }
        for (const pid_t pid : both)
            if (HelperRuns::Running(pid))
                ::kill(pid, SIGKILL);
    }
}

// Guards a program whose keeper was killed outright (taken for a stray copy of the program, or by the
// out-of-memory killer): the next helper the program told the keeper of ended the program by SIGPIPE, without a
// word. The keeper goes by a name of its own, and a program without it lives on, its messages going nowhere.
TEST(HelperKeeper, AProgramWhoseKeeperIsGoneLivesOn)
{
    int started[2];
    int gone[2];
    ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(gone, O_CLOEXEC), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // Only what a child of a program with threads may call, from here on. SIGPIPE as a program starts with it,
        // whatever the test runner does with it.
        ::signal(SIGPIPE, SIG_DFL);
        if (!CorvSystem::HelperKeeper::Start())
            ::_exit(125);
        char byte = 's';
        if (::write(started[1], &byte, 1) != 1 || ::read(gone[0], &byte, 1) != 1)
            ::_exit(126);
        for (int i = 0; i < 3; ++i) {
            CorvSystem::HelperKeeper::Keep(::getpid());
            CorvSystem::HelperKeeper::Release(::getpid());
        }
        ::_exit(0);
    }
    ::close(started[1]);
    ::close(gone[0]);
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    ::close(started[0]);
    // A program that ignores SIGPIPE (as its starter did, should the test runner ignore it) could not die by it
    // here, and the test would pass whatever the keeper did.
    EXPECT_FALSE(HelperRuns::IgnoresSignal(program, SIGPIPE)) << "the program ignores SIGPIPE";
    const QList<QByteArray> children =
        TempTree::ReadAll(QStringLiteral("/proc/%1/task/%1/children").arg(program)).trimmed().split(' ');
    ASSERT_EQ(children.size(), 1);
    const pid_t keeper = pid_t(children[0].toInt());
    ASSERT_GT(keeper, 0);
    // The keeper names itself as it starts.
    const QString name = QStringLiteral("/proc/%1/comm").arg(keeper);
    QElapsedTimer naming;
    naming.start();
    while (TempTree::ReadAll(name).trimmed() != "corvessa-keeper" && naming.elapsed() < 30000)
        QThread::msleep(5);
    EXPECT_EQ(TempTree::ReadAll(name).trimmed(), "corvessa-keeper");
    ASSERT_EQ(::kill(keeper, SIGKILL), 0);
    ASSERT_TRUE(HelperRuns::EndsWithin(keeper, 30000));
    ASSERT_EQ(::write(gone[1], "g", 1), 1);
    ::close(gone[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "status " + std::to_string(status));
}
