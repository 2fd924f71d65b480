#include "app/ui/selfcheck/SlideImportRun.h"

#include "app/ui/selfcheck/AuthorAnswers.h"

#include "app/ViewSwitcher.h"
#include "app/ui/CorvessaApp.h"
#include "app/ui/ImportSummaryView.h"
#include "document/CorvessaDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace CorvSlideImportRun {

using CorvSelfCheck::Say;

bool ScheduleFromEnvironment(CCorvessaApp &app)
{
    const QString deck = qEnvironmentVariable(kVariable);
    if (deck.isEmpty())
        return false;
    // The import's questions and its closing message, answered as the author would; the wait window is no
    // message box and is left to the helper.
    CorvSelfCheck::AnswerMessageBoxes();
    const QString when = qEnvironmentVariable(kWhenVariable);
    // Looked at until the file named exists, or at once without one.
    auto *start = new QTimer(qApp);
    QObject::connect(start, &QTimer::timeout, qApp, [&app, deck, when, start] {
        if (!when.isEmpty() && !QFileInfo::exists(when))
            return;
        start->stop();
        start->deleteLater();
        CCorvessaDoc *doc = app.Document();
        doc->MutableSettings().TemplateType = 13; // text screens: no graphics library needed
        doc->MutableSettings().CreateFinalFeedbackScreen = 0;
        app.SwitchView(ImportViewIndex);
        CImportSummaryView *view = app.ImportView();
        view->LinearRadio()->click();
        if (!view->SlidesAsImagesCheck()->isChecked())
            view->SlidesAsImagesCheck()->click();
        // As typed: the window takes the path in as the author edits it.
        view->SourcePath()->setText(deck);
        emit view->SourcePath()->textEdited(deck);
        Say(QStringLiteral("importing"));
        view->ImportButton()->click();
        Say(QStringLiteral("imported %1 screens").arg(doc->MainScreens().size()));
    });
    start->start(when.isEmpty() ? 0 : 10);
    return true;
}

} // namespace CorvSlideImportRun
