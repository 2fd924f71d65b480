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

// Guards the slide pictures' folders kept for ever: a folder is made in the temporary folder (TMPDIR) under
// its template's name, keeps what is written in it until it is removed with all it holds (one, or all at
// once as the program ends), and a folder that was not made here is never removed.
TEST(SessionFolders, MadeInTheTemporaryFolderAndRemovedWhole)
{
    TempTree tree;
    const QString tmp = tree.MakeFolder("tmp");
    const HelperRuns::ScopedVariable temporary("TMPDIR", QFile::encodeName(tmp));
    CSessionFolders::RemoveAll();
    const QString a = CSessionFolders::Make("corvessa-slides-XXXXXX");
    const QString b = CSessionFolders::Make("corvessa-slides-XXXXXX");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    for (const QString &folder : {a, b}) {
        EXPECT_EQ(QFileInfo(folder).path(), tmp);
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("corvessa-slides-")) << qPrintable(folder);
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
    const QString folder = CSessionFolders::Make("corvessa-slides-XXXXXX");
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
