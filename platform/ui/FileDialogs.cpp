#include "platform/ui/FileDialogs.h"

#include "platform/EndOnSignal.h"

#include <QFileDialog>

namespace {

// Each waits for the author, as a message box does: a signal to end that comes meanwhile (or waits for a save
// or a publish that asks for a name) ends the program there rather than wait for an answer.
class CNativeFileDialogs : public CFileDialogs
{
public:
    QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                            const QString &filter) override
    {
        const CEndOnSignal::Asking asking;
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                            const QString &filter) override
    {
        const CEndOnSignal::Asking asking;
        return QFileDialog::getSaveFileName(parent, caption, path, filter);
    }
    QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder) override
    {
        const CEndOnSignal::Asking asking;
        return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
    }
};

} // namespace

CFileDialogs &CFileDialogs::Native()
{
    static CNativeFileDialogs dialogs;
    return dialogs;
}
