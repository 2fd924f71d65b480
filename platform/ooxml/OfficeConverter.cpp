#include "platform/ooxml/OfficeConverter.h"

#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/OfficeCommand.h"

#include "platform/SessionFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// What LibreOffice said, without its chatter about Java.
QString Said(const CProcessResult &result)
{
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(result.standardError).split(u'\n', Qt::SkipEmptyParts))
        if (!line.contains(QLatin1String("javaldx")))
            lines << line.trimmed();
    return lines.join(u' ');
}

} // namespace

COfficeConverter::COfficeConverter()
    : m_runner([](const QString &program, const QStringList &arguments) {
          // LibreOffice's launcher runs the office as a process of its own: the time limit ends both.
          return CProcessRunner::RunHelper(program, arguments);
      })
{
}

COfficeConverter::~COfficeConverter()
{
    CSessionFolders::Remove(m_folder);
}

bool COfficeConverter::IsOlderBinaryFormat(const QString &path)
{
    return CCompoundFile::HasSignature(path) && !CCompoundFile::IsEncryptedPackage(path);
}

bool COfficeConverter::HoldsStream(const QString &path, const QString &stream)
{
    const std::optional<QStringList> names = CCompoundFile::StreamNames(path);
    return names && names->contains(stream, Qt::CaseInsensitive);
}

COfficeConverter::Result COfficeConverter::Convert(const QString &path, const QString &format)
{
    const auto fail = [](const QString &reason) { return Result{Outcome::failed, QString(), reason, QString()}; };
    CSessionFolders::Remove(m_folder);
    m_folder = CSessionFolders::Make(QLatin1String(kConversionFolders));
    if (m_folder.isEmpty())
        return fail(QStringLiteral("no temporary folder could be made"));
    const QDir folder(m_folder);
    // LibreOffice names its output after its input: a fixed name keeps odd file names (a leading "-", a
    // name its command line would take for an option) out of its way. The extension is the older format's.
    const QString older = format.endsWith(u'x') ? format.chopped(1) : format;
    const QString copy = folder.filePath(QStringLiteral("document.") + older);
    if (!QFile::copy(path, copy))
        return fail(QStringLiteral("it could not be read"));
    const QString out = folder.filePath(QStringLiteral("out"));
    const COfficeCommand command =
        COfficeCommand::Make(m_program, folder.filePath(QStringLiteral("profile")),
                             {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                              format, QStringLiteral("--outdir"), out, copy});
    if (command.status == COfficeCommand::Status::notFound)
        return Result{Outcome::unavailable, QString(),
                      QStringLiteral("LibreOffice (%1) could not be started").arg(m_program), QString()};
    if (command.status == COfficeCommand::Status::noProfile)
        return fail(QStringLiteral("no profile could be made for LibreOffice"));
    CProcessResult run = m_runner(command.program, command.arguments);
    QString notice;
    if (command.IsolationFailed(run)) {
        // The office never ran: it runs again with its profile alone, as where no namespace is allowed.
        notice = command.IsolationFailure(run);
        COfficeCommand::Say(notice);
        const COfficeCommand alone = command.WithProfileAlone();
        run = m_runner(alone.program, alone.arguments);
    }
    Result result = Judged(run, QDir(out).filePath(QStringLiteral("document.") + format));
    result.notice = notice;
    return result;
}

COfficeConverter::Result COfficeConverter::Judged(const CProcessResult &run, const QString &converted) const
{
    const auto fail = [](const QString &reason) { return Result{Outcome::failed, QString(), reason, QString()}; };
    if (run.cancelled)
        return Result{Outcome::cancelled, QString(), QString(), QString()};
    if (!run.started)
        return Result{Outcome::unavailable, QString(),
                      QStringLiteral("LibreOffice (%1) could not be started").arg(m_program), QString()};
    if (run.timedOut)
        return fail(QStringLiteral("LibreOffice did not finish in %1").arg(CProcessRunner::HelperTimeLimitText()));
    if (run.crashed || run.exitCode != 0) {
        const QString said = Said(run);
        return fail(QStringLiteral("LibreOffice ended with status %1%2")
                        .arg(run.exitCode)
                        .arg(said.isEmpty() ? QString() : QStringLiteral(" (") + said + u')'));
    }
    // LibreOffice ends with status 0 also when it could not load the document: only its output tells.
    if (QFileInfo(converted).size() <= 0)
        return fail(QStringLiteral("LibreOffice could not read it; it may be damaged"));
    return Result{Outcome::converted, converted, QString(), QString()};
}
