#include "platform/ProcessRunner.h"
#include "support/TempTree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Whether the process still runs (a zombie waiting for its parent counts as ended).
bool Running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) != "Z";
}

bool EndsWithin(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (Running(pid) && clock.elapsed() < ms)
        QThread::msleep(20);
    return !Running(pid);
}

} // namespace

// Guards what a helper's run reports: its status and output, a program that is not there, and the time limit.
TEST(ProcessRunner, StatusOutputMissingAndTimeLimit)
{
    const CProcessResult ok = CProcessRunner::Run("sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 3);
    EXPECT_FALSE(ok.Succeeded());
    EXPECT_EQ(ok.standardOutput, "out\n");
    EXPECT_EQ(ok.standardError, "err\n");

    const CProcessResult missing = CProcessRunner::Run("/no/such/program", {});
    EXPECT_FALSE(missing.started);

    const CProcessResult late = CProcessRunner::Run("sleep", {"30"}, 200);
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.exitCode, -1);
}

// Guards a helper that starts a program of its own (LibreOffice's launcher does) outliving its time limit: run as
// a group, the program it started ends with it; run alone, only the helper itself is ended.
TEST(ProcessRunner, TimeLimitEndsTheWholeGroup)
{
    TempTree tree;
    for (const bool group : {true, false}) {
        SCOPED_TRACE(group ? "group" : "alone");
        const QString pidFile = tree / (group ? "group.pid" : "alone.pid");
        const QStringList arguments = {"-c", "sleep 30 & echo $! > '" + pidFile + "'; wait"};
        const CProcessResult result =
            group ? CProcessRunner::RunAsGroup("sh", arguments, 500) : CProcessRunner::Run("sh", arguments, 500);
        EXPECT_TRUE(result.timedOut);
        const qint64 child = TempTree::ReadAll(pidFile).trimmed().toLongLong();
        ASSERT_GT(child, 0);
        if (group) {
            EXPECT_TRUE(EndsWithin(child, 3000));
        } else {
            EXPECT_TRUE(Running(child));
            ::kill(pid_t(child), SIGKILL);
        }
    }
}
