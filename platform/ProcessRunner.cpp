#include "platform/ProcessRunner.h"

#include "platform/SessionFolders.h"
#include "platform/system/HelperKeeper.h"
#include "platform/system/ParentDeath.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <optional>
#include <mutex>
#include <vector>
#include <csignal>
#include <unistd.h>

namespace {

std::atomic<int> g_helperLimitMs{10 * 60 * 1000};
// The helpers' clock set by a test; empty: the steady clock.
std::mutex g_clockMutex;
CProcessRunner::Clock g_helperClock;
// How long the runner waits at most before it looks again at a clock a test set (which may jump).
constexpr qint64 kClockLookMs = 100;
// How long a helper asked to end may take to end its own helpers and clean up before it is killed.
constexpr int kHelperGraceMs = 2000;
// How long an ended group may take to be gone.
constexpr int kGroupGoneMs = 2000;

CProcessRunner::Clock HelperClock()
{
    const std::lock_guard lock(g_clockMutex);
    return g_helperClock;
}

qint64 HelperClockMs()
{
    const CProcessRunner::Clock clock = HelperClock();
    return clock ? clock() : SteadyMs();
}

// The time of a helper started at the clock's start: whether it is up, and how long to wait before looking again.
bool TimeIsUp(qint64 start)
{
    return HelperClockMs() - start >= CProcessRunner::HelperTimeLimitMs();
}

int NextLookMs(qint64 start)
{
    const qint64 left = CProcessRunner::HelperTimeLimitMs() - (HelperClockMs() - start);
    return int(std::clamp<qint64>(left, 1, HelperClock() ? kClockLookMs : std::numeric_limits<int>::max()));
}

// What /proc says of a process: its parent, its process group and whether it still runs (one that has ended
// but is not yet reaped by its parent has ended). False when there is no such process.
bool ProcessFacts(pid_t pid, pid_t *parent, bool *runs, pid_t *group = nullptr)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid pgrp ...": the name may hold blanks and brackets, so the fields after its last ")".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 3)
        return false;
    *runs = fields[0] != "Z";
    *parent = pid_t(fields[1].toInt());
    if (group)
        *group = pid_t(fields[2].toInt());
    return true;
}

bool Runs(pid_t pid)
{
    pid_t parent = 0;
    bool runs = false;
    return ProcessFacts(pid, &parent, &runs) && runs;
}

// The numbers of the processes /proc lists.
std::vector<pid_t> AllProcesses()
{
    std::vector<pid_t> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (number)
            pids.push_back(pid);
    }
    return pids;
}

// Whether any process of the group still runs (one that has ended, not yet reaped, has ended).
bool GroupRuns(pid_t group)
{
    const std::vector<pid_t> pids = AllProcesses();
    return std::any_of(pids.begin(), pids.end(), [group](pid_t pid) {
        pid_t parent = 0;
        pid_t in = 0;
        bool runs = false;
        return ProcessFacts(pid, &parent, &runs, &in) && runs && in == group;
    });
}

// The process groups of the helpers running now, with their temporary folders ("" for none).
struct RunningGroups
{
    std::mutex mutex;
    std::map<pid_t, QString> groups;
};

RunningGroups &TheRunningGroups()
{
    static RunningGroups running;
    return running;
}

// Holds a started helper's group in the list of running ones until the helper has ended.
class GroupListed
{
public:
    GroupListed(const QProcess &process, const QString &scratch) : m_group(pid_t(process.processId()))
    {
        if (m_group <= 0)
            return;
        RunningGroups &running = TheRunningGroups();
        const std::lock_guard lock(running.mutex);
        running.groups[m_group] = scratch;
        // Killed outright, the program leaves the group to its keeper.
        CorvSystem::HelperKeeper::Keep(m_group);
    }
    ~GroupListed()
    {
        if (m_group <= 0)
            return;
        RunningGroups &running = TheRunningGroups();
        const std::lock_guard lock(running.mutex);
        running.groups.erase(m_group);
        CorvSystem::HelperKeeper::Release(m_group);
    }
    GroupListed(const GroupListed &) = delete;
    GroupListed &operator=(const GroupListed &) = delete;

private:
    pid_t m_group;
};

// The process and every process it started that still runs, parents before their children.
std::vector<pid_t> ProcessTree(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    for (const pid_t pid : AllProcesses()) {
        pid_t parent = 0;
        bool runs = false;
        if (ProcessFacts(pid, &parent, &runs))
            children.emplace(parent, pid);
    }
    std::vector<pid_t> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        const auto [from, to] = children.equal_range(tree[i]);
        for (auto it = from; it != to; ++it)
            tree.push_back(it->second);
    }
    return tree;
}

CProcessResult RunProcess(const QString &program, const QStringList &arguments, int timeoutMs,
                          const QString &workingFolder, bool ownGroup)
{
    CProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (ownGroup)
        CProcessRunner::StartInOwnGroup(process);
    else
        CProcessRunner::EndWithThisProgram(process);
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    std::optional<GroupListed> listed;
    if (ownGroup)
        listed.emplace(process, QString());
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        if (process.state() != QProcess::NotRunning) {
            result.timedOut = true;
            if (ownGroup) {
                CProcessRunner::EndGroup(process, 0);
            } else {
                process.kill();
                process.waitForFinished(-1);
            }
        }
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    result.crashed = !result.timedOut && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = (result.timedOut || result.crashed) ? -1 : process.exitCode();
    return result;
}

} // namespace

CProcessResult CProcessRunner::Run(const QString &program, const QStringList &arguments, int timeoutMs,
                                   const QString &workingFolder)
{
    return RunProcess(program, arguments, timeoutMs, workingFolder, false);
}

CProcessResult CProcessRunner::RunAsGroup(const QString &program, const QStringList &arguments, int timeoutMs)
{
    return RunProcess(program, arguments, timeoutMs, QString(), true);
}

int CProcessRunner::HelperTimeLimitMs()
{
    return g_helperLimitMs;
}

void CProcessRunner::SetHelperTimeLimitMs(int ms)
{
    g_helperLimitMs = ms;
}

void CProcessRunner::SetHelperClock(Clock clock)
{
    const std::lock_guard lock(g_clockMutex);
    g_helperClock = std::move(clock);
}

QString CProcessRunner::HelperTimeLimitText()
{
    const int ms = HelperTimeLimitMs();
    if (ms >= 60000 && ms % 60000 == 0)
        return ms == 60000 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(ms / 60000);
    const int seconds = (ms + 999) / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

CProcessResult CProcessRunner::RunHelper(const QString &program, const QStringList &arguments, CProcessWait *wait)
{
    CProcessResult result;
    // Declared before the process, so that it goes only once the helper has ended.
    // Named with this process's number, so that a later run removes it when this one could not.
    QTemporaryDir scratch(
        QDir(QDir::tempPath()).filePath(CSessionFolders::NameTemplate(QLatin1String(kHelperFolders))));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (scratch.isValid()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), scratch.path());
        process.setProcessEnvironment(environment);
    }
    StartInOwnGroup(process);
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    const GroupListed listed(process, scratch.isValid() ? scratch.path() : QString());
    const qint64 start = HelperClockMs();
    bool timedOut = false;
    bool cancelled = false;
    if (wait) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
            if (!TimeIsUp(start)) {
                limit.start(NextLookMs(start));
                return;
            }
            timedOut = true;
            loop.quit();
        });
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        wait->Begin([&] {
            cancelled = true;
            loop.quit();
        });
        limit.start(NextLookMs(start));
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        wait->End();
    } else {
        while (process.state() != QProcess::NotRunning && !process.waitForFinished(NextLookMs(start))) {
            if (process.state() != QProcess::NotRunning && TimeIsUp(start)) {
                timedOut = true;
                break;
            }
        }
    }
    const bool stopped = (timedOut || cancelled) && process.state() != QProcess::NotRunning;
    if (stopped)
        EndGroup(process, kHelperGraceMs);
    result.cancelled = cancelled;
    result.timedOut = stopped && timedOut && !cancelled;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    result.crashed = !stopped && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = stopped || result.crashed ? -1 : process.exitCode();
    return result;
}

namespace {

// What a started program does before it runs, in its own process: only calls a signal handler may make.
void BeforeItRuns(QProcess &process, bool ownGroup)
{
    // This program's number, taken before the fork.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent, ownGroup] {
        if (ownGroup)
            ::setpgid(0, 0);
        CorvSystem::EndWithParent(parent, SIGTERM);
    });
}

} // namespace

void CProcessRunner::EndWithThisProgram(QProcess &process)
{
    BeforeItRuns(process, false);
}

void CProcessRunner::StartInOwnGroup(QProcess &process)
{
    BeforeItRuns(process, true);
}

void CProcessRunner::EndProcessTree(QProcess &process, int graceMs)
{
    if (process.state() == QProcess::NotRunning || process.processId() <= 0)
        return;
    const std::vector<pid_t> tree = ProcessTree(pid_t(process.processId()));
    for (const pid_t pid : tree)
        ::kill(pid, SIGTERM);
    process.waitForFinished(graceMs);
    for (const pid_t pid : tree)
        ::kill(pid, SIGKILL);
    process.waitForFinished(-1);
    // Nothing of the tree may outlive the call: what was killed ends when the system gets to it.
    for (int waited = 0; waited < kGroupGoneMs && std::any_of(tree.begin(), tree.end(), Runs); waited += 10)
        ::usleep(10000);
}

void CProcessRunner::EndGroup(QProcess &process, int graceMs)
{
    const pid_t group = pid_t(process.processId());
    if (group <= 0)
        return;
    if (graceMs > 0) {
        // The helper may end its own helpers and clean up meanwhile; what is left of the group is killed.
        ::kill(-group, SIGTERM);
        process.waitForFinished(graceMs);
    }
    ::kill(-group, SIGKILL);
    process.waitForFinished(-1);
    // What was killed ends when the system gets to it: nothing of the group may still write to what the caller
    // removes next. A member that is gone but not yet reaped by its new parent keeps the group a little longer.
    for (int waited = 0; ::kill(-group, 0) == 0 && waited < kGroupGoneMs; waited += 10)
        ::usleep(10000);
}

void CProcessRunner::EndRunningHelpers()
{
    std::vector<pid_t> groups;
    std::vector<QString> scratches;
    {
        RunningGroups &running = TheRunningGroups();
        const std::lock_guard lock(running.mutex);
        for (const auto &[group, scratch] : running.groups) {
            groups.push_back(group);
            if (!scratch.isEmpty())
                scratches.push_back(scratch);
        }
    }
    if (groups.empty())
        return;
    const auto anyRuns = [&groups] { return std::any_of(groups.begin(), groups.end(), GroupRuns); };
    // Each helper may end its own helpers and clean up meanwhile; what is left is killed.
    for (const pid_t group : groups)
        ::kill(-group, SIGTERM);
    for (int waited = 0; waited < kHelperGraceMs && anyRuns(); waited += 10)
        ::usleep(10000);
    for (const pid_t group : groups) {
        ::kill(-group, SIGKILL);
        CorvSystem::HelperKeeper::Release(group);
    }
    for (int waited = 0; waited < kGroupGoneMs && anyRuns(); waited += 10)
        ::usleep(10000);
    // Their temporary folders, which RunHelper would have removed as they ended.
    for (const QString &scratch : scratches)
        QDir(scratch).removeRecursively();
}
