#include "app/ui/CorvessaMain.h"

#include "app/ui/CorvessaApp.h"
#include "app/ui/ToolbarArt.h"
#include "platform/EndOnSignal.h"
#include "platform/ProcessRunner.h"
#include "platform/SessionFolders.h"
#include "platform/ui/PaintThreads.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>

#include <cstdio>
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

// With CORVESSA_REPORT_IDLE set (as startup_bench starts the program), the first time the event loop has
// nothing left to do the program writes its resident memory to its standard output and ends.
void ReportWhenIdle()
{
    if (!qEnvironmentVariableIsSet("CORVESSA_REPORT_IDLE"))
        return;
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
    QApplication application(argc, argv);
    KeepQtPaintingOnOneHelper();
    QApplication::setOrganizationName(QStringLiteral("Zerandt"));
    QApplication::setApplicationName(QStringLiteral("Corvessa"));
    QApplication::setWindowIcon(CorvToolbarArt::ApplicationIcon());

    CAppOptions options;
    options.arguments = QApplication::arguments();
    int status = 0;
    // The slides' and helpers' folders of runs that could not end in order (killed, crashed) go now.
    CSessionFolders::RemoveLeftByEndedRuns(QLatin1String(CSessionFolders::kSlides));
    CSessionFolders::RemoveLeftByEndedRuns(QLatin1String(CProcessRunner::kHelperFolders));
    {
        CCorvessaApp corvessa(options);
        // A signal to end (a desktop logout, kill) ends the program as Exit does, asking nothing and saving
        // nothing: the helpers of an import end and the program's temporary folders go.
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
