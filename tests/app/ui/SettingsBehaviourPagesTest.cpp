/*
 * Drives the course settings pages of the running application as an author would, through focus,
 * keystrokes and mouse clicks, and checks what each page shows, what it stores in the document's
 * course settings and when it marks the project modified. The helpers near the top type, leave,
 * click and choose in real widgets. PagesApp writes a saved project, starts the application on it
 * and opens the Settings view, so each test begins on a prepared course with its start-up messages
 * cleared. The later tests save, reopen and publish the course, then read the published output
 * with Node, PHP and xmllint.
 */
#include "AppFixture.h"
#include "SettingsDriving.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/ChildDlgAssessment.h"
#include "app/ui/ChildDlgButtons.h"
#include "app/ui/ChildDlgInteractivity.h"
#include "app/ui/ChildDlgManagement.h"
#include "app/ui/ChildDlgParagraphQuest.h"
#include "app/ui/ImportSummaryView.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "app/ui/PropPageManagementLAN.h"
#include "app/ui/PropPageManagementLMS.h"
#include "app/ui/PropPageManagementWeb.h"
#include "app/ui/SettingsFrmVw.h"
#include "dialogs/ui/DlgFeedBack.h"
#include "app/ui/controls/SpinEdit.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "model/ComponentMultipleChoice.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "support/AsCommand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using CorvButtonsRules::Back;
using CorvButtonsRules::Done;
using CorvButtonsRules::Next;
using CorvButtonsRules::Quit;

// Replaces what an edit holds by typing, as an author does: focus, select all, type.
void TypeInEdit(QWidget *edit, const QString &text)
{
    // The focus moves only in the active window.
    if (QApplication::activeWindow() != edit->window()) {
        // Activating the window and waiting for it comes before setFocus, because setFocus has no
        // effect on a widget whose window is not active. The wait's result is ignored: on a window
        // system that never activates it, LeaveEdit falls back to sending the focus-out itself.
        edit->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(edit->window(), kPatienceMs);
    }
    // The focus must be in the edit before the keys, because QTest sends key events to the widget
    // and shortcuts such as select-all act on the focused control.
    edit->setFocus(Qt::OtherFocusReason);
    // Ctrl+A selects the whole text, so whatever is typed next replaces it instead of being added
    // to the old value.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text types nothing, so Delete clears the selection instead. Without it the old
    // value would stay and "empty" could never be entered.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Leaves the edit for the next control, as Tab does. Where the window system has not made the window active,
// the focus cannot move: the edit is then told that it lost the focus, as Tab would have told it.
void LeaveEdit(QWidget *edit)
{
    // The focus may sit in a child of the widget, such as the line edit inside an editable combo
    // box. That is why the test at 498 can pass the box itself although the typing went into its
    // lineEdit().
    QWidget *focus = QApplication::focusWidget();
    // Tab is pressed only when the focus really is inside the edit. Otherwise the key would move
    // the focus away from some other control and the edit would never hear about it.
    if (focus && (focus == edit || edit->isAncestorOf(focus))) {
        // The Tab goes to the widget that holds the focus, which may be the child. Focus-out
        // handlers then run as they would for an author.
        QTest::keyClick(focus, Qt::Key_Tab);
        // If the focus stayed put, for instance on a control that consumes Tab, the test stops
        // here. Otherwise a commit-on-leave check further on would pass or fail for the wrong
        // reason.
        ASSERT_FALSE(edit->hasFocus());
        return;
    }
    // TabFocusReason is the reason the page would see on a real Tab, so a handler that tests the
    // reason treats this event exactly like the keystroke.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Clicks only what an author could click. A hidden or disabled button fails the test and reports
// its text, instead of a click that silently does nothing.
void ClickButton(QAbstractButton *button)
{
    // This check is what turns "disabled" rules into failures: a test that clicks a control it
    // expects to be available learns at once if the page's rule turned it off.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << qPrintable(button->text());
    // The click lands 6 pixels from the left edge and halfway down. That point is inside the
    // widget's rectangle whatever its width, so a long check box or radio text does not move the
    // target.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The same in a box that takes typing, where Home and End belong to the text: Up and Down to the entry.
void ChooseInEditable(QComboBox *box, const QString &text)
{
    // The keys below go to the focused box, so it takes the focus first.
    box->setFocus(Qt::OtherFocusReason);
    // The match is case-insensitive and on the whole text, through Qt::MatchFixedString. A missing
    // entry fails at once instead of looping forever.
    const int target = box->findText(text, Qt::MatchFixedString);
    ASSERT_GE(target, 0) << qPrintable(text);
    // Each arrow key moves the current index by one. For example, from index 0 to a target of 3
    // this sends three Down keys and stops when currentIndex reaches 3. Up covers targets above
    // the current entry, and the page sees every step as a separate change.
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
    // The final check catches an index that moved without the text following, for example when a
    // page rewrites the box in its own change handler.
    ASSERT_EQ(box->currentText(), box->itemText(target));
}

// The texts of the box's entries, in list order, so that a whole list, including the order of its
// entries, can be compared in one assertion.
QStringList Entries(const QComboBox *box)
{
    // An empty box gives an empty list.
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

// isVisibleTo asks whether the widget would be visible if the page were. So a control on a tab
// that is not current still counts as shown when its own page would display it, which plain
// isVisible would report as false.
bool Shown(const QWidget *widget, const QWidget *page) { return widget->isVisibleTo(page); }

// A saved project with the settings the function gives, and two popups-only screens that may serve as Help.
QString WriteCourse(AppFixture &f, const QString &relative, const std::function<void(CCorvessaDoc &)> &settings)
{
    // The course is built in a document apart from the application's, with its own context. It is
    // saved to disk before the application starts, so opening it tests the real load path.
    CCorvContext context;
    context.prompt = &f.prompt;
    // The context hands the fixture's prompt to the document, so any message raised while building
    // or saving is recorded and appears in the failure text at 134.
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    // Screen 1 is the course's ordinary main screen.
    doc.AddScreen(std::make_unique<CCorvPage>(1, "Welcome", "", "", 0, "1", pt_document, 0));
    // The extra arguments add screens 50 and 51 as popups-only. These are the only entries the
    // Buttons page's Help list offers: "P1 : Help" stores 50, as the test at 693 shows.
    doc.AddScreen(std::make_unique<CCorvPage>(50, "Help", "", "", 0, "P1", pt_document, 0), nullptr, true);
    doc.AddScreen(std::make_unique<CCorvPage>(51, "Tips", "", "", 0, "P2", pt_document, 0), nullptr, true);
    // The caller's settings run after the screens exist, so a setting such as HelpScreen = 51 can
    // refer to one of them.
    settings(doc);
    const QString path = f.tree / relative;
    // The folder is given relative to the tree root, so the root path and its separator are cut
    // off. For example, a root of "/t" and "p/Fixture.kvx" give the path "/t/p/Fixture.kvx", the
    // folder "/t/p", and mid(3) = "p".
    f.tree.MakeFolder(QFileInfo(path).path().mid(f.tree.Path().size() + 1));
    // On a failed save, the recorded prompt texts joined by " | " explain why. The path is still
    // returned, so the constructor goes on and fails at the open.
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

// The application started (and a project opened, when one is given), its main window active so that the
// focus moves as the author moves it, and the messages of start-up forgotten.
struct PagesApp {
    // The fixture owns the file tree, the recorded prompt and the dialog answers. Every other
    // member depends on it.
    AppFixture f;
    // Holds the running application. doc and view point into it and are only valid while it lives.
    std::unique_ptr<CCorvessaApp> app;
    CCorvessaDoc *doc = nullptr;
    CSettingsFrmVw *view = nullptr;

    // With no settings function, no project is written, and the application keeps the new course
    // it starts with. NewCourseShowsTheDefaults relies on this.
    explicit PagesApp(const std::function<void(CCorvessaDoc &)> &settings = {})
    {
        // The project file must exist before Start so that the open below can read it. It is
        // always written at "p/Fixture.kvx", which Published in the publishing fixture relies on.
        const QString project = settings ? WriteCourse(f, "p/Fixture.kvx", settings) : QString();
        app = f.Start();
        if (!project.isEmpty()) {
            // A failed open is reported with the prompt texts, but construction still continues,
            // so the later assertions show what the pages hold instead.
            EXPECT_TRUE(app->OpenDocumentFile(project)) << qPrintable(f.prompt.Texts().join(" | "));
        }
        // doc and view are fetched after the open, because opening a project may change which
        // document the application holds.
        doc = app->Document();
        view = app->SettingsView();
        // The Settings view is shown before the window is activated, so the pages the tests click
        // exist and can take the focus.
        app->OnViewSettings();
        app->MainFrame()->activateWindow();
        // Without an active main window, setFocus in TypeInEdit fails and typing goes nowhere, so
        // this is checked here instead of in each test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->MainFrame(), kPatienceMs));
        // Start-up and opening may record messages. They are cleared so that Told() holds only
        // what the test's own actions raised.
        f.prompt.Clear();
        // Any question a page asks later is answered OK, unless a test sets another answer.
        f.prompt.SetFallback(CPrompt::ok);
    }

    // Clicks the category in the view's list, as an author does, and returns that page cast to the
    // expected type. A wrong PageKind gives nullptr, which is why the first test checks the
    // pointer before using it.
    template <class PageKind>
    PageKind *Show(int category)
    {
        ClickCategory(view, category);
        // This confirms the click actually switched the view, so a failed click is not mistaken
        // for a page showing wrong values.
        EXPECT_EQ(view->VisibleCategory(), category);
        return qobject_cast<PageKind *>(view->Page(category));
    }
    // The sheet tabs are 0 for LAN, 1 for the web database and 2 for LMS, as the first test checks
    // from their texts. All three tab pages exist whichever tab is current.
    CChildDlgManagement *Management(int tab = 0)
    {
        auto *page = Show<CChildDlgManagement>(CSettingsFrmVw::Management);
        page->Sheet()->setCurrentIndex(tab);
        return page;
    }
    // Read fresh on every call, so each assertion sees the settings as they are after the last
    // action. This includes after Open replaces them.
    const CCourseSettings &S() const { return doc->Settings(); }
    // Every message recorded since the last Clear, in order.
    QStringList Told() const { return f.prompt.Texts(); }
};

} // namespace

// Guards what a new course shows on each page: the defaults of the document, the dependent controls
// unavailable where their switch is off, and the management sheet opening on its LAN tab with the other two
// already filled.
TEST(SettingsBehaviourPages, NewCourseShowsTheDefaults)
{
    // No settings function, so this is the application's own new course, never saved.
    PagesApp a;
    auto *m = a.Show<CChildDlgManagement>(CSettingsFrmVw::Management);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Sheet()->currentIndex(), 0);
    EXPECT_EQ(m->Sheet()->tabText(0), "LAN-based database");
    EXPECT_EQ(m->Sheet()->tabText(1), "Web-based database");
    // The LMS tab's text is compared exactly, including its padding spaces, so a trimmed label
    // would fail here.
    EXPECT_EQ(m->Sheet()->tabText(2), "             LMS             ");
    EXPECT_FALSE(m->RecordDataCheck()->isChecked());
    EXPECT_FALSE(m->SignInCheck()->isChecked());
    // With Record data off, Resume is both unticked and unavailable. Either one alone would fail.
    EXPECT_FALSE(m->ResumeCheck()->isChecked() || m->ResumeCheck()->isEnabled());
    // The three sign-in fields start ticked but unavailable, because Sign in itself is off.
    for (QCheckBox *field : {m->NameCheck(), m->IdCheck(), m->PasswordCheck()})
        EXPECT_TRUE(field->isChecked() && !field->isEnabled()) << qPrintable(field->text());
    EXPECT_EQ(m->NameLabelEdit()->text(), "Name");
    EXPECT_EQ(m->IdLabelEdit()->text(), "ID");
    EXPECT_EQ(m->PasswordLabelEdit()->text(), "Password");
    EXPECT_FALSE(m->NameLabelEdit()->isEnabled());
    EXPECT_FALSE(m->EmailCheck()->isChecked());
    EXPECT_EQ(m->EmailEdit()->text(), "Enter email address here");
    EXPECT_FALSE(m->EmailEdit()->isEnabled());

    CPropPageManagementLAN *lan = m->LanPage();
    EXPECT_EQ(lan->TableEdit()->text(), "Table1");
    EXPECT_EQ(lan->Table2Edit()->text(), "Table2");
    EXPECT_TRUE(lan->DsnRadio()->isChecked());
    EXPECT_EQ(lan->UidEdit()->text(), "Admin");
    EXPECT_EQ(lan->PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(lan->DsnEdit()->isEnabled());
    EXPECT_FALSE(lan->ProviderEdit()->isEnabled() || lan->DataSourceEdit()->isEnabled() || lan->SundryEdit()->isEnabled());

    CPropPageManagementWeb *web = m->WebPage();
    EXPECT_TRUE(web->AspRadio()->isChecked());
    EXPECT_EQ(web->FirstRadio()->text(), "Data source name");
    EXPECT_TRUE(web->FirstRadio()->isChecked());
    EXPECT_EQ(web->TableEdit()->text(), "Table1");
    EXPECT_EQ(web->Table2Edit()->text(), "Table2");
    EXPECT_EQ(web->UidEdit()->text(), "Admin");
    // The database type box belongs to the PHP choice, so it is hidden while ASP is the default.
    EXPECT_FALSE(Shown(web->DbTypeBox(), web));
    // The two technologies' password fields differ: the ASP one shows its text and the PHP one
    // masks it.
    EXPECT_EQ(web->AspPasswordEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(web->PhpPasswordEdit()->echoMode(), QLineEdit::Password);

    CPropPageManagementLMS *lms = m->LmsPage();
    EXPECT_TRUE(lms->ScormRadio()->isChecked());
    EXPECT_TRUE(lms->Version12Radio()->isChecked());
    EXPECT_FALSE(lms->PackageCheck()->isChecked());
    EXPECT_EQ(lms->CompatibleBox()->currentText(), "Default");
    // The lesson folder is hidden and Set exit shown, because SCORM is the default LMS mode.
    EXPECT_FALSE(Shown(lms->LessonFolderEdit(), lms));
    EXPECT_TRUE(Shown(lms->SetExitButton(), lms));

    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    EXPECT_FALSE(as->AssessmentCheck()->isChecked());
    // Each control is cast to QWidget so that one initializer list can hold check boxes and an
    // edit together.
    for (QWidget *dependent : {static_cast<QWidget *>(as->ShowCorrectCheck()), static_cast<QWidget *>(as->FeedbackCheck()),
                               static_cast<QWidget *>(as->TimeLimitCheck()), static_cast<QWidget *>(as->PoolEdit()),
                               static_cast<QWidget *>(as->DisableBackCheck())})
        EXPECT_FALSE(dependent->isEnabled()) << qPrintable(dependent->accessibleName());
    // The pass mark stays available even while the assessment is off.
    EXPECT_TRUE(as->PassMarkCheck()->isChecked() && as->PassMarkCheck()->isEnabled());
    EXPECT_EQ(as->PassMarkEdit()->Text(), "80");
    EXPECT_TRUE(as->PassMarkEdit()->isEnabled());

    auto *b = a.Show<CChildDlgButtons>(CSettingsFrmVw::Buttons);
    for (auto button : {Next, Back, CorvButtonsRules::Menu, Quit})
        EXPECT_TRUE(b->ButtonCheck(button)->isChecked()) << button;
    EXPECT_TRUE(b->ProgressBarCheck()->isChecked());
    EXPECT_TRUE(b->GlossaryCheck()->isChecked());
    // The expected default labels, indexed by the button's number. This assumes the order of
    // CorvButtonsRules::Button and kButtonCount = 7 entries.
    const char *labels[] = {"Next", "Back", "Menu", "Quit", "Done", "Play", "Stop"};
    for (int button = 0; button < CorvButtonsRules::kButtonCount; ++button)
        EXPECT_EQ(b->LabelBox(CorvButtonsRules::Button(button))->currentText(), labels[button]);
    EXPECT_FALSE(b->TimeBetweenScreensEdit()->isEnabled());
    EXPECT_TRUE(b->CheckmarkRadio()->isChecked());
    EXPECT_FALSE(b->DelayCheck()->isChecked());
    EXPECT_EQ(b->DelaySecondsEdit()->text(), "7");
    EXPECT_FALSE(b->DelaySecondsEdit()->isEnabled());
    // A new course has no popups-only screens, so the Help list holds only the clearing entry.
    EXPECT_EQ(Entries(b->HelpBox()), QStringList{"(clear selection)"});

    auto *i = a.Show<CChildDlgInteractivity>(CSettingsFrmVw::Interactivity);
    EXPECT_TRUE(i->ResponseRadio(0)->isChecked());
    EXPECT_EQ(i->ResponseRadio(0)->text(), "Show correct answer after question attempt");
    // Feedback is on by default, so automatic progress after OK is available but unticked, and
    // progress on Evaluate is not available.
    EXPECT_TRUE(i->FeedbackCheck()->isChecked() && i->DisableNextCheck()->isChecked() && i->EvaluateCheck()->isChecked());
    EXPECT_TRUE(i->OkProgressCheck()->isEnabled());
    EXPECT_FALSE(i->OkProgressCheck()->isChecked());
    EXPECT_FALSE(i->EvaluateProgressCheck()->isEnabled());

    auto *q = a.Show<CChildDlgParagraphQuest>(CSettingsFrmVw::Questions);
    EXPECT_EQ(q->IntervalEdit()->Text(), "10");
    EXPECT_EQ(q->WordCountEdit()->Text(), "6");
    EXPECT_FALSE(q->IntervalEdit()->isEnabled());
    EXPECT_FALSE(Shown(q->AutoProgressCheck(), q));
    // The paragraph-question defaults are checked in the settings as well as in the page: 10 for
    // the interval and 6 for the word count.
    EXPECT_EQ(std::tie(a.S().DragDropQuestInterval, a.S().DragDropQuestWordCount), std::make_tuple(10, 6));
    // Only showing the pages must not mark a new course as modified.
    EXPECT_FALSE(a.doc->IsModified());
}

// Guards what a saved project shows on every page: its own values, not the page's, with the rules applied
// to them (automatic progress after OK without feedback is cleared; the delay is unavailable without Next).
TEST(SettingsBehaviourPages, FixtureProjectShowsItsValues)
{
    // Each value differs from the default, so a page that shows its own default instead of the
    // project's value fails. Some values also break a page rule on purpose, to check that the rule
    // is applied on load.
    PagesApp a([](CCorvessaDoc &doc) {
        CCourseSettings &s = doc.MutableSettings();
        s.MenuBasedCourse = 1;
        // The chained assignment sets all three flags to 1.
        s.RecordData = s.AllowResume = s.SignIn = 1;
        s.UseSignInID = 0;
        s.SignInName = "Learner";
        s.UseSendEmail = 1;
        s.EmailAddress = "tutor@example.org";
        s.UseLANDbDSN = 0;
        // A provider string with no DSN in use, so the connection-string fields, not the DSN ones,
        // must be available.
        s.LANDbProvider = "Microsoft.Jet.OLEDB.4.0";
        s.LANDbPassword = "s3cret";
        s.LANDbTableName2 = "Scores";
        s.UseASP = 0;
        s.WebPHPDbType = "PostgreSQL 8";
        // Both the shown name and the publish key of the database type are stored, and the page is
        // expected to select the entry for the name.
        s.WebPHPDbType4Publish = "postgre8";
        s.WebPHPServer = "db.local";
        s.WebDbTableName2 = "Scores2";
        s.UseScorm = 0;
        s.UseOstrelle = 1;
        s.OstrelleLessonFolder = "lesson1";
        s.LastAssessmentTopic = s.ProvideFeedback = s.AutoProgressInAssessment = 1;
        s.SetTimeLimitPerQuestion = 1;
        s.TimeLimitType = 1;
        s.TimeLimitAllQuestions = 900;
        s.PercentagePassMark = 65;
        // Next is off while the delay is on, so the delay stays ticked but the page must make it
        // unavailable.
        s.UseBtnNext = 0;
        s.DelayNextButton = 1;
        s.LblQuit = "Exit";
        s.McToggleType = 1;
        // Screen 51 is the popup labelled "P2", so the Help box must select "P2 : Tips".
        s.HelpScreen = 51;
        s.QuestResponse = 1;
        // Feedback off with AutoProgress on breaks the Interactivity rule: the page clears
        // AutoProgress, as 375 checks, and keeps AutoProgressOnEvaluate.
        s.UseQuestFeedback = 0;
        s.AutoProgress = s.AutoProgressOnEvaluate = 1;
        s.AutoCreateDragDropQuest = 1;
        s.DragDropQuestInterval = 4;
        s.DragDropQuestWordCount = 8;
    });
    // Opens the Management page on tab 0 by default.
    CChildDlgManagement *m = a.Management();
    EXPECT_TRUE(m->RecordDataCheck()->isChecked());
    EXPECT_TRUE(m->ResumeCheck()->isChecked() && m->ResumeCheck()->isEnabled());
    EXPECT_TRUE(m->NameLabelEdit()->isEnabled());
    EXPECT_EQ(m->NameLabelEdit()->text(), "Learner");
    // ID is off in this project, so its label is unavailable while the check box itself stays
    // available, because Sign in is on.
    EXPECT_FALSE(m->IdLabelEdit()->isEnabled());
    EXPECT_TRUE(m->IdCheck()->isEnabled());
    EXPECT_TRUE(m->EmailEdit()->isEnabled());
    EXPECT_EQ(m->EmailEdit()->text(), "tutor@example.org");
    EXPECT_TRUE(m->LanPage()->ConnectionRadio()->isChecked());
    EXPECT_TRUE(m->LanPage()->ProviderEdit()->isEnabled());
    EXPECT_FALSE(m->LanPage()->DsnEdit()->isEnabled());
    EXPECT_EQ(m->LanPage()->ProviderEdit()->text(), "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(m->LanPage()->PasswordEdit()->text(), "s3cret");
    EXPECT_EQ(m->LanPage()->Table2Edit()->text(), "Scores");
    CPropPageManagementWeb *web = m->WebPage();
    EXPECT_TRUE(web->PhpRadio()->isChecked());
    EXPECT_TRUE(Shown(web->DbTypeBox(), web));
    // The selected index is the box's entry for the stored type name. No text is compared here,
    // only the position the page chose.
    EXPECT_EQ(web->DbTypeBox()->currentIndex(), 27);
    // With PHP chosen, the two connection radios carry the PHP texts instead of the ASP ones
    // checked at 217.
    EXPECT_EQ(web->FirstRadio()->text(), "Standard parameters");
    EXPECT_EQ(web->SecondRadio()->text(), "Connection string (Windows web servers only)");
    EXPECT_FALSE(web->ConnectionStringEdit()->isEnabled());
    EXPECT_EQ(web->ServerEdit()->text(), "db.local");
    EXPECT_EQ(web->Table2Edit()->text(), "Scores2");
    CPropPageManagementLMS *lms = m->LmsPage();
    EXPECT_TRUE(lms->OstrelleRadio()->isChecked());
    EXPECT_TRUE(Shown(lms->LessonFolderEdit(), lms) && Shown(lms->OstrelleNote(), lms));
    EXPECT_EQ(lms->LessonFolderEdit()->text(), "lesson1");
    // With the lesson-folder mode chosen, every SCORM control is hidden. accessibleName labels any
    // failure.
    for (QWidget *scorm : {static_cast<QWidget *>(lms->SetExitButton()), static_cast<QWidget *>(lms->CompatibleBox()),
                           static_cast<QWidget *>(lms->MetadataNote()), static_cast<QWidget *>(lms->Version12Radio()),
                           static_cast<QWidget *>(lms->ScormNote())})
        EXPECT_FALSE(Shown(scorm, lms)) << qPrintable(scorm->accessibleName());

    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    EXPECT_TRUE(as->AssessmentCheck()->isChecked() && as->FeedbackCheck()->isChecked());
    EXPECT_TRUE(as->OkProgressCheck()->isChecked() && as->OkProgressCheck()->isEnabled());
    EXPECT_TRUE(as->AllQuestionsRadio()->isChecked());
    EXPECT_EQ(as->AllSecondsEdit()->Text(), "900");
    EXPECT_TRUE(as->AllSecondsEdit()->isEnabled());
    EXPECT_FALSE(as->EachSecondsEdit()->isEnabled());
    EXPECT_EQ(as->PassMarkEdit()->Text(), "65");
    // The assessment keeps automatic progress after OK, because its feedback is on in this
    // project.
    EXPECT_EQ(a.S().AutoProgressInAssessment, 1);

    auto *b = a.Show<CChildDlgButtons>(CSettingsFrmVw::Buttons);
    EXPECT_FALSE(b->ButtonCheck(Next)->isChecked());
    EXPECT_TRUE(b->DelayCheck()->isChecked());
    // None of the options tied to Next is available, because Next is off.
    EXPECT_FALSE(b->DelayCheck()->isEnabled() || b->DelaySecondsEdit()->isEnabled() || b->LastScreenCheck()->isEnabled());
    EXPECT_TRUE(b->TimeBetweenScreensEdit()->isEnabled());
    EXPECT_FALSE(b->LabelBox(Next)->isEnabled());
    EXPECT_EQ(b->LabelBox(Quit)->currentText(), "Exit");
    EXPECT_TRUE(b->LettersRadio()->isChecked());
    // The Help list shows the two popups by label and title, then the clearing entry.
    EXPECT_EQ(Entries(b->HelpBox()), (QStringList{"P1 : Help", "P2 : Tips", "(clear selection)"}));
    EXPECT_EQ(b->HelpBox()->currentText(), "P2 : Tips");

    auto *i = a.Show<CChildDlgInteractivity>(CSettingsFrmVw::Interactivity);
    EXPECT_TRUE(i->ResponseRadio(1)->isChecked());
    EXPECT_FALSE(i->OkProgressCheck()->isChecked() || i->OkProgressCheck()->isEnabled());
    EXPECT_TRUE(i->EvaluateProgressCheck()->isChecked() && i->EvaluateProgressCheck()->isEnabled());
    // The loaded AutoProgress of 1 was cleared by the page, because question feedback is off.
    EXPECT_EQ(a.S().AutoProgress, 0);
    EXPECT_EQ(a.S().AutoProgressOnEvaluate, 1);

    auto *q = a.Show<CChildDlgParagraphQuest>(CSettingsFrmVw::Questions);
    EXPECT_TRUE(q->AutoCreateCheck()->isChecked());
    EXPECT_TRUE(q->IntervalEdit()->isEnabled());
    EXPECT_EQ(q->IntervalEdit()->Text(), "4");
    EXPECT_EQ(q->WordCountEdit()->Text(), "8");
}

// Guards the Management page's rules through its controls: Sign in opens the fields and the labels of the
// ticked ones only; in a linear course the assessment switch on the Assessment page takes resuming away at
// once (and the Import window shows the linear source as assessable), while a menu course keeps it.
TEST(SettingsBehaviourPages, ManagementSignInAndResume)
{
    // A new course: the test relies on it being a linear course until MenuBasedCourse is set at
    // 425.
    PagesApp a;
    CChildDlgManagement *m = a.Management();
    // One click ticks Sign in, stores it and marks the project.
    ClickButton(m->SignInCheck());
    EXPECT_EQ(a.S().SignIn, 1);
    EXPECT_TRUE(a.doc->IsModified());
    EXPECT_TRUE(m->NameCheck()->isEnabled() && m->SelfRegisterCheck()->isEnabled());
    // ID starts ticked, so this click unticks it: only the ID label becomes unavailable and the
    // other two stay.
    ClickButton(m->IdCheck());
    EXPECT_EQ(a.S().UseSignInID, 0);
    EXPECT_FALSE(m->IdLabelEdit()->isEnabled());
    EXPECT_TRUE(m->NameLabelEdit()->isEnabled() && m->PasswordLabelEdit()->isEnabled());
    // Typing alone, without leaving the edit, already stores the label.
    TypeInEdit(m->NameLabelEdit(), "Full name");
    EXPECT_EQ(a.S().SignInName, "Full name");
    ClickButton(m->EmailCheck());
    EXPECT_TRUE(m->EmailEdit()->isEnabled());

    // Record data is what makes Resume available.
    ClickButton(m->RecordDataCheck());
    EXPECT_TRUE(m->ResumeCheck()->isEnabled());
    ClickButton(m->ResumeCheck());
    EXPECT_EQ(a.S().AllowResume, 1);

    // The Import window is searched by its check box text, with the '&' mnemonic marker removed.
    // The last match wins if there are several.
    QCheckBox *assessable = nullptr;
    for (QCheckBox *box : a.app->ImportView()->findChildren<QCheckBox *>())
        if (box->text().remove(u'&') == "All questions are assessable")
            assessable = box;
    ASSERT_NE(assessable, nullptr);
    // Before the assessment is switched on, the box is still available.
    EXPECT_TRUE(assessable->isEnabled());
    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    // In a linear course, ticking the assessment makes the linear source assessable and takes away
    // resuming in the same step. The Management page shows this at once, although it is not the
    // page on screen.
    ClickButton(as->AssessmentCheck());
    EXPECT_EQ(std::tie(a.S().LastAssessmentTopic, a.S().LinearSourceAssessable), std::make_tuple(1, 1));
    EXPECT_EQ(a.S().AllowResume, 0);
    EXPECT_FALSE(m->ResumeCheck()->isChecked() || m->ResumeCheck()->isEnabled());
    // The Import window has shown the document again: the whole linear course is now the assessment.
    EXPECT_FALSE(assessable->isEnabled());

    // A menu course keeps resuming with its assessment.
    a.doc->MutableSettings().MenuBasedCourse = 1;
    // The setting was changed behind the pages, so nothing has reapplied it yet. Clicking Record
    // data off and on again reruns the page's rule, which now keeps Resume available beside the
    // assessment.
    m = a.Management();
    ClickButton(m->RecordDataCheck());
    ClickButton(m->RecordDataCheck());
    EXPECT_TRUE(m->ResumeCheck()->isEnabled());
}

// Guards the LAN tab: choosing the connection string swaps the fields (the DSN texts stay) and marks the
// project; every keystroke of a text is stored and marks it too, the second table name included, so that
// neither closing nor saving with the caret in a field loses it.
TEST(SettingsBehaviourPages, LanTabStoresEveryKeystroke)
{
    PagesApp a;
    // Tab 0 is the LAN tab.
    CPropPageManagementLAN *lan = a.Management(0)->LanPage();
    // Typing alone stores the DSN and marks the project, with no need to leave the edit.
    TypeInEdit(lan->DsnEdit(), "Results");
    EXPECT_EQ(a.S().LANDbDSN, "Results");
    EXPECT_TRUE(a.doc->IsModified());
    // The flag is cleared between steps so each IsModified check tests only the action just before
    // it.
    a.doc->SetModifiedFlag(false);
    ClickButton(lan->ConnectionRadio());
    EXPECT_EQ(a.S().UseLANDbDSN, 0);
    EXPECT_TRUE(a.doc->IsModified());
    // The connection-string choice makes every DSN field unavailable and the provider fields
    // available.
    EXPECT_FALSE(lan->DsnEdit()->isEnabled() || lan->UidEdit()->isEnabled() || lan->PasswordEdit()->isEnabled());
    EXPECT_TRUE(lan->ProviderEdit()->isEnabled() && lan->SundryEdit()->isEnabled());
    // The DSN text is not cleared by the switch, so switching back restores it.
    EXPECT_EQ(a.S().LANDbDSN, "Results");
    a.doc->SetModifiedFlag(false);
    TypeInEdit(lan->ProviderEdit(), "SQLOLEDB");
    EXPECT_EQ(a.S().LANDbProvider, "SQLOLEDB");
    EXPECT_TRUE(a.doc->IsModified());
    // The second table name is stored by typing alone as well, with no leave.
    TypeInEdit(lan->Table2Edit(), "Scores");
    EXPECT_EQ(a.S().LANDbTableName2, "Scores");
}

// Guards the web tab: texts are stored when their edit is left (or when the project is saved with the caret
// still in one), each technology keeps its own values, the second table is shared, and the database type is
// stored as chosen or resolved from what was typed, a change always marking the project.
TEST(SettingsBehaviourPages, WebTabCommitsWhenLeftAndKeepsBothTechnologies)
{
    PagesApp a;
    // Tab 1 is the web database tab.
    CPropPageManagementWeb *web = a.Management(1)->WebPage();
    TypeInEdit(web->DsnEdit(), "CourseDb");
    // Until the edit is left, neither the setting nor the modified flag changes.
    EXPECT_EQ(a.S().WebASPDbDSN, "");
    EXPECT_FALSE(a.doc->IsModified());
    LeaveEdit(web->DsnEdit());
    EXPECT_EQ(a.S().WebASPDbDSN, "CourseDb");
    EXPECT_TRUE(a.doc->IsModified());
    TypeInEdit(web->Table2Edit(), "Shared");
    LeaveEdit(web->Table2Edit());
    // Choosing the connection string clears UseWebDbASPDSN and makes the provider fields
    // available.
    ClickButton(web->SecondRadio());
    EXPECT_EQ(a.S().UseWebDbASPDSN, 0);
    EXPECT_TRUE(web->ProviderEdit()->isEnabled() && web->RelativePathCheck()->isEnabled());
    a.doc->SetModifiedFlag(false);
    ClickButton(web->RelativePathCheck());
    EXPECT_EQ(a.S().UseWebASPDbRelativePath, 1);
    EXPECT_TRUE(a.doc->IsModified());

    ClickButton(web->PhpRadio());
    EXPECT_EQ(a.S().UseASP, 0);
    EXPECT_TRUE(Shown(web->DbTypeBox(), web));
    EXPECT_TRUE(web->FirstRadio()->isChecked());
    EXPECT_FALSE(web->ConnectionStringEdit()->isEnabled());
    EXPECT_EQ(web->Table2Edit()->text(), "Shared");
    // Switching to PHP stores no database type by itself: both the name and the key stay empty
    // until one is chosen.
    EXPECT_EQ(std::tie(a.S().WebPHPDbType, a.S().WebPHPDbType4Publish), std::make_tuple(QString(), QString()));

    a.doc->SetModifiedFlag(false);
    // Choosing an entry with the arrow keys stores its name and its publish key together, and
    // marks the project.
    ChooseInEditable(web->DbTypeBox(), "PostgreSQL 8");
    EXPECT_EQ(std::tie(a.S().WebPHPDbType, a.S().WebPHPDbType4Publish), std::make_tuple(QString("PostgreSQL 8"), QString("postgre8")));
    EXPECT_TRUE(a.doc->IsModified());
    // Each row gives the typed text, the expected stored name and key, and the expected current
    // index. A text that matches an entry selects it, such as index 14 for "mysql". A text with no
    // entry leaves the index at -1 but is still stored as typed, for both name and key.
    const std::tuple<QString, QString, QString, int> typed[] = {
        {"mysql", "mysql", "mysql", 14},
        {"sqlite3", "sqlite3", "sqlite3", -1},
    };
    for (const auto &[text, name, key, index] : typed) {
        // The text goes into the combo's line edit, which is where an editable box takes its
        // typing.
        TypeInEdit(web->DbTypeBox()->lineEdit(), text);
        // Leaving the box commits the typed type. The focus is in the box's child line edit, so
        // LeaveEdit sends Tab from there.
        LeaveEdit(web->DbTypeBox());
        EXPECT_EQ(std::tie(a.S().WebPHPDbType, a.S().WebPHPDbType4Publish), std::tie(name, key)) << qPrintable(text);
        EXPECT_EQ(web->DbTypeBox()->currentIndex(), index) << qPrintable(text);
        // The typed text stays in the box, even when no entry matched it.
        EXPECT_EQ(web->DbTypeBox()->currentText(), text);
    }
    TypeInEdit(web->ServerEdit(), "db.example.org");
    LeaveEdit(web->ServerEdit());
    EXPECT_EQ(a.S().WebPHPServer, "db.example.org");
    // The ASP DSN committed at 467 is untouched by the PHP edits, because each technology keeps
    // its own values.
    EXPECT_EQ(a.S().WebASPDbDSN, "CourseDb");

    // The caret still in the user id when the project is saved.
    TypeInEdit(web->UserIdEdit(), "tutor");
    // The Save As target folder must exist before the dialog's answer is used.
    a.f.tree.MakeFolder("s");
    // The queued answer is the path the file dialog returns when Save As asks for one.
    a.f.dialogs.answers = {a.f.tree / "s/Web.kvx"};
    // The save runs with the caret still in the user id edit. The pending text must be committed
    // first, and the save then clears the modified flag.
    a.app->MainFrame()->Action(CorvCommand::FileSaveAs)->trigger();
    EXPECT_EQ(a.S().WebPHPUserID, "tutor");
    EXPECT_FALSE(a.doc->IsModified());

    // Back on ASP, the DSN and the connection-string choice made at 472 are shown again, with the
    // ASP text on the second radio.
    ClickButton(web->AspRadio());
    EXPECT_EQ(web->DsnEdit()->text(), "CourseDb");
    EXPECT_EQ(web->SecondRadio()->text(), "Connection string - OLE DB Providers");
    EXPECT_TRUE(web->SecondRadio()->isChecked());
    EXPECT_FALSE(Shown(web->DbTypeBox(), web));
}

// Guards the LMS tab: Ostrelle shows only the lesson folder, typed in lower case and refused when it would
// leave its folder; "Set exit" asks with the list of the chosen version and stores that version's value,
// Cancel keeping it; every change marks the project.
TEST(SettingsBehaviourPages, LmsTabModesExitAndLessonFolder)
{
    PagesApp a;
    // Tab 2 is the LMS tab.
    CPropPageManagementLMS *lms = a.Management(2)->LmsPage();
    ClickButton(lms->OstrelleRadio());
    EXPECT_EQ(std::tie(a.S().UseScorm, a.S().UseOstrelle), std::make_tuple(0, 1));
    EXPECT_TRUE(a.doc->IsModified());
    // This mode hides the SCORM controls and shows only the lesson folder.
    EXPECT_FALSE(Shown(lms->SetExitButton(), lms) || Shown(lms->CompatibleBox(), lms) || Shown(lms->MetadataNote(), lms));
    EXPECT_TRUE(Shown(lms->LessonFolderLabel(), lms));
    EXPECT_EQ(lms->LessonFolderLabel()->text(), "Lesson folder name ");
    TypeInEdit(lms->LessonFolderEdit(), "MyLesson");
    // The text is lower-cased as it is typed, so "MyLesson" appears as "mylesson", but it is
    // stored only when the edit is left, at 539.
    EXPECT_EQ(lms->LessonFolderEdit()->text(), "mylesson");
    LeaveEdit(lms->LessonFolderEdit());
    EXPECT_EQ(a.S().OstrelleLessonFolder, "mylesson");
    // Each name would leave its folder or name more than one folder. Each is refused with exactly
    // one message, and both the setting and the edit go back to the last good value.
    for (const QString bad : {"../x", "a/b", ".."}) {
        a.f.prompt.Clear();
        TypeInEdit(lms->LessonFolderEdit(), bad);
        LeaveEdit(lms->LessonFolderEdit());
        EXPECT_EQ(a.S().OstrelleLessonFolder, "mylesson") << qPrintable(bad);
        EXPECT_EQ(lms->LessonFolderEdit()->text(), "mylesson");
        ASSERT_EQ(a.Told().size(), 1) << qPrintable(bad);
        EXPECT_TRUE(a.Told()[0].startsWith("The lesson folder name must be the name of one folder."));
    }

    ClickButton(lms->ScormRadio());
    // Choosing version 2004 stores SCORM12 = 0, which decides whose exit value Set exit edits.
    ClickButton(lms->Version2004Radio());
    EXPECT_EQ(a.S().SCORM12, 0);
    // The exit dialog itself, answered as an author does.
    QString offered;
    // Set exit opens a modal dialog, and ClickButton does not return until the dialog closes. The
    // zero-delay timer runs inside the dialog's event loop, reads the list, picks an entry and
    // accepts.
    QTimer::singleShot(0, [&offered] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *list = dialog->findChild<QComboBox *>("ExitValues");
        offered = Entries(list).join(",");
        // findText gives the index of the entry that matches exactly, quotes included.
        list->setCurrentIndex(list->findText("\"logout\""));
        dialog->accept();
    });
    ClickButton(lms->SetExitButton());
    // The list offered is the 2004 one, so it contains the "normal" entry.
    EXPECT_TRUE(offered.contains("\"normal\"")) << qPrintable(offered);
    EXPECT_EQ(a.S().ScormExit2004, "\"logout\"");
    // Only the chosen version's value changes: the 1.2 exit stays "\"suspend\"".
    EXPECT_EQ(a.S().ScormExit12, "\"suspend\"");
    // The chooser is replaced by a function returning an empty optional, which stands for Cancel.
    // The stored value must stay as it is.
    lms->SetExitChooser([](int, const QString &, QWidget *) { return std::optional<QString>(); });
    ClickButton(lms->SetExitButton());
    EXPECT_EQ(a.S().ScormExit2004, "\"logout\"");

    a.doc->SetModifiedFlag(false);
    // Chooses an entry by keyboard, and it is stored under the compatibility setting.
    ChooseByKeys(lms->CompatibleBox(), "SumTotal");
    EXPECT_EQ(a.S().LmsCompatibility, "SumTotal");
    EXPECT_TRUE(a.doc->IsModified());
    a.doc->SetModifiedFlag(false);
    ClickButton(lms->NewWindowCheck());
    EXPECT_EQ(a.S().LmsOpensNewWindow, 1);
    EXPECT_TRUE(a.doc->IsModified());
}

// Guards the Assessment page: the feedback and Evaluate rules on the automatic-progress boxes, the time
// fields following their radio, the spin storing at once, a typed number beyond the spin's range stored
// when the field is left, and each message for a number the course could not use.
TEST(SettingsBehaviourPages, AssessmentRulesAndNumbers)
{
    PagesApp a;
    // A new course, with the assessment off, so its dependent controls start unavailable.
    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    ClickButton(as->AssessmentCheck());
    EXPECT_TRUE(as->EvaluateProgressCheck()->isEnabled());
    // With feedback off, progress on Evaluate is available, and ticking it stores 1.
    ClickButton(as->EvaluateProgressCheck());
    EXPECT_EQ(a.S().AutoProgressOnEvaluateInAssessment, 1);
    // Ticking feedback makes progress on Evaluate unavailable and unticks it, which stores 0.
    // Progress after OK and the feedback button become available.
    ClickButton(as->FeedbackCheck());
    EXPECT_FALSE(as->EvaluateProgressCheck()->isEnabled() || as->EvaluateProgressCheck()->isChecked());
    EXPECT_EQ(a.S().AutoProgressOnEvaluateInAssessment, 0);
    EXPECT_TRUE(as->OkProgressCheck()->isEnabled() && as->FeedbackButton()->isEnabled());
    // Feedback is turned off again and progress on Evaluate ticked, so the next step tests the
    // Evaluate rule alone.
    ClickButton(as->FeedbackCheck());
    ClickButton(as->EvaluateProgressCheck());
    // Unticking Evaluate takes progress on Evaluate away and clears its setting.
    ClickButton(as->EvaluateCheck());
    EXPECT_FALSE(as->EvaluateProgressCheck()->isEnabled() || as->EvaluateProgressCheck()->isChecked());
    EXPECT_EQ(a.S().AutoProgressOnEvaluateInAssessment, 0);

    ClickButton(as->TimeLimitCheck());
    EXPECT_TRUE(as->EachSecondsEdit()->isEnabled());
    // The all-questions radio stores TimeLimitType = 1. Only its own seconds field stays
    // available.
    ClickButton(as->AllQuestionsRadio());
    EXPECT_EQ(a.S().TimeLimitType, 1);
    EXPECT_TRUE(as->AllSecondsEdit()->isEnabled());
    EXPECT_FALSE(as->EachSecondsEdit()->isEnabled());

    as->PassMarkEdit()->setFocus();
    // One Up arrow on the spin stores at once: 80 becomes 81 in both the setting and the field.
    QTest::keyClick(as->PassMarkEdit(), Qt::Key_Up);
    EXPECT_EQ(a.S().PercentagePassMark, 81);
    EXPECT_EQ(as->PassMarkEdit()->Text(), "81");

    a.doc->SetModifiedFlag(false);
    // 5000 is beyond the spin's range. The typing marks the project but the setting keeps 600, and
    // 5000 is stored only when the edit is left, with no message.
    TypeInEdit(as->AllSecondsEdit(), "5000");
    EXPECT_TRUE(a.doc->IsModified());
    EXPECT_EQ(a.S().TimeLimitAllQuestions, 600);
    LeaveEdit(as->AllSecondsEdit());
    EXPECT_EQ(a.S().TimeLimitAllQuestions, 5000);
    EXPECT_TRUE(a.Told().isEmpty());

    // One row per refused entry: which edit, what is typed, which setting through a member
    // pointer, and what must be stored, shown and told afterwards.
    struct Bad
    {
        CSpinEdit *edit;
        QString typed;
        int32_t CCourseSettings::*setting;
        int stored;
        QString shown;
        QString message;
    };
    // "soon" and "-30" leave the time at 5000. The pass mark is clamped instead: "150" stores and
    // shows 100 and "-1" stores and shows 0, each with the range message.
    const Bad bad[] = {
        {as->AllSecondsEdit(), "soon", &CCourseSettings::TimeLimitAllQuestions, 5000, "5000", "Please enter an integer."},
        {as->AllSecondsEdit(), "-30", &CCourseSettings::TimeLimitAllQuestions, 5000, "5000",
         "Please enter an integer of 0 or more."},
        {as->PassMarkEdit(), "150", &CCourseSettings::PercentagePassMark, 100, "100",
         "Please enter an integer between 0 and 100."},
        {as->PassMarkEdit(), "-1", &CCourseSettings::PercentagePassMark, 0, "0",
         "Please enter an integer between 0 and 100."},
    };
    for (const Bad &b : bad) {
        // Cleared for each row, so Told() holds exactly that row's single message.
        a.f.prompt.Clear();
        TypeInEdit(b.edit, b.typed);
        LeaveEdit(b.edit);
        // The member pointer selects the checked setting from the live settings.
        EXPECT_EQ(a.S().*b.setting, b.stored) << qPrintable(b.typed);
        EXPECT_EQ(b.edit->Text(), b.shown) << qPrintable(b.typed);
        EXPECT_EQ(a.Told(), QStringList{b.message}) << qPrintable(b.typed);
    }

}

// Guards the Buttons page: without Next the advance time applies and the Next options do not; the empty
// label is a label; the Help list offers every popups-only screen and "(clear selection)", which stores 0;
// the delay takes digits only; every change marks the project.
TEST(SettingsBehaviourPages, ButtonsPage)
{
    // HelpScreen 99 is a screen the course does not have.
    PagesApp a([](CCorvessaDoc &doc) { doc.MutableSettings().HelpScreen = 99; });
    auto *b = a.Show<CChildDlgButtons>(CSettingsFrmVw::Buttons);
    // The stored Help screen is gone: nothing is selected and the number stays.
    EXPECT_EQ(b->HelpBox()->currentIndex(), -1);
    EXPECT_EQ(a.S().HelpScreen, 99);
    // Next is on by default, so the delay is available, and ticking it stores and marks.
    ClickButton(b->DelayCheck());
    EXPECT_EQ(a.S().DelayNextButton, 1);
    EXPECT_TRUE(a.doc->IsModified());
    EXPECT_TRUE(b->DelaySecondsEdit()->isEnabled());
    a.doc->SetModifiedFlag(false);
    // Only digits survive the typing: "1;x2" gives "12". It is stored as text and at once.
    TypeInEdit(b->DelaySecondsEdit(), "1;x2");
    EXPECT_EQ(b->DelaySecondsEdit()->text(), "12");
    EXPECT_EQ(a.S().NextButtonDelay, "12");
    EXPECT_TRUE(a.doc->IsModified());

    // Unticking Next makes the advance time available and every Next option unavailable.
    ClickButton(b->ButtonCheck(Next));
    EXPECT_EQ(a.S().UseBtnNext, 0);
    EXPECT_TRUE(b->TimeBetweenScreensEdit()->isEnabled());
    EXPECT_FALSE(b->LabelBox(Next)->isEnabled() || b->DelayCheck()->isEnabled() || b->DelaySecondsEdit()->isEnabled()
                 || b->LastScreenCheck()->isEnabled());
    a.f.prompt.Clear();
    // A non-number is refused on leaving, with one message, and the field shows "6" again.
    TypeInEdit(b->TimeBetweenScreensEdit(), "abc");
    LeaveEdit(b->TimeBetweenScreensEdit());
    EXPECT_EQ(a.Told(), QStringList{"Please enter an integer."});
    EXPECT_EQ(b->TimeBetweenScreensEdit()->Text(), "6");
    TypeInEdit(b->TimeBetweenScreensEdit(), "12");
    LeaveEdit(b->TimeBetweenScreensEdit());
    EXPECT_EQ(a.S().TimeBetweenScreens, 12);

    // An empty label is chosen and stored as an empty string, not refused.
    ChooseByKeys(b->LabelBox(Quit), "");
    EXPECT_EQ(a.S().LblQuit, "");
    ChooseByKeys(b->LabelBox(Done), "Submit");
    EXPECT_EQ(a.S().LblDone, "Submit");

    EXPECT_EQ(Entries(b->HelpBox()), (QStringList{"P1 : Help", "P2 : Tips", "(clear selection)"}));
    a.doc->SetModifiedFlag(false);
    ChooseByKeys(b->HelpBox(), "P1 : Help");
    // A Help entry stores the screen's number: "P1 : Help" is screen 50.
    EXPECT_EQ(a.S().HelpScreen, 50);
    EXPECT_TRUE(a.doc->IsModified());
    ChooseByKeys(b->HelpBox(), "(clear selection)");
    // The clearing entry stores 0.
    EXPECT_EQ(a.S().HelpScreen, 0);
    a.doc->SetModifiedFlag(false);
    // Each box is clicked once from its default, and each click must mark the project on its own.
    for (QCheckBox *box : {b->GlossaryCheck(), b->HideHelpCheck()}) {
        ClickButton(box);
        EXPECT_TRUE(a.doc->IsModified()) << qPrintable(box->text());
        a.doc->SetModifiedFlag(false);
    }
    // Both settings are now 0.
    EXPECT_EQ(std::tie(a.S().ShowGlossary, a.S().HideHelpInAssessment), std::make_tuple(0, 0));
    // With the glossary off, its hide option is unavailable.
    EXPECT_FALSE(b->HideGlossaryCheck()->isEnabled());
}

// Guards the Interactivity and Questions pages: feedback decides which automatic progress is available; the
// missing words are stored as typed and brought within 2 to 10 when the field is left; the arrows stop at
// their ranges; the hidden mirror follows the Interactivity page.
TEST(SettingsBehaviourPages, InteractivityAndParagraphQuestions)
{
    PagesApp a;
    auto *i = a.Show<CChildDlgInteractivity>(CSettingsFrmVw::Interactivity);
    // Feedback is on by default, so progress after OK is available, and ticking it stores 1.
    ClickButton(i->OkProgressCheck());
    EXPECT_EQ(a.S().AutoProgress, 1);
    // Turning feedback off clears AutoProgress and takes its box away, leaving progress on
    // Evaluate available.
    ClickButton(i->FeedbackCheck());
    EXPECT_EQ(a.S().AutoProgress, 0);
    EXPECT_FALSE(i->OkProgressCheck()->isEnabled() || i->OkProgressCheck()->isChecked());
    EXPECT_TRUE(i->EvaluateProgressCheck()->isEnabled());
    ClickButton(i->EvaluateProgressCheck());
    // Unticking Evaluate clears progress on Evaluate as well.
    ClickButton(i->EvaluateCheck());
    EXPECT_EQ(a.S().AutoProgressOnEvaluate, 0);
    EXPECT_FALSE(i->EvaluateProgressCheck()->isEnabled());
    ClickButton(i->ResponseRadio(2));
    EXPECT_EQ(a.S().QuestResponse, 2);

    auto *q = a.Show<CChildDlgParagraphQuest>(CSettingsFrmVw::Questions);
    // Auto-create is what makes the word count and the interval available.
    ClickButton(q->AutoCreateCheck());
    EXPECT_TRUE(q->WordCountEdit()->isEnabled());
    TypeInEdit(q->WordCountEdit(), "15");
    // 15 is stored as typed, and it is brought within range, to 10, only when the field is left.
    EXPECT_EQ(a.S().DragDropQuestWordCount, 15);
    LeaveEdit(q->WordCountEdit());
    EXPECT_EQ(a.S().DragDropQuestWordCount, 10);
    EXPECT_EQ(q->WordCountEdit()->Text(), "10");
    // Below the range, 1 becomes 2 on leaving.
    TypeInEdit(q->WordCountEdit(), "1");
    LeaveEdit(q->WordCountEdit());
    EXPECT_EQ(a.S().DragDropQuestWordCount, 2);
    // Digits only: a letter is refused as it is typed.
    TypeInEdit(q->WordCountEdit(), "x");
    EXPECT_EQ(q->WordCountEdit()->Text(), "2");
    // At the lower bound of 2, three Down arrows change nothing.
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(q->WordCountEdit(), Qt::Key_Down);
    EXPECT_EQ(a.S().DragDropQuestWordCount, 2);
    // From 99, three Up arrows give 100, 100, 100: the arrows stop at 100.
    TypeInEdit(q->IntervalEdit(), "99");
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(q->IntervalEdit(), Qt::Key_Up);
    EXPECT_EQ(a.S().DragDropQuestInterval, 100);
    // 0 is within the interval's range and is stored as typed.
    TypeInEdit(q->IntervalEdit(), "0");
    LeaveEdit(q->IntervalEdit());
    EXPECT_EQ(a.S().DragDropQuestInterval, 0);
    // The settings are changed behind the pages, and RefreshFromDocument reloads them. The hidden
    // auto-progress box on the Questions page then shows the Interactivity value.
    a.doc->MutableSettings().UseQuestFeedback = 1;
    a.doc->MutableSettings().AutoProgress = 1;
    a.view->RefreshFromDocument();
    EXPECT_TRUE(q->AutoProgressCheck()->isChecked());
}

// Guards the author's work: values set through every page are in the project after Save As, New and Open,
// and the pages show them again.
TEST(SettingsBehaviourPages, ValuesSurviveSaveAndReopen)
{
    PagesApp a;
    // Every value below differs from a new course's default, so after New and Open only a real
    // round trip can bring them back.
    CChildDlgManagement *m = a.Management(0);
    ClickButton(m->RecordDataCheck());
    ClickButton(m->EmailCheck());
    TypeInEdit(m->EmailEdit(), "lead@example.org");
    ClickButton(m->LanPage()->ConnectionRadio());
    TypeInEdit(m->LanPage()->ProviderEdit(), "SQLOLEDB");
    m = a.Management(1);
    ClickButton(m->WebPage()->PhpRadio());
    ChooseInEditable(m->WebPage()->DbTypeBox(), "MySQL");
    TypeInEdit(m->WebPage()->PhpPasswordEdit(), "pa55");
    LeaveEdit(m->WebPage()->PhpPasswordEdit());
    m = a.Management(2);
    ClickButton(m->LmsPage()->OstrelleRadio());
    // Stored as "unit3", because the folder name is lower-cased as typed.
    TypeInEdit(m->LmsPage()->LessonFolderEdit(), "Unit3");
    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    ClickButton(as->AssessmentCheck());
    // The pass mark is left so that it is committed. 70 is within range.
    TypeInEdit(as->PassMarkEdit(), "70");
    LeaveEdit(as->PassMarkEdit());
    auto *b = a.Show<CChildDlgButtons>(CSettingsFrmVw::Buttons);
    ChooseByKeys(b->LabelBox(Quit), "Exit");
    ClickButton(b->LettersRadio());
    auto *i = a.Show<CChildDlgInteractivity>(CSettingsFrmVw::Interactivity);
    ClickButton(i->ResponseRadio(1));
    auto *q = a.Show<CChildDlgParagraphQuest>(CSettingsFrmVw::Questions);
    ClickButton(q->AutoCreateCheck());
    // 8 is within 2 to 10, so it is stored as typed without leaving.
    TypeInEdit(q->WordCountEdit(), "8");

    a.f.tree.MakeFolder("s");
    a.f.dialogs.answers = {a.f.tree / "s/Pages.kvx"};
    a.app->MainFrame()->Action(CorvCommand::FileSaveAs)->trigger();
    // A save that failed would leave the project modified. The recorded messages then explain the
    // failure.
    ASSERT_FALSE(a.doc->IsModified()) << qPrintable(a.Told().join(" | "));
    // New replaces the settings with the defaults, and the pages now show them: a pass mark of 80
    // and the assessment unticked.
    a.app->MainFrame()->Action(CorvCommand::FileNew)->trigger();
    EXPECT_EQ(a.S().PercentagePassMark, 80);
    EXPECT_FALSE(as->AssessmentCheck()->isChecked());
    a.f.dialogs.answers = {a.f.tree / "s/Pages.kvx"};
    // The same answer is queued again, this time for the open dialog.
    a.app->MainFrame()->Action(CorvCommand::FileOpen)->trigger();

    const CCourseSettings &s = a.S();
    // All six switches come back together in one comparison.
    EXPECT_EQ(std::tie(s.RecordData, s.UseSendEmail, s.UseLANDbDSN, s.UseASP, s.UseOstrelle, s.LastAssessmentTopic),
              std::make_tuple(1, 1, 0, 0, 1, 1));
    EXPECT_EQ(s.EmailAddress, "lead@example.org");
    EXPECT_EQ(s.LANDbProvider, "SQLOLEDB");
    // The database type comes back with both its name and the key derived from it.
    EXPECT_EQ(std::tie(s.WebPHPDbType, s.WebPHPDbType4Publish, s.WebPHPPassword),
              std::make_tuple(QString("MySQL"), QString("mysql"), QString("pa55")));
    EXPECT_EQ(s.OstrelleLessonFolder, "unit3");
    EXPECT_EQ(s.PercentagePassMark, 70);
    EXPECT_EQ(std::tie(s.LblQuit, s.McToggleType, s.QuestResponse, s.AutoCreateDragDropQuest, s.DragDropQuestWordCount),
              std::make_tuple(QString("Exit"), 1, 1, 1, 8));

    // Tab 2 is current, yet the LAN and web controls are checked too: the page objects kept from
    // before New still exist and show the reopened values.
    m = a.Management(2);
    EXPECT_EQ(m->EmailEdit()->text(), "lead@example.org");
    EXPECT_TRUE(m->LanPage()->ConnectionRadio()->isChecked());
    EXPECT_EQ(m->WebPage()->DbTypeBox()->currentText(), "MySQL");
    EXPECT_EQ(m->LmsPage()->LessonFolderEdit()->text(), "unit3");
    EXPECT_EQ(as->PassMarkEdit()->Text(), "70");
    EXPECT_TRUE(as->AssessmentCheck()->isChecked());
    EXPECT_EQ(b->LabelBox(Quit)->currentText(), "Exit");
    EXPECT_TRUE(i->ResponseRadio(1)->isChecked());
    EXPECT_EQ(q->WordCountEdit()->Text(), "8");
}

namespace {

// What a program printed and how it ended; status -1 when it could not be run.
// The pages' application over a saved project, with the program folder of the build (run-time, themes,
// templates) so that it can publish; what the Publish window would open is not opened.
struct PublishingPagesApp : PagesApp {
    // The base constructor writes and opens the project first. The rest changes that opened
    // application only.
    explicit PublishingPagesApp(const std::function<void(CCorvessaDoc &)> &course) : PagesApp(course)
    {
        // Copies the built program's folder of run-time, themes and templates, which publishing
        // needs.
        f.CopyBuiltProgramData();
        // The setting is cleared on the opened document, after the base class has opened the
        // project.
        doc->MutableSettings().WarnInteractTooLow = 0;
        // Both openers do nothing, so publishing opens no browser or folder.
        app->PublishView()->Controller().SetOpeners([](const QString &) {}, [](const QString &) {});
        // Any question asked during publishing is answered Yes.
        f.prompt.SetFallback(CPrompt::yes);
    }
    // Clears the messages, switches to the Publish view, clicks the kind's button and returns to
    // Settings, so that Show and Management work afterwards.
    void Publish(CPublishFrmVw::Kind kind)
    {
        f.prompt.Clear();
        app->OnViewPublish();
        QTest::mouseClick(app->PublishView()->Button(kind), Qt::LeftButton);
        app->OnViewSettings();
    }
    // Published output is written next to the project at "p/Fixture.kvx", in "p/Fixture Published
    // files".
    QString Published(const QString &path) const { return f.tree / ("p/Fixture Published files/" + path); }
    QStringList Failures() const
    {
        // The recorded messages that start with "Fail" or contain "could not", "cannot" or
        // "missing", in any case. An empty list means publishing raised none of them.
        return Told().filter(QRegularExpression("^Fail|could not|cannot|missing", QRegularExpression::CaseInsensitiveOption));
    }
};

// Node's view of a published options script: the settings the run-time reads.
QJsonObject PrefsInNode(const QString &script)
{
    // The Node script is given the published options script and prints JSON. Its exit status must
    // be 0.
    const ToolRun run = RunTool("node", {QStringLiteral(CORV_SOURCE_DIR "/tests/publish/scripts_check.js"), script});
    EXPECT_EQ(run.status, 0) << qPrintable(run.output);
    // Only the object under "kvxPrefs" is returned. Output that is not JSON gives an empty object,
    // so every later value check fails.
    return QJsonDocument::fromJson(run.output.toUtf8()).object().value("kvxPrefs").toObject();
}

QString OnlyPrefsScript(const QString &folder)
{
    // Exactly one options script is expected in the course's content/scripts folder.
    const QStringList scripts = QDir(folder + "/content/scripts").entryList({"*_prefs.js"}, QDir::Files);
    EXPECT_EQ(scripts.size(), 1) << qPrintable(folder);
    // An empty path is returned when there is none, and the Node run then fails visibly.
    return scripts.isEmpty() ? QString() : folder + "/content/scripts/" + scripts.front();
}

} // namespace

// Guards the way from the pages to the published course: settings changed through the Management, its three
// tabs, the Assessment and the Buttons pages reach the LAN course's options script (read back by Node), the
// PHP configuration of the web course (PHP accepts it and reads the values back, a quote in the password
// included) and the LMS manifest (xmllint reads the SCORM edition and the vendor block).
TEST(SettingsBehaviourPages, ChangesReachThePublishedCourses)
{
    // The test is skipped, not failed, when any of the three tools is missing.
    for (const char *tool : {"node", "php", "xmllint"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    // The course function changes nothing, so the fixture starts from a saved default project.
    PublishingPagesApp a([](CCorvessaDoc &) {});
    CChildDlgManagement *m = a.Management(0);
    ClickButton(m->RecordDataCheck());
    ClickButton(m->SignInCheck());
    // Sign in is on, so the name label is available and the typing stores it.
    TypeInEdit(m->NameLabelEdit(), "Learner name");
    TypeInEdit(m->LanPage()->TableEdit(), "LanResults");
    m = a.Management(1);
    CPropPageManagementWeb *web = m->WebPage();
    ClickButton(web->PhpRadio());
    TypeInEdit(web->DbTypeBox()->lineEdit(), "mysql");
    // The typed type is committed on leaving the box, as at 498.
    LeaveEdit(web->DbTypeBox());
    TypeInEdit(web->ServerEdit(), "db.example.org");
    LeaveEdit(web->ServerEdit());
    // The password holds a quote, to check that the PHP configuration escapes it.
    TypeInEdit(web->PhpPasswordEdit(), "pa'ss");
    LeaveEdit(web->PhpPasswordEdit());
    TypeInEdit(web->TableEdit(), "WebResults");
    LeaveEdit(web->TableEdit());
    m = a.Management(2);
    CPropPageManagementLMS *lms = m->LmsPage();
    ClickButton(lms->Version2004Radio());
    // For version 2004 (scorm12 == 0) the chooser answers "\"logout\""; for 1.2 it answers Cancel.
    lms->SetExitChooser([](int scorm12, const QString &, QWidget *) {
        return scorm12 == 0 ? std::optional<QString>("\"logout\"") : std::nullopt;
    });
    ClickButton(lms->SetExitButton());
    ChooseByKeys(lms->CompatibleBox(), "SumTotal");
    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    ClickButton(as->AssessmentCheck());
    // 70 is within the spin's range, so it is stored while typed, without leaving.
    TypeInEdit(as->PassMarkEdit(), "70");
    auto *b = a.Show<CChildDlgButtons>(CSettingsFrmVw::Buttons);
    ClickButton(b->DelayCheck());
    // The delay is typed, and stored at once as digits.
    TypeInEdit(b->DelaySecondsEdit(), "5");

    for (auto kind : {CPublishFrmVw::Lan, CPublishFrmVw::Web, CPublishFrmVw::Lms}) {
        a.Publish(kind);
        // The kind is printed beside any failure, to tell the three publications apart.
        EXPECT_EQ(a.Failures(), QStringList()) << kind;
    }
    EXPECT_EQ(a.S().WebPHPDbTableName, "WebResults");

    const QJsonObject lan = PrefsInNode(OnlyPrefsScript(a.Published("Lan-based database")));
    EXPECT_EQ(lan.value("table").toString(), "LanResults");
    EXPECT_EQ(lan.value("labelName").toString(), "Learner name");
    EXPECT_TRUE(lan.value("record").toBool() && lan.value("signin").toBool() && lan.value("assessment").toBool());
    EXPECT_EQ(lan.value("assessPassMark").toInt(), 70);
    EXPECT_EQ(lan.value("nextBtnDelay").toInt(), 5);

    // The PHP configuration of the web course must pass "php -l" and then be included and read
    // back.
    const QString config = a.Published("Web-based database/content/include/kqconfig.php");
    const ToolRun lint = RunTool("php", {"-l", config});
    EXPECT_EQ(lint.status, 0) << qPrintable(lint.output);
    // The script includes the file named by $argv[1] and prints five of its variables as JSON, so
    // the check compares what PHP read rather than the file's text.
    const ToolRun read = RunTool("php", {"-r", "include $argv[1]; echo json_encode([$kqDbType, $kqDbHost, $kqDbPassword, "
                                           "$kqTable1, $kqNameRequired]);",
                                     config});
    // The quote in the password survives as it was typed: "pa'ss".
    EXPECT_EQ(read.output, R"(["mysql","db.example.org","pa'ss","WebResults",true])") << qPrintable(config);

    const QString manifest = a.Published("LMS/imsmanifest.xml");
    EXPECT_EQ(RunTool("xmllint", {"--noout", manifest}).status, 0);
    // xmllint reads the schema version of the manifest, whatever its namespace, through
    // local-name().
    EXPECT_EQ(RunTool("xmllint", {"--xpath", "string(//*[local-name()='schemaversion'])", manifest}).output,
              "2004 4th Edition");
    // The manifest holds exactly one ItemDataExtra element.
    EXPECT_EQ(RunTool("xmllint", {"--xpath", "count(//*[local-name()='ItemDataExtra'])", manifest}).output, "1");
    const QJsonObject scorm = PrefsInNode(OnlyPrefsScript(a.Published("LMS")));
    // The stored value carries quotes ("\"logout\""), but the options script holds the bare text
    // "logout".
    EXPECT_EQ(scorm.value("cmiExit").toString(), "logout");
}

// Guards the assessment a learner takes: a quiz published after its pass mark and its time limit were typed
// into the Assessment page passes at 50 % with a pass mark of 40, and ends without a score when the time
// for all questions runs out, in headless Chromium.
TEST(SettingsBehaviourPages, AssessmentSetOnThePageHoldsInTheBrowser)
{
    if (QStandardPaths::findExecutable("node").isEmpty())
        GTEST_SKIP() << "node is not installed";
    // The course is linear. Two multiple-choice questions follow a welcome folder, then an end
    // screen and two final performance screens.
    PublishingPagesApp a([](CCorvessaDoc &doc) {
        CRecordingPrompt prompt;
        doc.ClearMainScreens();
        // Each screen is given its id, label, type and title, and AddScreen returns the page, so
        // that the questions can take their component.
        const auto screen = [&doc](int id, const QString &label, int type, const QString &title) {
            return doc.AddScreen(std::make_unique<CCorvPage>(id, title, "", "", 0, label, type, -1));
        };
        screen(1, "1", pt_folder, "Welcome");
        const char *stems[] = {"Which colour is the sky on a clear day?", "Which of these is a sea bird?"};
        const QStringList options[] = {{"Blue", "Green"}, {"Gull", "Robin"}};
        for (int k = 0; k < 2; ++k) {
            // The questions are labelled "1_1" and "1_2", with ids 2 and 3.
            CCorvPage *question = screen(2 + k, QString("1_%1").arg(k + 1), pt_question, QString("Question %1").arg(k + 1));
            auto choice = std::make_unique<CComponentMultipleChoice>();
            choice->SetBounds(CRect(10, 10, 1000, 500), false);
            choice->SetQuestionText(stems[k]);
            // There are five option slots: the two answers and three empty ones. Only the first
            // answer is marked correct.
            choice->SetOptions({options[k][0], options[k][1], {}, {}, {}}, {1, 0, 0, 0, 0});
            choice->m_singleAnswer = 1;
            question->AddComponent(std::move(choice));
        }
        screen(4, "1_3", pt_document, "The end");
        screen(5, "2", pt_asmt_folder, "Final Performance Screens");
        screen(6, "2_1", pt_asmt_document, "Well done");
        screen(7, "2_2", pt_asmt_document, "Not yet");
        doc.MutableSettings().MenuBasedCourse = 0;
    });
    auto *as = a.Show<CChildDlgAssessment>(CSettingsFrmVw::Assessment);
    ClickButton(as->AssessmentCheck());
    // The pass mark is 40. A learner who answers one of the two questions right scores 50 %, which
    // is at least 40, so passes.
    TypeInEdit(as->PassMarkEdit(), "40");
    LeaveEdit(as->PassMarkEdit());
    ClickButton(as->TimeLimitCheck());
    ClickButton(as->AllQuestionsRadio());
    // Two seconds for all questions, so the run can reach the end of the time.
    TypeInEdit(as->AllSecondsEdit(), "2");
    LeaveEdit(as->AllSecondsEdit());
    ClickButton(as->RandomQuestionsCheck());
    // All three settings are checked before publishing, so a browser failure is not blamed on the
    // page.
    EXPECT_EQ(std::tie(a.S().PercentagePassMark, a.S().TimeLimitAllQuestions, a.S().TimeLimitType),
              std::make_tuple(40, 2, 1));

    a.Publish(CPublishFrmVw::Standalone);
    ASSERT_EQ(a.Failures(), QStringList());
    const QString course = a.Published("Standalone");
    // Without the course's start page there is nothing to run, so the test stops here.
    ASSERT_TRUE(QFileInfo::exists(course + "/content/ind.htm"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // NODE_PATH points at the modules beside the built program, so the check script can load them.
    environment.insert("NODE_PATH", QDir::cleanPath(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/../runtime-node/node_modules")));
    // The script gets the course folder, the expected pass mark and the time, both as text, and a
    // folder under the build's test directory.
    const ToolRun run = RunTool("node",
                            {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_assessment_course.js"), course, "40", "2",
                             QStringLiteral(CORV_BUILD_TEST_DIR "/settings-pages")},
                            environment);
    // Status 77 means the check script could not run the browser, so the test is skipped with its
    // output.
    if (run.status == 77)
        GTEST_SKIP() << qPrintable(run.output);
    EXPECT_EQ(run.status, 0) << qPrintable(run.output);
}

// Guards the default feedback of both pages: each button opens the one "Default feedback" dialog with the
// labels of the string table and the page's own pair of texts; OK stores what was typed and marks the
// project, Cancel keeps the texts.
TEST(SettingsBehaviourPages, FeedbackButtonsEditTheirDefaultTexts)
{
    PagesApp a([](CCorvessaDoc &doc) {
        // Each page gets one non-default text, so the dialog must show the pair belonging to the
        // page whose button opened it.
        doc.MutableSettings().FeedBackCorrect = "Well done.";
        doc.MutableSettings().AssmntFeedBackWrong = "Try again.";
        // Feedback on both pages and an assessable course make both feedback buttons available,
        // which ClickButton requires.
        doc.MutableSettings().UseQuestFeedback = 1;
        doc.MutableSettings().ProvideFeedback = 1;
        doc.MutableSettings().LastAssessmentTopic = doc.MutableSettings().LinearSourceAssessable = 1;
    });
    struct Case {
        int category;
        // Member pointers pick the page's own pair of settings, so one loop checks both pages.
        QString CCourseSettings::*correct;
        QString CCourseSettings::*wrong;
    };
    const Case cases[] = {
        {CSettingsFrmVw::Interactivity, &CCourseSettings::FeedBackCorrect, &CCourseSettings::FeedBackWrong},
        {CSettingsFrmVw::Assessment, &CCourseSettings::AssmntFeedBackCorrect, &CCourseSettings::AssmntFeedBackWrong},
    };
    for (const Case &c : cases) {
        QPushButton *button = nullptr;
        // The two pages are different classes, so the button is fetched through the matching cast.
        if (c.category == CSettingsFrmVw::Interactivity)
            button = a.Show<CChildDlgInteractivity>(c.category)->FeedbackButton();
        else
            button = a.Show<CChildDlgAssessment>(c.category)->FeedbackButton();
        const QString correctBefore = a.S().*c.correct;
        const QString wrongBefore = a.S().*c.wrong;
        // The flag is cleared first, so the check after Cancel tests the dialog alone.
        a.doc->SetModifiedFlag(false);
        bool shown = false;
        // First the dialog is shown and cancelled. It must have shown the stored pair and the two
        // labels, and nothing may change.
        EXPECT_TRUE(WhileOpen<CDlgFeedBack>([&] { ClickButton(button); }, [&](CDlgFeedBack &dialog) {
            shown = dialog.CorrectBox()->toPlainText() == correctBefore
                    && dialog.WrongBox()->toPlainText() == wrongBefore;
            QStringList labels;
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                labels << label->text();
            EXPECT_TRUE(labels.contains("Correct answer feedback") && labels.contains("Wrong answer feedback"))
                << qPrintable(labels.join(" | "));
            EXPECT_EQ(dialog.windowTitle(), "Default feedback");
            // Rejecting is the Cancel path: the texts stay as before and the project stays
            // unmodified.
            dialog.reject();
        }));
        EXPECT_TRUE(shown) << c.category;
        EXPECT_EQ(a.S().*c.correct, correctBefore);
        EXPECT_FALSE(a.doc->IsModified());

        EXPECT_TRUE(WhileOpen<CDlgFeedBack>([&] { ClickButton(button); }, [&](CDlgFeedBack &dialog) {
            // The whole text is selected first, so the typing replaces it.
            dialog.CorrectBox()->selectAll();
            TypeInto(dialog.CorrectBox(), "Right.");
            dialog.WrongBox()->selectAll();
            TypeInto(dialog.WrongBox(), "Not quite.");
            ClickOk(&dialog);
        }));
        // OK stores both typed texts in the page's own pair and marks the project.
        EXPECT_EQ(std::tie(a.S().*c.correct, a.S().*c.wrong),
                  std::make_tuple(QString("Right."), QString("Not quite.")))
            << c.category;
        EXPECT_TRUE(a.doc->IsModified());
    }
}
