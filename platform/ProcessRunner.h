#pragma once

#include "platform/SteadyClock.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// Runs a helper program hidden and waits for it: an argument list, never a shell command line.
struct CProcessResult
{
    bool started = false;   // the program could be started at all
    bool timedOut = false;  // it was still running at the time limit and was killed
    bool crashed = false;   // it ended by a signal
    bool cancelled = false; // the author stopped it
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    bool Succeeded() const { return started && !timedOut && !crashed && !cancelled && exitCode == 0; }
};

// A window that waits for a helper with the author: it shows while the helper runs, and its Cancel stops the
// helper. The runner keeps the window's events going meanwhile.
class CProcessWait
{
public:
    virtual ~CProcessWait() = default;
    // The helper runs; stop() ends it, as the author's Cancel, until End.
    virtual void Begin(const std::function<void()> &stop) = 0;
    // The helper has ended, or been ended: the window goes, and stop() is called no more.
    virtual void End() = 0;
};

class CProcessRunner
{
public:
    // timeoutMs < 0 waits for as long as it takes. workingFolder empty: the current folder.
    static CProcessResult Run(const QString &program, const QStringList &arguments, int timeoutMs = -1,
                              const QString &workingFolder = {});
    // The same with the program in a process group of its own: at the time limit the whole group ends, the
    // programs it started included (LibreOffice's launcher runs the office as a process of its own).
    static CProcessResult RunAsGroup(const QString &program, const QStringList &arguments, int timeoutMs);

    // Every helper program of an import (LibreOffice, the slide programs) runs here, whether a window waits for
    // it or not: in a process group of its own, within the helpers' time limit, stopped by the window's Cancel,
    // with a temporary folder of its own (TMPDIR) that goes when the helper has ended, however it ended: a
    // helper killed before it could clean up leaves nothing behind. At the limit or on Cancel the group is asked
    // to end, and what has not ended after a short grace is killed.
    static CProcessResult RunHelper(const QString &program, const QStringList &arguments, CProcessWait *wait = nullptr);
    // The name the helpers' temporary folders start with (then named by CSessionFolders::NameTemplate).
    static constexpr const char *kHelperFolders = "corvessa-helper-";
    // The helpers' time limit: ten minutes, within which a document of hundreds of pages converts. Tests make it
    // short.
    static int HelperTimeLimitMs();
    static void SetHelperTimeLimitMs(int ms);
    // The clock the helpers' time limit is measured by, in milliseconds from any start: the system's steady
    // clock, unless a test puts one of its own in its place (empty: the steady clock again), so that the limit
    // is reached when the test says, however busy the machine is. The runner looks at it every so often.
    using Clock = SteadyClock;
    static void SetHelperClock(Clock clock);
    // The limit as the author is told it: "10 minutes".
    static QString HelperTimeLimitText();

    // Every program the runner starts is asked to end (SIGTERM) when this program ends, however it ends,
    // killed outright included: a helper never runs on for a program that is gone. A helper that starts
    // programs of its own passes that on (the slide program does; LibreOffice's launcher ends the office it
    // runs, but may hang when asked just as it has started it), and where the program made the helpers' keeper
    // at its start (CorvSystem::HelperKeeper), the keeper ends the whole group of each helper that ran in a
    // group of its own, whatever it started.
    // For a process run by its caller: set before it starts, it ends with this program in the same way.
    static void EndWithThisProgram(QProcess &process);
    // For a process run by its caller: set before it starts, it runs in a process group of its own, which
    // EndGroup ends whole, the programs it started included; it ends with this program, as above.
    static void StartInOwnGroup(QProcess &process);
    // Asks the group to end (graceMs > 0: a terminate signal first, then kill after that long) and waits
    // for the process itself. For a process started with StartInOwnGroup.
    static void EndGroup(QProcess &process, int graceMs);
    // Ends a running process and every process it started, for a process in its caller's own group: each is
    // asked to end, what has not ended after graceMs is killed, and the call returns once they are gone (or
    // after two seconds more).
    static void EndProcessTree(QProcess &process, int graceMs);

    // Ends the process groups of every helper that RunHelper or RunAsGroup runs now, with what they started:
    // each is asked to end, what still runs after the helpers' grace is killed, and the call returns once
    // they are gone (or after two seconds more); their temporary folders go then. For a program that is
    // itself ending: the helpers' own QProcess objects are not told.
    static void EndRunningHelpers();
};
