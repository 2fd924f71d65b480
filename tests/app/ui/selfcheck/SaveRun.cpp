#include "app/ui/selfcheck/SaveRun.h"

#include "app/ui/selfcheck/AuthorAnswers.h"

#include "app/CommandIds.h"
#include "app/ui/CorvessaApp.h"
#include "app/ui/MainFrame.h"
#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "platform/EndOnSignal.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace CorvSaveRun {

namespace {

using CorvSelfCheck::Say;

// The progress window while it shows a screen being saved.
bool SavingAScreen()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *progress = qobject_cast<QProgressDialog *>(widget);
            progress && progress->isVisible() && progress->labelText().startsWith(QLatin1String("Saving screen")))
            return true;
    return false;
}

// A file dialog asking the author for the project's name (a read-only project is saved under another).
bool AskingForAName()
{
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr;
}

// Keeps the events going, as the progress window does between screens, until the test has sent its signal and
// the program has noted it.
void WaitForTheSignal(const QString &signalled)
{
    Say(QStringLiteral("saving"));
    while (!QFileInfo::exists(signalled) || CEndOnSignal::Waiting() == 0) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    Say(QStringLiteral("the signal waits for the work"));
}

} // namespace

bool ScheduleFromEnvironment(CCorvessaApp &app)
{
    const QString project = qEnvironmentVariable(kVariable);
    if (project.isEmpty())
        return false;
    const bool publish = qEnvironmentVariable("CORVESSA_SELFCHECK_SAVE_BY") == QLatin1String("publish");
    const QString signalled = qEnvironmentVariable("CORVESSA_SELFCHECK_SIGNALLED");
    // The questions and messages of the command, answered as the author would.
    CorvSelfCheck::AnswerMessageBoxes();
    // Looked at each time the save lets its events through.
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [watch, signalled] {
        if (AskingForAName()) {
            watch->stop();
            Say(QStringLiteral("asked for a name"));
            return;
        }
        if (!SavingAScreen())
            return;
        watch->stop();
        if (!signalled.isEmpty())
            WaitForTheSignal(signalled);
    });
    QTimer::singleShot(0, qApp, [&app, project, publish, watch] {
        if (!app.OpenDocumentFile(project)) {
            Say(QStringLiteral("not opened"));
            return;
        }
        CCorvessaDoc *doc = app.Document();
        doc->MainScreens().front()->SetTitle(QString::fromLatin1(kChangedTitle));
        doc->SetModifiedFlag(true);
        watch->start(0);
        if (publish) {
            app.OnCommand(CorvCommand::PublishStandaloneMenu);
        } else {
            // Ctrl+S, as the main window's menu takes it.
            for (QAction *action : app.MainFrame()->findChildren<QAction *>())
                if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_S))) {
                    action->trigger();
                    break;
                }
        }
        Say(QStringLiteral("the command returned"));
    });
    return true;
}

} // namespace CorvSaveRun
