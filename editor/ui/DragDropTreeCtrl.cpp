/*
 * Shows the editor's outline as a one-column tree and turns the author's actions on it into
 * controller calls. Rebuild mirrors the controller's outline into rows; each row keeps a pointer
 * to its outline item and the screen it stood for. WidgetItemOf and ShowCurrent map the
 * controller's current item back onto a row. Drags carry an outline item as a number, a new-item
 * kind, or desktop files; the drag handlers decide, highlight and drop through OutlineDrop and the
 * controller. While the tree is changed from code, m_programChange and signal blockers keep those
 * changes from being sent back to the controller.
 */
#include "editor/ui/DragDropTreeCtrl.h"

#include "app/CommandIds.h"
#include "app/ui/controls/MenuLines.h"
#include "editor/ui/DroppedFiles.h"

#include "editor/EditController.h"
#include "editor/OutlineRules.h"
#include "editor/OutlineTreeSync.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QTreeWidgetItemIterator>

#include <iterator>

namespace {

// The outline item a row stands for, stored as a raw pointer. It is valid only until the next
// Rebuild.
constexpr int kItemRole = Qt::UserRole + 1;
// The screen a row stood for when it was made, kept only to be compared: the outline items behind the rows
// may be gone by the time the rows are rebuilt.
constexpr int kScreenKeyRole = Qt::UserRole + 2;

// The tree's pictures by image index: folder, container, content, question, assessment folder, container and
// screen, popups-only folder, remediation, menu, glossary folder.
QIcon TreeIcon(int index)
{
    // Eleven colours, one per image index. The size of this table also bounds which indexes are
    // valid.
    static const QColor colours[] = {QColor(214, 170, 60), QColor(70, 120, 200), QColor(250, 250, 250),
                                     QColor(90, 170, 90),  QColor(200, 110, 50), QColor(170, 80, 160),
                                     QColor(235, 200, 160), QColor(120, 190, 210), QColor(210, 70, 70),
                                     QColor(230, 140, 40), QColor(110, 110, 200)};
    // Pictures are drawn lazily, each the first time its index is asked for, and then kept for the
    // life of the program.
    static QIcon icons[std::size(colours)];
    // An index outside the table falls back to the pt_document picture, so a caller never reads
    // past either array.
    if (index < 0 || index >= int(std::size(colours)))
        index = pt_document;
    if (icons[index].isNull()) {
        QPixmap pixmap(18, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(QColor(60, 60, 60));
        p.setBrush(colours[index]);
        // Folder-like kinds, including indexes 9 and 10, are drawn as a wide rounded rectangle;
        // every other kind is drawn as a tall page.
        if (index == pt_folder || index == pt_asmt_folder || index == pt_popups_only || index == 9 || index == 10)
            p.drawRoundedRect(QRect(1, 3, 15, 11), 2, 2);
        else
            p.drawRect(QRect(3, 1, 11, 14));
        icons[index] = QIcon(pixmap);
    }
    return icons[index];
}

} // namespace

CDragDropTreeCtrl::CDragDropTreeCtrl(CEditController &controller, QWidget *parent)
    : QTreeWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("OutlineTree"));
    setAccessibleName(QStringLiteral("Course outline"));
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(18, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(239, 235, 222));
    setPalette(p);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) { OnCurrentItemChanged(current); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { OnItemChanged(item); });
}

COutlineTree::Item *CDragDropTreeCtrl::OutlineItemOf(const QTreeWidgetItem *item)
{
    // A row made outside AddItems has no item role, so it yields null just as a null row does.
    return item ? static_cast<COutlineTree::Item *>(item->data(0, kItemRole).value<void *>()) : nullptr;
}

QTreeWidgetItem *CDragDropTreeCtrl::WidgetItemOf(const COutlineTree::Item *item) const
{
    if (!item)
        return nullptr;
    // Walk down the same path the outline takes: the chain of ancestors, each found among its siblings.
    std::vector<const COutlineTree::Item *> path;
    const COutlineTree &tree = m_controller.GetTreeCtrl();
    // The path runs from the item up to its root. For an item two levels down it is [item, parent,
    // grandparent], and the loop below walks it backwards.
    for (const COutlineTree::Item *up = item; up; up = tree.GetParentItem(up))
        path.push_back(up);
    QTreeWidgetItem *found = nullptr;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        // The first step searches the top-level rows; each later step searches the children of the
        // row found before it.
        const int count = found ? found->childCount() : topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = found ? found->child(i) : topLevelItem(i);
            if (OutlineItemOf(candidate) == *it)
                next = candidate;
        }
        // The rows can lag behind the outline, for instance before a Rebuild. If any ancestor has
        // no row, the item has no row either.
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

void CDragDropTreeCtrl::Rebuild()
{
    // Expansion is remembered by screen, not by outline item, because the items may be replaced by
    // the time the rows are rebuilt.
    QSet<const void *> expanded;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded())
            if (const void *screen = (*it)->data(0, kScreenKeyRole).value<void *>())
                expanded.insert(screen);
    // On the very first build there are no rows yet, so everything is expanded instead of
    // restoring a saved state.
    const bool first = topLevelItemCount() == 0;
    m_programChange = true;
    // clear() deletes the highlighted row, so the pointer is dropped before that happens.
    m_dropHighlight = nullptr;
    // The blocker stays in scope through ShowCurrent below, so neither rebuilding nor re-selecting
    // emits currentItemChanged or itemChanged.
    QSignalBlocker block(this);
    clear();
    AddItems(m_controller.GetTreeCtrl().GetRootItem(), nullptr, expanded);
    if (first)
        expandAll();
    m_programChange = false;
    ShowCurrent();
}

void CDragDropTreeCtrl::AddItems(const COutlineTree::Item *first, QTreeWidgetItem *parent,
                                 const QSet<const void *> &expanded)
{
    const COutlineTree &tree = m_controller.GetTreeCtrl();
    // Walks one sibling chain and recurses into each item's children, so the rows follow the
    // outline's order at every depth.
    for (const COutlineTree::Item *item = first; item; item = tree.GetNextSiblingItem(item)) {
        auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        row->setText(0, item->text);
        row->setIcon(0, TreeIcon(OutlineRules::TreeImageIndex(item->screen)));
        row->setData(0, kItemRole, QVariant::fromValue(static_cast<void *>(const_cast<COutlineTree::Item *>(item))));
        row->setData(0, kScreenKeyRole, QVariant::fromValue(static_cast<void *>(item->screen)));
        row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        // Children are added before the row's expansion is restored. Rows without a screen are
        // never re-expanded.
        AddItems(tree.GetChildItem(item), row, expanded);
        if (item->screen && expanded.contains(item->screen))
            row->setExpanded(true);
    }
}

void CDragDropTreeCtrl::ShowCurrent()
{
    // The flag makes OnCurrentItemChanged ignore this change, so showing the controller's current
    // item does not choose it again.
    m_programChange = true;
    if (QTreeWidgetItem *row = WidgetItemOf(m_controller.GetCurrentItem())) {
        setCurrentItem(row);
        scrollToItem(row);
    } else {
        // When the current item has no row, the tree is left with nothing current rather than a
        // stale row.
        setCurrentItem(nullptr);
    }
    m_programChange = false;
}

void CDragDropTreeCtrl::OnCurrentItemChanged(QTreeWidgetItem *current)
{
    // Only changes made by the author reach the controller. A null current row, as when the tree
    // is cleared, is ignored.
    if (m_programChange || !current)
        return;
    m_controller.SelectTreeItem(OutlineItemOf(current), true);
    emit ScreenChosen();
}

void CDragDropTreeCtrl::OnItemChanged(QTreeWidgetItem *row)
{
    if (m_programChange)
        return;
    COutlineTree::Item *item = OutlineItemOf(row);
    // itemChanged also fires for changes that are not edits, such as the drop highlight's
    // background. Comparing the text skips everything that is not a rename.
    if (!item || row->text(0) == item->text)
        return;
    const QString text = row->text(0);
    if (text.isEmpty()) {
        // An emptied label is no name: the item keeps its title.
        QSignalBlocker block(this);
        row->setText(0, item->text);
        return;
    }
    // The outline is shown again after a rename, which deletes the row whose edit is still being committed:
    // rename once the commit is over, finding the item afresh by its screen.
    CCorvPage *screen = item->screen;
    QMetaObject::invokeMethod(
        this,
        [this, screen, text] {
            if (COutlineTree::Item *renamed = OutlineRules::FindTreeItemOfPage(m_controller.GetTreeCtrl(), screen)) {
                m_controller.RenameItem(renamed, text);
                emit OutlineEdited();
            }
        },
        Qt::QueuedConnection);
}

QStringList CDragDropTreeCtrl::mimeTypes() const { return {QString::fromLatin1(kItemMime)}; }

QMimeData *CDragDropTreeCtrl::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first row is encoded; the tree allows single selection only.
    if (items.isEmpty() || !OutlineItemOf(items.first()))
        return nullptr;
    auto *mime = new QMimeData;
    // The item's address is written as a decimal number under the item MIME type. It is read back
    // by DraggedItem.
    mime->setData(QString::fromLatin1(kItemMime),
                  QByteArray::number(quintptr(OutlineItemOf(items.first()))));
    return mime;
}

COutlineTree::Item *CDragDropTreeCtrl::DraggedItem(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kItemMime)))
        return nullptr;
    bool ok = false;
    // A value that is not a number, or that overflows, sets ok to false and the drag is treated as
    // foreign.
    const quintptr value = mime->data(QString::fromLatin1(kItemMime)).toULongLong(&ok);
    if (!ok)
        return nullptr;
    // Only an item of the outline shown now: a stale or foreign value finds nothing.
    for (QTreeWidgetItemIterator it(const_cast<CDragDropTreeCtrl *>(this)); *it; ++it)
        if (quintptr(OutlineItemOf(*it)) == value)
            return OutlineItemOf(*it);
    return nullptr;
}

bool CDragDropTreeCtrl::OnRightPart(const QTreeWidgetItem *item, const QPoint &point) const
{
    // The label is taken to start 4 pixels past the icon and to end after the text's width. With
    // row.left 20, an 18-pixel icon and 60-pixel text, left is 42, right is 102, and x from 72
    // counts as the right part.
    const QRect row = visualItemRect(item);
    const int left = row.left() + iconSize().width() + 4;
    const int right = left + fontMetrics().horizontalAdvance(item->text(0));
    return point.x() >= (left + right) / 2 && point.y() >= row.top() && point.y() <= row.bottom();
}

OutlineDrop::Result CDragDropTreeCtrl::Decide(const COutlineTree::Item *dragged, const QPoint &point) const
{
    const QTreeWidgetItem *over = itemAt(point);
    // Empty space below the rows takes no drop.
    if (!over)
        return OutlineDrop::Result::refused;
    return OutlineDrop::DecideTreeDrop(m_controller.GetTreeCtrl(), dragged, OutlineItemOf(over), OnRightPart(over, point));
}

void CDragDropTreeCtrl::SetDropHighlight(QTreeWidgetItem *item)
{
    // Returns early when nothing changes, so moving within one row does not repaint its background
    // on every move event.
    if (m_dropHighlight == item)
        return;
    if (m_dropHighlight)
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = item;
    if (item)
        item->setBackground(0, palette().color(QPalette::Highlight).lighter(160));
}

QStringList CDragDropTreeCtrl::AcceptableFiles(const QMimeData *mime) const
{
    const QStringList paths = DroppedLocalFiles(mime);
    // Empty when the drag has no local files, when no acceptsFiles callback is set, or when the
    // callback rejects them.
    return !paths.isEmpty() && acceptsFiles && acceptsFiles(paths) ? paths : QStringList();
}

void CDragDropTreeCtrl::dragEnterEvent(QDragEnterEvent *event)
{
    // Acceptable files are always copied, never moved.
    if (!AcceptableFiles(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    // A dragged outline item or a new-item kind is accepted on entry; whether the row under the
    // pointer takes it is decided on each move.
    if (DraggedItem(event->mimeData()) || event->mimeData()->hasFormat(QString::fromLatin1(kNewMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CDragDropTreeCtrl::dragMoveEvent(QDragMoveEvent *event)
{
    // Any drag carrying URLs is treated only as a file drop, even if the files are not accepted.
    if (event->mimeData()->hasUrls()) {
        SetDropHighlight(nullptr);
        if (AcceptableFiles(event->mimeData()).isEmpty()) {
            event->ignore();
        } else {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        }
        return;
    }
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem *over = itemAt(point);
    if (event->mimeData()->hasFormat(QString::fromLatin1(kNewMime))) {
        // The new-item payload is either the word "container" or anything else, which is treated
        // as a remediation.
        const bool container = event->mimeData()->data(QString::fromLatin1(kNewMime)) == "container";
        const COutlineTree::Item *target = OutlineItemOf(over);
        // A remediation needs its settings first: without the dialog to ask for them nothing can be dropped.
        const bool ok = container ? OutlineDrop::AcceptsNewContainer(target)
                                  : m_controller.GetHooks().editRemediation && OutlineDrop::AcceptsNewRemediation(target);
        SetDropHighlight(ok ? over : nullptr);
        ok ? event->acceptProposedAction() : event->ignore();
        return;
    }
    const OutlineDrop::Result r = Decide(DraggedItem(event->mimeData()), point);
    // A refused drop onto a row that is still a target keeps that row highlighted, but the event
    // is ignored.
    SetDropHighlight(OutlineDrop::Moves(r) || r == OutlineDrop::Result::refusedOnTarget ? over : nullptr);
    if (OutlineDrop::Moves(r)) {
        event->setDropAction(Qt::MoveAction);
        event->accept(visualItemRect(over));
    } else {
        event->ignore();
    }
}

void CDragDropTreeCtrl::dragLeaveEvent(QDragLeaveEvent *event)
{
    SetDropHighlight(nullptr);
    event->accept();
}

void CDragDropTreeCtrl::dropEvent(QDropEvent *event)
{
    SetDropHighlight(nullptr);
    if (event->mimeData()->hasUrls()) {
        const QStringList paths = AcceptableFiles(event->mimeData());
        // Without a dropFiles callback nothing can place the files, so the drop is refused.
        if (paths.isEmpty() || !dropFiles) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        dropFiles(paths);
        return;
    }
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem *over = itemAt(point);
    if (event->mimeData()->hasFormat(QString::fromLatin1(kNewMime))) {
        // The new item is dropped even on empty space; DropNewItem then finds no target and does
        // nothing.
        DropNewItem(event->mimeData()->data(QString::fromLatin1(kNewMime)), over);
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    COutlineTree::Item *dragged = DraggedItem(event->mimeData());
    const OutlineDrop::Result r = Decide(dragged, point);
    // A null dragged item or a refused decision ignores the drop before the controller is asked.
    // The controller can also decline the move.
    if (!OutlineDrop::Moves(r) || !m_controller.DropTreeItem(dragged, OutlineItemOf(over), r)) {
        event->ignore();
        return;
    }
    // The view has been rebuilt from the outline; Qt must not remove the dragged row itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit OutlineEdited();
}

void CDragDropTreeCtrl::DropNewItem(const QByteArray &kind, QTreeWidgetItem *over)
{
    COutlineTree::Item *target = OutlineItemOf(over);
    // Rows without a screen cannot receive a new item.
    if (!target || !target->screen)
        return;
    const int type = target->screen->GetPageType();
    if (kind == "container") {
        // A container dropped on a folder goes under it and the topic list is rebuilt from the
        // outline. Dropped on a plain document screen, it turns that screen into a folder holding
        // a container. Any other type refuses it.
        if (type == pt_folder) {
            m_controller.AddContainerUnder(target);
            COutlineTreeSync(m_controller.Document(), m_controller.GetTreeCtrl()).RebuildTopicList();
        } else if (type == pt_document) {
            m_controller.ConvertToFolderWithContainer(target);
        } else {
            return;
        }
    } else if (OutlineDrop::AcceptsNewRemediation(target)) {
        if (!m_controller.AddRemediationAfter(target))
            return;
    } else {
        return;
    }
    // Both hooks are optional; a hook left empty is skipped.
    if (m_controller.GetHooks().layoutAllMenus)
        m_controller.GetHooks().layoutAllMenus();
    if (m_controller.GetHooks().updateSectionLinks)
        m_controller.GetHooks().updateSectionLinks();
    // The target's row may be gone after the outline was rebuilt; it is then left as it is.
    if (QTreeWidgetItem *row = WidgetItemOf(target))
        row->setExpanded(true);
    emit OutlineEdited();
}

void CDragDropTreeCtrl::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+C and Ctrl+V copy and paste screens: they go on to the Edit window rather than copy the row's text.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
        event->ignore();
        return;
    }
    // While a label is being edited, Delete goes to the editor and removes text instead of the
    // screen.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (COutlineTree::Item *item = OutlineItemOf(currentItem())) {
            if (m_controller.DeleteOutlineItem(item, true)) {
                emit OutlineEdited();
                emit ScreenChosen();
            }
        }
        // The key is accepted even when nothing was deleted, so the base view does not act on it.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CDragDropTreeCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidgetItem *row = itemAt(event->position().toPoint());
    COutlineTree::Item *item = OutlineItemOf(row);
    // A double-click on empty space does nothing at all, not even the base behaviour.
    if (!item)
        return;
    // A remediation screen opens its settings instead of expanding or collapsing.
    if (item->screen && item->screen->GetPageType() == pt_remediation) {
        m_controller.EditRemediation(item->screen);
        return;
    }
    // On a label nothing happens; elsewhere on the row the item opens or closes.
    const QRect row_ = visualItemRect(row);
    const int labelLeft = row_.left() + iconSize().width() + 4;
    if (event->position().x() >= labelLeft)
        return;
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CDragDropTreeCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *row = itemAt(event->pos());
    COutlineTree::Item *item = OutlineItemOf(row);
    if (!item)
        return;
    namespace Id = CorvCommand::ScreenListMenu;
    CorvMenuLines::Handlers handlers;
    handlers.numbersAsData = false;
    handlers.run = {
        {Id::Copy,
         [this, item] {
             // Copying stores the row's screen in the controller, then tells listeners.
             m_controller.CopyScreen(item->screen);
             emit CopyRequested();
         }},
        {Id::Paste, [this] { emit PasteRequested(); }},
        {Id::Edit, [this, item] { m_controller.EditRemediation(item->screen); }},
    };
    // Paste while a screen is copied; Edit on a remediation screen.
    handlers.enabled = [this, item](int id) {
        if (id == Id::Paste)
            return m_controller.GetCopiedScreen() != nullptr;
        if (id == Id::Edit)
            return item->screen && item->screen->GetPageType() == pt_remediation;
        return true;
    };
    QMenu menu(this);
    CorvMenuLines::Fill(menu, CorvCommandTable::ScreenListContextMenu(), 0, CorvMenuLines::Entries(this, handlers));
    menu.exec(event->globalPos());
}
