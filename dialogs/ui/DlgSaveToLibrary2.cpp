/*
 * Lets the author save chosen course screens to a content library file. The constructor takes the
 * outline rows and the current screen. ShowValues lists the rows with the current screen ticked.
 * The path and description boxes mirror the libraryPath and libraryDescription fields through
 * ReadControls and WriteControls. OnBrowse picks a file and reads the description of an existing
 * library. accept gathers each ticked row whose id still finds a screen into results for the
 * caller.
 */
#include "dialogs/ui/DlgSaveToLibrary2.h"

#include "platform/ui/FileDialogs.h"
#include "app/ui/controls/DropDownListCtrl.h"
#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

const QString CDlgSaveToLibrary2::kUntitledLibrary = QStringLiteral("UntitledContentLibrary.kvxl");

CDlgSaveToLibrary2::CDlgSaveToLibrary2(CCorvessaDoc &document, std::vector<LibraryOutlineRow> rows,
                                       CCorvPage *currentScreen, QWidget *parent, CFileDialogs *dialogs)
    : CDlgLibraryList(document, parent, dialogs, QStringLiteral("Save to library"), QStringLiteral("Library &filename:"),
                      QStringLiteral("&Select screens to save:"), QStringLiteral("&Save"),
                      {{"Id", 70}, {"Type", 100}, {"Depth", 50}, {"Label", 180}, {"Description", 480}, {"Save?", 75}}),
      m_rows(std::move(rows)), m_current(currentScreen)
{
    setObjectName(QStringLiteral("DlgSaveToLibrary2"));
    // The Label and Description columns are made editable so each screen can be retitled and
    // described; accept reads both cells.
    m_list->SetReadOnlyColumn(3, false);
    m_list->SetReadOnlyColumn(4, false);
    connect(m_browse, &QPushButton::clicked, this, &CDlgSaveToLibrary2::OnBrowse);
    // Every edit of the path re-runs UpdateOkButton, which goes by CanConfirm, so a path of only
    // blanks leaves OK off.
    connect(m_path, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

bool CDlgSaveToLibrary2::CanConfirm() const { return !m_path->text().trimmed().isEmpty(); }

int CDlgSaveToLibrary2::exec()
{
    ShowValues();
    return QDialog::exec();
}

void CDlgSaveToLibrary2::ShowValues()
{
    m_list->setRowCount(int(m_rows.size()));
    int currentRow = -1;
    // The current screen's label is compared with each row's outline id. With no current screen,
    // no row matches.
    const QString currentId = m_current ? m_current->GetLabel() : QString();
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const LibraryOutlineRow &record = m_rows[std::size_t(row)];
        m_list->SetCellText(row, 0, record.outlineId);
        m_list->SetCellText(row, 1, record.typeText);
        m_list->SetCellText(row, 2, record.depth);
        m_list->SetCellText(row, 3, record.title);
        m_list->SetCellText(row, 4, QString());
        // The currentRow < 0 test ticks only the first row whose id matches, even if ids repeat.
        const bool current = currentRow < 0 && m_current && record.outlineId == currentId;
        m_list->SetCellText(row, kCheckColumn, current ? QStringLiteral("true") : QString());
        if (current)
            currentRow = row;
    }
    if (currentRow >= 0)
        PropagateTicks(currentRow);
    if (m_list->rowCount() > 0)
        m_list->scrollToItem(m_list->item(std::max(currentRow, 0), 0), QAbstractItemView::PositionAtTop);
    WriteControls();
    UpdateOkButton();
}

void CDlgSaveToLibrary2::ReadControls()
{
    libraryPath = m_path->text().trimmed();
    libraryDescription = m_description->text();
}

void CDlgSaveToLibrary2::WriteControls()
{
    m_path->setText(libraryPath);
    m_description->setText(libraryDescription);
}

void CDlgSaveToLibrary2::OnBrowse()
{
    ReadControls();
    if (libraryPath.isEmpty())
        libraryPath = kUntitledLibrary;
    QString chosen = FileDialogs().GetSaveFileName(this, QStringLiteral("Save to library"), libraryPath, kLibraryFilter);
    if (!chosen.isEmpty()) {
        // A name without a suffix gets ".kvxl": "notes" becomes "notes.kvxl", while "notes.txt" is
        // kept as it is.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".kvxl");
        libraryPath = chosen;
        // The description is cleared first, so a new or unreadable file ends with none. Only a
        // library that reads without error fills it; a read error is shown to the author.
        libraryDescription.clear();
        if (CanOpenFile(libraryPath)) {
            ContentLibrary existing(m_document);
            if (const CStatus read = existing.ReadLibraryFile(libraryPath); read)
                libraryDescription = existing.GetLibraryDescription();
            else
                m_document.GetContext().Prompt().Error(read.Error());
        }
    }
    WriteControls();
    UpdateOkButton();
}

void CDlgSaveToLibrary2::accept()
{
    // Any cell still being edited is closed first, so its text is in the table before the rows are
    // read.
    m_list->EndActiveEdit();
    ReadControls();
    if (libraryPath.isEmpty())
        return;
    results.clear();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        // Rows whose id no longer finds a screen are dropped without a message.
        if (!IsRowTicked(row) || !m_document.FindScreenByLabel(m_list->CellText(row, 0)))
            continue;
        // Each result takes columns 0, 3, 4, 1 and 2, in that order: id, label, description, type
        // and depth.
        results.push_back({m_list->CellText(row, 0), m_list->CellText(row, 3), m_list->CellText(row, 4),
                           m_list->CellText(row, 1), m_list->CellText(row, 2)});
    }
    QDialog::accept();
}
