/*
 * Reads a content library file, named in the path box or picked with Browse, and lists its items
 * in a table whose last column holds a tick per row. On Insert, the ticked items are collected
 * into `results`. The state runs through libraryPath and libraryDescription: ReadControls copies
 * the boxes into them, LoadLibrary rebuilds m_library from libraryPath and refills the table, and
 * WriteControls puts both back into the boxes. exec calls ShowValues first, so a preset path is
 * loaded before the dialog appears. accept records the path as the document's last library and
 * marks the document modified.
 */
#include "dialogs/ui/DlgInsertFromLibrary.h"

#include "platform/ui/FileDialogs.h"
#include "app/ui/controls/DropDownListCtrl.h"
#include "document/ContentLibrary.h"
#include "document/CorvessaDoc.h"
#include "model/GlobalHelpers.h"
#include "platform/Prompt.h"

#include <QLineEdit>
#include <QPushButton>

CDlgInsertFromLibrary::CDlgInsertFromLibrary(CCorvessaDoc &document, QWidget *parent, CFileDialogs *dialogs)
    : CDlgLibraryList(document, parent, dialogs, QStringLiteral("Insert content from library"),
                      QStringLiteral("Library &filename:"), QStringLiteral("Library &contents:"),
                      QStringLiteral("&Insert"),
                      {{"", 30}, {"Type", 150}, {"Depth", 50}, {"Label", 180}, {"Description", 480}, {"Insert?", 75}})
{
    setObjectName(QStringLiteral("DlgInsertFromLibrary"));
    connect(m_browse, &QPushButton::clicked, this, &CDlgInsertFromLibrary::OnBrowse);
    // editingFinished also fires when focus leaves an unchanged box; comparing with the loaded
    // path skips a reload that would rebuild the table and drop every tick.
    connect(m_path, &QLineEdit::editingFinished, this, [this] {
        if (m_path->text() == libraryPath)
            return;
        ReadControls();
        LoadLibrary();
        WriteControls();
    });
}

CDlgInsertFromLibrary::~CDlgInsertFromLibrary() = default;

int CDlgInsertFromLibrary::exec()
{
    ShowValues();
    return QDialog::exec();
}

void CDlgInsertFromLibrary::ShowValues()
{
    if (!libraryPath.isEmpty())
        LoadLibrary();
    // This runs after LoadLibrary, so Insert starts disabled whatever LoadLibrary's UpdateOkButton
    // left it as.
    m_ok->setEnabled(false);
    WriteControls();
}

void CDlgInsertFromLibrary::ReadControls()
{
    libraryPath = m_path->text();
    libraryDescription = m_description->text();
}

void CDlgInsertFromLibrary::WriteControls()
{
    m_path->setText(libraryPath);
    m_description->setText(libraryDescription);
}

void CDlgInsertFromLibrary::LoadLibrary()
{
    // A fresh library on every load keeps no rows from the previous file. An empty or unopenable
    // path clears libraryPath, so WriteControls blanks the path box. A failed read only shows the
    // error and keeps the path.
    m_library = std::make_unique<ContentLibrary>(m_document);
    if (!libraryPath.isEmpty() && CanOpenFile(libraryPath)) {
        if (const CStatus read = m_library->ReadLibraryFile(libraryPath); !read)
            m_document.GetContext().Prompt().Error(read.Error());
    } else
        libraryPath.clear();
    libraryDescription = m_library->GetLibraryDescription();
    m_list->setRowCount(0);
    m_list->ClearMultiLineRows();
    const LibraryFromXML *model = m_library->GetModel();
    // With no model the table stays empty and UpdateOkButton is not reached.
    if (!model)
        return;
    m_list->setRowCount(int(model->items.size()));
    for (int row = 0; row < int(model->items.size()); ++row) {
        const LibraryItemFromXML &item = *model->items[std::size_t(row)];
        m_list->SetCellText(row, 0, QString::number(row + 1));
        m_list->SetCellText(row, 1, PageTypeDisplayName(item.GetPageType()));
        m_list->SetCellText(row, 2, item.GetDepth());
        m_list->SetCellText(row, 3, item.GetName());
        m_list->SetCellText(row, 4, item.GetDescription());
        // Every row starts unticked.
        m_list->SetCellText(row, kCheckColumn, QString());
    }
    UpdateOkButton();
}

void CDlgInsertFromLibrary::OnBrowse()
{
    ReadControls();
    const QString chosen = FileDialogs().GetOpenFileName(this, QStringLiteral("Open library"), libraryPath, kLibraryFilter);
    // A cancelled browse keeps the old path but still reloads it, which clears any ticks already
    // made.
    if (!chosen.isEmpty())
        libraryPath = chosen;
    LoadLibrary();
    WriteControls();
}

void CDlgInsertFromLibrary::accept()
{
    // Commits a cell still being edited, so a tick just made is seen by IsRowTicked below.
    m_list->EndActiveEdit();
    ReadControls();
    results.clear();
    const LibraryFromXML *model = m_library ? m_library->GetModel() : nullptr;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        // Table rows map to model items by index; a row with no item, or no model at all, adds
        // nothing.
        const LibraryItemFromXML *item = model ? model->GetItem(row) : nullptr;
        if (item && IsRowTicked(row))
            results.push_back({item->GetItemPath(), item->GetPageType(), item->GetAuxPageType(), item->GetDepth()});
    }
    m_document.MutableSettings().LastContentLibrary = libraryPath;
    m_document.SetModifiedFlag();
    QDialog::accept();
}
