#pragma once

#include <QString>
#include <QStringList>

struct CProcessResult;

// The command line of a headless LibreOffice run on a document from elsewhere, which must fetch nothing that
// the document names (linked pictures, hyperlinks, linked objects): the office gets a profile of the run's own
// whose settings leave it no way onto the network (no web, file-transfer or content-management providers,
// links of untrusted documents blocked, links never updated, no macros), and, where the system allows one, a
// network namespace of its own, which has no interface at all. The profile holds on its own where namespaces
// are not allowed (a container may forbid them).
class COfficeCommand
{
public:
    enum class Status
    {
        ready,     // program and arguments are the command to run
        notFound,  // the office program is not there (LibreOffice is not installed)
        noProfile, // the profile's settings could not be written
    };
    Status status = Status::notFound;
    QString program;
    QStringList arguments;
    // Whether the command runs the office in a network namespace of its own.
    bool isolated = false;

    // office: a program name on the search path, or a path. profileFolder: the run's own profile, made here.
    // officeArguments: what follows the profile on the office's command line.
    static COfficeCommand Make(const QString &office, const QString &profileFolder, const QStringList &officeArguments);

    // The program and its leading arguments that run a command in a network namespace of its own, as this
    // system allows it ("unshare", with or without a user namespace); empty where it allows none.
    static QStringList NetworkNamespacePrefix();
    // Whether a run of this command ended before the office started, because its network namespace could not
    // be made: the system allowed one when asked, but not at the run (a limit on namespaces reached meanwhile).
    bool IsolationFailed(const CProcessResult &run) const;
    // What is said of such a run: that the isolation failed, why, and that the office runs with its profile alone.
    QString IsolationFailure(const CProcessResult &run) const;
    // The same command without the network namespace: the profile alone keeps the office off the network, as
    // where the system allows no namespace.
    COfficeCommand WithProfileAlone() const;
    // Says it on standard error, under the program's name: there the administrator finds why the office ran
    // without its namespace, where the author's work goes on as before.
    static void Say(const QString &text);

    // Writes the profile's settings into the folder; false when they cannot be written.
    static bool WriteProfile(const QString &profileFolder);

private:
    QString m_office;        // the office program itself
    QStringList m_officeLine; // its arguments
};
