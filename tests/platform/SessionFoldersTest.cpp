#include "platform/ProcessRunner.h"
#include "platform/SessionFolders.h"
#include "support/HelperRuns.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

// Guards the slide pictures' folders kept for ever: a folder is made in the temporary folder (TMPDIR) under
// its template's name, keeps what is written in it until it is removed with all it holds (one, or all at
// once as the program ends), and a folder that was not made here is never removed.
TEST(SessionFolders, MadeInTheTemporaryFolderAndRemovedWhole)
{
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const HelperRuns::ScopedVariable temporary("TMPDIR", QFile::encodeName(tmp));
    CSessionFolders::RemoveAll();
    const QString a = CSessionFolders::Make(CSessionFolders::kSlides);
    const QString b = CSessionFolders::Make(CSessionFolders::kSlides);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    for (const QString &folder : {a, b}) {
        EXPECT_EQ(QFileInfo(folder).path(), tmp);
        // The name tells whose it is: "corvessa-slides-<process>-" and six characters.
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(
            QStringLiteral("corvessa-slides-%1-").arg(QCoreApplication::applicationPid())))
            << qPrintable(folder);
        EXPECT_EQ(QFileInfo(folder).fileName().size(), QStringLiteral("corvessa-slides-%1-XXXXXX").arg(QCoreApplication::applicationPid()).size());
        EXPECT_TRUE(QDir().mkpath(folder + "/sub"));
        QFile file(folder + "/sub/Slide1.png");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("png") == 3);
    }
    EXPECT_EQ(CSessionFolders::Count(), 2);
    const QString other = tree.MakeFolder("tmp/corvessa-slides-other");
    CSessionFolders::Remove(other);
    EXPECT_TRUE(QFileInfo::exists(other)) << "a folder not made here was removed";
    CSessionFolders::Remove(a);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b + "/sub/Slide1.png"));
    CSessionFolders::RemoveAll();
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_EQ(CSessionFolders::Count(), 0);
    EXPECT_EQ(HelperRuns::Left(tmp), QStringList{"corvessa-slides-other"});
}

// Run by the test below as a program of its own: makes a folder, writes in it, names it and ends without
// removing it.
TEST(SessionFolders, DISABLED_LeftForTheProgramsEnd)
{
    const QString folder = CSessionFolders::Make(CSessionFolders::kSlides);
    ASSERT_FALSE(folder.isEmpty());
    QFile file(folder + "/Slide1.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("png") == 3);
    std::printf("made %s\n", qPrintable(folder));
}

// Guards the folders a program leaves when it ends without removing them itself (a test program, a start
// that failed): they go as the program ends, with all they hold.
TEST(SessionFolders, GoneWhenTheProgramEnds)
{
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const HelperRuns::ScopedVariable temporary("TMPDIR", QFile::encodeName(tmp));
    const CProcessResult run = CProcessRunner::Run(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=SessionFolders.DISABLED_LeftForTheProgramsEnd"}, 60000);
    ASSERT_TRUE(run.Succeeded()) << run.standardOutput.toStdString() << run.standardError.toStdString();
    ASSERT_TRUE(run.standardOutput.contains("made " + QFile::encodeName(tmp) + "/corvessa-slides-"))
        << run.standardOutput.toStdString();
    // Qt may make a runtime folder of its own there; no slides' folder is left.
    EXPECT_EQ(QDir(tmp).entryList({"corvessa-slides-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_FALSE(HelperRuns::Left(tmp).join(' ').contains("Slide1.png"));
}

namespace {

// The number of a process that has ended: a child that ran and was reaped.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// Guards the folders a run ended by a signal or a crash left behind (no later run removed them): the folders of
// processes that have ended go, with all they hold, and nothing else: not the folder of a process that runs
// (whoever's it is), nor this process's own, nor a name without a process, nor a link named like a folder
// (nor what it or a link inside a folder leads to), nor a file, nor a folder of another user.
TEST(SessionFolders, LeftByEndedRunsRemovedAtStart)
{
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const HelperRuns::ScopedVariable temporary("TMPDIR", QFile::encodeName(tmp));
    const pid_t ended = EndedProcess();
    const qint64 self = QCoreApplication::applicationPid();
    const QString outside = tree.Write("outside/keep.txt", "outside");
    const auto named = [](qint64 pid, const char *rest) { return QStringLiteral("corvessa-slides-%1-%2").arg(pid).arg(rest); };

    const QString gone = named(ended, "a1B2c3");
    tree.Write("tmp/" + gone + "/sub/Slide1.png", "png");
    ASSERT_TRUE(QFile::link(tree / "outside", tmp + "/" + gone + "/sub/link"));
    const QString alsoGone = named(ended, "zzzzzz");
    tree.MakeFolder("tmp/" + alsoGone);
    QStringList staying = {named(1, "init00"), named(self, "mine00"), named(::getppid(), "parent"),
                           "corvessa-slides-a1B2c3", named(ended, "toolong7"), "corvessa-slides-" + QString::number(ended),
                           named(ended, "file00"), named(ended, "link00"), "other-" + named(ended, "a1B2c3")};
    for (const QString &name : staying)
        if (!name.endsWith("file00") && !name.endsWith("link00"))
            tree.Write("tmp/" + name + "/Slide1.png", "png");
    tree.Write("tmp/" + named(ended, "file00"), "a file");
    ASSERT_TRUE(QFile::link(tree / "outside", tmp + "/" + named(ended, "link00")));
    if (::geteuid() == 0) {
        // A folder of another user (only root can make one here) is that user's to remove.
        const QString foreign = named(ended, "nobody");
        tree.Write("tmp/" + foreign + "/Slide1.png", "png");
        ASSERT_EQ(::chown(QFile::encodeName(tmp + "/" + foreign).constData(), 65534, 65534), 0);
        staying << foreign;
    }

    EXPECT_EQ(CSessionFolders::RemoveLeftByEndedRuns(CSessionFolders::kSlides), 2);
    QStringList left = QDir(tmp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    staying.sort();
    EXPECT_EQ(left, staying);
    EXPECT_EQ(TempTree::ReadAll(outside), "outside");
    EXPECT_TRUE(QFileInfo(tmp + "/" + named(ended, "link00")).isSymLink());
}
