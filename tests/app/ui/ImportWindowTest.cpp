// The Import window driven as an author uses it: the course kind, a topic and a glossary document typed into
// the tables, the two PowerPoint options, and "Import document(s) now" with the outline afterwards.
#include "AppFixture.h"
#include "WidgetDriving.h"

#include "editor/ui/EditFrmVw.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "app/ui/controls/RolloverButton.h"
#include "app/ViewSwitcher.h"
#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/Topic.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QProgressDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Presses a button or box from the keyboard, as the author does after tabbing to it.
void Press(QWidget *button)
{
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

} // namespace

// Guards: the window not storing what the author typed, the import not running from its button, the
// outline not showing the new topics, or the import left open for a second run.
TEST(ImportWindow, ImportsADocumentAndAGlossaryIntoANewProject)
{
    AppFixture f;
    auto app = f.Start();
    CCorvessaDoc *doc = app->Document();
    doc->MutableSettings().TemplateType = 13;   // text screens: no graphics library needed
    doc->MutableSettings().CreateFinalFeedbackScreen = 0;
    CImportSummaryView *view = app->ImportView();
    app->MainFrame()->resize(1100, 800);
    app->MainFrame()->show();
    app->SwitchView(ImportViewIndex);
    ASSERT_EQ(view->TopicTable()->rowCount(), 25);
    ASSERT_EQ(view->GlossaryTable()->rowCount(), 10);

    Press(view->MenuRadio());
    EXPECT_EQ(doc->Settings().MenuBasedCourse, 1);
    const QString source = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/word/safety-libreoffice.docx");
    const QString glossary = QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/word/safety-python-docx.docx");
    TypeIntoCell(view->TopicTable(), 1, 1, "Safety");
    TypeIntoCell(view->TopicTable(), 1, 3, source);
    TypeIntoCell(view->GlossaryTable(), 0, 1, glossary);
    EXPECT_EQ(doc->Topics().size(), 25u);
    EXPECT_EQ(doc->Topics()[1]->GetName(), "Safety");
    EXPECT_EQ(doc->GlossaryDocuments(), QStringList({glossary}));
    EXPECT_EQ(doc->Topics()[1]->GetSourceDocument(), source);
    EXPECT_TRUE(doc->IsModified());

    // The two PowerPoint options exclude each other.
    Press(view->SlidesAsImagesCheck());
    Press(view->FastPowerPointCheck());
    EXPECT_EQ(doc->Settings().FastPowerpointImport, 1);
    EXPECT_EQ(doc->Settings().ImportPowerpointAsImages, 0);
    EXPECT_FALSE(view->SlidesAsImagesCheck()->isChecked());

    f.prompt.Clear();
    f.prompt.Script({CPrompt::yes});
    Press(view->ImportButton());
    ASSERT_FALSE(f.prompt.Entries().isEmpty());
    EXPECT_EQ(f.prompt.Entries().first().caption, "Once Only");
    EXPECT_EQ(f.prompt.Entries().first().kind, CPrompt::yesNoWarning);   // Yes/No with the exclamation icon
    EXPECT_TRUE(f.prompt.Texts().last().startsWith("Import document(s) and Glossary completed - 2 glossary items created."))
        << f.prompt.Texts().last().toStdString();

    // One topic, renumbered; the import is used up.
    ASSERT_EQ(doc->Topics().size(), 1u);
    EXPECT_EQ(doc->Topics()[0]->GetNumber(), "1");
    EXPECT_EQ(doc->GetImportPending(), 0);
    EXPECT_FALSE(view->ImportButton()->isEnabled());
    EXPECT_FALSE(view->MenuRadio()->isEnabled());
    EXPECT_EQ(view->TopicTable()->rowCount(), 1);
    EXPECT_EQ(doc->GlossaryScreens().empty(), false);

    // The main window's outline shows the main menu with the topic and its screens.
    QTreeWidget *outline = app->EditView()->OutlineWidget();
    ASSERT_GE(outline->topLevelItemCount(), 1);
    QTreeWidgetItem *menu = outline->topLevelItem(0);
    EXPECT_EQ(menu->text(0), "Main Menu");
    ASSERT_GE(menu->childCount(), 1);
    EXPECT_EQ(menu->child(0)->text(0), "Safety");
    EXPECT_GT(menu->child(0)->childCount(), 0);

    QDir().mkpath(QStringLiteral("screenshots"));
    view->grab().save(QStringLiteral("screenshots/import-window-after-import.png"));
}

namespace {

int OutlineItems(const QTreeWidget *outline)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(outline)); *it; ++it)
        ++count;
    return count;
}

bool ProgressDialogShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
            return true;
    return false;
}

void TypeSource(CImportSummaryView *view, const QString &path)
{
    view->SourcePath()->setFocus(Qt::OtherFocusReason);
    view->SourcePath()->selectAll();
    QTest::keyClicks(view->SourcePath(), path);
}

} // namespace

// Guards the Import window importing out of the author's sight (its request for the Edit window connected to
// nothing) and a damaged source using up the once-only import. As wired by the program: a linear course whose
// only source is damaged is told so from the Edit window, keeps its import and makes no final screens; the
// next import with a good source runs, each screen joining the Edit window's outline while the import runs,
// the closing message coming once the progress window has gone, and the Edit window left shown with the
// screens, the current one on the canvas.
TEST(ImportWindow, ImportsInTheEditWindowAndADamagedSourceKeepsTheImport)
{
    AppFixture f;
    auto app = f.Start();
    CCorvessaDoc *doc = app->Document();
    doc->MutableSettings().TemplateType = 13;   // text screens: no graphics library needed
    doc->MutableSettings().CreateFinalFeedbackScreen = 1;
    CImportSummaryView *view = app->ImportView();
    app->MainFrame()->resize(1100, 800);
    app->MainFrame()->show();
    app->OnViewImport();

    struct Seen { int view; bool progress; int outline; };
    QList<Seen> atMessage;
    f.prompt.WatchShown([&](const CRecordingPrompt::Entry &entry) {
        if (entry.kind != CPrompt::yesNoWarning)
            atMessage << Seen{app->CurrentViewIndex(), ProgressDialogShown(), OutlineItems(app->EditView()->OutlineWidget())};
    });

    Press(view->LinearRadio());
    TypeSource(view, f.tree.Write("broken.docx", "PK\x03\x04 damaged"));
    f.prompt.Clear();
    f.prompt.Script({CPrompt::yes});
    Press(view->ImportButton());
    ASSERT_EQ(f.prompt.Texts().size(), 2) << qPrintable(f.prompt.Texts().join(" | "));
    EXPECT_TRUE(f.prompt.Texts()[1].startsWith("Nothing was imported: no source document could be read."));
    ASSERT_EQ(atMessage.size(), 1);
    EXPECT_EQ(atMessage[0].view, EditViewIndex);
    EXPECT_FALSE(atMessage[0].progress);
    EXPECT_EQ(doc->GetImportPending(), 1);
    EXPECT_TRUE(doc->MainScreens().empty());
    EXPECT_FALSE(doc->GetFinalPerformanceFolder());
    EXPECT_TRUE(view->ImportButton()->isEnabled());

    app->OnViewImport();
    EXPECT_TRUE(view->SourcePath()->isEnabled());
    TypeSource(view, QStringLiteral(CORV_SOURCE_DIR "/tests/fixtures/word/safety-libreoffice.docx"));
    f.prompt.Clear();
    atMessage.clear();
    f.prompt.Script({CPrompt::yes});
    Press(view->ImportButton());
    ASSERT_EQ(f.prompt.Texts().size(), 2) << qPrintable(f.prompt.Texts().join(" | "));
    EXPECT_TRUE(f.prompt.Texts()[1].startsWith("Import document(s) and Glossary completed"))
        << qPrintable(f.prompt.Texts()[1]);
    ASSERT_EQ(atMessage.size(), 1);
    EXPECT_EQ(atMessage[0].view, EditViewIndex);
    EXPECT_FALSE(atMessage[0].progress) << "the progress window stood over the closing message";
    // The screens were in the outline before the import's end rebuilt the windows.
    EXPECT_GE(atMessage[0].outline, int(doc->MainScreens().size()));

    EXPECT_EQ(doc->GetImportPending(), 0);
    EXPECT_EQ(app->CurrentViewIndex(), EditViewIndex);
    EXPECT_TRUE(app->EditView()->isVisible());
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(ProgressDialogShown());
    ASSERT_TRUE(doc->GetFinalPerformanceFolder());
    EXPECT_GT(doc->MainScreens().size(), 3u);
    EXPECT_GE(OutlineItems(app->EditView()->OutlineWidget()), int(doc->MainScreens().size()));
    EXPECT_TRUE(app->EditView()->GetCurrentPage());
    EXPECT_FALSE(view->ImportButton()->isEnabled());

    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("screenshots"));
    app->MainFrame()->grab().save(QStringLiteral("screenshots/import-window-edit-window-after-import.png"));
}

// Guards: a menu-based course with no topic imported anyway, or a linear course without a source
// document doing so and leaving the focus elsewhere.
TEST(ImportWindow, EmptyInputEndsInItsMessage)
{
    AppFixture f;
    auto app = f.Start();
    CCorvessaDoc *doc = app->Document();
    CImportSummaryView *view = app->ImportView();
    app->MainFrame()->show();
    app->SwitchView(ImportViewIndex);
    Press(view->MenuRadio());
    f.prompt.Clear();
    Press(view->ImportButton());
    ASSERT_EQ(f.prompt.Texts().size(), 1);
    EXPECT_EQ(f.prompt.Texts()[0], "At least one Topic Name or Source Document must be specified.");
    EXPECT_EQ(doc->GetImportPending(), 1);
    EXPECT_TRUE(view->ImportButton()->isEnabled());

    Press(view->LinearRadio());
    EXPECT_EQ(doc->Settings().MenuBasedCourse, 0);
    EXPECT_TRUE(view->SourcePath()->isEnabled());
    f.prompt.Clear();
    Press(view->ImportButton());
    ASSERT_EQ(f.prompt.Texts().size(), 1);
    EXPECT_EQ(f.prompt.Texts()[0], "No Source Document has been specified.");
    EXPECT_TRUE(doc->MainScreens().empty());
}

// Guards the two "?" buttons: rollover buttons that Tab reaches, named for assistive tools, reporting their
// control id while the pointer or the focus rests on them, and telling their topic when pressed.
TEST(ImportWindow, HelpButtonsAreRolloverButtonsReachedByKeyboard)
{
    AppFixture f;
    auto app = f.Start();
    CImportSummaryView *view = app->ImportView();
    app->MainFrame()->resize(1100, 800);
    app->MainFrame()->show();
    app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame(), kPatienceMs));
    app->OnViewImport();
    QApplication::processEvents();

    struct Case {
        CRolloverButton *button;
        QWidget *beside; // Shift+Tab from here reaches the kinds help, Tab from here the glossary help
        int id;
        const char *name;
        const char *told;
    };
    const Case cases[] = {
        {view->KindsHelpButton(), view->LinearRadio(), CImportFrmVw::kKindsHelpId, "Help on course kinds",
         "Linear courses are a single stream of consecutive screens where no user menu exists."},
        {view->GlossaryHelpButton(), view->GlossaryBrowseButton(), CImportFrmVw::kGlossaryHelpId,
         "Help on glossary documents",
         "A glossary document is a formatted Word document meant for adding items to the glossary."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.button);
        EXPECT_EQ(view->findChild<CRolloverButton *>(QStringLiteral("HelpButton%1").arg(c.id)), c.button);
        EXPECT_TRUE(c.button->isVisible());
        EXPECT_TRUE(c.button->isEnabled());
        EXPECT_EQ(c.button->accessibleName().toStdString(), c.name);
        EXPECT_EQ(c.button->ControlId(), c.id);

        // The keyboard reaches the button from its neighbour; resting on it reports its id, leaving it ends that.
        QSignalSpy hover(c.button, &CRolloverButton::rolloverHover);
        QSignalSpy leave(c.button, &CRolloverButton::rolloverLeave);
        c.beside->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.beside, c.id == CImportFrmVw::kKindsHelpId ? Qt::Key_Backtab : Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), c.button)
            << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : "none");
        ASSERT_EQ(hover.count(), 1);
        EXPECT_EQ(hover.first().first().toInt(), c.id);
        EXPECT_TRUE(c.button->IsHovering());

        // Space presses it: the information box tells the topic.
        f.prompt.Clear();
        QTest::keyClick(c.button, Qt::Key_Space);
        ASSERT_EQ(f.prompt.Texts().size(), 1);
        EXPECT_TRUE(f.prompt.Texts()[0].contains(QString::fromLatin1(c.told))) << qPrintable(f.prompt.Texts()[0]);

        QTest::keyClick(c.button, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), c.button);
        EXPECT_EQ(leave.count(), 1);
        EXPECT_FALSE(c.button->IsHovering());
    }
    QDir().mkpath(QStringLiteral("screenshots"));
    view->grab().save(QStringLiteral("screenshots/import-window-help-buttons.png"));
}
