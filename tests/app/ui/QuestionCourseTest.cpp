/*
 * Drives the running application as an author would: it writes a linear quiz project, starts the
 * program over it, and puts in five question kinds through the commands that open their dialogs.
 * It then reopens each dialog from the canvas or with Edit question, saves, reads the file back
 * into a second document and publishes. A node script then takes the published quiz in a browser.
 * Each dialog is answered by a handler registered with AnswerNextDialog before the command that
 * opens it, and the handler sets the bool it is given. Prompt texts recorded by the fixture are
 * the only failure signal from the application; the test clears them before the steps it judges.
 */
#include "AppFixture.h"
#include "CourseQueries.h"
#include "WidgetDriving.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/PublishFrmVw.h"
#include "dialogs/ui/DlgAddFlashQuestion.h"
#include "dialogs/ui/DlgFreeFormText.h"
#include "dialogs/ui/DlgLikertQuestion.h"
#include "dialogs/ui/DlgQuestionMatchPairs.h"
#include "dialogs/ui/DlgQuestionPartsIdentification.h"
#include "dialogs/ui/PartIdentificationWnd.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "editor/ScreenCommands.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/QuestionWindows.h"
#include "editor/ui/ScrollViewEx.h"
#include "model/ComponentFlashQuestion.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentLikert.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentPartIdentification.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "support/AsCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Replaces what the box holds by the text, typed.
void RetypeField(QWidget *box, const QString &text)
{
    // Focus comes first so the key clicks reach this box. For a box that is neither a QLineEdit
    // nor a QPlainTextEdit nothing is selected, so Delete does not clear its old text before the
    // new text is typed.
    box->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Makes a solid picture of w by h pixels. A failed save only records a non-fatal expectation, and
// the path is returned either way so callers can use the call inline.
QString WritePng(const QString &path, int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// A linear quiz to put questions in: a welcome folder with one screen, and the final performance screens
// "Well done" and "Not yet" of an assessment whose pass mark is 50 %.
QString WriteQuiz(AppFixture &f, const QString &relative)
{
    // The document is built off-screen with its own context, whose prompt is the fixture's, so any
    // message from the save lands in f.prompt and shows in the failure text below.
    CCorvContext context;
    context.prompt = &f.prompt;
    CCorvessaDoc doc(context);
    doc.OnNewDocument();
    // Drops what OnNewDocument put in, so the project holds exactly the five screens added next.
    doc.ClearMainScreens();
    const auto screen = [&doc](int id, const QString &label, int type, const QString &title) {
        return doc.AddScreen(std::make_unique<CCorvPage>(id, title, "", "", 0, label, type, -1));
    };
    screen(1, "1", pt_folder, "Welcome");
    screen(2, "1_1", pt_document, "Start");
    screen(3, "2", pt_asmt_folder, "Final Performance Screens");
    screen(4, "2_1", pt_asmt_document, "Well done");
    screen(5, "2_2", pt_asmt_document, "Not yet");
    CCourseSettings &s = doc.MutableSettings();
    s.MenuBasedCourse = 0;
    s.LastAssessmentTopic = 1;
    s.SetPercentagePassMark = 1;
    s.PercentagePassMark = 50;
    s.WarnInteractTooLow = 0;
    const QString path = f.tree / relative;
    // MakeFolder takes a path relative to the tree. For example, with the tree at /t, the path
    // /t/p/Birds.kvx gives the folder /t/p, and mid(3) leaves "p".
    f.tree.MakeFolder(QFileInfo(path).path().mid(f.tree.Path().size() + 1));
    EXPECT_TRUE(AsCommand::Save(doc, path)) << qPrintable(f.prompt.Texts().join(" | "));
    return path;
}

void Shot(QWidget *widget, const QString &name)
{
    // mkpath creates the folder on the first shot. The save result is not checked, so a grab that
    // cannot be written never fails the test.
    const QString folder = QStringLiteral(CORV_BUILD_TEST_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    widget->grab().save(folder + QStringLiteral("/question-course-%1.png").arg(name));
}

// The Edit window of a started application over the quiz, able to publish (the program folder holds the
// built run-time, themes and templates).
struct QuizApp {
    AppFixture f;
    std::unique_ptr<CCorvessaApp> app;
    CCorvessaDoc *doc = nullptr;
    CEditFrmVw *view = nullptr;
    QString project;

    QuizApp()
    {
        // Copies the built program's data into the fixture's program folder: executable files and
        // files already present are skipped, while folders are always copied with cp -R.
        const QDir built(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER));
        for (const QFileInfo &entry : built.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString target = f.ProgramFolder() + u'/' + entry.fileName();
            if ((entry.isFile() && entry.isExecutable()) || (entry.isFile() && QFileInfo::exists(target)))
                continue;
            EXPECT_EQ(QProcess::execute("cp", {"-R", entry.absoluteFilePath(), target}), 0) << qPrintable(target);
        }
        project = WriteQuiz(f, "p/Birds.kvx");
        // Passing the project as an argument makes the program open it at start, as it would from
        // a command line.
        app = f.Start({"corvessa", project});
        doc = app->Document();
        view = app->EditView();
        app->OnViewEdit();
        view->resize(1300, 800);
        // Both openers are replaced by functions that do nothing, so publishing never starts a
        // browser or a file manager.
        app->PublishView()->Controller().SetOpeners([](const QString &) {}, [](const QString &) {});
        // Lets start-up events run before the prompt log is cleared, so messages from start-up are
        // not counted against later steps. Any question a handler does not answer gets yes.
        QApplication::processEvents();
        f.prompt.Clear();
        f.prompt.SetFallback(CPrompt::yes);
    }

    // Sends the command through the main frame, the same entry point the menu uses.
    void Command(int command) { app->MainFrame()->OnCommand(command); }
    // The question's window on the canvas, with its screen the current one.
    QWidget *WindowOn(CCorvPage *screen)
    {
        // The events are processed so the new current screen has its windows before the question's
        // window is looked up. The result is null when the screen has no question or its window is
        // not a QWidget.
        view->MakeCurrentScreen(screen);
        QApplication::processEvents();
        CComponentBase *question = CScreenCommands::FindQuestionComponent(*screen);
        return question ? dynamic_cast<QWidget *>(question->GetComponentWindow()) : nullptr;
    }
    // A double click on the question's window, as the author opens its dialog from the canvas; returns once
    // the dialog has been answered (or, without it, after kPatienceMs).
    void DoubleClick(CCorvPage *screen, const bool &answered, QPoint at = QPoint(40, 8))
    {
        QWidget *window = WindowOn(screen);
        // ASSERT_NE only returns from this helper on failure, so the caller's own check of
        // answered is what ends the test.
        ASSERT_NE(window, nullptr);
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        // The dialog opens from the event loop, once the click is over; the caller checks that it came.
        static_cast<void>(QTest::qWaitFor([&answered] { return answered; }, kPatienceMs));
    }
    QStringList Failures() const
    {
        // Matches messages that start with "Fail" or contain "could not", "cannot" or "missing" in
        // any case. For example, "Fail while publishing." is counted and "fail to load" is too.
        return f.prompt.Texts().filter(
            QRegularExpression("^Fail|could not|cannot|missing", QRegularExpression::CaseInsensitiveOption));
    }
};

} // namespace

// Guards the author's whole path for five question kinds: match pairs, part identification,
// free-form text, the slider and the Flash question are written through their dialogs, shown in their
// windows on the canvas, edited again from there (a double click) or with Edit question, saved and
// reopened with the edits; then the published quiz, taken in headless Chromium, scores 100 % answered
// right and 0 % answered wrong.
TEST(QuestionCourse, AuthorWritesEditsSavesAndPublishesTheQuestions)
{
    QuizApp a;
    CCorvessaDoc &doc = *a.doc;
    a.view->MakeCurrentScreen(ScreenTitled(doc, "Start"));
    const QString engine = WritePng(a.f.tree / "engine.png", 300, 200, QColor(120, 120, 130));
    const QString gull = WritePng(a.f.tree / "gull.png", 80, 60, QColor(230, 230, 230));
    const QString movie = a.f.tree.Write("quiz.swf", "FWS");

    bool answered = false;
    // The handler is registered before the command, so it is waiting when the dialog opens. The
    // ASSERT after the command reads the flag passed here.
    AnswerNextDialog<CDlgQuestionMatchPairs>(
        [&](CDlgQuestionMatchPairs *d) {
            RetypeField(d->QuestionBox(), "Match each bird to its food.");
            const char *left[] = {"Gull", "Puffin", "Heron"};
            const char *right[] = {"Chips", "Sand eels", "Frogs"};
            // In this dialog the right-hand boxes start at index 5, so pairs are typed into boxes
            // 0 to 2 and 5 to 7.
            for (int i = 0; i < 3; ++i) {
                RetypeField(d->SideBox(i), left[i]);
                RetypeField(d->SideBox(5 + i), right[i]);
            }
            // The answer is queued before the add button is clicked, so the file dialog that
            // button opens returns the gull picture.
            d->fileDialogs = &a.f.dialogs;
            a.f.dialogs.answers = {gull};
            QTest::mouseClick(d->AddButton(0), Qt::LeftButton);
            ClickOk(d);
        },
        &answered);
    a.Command(CorvCommand::InsertMatchPairs);
    ASSERT_TRUE(answered);
    CCorvPage *pairsScreen = a.view->GetCurrentPage();
    ASSERT_TRUE(QuestionOn<CComponentMatchPairs>(pairsScreen));

    answered = false;
    AnswerNextDialog<CDlgQuestionPartsIdentification>(
        [&](CDlgQuestionPartsIdentification *d) {
            RetypeField(d->QuestionBox(), "Find the engine's two valves.");
            d->fileDialogs = &a.f.dialogs;
            a.f.dialogs.answers = {engine};
            QTest::mouseClick(d->BrowseButton(), Qt::LeftButton);
            d->TargetsList()->setCurrentIndex(1);
            d->ToMatchList()->setCurrentIndex(0);
            ClickOk(d);
        },
        &answered);
    a.Command(CorvCommand::InsertPartIdentification);
    ASSERT_TRUE(answered);
    CCorvPage *partsScreen = a.view->GetCurrentPage();
    auto *parts = QuestionOn<CComponentPartIdentification>(partsScreen);
    ASSERT_TRUE(parts);
    // Two targets follow from the list choices made in the dialog above.
    ASSERT_EQ(parts->GetTargetCount(), 2);
    // The default squares over the centred 300 x 200 picture: 10 and 50 pixels in from its corner.
    EXPECT_EQ(parts->GetTargetRectOnImage(0), CRect(10, 10, 40, 40));
    EXPECT_EQ(parts->GetTargetRectOnImage(1), CRect(50, 10, 80, 40));

    answered = false;
    AnswerNextDialog<CDlgFreeFormText>(
        [&](CDlgFreeFormText *d) {
            RetypeField(d->InstructionBox(), "How does a gull feed its chicks?");
            RetypeField(d->KeywordBox(0), "beak");
            RetypeField(d->KeywordBox(1), "regurgitates;brings up");
            d->NumberToMatchList()->setCurrentIndex(2);
            ClickOk(d);
        },
        &answered);
    a.Command(CorvCommand::InsertFreeFormText);
    ASSERT_TRUE(answered);
    CCorvPage *wordsScreen = a.view->GetCurrentPage();
    ASSERT_TRUE(QuestionOn<CComponentFreeFormText>(wordsScreen));

    answered = false;
    AnswerNextDialog<CDlgLikertQuestion>(
        [&](CDlgLikertQuestion *d) {
            RetypeField(d->QuestionBox(), "How many eggs does a guillemot lay in ten years?");
            // The range 0 to 10 with a correct value of 7 is what the slider answers at the end
            // rely on: End then three ArrowLeft presses reaches 7 when each press moves by one,
            // and End alone leaves 10.
            RetypeField(d->StartBox(), "0");
            RetypeField(d->EndBox(), "10");
            RetypeField(d->CorrectValueBox(), "7");
            RetypeField(d->StartLabelBox(), "None");
            RetypeField(d->EndLabelBox(), "Ten");
            ClickOk(d);
        },
        &answered);
    a.Command(CorvCommand::InsertLikert);
    ASSERT_TRUE(answered);
    CCorvPage *sliderScreen = a.view->GetCurrentPage();
    ASSERT_TRUE(QuestionOn<CComponentLikert>(sliderScreen));

    answered = false;
    AnswerNextDialog<DlgAddFlashQuestion>(
        [&](DlgAddFlashQuestion *d) {
            RetypeField(d->FileBox(), movie);
            ClickOk(d);
        },
        &answered);
    a.Command(CorvCommand::InsertFlashQuestion);
    ASSERT_TRUE(answered);
    CCorvPage *flashScreen = a.view->GetCurrentPage();
    ASSERT_TRUE(QuestionOn<CComponentFlashQuestion>(flashScreen));
    EXPECT_EQ(a.Failures(), QStringList());

    // The windows on the canvas show what the dialogs wrote.
    QWidget *pairsWindow = a.WindowOn(pairsScreen);
    ASSERT_TRUE(dynamic_cast<CWndMatchPairs *>(pairsWindow));
    Shot(pairsWindow, "match-pairs");
    auto *partsWindow = dynamic_cast<CWndPartIdentification *>(a.WindowOn(partsScreen));
    ASSERT_TRUE(partsWindow);
    EXPECT_EQ(partsWindow->PictureWindow()->PartCount(), 2);
    // The picture rectangle is 300 wide (525 - 225) and 200 high, the full size of the engine
    // picture.
    EXPECT_EQ(partsWindow->PictureWindow()->PictureRect(), CRect(225, 0, 525, 200));
    Shot(partsWindow, "part-identification");
    QWidget *sliderWindow = a.WindowOn(sliderScreen);
    ASSERT_TRUE(dynamic_cast<CWndLikert *>(sliderWindow));
    Shot(sliderWindow, "slider");
    Shot(a.view->Canvas(), "canvas-slider");

    // Edited again: from the canvas with a double click, or with Edit question.
    answered = false;
    // Reopening the dialog must show the values written the first time; the second left box still
    // reads Puffin.
    AnswerNextDialog<CDlgQuestionMatchPairs>(
        [](CDlgQuestionMatchPairs *d) {
            EXPECT_EQ(d->SideBox(1)->text(), "Puffin");
            RetypeField(d->QuestionBox(), "Match each sea bird to its food.");
            ClickOk(d);
        },
        &answered);
    a.DoubleClick(pairsScreen, answered);
    EXPECT_TRUE(answered) << "a double click on the match-pairs window opens its dialog";
    answered = false;
    AnswerNextDialog<CDlgQuestionPartsIdentification>(
        [](CDlgQuestionPartsIdentification *d) {
            // The dialog places the picture at x 225, so the second target at 50 on the image is
            // at 275 in the picture area (225 + 50).
            EXPECT_EQ(d->PictureArea()->GetPartRect(1), CRect(275, 10, 305, 40));
            RetypeField(d->QuestionBox(), "Find both valves of the engine.");
            ClickOk(d);
        },
        &answered);
    a.DoubleClick(partsScreen, answered);
    EXPECT_TRUE(answered) << "a double click beside the part picture opens its dialog";
    answered = false;
    AnswerNextDialog<CDlgLikertQuestion>(
        [](CDlgLikertQuestion *d) {
            EXPECT_EQ(d->CorrectValueBox()->text(), "7");
            RetypeField(d->EndLabelBox(), "Ten eggs");
            ClickOk(d);
        },
        &answered);
    a.DoubleClick(sliderScreen, answered, QPoint(40, 300));
    EXPECT_TRUE(answered) << "a double click on the slider window opens its dialog";
    answered = false;
    AnswerNextDialog<CDlgFreeFormText>(
        [](CDlgFreeFormText *d) {
            EXPECT_EQ(d->KeywordBox(0)->text(), "beak");
            RetypeField(d->InstructionBox(), "How does a gull feed its young?");
            ClickOk(d);
        },
        &answered);
    // The free-form and Flash questions are reopened with the Edit question command on their
    // current screen rather than by a double click.
    a.view->MakeCurrentScreen(wordsScreen);
    a.Command(CorvCommand::EditQuestion);
    EXPECT_TRUE(answered);
    answered = false;
    AnswerNextDialog<DlgAddFlashQuestion>(
        [](DlgAddFlashQuestion *d) {
            RetypeField(d->FlashVarsBox(), "level=2");
            ClickOk(d);
        },
        &answered);
    a.view->MakeCurrentScreen(flashScreen);
    a.Command(CorvCommand::EditQuestion);
    EXPECT_TRUE(answered);

    // Saved and read back: every edit is there.
    ASSERT_TRUE(AsCommand::Save(doc, a.project)) << qPrintable(a.f.prompt.Texts().join(" | "));
    {
        CCorvContext context;
        context.prompt = &a.f.prompt;
        CCorvessaDoc reread(context);
        ASSERT_TRUE(AsCommand::Open(reread, a.project));
        auto *p = QuestionOn<CComponentMatchPairs>(ScreenTitled(reread, pairsScreen->GetTitle()));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetQuestionText(), "Match each sea bird to its food.");
        EXPECT_EQ(p->GetRightTexts()[1], "Sand eels");
        EXPECT_FALSE(p->GetLeftImages()[0].isEmpty());
        auto *t = QuestionOn<CComponentPartIdentification>(ScreenTitled(reread, partsScreen->GetTitle()));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetQuestionText(), "Find both valves of the engine.");
        EXPECT_EQ(t->GetTargetCount(), 2);
        // Editing the question text left the second target where the first dialog placed it.
        EXPECT_EQ(t->GetTargetRectOnImage(1), CRect(50, 10, 80, 40));
        auto *w = QuestionOn<CComponentFreeFormText>(ScreenTitled(reread, wordsScreen->GetTitle()));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetValues().m_instruction, "How does a gull feed its young?");
        EXPECT_EQ(w->GetValues().m_keywords[1], "regurgitates;brings up");
        auto *s = QuestionOn<CComponentLikert>(ScreenTitled(reread, sliderScreen->GetTitle()));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetEndLabel(), "Ten eggs");
        EXPECT_EQ(s->GetCorrectValue(), 7.0f);
        auto *m = QuestionOn<CComponentFlashQuestion>(ScreenTitled(reread, flashScreen->GetTitle()));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->GetFlashVars(), "level=2");
    }

    // Published, and taken in the browser right and wrong.
    a.f.prompt.Clear();
    a.app->OnViewPublish();
    // A standalone publish writes under "<project name> Published files/Standalone" beside the
    // project, as the path below expects.
    QTest::mouseClick(a.app->PublishView()->Button(CPublishFrmVw::Standalone), Qt::LeftButton);
    ASSERT_EQ(a.Failures(), QStringList());
    const QString course = a.f.tree / "p/Birds Published files/Standalone";
    ASSERT_TRUE(QFileInfo::exists(course + "/content/ind.htm"));
    // The skip comes after the publish, so the course is still written and checked without node.
    if (QStandardPaths::findExecutable("node").isEmpty())
        GTEST_SKIP() << "node is not installed";
    // Right and wrong answers for each question. The right marks, 25,25 and 65,25, are the centres
    // of the target squares 10 to 40 and 50 to 80 on the image. The wrong second mark, 250,150,
    // lies outside both. The wrong pairs swap the first two of the right order.
    const char *answers = R"({
        "pairs": {"right": {"pairs": [0, 1, 2]}, "wrong": {"pairs": [1, 0, 2]}},
        "parts": {"right": {"marks": [[25, 25], [65, 25]]}, "wrong": {"marks": [[25, 25], [250, 150]]}},
        "words": {"right": {"write": "It brings up food and the chick pecks its BEAK."},
                  "wrong": {"write": "It brings fish in its beaks."}},
        "slider": {"right": {"keys": ["End", "ArrowLeft", "ArrowLeft", "ArrowLeft"]}, "wrong": {"keys": ["End"]}}
    })";
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points node at the run-time's modules beside the built program folder, so the check script
    // can load them.
    environment.insert("NODE_PATH",
                       QDir::cleanPath(QStringLiteral(CORV_BUILT_PROGRAM_FOLDER "/../runtime-node/node_modules")));
    check.setProcessEnvironment(environment);
    check.start("node", {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_question_course.js"), course,
                         QString::fromLatin1(answers), QStringLiteral(CORV_BUILD_TEST_DIR "/screenshots")});
    ASSERT_TRUE(check.waitForFinished(240000));
    const QString output = QString::fromUtf8(check.readAll());
    // Exit code 77 from the script means it could not run its browser, and the test is skipped
    // with its output rather than failed.
    if (check.exitCode() == 77)
        GTEST_SKIP() << qPrintable(output);
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(output);
}
