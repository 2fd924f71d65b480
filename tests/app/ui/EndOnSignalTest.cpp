// The program ended from outside, as a desktop logout or kill ends it, and started again after a run that could
// not end in order: corvessa itself (and corvessa_selfcheck, corvessa with a slide import or a save run in it) in
// a process of its own, under the offscreen platform, with its own temporary and per-user folders.
#include "app/ui/selfcheck/SaveRun.h"
#include "document/ComponentInsertion.h"
#include "document/CorvessaDoc.h"
#include "document/EditorHooks.h"
#include "model/ComponentTextbox.h"
#include "model/CorvPage.h"
#include "platform/CorvContext.h"
#include "platform/RecordingPrompt.h"
#include "support/AsCommand.h"
#include "support/CompoundFileFixture.h"
#include "support/HelperRuns.h"
#include "support/TempTree.h"
#include "support/TextPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kDeck = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/pptx/three slides.pptx");

// What /proc tells of a process: its state letter, parent and group; nothing when there is no such process.
struct ProcessFacts {
    char state = 0;
    pid_t parent = 0;
    pid_t group = 0;
};

std::optional<ProcessFacts> FactsOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> fields = close < 0 ? QList<QByteArray>() : line.mid(close + 2).split(' ');
    if (fields.size() < 3 || fields[0].isEmpty())
        return std::nullopt;
    return ProcessFacts{fields[0][0], pid_t(fields[1].toInt()), pid_t(fields[2].toInt())};
}

bool Runs(pid_t pid)
{
    const std::optional<ProcessFacts> facts = FactsOf(pid);
    return facts && facts->state != 'Z';
}

std::vector<pid_t> AllProcesses()
{
    std::vector<pid_t> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (number)
            pids.push_back(pid_t(pid));
    }
    return pids;
}

// The processes that still run in the group.
std::set<pid_t> GroupMembers(pid_t group)
{
    std::set<pid_t> members;
    for (const pid_t pid : AllProcesses())
        if (const std::optional<ProcessFacts> facts = FactsOf(pid); facts && facts->group == group && facts->state != 'Z')
            members.insert(pid);
    return members;
}

bool WaitFor(const std::function<bool()> &condition, int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// One run of a program of the build folder, its output in a file, its own per-user and temporary folders.
class ProgramRun
{
public:
    ProgramRun(const TempTree &tree, const QString &tmp, const QString &program, const QStringList &variables)
        : m_output(tree / "output.txt")
    {
        QDir().mkpath(tree / "home");
        QDir().mkpath(tree / "config");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", tree / "home");
        environment.insert("XDG_CONFIG_HOME", tree / "config");
        environment.insert("TMPDIR", tmp);
        environment.remove("CORVESSA_UI_SELFTEST");
        for (const QString &variable : variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        std::vector<QByteArray> strings;
        for (const QString &entry : environment.toStringList())
            strings.push_back(entry.toLocal8Bit());
        const QByteArray path = QFile::encodeName(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/") + program);
        const QByteArray output = QFile::encodeName(m_output);
        m_pid = ::fork();
        if (m_pid == 0) {
            // As a terminal starts it: a test run in the background of a shell without job control ignores
            // Ctrl+C, a test runner may ignore SIGPIPE, and a program started so keeps ignoring them.
            for (const int signal : {SIGINT, SIGHUP, SIGTERM, SIGQUIT, SIGPIPE})
                ::signal(signal, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            const int fd = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            std::vector<char *> env;
            for (QByteArray &s : strings)
                env.push_back(s.data());
            env.push_back(nullptr);
            char *argv[] = {const_cast<char *>(path.constData()), nullptr};
            ::execve(path.constData(), argv, env.data());
            ::_exit(127);
        }
    }
    ~ProgramRun()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    pid_t Pid() const { return m_pid; }
    QString Output() const { return QString::fromLocal8Bit(TempTree::ReadAll(m_output)); }
    // The status once the program ended within the time; nothing while it runs.
    std::optional<int> Ended(int ms)
    {
        WaitFor([this] {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = status;
            return m_status.has_value();
        }, ms);
        return m_status;
    }

private:
    QString m_output;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

QStringList Left(const QString &tmp, const char *pattern)
{
    return QDir(tmp).entryList({QLatin1String(pattern)}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// Whether the programs a test runs are there: those of the build folder and those it finds on the search path
// (LibreOffice, pdftoppm). A missing one fails the test, which would otherwise check nothing.
::testing::AssertionResult ProgramsThere(const QStringList &built, const QStringList &installed = {})
{
    QStringList missing;
    for (const QString &name : built)
        if (!QFileInfo(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/") + name).isExecutable())
            missing << name + QStringLiteral(" (not built)");
    for (const QString &name : installed)
        if (QStandardPaths::findExecutable(name).isEmpty())
            missing << name + QStringLiteral(" (not installed)");
    if (missing.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing: " << missing.join(QStringLiteral(", ")).toStdString();
}

// The processes the program started, and those they started, that run now.
std::set<pid_t> Descendants(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    for (const pid_t pid : AllProcesses())
        if (const std::optional<ProcessFacts> facts = FactsOf(pid); facts && facts->state != 'Z')
            children.emplace(facts->parent, pid);
    std::vector<pid_t> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        const auto [from, to] = children.equal_range(tree[i]);
        for (auto it = from; it != to; ++it)
            tree.push_back(it->second);
    }
    return std::set<pid_t>(tree.begin() + 1, tree.end());
}

QByteArray NameOf(pid_t pid)
{
    return TempTree::ReadAll(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed();
}

// A project of many screens, each with a text box, that asks nothing when it is published.
QString WriteProject(const TempTree &tree, const QString &relative, int screens)
{
    CRecordingPrompt prompt;
    CCorvContext context;
    context.prompt = &prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    doc.MutableSettings().CourseName = QStringLiteral("Signals");
    doc.MutableSettings().WarnInteractTooLow = 0;
    for (int i = 1; i <= screens; ++i) {
        CCorvPage *screen = doc.AddScreen(std::make_unique<CCorvPage>(
            doc.TakeNextScreenNumber(), QStringLiteral("Screen %1").arg(i), "", "", 0, QString::number(i), pt_document, 0));
        CScreenHooks hooks(screen);
        CComponentInsertion insertion(doc, hooks);
        insertion.InsertTextBox()->GetRichText().ReplaceAll(QStringLiteral("The words of screen %1.").arg(i));
    }
    const QString path = tree / relative;
    QDir().mkpath(QFileInfo(path).path());
    const CStatus saved = AsCommand::Save(doc, path);
    EXPECT_TRUE(saved) << saved.Error().toStdString();
    return path;
}

// The title of the first screen of the project as it reads from its file.
QString FirstTitleOnDisk(const QString &path)
{
    CRecordingPrompt prompt;
    CCorvContext context;
    context.prompt = &prompt;
    CCorvessaDoc doc(context);
    if (!AsCommand::Open(doc, path) || doc.MainScreens().empty())
        return QStringLiteral("(not read)");
    return doc.MainScreens().front()->GetTitle();
}

} // namespace

// Guards the slides' folders a run ended by a signal or killed left in the temporary folder, which no later run
// removed: corvessa removes at start the folders of slides, of helpers and of conversions (a copy of the author's
// document) that name a process which has ended, and leaves that of a process that runs.
TEST(EndOnSignal, StartRemovesTheFoldersOfEndedRuns)
{
    ASSERT_TRUE(ProgramsThere({"corvessa"}));
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const pid_t self = ::getpid();
    tree.Write(QStringLiteral("tmp/corvessa-slides-%1-a1B2c3/Slide1.png").arg(ended), "png");
    tree.Write(QStringLiteral("tmp/corvessa-helper-%1-d4E5f6/user/profile.xcu").arg(ended), "xml");
    tree.Write(QStringLiteral("tmp/corvessa-convert-%1-j1K2l3/document.doc").arg(ended), "the author's words");
    tree.Write(QStringLiteral("tmp/corvessa-slides-%1-g7H8i9/Slide1.png").arg(self), "png");

    ProgramRun run(tree, tmp, "corvessa", {"CORVESSA_REPORT_IDLE=1"});
    const std::optional<int> status = run.Ended(120000);
    ASSERT_TRUE(status) << "corvessa did not end:\n" << run.Output().toStdString();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << run.Output().toStdString();
    EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList{QStringLiteral("corvessa-slides-%1-g7H8i9").arg(self)});
}

// Guards the program ended by SIGTERM during a pictures import (a desktop logout): it died at once, leaving the
// slides' folder in the temporary folder and the import's helpers (the slide program and the office it runs)
// running on. It ends as on Exit, asking nothing and saving nothing: the helpers end, and the slides' and the
// helpers' folders go; the program dies by the signal, as whoever sent it expects.
TEST(EndOnSignal, TerminatedDuringAPicturesImport)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck", "pictoslate"}, {"soffice", "pdftoppm"}));
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    ProgramRun run(tree, tmp, "corvessa_selfcheck", {"CORVESSA_SELFCHECK_IMPORT=" + kDeck});
    // The slide program runs, a child of the program in a group of its own with the slides' folder made for it,
    // and the office it draws the slides with has started.
    pid_t helper = 0;
    std::set<pid_t> helpers;
    const bool running = WaitFor([&] {
        for (const pid_t pid : AllProcesses())
            if (const std::optional<ProcessFacts> facts = FactsOf(pid);
                facts && facts->parent == run.Pid() && facts->group == pid && facts->state != 'Z')
                helper = pid;
        helpers = helper > 0 ? GroupMembers(helper) : std::set<pid_t>();
        const bool office = std::any_of(helpers.begin(), helpers.end(), [](pid_t pid) {
            return TempTree::ReadAll(QStringLiteral("/proc/%1/comm").arg(pid)).startsWith("soffice.bin");
        });
        return office && !Left(tmp, "corvessa-slides-*").isEmpty();
    }, 120000);
    ASSERT_TRUE(running) << "the slide program and its office did not run:\n" << run.Output().toStdString();
    ASSERT_GE(helpers.size(), 2u);
    EXPECT_EQ(Left(tmp, "corvessa-helper-*").size(), 1);

    ASSERT_EQ(::kill(run.Pid(), SIGTERM), 0);
    const std::optional<int> status = run.Ended(30000);
    ASSERT_TRUE(status) << "corvessa did not end on SIGTERM:\n" << run.Output().toStdString();
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_FALSE(run.Output().contains("imported")) << run.Output().toStdString();
    std::set<pid_t> still;
    for (const pid_t pid : helpers)
        if (Runs(pid))
            still.insert(pid);
    EXPECT_TRUE(still.empty()) << still.size() << " of the import's " << helpers.size() << " helpers run on";
    EXPECT_TRUE(GroupMembers(helper).empty());
    EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList()) << "left in the temporary folder";
    for (const pid_t pid : GroupMembers(helper))
        ::kill(pid, SIGKILL);
}

// Guards the slides' folder after SIGHUP (a closed terminal) or SIGINT (Ctrl+C in the terminal, which ended the
// program on the spot) once an import has ended: the program ends as on Exit, and the folder that holds the
// imported pictures goes with it.
TEST(EndOnSignal, HangUpOrInterruptAfterAPicturesImport)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck", "pictoslate"}, {"soffice", "pdftoppm"}));
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        TempTree tree;
        const QString tmp = tree.MakeFolder("tmp");
        ProgramRun run(tree, tmp, "corvessa_selfcheck", {"CORVESSA_SELFCHECK_IMPORT=" + kDeck});
        ASSERT_TRUE(WaitFor([&] { return run.Output().contains("imported "); }, 180000))
            << "the import did not end:\n" << run.Output().toStdString();
        ASSERT_EQ(Left(tmp, "corvessa-slides-*").size(), 1) << run.Output().toStdString();
        EXPECT_FALSE(run.Output().contains("imported 0 screens")) << run.Output().toStdString();

        ASSERT_EQ(::kill(run.Pid(), signal), 0);
        const std::optional<int> status = run.Ended(30000);
        ASSERT_TRUE(status) << "corvessa did not end on the signal:\n" << run.Output().toStdString();
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << "status " << *status;
        EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList()) << "left in the temporary folder";
    }
}

// Guards a signal to end (a logout) during a save the author started: the program ended at once from inside the
// progress window's events, keeping the old file whole but losing the changes being saved; the same in the save
// before a publish, and with Ctrl+C in the terminal, which ended the program on the spot. The signal now waits
// for the work: the program takes it in while the progress window shows a screen being saved, the save (and the
// publish after it) goes on to its end, and the program then ends by the signal as before, asking nothing; the
// file read again holds the change, and the publish wrote its course.
TEST(EndOnSignal, SignalDuringASaveWaitsForTheSave)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck"}));
    struct Case {
        const char *name;
        const char *by;
        int signal;
    };
    const Case cases[] = {{"Ctrl+S", "save", SIGTERM},
                          {"the save before a publish", "publish", SIGHUP},
                          {"Ctrl+S, then Ctrl+C in the terminal", "save", SIGINT}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        const QString tmp = tree.MakeFolder("tmp");
        const QString project = WriteProject(tree, "course/Signals.kvx", 200);
        const QString signalled = tree / "signalled";
        ProgramRun run(tree, tmp, "corvessa_selfcheck",
                       {QStringLiteral("%1=%2").arg(CorvSaveRun::kVariable, project),
                        QStringLiteral("CORVESSA_SELFCHECK_SAVE_BY=") + c.by,
                        QStringLiteral("CORVESSA_SELFCHECK_SIGNALLED=") + signalled});
        ASSERT_TRUE(WaitFor([&] { return run.Output().contains("saving\n") || run.Ended(0); }, 120000))
            << "the save did not start:\n" << run.Output().toStdString();
        ASSERT_FALSE(run.Ended(0)) << run.Output().toStdString();
        ASSERT_EQ(::kill(run.Pid(), c.signal), 0);
        tree.Write("signalled", "sent");
        const std::optional<int> status = run.Ended(120000);
        ASSERT_TRUE(status) << "corvessa did not end:\n" << run.Output().toStdString();
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal) << "status " << *status;
        const QString output = run.Output();
        EXPECT_TRUE(output.contains("the signal waits for the work")) << output.toStdString();
        // It ended as the work did, nothing put to the author who is leaving, and nothing after.
        EXPECT_FALSE(output.contains("answered:")) << output.toStdString();
        EXPECT_FALSE(output.contains("the command returned")) << output.toStdString();
        EXPECT_EQ(FirstTitleOnDisk(project), QLatin1String(CorvSaveRun::kChangedTitle));
        if (QLatin1String(c.by) == QLatin1String("publish")) {
            EXPECT_TRUE(QFileInfo::exists(tree / "course/Signals Published files/Standalone/index.htm"))
                << output.toStdString() << "course folder: "
                << QDir(tree / "course").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ").toStdString();
        }
        EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList()) << "left in the temporary folder";
    }
}

// Guards a signal to end while a publish waits for the author: a read-only project is saved under a name the
// author gives first, and a logout while that file dialog showed waited, held by the publish, for as long as the
// dialog stayed open (and, a name given, went on to save and publish). The dialog is the author's to answer, as
// a message box is: the program ends by the signal there, having written nothing.
TEST(EndOnSignal, SignalWhileAPublishAsksForANameEndsThere)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck"}));
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const QString project = WriteProject(tree, "course/Signals.kvx", 3);
    ASSERT_TRUE(QFile::setPermissions(project, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ProgramRun run(tree, tmp, "corvessa_selfcheck",
                   {QStringLiteral("%1=%2").arg(CorvSaveRun::kVariable, project),
                    QStringLiteral("CORVESSA_SELFCHECK_SAVE_BY=publish")});
    ASSERT_TRUE(WaitFor([&] { return run.Output().contains("asked for a name\n") || run.Ended(0); }, 120000))
        << "no name was asked for:\n" << run.Output().toStdString();
    ASSERT_FALSE(run.Ended(0)) << run.Output().toStdString();
    ASSERT_EQ(::kill(run.Pid(), SIGTERM), 0);
    const std::optional<int> status = run.Ended(30000);
    ASSERT_TRUE(status) << "corvessa did not end while asking for a name:\n" << run.Output().toStdString();
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_FALSE(run.Output().contains("the command returned")) << run.Output().toStdString();
    EXPECT_EQ(FirstTitleOnDisk(project), QStringLiteral("Screen 1"));
    EXPECT_FALSE(QFileInfo::exists(tree / "course/Signals Published files")) << run.Output().toStdString();
    EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList()) << "left in the temporary folder";
}

// Guards a signal to end while LibreOffice converts a .doc: the conversion's folder, which holds a copy of the
// author's document and the office's profile, stayed in the temporary folder for good (its name told no process,
// so no later start removed it). A stand-in office that never ends: the program ends by the signal, the office
// with it, and nothing of the conversion is left.
TEST(EndOnSignal, SignalDuringAConversionLeavesNoFolder)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck"}));
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const QString doc = tree.Write("old notes.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString pids = tree / "office.pid";
    tree.Write("bin/soffice", ("#!/bin/sh\necho $$ >> '" + pids + "'\nsleep 600 &\necho $! >> '" + pids + "'\nwait\n").toUtf8());
    QFile::setPermissions(tree / "bin/soffice", QFile::permissions(tree / "bin/soffice") | QFile::ExeOwner);
    ProgramRun run(tree, tmp, "corvessa_selfcheck",
                   {"CORVESSA_SELFCHECK_IMPORT=" + doc, "PATH=" + tree / "bin" + ":" + qEnvironmentVariable("PATH")});
    const bool converting = WaitFor([&] {
        return TempTree::ReadAll(pids).count('\n') == 2 && !Left(tmp, "corvessa-convert-*").isEmpty();
    }, 120000);
    ASSERT_TRUE(converting) << "the conversion did not run:\n" << run.Output().toStdString();
    const QList<QByteArray> office = TempTree::ReadAll(pids).trimmed().split('\n');

    ASSERT_EQ(::kill(run.Pid(), SIGTERM), 0);
    const std::optional<int> status = run.Ended(30000);
    ASSERT_TRUE(status) << "corvessa did not end on SIGTERM:\n" << run.Output().toStdString();
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList()) << "left in the temporary folder";
    for (const QByteArray &pid : office) {
        EXPECT_FALSE(Runs(pid_t(pid.toInt()))) << "the office runs on";
        if (Runs(pid_t(pid.toInt())))
            ::kill(pid_t(pid.toInt()), SIGKILL);
    }
}

// Guards the helpers of an import after the program was killed outright (kill -9): the slide program and
// LibreOffice ran on for the rest of the import, writing into the dead run's folders. Each helper now ends with
// the program that started it, and passes that on: the slide program ends the office it runs, LibreOffice's
// launcher the office process it runs itself, and the program's keeper ends whatever is left of each helper's
// group (a launcher asked to end just as it started the office may hang). The office here is the real one, kept
// running as a server (it would never end by itself), started by the slide program of a pictures import and by
// the conversion of a .doc.
TEST(EndOnSignal, HelpersEndWhenTheProgramIsKilled)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck", "pictoslate"}, {"soffice"}));
    TempTree tree;
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString doc = tree.Write("old notes.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    struct Case {
        const char *name;
        QString source;
        QByteArray starter; // the helper that starts the office, as the system names it
    };
    const Case cases[] = {{"pictures import", kDeck, "pictoslate"}, {".doc conversion", doc, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name).replace(u' ', u'-').remove(u'.');
        const QString tmp = tree.MakeFolder("tmp-" + name);
        // Whatever it is asked to do, the office runs as a server, with a profile of its own.
        tree.Write("bin/soffice", QStringLiteral("#!/bin/sh\nexec '%1' '-env:UserInstallation=file://%2' --headless "
                                                 "--norestore '--accept=pipe,name=corvessa-kill-test-%3-%4;urp;'\n")
                                      .arg(office, tree / ("profile-" + name))
                                      .arg(::getpid())
                                      .arg(name)
                                      .toUtf8());
        QFile::setPermissions(tree / "bin/soffice", QFile::permissions(tree / "bin/soffice") | QFile::ExeOwner);
        ProgramRun run(tree, tmp, "corvessa_selfcheck",
                       {"CORVESSA_SELFCHECK_IMPORT=" + c.source, "PATH=" + tree / "bin" + ":" + qEnvironmentVariable("PATH")});
        std::set<pid_t> helpers;
        const bool running = WaitFor([&] {
            helpers = Descendants(run.Pid());
            bool officeRuns = false;
            bool starterRuns = c.starter.isEmpty();
            for (const pid_t pid : helpers) {
                officeRuns = officeRuns || NameOf(pid) == "soffice.bin";
                starterRuns = starterRuns || NameOf(pid) == c.starter;
            }
            return officeRuns && starterRuns;
        }, 120000);
        ASSERT_TRUE(running) << "the office did not run:\n" << run.Output().toStdString();

        // The helpers' own process groups hold whatever they started, an office started again by its launcher
        // included; the program's keeper, a copy of the program in the program's group, ends once it has ended
        // them.
        const std::optional<ProcessFacts> programFacts = FactsOf(run.Pid());
        ASSERT_TRUE(programFacts);
        std::set<pid_t> groups;
        std::set<pid_t> inTheProgramsGroup;
        for (const pid_t pid : helpers)
            if (const std::optional<ProcessFacts> facts = FactsOf(pid); facts && facts->group != programFacts->group)
                groups.insert(facts->group);
            else if (facts)
                inTheProgramsGroup.insert(pid);
        ASSERT_FALSE(groups.empty());
        ASSERT_EQ(::kill(run.Pid(), SIGKILL), 0);
        ASSERT_TRUE(run.Ended(30000));
        QElapsedTimer clock;
        clock.start();
        const bool helpersEnded = WaitFor([&] {
            return std::all_of(groups.begin(), groups.end(), [](pid_t group) { return GroupMembers(group).empty(); });
        }, 60000);
        const qint64 helpersMs = clock.elapsed();
        const bool keeperEnded =
            WaitFor([&] { return std::none_of(inTheProgramsGroup.begin(), inTheProgramsGroup.end(), Runs); }, 60000);
        std::printf("[ %s ] the helpers ended %lld ms after the kill, the keeper %lld ms\n", c.name,
                    (long long)helpersMs, (long long)clock.elapsed());
        QStringList still;
        for (const pid_t group : groups)
            for (const pid_t pid : GroupMembers(group)) {
                still << QString::fromLatin1(NameOf(pid));
                ::kill(pid, SIGKILL);
            }
        for (const pid_t pid : inTheProgramsGroup)
            if (Runs(pid)) {
                still << QString::fromLatin1(NameOf(pid));
                ::kill(pid, SIGKILL);
            }
        EXPECT_TRUE(helpersEnded && keeperEnded) << "run on: " << still.join(QStringLiteral(", ")).toStdString();
    }
}

// Guards the program against the loss of its helpers' keeper: killed outright (kill -9 on what looked like a
// stray second copy of the program, or the out-of-memory killer), the keeper left the program to end by SIGPIPE,
// without a word, at its next helper's start, losing the author's work. The keeper goes by a name of its own; gone,
// it is no longer written to: the program lives on, its helper runs, and the helper still ends with the program.
TEST(EndOnSignal, ProgramLivesOnWhenItsKeeperIsKilled)
{
    ASSERT_TRUE(ProgramsThere({"corvessa_selfcheck"}));
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const QString doc = tree.Write("old notes.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString pids = tree / "office.pid";
    // A stand-in office that converts nothing and runs until it is ended.
    HelperRuns::WriteProgram(tree, "bin/soffice", ("echo $$ >> '" + pids + "'\nexec sleep 600\n").toUtf8());
    const QString go = tree / "go";
    ProgramRun run(tree, tmp, "corvessa_selfcheck",
                   {"CORVESSA_SELFCHECK_IMPORT=" + doc, "CORVESSA_SELFCHECK_IMPORT_WHEN=" + go,
                    "PATH=" + tree / "bin" + ":" + qEnvironmentVariable("PATH")});

    // The keeper: the program's child, named so in the process lists, on its command line too.
    pid_t keeper = 0;
    const bool started = WaitFor([&] {
        for (const pid_t pid : AllProcesses())
            if (const std::optional<ProcessFacts> facts = FactsOf(pid); facts && facts->parent == run.Pid())
                keeper = pid;
        return keeper > 0 || run.Ended(0);
    }, 120000);
    ASSERT_TRUE(started && keeper > 0) << "no keeper:\n" << run.Output().toStdString();
    // A program that ignores SIGPIPE (as its starter did, should the test runner ignore it) could not die by it
    // here, and the test would pass whatever the keeper did.
    EXPECT_FALSE(HelperRuns::IgnoresSignal(run.Pid(), SIGPIPE)) << "the program ignores SIGPIPE";
    // It names itself as it starts, its command line last.
    const QString commandLine = QStringLiteral("/proc/%1/cmdline").arg(keeper);
    WaitFor([&] { return TempTree::ReadAll(commandLine).startsWith("corvessa-keeper"); }, 30000);
    EXPECT_EQ(NameOf(keeper), "corvessa-keeper");
    EXPECT_TRUE(TempTree::ReadAll(commandLine).startsWith("corvessa-keeper"))
        << TempTree::ReadAll(commandLine).toStdString();
    EXPECT_EQ(NameOf(run.Pid()), "corvessa_selfch") << "the program's own name changed";
    ASSERT_EQ(::kill(keeper, SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return !Runs(keeper); }, 30000));

    // The import starts the office through the program's own path, and the program lives on.
    tree.Write("go", "go");
    const bool converting = WaitFor([&] { return !TempTree::ReadAll(pids).isEmpty() || run.Ended(0); }, 120000);
    ASSERT_TRUE(converting) << "the conversion did not start:\n" << run.Output().toStdString();
    if (const std::optional<int> status = run.Ended(1000)) {
        FAIL() << "corvessa ended " << (WIFSIGNALED(*status) ? "by signal " : "with status ")
               << (WIFSIGNALED(*status) ? WTERMSIG(*status) : WEXITSTATUS(*status)) << " as its helper started:\n"
               << run.Output().toStdString();
    }
    const pid_t office = pid_t(TempTree::ReadAll(pids).trimmed().toInt());
    ASSERT_GT(office, 0);
    EXPECT_TRUE(Runs(office));
    EXPECT_EQ(Left(tmp, "corvessa-convert-*").size(), 1);

    // Killed outright in its turn, the program takes its helper with it, keeper or none.
    ASSERT_EQ(::kill(run.Pid(), SIGKILL), 0);
    ASSERT_TRUE(run.Ended(30000));
    const bool officeEnded = WaitFor([&] { return !Runs(office); }, 30000);
    if (!officeEnded)
        ::kill(office, SIGKILL);
    EXPECT_TRUE(officeEnded) << "the helper outlived the program";
}
