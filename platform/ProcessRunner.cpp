#include "platform/ProcessRunner.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace {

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
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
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

void CProcessRunner::StartInOwnGroup(QProcess &process)
{
    process.setChildProcessModifier([] { setpgid(0, 0); });
}

void CProcessRunner::EndGroup(QProcess &process, int graceMs)
{
    const pid_t group = pid_t(process.processId());
    if (group <= 0)
        return;
    if (graceMs > 0) {
        ::kill(-group, SIGTERM);
        if (process.waitForFinished(graceMs)) {
            // The helper ended; what it started may still run in its group.
            ::kill(-group, SIGKILL);
            return;
        }
    }
    ::kill(-group, SIGKILL);
    process.waitForFinished(-1);
}
