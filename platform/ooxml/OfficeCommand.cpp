#include "platform/ooxml/OfficeCommand.h"

#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace {

// The content providers through which the office reaches other machines: web (plain and secure, under each
// of their schemes), file transfer and content-management servers. Without them a URL in a document leads
// nowhere; files on this machine stay readable.
constexpr const char *kNetworkProviders[] = {"Provider3",   "Provider4",   "Provider4a", "Provider6",
                                              "Provider12",  "Provider12a", "Provider12b", "Provider43"};

struct Setting
{
    const char *path;
    const char *name;
    const char *value;
};

constexpr Setting kSettings[] = {
    // A document outside the trusted locations (none are set) loads no linked picture or object.
    {"/org.openoffice.Office.Common/Security/Scripting", "BlockUntrustedRefererLinks", "true"},
    // Nothing the document carries runs.
    {"/org.openoffice.Office.Common/Security/Scripting", "DisableMacrosExecution", "true"},
    {"/org.openoffice.Office.Common/Security/Scripting", "MacroSecurityLevel", "3"},
    // Links are never updated on loading (the text documents' "never" is 0, the spreadsheets' 1).
    {"/org.openoffice.Office.Writer/Content/Update", "Link", "0"},
    {"/org.openoffice.Office.Calc/Content/Update", "Link", "1"},
};

QByteArray ProfileSettings()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                     "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (const char *provider : kNetworkProviders)
        xml += QByteArray("<item oor:path=\"/org.openoffice.ucb.Configuration/ContentProviders/Local/SecondaryKeys/"
                          "Office/ProviderData\"><node oor:name=\"")
               + provider + "\" oor:op=\"remove\"/></item>\n";
    for (const Setting &s : kSettings)
        xml += QByteArray("<item oor:path=\"") + s.path + "\"><prop oor:name=\"" + s.name
               + "\" oor:op=\"fuse\"><value>" + s.value + "</value></prop></item>\n";
    return xml + "</oor:items>\n";
}

QString FindProgram(const QString &program)
{
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

bool COfficeCommand::WriteProfile(const QString &profileFolder)
{
    const QString user = QDir(profileFolder).filePath(QStringLiteral("user"));
    QFile file(QDir(user).filePath(QStringLiteral("registrymodifications.xcu")));
    const QByteArray settings = ProfileSettings();
    return QDir().mkpath(user) && file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size()
           && file.flush();
}

QStringList COfficeCommand::NetworkNamespacePrefix()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString probe = QStandardPaths::findExecutable(QStringLiteral("true"));
    if (unshare.isEmpty() || probe.isEmpty())
        return {};
    // The administrator may make a network namespace at once; anyone else only as the administrator of a user
    // namespace of their own, where the system allows those. Asked each time: it costs milliseconds beside the
    // office's seconds, and what is allowed may change.
    QList<QStringList> ways;
    if (geteuid() == 0)
        ways << QStringList{QStringLiteral("--net")};
    ways << QStringList{QStringLiteral("--map-root-user"), QStringLiteral("--net")};
    for (const QStringList &way : std::as_const(ways)) {
        if (CProcessRunner::Run(unshare, way + QStringList{QStringLiteral("--"), probe}, 10000).Succeeded())
            return QStringList{unshare} + way + QStringList{QStringLiteral("--")};
    }
    return {};
}

COfficeCommand COfficeCommand::Make(const QString &office, const QString &profileFolder,
                                    const QStringList &officeArguments)
{
    COfficeCommand command;
    const QString program = FindProgram(office);
    if (program.isEmpty())
        return command;
    if (!WriteProfile(profileFolder)) {
        command.status = Status::noProfile;
        return command;
    }
    const QStringList line = QStringList{QStringLiteral("-env:UserInstallation=")
                                         + QUrl::fromLocalFile(profileFolder).toString()}
                             + officeArguments;
    const QStringList prefix = NetworkNamespacePrefix();
    command.status = Status::ready;
    command.m_office = program;
    command.m_officeLine = line;
    if (prefix.isEmpty()) {
        command.program = program;
        command.arguments = line;
    } else {
        command.program = prefix.first();
        command.arguments = prefix.mid(1) + QStringList{program} + line;
        command.isolated = true;
    }
    return command;
}

namespace {

// The first line the run wrote to its standard error.
QString FirstErrorLine(const CProcessResult &run)
{
    for (const QString &line : QString::fromLocal8Bit(run.standardError).split(u'\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

} // namespace

bool COfficeCommand::IsolationFailed(const CProcessResult &run) const
{
    // The namespace program says why in its own name before anything of the office has run; the office
    // never writes under that name.
    return isolated && run.started && !run.timedOut && !run.cancelled && !run.crashed && run.exitCode != 0
           && FirstErrorLine(run).startsWith(QFileInfo(program).fileName() + QStringLiteral(": "));
}

QString COfficeCommand::IsolationFailure(const CProcessResult &run) const
{
    return QStringLiteral("LibreOffice could not be kept in a network namespace of its own (%1); it runs with "
                          "its profile's settings alone, which keep it off the network.")
        .arg(FirstErrorLine(run));
}

void COfficeCommand::Say(const QString &text)
{
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    const QByteArray line = ((program.isEmpty() ? QString() : program + QStringLiteral(": ")) + text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

COfficeCommand COfficeCommand::WithProfileAlone() const
{
    COfficeCommand command = *this;
    command.program = m_office;
    command.arguments = m_officeLine;
    command.isolated = false;
    return command;
}
