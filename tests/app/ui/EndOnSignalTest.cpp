// The program ended from outside, as a desktop logout or kill ends it, and started again after a run that could
// not end in order: corvessa itself (and corvessa_selfcheck, corvessa with a slide import run in it) in a process
// of its own, under the offscreen platform, with its own temporary and per-user folders.
#include "support/TempTree.h"
#include "support/TextPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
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

bool ProgramsBuilt()
{
    return QFileInfo(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/corvessa")).isExecutable()
           && QFileInfo(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/corvessa_selfcheck")).isExecutable();
}

} // namespace

// Guards the slides' folders a run ended by a signal or killed left in the temporary folder, which no later run
// removed: corvessa removes at start the folders of slides and of helpers that name a process which has ended,
// and leaves that of a process that runs.
TEST(EndOnSignal, StartRemovesTheFoldersOfEndedRuns)
{
    if (!ProgramsBuilt())
        GTEST_SKIP() << "corvessa is not built";
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const pid_t self = ::getpid();
    tree.Write(QStringLiteral("tmp/corvessa-slides-%1-a1B2c3/Slide1.png").arg(ended), "png");
    tree.Write(QStringLiteral("tmp/corvessa-helper-%1-d4E5f6/user/profile.xcu").arg(ended), "xml");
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
    if (!ProgramsBuilt())
        GTEST_SKIP() << "corvessa is not built";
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

// Guards the slides' folder after SIGHUP (a closed terminal) once an import has ended: the program ends as on
// Exit, and the folder that holds the imported pictures goes with it.
TEST(EndOnSignal, HangUpAfterAPicturesImport)
{
    if (!ProgramsBuilt())
        GTEST_SKIP() << "corvessa is not built";
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    ProgramRun run(tree, tmp, "corvessa_selfcheck", {"CORVESSA_SELFCHECK_IMPORT=" + kDeck});
    ASSERT_TRUE(WaitFor([&] { return run.Output().contains("imported "); }, 180000))
        << "the import did not end:\n" << run.Output().toStdString();
    ASSERT_EQ(Left(tmp, "corvessa-slides-*").size(), 1) << run.Output().toStdString();
    EXPECT_FALSE(run.Output().contains("imported 0 screens")) << run.Output().toStdString();

    ASSERT_EQ(::kill(run.Pid(), SIGHUP), 0);
    const std::optional<int> status = run.Ended(30000);
    ASSERT_TRUE(status) << "corvessa did not end on SIGHUP:\n" << run.Output().toStdString();
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << "status " << *status;
    EXPECT_EQ(Left(tmp, "corvessa-*"), QStringList()) << "left in the temporary folder";
}
