/*
 * A table widget whose columns can be marked read-only, browse or check, and whose rows can be
 * marked multi-line, each kept in its own set member. Mouse and key presses decide per column
 * whether to open an editor through the CInPlaceEdit delegate or to toggle the cell text. A
 * finished edit and a toggle both set m_changed and emit listCellChanged. Any open edit is ended
 * before a click or a scroll action is handled.
 */
#include "app/ui/controls/DropDownListCtrl.h"

#include "app/DropDownListRules.h"
#include "platform/ui/FileDialogs.h"
#include "app/ui/controls/InPlaceBrowserButton.h"
#include "app/ui/controls/InPlaceEdit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

CDropDownListCtrl::CDropDownListCtrl(QWidget *parent) : QTableWidget(parent), m_delegate(new CInPlaceEdit(this))
{
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicks are the list's own business (mousePressEvent); the keyboard opens editors with F2 or typing.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    setAccessibleName(QStringLiteral("List"));
    connect(m_delegate, &CInPlaceEdit::edited, this, &CDropDownListCtrl::OnEdited);
    // The author scrolling the rows away ends the edit first, so what was typed is kept.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { EndActiveEdit(); });
}

// Without a dialogs object set on the list, the native one from CFileDialogs::Native is used.
CFileDialogs &CDropDownListCtrl::FileDialogs() const { return m_dialogs ? *m_dialogs : CFileDialogs::Native(); }

void CDropDownListCtrl::SetReadOnlyColumn(int column, bool on) { m_readOnly.Set(column, on); }
void CDropDownListCtrl::SetBrowseColumn(int column, bool on) { m_browse.Set(column, on); }
void CDropDownListCtrl::SetCheckColumn(int column, bool on)
{
    m_check.Set(column, on);
    // The viewport is repainted at once so the column's cells are redrawn under the new setting.
    viewport()->update();
}
void CDropDownListCtrl::SetMultiLineRow(int row, bool on) { m_multiLine.Set(row, on); }
void CDropDownListCtrl::ClearMultiLineRows() { m_multiLine.Clear(); }

QString CDropDownListCtrl::CellText(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CDropDownListCtrl::SetCellText(int row, int column, const QString &text)
{
    // A cell out of range is ignored. An empty slot gets a new item, so text can be set in a row
    // that was made without items.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

bool CDropDownListCtrl::SetCheckText(int row, int column, bool value)
{
    if (!IsCheckColumn(column))
        return false;
    // Returns value itself, not whether any text was written; false also results when the column
    // is not a check column.
    SetCellText(row, column, CorvDropDownList::CheckText(value));
    return value;
}

QWidget *CDropDownListCtrl::ActiveEditor() const { return m_delegate->OpenEditor(); }

void CDropDownListCtrl::EndActiveEdit() { m_delegate->EndEdit(); }

void CDropDownListCtrl::CloseBrowseButton()
{
    // Ends the edit only when the open editor is a browse button; an open text editor is left as
    // it is.
    if (qobject_cast<CInPlaceBrowserButton *>(m_delegate->OpenEditor()))
        m_delegate->EndEdit();
}

void CDropDownListCtrl::OnEdited(int row, int column, const QString &text)
{
    // The flag stays set after this; nothing in this class clears it.
    m_changed = true;
    emit itemEdited(row, column, text);
    emit listCellChanged();
}

void CDropDownListCtrl::Toggle(int row, int column)
{
    SetCellText(row, column, CorvDropDownList::ToggledText(CellText(row, column)));
    // A toggled cell is a change like any other: hosts that read the flag must see it.
    m_changed = true;
    emit listCellChanged();
}

bool CDropDownListCtrl::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Read-only cells never open an editor; check cells toggle instead.
    if (index.isValid() && (IsReadOnlyColumn(index.column()) || IsCheckColumn(index.column())))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void CDropDownListCtrl::mousePressEvent(QMouseEvent *event)
{
    // The open edit is ended before the click moves the selection, so the typed text is kept in
    // the cell it was typed into.
    EndActiveEdit();
    // The cell is found from the press position before the base class handles the press.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
    // Only a plain left click on a cell goes further; Shift and Ctrl clicks, and clicks outside
    // any cell, only reach the base class's selection handling.
    if (!index.isValid() || event->button() != Qt::LeftButton
        || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    const int column = index.column();
    // A browse column takes the first branch. A check column toggles here even if it is also
    // marked read-only, because this branch does not test read-only.
    if (IsBrowseColumn(column) && !IsReadOnlyColumn(column))
        edit(index, QAbstractItemView::AllEditTriggers, event);
    else if (IsCheckColumn(column))
        Toggle(index.row(), column);
    else if (!IsReadOnlyColumn(column))
        edit(index, QAbstractItemView::AllEditTriggers, event);
}

void CDropDownListCtrl::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex index = currentIndex();
    // Space toggles the current check cell only while no editor is open; every other key goes to
    // the base table.
    if (index.isValid() && IsCheckColumn(index.column()) && event->key() == Qt::Key_Space && !ActiveEditor()) {
        Toggle(index.row(), index.column());
        return;
    }
    QTableWidget::keyPressEvent(event);
}
