#include "AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The Publish window of a started application over a saved course of one screen, with the program folder the
// build lays out; opened folders and pages are recorded instead of reaching the desktop.
struct PublishWindow {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    CPublishFrmVw *view = nullptr;
    QStringList opened;

    PublishWindow()
    {
        f.CopyBuiltProgramData(true);
        const QString project = f.WriteProject("p/Demo.kvx", {{"1", "Exits", pt_document}});
        app = f.Start({"corvessa", project});
        view = app->PublishView();
        view->Controller().SetOpeners([this](const QString &path) { opened << "open " + path; },
                                      [this](const QString &path) { opened << "browse " + path; });
        app->OnViewPublish();
    }

    QString Published(const QString &kind) const { return f.tree / ("p/Demo Published files/" + kind); }

    // The run-time scripts of every kind of course, taken from the program folder or put back.
    QString RunTimeScripts() const { return f.ProgramFolder() + "/source/publish/content/scripts"; }
    void RemoveRunTimeScripts() const { ASSERT_TRUE(QDir(RunTimeScripts()).removeRecursively()); }
    void RestoreRunTimeScripts() const
    {
        ASSERT_EQ(QProcess::execute("cp", {"-R", CORV_BUILT_PROGRAM_FOLDER "/source/publish/content/scripts",
                                           RunTimeScripts()}),
                  0);
    }

    // Clicks every small button; true when none opened anything.
    bool SmallButtonsOpenNothing()
    {
        opened.clear();
        for (int kind = -1; kind <= CPublishFrmVw::Lms; ++kind)
            QTest::mouseClick(view->SmallButton(kind), Qt::LeftButton);
        return opened.isEmpty();
    }

    QList<bool> SmallButtonsEnabled() const
    {
        QList<bool> states;
        for (int kind = -1; kind <= CPublishFrmVw::Lms; ++kind)
            states << view->SmallButton(kind)->isEnabled();
        return states;
    }
};

} // namespace

// Guards the small buttons: all disabled until their kind is published; a standalone publish from its
// button enables the preview and its own folder only, and they open the course's start page and folder.
TEST(PublishWindow, SmallButtonsFollowThePublishes)
{
    PublishWindow w;
    EXPECT_EQ(w.SmallButtonsEnabled(), (QList<bool>{false, false, false, false, false}));
    for (int kind = -1; kind <= CPublishFrmVw::Lms; ++kind) {
        EXPECT_FALSE(w.view->SmallButton(kind)->toolTip().isEmpty()) << kind;
        EXPECT_FALSE(w.view->SmallButton(kind)->accessibleName().isEmpty()) << kind;
    }

    QTest::mouseClick(w.view->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    EXPECT_EQ(w.SmallButtonsEnabled(), (QList<bool>{true, true, false, false, false}));
    QTest::mouseClick(w.view->SmallButton(-1), Qt::LeftButton);
    QTest::mouseClick(w.view->SmallButton(CPublishFrmVw::Standalone), Qt::LeftButton);
    const QString folder = w.f.tree / "p/Demo Published files/Standalone";
    EXPECT_EQ(w.opened, (QStringList{"browse " + folder + "/index.htm", "open " + folder}));
}

// Guards a publish that cannot start: a missing custom folder gives its message once, enables nothing (the
// web kind's folder button came on after any web command, opening nothing), and the window goes on working.
TEST(PublishWindow, MissingFolderKeepsTheWindowUsable)
{
    PublishWindow w;
    CCorvessaDoc *doc = w.app->Document();
    doc->MutableSettings().UseDefaultOutputFolder = {0, 0, 0, 0};
    doc->MutableSettings().OutputFolder = {w.f.tree / "gone", w.f.tree / "gone", w.f.tree / "gone", w.f.tree / "gone"};
    w.f.prompt.SetFallback(CPrompt::ok);
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Lan), Qt::LeftButton);
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Web), Qt::LeftButton);
    EXPECT_EQ(w.f.prompt.Texts().filter("could not be found").size(), 2);
    EXPECT_EQ(w.SmallButtonsEnabled(), (QList<bool>{false, false, false, false, false}));
    EXPECT_FALSE(QFileInfo::exists(w.f.tree / "gone"));

    QTest::mouseClick(w.view->SmallButton(CPublishFrmVw::Lms), Qt::LeftButton);
    EXPECT_TRUE(w.opened.isEmpty());
    EXPECT_TRUE(w.view->isEnabled());
}

// Guards the open-folder buttons against folders that are not the open project's: after a lesson that was
// refused (its web course could not be published) the LMS kind's "<" stayed on, opening a folder never made,
// and every "<" stayed on into the next project opened, opening the last project's folders.
TEST(PublishWindow, OpenFolderButtonsFollowTheProjectOpen)
{
    PublishWindow w;
    CCorvessaDoc *doc = w.app->Document();
    w.f.prompt.SetFallback(CPrompt::no);
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Lms), Qt::LeftButton);
    EXPECT_EQ(w.SmallButtonsEnabled(), (QList<bool>{true, true, false, false, true}))
        << qPrintable(w.f.prompt.Texts().join(" | "));

    // The web course the lesson is made from has no folder to go to.
    doc->MutableSettings().UseOstrelle = 1;
    doc->MutableSettings().OstrelleLessonFolder = QStringLiteral("lesson1");
    doc->MutableSettings().UseDefaultOutputFolder[CPublishFrmVw::Web] = 0;
    doc->MutableSettings().OutputFolder[CPublishFrmVw::Web] = w.f.tree / "gone";
    w.f.prompt.Clear();
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Lms), Qt::LeftButton);
    EXPECT_TRUE(w.f.prompt.Texts().contains(CStringTable::Load(25030))) << qPrintable(w.f.prompt.Texts().join(" | "));
    EXPECT_EQ(w.SmallButtonsEnabled(), (QList<bool>{true, true, false, false, false}));
    QTest::mouseClick(w.view->SmallButton(CPublishFrmVw::Lms), Qt::LeftButton);
    EXPECT_TRUE(w.opened.isEmpty()) << qPrintable(w.opened.join(" | "));

    const QString other = w.f.WriteProject("q/Other.kvx", {{"1", "One", pt_document}});
    w.f.dialogs.answers = {other};
    w.app->MainFrame()->Action(CorvCommand::FileOpen)->trigger();
    ASSERT_EQ(doc->GetPathName(), other);
    EXPECT_EQ(w.SmallButtonsEnabled(), (QList<bool>{false, false, false, false, false}));
    for (int kind = -1; kind <= CPublishFrmVw::Lms; ++kind)
        QTest::mouseClick(w.view->SmallButton(kind), Qt::LeftButton);
    EXPECT_TRUE(w.opened.isEmpty()) << qPrintable(w.opened.join(" | "));
}

// Guards the small buttons after a publish that failed: with a program folder that lacks the run-time's
// scripts, the standalone, LAN, PHP and SCORM publishes failed with a message naming them, yet the kind's "<"
// (and the standalone "->") came on, opening a folder that held no course. Published whole, each kind offers
// its folder; a publish that fails into that folder again (emptied by then) takes the offer back.
TEST(PublishWindow, AFailedPublishOffersNoFolder)
{
    PublishWindow w;
    CCorvessaDoc *doc = w.app->Document();
    doc->MutableSettings().UseASP = 0;
    doc->MutableSettings().UseOstrelle = 0;
    // Yes to emptying a folder that holds the course published before.
    w.f.prompt.SetFallback(CPrompt::yes);
    const struct Case {
        const char *name;
        CPublishFrmVw::Kind kind;
        QList<bool> offered; // the preview, then the open-folder button of each kind
    } cases[] = {
        {"standalone", CPublishFrmVw::Standalone, {true, true, false, false, false}},
        {"LAN", CPublishFrmVw::Lan, {false, false, true, false, false}},
        {"PHP", CPublishFrmVw::Web, {false, false, false, true, false}},
        {"SCORM", CPublishFrmVw::Lms, {false, false, false, false, true}},
    };
    const QList<bool> none{false, false, false, false, false};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool whole : {false, true, false}) {
            if (!whole)
                w.RemoveRunTimeScripts();
            w.f.prompt.Clear();
            QTest::mouseClick(w.view->Button(c.kind), Qt::LeftButton);
            const QStringList told = w.f.prompt.Texts();
            EXPECT_EQ(told.filter("lacks these files of the course run-time").size(), whole ? 0 : 1) << qPrintable(told.join(" | "));
            EXPECT_EQ(w.SmallButtonsEnabled(), whole ? c.offered : none) << qPrintable(told.join(" | "));
            if (!whole) {
                EXPECT_TRUE(w.SmallButtonsOpenNothing()) << qPrintable(w.opened.join(" | "));
                w.RestoreRunTimeScripts();
            }
        }
    }
}

// Guards the lesson-folder LMS publish when the author keeps the web-based database course published before:
// answering No to emptying its folder was told that the web course "could not be published", though nothing
// failed. The author hears that the existing course was kept; no lesson is made, the web course stays, and
// the LMS kind offers no folder.
TEST(PublishWindow, KeptWebCourseMakesNoLessonAndSaysWhy)
{
    PublishWindow w;
    CCorvessaDoc *doc = w.app->Document();
    doc->MutableSettings().UseASP = 1;
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Web), Qt::LeftButton);
    const QString webPage = w.Published("Web-based database") + "/index.htm";
    ASSERT_TRUE(QFileInfo::exists(webPage)) << qPrintable(w.f.prompt.Texts().join(" | "));
    const QDateTime written = QFileInfo(webPage).lastModified();

    doc->MutableSettings().UseOstrelle = 1;
    doc->MutableSettings().OstrelleLessonFolder = QStringLiteral("lesson1");
    w.f.prompt.Clear();
    w.f.prompt.Script({CPrompt::no});
    QTest::mouseClick(w.view->Button(CPublishFrmVw::Lms), Qt::LeftButton);
    const QStringList told = w.f.prompt.Texts();
    ASSERT_EQ(told.size(), 2) << qPrintable(told.join(" | "));
    EXPECT_TRUE(told[0].contains("already exists")) << qPrintable(told[0]);
    EXPECT_EQ(told[1], CStringTable::Load(25031));
    EXPECT_EQ(w.f.prompt.Entries()[1].kind, CPrompt::information);
    EXPECT_FALSE(QFileInfo::exists(w.f.tree / "p/Demo Published files/lesson1"));
    EXPECT_EQ(QFileInfo(webPage).lastModified(), written);
    EXPECT_FALSE(w.view->SmallButton(CPublishFrmVw::Lms)->isEnabled());
    EXPECT_EQ(doc->Settings().UseASP, 1);
}
