#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

class CProcessRunner
{
public:
    // timeoutMs < 0 waits for as long as it takes. workingFolder empty: the current folder.
    static CProcessResult Run(const QString &program, const QStringList &arguments, int timeoutMs = -1,
                              const QString &workingFolder = {});
    // The same with the program in a process group of its own: at the time limit the whole group ends, the
    // programs it started included (LibreOffice's launcher runs the office as a process of its own).
    static CProcessResult RunAsGroup(const QString &program, const QStringList &arguments, int timeoutMs);

    // For a process run by its caller: set before it starts, it runs in a process group of its own, which
    // EndGroup ends whole, the programs it started included.
    static void StartInOwnGroup(QProcess &process);
    // Asks the group to end (graceMs > 0: a terminate signal first, then kill after that long) and waits
    // for the process itself. For a process started with StartInOwnGroup.
    static void EndGroup(QProcess &process, int graceMs);
};
