#include "app/ui/CorvessaMain.h"

#include "app/ui/CorvessaApp.h"
#include "app/ui/ToolbarArt.h"
#include "platform/EndOnSignal.h"
#include "platform/ProcessRunner.h"
#include "platform/SessionFolders.h"
#include "platform/ooxml/OfficeConverter.h"
#include "platform/system/HelperKeeper.h"
#include "platform/ui/PaintThreads.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// A value of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
long long StatusKb(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

double WindowThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// With CORVESSA_REPORT_IDLE set to "quiet" (as html_depth_bench starts the program), once the window thread
// has done nothing for a second (what it laid out lazily too) the program writes the processor time that
// thread took up to then and ends.
void ReportWhenQuiet()
{
    auto *timer = new QTimer(qApp);
    // The processor time at the last tick, and where the thread last did something.
    auto previous = std::make_shared<double>(WindowThreadCpuSeconds());
    auto busyUntil = std::make_shared<double>(*previous);
    auto quietTicks = std::make_shared<int>(0);
    constexpr int kTickMs = 100;
    QObject::connect(timer, &QTimer::timeout, [timer, previous, busyUntil, quietTicks] {
        const double now = WindowThreadCpuSeconds();
        // A tick of the timer itself, and the caret's blink, take well under this.
        if (now - *previous < 0.002) {
            ++*quietTicks;
        } else {
            *quietTicks = 0;
            *busyUntil = now;
        }
        *previous = now;
        if (*quietTicks * kTickMs < 1000)
            return;
        timer->stop();
        std::printf("quiet window_cpu_s=%.3f rss_kb=%lld peak_rss_kb=%lld\n", *busyUntil, StatusKb("VmRSS"),
                    StatusKb("VmHWM"));
        std::fflush(stdout);
        QApplication::quit();
    });
    timer->start(kTickMs);
}

// With CORVESSA_REPORT_IDLE set (as startup_bench starts the program), the first time the event loop has
// nothing left to do the program writes its resident memory to its standard output and ends.
void ReportWhenIdle()
{
    if (!qEnvironmentVariableIsSet("CORVESSA_REPORT_IDLE"))
        return;
    if (qEnvironmentVariable("CORVESSA_REPORT_IDLE") == QLatin1String("quiet")) {
        ReportWhenQuiet();
        return;
    }
    auto *dispatcher = QAbstractEventDispatcher::instance();
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [once] {
        QObject::disconnect(*once);
        std::printf("idle rss_kb=%lld peak_rss_kb=%lld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
        std::fflush(stdout);
        QApplication::quit();
    });
}

} // namespace

int CorvessaMain(int argc, char *argv[], const std::function<void(CCorvessaApp &)> &whenRunning)
{
    // Before anything else, while the program is small and runs one thread: the keeper that ends the helpers'
    // groups when the program ends, however it ends.
    CorvSystem::HelperKeeper::Start(argv);
    QApplication application(argc, argv);
    KeepQtPaintingOnOneHelper();
    QApplication::setOrganizationName(QStringLiteral("Zerandt"));
    QApplication::setApplicationName(QStringLiteral("Corvessa"));
    QApplication::setWindowIcon(CorvToolbarArt::ApplicationIcon());

    CAppOptions options;
    options.arguments = QApplication::arguments();
    int status = 0;
    // The slides', helpers' and conversions' folders of runs that could not end in order (killed, crashed) go
    // now.
    for (const char *prefix :
         {CSessionFolders::kSlides, CProcessRunner::kHelperFolders, COfficeConverter::kConversionFolders})
        CSessionFolders::RemoveLeftByEndedRuns(QLatin1String(prefix));
    {
        CCorvessaApp corvessa(options);
        // A signal to end (a desktop logout, kill) ends the program as Exit does, asking nothing and saving
        // nothing: the helpers of an import end and the program's temporary folders go. A save or a publish
        // under way finishes first (CEndOnSignal::Hold).
        const CEndOnSignal endOnSignal([&corvessa] {
            CProcessRunner::EndRunningHelpers();
            corvessa.ExitInstance();
        });
        switch (corvessa.InitInstance()) {
        case CStartupSequence::Result::Running:
            if (whenRunning)
                whenRunning(corvessa);
            ReportWhenIdle();
            status = QApplication::exec();
            break;
        case CStartupSequence::Result::AutomationOnly:
            // Registering for automation needs no window and nothing else to do here.
            break;
        case CStartupSequence::Result::Failed: status = 1; break;
        }
        corvessa.ExitInstance();
    }
    return status;
}
