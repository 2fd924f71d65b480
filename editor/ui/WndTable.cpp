/*
 * Keeps a CTableGrid built from the component's row and column counts and splitter positions, and,
 * while the table is edited, a row-major list of CRichEditCtrlEx cells, one per entry of the
 * component's cell list, each bound to that entry's rich text. BuildCells and DropCells make and
 * remove the cells. Every change of counts, window size or bars rebuilds the grid, and the cells
 * are then placed on its CellRect. Presses on a bar start a drag tracked in m_dragColumn and
 * m_dragOffset, and the grid's positions are written back to the component on each move; other
 * presses are relayed to the canvas. Formatting and link commands act on the active cell, whose
 * index the component keeps and which focus, selection changes, Tab and the cell menus set.
 */
#include "editor/ui/WndTable.h"

#include "app/CommandIds.h"
#include "dialogs/LinkDialogs.h"
#include "editor/CanvasComponentPainter.h"
#include "editor/RichEditMapping.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "model/ColorRef.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// The grid starts as a single cell filling the window with no stored bars, so Grid() and painting
// always have a grid to read.
CWndTable::CWndTable(CComponentTable &component, QWidget *canvas)
    : CEditingComponentWindow(component, canvas), m_component(component)
{
    setAccessibleName(tr("Table"));
    // Tracking delivers moves with no button held, so mouseMoveEvent can show the split cursors
    // over the bars.
    setMouseTracking(true);
    // The component is still being made: its cells are read when it is first shown (UpdateFromComponent).
    m_grid = std::make_unique<CTableGrid>(width(), height(), 1, 1, std::vector<int>());
}

CWndTable::~CWndTable() = default;

// Each cell's background is worked out again before the repaint, so a table or header colour
// changed in the component reaches the cell editors.
void CWndTable::Invalidate()
{
    ApplyBackgrounds();
    update();
}

void CWndTable::UpdateFromComponent()
{
    if (m_cells.empty()) {
        // Nothing is being edited: the window paints the component's values as they are.
        m_grid = std::make_unique<CTableGrid>(width(), height(), m_component.GetRowCount(),
                                              m_component.GetColumnCount(), m_component.GetSplitterPositions());
        update();
        return;
    }
    // count is the number of cells the component describes: with 3 rows and 2 columns it is 6. A
    // cell list of another length, or a grid whose clamped counts differ, makes BuildCells replace
    // every editor before they are rebound.
    const int count = m_component.GetRowCount() * m_component.GetColumnCount();
    if (count != int(m_cells.size()) || m_grid->GetColumns() != std::max(1, m_component.GetColumnCount()) ||
        m_grid->GetRows() != std::max(1, m_component.GetRowCount()))
        BuildCells();
    // The cells edit the component's own texts, which a new set of values replaces.
    std::vector<CRichTextLinks> &texts = m_component.GetCellList();
    // Cell i is rebound to texts[i]; the loop stops at the shorter of the two lists.
    for (size_t i = 0; i < m_cells.size() && i < texts.size(); ++i)
        m_cells[i]->SetDocument(&texts[i].GetRichText());
    // The grid is rebuilt from the current window size and the component's stored splitter
    // positions before the cells are placed on it.
    m_grid = std::make_unique<CTableGrid>(width(), height(), m_component.GetRowCount(),
                                          m_component.GetColumnCount(), m_component.GetSplitterPositions());
    LayoutCells();
    ApplyBackgrounds();
}

// Editing starts with new cells, each scrolled to its top by ShowFromTop.
void CWndTable::BeginEditing()
{
    BuildCells();
    for (CRichEditCtrlEx *cell : m_cells)
        ShowFromTop(*cell);
}

void CWndTable::EndEditing() { DropCells(); }

const std::vector<CRichEditCtrlEx *> &CWndTable::Cells() const
{
    // When no cells exist but the component has texts, the cells are built on demand, so
    // GetCellCount and Cell see one editor per text even before editing begins.
    if (m_cells.empty() && !m_component.GetCellList().empty())
        const_cast<CWndTable *>(this)->BuildCells();
    return m_cells;
}

void CWndTable::DropCells()
{
    // The cell that asked for this may be running its own menu: old cells go once it has returned.
    for (CRichEditCtrlEx *cell : m_cells) {
        cell->hide();
        // This drops every connection from the cell to this window, so signals from a cell waiting
        // for deletion no longer reach the table.
        cell->disconnect(this);
        cell->SetDocument(nullptr); // its text may be gone already
        // deleteLater defers destruction to the event loop, so a cell still inside its own menu
        // returns before it is destroyed.
        cell->deleteLater();
    }
    m_cells.clear();
}

void CWndTable::ResetCaret()
{
    // Every cell gets a collapsed selection at position 0.
    for (CRichEditCtrlEx *cell : m_cells)
        cell->SetDocSelection(0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The grid

void CWndTable::BuildCells()
{
    // Old cells go first, so after the loop the list holds exactly one editor per text.
    DropCells();
    std::vector<CRichTextLinks> &texts = m_component.GetCellList();
    for (size_t index = 0; index < texts.size(); ++index) {
        auto *cell = new CRichEditCtrlEx(this, CRichEditCtrlEx::Owner::TableCell);
        // Cells are row-major. With 3 columns, index 4 is row 1, column 1, named "Cell 2, 2". The
        // column count is clamped to 1 so that a zero count does not divide by zero.
        const int row = int(index) / std::max(1, m_component.GetColumnCount());
        const int column = int(index) % std::max(1, m_component.GetColumnCount());
        cell->setAccessibleName(tr("Cell %1, %2").arg(row + 1).arg(column + 1));
        cell->setFrameShape(QFrame::NoFrame);
        cell->document()->setDocumentMargin(CanvasComponentPainter::kCellTextMargin);
        cell->SetTabHandledByOwner(true);
        // A cell takes the window's editing state, so cells built outside editing stay disabled.
        cell->setEnabled(IsEditing());
        cell->SetDocument(&texts[index].GetRichText());
        // The index is copied into each lambda, so every signal names its own cell.
        const int i = int(index);
        connect(cell, &CRichEditCtrlEx::SelectionFormatChanged, this, [this, i] { OnCellSelChange(i); });
        ReportEditsOf(*cell);
        RegisterTableCommands(*cell, i);
        connect(cell, &CRichEditCtrlEx::TabPressed, this, [this, i] { FocusNextCell(i); });
        connect(cell, &CRichEditCtrlEx::SelectComponent, this, [this] {
            SelectOwnComponent();
        });
        // A press on a cell's border reaches the canvas as a press with that button both pressed
        // and held, so the canvas can select or move the table.
        connect(cell, &CRichEditCtrlEx::BorderPress, this,
                [this](const QPoint &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    RelayToCanvas(QEvent::MouseButtonPress, pos, button, button, modifiers);
                });
        cell->show();
        m_cells.push_back(cell);
    }
    // The grid is remade after the cells exist, so LayoutCells places them at the current size and
    // bars, and ApplyBackgrounds then colours them.
    m_grid = std::make_unique<CTableGrid>(width(), height(), m_component.GetRowCount(), m_component.GetColumnCount(),
                                          m_component.GetSplitterPositions());
    LayoutCells();
    ApplyBackgrounds();
}

void CWndTable::LayoutCells()
{
    // Cell i takes the grid's rectangle for index i, so the grid must already match the cell
    // count.
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(m_grid->CellRect(int(i)));
    update();
}

void CWndTable::ApplyBackgrounds()
{
    const int columns = std::max(1, m_component.GetColumnCount());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        CRichEditCtrlEx *cell = m_cells[i];
        QPalette palette = cell->palette();
        // The cell's present Base colour goes to CellBackground as a ColorRef, together with the
        // header kind, the cell's row and column, and the table and header backgrounds; the result
        // becomes the new Base.
        const uint32_t currentRef = ColorRefFromColor(palette.color(QPalette::Base));
        const uint32_t colour = CTableGrid::CellBackground(m_component.GetHeaderKind(), int(i) / columns,
                                                           int(i) % columns, m_component.GetTableBackground(),
                                                           m_component.GetHeaderBackground(), currentRef);
        palette.setColor(QPalette::Base, ColorFromColorRef(colour));
        cell->setPalette(palette);
    }
}

void CWndTable::LayoutEditors()
{
    // Without cells there is nothing to place, and the grid is kept. With cells, it is rebuilt at
    // the window's new size from the stored bars.
    if (m_cells.empty())
        return;
    m_grid = std::make_unique<CTableGrid>(width(), height(), m_component.GetRowCount(), m_component.GetColumnCount(),
                                          m_component.GetSplitterPositions());
    LayoutCells();
}

void CWndTable::PaintBeneathEditors(QPainter &painter)
{
    // A white field with a grey one-pixel frame; a single-cell table gets nothing more.
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_grid->GetRows() * m_grid->GetColumns() > 1) {
        // The outermost bar's border, and the bars themselves.
        const int inset = CTableGrid::kInset;
        painter.setPen(Qt::black);
        painter.drawRect(QRect(inset, inset, width() - 2 * inset - 1, height() - 2 * inset - 1));
        const QColor bar(212, 208, 200);
        // Each row bar is one rectangle, filled once.
        for (int i = 1; i < m_grid->GetRows(); ++i)
            painter.fillRect(m_grid->RowBarRect(i), bar);
        // Column bars are filled row by row. Each piece takes its left and width from the first
        // row's bar j, and its top and height from cell (i, j), so the pieces stop at the row bars
        // and every row's columns line up with the first row's.
        for (int i = 0; i < m_grid->GetRows(); ++i)
            for (int j = 1; j < m_grid->GetColumns(); ++j) {
                const QRect first = m_grid->ColumnBarRect(j);
                const QRect cell = m_grid->CellRect(i * m_grid->GetColumns() + j);
                painter.fillRect(QRect(first.left(), cell.top(), first.width(), cell.height()), bar);
            }
    }
}

void CWndTable::ResizeGrid(int rows, int columns)
{
    // The component moves each kept cell's text and links into its new place; the bars start afresh.
    m_component.SetRowCount(rows);
    m_component.SetColumnCount(columns);
    // The old active index may lie past the new cell count, so it is cleared.
    m_component.SetActiveCell(-1);
    // Clearing the splitters and building the grid from an empty list gives even bar places. These
    // are stored in the component before BuildCells reads them back.
    m_component.SetSplitterPositions({});
    m_grid = std::make_unique<CTableGrid>(width(), height(), m_component.GetRowCount(), m_component.GetColumnCount(),
                                          std::vector<int>());
    m_component.SetSplitterPositions(m_grid->SplitterPositions());
    BuildCells();
}

void CWndTable::UpdateTable(const CComponentTable::Settings &settings)
{
    if (settings.rows != m_component.GetRowCount() || settings.columns != m_component.GetColumnCount())
        ResizeGrid(std::max(1, settings.rows), std::max(1, settings.columns));
    m_component.SetLookSettings(settings);
    ApplyBackgrounds();
    update();
}

void CWndTable::OnUpdateTable()
{
    // The dialog edits a copy of the settings. Nothing changes when no dialog is set or when it
    // answers false.
    CComponentTable::Settings settings = m_component.GetSettings();
    if (updateTableDialog && updateTableDialog(settings))
        UpdateTable(settings);
}

void CWndTable::MoveColumnBar(int j, int position)
{
    // StoreBarPositions then writes every position back and moves the cells to the new grid.
    m_grid->MoveColumnBar(j, position);
    StoreBarPositions();
}

void CWndTable::MoveRowBar(int i, int position)
{
    m_grid->MoveRowBar(i, position);
    StoreBarPositions();
}

void CWndTable::StoreBarPositions()
{
    const std::vector<int> positions = m_grid->SplitterPositions();
    // Only a real change of positions is reported as an edit, so a move that leaves the bars where
    // they were does not mark the content edited.
    const bool moved = positions != m_component.GetSplitterPositions();
    m_component.SetSplitterPositions(positions);
    LayoutCells();
    if (moved)
        ReportContentEdited();
}

// ---------------------------------------------------------------------------------------------------------
// Mouse: bars are dragged here, other presses go to the canvas

void CWndTable::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // Each press starts with no bar taken.
    m_dragColumn = 0;
    // The bars show and move only while the table is being edited.
    if (e->button() == Qt::LeftButton && !m_cells.empty()) {
        // Hit areas are one pixel wider on each side. Among column bars the last hit wins, and a
        // column bar wins over a row bar, because the row loop runs only while none has been
        // found.
        for (int j = 1; j < m_grid->GetColumns(); ++j)
            if (m_grid->ColumnBarRect(j).adjusted(-1, 0, 1, 0).contains(pos))
                m_dragColumn = j;
        for (int i = 1; i < m_grid->GetRows() && m_dragColumn == 0; ++i)
            if (m_grid->RowBarRect(i).adjusted(0, -1, 0, 1).contains(pos))
                m_dragColumn = -i;
    }
    if (m_dragColumn != 0) {
        // Where in the bar it was taken, so that the bar does not jump to the pointer.
        const QRect bar = m_dragColumn > 0 ? m_grid->ColumnBarRect(m_dragColumn) : m_grid->RowBarRect(-m_dragColumn);
        // For example, a column bar whose left edge is 120, taken at x = 123, gives an offset of
        // 3, which mouseMoveEvent subtracts again.
        m_dragOffset = m_dragColumn > 0 ? pos.x() - bar.left() : pos.y() - bar.top();
        e->accept();
        return;
    }
    if (m_cells.empty()) {
        // A table not being edited: the canvas takes the press as its own, and when it selected the table,
        // the cell made under the press takes it too, so that typing goes in at once where the author
        // clicked (and a drag selects its text).
        RelayToCanvas(QEvent::MouseButtonPress, pos, e->button(), e->button(), e->modifiers());
        // The cell under the pointer is looked for among the cells that the relayed press just
        // made by selecting the table.
        if (e->button() == Qt::LeftButton && IsEditing())
            PassPressTo(CellAt(pos), *e);
        e->accept();
        return;
    }
    // A press on the border of a table being edited selects the table and then reaches the canvas.
    SelectOwnComponent();
    RelayToCanvas(QEvent::MouseButtonPress, pos, e->button(), e->button(), e->modifiers());
    e->accept();
}

CRichEditCtrlEx *CWndTable::CellAt(const QPoint &pos) const
{
    // The first cell in row-major order whose rectangle holds the point wins.
    for (CRichEditCtrlEx *cell : m_cells)
        if (cell->geometry().contains(pos))
            return cell;
    return nullptr;
}

int CWndTable::NearestCell(const QPoint &pos) const
{
    int nearest = -1;
    int best = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const QRect r = m_cells[i]->geometry();
        // The distance is the horizontal gap plus the vertical gap to the cell's rectangle, zero
        // inside it. A point 3 px left of and 2 px above a cell is 5 away from it. Ties keep the
        // lower index, and -1 comes back only when there are no cells.
        const int dx = std::max({r.left() - pos.x(), 0, pos.x() - r.right()});
        const int dy = std::max({r.top() - pos.y(), 0, pos.y() - r.bottom()});
        if (nearest < 0 || dx + dy < best) {
            nearest = int(i);
            best = dx + dy;
        }
    }
    return nearest;
}

void CWndTable::contextMenuEvent(QContextMenuEvent *e)
{
    // A right click on a table that is not being edited selects it, as one on a text box does, and the
    // menu is then that of the cell under the pointer, made by the selection. (A table being edited gets
    // here only from its bars and border: the menu is that of the cell beside them.)
    if (!IsEditing())
        SelectOwnComponent();
    // A menu asked for from the keyboard belongs to the focused cell. A mouse click, or a keyboard
    // request with no focused cell, takes the cell nearest the pointer.
    const bool fromKeyboard = e->reason() != QContextMenuEvent::Mouse && FocusedCell() >= 0;
    const int index = fromKeyboard ? FocusedCell() : NearestCell(e->pos());
    if (index < 0) {
        // With no cells there is no menu, and the ignored event goes on to the parent widget.
        e->ignore();
        return;
    }
    CRichEditCtrlEx *cell = m_cells[size_t(index)];
    // The menu's cell becomes active, so its commands act on it.
    m_component.SetActiveCell(index);
    // The menu is owned here and deleted once exec returns.
    std::unique_ptr<QMenu> menu(cell->CreateCellMenu(cell));
    menu->exec(e->globalPos());
    e->accept();
}

void CWndTable::mouseMoveEvent(QMouseEvent *e)
{
    // When PassDrag takes the move, nothing more happens here.
    if (PassDrag(*e))
        return;
    const QPoint pos = e->position().toPoint();
    // Pointer positions become bar positions by taking away the grab offset and kInset + 1.
    const int origin = CTableGrid::kInset + 1;
    if (m_dragColumn > 0) {
        MoveColumnBar(m_dragColumn, pos.x() - m_dragOffset - origin);
        return;
    }
    if (m_dragColumn < 0) {
        // A row bar's position is counted kBar further than a column bar's for the same pointer
        // offset.
        MoveRowBar(-m_dragColumn, pos.y() - m_dragOffset - origin + CTableGrid::kBar);
        return;
    }
    // Outside a drag, the cursor shows whether a bar is under the pointer; a row bar decides the
    // shape where both bars hold the point.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_cells.empty()) {
        setCursor(shape);
        return;
    }
    for (int j = 1; j < m_grid->GetColumns(); ++j)
        if (m_grid->ColumnBarRect(j).contains(pos))
            shape = Qt::SplitHCursor;
    for (int i = 1; i < m_grid->GetRows(); ++i)
        if (m_grid->RowBarRect(i).contains(pos))
            shape = Qt::SplitVCursor;
    setCursor(shape);
}

void CWndTable::mouseReleaseEvent(QMouseEvent *e)
{
    // Release ends any bar drag; the positions were already stored on each move.
    PassDrag(*e);
    m_dragColumn = 0;
    e->accept();
}

// ---------------------------------------------------------------------------------------------------------
// Cells

int CWndTable::FocusedCell() const
{
    // The focus inside this window's top-level window, which keeps it while another program is active.
    const QWidget *focus = window()->focusWidget();
    // A cell counts as focused when it, or any widget inside it, has the focus.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (focus && (focus == m_cells[i] || m_cells[i]->isAncestorOf(focus)))
            return int(i);
    return -1;
}

CRichEditCtrlEx *CWndTable::FocusCell() const
{
    const int index = FocusedCell();
    // Falls back to the active cell when no cell has the focus, and gives null when there is
    // neither.
    return index >= 0 ? m_cells[size_t(index)] : ActiveCell();
}

CRichEditCtrlEx *CWndTable::ActiveCell() const
{
    const int index = m_component.GetActiveCell();
    // An active index of -1, or one past the cells (for example before any cells exist), gives
    // null.
    return index >= 0 && index < int(m_cells.size()) ? m_cells[size_t(index)] : nullptr;
}

void CWndTable::FocusNextCell(int from)
{
    if (m_cells.empty())
        return;
    // Tab always goes forward, from the last cell to the first.
    const int next = from >= 0 && from + 1 < int(m_cells.size()) ? from + 1 : 0;
    m_cells[size_t(next)]->setFocus(Qt::TabFocusReason);
    // The cell reached by Tab becomes the active one, so formatting follows it.
    m_component.SetActiveCell(next);
}

void CWndTable::OnCellSelChange(int index)
{
    // The cell whose selection changed becomes active. The font bar gets a face and size only when
    // UniformFaceAndSize returns a pair.
    m_component.SetActiveCell(index);
    const CCharFormat format = m_cells[size_t(index)]->GetSelectionCharFormat();
    const auto uniform = UniformFaceAndSize(format);
    if (uniform)
        ReportFont(uniform->first, uniform->second);
}

void CWndTable::RegisterTableCommands(CRichEditCtrlEx &cell, int index)
{
    namespace Id = CorvCommand::CellMenu;
    cell.tableCommands = {
        {Id::CutTable, ComponentCommand(Id::CutTable)},
        {Id::CopyTable, ComponentCommand(Id::CopyTable)},
        {Id::BringToTop, ComponentCommand(Id::BringToTop)},
        {Id::SendToBack, ComponentCommand(Id::SendToBack)},
        {Id::UpdateTable, [this] { OnUpdateTable(); }},
        {Id::DeleteLink,
         [this, index] {
             // Delete link acts on the menu's own cell, which is made active first, not on
             // whichever cell was active before.
             m_component.SetActiveCell(index);
             DeleteLinkInActiveCell();
         }},
    };
}

void CWndTable::SetActiveCellColour(uint32_t colour)
{
    // Colour, face and size go to the active cell's selection; with no active cell they do
    // nothing.
    if (CRichEditCtrlEx *cell = ActiveCell())
        cell->SetSelectionColour(colour);
}

void CWndTable::SetActiveCellFontName(const QString &face)
{
    if (CRichEditCtrlEx *cell = ActiveCell())
        cell->SetSelectionFace(face);
}

void CWndTable::SetActiveCellFontSize(int points)
{
    if (CRichEditCtrlEx *cell = ActiveCell())
        cell->SetSelectionPointSize(points);
}

bool CWndTable::OnFormatCommand(int commandId)
{
    // Toggle and paragraph commands prefer the focused cell and fall back to the active one. The
    // result is false when there is no cell or the cell does not handle the command.
    CRichEditCtrlEx *cell = FocusCell();
    return cell && cell->OnFormatCommand(commandId);
}

int CWndTable::SetActiveCellFromFocus()
{
    const int index = FocusedCell();
    if (index >= 0)
        m_component.SetActiveCell(index);
    // Returns the active index after the update; with no focused cell it stays what it was,
    // possibly -1.
    return m_component.GetActiveCell();
}

CRichEditCtrlEx *CWndTable::LinkableTextEditor()
{
    return SetActiveCellFromFocus() >= 0 && GetActiveCell() >= 0 ? Cell(GetActiveCell()) : nullptr;
}

bool CWndTable::AddLink(const CAddLinkValues &target, CPrompt &prompt)
{
    SetActiveCellFromFocus();
    CRichEditCtrlEx *cell = ActiveCell();
    if (!cell)
        return false;
    CRichText &text = *cell->GetDocument();
    const QTextCursor c = cell->textCursor();
    // The cursor's selection is mapped to a range the text can take a link over; with no such
    // range, no link is made.
    const auto range = CRichEditMapping(text).LinkableRange(c.selectionStart(), c.selectionEnd());
    if (!range)
        return false;
    const auto [start, end] = *range;
    if (const CStatus status = m_component.AddLink(text.GetTextRange(start, end), start, target.screenLink,
                                                   target.targetScreen, target.Url(), target.popup, target.script,
                                                   target.fullSize, target.popupHeight, target.popupWidth);
        !status) {
        // A failed status is shown to the author and nothing is added.
        prompt.Information(status.Error());
        return false;
    }
    // The new link's text is left selected: it takes the link effect, also over words linked before.
    m_component.GetActiveCellContent()->SetSelectionLinkEffect();
    cell->Refresh();
    return true;
}

CRichEditCtrlEx *CWndTable::ShowTextSelection(const CRichText &text)
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i]->GetDocument() == &text)
            m_component.SetActiveCell(int(i));
    return CEditingComponentWindow::ShowTextSelection(text);
}

bool CWndTable::DeleteLinkInActiveCell()
{
    CRichTextLinks *content = m_component.GetActiveCellContent();
    CRichEditCtrlEx *cell = ActiveCell();
    // Both the component's content and an editor for the active index are needed. The edit is
    // reported only when a link was actually deleted.
    if (!content || !cell)
        return false;
    const bool deleted = content->DeleteLinkAtCaret();
    if (deleted) {
        cell->Refresh();
        ReportContentEdited();
    }
    return deleted;
}

void CWndTable::DrawToDC(QPainter &painter, const QRect &rect) const
{
    painter.save();
    painter.drawRect(rect);
    painter.setPen(Qt::black);
    // Grid coordinates are shifted to the top-left of rect. Each bar is drawn as a line through
    // its centre, kept kInset inside the edge.
    const QPoint origin = rect.topLeft();
    for (int j = 1; j < m_grid->GetColumns(); ++j) {
        const QRect bar = m_grid->ColumnBarRect(j).translated(origin);
        painter.drawLine(bar.center().x(), rect.top() + CTableGrid::kInset, bar.center().x(),
                         rect.bottom() - CTableGrid::kInset);
    }
    for (int i = 1; i < m_grid->GetRows(); ++i) {
        const QRect bar = m_grid->RowBarRect(i).translated(origin);
        painter.drawLine(rect.left() + CTableGrid::kInset, bar.center().y(), rect.right() - CTableGrid::kInset,
                         bar.center().y());
    }
    const std::vector<CRichTextLinks> &texts = m_component.GetCellList();
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRect cell = m_grid->CellRect(int(i)).translated(origin);
        // The rich-text draw receives right and bottom edges one past QRect's inclusive ones.
        texts[i].GetRichText().DrawToDC(painter, CRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1));
    }
    painter.restore();
}
