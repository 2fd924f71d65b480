// Starts the program, `corvessa` beside this one, as a process of its own until its main window is up and its
// event loop first has nothing to do (the program reports that moment and its resident memory when started
// with CORVESSA_REPORT_IDLE set, then ends): without a project, and with a course of 1,000 screens of 20
// components each on its command line. Beside them, the same project opened by the document alone in this
// process, the work a start with the project cannot do without. Each start is the best of five wall times,
// from the process's start to its report; the memory is that of the same start. The program reads its
// settings from a configuration folder of the bench's own (XDG_CONFIG_HOME). Run with
// QT_QPA_PLATFORM=offscreen where there is no display.

#include "BenchCourse.h"
#include "IdleStart.h"
#include "document/ProjectFile.h"
#include "platform/Notices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// What the timed opens and saves would tell the author; a bench course has nothing to tell.
CNotices g_notices;

constexpr int kScreens = 1000;
constexpr int kRuns = 5;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvessa"));
    if (!QFileInfo(program).isExecutable()) {
        std::printf("corvessa is not built beside this program\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/Course.kvx");
    {
        CCorvessaDoc doc(CCorvContext::Empty());
        const QString pictures = dir.path() + QStringLiteral("/pictures");
        if (!BenchCourse::WritePictures(pictures, kScreens))
            return 1;
        BenchCourse::Fill(doc, kScreens, pictures);
        if (!CProjectFile::Save(doc, project, g_notices))
            return 1;
    }
    const QString config = dir.path() + QStringLiteral("/config");
    QDir().mkpath(config);
    // A first start makes the configuration folder, as the author's first start does; it is not counted.
    (void)IdleStart::Once(program, {}, config);
    const IdleStart::Start empty = IdleStart::BestOf(kRuns, program, {}, config);
    const IdleStart::Start withProject = IdleStart::BestOf(kRuns, program, {project}, config);
    std::vector<double> open;
    for (int run = 0; run < kRuns; ++run) {
        CCorvessaDoc doc(CCorvContext::Empty());
        open.push_back(BenchCourse::TimeMs([&] { CProjectFile::Open(doc, project, g_notices); }));
    }
    if (!empty.ok || !withProject.ok)
        return 1;
    std::printf("corvessa started as a process until its window is idle, best of %d (project: %d screens x 20 "
                "components)\n",
                kRuns, kScreens);
    std::printf("startup empty_ms=%.1f empty_rss_mb=%.1f project_ms=%.1f project_rss_mb=%.1f "
                "project_peak_rss_mb=%.1f document_open_ms=%.1f\n",
                empty.ms, empty.rssMb, withProject.ms, withProject.rssMb, withProject.peakRssMb,
                BenchCourse::Best(open));
    return 0;
}
