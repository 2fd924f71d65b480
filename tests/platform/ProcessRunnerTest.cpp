#include "platform/ProcessRunner.h"
#include "support/HelperRuns.h"
#include "support/TempTree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

using HelperRuns::EndsWithin;
using HelperRuns::Running;

// The stand-ins below run for a minute unless they are ended: a run that took this long waited for them, however
// busy the machine.
constexpr int kEndedWellBeforeMs = 30000;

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
        const QStringList arguments = {"-c", "sleep 60 & echo $! > '" + pidFile + "'; wait"};
        const CProcessResult result =
            group ? CProcessRunner::RunAsGroup("sh", arguments, 500) : CProcessRunner::Run("sh", arguments, 500);
        EXPECT_TRUE(result.timedOut);
        const qint64 child = TempTree::ReadAll(pidFile).trimmed().toLongLong();
        ASSERT_GT(child, 0);
        if (group) {
            EXPECT_TRUE(EndsWithin(child, kEndedWellBeforeMs));
        } else {
            EXPECT_TRUE(Running(child));
            ::kill(pid_t(child), SIGKILL);
        }
    }
}

// Guards a helper run in its caller's own process group (where the caller's own group signal reaches it)
// that its caller must end alone: the helper and the programs it started, a grandchild among them, end (here
// they ignore the request to end, and are killed after the grace), nothing of them outlives the call, and the
// group, this test program with it, is left alone.
TEST(ProcessRunner, ProcessTreeEndsWithoutTheGroup)
{
    TempTree tree;
    const QString pids = tree / "tree.pid";
    QProcess helper;
    helper.start("sh", {"-c", "trap '' TERM; sleep 60 & echo $! >> '" + pids + "'; sh -c 'sleep 60 & echo $! >> \"" + pids
                                  + "\"; wait' & echo $! >> '" + pids + "'; wait"});
    ASSERT_TRUE(helper.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (TempTree::ReadAll(pids).count('\n') < 3 && clock.elapsed() < 10000)
        QThread::msleep(10);
    const QList<QByteArray> started = TempTree::ReadAll(pids).trimmed().split('\n');
    ASSERT_EQ(started.size(), 3);
    clock.restart();
    CProcessRunner::EndProcessTree(helper, 300);
    // Ended, not waited for: the programs would run on for a minute (a bound a busy machine keeps well within).
    EXPECT_LT(clock.elapsed(), kEndedWellBeforeMs);
    EXPECT_EQ(helper.state(), QProcess::NotRunning);
    for (const QByteArray &pid : started)
        EXPECT_FALSE(Running(pid.toLongLong())) << pid.constData() << " outlived the call";
}

namespace {

// A wait that stops its helper, as the author's Cancel in a wait box does, once the helper has noted in a file
// what it started; it notes its calls.
class CancellingWait : public CProcessWait
{
public:
    CancellingWait(bool cancel, const QString &startedFile) : m_cancel(cancel), m_startedFile(startedFile) {}
    void Begin(const std::function<void()> &stop) override
    {
        calls << "begin";
        if (!m_cancel)
            return;
        auto *poll = new QTimer(m_context.get());
        QObject::connect(poll, &QTimer::timeout, m_context.get(), [this, poll, stop] {
            if (!TempTree::ReadAll(m_startedFile).trimmed().isEmpty()) {
                poll->stop();
                stop();
            }
        });
        poll->start(20);
    }
    void End() override
    {
        calls << "end";
        m_context.reset(); // stop is not called after End
    }
    QStringList calls;

private:
    bool m_cancel;
    QString m_startedFile;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

} // namespace

// Guards a helper that ran without limit under a window (a LibreOffice that never ends kept the wait box up for
// good), one whose program left running after its time was up, and what a helper killed before it could clean
// up left in the temporary folder. Every helper runs through one runner, a window waiting or not: at the limit or
// on Cancel its whole group ends, a helper that will not end when asked is killed after a short grace, and the
// temporary folder of its own that it was given goes in every case.
TEST(ProcessRunner, HelperEndsAtTheLimitOrOnCancelAndLeavesNothing)
{
    TempTree tree;
    const HelperRuns::ScopedVariable tmp("TMPDIR", QFile::encodeName(tree.MakeFolder("tmp")));
    const HelperRuns::HelperLimit limit(1500);
    struct Case {
        const char *name;
        QString script;   // $1: where the helper notes the programs it started
        int window; // -1: no window; 0: a window waiting; 1: a window whose Cancel is pressed once the office runs
        bool timedOut, cancelled, succeeded;
    };
    // A launcher that starts an office of its own and waits for it, leaving a file in its temporary folder.
    const QString launcher = "mktemp -d \"$TMPDIR/work-XXXXXX\" > /dev/null; sleep 60 & echo $! > \"$1\"; wait\n";
    const Case cases[] = {
        {"no window, never ends", launcher, -1, true, false, false},
        {"window, never ends", launcher, 0, true, false, false},
        {"window, cancelled", launcher, 1, false, true, false},
        {"deaf to the request to end", "trap '' TERM; mktemp -d \"$TMPDIR/work-XXXXXX\" > /dev/null; sleep 60 & echo $! > \"$1\"; "
                                       "for i in $(seq 60); do sleep 1; done\n",
         -1, true, false, false},
        {"ends in time", "mktemp -d \"$TMPDIR/work-XXXXXX\" > /dev/null; echo $$ > \"$1\"; exit 0\n", 0, false, false, true},
    };
    using Start = HelperRuns::HelperClock::Start;
    for (const Start start : {Start::AsItComes, Start::AfterTheHelperRan})
        for (const Case &c : cases) {
            // A helper meant to end at the limit runs again with what it starts running before the runner reads
            // the helper's start, as a busy machine may let it.
            if (start == Start::AfterTheHelperRan && !c.timedOut)
                continue;
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(start == Start::AsItComes ? "the runner reads its start as it comes"
                                                   : "the helper runs before the runner reads its start");
            const QString pids = tree / "started.pid";
            QFile::remove(pids);
            CancellingWait wait(c.window == 1, pids);
            // The limit's clock stands still until the helper has started what it runs, however long that takes
            // on a busy machine; for a helper meant to be ended at the limit, it moves on from then.
            const HelperRuns::HelperClock limitClock(
                [&pids, &c] { return c.timedOut && !TempTree::ReadAll(pids).trimmed().isEmpty(); }, start);
            QElapsedTimer clock;
            clock.start();
            const CProcessResult run = CProcessRunner::RunHelper("sh", {"-c", c.script, "helper", pids},
                                                                 c.window < 0 ? nullptr : &wait);
            EXPECT_LT(clock.elapsed(), kEndedWellBeforeMs);
            EXPECT_TRUE(run.started);
            EXPECT_EQ(run.timedOut, c.timedOut);
            EXPECT_EQ(run.cancelled, c.cancelled);
            EXPECT_EQ(run.Succeeded(), c.succeeded);
            EXPECT_EQ(wait.calls, c.window < 0 ? QStringList() : QStringList({"begin", "end"}));
            const qint64 started = TempTree::ReadAll(pids).trimmed().toLongLong();
            ASSERT_GT(started, 0);
            EXPECT_TRUE(EndsWithin(started, kEndedWellBeforeMs)) << "what the helper started outlived it";
            EXPECT_EQ(HelperRuns::Left(tree / "tmp"), QStringList()) << "the helper's temporary folder stayed";
        }
}

// Guards the time limit told in words that do not match it.
TEST(ProcessRunner, HelperTimeLimitInWords)
{
    const int was = CProcessRunner::HelperTimeLimitMs();
    EXPECT_EQ(was, 10 * 60 * 1000);
    const std::pair<int, const char *> cases[] = {
        {600000, "10 minutes"}, {60000, "1 minute"}, {1000, "1 second"}, {1500, "2 seconds"}, {90000, "90 seconds"}};
    for (const auto &[ms, words] : cases) {
        const HelperRuns::HelperLimit limit(ms);
        EXPECT_EQ(CProcessRunner::HelperTimeLimitText(), words);
    }
    EXPECT_EQ(CProcessRunner::HelperTimeLimitMs(), was);
}
