#include "editor/ui/DragDropListCtrl.h"

#include "app/CommandIds.h"
#include "app/ui/controls/MenuLines.h"
#include "editor/EditController.h"
#include "editor/OutlineRules.h"
#include "editor/ui/ThumbListModel.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>
#include <QScrollBar>

namespace {

// A screen's picture is shown as it is, selected or not: the caption shows the selection, and a picture
// tinted with the selection's colour would show a screen colour the screen does not have.
class CThumbnailDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        if (picture.isNull())
            return;
        const QPixmap shown = QPixmap::fromImage(picture);
        QIcon icon;
        icon.addPixmap(shown, QIcon::Normal);
        icon.addPixmap(shown, QIcon::Selected);
        option->icon = icon;
    }
};

} // namespace

CDragDropListCtrl::CDragDropListCtrl(CEditController &controller, QWidget *parent)
    : QListView(parent), m_controller(controller), m_model(new CThumbListModel(controller, this))
{
    setObjectName(QStringLiteral("ThumbnailList"));
    setAccessibleName(QStringLiteral("Screen thumbnails"));
    setModel(m_model);
    setItemDelegate(new CThumbnailDelegate(this));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setIconSize(CThumbStrip::kSmallSize);
    setGridSize(QSize(CThumbStrip::kSmallSize.width() + 16, CThumbStrip::kSmallSize.height() + 26));
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A static list switches drops off on its viewport: thumbnails are dropped on one another here.
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Items all have one size, so even a large course lays out at once; pictures are drawn only as they
    // come into view.
}

void CDragDropListCtrl::ShowCurrent()
{
    m_programSelection = true;
    const int row = m_controller.GetCurrentThumbnailIndex();
    if (row >= 0 && row < m_model->rowCount()) {
        setCurrentIndex(m_model->index(row));
        scrollTo(m_model->index(row));
    } else {
        clearSelection();
    }
    m_programSelection = false;
}

void CDragDropListCtrl::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (m_programSelection || !current.isValid())
        return;
    m_controller.SelectThumbnail(current.row());
    emit ScreenChosen();
}

void CDragDropListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+C and Ctrl+V copy and paste screens: they go on to the Edit window rather than copy the row's text.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Delete && currentIndex().isValid()) {
        m_controller.DeleteScreenOfThumbnail(m_controller.Thumbs().GetItemData(currentIndex().row()));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

int CDragDropListCtrl::DraggedRow(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(CThumbListModel::kMimeType)))
        return -1;
    bool ok = false;
    const int row = mime->data(QString::fromLatin1(CThumbListModel::kMimeType)).toInt(&ok);
    return ok && row >= 0 && row < m_model->rowCount() ? row : -1;
}

bool CDragDropListCtrl::CanDrop(int from, int to) const
{
    const CThumbStrip &strip = m_controller.Thumbs();
    if (from < 0 || to < 0 || from == to || from >= strip.GetItemCount() || to >= strip.GetItemCount())
        return false;
    return !OutlineRules::IsAncestorPage(m_controller.GetTreeCtrl(), strip.GetItemData(from), strip.GetItemData(to));
}

void CDragDropListCtrl::ClearDropHighlights()
{
    m_controller.Thumbs().ClearDropHighlights();
    viewport()->update();
}

void CDragDropListCtrl::dragEnterEvent(QDragEnterEvent *event)
{
    if (DraggedRow(event->mimeData()) < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CDragDropListCtrl::dragMoveEvent(QDragMoveEvent *event)
{
    const int from = DraggedRow(event->mimeData());
    const QModelIndex over = indexAt(event->position().toPoint());
    m_controller.Thumbs().ClearDropHighlights();
    if (CanDrop(from, over.row())) {
        m_controller.Thumbs().SetStates(over.row(), false, false, true);
        event->setDropAction(Qt::MoveAction);
        event->accept(visualRect(over));
    } else {
        event->ignore();
    }
    viewport()->update();
}

void CDragDropListCtrl::dragLeaveEvent(QDragLeaveEvent *event)
{
    ClearDropHighlights();
    event->accept();
}

void CDragDropListCtrl::dropEvent(QDropEvent *event)
{
    const int from = DraggedRow(event->mimeData());
    const int to = indexAt(event->position().toPoint()).row();
    if (!CanDrop(from, to)) {
        ClearDropHighlights();
        event->ignore();
        return;
    }
    const int scroll = verticalScrollBar()->value();
    CThumbStrip &strip = m_controller.Thumbs();
    CCorvPage *moved = strip.GetItemData(from);
    m_controller.MoveThumbnailPage(moved, strip.GetItemData(to));
    m_controller.MakeCurrentScreen(moved);
    ShowCurrent();
    verticalScrollBar()->setValue(scroll);
    event->setDropAction(Qt::CopyAction); // the model is changed already; the view removes nothing
    event->accept();
    emit ScreenChosen();
}

void CDragDropListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    namespace Id = CorvCommand::ScreenListMenu;
    // Edit has no handler here: it stays greyed.
    CorvMenuLines::Handlers handlers;
    handlers.numbersAsData = false;
    handlers.run = {{Id::Copy, [this] { emit CopyRequested(); }}, {Id::Paste, [this] { emit PasteRequested(); }}};
    handlers.enabled = [this](int id) { return id != Id::Paste || m_controller.GetCopiedScreen() != nullptr; };
    QMenu menu(this);
    CorvMenuLines::Fill(menu, CorvCommandTable::ScreenListContextMenu(), 0, CorvMenuLines::Entries(this, handlers));
    menu.exec(event->globalPos());
}

void CDragDropListCtrl::paintEvent(QPaintEvent *event)
{
    // The rows in the area to paint: the area is probed at every half grid cell, and the rows around those
    // found are checked against it, so that rows only partly in it count too. The pictures they lack are
    // drawn together before the view asks for them one at a time.
    const QRect area = event->rect();
    const QSize step = gridSize().isValid() ? gridSize() : QSize(32, 32);
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom() + step.height(); y += std::max(1, step.height() / 2))
        for (int x = area.left(); x <= area.right() + step.width(); x += std::max(1, step.width() / 2)) {
            const QModelIndex index = indexAt(QPoint(std::min(x, area.right()), std::min(y, area.bottom())));
            if (!index.isValid())
                continue;
            first = first < 0 ? index.row() : std::min(first, index.row());
            last = std::max(last, index.row());
        }
    if (first >= 0) {
        const int perLine = std::max(1, viewport()->width() / std::max(1, step.width()));
        // The view paints the rows its own item rectangles (spacing included) reach into the area.
        const QRect reach = area.adjusted(-spacing() - 1, -spacing() - 1, spacing() + 1, spacing() + 1);
        std::vector<int> rows;
        for (int row = std::max(0, first - perLine); row <= std::min(m_model->rowCount() - 1, last + perLine); ++row)
            if (visualRect(m_model->index(row)).intersects(reach))
                rows.push_back(row);
        m_controller.Thumbs().DrawSmallImages(rows); // rows are the strip's items
    }
    QListView::paintEvent(event);
}

void CDragDropListCtrl::doItemsLayout()
{
    // Laying out items of one size measures one of them (the last): its picture need not be drawn for that.
    m_model->SetMeasuring(true);
    QListView::doItemsLayout();
    m_model->SetMeasuring(false);
}
