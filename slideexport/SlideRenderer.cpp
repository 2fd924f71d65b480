#include "slideexport/SlideRenderer.h"

#include "platform/ProcessRunner.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/OfficeCommand.h"
#include "platform/ooxml/OfficeConverter.h"
#include "platform/ooxml/OoxmlPackage.h"
#include "platform/ooxml/OoxmlXml.h"
#include "platform/ooxml/PptxDateFields.h"
#include "platform/ooxml/PptxPresentation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

#include <map>

namespace {

// The helpers run in the program's own process group, which is the group of whoever started it: the runner
// that gave the program a group of its own ends the whole group when the author cancels or the time runs out,
// and that reaches LibreOffice (and what LibreOffice started) at once. The program, asked to stop, ends its
// helpers itself too (a stop may come to it alone), and the rendering then ends as a failed one, its
// temporary folder removed on the way out. The program that started it, ending however it ends (killed
// outright too), sends it that stop (CProcessRunner ties every helper to its starter).
volatile sig_atomic_t g_stopped = 0;

void NoteStop(int)
{
    g_stopped = 1;
}

const QString kStopped = QStringLiteral("it was stopped.");
// How long a helper asked to end may take before it is killed.
constexpr int kHelperGraceMs = 1000;

struct Step
{
    bool ok = false;
    QString detail;
    CProcessResult run;
};

Step RunStep(const QString &program, const QStringList &arguments, const QString &what)
{
    if (g_stopped)
        return {false, kStopped, {}};
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // Killed outright, the program leaves no helper running: each is asked to end with it.
    CProcessRunner::EndWithThisProgram(process);
    process.start();
    if (!process.waitForStarted(-1))
        return {false, QStringLiteral("%1 (%2) could not be started; is it installed?").arg(what, program), {}};
    // A stop interrupts no wait: it is looked for between short ones.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(50)) {
        if (g_stopped) {
            CProcessRunner::EndProcessTree(process, kHelperGraceMs);
            break;
        }
    }
    if (g_stopped)
        return {false, kStopped, {}};
    CProcessResult run;
    run.started = true;
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = run.crashed ? -1 : process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    if (!run.Succeeded()) {
        QString detail = QString::fromLocal8Bit(run.standardError).trimmed();
        if (detail.isEmpty())
            detail = QString::fromLocal8Bit(run.standardOutput).trimmed();
        return {false,
                QStringLiteral("%1 ended with status %2%3")
                    .arg(what)
                    .arg(run.exitCode)
                    .arg(detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
                run};
    }
    return {true, {}, run};
}

} // namespace

void CSlideRenderer::StopOnSignals()
{
    struct sigaction action = {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QString CSlideRenderer::SlideFileName(int n)
{
    return QStringLiteral("Slide%1.png").arg(n);
}

std::vector<int> CSlideRenderer::SlideNumbersOfPages(int pages, const std::vector<bool> &hiddenSlides)
{
    std::vector<int> numbers;
    if (pages <= 0)
        return numbers;
    std::vector<int> shown;
    for (size_t i = 0; i < hiddenSlides.size(); ++i)
        if (!hiddenSlides[i])
            shown.push_back(int(i) + 1);
    if (size_t(pages) != hiddenSlides.size() && size_t(pages) == shown.size())
        return shown;
    for (int page = 1; page <= pages; ++page)
        numbers.push_back(page);
    return numbers;
}

namespace {

// Which slides of the presentation are hidden; nothing known when it cannot be read here (the converter
// may still draw it).
std::vector<bool> HiddenSlides(const QString &presentationPath)
{
    std::vector<bool> hidden;
    QString ignored;
    if (const auto presentation = CPptxPresentation::Open(presentationPath, &ignored))
        for (const CPptxSlide &slide : presentation->Slides())
            hidden.push_back(slide.hidden);
    return hidden;
}

// A compound file that holds a presentation's stream, or a package whose main part is a presentation; a
// package that cannot be opened here is left for LibreOffice to judge.
bool MayBePresentation(const QString &path)
{
    if (CCompoundFile::HasSignature(path))
        return COfficeConverter::HoldsStream(path, QStringLiteral("PowerPoint Document"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.read(2).startsWith("PK"))
        return false;
    QString ignored;
    const auto package = COoxmlPackage::Open(path, &ignored);
    if (!package)
        return true;
    const QString main = package->MainPartName(&ignored);
    const auto xml = main.isEmpty() ? nullptr : COoxmlXml::ReadPart(*package, main, &ignored);
    return xml && COoxmlXml::Is(xml->Root(), OoxmlNs::kPresentation, "presentation");
}

// A package's date fields made plain text holding their dates, which LibreOffice would otherwise show as
// the day it draws them; a file that is no package, or holds no date field, stays as it is.
bool WithDatesAsHeld(const QString &copy, QString *reason)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly) || !file.read(2).startsWith("PK"))
        return true;
    file.close();
    const QString dated = copy + QStringLiteral(".dated");
    QString error;
    switch (CPptxDateFields::WriteAsText(copy, dated, [](const QString &held) { return held; }, &error)) {
    case CPptxDateFields::Outcome::none:
        return true;
    case CPptxDateFields::Outcome::written:
        if (QFile::remove(copy) && QFile::rename(dated, copy))
            return true;
        *reason = QStringLiteral("its copy could not be written.");
        return false;
    case CPptxDateFields::Outcome::failed:
        break;
    }
    *reason = QStringLiteral("its date fields could not be written (%1).").arg(error);
    return false;
}

} // namespace

bool CSlideRenderer::Render(const QString &presentationPath, const QString &outputFolder, QString *error)
{
    m_written.clear();
    QString why;
    const auto fail = [&](const QString &reason) {
        *error = QStringLiteral("The presentation \"%1\" could not be converted to pictures: %2")
                     .arg(presentationPath, reason);
        for (const QString &file : std::as_const(m_written))
            QFile::remove(file);
        m_written.clear();
        return false;
    };
    const QFileInfo source(presentationPath);
    if (!source.isFile())
        return fail(QStringLiteral("the file does not exist."));
    if (CCompoundFile::IsEncryptedPackage(presentationPath))
        return fail(CCompoundFile::ProtectedReason() + u'.');
    // LibreOffice draws whatever it can read, a Word document as well: only a presentation is taken, as the
    // slide exporter takes only a presentation.
    if (!MayBePresentation(presentationPath))
        return fail(QStringLiteral("it is not a presentation, or it is damaged."));
    if (!QDir().mkpath(outputFolder))
        return fail(QStringLiteral("the folder \"%1\" could not be made.").arg(outputFolder));
    QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("pictoslate-XXXXXX")));
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder could be made."));
    // The converter names its output after its input: a fixed name keeps odd file names out of its way.
    const QString copy = QDir(work.path()).filePath(QStringLiteral("slides.") + source.suffix().toLower());
    if (!QFile::copy(presentationPath, copy))
        return fail(QStringLiteral("it could not be read."));
    if (!WithDatesAsHeld(copy, &why))
        return fail(why);
    // LibreOffice is kept off the network: the presentation's linked pictures and links fetch nothing.
    const COfficeCommand office = COfficeCommand::Make(
        this->office, QDir(work.path()).filePath(QStringLiteral("profile")),
        {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
         // Hidden slides are drawn too: every slide keeps its own number, as in the slide XML.
         QStringLiteral("pdf:impress_pdf_Export:{\"ExportHiddenSlides\":{\"type\":\"boolean\","
                        "\"value\":\"true\"}}"),
         QStringLiteral("--outdir"), work.path(), copy});
    if (office.status == COfficeCommand::Status::notFound)
        return fail(QStringLiteral("LibreOffice (%1) could not be started; is it installed?").arg(this->office));
    if (office.status == COfficeCommand::Status::noProfile)
        return fail(QStringLiteral("no profile could be made for LibreOffice."));
    Step step = RunStep(office.program, office.arguments, QStringLiteral("LibreOffice"));
    if (!step.ok && office.IsolationFailed(step.run)) {
        // LibreOffice never ran: it runs again with its profile alone, as where no namespace is allowed.
        COfficeCommand::Say(office.IsolationFailure(step.run));
        const COfficeCommand alone = office.WithProfileAlone();
        step = RunStep(alone.program, alone.arguments, QStringLiteral("LibreOffice"));
    }
    const QString pdf = QDir(work.path()).filePath(QStringLiteral("slides.pdf"));
    if (!step.ok)
        return fail(step.detail);
    if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0)
        return fail(QStringLiteral("LibreOffice could not read it as a presentation."));

    // Pages at the screen's height; a slide wider than the screen's proportions is brought down to its width.
    const QString prefix = QDir(work.path()).filePath(QStringLiteral("page"));
    step = RunStep(pdfToPng,
                   {QStringLiteral("-png"), QStringLiteral("-scale-to-x"), QStringLiteral("-1"), QStringLiteral("-scale-to-y"),
                    QString::number(kScreenHeight), pdf, prefix},
                   QStringLiteral("pdftoppm"));
    if (!step.ok)
        return fail(step.detail);
    std::map<int, QString> pages;
    static const QRegularExpression pageName(QStringLiteral("^page-(\\d+)\\.png$"));
    for (const QString &name : QDir(work.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files)) {
        const QRegularExpressionMatch m = pageName.match(name);
        if (m.hasMatch())
            pages[m.captured(1).toInt()] = QDir(work.path()).filePath(name);
    }
    if (pages.empty())
        return fail(QStringLiteral("it holds no slide."));
    const std::vector<int> slideNumbers = SlideNumbersOfPages(int(pages.size()), HiddenSlides(presentationPath));
    size_t index = 0;
    for (const auto &[pageNumber, path] : pages) {
        const int number = slideNumbers[index++];
        if (g_stopped)
            return fail(kStopped);
        QImage page(path);
        if (page.isNull())
            return fail(QStringLiteral("slide %1 could not be drawn.").arg(number));
        if (page.width() > kScreenWidth || page.height() > kScreenHeight)
            page = page.scaled(kScreenWidth, kScreenHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QString target = QDir(outputFolder).filePath(SlideFileName(number));
        m_written.append(target);
        if (!page.save(target, "PNG"))
            return fail(QStringLiteral("\"%1\" could not be written.").arg(target));
    }
    return true;
}
