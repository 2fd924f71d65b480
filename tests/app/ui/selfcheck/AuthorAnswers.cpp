/*
 * Prints self-check lines immediately and, through a repeating timer owned by the application,
 * clicks Yes or else OK on whichever message box is modal.
 */
#include "app/ui/selfcheck/AuthorAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace CorvSelfCheck {

void Say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void AnswerMessageBoxes()
{
    auto *answer = new QTimer(qApp);
    QObject::connect(answer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // A box with neither button is still reported but stays open.
        QAbstractButton *button = box->button(QMessageBox::Yes);
        if (!button)
            button = box->button(QMessageBox::Ok);
        Say(QStringLiteral("answered: ") + box->text().simplified());
        if (button)
            button->click();
    });
    // Polls every 50 ms and is never stopped.
    answer->start(50);
}

} // namespace CorvSelfCheck
