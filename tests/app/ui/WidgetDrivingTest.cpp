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

// The kind of dialog a wait is for, and another kind.
class AskedDialog : public SelfClosingDialog
{
    Q_OBJECT
public:
    using SelfClosingDialog::SelfClosingDialog;
};

class OtherDialog : public SelfClosingDialog
{
    Q_OBJECT
public:
    using SelfClosingDialog::SelfClosingDialog;
};

// Opens the dialog and checks that a wait which has failed closes it, failing the test with the text given;
// a dialog left waiting closes itself only after the tests' patience.
void ExpectClosedUnanswered(SelfClosingDialog &dialog, const bool &answered, const char *failure)
{
    int result = 0;
    QElapsedTimer open;
    open.start();
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), failure);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(answered);
    EXPECT_LT(open.elapsed(), kPatienceMs);
}

// A wait for an AskedDialog that has failed for want of a dialog; then the late dialog comes, and is closed.
void ExpectClosedPastThePatience(SelfClosingDialog &late)
{
    constexpr int kShortPatienceMs = 200;
    bool answered = false;
    EXPECT_NONFATAL_FAILURE(
        {
            AnswerNextDialog<AskedDialog>([](AskedDialog *dialog) { dialog->accept(); }, &answered, QString(),
                                          kShortPatienceMs);
            (void)QTest::qWaitFor([] { return false; }, kShortPatienceMs + 300);
        },
        "no dialog came within 200 ms");
    ExpectClosedUnanswered(late, answered, "nobody waited for it any more");
}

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
// message, and the late dialog is closed rather than left waiting for an answer. A late dialog of another kind
// than the one waited for was neither answered nor closed, and the test waited for good. (A failed wait closes
// every dialog of its test, so each kind has a test of its own.)
TEST(WidgetDriving, ADialogPastThePatienceFailsTheTestAndIsClosed)
{
    AskedDialog late(kPatienceMs);
    ExpectClosedPastThePatience(late);
}

TEST(WidgetDriving, ADialogOfAnotherKindPastThePatienceFailsTheTestAndIsClosed)
{
    OtherDialog late(kPatienceMs);
    ExpectClosedPastThePatience(late);
}

// Guards the tests against a dialog of another kind that comes before the one waited for: it was rejected and the
// wait ended without a word, so the dialog waited for, coming next, was answered by nobody and the test waited for
// good. The other dialog now fails the test and is closed, and so is every dialog after it.
TEST(WidgetDriving, ADialogOfAnotherKindFirstFailsTheTestAndEveryDialogAfterIsClosed)
{
    bool answered = false;
    AnswerNextDialog<AskedDialog>([](AskedDialog *dialog) { dialog->accept(); }, &answered);
    OtherDialog other(kPatienceMs);
    ExpectClosedUnanswered(other, answered, "a dialog of another kind than AskedDialog, OtherDialog");
    AskedDialog asked(kPatienceMs);
    ExpectClosedUnanswered(asked, answered, "nobody waited for it any more");
    OtherDialog another(kPatienceMs);
    ExpectClosedUnanswered(another, answered, "nobody waited for it any more");
}

#include "WidgetDrivingTest.moc"
