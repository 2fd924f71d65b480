#include "AppFixture.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "document/CorvessaDoc.h"
#include "model/ComponentAudio.h"
#include "model/ComponentHTMLEditor.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/StringTable.h"
#include "platform/ui/MessageBoxPrompt.h"
#include "support/AsCommand.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A project of screens "1 Screen 1" onwards, each holding an HTML text box and, when asked, a clip the project
// lacks.
QString WriteBoxesProject(AppFixture &f, int screens, bool missingClips)
{
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    // A course of content alone: no question about adding questions comes before the publish.
    doc.MutableSettings().WarnInteractTooLow = 0;
    for (int number = 1; number <= screens; ++number) {
        const QString label = QString::number(number);
        auto screen = std::make_unique<CCorvPage>(number, "Screen " + label, "", "", 0, label, pt_document, 0);
        auto box = std::make_unique<CComponentHTMLEditor>();
        box->SetHtml("<p>Only in the editor</p>");
        box->SetBounds({10, 10, 300, 200}, false);
        screen->AddComponent(std::move(box));
        if (missingClips) {
            auto clip = std::make_unique<CComponentAudio>();
            clip->SetFilePath(f.tree / QStringLiteral("p/Demo/Sounds/gone %1.mp3").arg(number));
            clip->SetPlayButton(1);
            clip->SetBounds({10, 300, 60, 350}, false);
            screen->AddComponent(std::move(clip));
        }
        doc.AddScreen(std::move(screen));
    }
    const QString path = f.tree / "p/Demo.kvx";
    f.tree.MakeFolder("p");
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

// The Publish window of a started application over a saved course of one screen, with the program folder the
// build lays out; opened folders and pages are recorded instead of reaching the desktop.
struct PublishWindow {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    CPublishFrmVw *view = nullptr;
    QStringList opened;

    // A course of one screen, or of this many screens with HTML text boxes (and clips the project lacks).
    explicit PublishWindow(int boxScreens = 0, bool missingClips = false)
    {
        f.CopyBuiltProgramData(true);
        const QString project = boxScreens > 0 ? WriteBoxesProject(f, boxScreens, missingClips)
                                               : f.WriteProject("p/Demo.kvx", {{"1", "Exits", pt_document}});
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

// Guards the message that closes the publish of a course whose 500 screens hold HTML text boxes: it named every
// screen on a line of its own, ran past the bottom of a 1600 x 1000 screen, and its OK button could not be seen.
// The message names the first ten screens and counts the rest; the box, shown over the main window as the
// program shows its messages, lies wholly on the screen, OK in sight, and OK closes it. A message that is
// longer still (500 clips the project lacks, each named) shows its start on the screen and the whole text
// under Show Details.
TEST(PublishWindow, ClosingMessageOfManyScreensFitsTheScreen)
{
    const struct Case {
        const char *name;
        bool missingClips;
    } cases[] = {{"html-boxes", false}, {"html-boxes-and-missing-clips", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PublishWindow w(500, c.missingClips);
        // What writing the project said of its clips is no message of the publish.
        w.f.prompt.Clear();
        CMessageBoxPrompt boxes;
        boxes.SetParentWindow(w.app->MainFrame());
        w.f.prompt.AnswerThrough(&boxes);
        const QString shots = ShotFolder(QStringLiteral("publish-window-") + QGuiApplication::platformName());
        struct Shown {
            QRect area, frame, ok;
            QString text, details;
            QRect expanded; // the box with its details shown
        };
        QList<Shown> shown;
        const auto answer = OnModal<QMessageBox>([&](QMessageBox *box) {
            Shown seen{box->screen()->availableGeometry(), box->frameGeometry(), {}, box->text(), box->detailedText(), {}};
            QAbstractButton *button = box->button(QMessageBox::Ok);
            if (button && button->isVisible())
                seen.ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            shown << seen;
            const QString shot = shots + QStringLiteral("/%1-%2").arg(c.name).arg(shown.size());
            SaveShot(box, shot + "-box.png");
            // The whole screen once the window system shows the box, where it put it.
            if (QTest::qWaitForWindowExposed(box, kPatienceMs))
                box->screen()->grabWindow(0).save(shot + "-screen.png");
            for (QAbstractButton *other : box->buttons())
                if (box->buttonRole(other) == QMessageBox::ActionRole) {
                    QTest::mouseClick(other, Qt::LeftButton);
                    QApplication::processEvents();
                    shown.last().expanded = box->frameGeometry();
                    SaveShot(box, shot + "-details.png");
                }
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->reject();
        });
        QTest::mouseClick(w.view->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
        w.f.prompt.AnswerThrough(nullptr);

        const QStringList told = w.f.prompt.Texts();
        ASSERT_EQ(told.size(), 1) << qPrintable(told.join(" | ").left(2000));
        ASSERT_EQ(shown.size(), 1);
        {
            const QString &toldText = told.front();
            SCOPED_TRACE(toldText.left(60).toStdString());
            const Shown &box = shown.front();
            EXPECT_FALSE(box.ok.isEmpty()) << "no OK button in sight";
            EXPECT_TRUE(box.area.contains(box.frame)) << box.frame.y() << "+" << box.frame.height() << " on " << box.area.height();
            EXPECT_TRUE(box.area.contains(box.ok)) << box.ok.y() << " on " << box.area.height();
            if (c.missingClips) {
                EXPECT_EQ(toldText.count(".mp3"), 500);
                EXPECT_EQ(box.details, toldText);
                EXPECT_TRUE(box.area.contains(box.expanded)) << box.expanded.y() << "+" << box.expanded.height();
                EXPECT_TRUE(box.text.endsWith(QStringLiteral("\n\u2026"))) << qPrintable(box.text.right(200));
                EXPECT_TRUE(toldText.startsWith(box.text.chopped(1))) << qPrintable(box.text);
            } else {
                EXPECT_EQ(box.text, toldText);
                EXPECT_TRUE(box.details.isEmpty());
            }
        }

        const QString folder = w.Published("Standalone");
        QStringList named;
        for (int number = 1; number <= 10; ++number)
            named << QStringLiteral("%1 Screen %1").arg(number);
        const QString note = "\n\nThese screens hold HTML text boxes, which are not part of a published course:\n\n" +
                             named.join(u'\n') + "\nand 490 more";
        if (c.missingClips)
            EXPECT_TRUE(told.last().startsWith("Publish has completed with missing files to:\n\n" + folder));
        else
            EXPECT_EQ(told.last(), "Publish has completed successfully to:\n\n" + folder + note);
        EXPECT_TRUE(told.last().endsWith(note)) << qPrintable(told.last().right(1000));
    }
}
