#pragma once

// What the window tests share to drive widgets as an author does: modal dialogs answered when they come up,
// OK pressed, text typed into boxes and table cells.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How long a test waits for what it expects the program or the window system to do (a dialog to open, a
// window to become active) before it fails. A wait ends as soon as the event comes: the bound only stops a
// test that would wait for good, and leaves a machine busy with other work all the time it needs.
constexpr int kPatienceMs = 60000;

// Keeps a picture of the widget as it stands in the PNG file named (its folder made when missing).
// The folder of the build folder where a test keeps its pictures, made when missing.
inline QString ShotFolder(const QString &name)
{
    const QString folder = QStringLiteral(CORV_BUILD_TEST_DIR "/") + name;
    QDir().mkpath(folder);
    return folder;
}

inline void SaveShot(QWidget *widget, const QString &file)
{
    QDir().mkpath(QFileInfo(file).path());
    widget->grab().save(file);
}

// What a failure says of a modal window: its class and its title.
inline std::string DescribeModal(const QWidget *modal)
{
    return std::string(modal->metaObject()->className()) + " \"" + modal->windowTitle().toStdString() + "\"";
}

// Closes a modal window nobody answers, a dialog as its Cancel does.
inline void CloseUnanswered(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// Answers the next modal dialog of the kind as the author would, once it is open (with shotFile, a picture
// of it is kept there first). The dialog is waited for up to patienceMs, however busy the machine. The wait
// fails the test when no dialog has come by then, or when a dialog of another kind comes first; from then on
// every modal dialog that opens while the test runs (the one waited for included, should it come after all)
// is closed and fails the test too, so that a test never waits for good on a dialog nobody answers. A wait
// never acts in a test other than the one that started it.
template <class Dialog>
void AnswerNextDialog(std::function<void(Dialog *)> answer, bool *answered, const QString &shotFile = {},
                      int patienceMs = kPatienceMs)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto failed = std::make_shared<bool>(false);
    // The window last closed unanswered: one that takes a while to go fails the test once.
    auto closed = std::make_shared<QPointer<QWidget>>();
    auto poll = std::make_shared<std::function<void()>>();
    // The poll holds itself while it waits, and lets itself go once it is done or its test has ended.
    *poll = [answer, answered, shotFile, patienceMs, test, clock, failed, closed, poll] {
        if (testing::UnitTest::GetInstance()->current_test_info() != test) {
            *poll = nullptr;
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        const bool late = clock->elapsed() > patienceMs;
        if (modal && !*failed && !late) {
            if (auto *dialog = dynamic_cast<Dialog *>(modal)) {
                *poll = nullptr;
                *answered = true;
                if (!shotFile.isEmpty())
                    SaveShot(dialog, shotFile);
                answer(dialog);
                return;
            }
            *failed = true;
            ADD_FAILURE() << "a dialog of another kind than " << Dialog::staticMetaObject.className() << ", "
                          << DescribeModal(modal) << ", came first; it is closed";
            *closed = modal;
            CloseUnanswered(modal);
        } else if (modal && modal == *closed) {
            CloseUnanswered(modal);
        } else if (modal) {
            const bool first = !*failed;
            *failed = true;
            ADD_FAILURE() << "a dialog, " << DescribeModal(modal) << ", came " << clock->elapsed()
                          << " ms after the wait for a " << Dialog::staticMetaObject.className() << " began"
                          << (first ? "" : " and failed") << ", when nobody waited for it any more; it is closed";
            *closed = modal;
            CloseUnanswered(modal);
        } else if (late && !*failed) {
            *failed = true;
            ADD_FAILURE() << "no dialog came within " << patienceMs << " ms";
        }
        QTimer::singleShot(20, *poll);
    };
    QTimer::singleShot(0, *poll);
}

inline void ClickOk(QDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    ASSERT_TRUE(buttons);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Types into the box after giving it the focus, as the author does after clicking into it.
inline void TypeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Calls act on each modal dialog of the kind as it comes up, until the returned handle goes.
template <class Dialog>
std::unique_ptr<QTimer> OnModal(std::function<void(Dialog *)> act)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QObject::connect(timer.get(), &QTimer::timeout, [act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && !dialog->property("handled").toBool()) {
            dialog->setProperty("handled", true);
            act(dialog);
        }
    });
    timer->start();
    return timer;
}

// Runs trigger, which opens a modal dialog of the kind, and acts on the dialog while it is open; false when
// no such dialog opened.
template <class Dialog>
bool WhileOpen(const std::function<void()> &trigger, const std::function<void(Dialog &)> &act)
{
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll.stop();
            acted = true;
            act(*dialog);
        }
    });
    poll.start(5);
    trigger();
    return acted;
}

// Types text into a table cell through its editor, as the author does after F2.
inline void TypeIntoCell(QTableWidget *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // The newest editor: those closed before stay children until they are deleted.
    const QList<QLineEdit *> editors = table->findChildren<QLineEdit *>();
    ASSERT_FALSE(editors.isEmpty());
    QLineEdit *editor = editors.last();
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text and closes the editor from the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(table->item(row, column)->text(), text);
}


// What a right click showed: the context menu's object name and its entries (separators left out, a greyed
// one marked " (greyed)").
struct ContextMenuSeen {
    QString name;
    QStringList entries;
};

// A right click on the widget at the point, as the window system delivers it: the context menu that opens is
// handed to read while it shows, then closed, and then after() runs (a choice triggered once the menu is
// gone). Nothing is called when no menu opens.
//
// On a virtual display without a window manager, the focus of a window closed a moment before (a progress
// window) can leave the application inactive just as the menu shows; Qt then closes the menu before it
// could be read. A menu that opened and was closed unread is asked for again, once the window is active.
inline void RightClickAndRead(QWidget *target, const QPoint &at, const std::function<void(QMenu &)> &read,
                              const std::function<void()> &after = {})
{
    bool shown = false;
    bool done = false;
    struct MenuShown : QObject {
        bool &shown;
        explicit MenuShown(bool &flag) : shown(flag) {}
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<QMenu *>(object))
                shown = true;
            return false;
        }
    } watch(shown);
    qApp->installEventFilter(&watch);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        done = true;
        read(*menu);
        menu->close();
        if (after)
            after();
    });
    const QPointer<QWidget> clicked(target);
    for (int tries = 0; tries < 3 && clicked; ++tries) {
        shown = false;
        poll.start(10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        poll.stop();
        if (done || !shown || !clicked)
            break;
        QWidget *window = target->window();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, kPatienceMs);
        QApplication::processEvents();
    }
    qApp->removeEventFilter(&watch);
}

// A right click as RightClickAndRead makes it: the context menu that opens is read, pictured into shotFile
// when one is named, closed, and its entry of the text choose triggered (nothing is chosen when it has none).
inline ContextMenuSeen RightClickAndChoose(QWidget *target, const QPoint &at, const QString &choose,
                                           const QString &shotFile = {})
{
    ContextMenuSeen seen;
    QPointer<QAction> chosen;
    RightClickAndRead(
        target, at,
        [&](QMenu &menu) {
            seen.name = menu.objectName();
            for (QAction *action : menu.actions()) {
                if (action->isSeparator())
                    continue;
                seen.entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (greyed)"));
                if (action->text() == choose)
                    chosen = action;
            }
            if (!shotFile.isEmpty())
                SaveShot(&menu, shotFile);
        },
        [&] {
            if (chosen)
                chosen->trigger();
        });
    return seen;
}
