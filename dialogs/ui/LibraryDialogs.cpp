/*
 * Runs the insert-from-library and save-to-library dialogs and passes their choices on. Each
 * starts on the settings' last content library, gives back an empty list or 0 when cancelled, and
 * shows a wait cursor only while the chosen screens are inserted or saved.
 */
#include "dialogs/ui/LibraryDialogs.h"

#include "dialogs/ui/DlgInsertFromLibrary.h"
#include "dialogs/ui/DlgSaveToLibrary2.h"
#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QCursor>

namespace CorvLibraryDialogs {

namespace {

// The wait cursor while the course's screens are read or written.
struct WaitCursor {
    // The cursor set here is restored when the object leaves scope, whichever way the caller's
    // block is left.
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

std::vector<CCorvPage *> InsertFromLibrary(QWidget *parent, CCorvessaDoc &doc, CCorvPage *after, CFileDialogs *dialogs,
                                           const InsertItems &insert)
{
    CDlgInsertFromLibrary dialog(doc, parent, dialogs);
    dialog.libraryPath = doc.Settings().LastContentLibrary;
    // Nothing is inserted when the dialog is cancelled or nothing was picked.
    if (dialog.exec() != QDialog::Accepted || dialog.results.empty())
        return {};
    WaitCursor wait;
    // A given insert function is used instead of InsertChoices, and `after` is then not passed on.
    if (insert)
        return insert(dialog.libraryPath, dialog.results);
    return CorvLibraryChoices::InsertChoices(doc, dialog.libraryPath, dialog.results, after);
}

int SaveToLibrary(QWidget *parent, CCorvessaDoc &doc, std::vector<LibraryOutlineRow> rows, CCorvPage *current,
                  CFileDialogs *dialogs)
{
    CDlgSaveToLibrary2 dialog(doc, std::move(rows), current, parent, dialogs);
    dialog.libraryPath = doc.Settings().LastContentLibrary;
    // An existing library's description is read before the dialog opens. A read error is shown,
    // and the dialog still opens.
    if (!dialog.libraryPath.isEmpty() && CanOpenFile(dialog.libraryPath)) {
        ContentLibrary existing(doc);
        if (const CStatus read = existing.ReadLibraryFile(dialog.libraryPath); read)
            dialog.libraryDescription = existing.GetLibraryDescription();
        else
            doc.GetContext().Prompt().Error(read.Error());
    }
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    WaitCursor wait;
    return CorvLibraryChoices::SaveChoices(doc, dialog.libraryPath, dialog.libraryDescription, dialog.results);
}

} // namespace CorvLibraryDialogs
