/*
 * Holds a table as a grid of rich-text cells with links, laid out row by row in one flat vector,
 * plus its look settings and the positions of its splitter bars. Every change of size goes through
 * ResizeGrid, which keeps the cells the old and new grids share and gives new ones the default
 * font once SetDefaultFont has set it. Formatting and link commands act on the active cell only.
 * Storing writes the settings, the splitters, every cell's RTF and then every cell's links;
 * loading reads them in that order, and files of schemas before kRtfInArchive keep each cell's RTF
 * in its own file under the media folder's "Rtfs".
 */
#include "model/ComponentTable.h"

#include "model/MediaCopy.h"
#include "platform/Archive.h"
#include "platform/PathUtil.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// Bounds given to every table by the constructors; the settings constructor changes only the look
// and the grid, not these.
const CRect kDefaultBounds(0, 0, 484, 300);

} // namespace

CComponentTable::CComponentTable(CEditCanvas *parent) : CComponentBase(ct_table, parent, kDefaultBounds) {}

CComponentTable::CComponentTable(CEditCanvas *parent, const Settings &settings) : CComponentTable(parent)
{
    SetLookSettings(settings);
    ResizeGrid(settings.rows, settings.columns);
}

void CComponentTable::SetLookSettings(const Settings &settings)
{
    m_tableBorder = settings.tableBorder;
    m_cellBorderThickness = settings.cellBorderThickness;
    m_cellPadding = settings.cellPadding;
    m_tableBackground = settings.tableBackground;
    m_summary = settings.summary;
    m_headerKind = settings.headerKind;
    m_setColours = settings.setColours;
    m_headerBackground = settings.headerBackground;
    m_oldStyleBorders = settings.oldStyleBorders;
    m_tableBorderColour = settings.tableBorderColour;
    m_cellBorderColour = settings.cellBorderColour;
}

void CComponentTable::SetValues(const Values &values)
{
    // The incoming values may hold fewer cells than before, so an active cell past the end becomes
    // -1 (none).
    static_cast<Values &>(*this) = values;
    if (m_activeCell >= int(m_cells.size()))
        m_activeCell = -1;
    ExchangeData(false);
}

CComponentTable::Settings CComponentTable::GetSettings() const
{
    Settings settings;
    settings.rows = m_rows;
    settings.columns = m_columns;
    settings.tableBorder = m_tableBorder;
    settings.cellBorderThickness = m_cellBorderThickness;
    settings.cellPadding = m_cellPadding;
    settings.tableBackground = m_tableBackground;
    settings.summary = m_summary;
    settings.headerKind = m_headerKind;
    settings.setColours = m_setColours;
    settings.headerBackground = m_headerBackground;
    settings.oldStyleBorders = m_oldStyleBorders;
    settings.tableBorderColour = m_tableBorderColour;
    settings.cellBorderColour = m_cellBorderColour;
    return settings;
}

void CComponentTable::SetRowCount(int rows)
{
    ResizeGrid(rows, m_columns);
}

void CComponentTable::SetColumnCount(int columns)
{
    ResizeGrid(m_rows, columns);
}

// Cells are kept by row and column, not by flat index: going from 2 x 3 to 3 x 2, old cell (1,1)
// moves from index 4 to index 3, old column 2 is dropped, and the new row 2 gets default-font
// cells.
void CComponentTable::ResizeGrid(int rows, int columns)
{
    rows = std::clamp(rows, 0, kMaxRows);
    columns = std::clamp(columns, 0, kMaxColumns);
    // After clamping each side, rows are cut so rows x columns stays within kMaxCells; the check
    // divides so that no product is formed that could overflow.
    if (columns > 0 && rows > kMaxCells / columns)
        rows = kMaxCells / columns;
    std::vector<CRichTextLinks> cells(size_t(rows) * size_t(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            CRichTextLinks &cell = cells[size_t(row) * columns + column];
            // m_rows and m_columns still describe the old grid here, which is why they are updated
            // only after the new vector replaces m_cells.
            if (row < m_rows && column < m_columns)
                cell = std::move(m_cells[size_t(row) * m_columns + column]);
            else
                ApplyDefaultFont(cell.GetRichText());
        }
    }
    m_cells = std::move(cells);
    m_rows = rows;
    m_columns = columns;
    if (m_activeCell >= int(m_cells.size()))
        m_activeCell = -1;
}

// Returns null for any row or column outside the grid, so callers such as SetCellText do nothing
// there.
CRichTextLinks *CComponentTable::GetCell(int row, int column)
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return nullptr;
    return &m_cells[size_t(row) * m_columns + column];
}

void CComponentTable::SetCellText(const QString &text, int row, int column)
{
    if (CRichTextLinks *cell = GetCell(row, column))
        cell->GetRichText().ReplaceAll(text);
}

void CComponentTable::SetDefaultFont(const QString &face, int size, uint32_t colour)
{
    m_fontFace = face;
    m_fontSize = size;
    m_fontColour = colour;
    // From here on ResizeGrid also gives cells it creates this font; before the first call, cells
    // keep whatever default their text has.
    m_hasFont = true;
    for (CRichTextLinks &cell : m_cells)
        ApplyDefaultFont(cell.GetRichText());
}

void CComponentTable::ApplyDefaultFont(CRichText &text) const
{
    if (!m_hasFont)
        return;
    CCharFormat format;
    format.mask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_UNDERLINE | CFM_STRIKEOUT;
    format.face = m_fontFace;
    // The format's height is in twentieths of a point: size 12 becomes 240.
    format.height = m_fontSize * 20;
    format.colour = m_fontColour;
    text.SetDefaultCharFormat(format);
}

void CComponentTable::SetActiveCell(int index)
{
    // Any index outside the cells, negative included, clears the active cell rather than failing.
    m_activeCell = index >= 0 && index < int(m_cells.size()) ? index : -1;
}

CRichTextLinks *CComponentTable::GetActiveCellContent()
{
    return m_activeCell >= 0 ? &m_cells[size_t(m_activeCell)] : nullptr;
}

// The six alignment and indent commands share this path; with no active cell they do nothing.
void CComponentTable::OnActiveCell(void (CRichText::*command)())
{
    if (CRichTextLinks *cell = GetActiveCellContent())
        (cell->GetRichText().*command)();
}

void CComponentTable::AlignLeft() { OnActiveCell(&CRichText::AlignLeft); }
void CComponentTable::Centre() { OnActiveCell(&CRichText::AlignCenter); }
void CComponentTable::AlignRight() { OnActiveCell(&CRichText::AlignRight); }
void CComponentTable::Justify() { OnActiveCell(&CRichText::AlignJustify); }
void CComponentTable::IncreaseIndent() { OnActiveCell(&CRichText::IncreaseIndent); }
void CComponentTable::DecreaseIndent() { OnActiveCell(&CRichText::DecreaseIndent); }

// Fails with a message when no cell is active; otherwise the result is the cell's own.
CStatus CComponentTable::AddLink(const QString &text, int position, int screenLink, int targetScreen,
                                 const QString &address, int popup, int script, int fullSize, int popupHeight,
                                 int popupWidth)
{
    CRichTextLinks *cell = GetActiveCellContent();
    if (!cell)
        return CFailure(QStringLiteral("Choose a cell of the table before adding a link."));
    return cell->AddLink(text, position, screenLink, targetScreen, address, popup, script, fullSize, popupHeight,
                         popupWidth);
}

std::unique_ptr<CComponentBase> CComponentTable::Clone(bool keepPosition) const
{
    // A deep copy: settings, bar positions, and every cell with its text and links.
    return CloneKind<CComponentTable>(keepPosition);
}

void CComponentTable::SerializeComponent(CArchive &ar)
{
    if (ar.IsStoring()) {
        ExchangeData(true);
        // Every cell is repaired before any text is written, so the texts stored match the links stored
        // after them.
        for (CRichTextLinks &cell : m_cells)
            cell.RepairLinks();
        StoreHead(ar);
        ar.WriteString(m_fileName);
        ar.WriteInt(m_rows);
        ar.WriteInt(m_columns);
        ar.WriteInt(m_tableBorder);
        ar.WriteInt(m_cellBorderThickness);
        ar.WriteInt(m_cellPadding);
        // Each field below is written in the order loading reads it; a change here must be matched
        // there.
        ar.WriteColor(m_tableBackground);
        ar.WriteString(m_summary);
        ar.WriteInt(m_headerKind);
        ar.WriteInt(m_setColours);
        ar.WriteColor(m_headerBackground);
        ar.WriteInt(m_oldStyleBorders);
        ar.WriteColor(m_tableBorderColour);
        ar.WriteColor(m_cellBorderColour);
        ar.WriteCount(uint32_t(m_splitterPositions.size()));
        for (int position : m_splitterPositions)
            ar.WriteInt(position);
        // All texts come before all links, and loading reads them in the same two passes.
        for (const CRichTextLinks &cell : m_cells)
            ar.WriteString(cell.GetRichText().GetRtf());
        for (const CRichTextLinks &cell : m_cells)
            cell.StoreLinks(ar);
        return;
    }

    LoadBounds(ar);
    m_fileName = ar.ReadString();
    // Rows and columns are read within their own limits; their product is checked once the
    // settings are read.
    const int rows = ar.ReadCheckedInt(kMaxRows, 0);
    const int columns = ar.ReadCheckedInt(kMaxColumns, 0);
    m_tableBorder = ar.ReadInt();
    if (IsSchemaAbove(ProjectSchema::kTableCellSettings)) {
        m_cellBorderThickness = ar.ReadInt();
        m_cellPadding = ar.ReadInt();
        m_tableBackground = ar.ReadColor();
        m_summary = ar.ReadString();
        m_headerKind = ar.ReadInt();
        m_setColours = ar.ReadInt();
        m_headerBackground = ar.ReadColor();
        m_oldStyleBorders = ar.ReadInt();
        m_tableBorderColour = ar.ReadColor();
        m_cellBorderColour = ar.ReadColor();
    }
    // The product is formed in 64 bits so that it cannot overflow; unlike ResizeGrid, loading
    // throws rather than shrinking the grid.
    if (qint64(rows) * columns > kMaxCells)
        throw CArchiveException(CArchiveException::badCount,
                                QStringLiteral("The file %1 is damaged: a table of %2 x %3 cells is impossible.")
                                    .arg(ar.GetFilePath())
                                    .arg(rows)
                                    .arg(columns));
    // The window keeps a bar between each two cells of a row and below each row, but nothing limits what
    // a file holds: like every other count, this one is bounded by the bytes left (4 per position).
    const uint32_t splitters = ar.ReadCount(std::numeric_limits<uint32_t>::max(), 4);
    m_splitterPositions.assign(splitters, 0);
    for (int &position : m_splitterPositions)
        position = ar.ReadInt();

    // Files from before kRtfInArchive hold no cell texts, so the byte check below applies only
    // when the texts follow in the archive.
    const bool cellsInArchive = ProjectSchema::AtLeast(GetFileSchema(), ProjectSchema::kRtfInArchive);
    // Every cell's text takes at least one byte: a grid larger than what is left cannot be real.
    if (cellsInArchive && qint64(rows) * columns > ar.BytesLeft())
        throw CArchiveException(CArchiveException::badCount,
                                QStringLiteral("A table of %1 x %2 cells does not fit in what is left of %3.")
                                    .arg(rows)
                                    .arg(columns)
                                    .arg(ar.GetFilePath()));
    // With the old size set to zero, ResizeGrid carries nothing over: every cell starts empty with
    // the default font.
    m_cells.clear();
    m_rows = 0;
    m_columns = 0;
    m_activeCell = -1;
    ResizeGrid(rows, columns);
    if (cellsInArchive) {
        for (CRichTextLinks &cell : m_cells)
            cell.GetRichText().SetRtf(ar.ReadString());
    } else {
        // Older files: each cell's RTF was kept beside the project in a file of its own.
        LoadCellsFromFiles(ar, CMediaCopy::BaseFolder(ar.GetFilePath(), false));
    }
    // Links are read only for schemas above kTableCellSettings; older cells keep the links their
    // text gives them.
    if (IsSchemaAbove(ProjectSchema::kTableCellSettings)) {
        for (CRichTextLinks &cell : m_cells) {
            cell.LoadLinks(ar, GetFileSchema());
            cell.MarkPendingLinks(false);
        }
    }
    // Shows the loaded values in the window, as SetValues does.
    ExchangeData(false);
}

void CComponentTable::LoadCellsFromFiles(const CArchive &ar, const QString &mediaFolder)
{
    // One listing of the folder serves every cell, and a cell whose file is missing stays empty.
    const QString folder = CorvPath::Join(mediaFolder, QStringLiteral("Rtfs"));
    for (size_t index = 0; index < m_cells.size(); ++index) {
        // The base name comes from the file: it may only name files inside the Rtfs folder.
        const QString name = CorvPath::SafeBareName(QStringLiteral("%1_%2.rtf").arg(m_fileName).arg(index));
        // A name that cannot be made safe leaves that cell empty, and the loop goes on.
        if (name.isEmpty())
            continue;
        // The path goes through the archive's path resolver; a file that does not open leaves the
        // cell as ResizeGrid made it.
        QFile file(ar.Paths().Resolve(CorvPath::Join(folder, name)));
        if (file.open(QIODevice::ReadOnly))
            m_cells[index].GetRichText().SetRtfBytes(file.readAll());
    }
}
