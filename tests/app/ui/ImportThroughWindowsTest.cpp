// Importing as an author does it through the two windows that import: the Import window's one-time import,
// then further Word documents and presentations from the Edit window's "New Document..." (F6), the progress
// window and its Cancel, the slide program's wait box and its Cancel, and the project saved afterwards.
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "import/DocxFixture.h"
#include "support/CompoundFileFixture.h"
#include "support/HelperRuns.h"
#include "support/OlderBinaryFixture.h"

#include "app/CommandIds.h"
#include "app/ViewSwitcher.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "dialogs/ui/DlgImportNewDocument.h"
#include "dialogs/ui/DlgLongWait.h"
#include "document/CorvessaDoc.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/PropertySheetView.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentImage.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/ComponentTopicButton.h"
#include "model/Topic.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <signal.h>

namespace {

const QString kSafety = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/word/safety-libreoffice.docx");
const QString kFire = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/word/fire-course-python-docx.docx");
const QString kDeck = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/pptx/three slides.pptx");

// Runs answer on each window that found returns, polling while the returned handle lives; a handle let go
// stops polling, so a later step is never answered by an earlier watch.
using Finder = std::function<QWidget *()>;
struct Watch {
    int answered = 0;
};
std::shared_ptr<Watch> WatchFor(Finder found, std::function<void(QWidget *)> answer, int times = 1)
{
    auto watch = std::make_shared<Watch>();
    std::weak_ptr<Watch> weak = watch;
    auto poll = std::make_shared<std::function<void()>>();
    // The poll holds itself while it watches, and lets itself go once it is done.
    *poll = [found, answer, weak, poll, times] {
        const std::shared_ptr<Watch> alive = weak.lock();
        if (!alive || alive->answered >= times) {
            *poll = nullptr;
            return;
        }
        if (QWidget *w = found()) {
            ++alive->answered;
            answer(w);
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
    return watch;
}

QWidget *ModalImportDialog()
{
    return qobject_cast<CDlgImportNewDocument *>(QApplication::activeModalWidget());
}

template <typename T>
T *VisibleTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

bool ProgressWindowShown() { return VisibleTopLevel<QProgressDialog>() != nullptr; }

// Presses Cancel in the wait box once it shows and ready holds (the helper it waits for is running), noting
// the box's text first.
std::shared_ptr<Watch> CancelWaitBox(std::function<bool()> ready, QString &text)
{
    return WatchFor([ready] { return ready() ? static_cast<QWidget *>(VisibleTopLevel<CDlgLongWait>()) : nullptr; },
                    [&text](QWidget *w) {
                        auto *wait = static_cast<CDlgLongWait *>(w);
                        text = wait->findChild<QLabel *>()->text();
                        QTest::mouseClick(wait->CancelButton(), Qt::LeftButton);
                    });
}

struct Author {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    CCorvessaDoc *doc = nullptr;
    QString project;

    Author()
    {
        f.CopyBuiltProgramData(false, {"slatewright22", "pictoslate"});
        app = f.Start();
        doc = app->Document();
        doc->MutableSettings().TemplateType = 13;   // text screens: no graphics library needed
        doc->MutableSettings().CreateFinalFeedbackScreen = 0;
        app->MainFrame()->resize(1100, 800);
        app->MainFrame()->show();
        QApplication::setActiveWindow(app->MainFrame());
        project = f.tree / "courses/Imported.kvx";
        QDir().mkpath(f.tree / "courses");
    }

    // The Import window's one-time import of a linear course from its source path.
    void ImportLinear(const QString &source)
    {
        app->SwitchView(ImportViewIndex);
        CImportSummaryView *view = app->ImportView();
        view->LinearRadio()->click();
        view->SourcePath()->setFocus();
        view->SourcePath()->selectAll();
        QTest::keyClicks(view->SourcePath(), source);
        f.prompt.Script({CPrompt::yes});
        QTest::mouseClick(view->ImportButton(), Qt::LeftButton);
    }

    // The Import window's one-time import of a menu-based course: one topic per (name, source) pair, and the
    // glossary documents.
    void ImportTopics(const QList<QPair<QString, QString>> &topics, const QStringList &glossary = {})
    {
        FillTopics(topics, glossary);
        PressImportNow();
    }

    // The topic and glossary tables of a menu-based course typed in, the import not started.
    void FillTopics(const QList<QPair<QString, QString>> &topics, const QStringList &glossary = {})
    {
        app->SwitchView(ImportViewIndex);
        CImportSummaryView *view = app->ImportView();
        view->MenuRadio()->click();
        for (int i = 0; i < topics.size(); ++i) {
            TypeIntoCell(view->TopicTable(), i, 1, topics[i].first);
            TypeIntoCell(view->TopicTable(), i, 3, topics[i].second);
        }
        for (int i = 0; i < glossary.size(); ++i)
            TypeIntoCell(view->GlossaryTable(), i, 1, glossary[i]);
    }

    // "Import document(s) now", confirmed.
    void PressImportNow()
    {
        app->SwitchView(ImportViewIndex);
        f.prompt.Clear();
        f.prompt.Script({CPrompt::yes});
        QTest::mouseClick(app->ImportView()->ImportButton(), Qt::LeftButton);
    }

    // "New Document..." (F6) in the Edit window with the document's path typed into the dialog and OK pressed; before runs while
    // the dialog is open (to set a further watch). Whether the dialog came.
    bool NewDocument(const QString &path, std::function<void()> before = {})
    {
        app->OnViewEdit();
        QApplication::setActiveWindow(app->MainFrame());
        auto dialog = WatchFor(ModalImportDialog, [path, before](QWidget *w) {
            auto *d = static_cast<CDlgImportNewDocument *>(w);
            d->PathBox()->setText(path);
            if (before)
                before();
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        f.prompt.Clear();
        // The menu command that F6 is the key of.
        QAction *command = app->MainFrame()->Action(CorvCommand::NewDocument);
        EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F6));
        EXPECT_TRUE(command->isEnabled());
        command->trigger();
        return dialog->answered == 1;
    }

    // Every text of the screen's text boxes, run together.
    static QString ScreenText(const CCorvPage &screen)
    {
        QString text;
        for (const auto &c : screen.GetComponentList())
            if (auto *box = dynamic_cast<const CComponentTextbox *>(c.get()))
                text += box->GetRichText().GetText() + u' ';
        return text;
    }

    QString CourseText() const
    {
        QString text;
        for (const auto &s : doc->MainScreens())
            text += ScreenText(*s);
        return text;
    }

    QStringList Outline() const
    {
        QStringList out;
        for (const auto &s : doc->MainScreens())
            out << s->GetLabel() + " " + s->GetTitle();
        return out;
    }

    void Save()
    {
        f.dialogs.answers = {project};
        ASSERT_TRUE(app->OnFileSave()) << qPrintable(f.prompt.Texts().join(" | "));
        ASSERT_FALSE(doc->IsModified());
    }

    void SaveAndReopen()
    {
        f.dialogs.answers = {project};
        ASSERT_TRUE(app->OnFileSave()) << qPrintable(f.prompt.Texts().join(" | "));
        ASSERT_TRUE(app->OpenDocumentFile(project)) << qPrintable(f.prompt.Texts().join(" | "));
        doc = app->Document();
    }
};

} // namespace

// Guards the Edit window's imports after the one-time import: a presentation refused there ("Presentations
// cannot be imported here"), a second import leaving its progress window up, a stale Cancel ending every later
// import with "completed" and no screens, and a cancelled import reported as completed. Each import's screens
// stay in place through a save and reopen.
TEST(ImportThroughWindows, WordThenPresentationThenWordThenCancelled)
{
    Author a;
    // Whether a progress window was up when each message was told: none may stand behind one.
    QList<bool> progressAtMessage;
    a.f.prompt.WatchShown([&progressAtMessage](const CRecordingPrompt::Entry &entry) {
        if (entry.kind != CPrompt::yesNoWarning)
            progressAtMessage << ProgressWindowShown();
    });
    a.ImportLinear(kSafety);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    const QStringList afterWord = a.Outline();
    ASSERT_FALSE(afterWord.isEmpty());
    EXPECT_FALSE(ProgressWindowShown());

    // The slides go after the current screen (the last one), the last of them current at the end.
    a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().back().get());
    ASSERT_TRUE(a.NewDocument(kDeck));
    ASSERT_EQ(a.f.prompt.Texts(), QStringList{"Import document(s) completed"});
    QStringList afterSlides = a.Outline();
    // Three slides, and the notes of one of them on a screen of its own.
    const int slides = int(afterSlides.size() - afterWord.size());
    ASSERT_EQ(slides, 4) << qPrintable(afterWord.join(", ") + " => " + afterSlides.join(", "));
    for (int i = 1; i <= slides; ++i)
        EXPECT_TRUE(afterSlides[afterWord.size() + i - 1].endsWith(QStringLiteral("Slide %1").arg(i)))
            << qPrintable(afterSlides.join(", "));
    EXPECT_EQ(a.app->EditView()->GetCurrentPage(), a.doc->MainScreens().back().get());
    EXPECT_FALSE(ProgressWindowShown());

    ASSERT_TRUE(a.NewDocument(kFire));
    ASSERT_EQ(a.f.prompt.Texts(), QStringList{"Import document(s) completed"});
    const QStringList afterSecondWord = a.Outline();
    EXPECT_GT(afterSecondWord.size(), afterSlides.size());
    EXPECT_FALSE(ProgressWindowShown()) << "no progress window is left over the main window";

    // Cancel pressed in the progress window as soon as it shows.
    std::shared_ptr<Watch> cancel;
    ASSERT_TRUE(a.NewDocument(kSafety, [&cancel] {
        cancel = WatchFor([] { return static_cast<QWidget *>(VisibleTopLevel<QProgressDialog>()); },
                          [](QWidget *w) {
                              if (auto *b = w->findChild<QPushButton *>())
                                  QTest::mouseClick(b, Qt::LeftButton);
                          });
    }));
    ASSERT_TRUE(cancel && cancel->answered == 1) << "the import showed its progress window";
    ASSERT_EQ(a.f.prompt.Texts().size(), 1);
    EXPECT_TRUE(a.f.prompt.Texts()[0].startsWith("Import document(s) cancelled")) << qPrintable(a.f.prompt.Texts()[0]);
    EXPECT_EQ(a.Outline(), afterSecondWord);
    EXPECT_FALSE(ProgressWindowShown());

    // The next import is not stopped by the earlier Cancel.
    ASSERT_TRUE(a.NewDocument(kFire));
    EXPECT_EQ(a.f.prompt.Texts(), QStringList{"Import document(s) completed"});
    const QStringList last = a.Outline();
    EXPECT_GT(last.size(), afterSecondWord.size());

    EXPECT_EQ(progressAtMessage, QList<bool>(5, false)) << "a closing message stood behind the progress window";

    a.SaveAndReopen();
    EXPECT_EQ(a.Outline(), last);
    int slidePictures = 0;
    for (const auto &s : a.doc->MainScreens())
        slidePictures += s->GetTitle().startsWith("Slide ") ? 1 : 0;
    EXPECT_EQ(slidePictures, slides);
}

// Guards the slide program's wait box: it was never shown, so a long export could not be stopped. It shows the
// presentation being parsed, and its Cancel ends the slide program and leaves the course as it was.
TEST(ImportThroughWindows, WaitBoxOfTheSlideProgramCancels)
{
    Author a;
    // A slide program that takes its time: asked to end, it ends its wait at once; it notes its process once it
    // waits, and leaves a mark only when it ran to its end.
    const QString pidFile = a.f.tree / "slide-program.pid";
    const QString ranOut = a.f.tree / "slide-program.ran-out";
    const QString slow = a.f.tree.Write("bin/pictoslate", ("#!/bin/sh\ntrap 'kill $! 2>/dev/null; exit 143' TERM\n"
                                                           "sleep 60 &\necho $$ > '" + pidFile + "'\nwait $!\n"
                                                           "touch '" + ranOut + "'\n").toUtf8());
    const auto programPid = [pidFile] { return pid_t(TempTree::ReadAll(pidFile).trimmed().toLongLong()); };
    QFile::setPermissions(slow, QFile::permissions(slow) | QFile::ExeOwner);
    a.doc->MutableSettings().ImportPowerpointAsImages = 1;
    a.ImportLinear(kSafety);
    const QStringList before = a.Outline();
    a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().back().get());

    QString waitText;
    std::shared_ptr<Watch> box;
    ASSERT_TRUE(a.NewDocument(kDeck, [&] {
        // Cancel once the program is waiting, so that it is the one Cancel ends.
        box = CancelWaitBox([programPid] { return programPid() > 0; }, waitText);
    }));
    ASSERT_TRUE(box && box->answered == 1) << "the wait box showed";
    EXPECT_TRUE(::kill(programPid(), 0) != 0 && errno == ESRCH) << "Cancel ended the slide program";
    EXPECT_FALSE(QFileInfo::exists(ranOut)) << "Cancel ended the slide program, which did not run to its end";
    EXPECT_TRUE(waitText.startsWith("Powerpoint file \"" + kDeck + "\" is being parsed.")) << qPrintable(waitText);
    ASSERT_EQ(a.f.prompt.Texts().size(), 1);
    EXPECT_TRUE(a.f.prompt.Texts()[0].startsWith("Import document(s) cancelled")) << qPrintable(a.f.prompt.Texts()[0]);
    EXPECT_EQ(a.Outline(), before);
    EXPECT_EQ(VisibleTopLevel<CDlgLongWait>(), nullptr);
}

// Guards the once-only import used up by a run that imported nothing: a linear course whose source is not a
// Word document is told so, the Import window stays open for another try, and the saved project keeps the
// import pending. The topic table's Assessable column shows its tick boxes without words.
TEST(ImportThroughWindows, NothingImportedKeepsTheImportWindowOpen)
{
    Author a;
    const QString odt = a.f.tree.Write("notes.odt", "not a Word document");
    a.ImportLinear(odt);
    ASSERT_EQ(a.f.prompt.Texts().size(), 2);   // the once-only question, then the outcome
    EXPECT_TRUE(a.f.prompt.Texts()[1].startsWith("Nothing was imported")) << qPrintable(a.f.prompt.Texts()[1]);
    EXPECT_TRUE(a.f.prompt.Texts()[1].contains("notes.odt")) << qPrintable(a.f.prompt.Texts()[1]);
    CImportSummaryView *view = a.app->ImportView();
    a.app->SwitchView(ImportViewIndex);
    EXPECT_TRUE(view->ImportButton()->isEnabled());
    EXPECT_TRUE(view->SourcePath()->isEnabled());
    EXPECT_TRUE(view->MenuRadio()->isEnabled());
    EXPECT_TRUE(a.doc->MainScreens().empty());

    view->MenuRadio()->click();
    QTableWidget *topics = view->TopicTable();
    for (int r = 0; r < topics->rowCount(); ++r)
        EXPECT_TRUE(topics->item(r, 4)->text().isEmpty()) << "row " << r;
    QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, topics->visualItemRect(topics->item(0, 4)).center());
    topics->item(0, 4)->setCheckState(Qt::Checked);
    EXPECT_TRUE(topics->item(0, 4)->text().isEmpty());
    EXPECT_EQ(a.doc->Topics()[0]->GetAssessable(), "true");

    a.SaveAndReopen();
    EXPECT_EQ(a.doc->GetImportPending(), 1);
    EXPECT_TRUE(a.app->ImportView()->ImportButton()->isEnabled());
}

namespace {

// What the Edit window shows while a message stands: outline rows whose text is not their screen's title
// (blank rows), the rows counted, and whether the current screen is on the canvas with its components.
struct ShownAtMessage {
    QString message;
    QStringList untitledRows;
    int rows = 0;
    bool currentOnCanvas = false;
};

ShownAtMessage WhatTheEditWindowShows(CEditFrmVw &edit, const QString &message)
{
    ShownAtMessage shown{message.section(u'\n', 0, 0), {}, 0, false};
    for (QTreeWidgetItemIterator it(edit.OutlineWidget()); *it; ++it) {
        const COutlineTree::Item *item = CDragDropTreeCtrl::OutlineItemOf(*it);
        if (!item || !item->screen)
            continue;
        ++shown.rows;
        if ((*it)->text(0).isEmpty() || (*it)->text(0) != item->screen->GetTitle())
            shown.untitledRows << item->screen->GetLabel() + " \"" + (*it)->text(0) + "\"";
    }
    CCorvPage *current = edit.GetCurrentPage();
    shown.currentOnCanvas = current && edit.Canvas()->GetCurrentScreen() == current;
    if (shown.currentOnCanvas)
        for (const auto &c : current->GetComponentList())
            shown.currentOnCanvas = shown.currentOnCanvas && edit.Canvas()->IsShown(c.get());
    return shown;
}

} // namespace

// Guards the screens of a Word import left untitled behind its closing message: the outline showed blank rows
// and the canvas nothing until OK was pressed, through the Import window and through F6 alike. When "Import
// document(s) completed" shows, every row of the outline carries its screen's title and the current screen
// is on the canvas.
TEST(ImportThroughWindows, ClosingMessageStandsOverTitledScreens)
{
    Author a;
    QList<ShownAtMessage> seen;
    a.f.prompt.WatchShown([&a, &seen](const CRecordingPrompt::Entry &entry) {
        if (entry.kind == CPrompt::information) {
            seen << WhatTheEditWindowShows(*a.app->EditView(), entry.text);
            const QString shot = ShotFolder("screenshots") + QStringLiteral("/import-closing-message-%1").arg(seen.size());
            SaveShot(a.app->MainFrame(), shot + ".png");
        }
    });
    // The author looks at the outline page of the navigator.
    CPropertySheetView *navigator = a.app->EditView()->Navigator();
    navigator->setCurrentWidget(navigator->TreePage());
    a.ImportLinear(kSafety);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().back().get());
    ASSERT_TRUE(a.NewDocument(kFire));

    ASSERT_EQ(seen.size(), 2);
    for (const ShownAtMessage &at : seen) {
        SCOPED_TRACE(qPrintable(at.message));
        EXPECT_TRUE(at.message == "Import document(s) completed"
                    || at.message == "Import document(s) and Glossary completed - 1 glossary items created.");
        EXPECT_GT(at.rows, 3);
        EXPECT_TRUE(at.untitledRows.isEmpty()) << "untitled rows: " << qPrintable(at.untitledRows.join(", "));
        EXPECT_TRUE(at.currentOnCanvas);
    }
    // The rows stand for every screen: as many as the outline gives after the message.
    EXPECT_EQ(seen.last().rows, WhatTheEditWindowShows(*a.app->EditView(), {}).rows);
}

namespace {

// Whether the Edit window shows a screen as the author looks for it: current, on the canvas with its components,
// and marked in the thumbnails.
struct ScreenOnShow {
    QString message;
    QString title;
    bool onCanvas = false;
    bool marked = false;
};

ScreenOnShow ShownScreen(CEditFrmVw &edit, const QString &message)
{
    ScreenOnShow shown{message.section(u'\n', 0, 0), {}, false, false};
    CCorvPage *current = edit.GetCurrentPage();
    if (!current)
        return shown;
    shown.title = current->GetLabel() + " " + current->GetTitle();
    shown.onCanvas = edit.Canvas()->GetCurrentScreen() == current && current->GetComponentCount() > 0;
    for (const auto &c : current->GetComponentList())
        shown.onCanvas = shown.onCanvas && edit.Canvas()->IsShown(c.get());
    const QModelIndex row = edit.ThumbnailList()->currentIndex();
    shown.marked = row.isValid() && edit.Controller().Thumbs().GetItemData(row.row()) == current
                   && edit.ThumbnailList()->selectionModel()->isSelected(row);
    return shown;
}

} // namespace

// Guards the Edit window left blank by an import through the Import window: the import ends by making the folder
// of popup screens, which has no thumbnail, and the canvas showed that empty folder with no thumbnail marked,
// under the closing message and after it. Into a new course and into one that already holds screens and final
// performance screens alike, the canvas shows the last screen the import made and its thumbnail is marked.
TEST(ImportThroughWindows, ImportEndsOnAScreenOfTheCourse)
{
    for (const bool holdsScreens : {false, true}) {
        SCOPED_TRACE(holdsScreens ? "a course with screens" : "a new course");
        Author a;
        CEditFrmVw *edit = a.app->EditView();
        std::vector<const CCorvPage *> before;
        if (holdsScreens) {
            a.doc->MutableSettings().CreateFinalFeedbackScreen = 1;
            a.app->OnViewEdit();
            QApplication::setActiveWindow(a.app->MainFrame());
            edit->ThumbnailList()->setFocus();
            QTest::keyClick(edit->ThumbnailList(), Qt::Key_F11, Qt::ControlModifier);
            QTest::keyClick(edit->ThumbnailList(), Qt::Key_F11, Qt::ControlModifier);
            PressCommand(*a.app->MainFrame(), CorvCommand::AddFinalPerformanceScreens);
            ASSERT_TRUE(a.doc->GetFinalPerformanceFolder());
            for (const auto &screen : a.doc->MainScreens())
                before.push_back(screen.get());
        }
        QList<ScreenOnShow> seen;
        a.f.prompt.WatchShown([&](const CRecordingPrompt::Entry &entry) {
            if (entry.kind == CPrompt::information)
                seen << ShownScreen(*edit, entry.text);
        });
        a.ImportLinear(kFire);
        QApplication::processEvents();
        ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
        seen << ShownScreen(*edit, "after the message");
        SaveShot(a.app->MainFrame(), ShotFolder("screenshots")
                                         + (holdsScreens ? "/import-into-a-course.png" : "/import-into-a-new-course.png"));

        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(seen[0].message, "Import document(s) completed");
        for (const ScreenOnShow &at : seen) {
            SCOPED_TRACE(qPrintable(at.message));
            EXPECT_TRUE(at.onCanvas) << "the canvas shows " << qPrintable(at.title);
            EXPECT_TRUE(at.marked) << "the thumbnails mark " << qPrintable(at.title);
        }
        const CCorvPage *current = edit->GetCurrentPage();
        EXPECT_TRUE(std::find(before.begin(), before.end(), current) == before.end()) << "a screen the import made";
    }
}

// Guards the old binary .doc and .ppt refused although the program's own file filters offer them: LibreOffice
// converts them, and they come in with their text through both windows: the Import window (a .doc topic and a
// .ppt topic through the slide XML) and F6 (the .ppt as slide pictures). A damaged .doc is told by its name and
// changes nothing. LibreOffice takes seconds a start: the test starts it five times in all.
TEST(ImportThroughWindows, OlderBinaryDocumentsThroughLibreOffice)
{
    QString error;
    const QString doc = OlderBinaryFixture::Make(kSafety, "doc", &error);
    ASSERT_FALSE(doc.isEmpty()) << qPrintable(error);
    const QString ppt = OlderBinaryFixture::Make(kDeck, "ppt", &error);
    ASSERT_FALSE(ppt.isEmpty()) << qPrintable(error);

    Author a;
    a.ImportTopics({{"Safety", doc}, {"Slides", ppt}});
    ASSERT_EQ(a.f.prompt.Texts().size(), 2) << qPrintable(a.f.prompt.Texts().join(" | "));
    // The document's glossary term came in with its text.
    EXPECT_EQ(a.f.prompt.Texts()[1].toStdString(), "Import document(s) and Glossary completed - 1 glossary items created.");
    EXPECT_EQ(a.doc->GetImportPending(), 0);
    const QStringList outline = a.Outline();
    for (const char *row : {"1 Main Menu", "1_1 Safety", "1_2 Slides", "1_2_1 Slide 1", "1_2_4 Slide 4"})
        EXPECT_TRUE(outline.contains(row)) << row << " in " << qPrintable(outline.join(", "));
    for (const char *text : {"Workplace safety", "Every worker checks the equipment.", "Sécurité avant tout.",
                             "Look before you lift", "A short course"})
        EXPECT_TRUE(a.CourseText().contains(QString::fromUtf8(text))) << text;

    // F6: the .ppt as pictures of its three slides, drawn by LibreOffice, after the last screen.
    a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().back().get());
    a.doc->MutableSettings().ImportPowerpointAsImages = 1;
    const size_t beforeSlides = a.doc->MainScreens().size();
    ASSERT_TRUE(a.NewDocument(ppt));
    EXPECT_EQ(a.f.prompt.Texts().join(" | ").toStdString(), "Import document(s) completed");
    ASSERT_EQ(a.doc->MainScreens().size(), beforeSlides + 3) << qPrintable(a.Outline().join(", "));
    for (size_t i = 0; i < 3; ++i) {
        const CCorvPage &screen = *a.doc->MainScreens()[beforeSlides + i];
        EXPECT_EQ(screen.GetTitle(), QStringLiteral("threeslides_Slide%1").arg(i + 1));
        std::vector<CComponentBase *> images;
        ASSERT_EQ(screen.GetComponentsOfType(ct_image, images), 1);
        const QImage picture(static_cast<CComponentImage *>(images.front())->GetImageFile());
        EXPECT_EQ(picture.height(), 560);
    }
    SaveShot(a.app->MainFrame(), ShotFolder("screenshots") + "/import-ppt-as-pictures.png");

    // A damaged .doc: named in the message, the course as it was.
    const QString damaged = a.f.tree.Write("damaged.doc", TempTree::ReadAll(doc).left(1536));
    const QStringList last = a.Outline();
    ASSERT_TRUE(a.NewDocument(damaged));
    ASSERT_EQ(a.f.prompt.Texts().size(), 1);
    EXPECT_EQ(a.f.prompt.Texts()[0], "Nothing was imported.\n\nThese were not imported:\n- " + damaged
                                         + " is not a word-processing document, or it is damaged.");
    EXPECT_EQ(a.Outline(), last);
}

// Guards the headings of an old Word document: LibreOffice's .doc gives the heading style an outline list
// whose level shows no number (format "none", no level text), and every heading came in numbered, with a lone
// "." line under it, where the .docx of the same document came in clean. A .doc of three headings and their
// paragraphs, made by LibreOffice, comes in through the Import window with its headings as they are.
TEST(ImportThroughWindows, OldWordHeadingsComeInUnnumbered)
{
    Author a;
    const QString source = a.f.tree / "three headings.docx";
    const char *const headings[] = {"Fire safety", "Before a fire", "The assembly point"};
    QByteArray body;
    for (const char *heading : headings)
        body += DocxFixture::P("Heading1", heading) + DocxFixture::P("", "A paragraph under it.");
    auto parts = DocxFixture::Parts(body);
    // LibreOffice finds the document by the content types of its parts.
    const QByteArray wordml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    parts[0].second = "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/word/document.xml\" ContentType=\"" + wordml + "document.main+xml\"/>"
                      "<Override PartName=\"/word/styles.xml\" ContentType=\"" + wordml + "styles+xml\"/>"
                      "<Override PartName=\"/word/numbering.xml\" ContentType=\"" + wordml + "numbering+xml\"/></Types>";
    ASSERT_TRUE(WriteZip(source, parts));
    QString error;
    const QString doc = OlderBinaryFixture::Make(source, "doc", &error);
    ASSERT_FALSE(doc.isEmpty()) << qPrintable(error);

    a.ImportLinear(doc);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    QStringList lines;
    for (const auto &screen : a.doc->MainScreens())
        for (const auto &c : screen->GetComponentList())
            if (auto *box = dynamic_cast<const CComponentTextbox *>(c.get())) {
                const CRichText &text = box->GetRichText();
                for (int p = 0; p < text.GetParagraphCount(); ++p)
                    EXPECT_EQ(text.GetParaFormatAt(text.ParagraphStart(p)).numbering, 0)
                        << "numbered: " << qPrintable(text.GetText());
                lines << QString(text.GetText()).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
            }
    for (const char *heading : headings)
        EXPECT_TRUE(lines.contains(QLatin1String(heading))) << heading << " in " << qPrintable(lines.join(" | "));
    for (const QString &line : lines)
        EXPECT_FALSE(line.trimmed() == u"." || line.trimmed().isEmpty()) << qPrintable(lines.join(" | "));
    a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().front().get());
    SaveShot(a.app->MainFrame(), ShotFolder("screenshots") + "/import-doc-headings.png");
}

// True once the process has ended: gone, or a zombie left for a parent that has not reaped it yet.
bool ProcessEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray stat = TempTree::ReadAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype state = stat.lastIndexOf(')') + 2;
    return state > 1 && state < stat.size() && stat[state] == 'Z';
}

// Guards Cancel in the wait box of a conversion: it ended LibreOffice's launcher alone, and the office process
// the launcher had started went on running. A stand-in launcher that leaves its office behind when asked to
// end: after Cancel the office is gone too, the import is told cancelled and the course is as it was.
TEST(ImportThroughWindows, CancelledConversionEndsTheOfficeItStarted)
{
    Author a;
    a.ImportLinear(kSafety);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    const QStringList before = a.Outline();
    const QString doc = a.f.tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString officePid = a.f.tree / "office.pid";
    const QString launcher = a.f.tree.Write("launcher-bin/soffice",
                                            ("#!/bin/sh\ntrap 'exit 143' TERM\nsleep 60 &\necho $! > '" + officePid
                                             + "'\nwait $!\n").toUtf8());
    QFile::setPermissions(launcher, QFile::permissions(launcher) | QFile::ExeOwner);
    const auto office = [officePid] { return pid_t(TempTree::ReadAll(officePid).trimmed().toLongLong()); };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(QFileInfo(launcher).absolutePath()) + ":" + path);

    QString waitText;
    std::shared_ptr<Watch> box;
    const bool asked = a.NewDocument(doc, [&] {
        // Cancel once the office runs, so that there is an office for Cancel to end.
        box = CancelWaitBox([office] { return office() > 0; }, waitText);
    });
    qputenv("PATH", path);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(box && box->answered == 1) << "the wait box showed";
    ASSERT_GT(office(), 0);
    const bool ended = ProcessEnded(office());
    if (!ended)
        ::kill(office(), SIGKILL);
    EXPECT_TRUE(ended) << "Cancel left the office the launcher started running";
    EXPECT_TRUE(waitText.startsWith("Word file \"" + doc + "\" is being converted.")) << qPrintable(waitText);
    ASSERT_EQ(a.f.prompt.Texts().size(), 1) << qPrintable(a.f.prompt.Texts().join(" | "));
    EXPECT_TRUE(a.f.prompt.Texts()[0].startsWith("Import document(s) cancelled")) << qPrintable(a.f.prompt.Texts()[0]);
    EXPECT_EQ(a.Outline(), before);
    EXPECT_EQ(VisibleTopLevel<CDlgLongWait>(), nullptr);
}

// Guards the refusal of old binary files lost where LibreOffice is missing: without soffice on the search path
// the Import window and F6 tell the author to save the .doc as .docx, and the .ppt as .pptx.
TEST(ImportThroughWindows, WithoutLibreOfficeOldBinaryFilesAreRefused)
{
    Author a;
    a.ImportLinear(kSafety);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    const QStringList before = a.Outline();
    const QString doc = a.f.tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString ppt = a.f.tree.Write("old.ppt", CompoundFileFixture::Bytes({"PowerPoint Document"}));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(a.f.tree.MakeFolder("empty-bin")));
    const bool docAsked = a.NewDocument(doc);
    const QStringList docTexts = a.f.prompt.Texts();
    const bool pptAsked = a.NewDocument(ppt);
    const QStringList pptTexts = a.f.prompt.Texts();
    qputenv("PATH", path);

    ASSERT_TRUE(docAsked && pptAsked);
    ASSERT_EQ(docTexts.size(), 1);
    EXPECT_TRUE(docTexts[0].contains(doc + " is a document in the old binary format (.doc), which cannot be read. Save "
                                           "it as a .docx document and import that."))
        << qPrintable(docTexts[0]);
    ASSERT_EQ(pptTexts.size(), 1);
    EXPECT_TRUE(pptTexts[0].contains("\"" + ppt + "\" cannot be opened: it is in an older binary format (.doc, .ppt), "
                                     "not an Office Open XML package; save it in the newer format (.docx, .pptx) and "
                                     "import that."))
        << qPrintable(pptTexts[0]);
    EXPECT_EQ(a.Outline(), before);
}

namespace {

// Notes the wait box's text once it shows, pressing nothing.
std::shared_ptr<Watch> NoteWaitBox(QString &text)
{
    return WatchFor([] { return static_cast<QWidget *>(VisibleTopLevel<CDlgLongWait>()); },
                    [&text](QWidget *w) { text = w->findChild<QLabel *>()->text(); });
}

// A stand-in LibreOffice launcher that starts an office of its own and waits for it for good (or, asked to end,
// ends); each office's process is noted, one a line.
QString NeverEndingOffice(const TempTree &tree, const QString &pids)
{
    return HelperRuns::WriteProgram(tree, "never-ending/soffice",
                                    ("trap 'exit 143' TERM\nsleep 600 &\necho $! >> '" + pids + "'\nwait $!\n").toUtf8());
}

QList<pid_t> Pids(const QString &file)
{
    QList<pid_t> pids;
    for (const QByteArray &line : TempTree::ReadAll(file).split('\n'))
        if (!line.trimmed().isEmpty())
            pids << pid_t(line.trimmed().toLongLong());
    return pids;
}

// What of a helper's run is left in the temporary folder: its own folder, the slide program's, a conversion's.
QStringList HelperFolders(const QString &tmp)
{
    QStringList left;
    for (const QString &entry : HelperRuns::Left(tmp))
        if (entry.contains("pictoslate-") || entry.contains("corvessa-"))
            left << entry;
    return left;
}

} // namespace

// Guards a conversion that never ends under a window: both windows waited for it without limit, the wait box
// "Word file ... is being converted" up for good. With a LibreOffice that never ends and a limit made short,
// the Import window's one-time import and the Edit window's F6 each show the wait box, end the office at the
// limit and say that LibreOffice did not finish in that time; the course is as it was.
TEST(ImportThroughWindows, ConversionThatNeverEndsEndsAtTheLimit)
{
    Author a;
    const QString doc = a.f.tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString pids = a.f.tree / "offices.pid";
    const QString office = NeverEndingOffice(a.f.tree, pids);
    const QString said = doc + " is a document in the old binary format (.doc) that could not be converted: "
                               "LibreOffice did not finish in 2 seconds.";
    const HelperRuns::HelperLimit limit(2000);

    std::shared_ptr<Watch> box;
    QString waitText;
    QStringList before;
    const auto check = [&] {
        ASSERT_TRUE(box && box->answered == 1) << "the wait box showed";
        EXPECT_TRUE(waitText.startsWith("Word file \"" + doc + "\" is being converted.")) << qPrintable(waitText);
        const QString closing = a.f.prompt.Texts().isEmpty() ? QString() : a.f.prompt.Texts().last();
        EXPECT_TRUE(closing.startsWith("Nothing was imported")) << qPrintable(closing);
        EXPECT_TRUE(closing.contains(said)) << qPrintable(closing);
        ASSERT_FALSE(Pids(pids).isEmpty()) << "the office ran";
        for (const pid_t pid : Pids(pids))
            EXPECT_FALSE(HelperRuns::Running(pid)) << "the office outlived the limit";
        EXPECT_EQ(VisibleTopLevel<CDlgLongWait>(), nullptr);
        EXPECT_EQ(a.Outline(), before);
        QFile::remove(pids);
    };
    QElapsedTimer clock;
    {
        SCOPED_TRACE("Import window");
        box = NoteWaitBox(waitText);
        const HelperRuns::FolderFirstOnPath path(QFileInfo(office).path());
        clock.start();
        a.ImportLinear(doc);
        EXPECT_LT(clock.elapsed(), 30000);
        check();
        EXPECT_EQ(a.doc->GetImportPending(), 1) << "the one-time import stays for another try";
    }
    {
        SCOPED_TRACE("Edit window");
        // A Word import uses the Import window up; F6 imports further documents.
        a.ImportLinear(kSafety);
        ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
        before = a.Outline();
        waitText.clear();
        const HelperRuns::FolderFirstOnPath path(QFileInfo(office).path());
        clock.start();
        ASSERT_TRUE(a.NewDocument(doc, [&] { box = NoteWaitBox(waitText); }));
        EXPECT_LT(clock.elapsed(), 30000);
        check();
    }
}

// Guards the glossary import told "completed" after its Cancel ("Import Glossary document(s) completed - 0
// glossary items created." above "The import of ... was cancelled."), through the Edit window's glossary-only
// F6 and the Import window's glossary table alike: Cancel in the wait box of the glossary document's
// conversion is told as a cancelled import, with no word of completion.
TEST(ImportThroughWindows, CancelledGlossaryConversionIsNotCompleted)
{
    Author a;
    const QString glossary = a.f.tree.Write("terms.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString pids = a.f.tree / "offices.pid";
    const QString office = NeverEndingOffice(a.f.tree, pids);
    const auto officeRuns = [pids] { return !Pids(pids).isEmpty(); };

    struct Through {
        const char *window;
        std::function<void(std::shared_ptr<Watch> &, QString &)> import;
    };
    const Through windows[] = {
        {"Import window",
         [&](std::shared_ptr<Watch> &box, QString &text) {
             box = CancelWaitBox(officeRuns, text);
             a.ImportTopics({{"Safety", kSafety}}, {glossary});
         }},
        {"Edit window",
         [&](std::shared_ptr<Watch> &box, QString &text) {
             ASSERT_TRUE(a.NewDocument(glossary, [&] {
                 auto *dialog = static_cast<CDlgImportNewDocument *>(ModalImportDialog());
                 dialog->GlossaryBox()->setChecked(true);
                 box = CancelWaitBox(officeRuns, text);
             }));
         }},
    };
    const HelperRuns::FolderFirstOnPath path(QFileInfo(office).path());
    for (const Through &through : windows) {
        SCOPED_TRACE(through.window);
        QFile::remove(pids);
        std::shared_ptr<Watch> box;
        QString waitText;
        through.import(box, waitText);
        ASSERT_TRUE(box && box->answered == 1) << "the wait box showed and was cancelled";
        EXPECT_TRUE(waitText.startsWith("Word file \"" + glossary + "\" is being converted.")) << qPrintable(waitText);
        const QString closing = a.f.prompt.Texts().isEmpty() ? QString() : a.f.prompt.Texts().last();
        EXPECT_TRUE(closing.startsWith("Import document(s) cancelled")) << qPrintable(closing);
        EXPECT_FALSE(closing.contains("completed", Qt::CaseInsensitive)) << qPrintable(closing);
        for (const pid_t pid : Pids(pids))
            EXPECT_FALSE(HelperRuns::Running(pid)) << "Cancel left the office running";
    }
}

// Guards Cancel during a presentation drawn as slide pictures, which left the slide program's folder (a copy of
// the deck and LibreOffice's profile) in the temporary folder: the slide program, stopped while its LibreOffice
// runs, and the runner that gave it a folder of its own, leave nothing there.
TEST(ImportThroughWindows, CancelledSlidePicturesLeaveNoFolder)
{
    Author a;
    a.doc->MutableSettings().ImportPowerpointAsImages = 1;
    a.ImportLinear(kSafety);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    const QStringList before = a.Outline();
    a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().back().get());
    const QString pids = a.f.tree / "offices.pid";
    const QString office = NeverEndingOffice(a.f.tree, pids);
    const QString tmp = a.f.tree.MakeFolder("tmp");
    const HelperRuns::ScopedVariable temporary("TMPDIR", QFile::encodeName(tmp));
    const HelperRuns::FolderFirstOnPath path(QFileInfo(office).path());

    QString waitText;
    std::shared_ptr<Watch> box;
    ASSERT_TRUE(a.NewDocument(kDeck, [&] { box = CancelWaitBox([pids] { return !Pids(pids).isEmpty(); }, waitText); }));
    ASSERT_TRUE(box && box->answered == 1) << "the wait box showed and was cancelled";
    EXPECT_TRUE(waitText.startsWith("Powerpoint file \"" + kDeck + "\" is being parsed.")) << qPrintable(waitText);
    ASSERT_EQ(a.f.prompt.Texts().size(), 1);
    EXPECT_TRUE(a.f.prompt.Texts()[0].startsWith("Import document(s) cancelled")) << qPrintable(a.f.prompt.Texts()[0]);
    for (const pid_t pid : Pids(pids))
        EXPECT_FALSE(HelperRuns::Running(pid)) << "Cancel left the slide program's LibreOffice running";
    EXPECT_EQ(HelperFolders(tmp), QStringList());
    EXPECT_EQ(a.Outline(), before);
}

namespace {

// What an author sees of the project: the screens of the outline and the popups list, the Edit window's outline
// rows, the topics with a name or a source, the main menu's topic buttons, whether the import is pending and
// whether the project is marked changed.
QStringList ProjectAsSeen(const Author &a)
{
    QStringList seen = a.Outline();
    for (const auto &s : a.doc->PopupScreens())
        seen << "popup " + s->GetLabel() + " " + s->GetTitle();
    for (QTreeWidgetItemIterator it(a.app->EditView()->OutlineWidget()); *it; ++it)
        seen << "row " + (*it)->text(0);
    for (const auto &t : a.doc->Topics())
        if (!t->GetName().isEmpty() || !t->GetSourceDocument().isEmpty())
            seen << "topic " + t->GetNumber() + ":" + t->GetName() + ":" + t->GetSourceDocument();
    if (!a.doc->MainScreens().empty())
        for (const auto &c : a.doc->MainScreens().front()->GetComponentList())
            if (auto *button = dynamic_cast<const CComponentTopicButton *>(c.get()))
                seen << "button " + button->GetTitle();
    seen << QStringLiteral("pending %1").arg(a.doc->GetImportPending());
    seen << (a.doc->IsModified() ? "changed" : "unchanged");
    return seen;
}

} // namespace

// Guards a new topic kept by an import that brought nothing in: F6 with "Create a new topic" and a .doc whose
// conversion was cancelled, or failed (LibreOffice ended with status 1), left a topic "Old" in the outline and
// the topic list with a button on the main menu and no screens, the project marked changed, and the failed one
// was headed "Import document(s) completed". The Import window's import of a topic left the popups folder and
// marked the project changed. Through either window the project is now as it was, saved and unchanged, and the
// closing message speaks of no completion.
TEST(ImportThroughWindows, NewTopicThatBringsNothingLeavesNothing)
{
    enum Window { editWindow, importWindow };
    enum Outcome { cancelled, failed };
    struct Case {
        Window window;
        Outcome outcome;
        const char *heading;
    };
    const Case cases[] = {
        {editWindow, cancelled, "Import document(s) cancelled"},
        {editWindow, failed, "Nothing was imported."},
        {importWindow, cancelled, "Import document(s) cancelled"},
        {importWindow, failed, "Nothing was imported: no source document could be read."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window == editWindow ? "F6" : "Import window")
                     + (c.outcome == cancelled ? ", cancelled" : ", failed"));
        Author a;
        const QString doc = a.f.tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
        const QString pids = a.f.tree / "offices.pid";
        const QString office = c.outcome == cancelled
                                   ? NeverEndingOffice(a.f.tree, pids)
                                   : HelperRuns::WriteProgram(a.f.tree, "failing/soffice",
                                                              "echo 'the office could not start' >&2\nexit 1\n");
        if (c.window == editWindow) {
            a.ImportTopics({{"Safety", kSafety}});
            ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
        } else {
            a.FillTopics({{"Old", doc}});
        }
        a.Save();
        const QStringList before = ProjectAsSeen(a);

        std::shared_ptr<Watch> box;
        QString waitText;
        const auto watchBox = [&] {
            if (c.outcome == cancelled)
                box = CancelWaitBox([pids] { return !Pids(pids).isEmpty(); }, waitText);
        };
        {
            const HelperRuns::FolderFirstOnPath path(QFileInfo(office).path());
            if (c.window == editWindow) {
                ASSERT_TRUE(a.NewDocument(doc, [&] {
                    auto *dialog = static_cast<CDlgImportNewDocument *>(ModalImportDialog());
                    dialog->CreateTopicBox()->setChecked(true);
                    dialog->TitleBox()->setText("Old");
                    watchBox();
                }));
            } else {
                watchBox();
                a.PressImportNow();
            }
        }
        if (c.outcome == cancelled) {
            ASSERT_TRUE(box && box->answered == 1) << "the wait box showed and was cancelled";
        }
        const QString closing = a.f.prompt.Texts().isEmpty() ? QString() : a.f.prompt.Texts().last();
        EXPECT_EQ(closing.section(u'\n', 0, 0).toStdString(), c.heading) << qPrintable(closing);
        EXPECT_FALSE(closing.contains("completed", Qt::CaseInsensitive)) << qPrintable(closing);
        if (c.outcome == failed) {
            EXPECT_TRUE(closing.contains("LibreOffice ended with status 1")) << qPrintable(closing);
        }
        EXPECT_EQ(ProjectAsSeen(a).join("\n").toStdString(), before.join("\n").toStdString());
        for (const pid_t pid : Pids(pids))
            EXPECT_FALSE(HelperRuns::Running(pid)) << "Cancel left the office running";
    }
}

// Guards an import stopped by a key the author did not mean for it: the progress window's Cancel was the
// dialog's default button, so an Enter reaching the window as it came up (right after Enter in the import
// dialog) ended F6 with "Import document(s) cancelled" and nothing imported. Return and Enter sent to the
// progress window, and to the wait box of a .doc's conversion, leave the import to complete; Escape in either
// stops it as Cancel does, the office of the conversion ended with it.
TEST(ImportThroughWindows, OnlyEscapeOrCancelStopsAnImport)
{
    enum Window { progressWindow, waitBox };
    struct Case {
        Window window;
        Qt::Key key;
        bool stops;
    };
    const Case cases[] = {
        {progressWindow, Qt::Key_Return, false}, {progressWindow, Qt::Key_Enter, false},
        {progressWindow, Qt::Key_Escape, true},  {waitBox, Qt::Key_Return, false},
        {waitBox, Qt::Key_Enter, false},         {waitBox, Qt::Key_Escape, true},
    };
    Author a;
    a.ImportLinear(kSafety);
    ASSERT_EQ(a.doc->GetImportPending(), 0) << qPrintable(a.f.prompt.Texts().join(" | "));
    // A stand-in LibreOffice that converts the .doc (into the .docx it was made from) once told to go on.
    const QString doc = a.f.tree.Write("old.doc", CompoundFileFixture::Bytes({"WordDocument", "1Table"}));
    const QString pids = a.f.tree / "offices.pid";
    const QString go = a.f.tree / "go-on";
    const QString office = HelperRuns::WriteProgram(
        a.f.tree, "converting/soffice",
        ("trap 'exit 143' TERM\nwhile [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
         "echo $$ >> '" + pids + "'\nwhile [ ! -e '" + go + "' ]; do sleep 0.05; done\n"
         "mkdir -p \"$out\" && cp '" + kSafety + "' \"$out/document.docx\"\n").toUtf8());
    const HelperRuns::FolderFirstOnPath path(QFileInfo(office).path());

    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window == progressWindow ? "progress window, " : "wait box, ")
                     + QKeySequence(c.key).toString().toStdString());
        QFile::remove(pids);
        QFile::remove(go);
        a.app->EditView()->MakeCurrentScreen(a.doc->MainScreens().back().get());
        const size_t before = a.doc->MainScreens().size();
        // The key goes where the author's key would: to what has the focus in the window, else the window.
        const auto press = [&c, &a](QWidget *w) {
            if (c.key == Qt::Key_Return)
                SaveShot(w, ShotFolder("screenshots")
                                + (c.window == progressWindow ? "/import-progress-window.png" : "/import-wait-box.png"));
            QWidget *target = w->focusWidget() ? w->focusWidget() : w;
            QTest::keyClick(target, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            a.f.tree.Write("go-on", "");
        };
        std::shared_ptr<Watch> pressed;
        ASSERT_TRUE(a.NewDocument(c.window == progressWindow ? kFire : doc, [&] {
            if (c.window == progressWindow)
                pressed = WatchFor([] { return static_cast<QWidget *>(VisibleTopLevel<QProgressDialog>()); }, press);
            else
                pressed = WatchFor(
                    [pids] {
                        return Pids(pids).isEmpty() ? nullptr : static_cast<QWidget *>(VisibleTopLevel<CDlgLongWait>());
                    },
                    press);
        }));
        ASSERT_TRUE(pressed && pressed->answered == 1) << "the window showed and took the key";
        ASSERT_EQ(a.f.prompt.Texts().size(), 1) << qPrintable(a.f.prompt.Texts().join(" | "));
        const QString heading = a.f.prompt.Texts()[0].section(u'\n', 0, 0);
        if (c.stops) {
            EXPECT_EQ(heading.toStdString(), "Import document(s) cancelled");
        } else {
            // The .doc stands for a document with a glossary entry.
            EXPECT_TRUE(heading == "Import document(s) completed"
                        || heading == "Import document(s) and Glossary completed - 1 glossary items created.")
                << qPrintable(heading);
        }
        EXPECT_EQ(a.doc->MainScreens().size() > before, !c.stops);
        EXPECT_FALSE(ProgressWindowShown());
        EXPECT_EQ(VisibleTopLevel<CDlgLongWait>(), nullptr);
        for (const pid_t pid : Pids(pids))
            EXPECT_FALSE(HelperRuns::Running(pid)) << "the office outlived the import";
    }
}
