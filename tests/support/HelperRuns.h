#pragma once

#include "platform/ProcessRunner.h"
#include "support/TempTree.h"
#include "support/TextPrinter.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// What the tests of helper programs share: stand-in programs, the search path and the temporary folder set for
// a while, the helpers' time limit made short and its clock, and what a run left in a temporary folder.
namespace HelperRuns {

// An environment variable set for as long as it lives, then put back.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_was(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_was;
};

// The folder searched first for programs, for as long as it lives.
class FolderFirstOnPath : public ScopedVariable
{
public:
    explicit FolderFirstOnPath(const QString &folder)
        : ScopedVariable("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH"))
    {
    }
};

// The helpers' time limit, for as long as it lives.
class HelperLimit
{
public:
    explicit HelperLimit(int ms) : m_was(CProcessRunner::HelperTimeLimitMs()) { CProcessRunner::SetHelperTimeLimitMs(ms); }
    ~HelperLimit() { CProcessRunner::SetHelperTimeLimitMs(m_was); }
    HelperLimit(const HelperLimit &) = delete;
    HelperLimit &operator=(const HelperLimit &) = delete;

private:
    int m_was;
};

// The clock the helpers' time limit is measured by, for as long as it lives; then the steady clock again. It
// stands still until ran() holds (the helper has started what it runs, however long that takes on a busy
// machine), then moves on by an hour at every look: the limit comes at the first look after the helper ran,
// whether the runner read the helper's start before that or after. With Start::AfterTheHelperRan its first
// look, the one the runner takes the start from, waits (up to a minute) until ran() holds, as on a machine so
// busy that the helper runs before the runner reads its start.
class HelperClock
{
public:
    enum class Start { AsItComes, AfterTheHelperRan };

    explicit HelperClock(std::function<bool()> ran, Start start = Start::AsItComes)
    {
        constexpr qint64 kHourMs = 60 * 60 * 1000;
        constexpr qint64 kFirstLookWaitsMs = 60 * 1000;
        auto looks = std::make_shared<std::atomic<qint64>>(0);
        auto waitAtFirstLook = std::make_shared<std::atomic<bool>>(start == Start::AfterTheHelperRan);
        CProcessRunner::SetHelperClock([ran = std::move(ran), looks, waitAtFirstLook]() -> qint64 {
            if (waitAtFirstLook->exchange(false)) {
                QElapsedTimer waited;
                waited.start();
                while (!ran() && waited.elapsed() < kFirstLookWaitsMs)
                    QThread::msleep(5);
            }
            return ran() ? ++*looks * kHourMs : 0;
        });
    }
    ~HelperClock() { CProcessRunner::SetHelperClock({}); }
    HelperClock(const HelperClock &) = delete;
    HelperClock &operator=(const HelperClock &) = delete;
};

// A shell script in the tree that may be run.
inline QString WriteProgram(const TempTree &tree, const QString &relative, const QByteArray &script)
{
    const QString path = tree.Write(relative, "#!/bin/sh\n" + script);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// A folder holding an "unshare" that refuses, as in a container that allows no namespaces.
inline QString NoNamespacesFolder(const TempTree &tree)
{
    WriteProgram(tree, "no-namespaces/unshare", "echo 'unshare: unshare failed: Operation not permitted' >&2\nexit 1\n");
    return tree / "no-namespaces";
}

// Everything under the folder, its own path left out, sorted.
inline QStringList Left(const QString &folder)
{
    QStringList left;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(folder).relativeFilePath(it.next());
    left.sort();
    return left;
}

// Whether the process still runs (a zombie waiting for its parent counts as ended).
inline bool Running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) != "Z";
}

// Whether the process has ended within the time (up to then it is looked at every 10 ms).
inline bool EndsWithin(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (Running(pid) && clock.elapsed() < ms)
        QThread::msleep(10);
    return !Running(pid);
}

// Whether the process ignores the signal, as a program started by one that ignored it does (what /proc tells).
inline bool IgnoresSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace HelperRuns
