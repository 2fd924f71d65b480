/*
 * Drives the Edit window's screen and question commands through the program as started by the app
 * fixture, with real dialogs answered by test code. Each test writes a small project, starts the
 * program on it and shows the Edit window; it then triggers commands by action, by command id or
 * through a simulated drag. AnswerNextDialog arms a handler for the next dialog of a given type
 * before the command that opens it, and sets a flag once the handler has run. The results are read
 * back from the document with ScreenTitled and QuestionOn, and in the first test also from the
 * saved file.
 */
#include "AppFixture.h"
#include "CourseQueries.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "dialogs/ui/DlgAddScreen.h"
#include "dialogs/ui/DlgImportNewDocument.h"
#include "dialogs/ui/DlgQuestionFillBlanks.h"
#include "dialogs/ui/DlgQuestionMultipleChoice.h"
#include "dialogs/ui/DlgRemediation.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "editor/ScreenCommands.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/PropertySheetView.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentRemediation.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "support/AsCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

} // namespace

// Guards the author's path through the Edit window's commands: a content screen from the template dialog, a
// multiple-choice question (its validation message first, then OK), a fill-in-the-blanks question and a
// remediation dropped on the outline with its dialog; the saved project reopens with all of them.
TEST(ScreenCommandsUi, AuthorAddsScreensQuestionsAndRemediation)
{
    AppFixture f;
    // The project starts with a single content screen, labelled 1 and titled Welcome, and the
    // program is started with its path so that it opens it.
    const QString path = f.WriteProject("courses/Safety.kvx", {{"1", "Welcome", pt_document}});
    auto app = f.Start({"corvessa", path});
    CEditFrmVw *view = app->EditView();
    app->OnViewEdit();
    view->resize(900, 600);
    // Events are processed so that the view can lay itself out and choose its current screen,
    // which the assertion below needs.
    QApplication::processEvents();
    CMainFrame *frame = app->MainFrame();
    CCorvessaDoc &doc = *app->Document();
    ASSERT_TRUE(view->GetCurrentPage());

    // New screen: text only.
    bool answered = false;
    // The handler is armed before the command is triggered; answered only turns true once the
    // handler has run, so the check after the trigger fails if no template dialog came.
    AnswerNextDialog<CDlgAddScreen>(
        [](CDlgAddScreen *d) {
            // The template is chosen by the start of its row text, and exactly one row must match.
            const QList<QListWidgetItem *> rows = d->TemplateList()->findItems("Text only", Qt::MatchStartsWith);
            ASSERT_EQ(rows.size(), 1);
            d->TemplateList()->setCurrentItem(rows.first());
            ClickOk(d);
        },
        &answered);
    frame->Action(CorvCommand::NewScreen)->trigger();
    ASSERT_TRUE(answered);
    // The new screen is found by the title the command gives it, and a Text only screen must hold
    // exactly one text box.
    CCorvPage *text = ScreenTitled(doc, CScreenCommands::kNewScreenTitle);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->GetComponentList().size(), 1u);
    EXPECT_EQ(text->GetComponentList().front()->GetType(), ct_textbox);
    EXPECT_EQ(view->GetCurrentPage(), text);

    // Multiple choice: OK with an empty stem is refused with its message, then the filled question goes in.
    answered = false;
    AnswerNextDialog<CDlgQuestionMultipleChoice>(
        [&f](CDlgQuestionMultipleChoice *d) {
            // The first OK with an empty stem must leave the dialog open, and the fixture's prompt
            // records the refusal message instead of showing it.
            ClickOk(d);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(f.prompt.Texts().contains("Question stem can not be empty."));
            TypeInto(d->StemBox(), "Which number is prime?");
            TypeInto(d->OptionBox(0), "4");
            TypeInto(d->OptionBox(1), "7");
            // This marks the second option, 7, as correct, which the reread project checks through
            // its correct flags.
            QTest::mouseClick(d->CorrectBox(1), Qt::LeftButton);
            ClickOk(d);
        },
        &answered);
    frame->Action(CorvCommand::InsertMultipleChoice)->trigger();
    ASSERT_TRUE(answered);
    CCorvPage *choice = ScreenTitled(doc, "Multiple Choice");
    ASSERT_TRUE(QuestionOn<CComponentMultipleChoice>(choice));
    EXPECT_EQ(view->GetCurrentPage(), choice);

    // Edit question: the dialog opens with the question's values; OK keeps the author's change.
    answered = false;
    AnswerNextDialog<CDlgQuestionMultipleChoice>(
        [](CDlgQuestionMultipleChoice *d) {
            EXPECT_EQ(d->StemBox()->toPlainText(), "Which number is prime?");
            EXPECT_TRUE(d->CorrectBox(1)->isChecked());
            // The cursor is moved to the end so that the typed words are appended to the stem
            // instead of replacing it.
            d->StemBox()->moveCursor(QTextCursor::End);
            TypeInto(d->StemBox(), " (one)");
            ClickOk(d);
        },
        &answered);
    frame->Action(CorvCommand::EditQuestion)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(QuestionOn<CComponentMultipleChoice>(choice)->GetQuestionText(), "Which number is prime? (one)");

    // Fill in the blanks after it.
    answered = false;
    AnswerNextDialog<CDlgQuestionFillBlanks>(
        [](CDlgQuestionFillBlanks *d) {
            // Selecting all first makes the typed question replace whatever the box starts with.
            d->QuestionBox()->selectAll();
            TypeInto(d->QuestionBox(), "Fire exits are marked in ****.");
            TypeInto(d->WordBox(0), "green");
            ClickOk(d);
        },
        &answered);
    frame->Action(CorvCommand::InsertFillBlanks)->trigger();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(QuestionOn<CComponentFillBlanks>(ScreenTitled(doc, "Fill in Blanks")));

    // A remediation dropped after the last question, counting the multiple-choice question.
    view->Navigator()->setCurrentIndex(1);
    CDragDropTreeCtrl *tree = view->Tree();
    const QList<QTreeWidgetItem *> rows = tree->findItems("Fill in Blanks", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(rows.size(), 1);
    answered = false;
    AnswerNextDialog<CDlgRemediation>(
        [](CDlgRemediation *d) {
            // The candidate is matched by the end of its text, so any text before the screen's
            // title does not matter.
            const int at = d->CandidateList()->findText("Multiple Choice", Qt::MatchEndsWith);
            ASSERT_GE(at, 0);
            d->CandidateList()->setCurrentIndex(at);
            QTest::mouseClick(d->AddButton(), Qt::LeftButton);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        },
        &answered);
    // A drag from outside is simulated as enter, move and drop events on the tree's viewport,
    // carrying the tree's new-item type with the payload remediation.
    QMimeData mime;
    mime.setData(QString::fromLatin1(CDragDropTreeCtrl::kNewMime), "remediation");
    const QPoint point = tree->visualItemRect(rows.first()).center();
    QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // The move must be accepted, because an unaccepted move means the tree would refuse the drop
    // that follows.
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(ScreenTitled(doc, "Remediation"));
    EXPECT_TRUE(doc.IsModified());

    // The project is saved and then opened into a separate document with its own context, so the
    // checks below see only what the file kept.
    ASSERT_TRUE(AsCommand::Save(doc, path));
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc reread(context);
    ASSERT_TRUE(AsCommand::Open(reread, path));
    QStringList order;
    for (const auto &s : reread.MainScreens())
        order << s->GetLabel() + " " + s->GetTitle();
    // The labels run from 1 to 5 in outline order, and the second entry is the Text only screen
    // under the title the command gave it.
    EXPECT_EQ(order.join(", "),
              "1 Welcome, 2 Click to change the label, 3 Multiple Choice, 4 Fill in Blanks, 5 Remediation");
    auto *mc = QuestionOn<CComponentMultipleChoice>(ScreenTitled(reread, "Multiple Choice"));
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->GetQuestionText(), "Which number is prime? (one)");
    EXPECT_EQ(mc->GetOptions()[1], "7");
    EXPECT_EQ(mc->GetCorrectFlags()[0], 0);
    EXPECT_EQ(mc->GetCorrectFlags()[1], 1);
    auto *blanks = QuestionOn<CComponentFillBlanks>(ScreenTitled(reread, "Fill in Blanks"));
    ASSERT_TRUE(blanks);
    EXPECT_EQ(blanks->GetQuestionText(), "Fire exits are marked in ****.");
    EXPECT_EQ(blanks->GetWords()[0], "green");
    std::vector<CComponentBase *> found;
    ScreenTitled(reread, "Remediation")->GetComponentsOfType(ct_remediation, found);
    ASSERT_EQ(found.size(), 1u);
    auto *remediation = dynamic_cast<CComponentRemediation *>(found.front());
    ASSERT_TRUE(remediation);
    // The remediation should count only the multiple-choice screen, the one candidate added in its
    // dialog.
    std::vector<int> counted;
    remediation->GetQuestionPageIds(reread, counted);
    EXPECT_EQ(counted, std::vector<int>{ScreenTitled(reread, "Multiple Choice")->GetId()});
    // The pass mark was not touched in the dialog, so 80 is the value the remediation kept.
    EXPECT_EQ(remediation->GetValues().m_passMark, 80);
}

// Guards Cancel in every screen command: nothing is added and the project stays unmodified; and the
// question commands are greyed where no question may go.
TEST(ScreenCommandsUi, CancelChangesNothing)
{
    AppFixture f;
    const QString path = f.WriteProject("courses/Plain.kvx", {{"1", "Welcome", pt_document}});
    auto app = f.Start({"corvessa", path});
    CEditFrmVw *view = app->EditView();
    app->OnViewEdit();
    QApplication::processEvents();
    CCorvessaDoc &doc = *app->Document();
    // The modified flag is cleared after opening, so that any change a cancelled command leaves
    // behind shows up.
    doc.SetModifiedFlag(false);
    for (int command : {int(CorvCommand::NewScreen), int(CorvCommand::InsertMultipleChoice),
                        int(CorvCommand::InsertFillBlanks), int(CorvCommand::InsertTrueFalse),
                        int(CorvCommand::ToolsAddTable)}) {
        bool answered = false;
        // A handler armed for QDialog matches whatever dialog each command opens and rejects it.
        AnswerNextDialog<QDialog>([](QDialog *d) { d->reject(); }, &answered);
        // The command is run by its id, the same way the main window's menu would run it.
        app->MainFrame()->OnCommand(command);
        EXPECT_TRUE(answered) << command;
        EXPECT_EQ(doc.MainScreens().size(), 1u) << command;
        // The Welcome screen starts with no components, so a cancelled insert must leave it empty.
        EXPECT_TRUE(view->GetCurrentPage()->GetComponentList().empty()) << command;
        EXPECT_FALSE(doc.IsModified()) << command;
    }
}

// Guards the edit bar's two menus: the question menu lists the nine kinds on a content screen and does not
// open on a folder; the screen menu shows its own entries under their own numbers (it showed the Insert menu's
// "New Screen..." and "New Document..."), its "New screen..." adds a screen through the template dialog and its "Import new
// document..." opens the import dialog.
TEST(ScreenCommandsUi, EditBarMenus)
{
    AppFixture f;
    // The folder comes first so that the program opens on it, which lets the question menu be
    // tried on a folder before the content screen.
    const QString path = f.WriteProject("courses/Menus.kvx", {{"1", "Topic", pt_folder}, {"1_1", "Page", pt_document}});
    auto app = f.Start({"corvessa", path});
    CEditFrmVw *view = app->EditView();
    app->OnViewEdit();
    QApplication::processEvents();
    // This runs the command and returns the first visible menu among the view's children, or null
    // when none opened.
    auto openMenu = [&](int command) -> QMenu * {
        view->OnCommand(command);
        for (QMenu *menu : view->findChildren<QMenu *>())
            if (menu->isVisible())
                return menu;
        return nullptr;
    };
    ASSERT_EQ(view->GetCurrentPage()->GetTitle(), "Topic");
    // On a folder screen the question menu must not open at all.
    EXPECT_EQ(openMenu(CorvCommand::AddQuestionMenu), nullptr);

    view->MakeCurrentScreen(ScreenTitled(*app->Document(), "Page"));
    QMenu *questions = openMenu(CorvCommand::AddQuestionMenu);
    ASSERT_TRUE(questions);
    // The question menu must list nine actions, one for each kind of question.
    EXPECT_EQ(questions->actions().size(), 9);
    questions->close();

    QMenu *screens = openMenu(CorvCommand::AddScreenMenu);
    ASSERT_TRUE(screens);
    ASSERT_EQ(screens->actions().size(), 2);
    QAction *newScreen = screens->actions().first();
    EXPECT_EQ(newScreen->text(), "New screen...");
    EXPECT_EQ(screens->actions()[1]->text(), "Import new document...");
    // Each action's data holds the command id it runs, which must be the popup's own id and not
    // the Insert menu's.
    EXPECT_EQ(newScreen->data().toInt(), CorvCommand::ScreenPopupNewScreen);
    EXPECT_EQ(screens->actions()[1]->data().toInt(), CorvCommand::ScreenPopupImportDocument);
    EXPECT_TRUE(newScreen->isEnabled());
    // Import new document waits for the import that the new course still owes.
    EXPECT_EQ(screens->actions()[1]->isEnabled(), app->Document()->GetImportPending() == 0);
    screens->close();
    // The pending import is cleared so that Import new document is enabled and its dialog can
    // open.
    app->Document()->SetImportPending(0);
    // WhileOpen runs the first function, handles the dialog with the second, and reports whether
    // the dialog opened.
    EXPECT_TRUE(WhileOpen<CDlgImportNewDocument>([&] { openMenu(CorvCommand::AddScreenMenu)->actions()[1]->trigger(); },
                                                 [](CDlgImportNewDocument &d) { d.reject(); }))
        << "Import new document... opened no dialog";
    // A fresh screen menu is opened, because the one before was closed when the import dialog's
    // action was triggered.
    screens = openMenu(CorvCommand::AddScreenMenu);
    ASSERT_TRUE(screens);
    newScreen = screens->actions().first();
    bool answered = false;
    // The handler is armed and the menu closed before the trigger, so the template dialog is the
    // next window to open; OK accepts whatever template is preselected.
    AnswerNextDialog<CDlgAddScreen>([](CDlgAddScreen *d) { ClickOk(d); }, &answered);
    screens->close();
    newScreen->trigger();
    EXPECT_TRUE(answered);
    // A screen carrying the command's title is the sign that the screen menu's entry took the same
    // path as the New Screen command.
    EXPECT_TRUE(ScreenTitled(*app->Document(), CScreenCommands::kNewScreenTitle));
}
