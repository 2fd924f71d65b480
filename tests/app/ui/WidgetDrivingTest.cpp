#include "WidgetDriving.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A dialog that closes itself after the time given, so that a test of the waits ends whatever they do.
struct SelfClosingDialog : QDialog {
    explicit SelfClosingDialog(int ms)
    {
        setModal(true);
        QTimer::singleShot(ms, this, [this] { done(-1); });
    }
};

} // namespace

// Guards the tests against a dialog that opens late on a busy machine: the wait for it stopped looking after 250
// polls (about five seconds, counted from before the command that opens it), and the dialog that came later was
// answered by nobody, the test waiting until CTest ended it. The wait now lasts the tests' patience, however long
// the program takes before the dialog opens.
TEST(WidgetDriving, ADialogThatComesLateIsStillAnswered)
{
    bool answered = false;
    AnswerNextDialog<QDialog>([](QDialog *dialog) { dialog->accept(); }, &answered);
    // The program busy for a while before the dialog opens.
    QTest::qWait(6500);
    SelfClosingDialog dialog(kPatienceMs);
    QElapsedTimer open;
    open.start();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(answered);
    EXPECT_LT(open.elapsed(), kPatienceMs);
}

// Guards the tests against a dialog that never comes, or comes once nobody waits for it: the test fails with a
// message, and the late dialog is closed rather than left waiting for an answer.
TEST(WidgetDriving, ADialogPastThePatienceFailsTheTestAndIsClosed)
{
    constexpr int kShortPatienceMs = 200;
    bool answered = false;
    EXPECT_NONFATAL_FAILURE(
        {
            AnswerNextDialog<QDialog>([](QDialog *dialog) { dialog->accept(); }, &answered, QString(),
                                      kShortPatienceMs);
            (void)QTest::qWaitFor([] { return false; }, kShortPatienceMs + 300);
        },
        "no dialog came within 200 ms");
    SelfClosingDialog dialog(kPatienceMs);
    int result = 0;
    QElapsedTimer open;
    open.start();
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "nobody waited for it any more");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(answered);
    EXPECT_LT(open.elapsed(), kPatienceMs);
}
