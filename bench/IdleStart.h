#pragma once

// The corvessa program started as a process of its own until its main window is idle: started with
// CORVESSA_REPORT_IDLE set, the program reports that moment with its resident memory, then ends. The
// benches that measure a start use it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>

namespace IdleStart {

struct Start {
    double ms = 0;
    double rssMb = 0;
    double peakRssMb = 0;
    // The processor time of the whole run, to its end, and of the window thread until quiet (quiet starts).
    double cpuSeconds = 0;
    double windowCpuSeconds = 0;
    bool ok = false;
};

inline double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One start of the program with the arguments and the configuration folder (XDG_CONFIG_HOME), until it
// reports its idle window; with quiet, until its window thread has done nothing for a second, the processor
// time of that thread as windowCpuSeconds.
inline Start Once(const QString &program, const QStringList &arguments, const QString &config, bool quiet = false,
                  int limitMs = 600000)
{
    Start start;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVESSA_REPORT_IDLE"), quiet ? QStringLiteral("quiet") : QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = ChildrenCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray said;
    static const QRegularExpression report(
        QStringLiteral("(?:idle|quiet window_cpu_s=([\\d.]+)) rss_kb=(\\d+) peak_rss_kb=(\\d+)"));
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        process.waitForReadyRead(50);
        said += process.readAllStandardOutput();
        const QRegularExpressionMatch match = report.match(QString::fromUtf8(said));
        if (match.hasMatch()) {
            start.ms = double(clock.nsecsElapsed()) / 1e6;
            start.windowCpuSeconds = match.captured(1).toDouble();
            start.rssMb = match.captured(2).toDouble() / 1024.0;
            start.peakRssMb = match.captured(3).toDouble() / 1024.0;
            start.ok = true;
            break;
        }
        if (clock.elapsed() > limitMs)
            break;
    }
    if (!process.waitForFinished(start.ok ? 60000 : 0)) {
        process.kill();
        process.waitForFinished();
    }
    start.cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
    if (!start.ok) {
        start.ms = double(clock.nsecsElapsed()) / 1e6;
        std::printf("%s %s did not report an idle window in %.0f s: %s\n", qPrintable(program),
                    qPrintable(arguments.join(u' ')), start.ms / 1000, said.constData());
    }
    return start;
}

// The fastest of the starts; the memory and processor time are those of the same start. Quiet starts are
// compared by the window thread's processor time.
inline Start BestOf(int runs, const QString &program, const QStringList &arguments, const QString &config,
                    bool quiet = false, int limitMs = 600000)
{
    Start best;
    for (int run = 0; run < runs; ++run) {
        const Start start = Once(program, arguments, config, quiet, limitMs);
        if (!start.ok)
            return start;
        if (!best.ok || (quiet ? start.windowCpuSeconds < best.windowCpuSeconds : start.ms < best.ms))
            best = start;
    }
    return best;
}

} // namespace IdleStart
