#pragma once

// What the Edit window tests share to drive the navigator as an author does: find an outline row, drag rows,
// thumbnails and the outline page's buttons.
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

#include <memory>

inline QTreeWidgetItem *FindRow(QTreeWidget *tree, const QString &title)
{
    const QList<QTreeWidgetItem *> rows = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
}

// Renames the row as the author does on the Tree page: its edit opened, the new title typed (an empty one
// deleting the old), Return. False when no row has the title or no edit opened.
inline bool RenameRow(QTreeWidget *tree, const QString &from, const QString &to)
{
    QTreeWidgetItem *row = FindRow(tree, from);
    if (!row)
        return false;
    tree->setCurrentItem(row);
    tree->editItem(row);
    auto *editor = tree->viewport()->findChild<QLineEdit *>();
    if (!editor)
        return false;
    editor->selectAll();
    if (to.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, to);
    QTest::keyClick(editor, Qt::Key_Return);
    // The rename lands once the edit is over.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
    return true;
}

// Carries a drag to the point of the viewport as the author's mouse does: enter, move over it, drop. True
// when the widget accepted the drop.
inline bool DragTo(QWidget *viewport, const QMimeData *mime, const QPoint &point, Qt::DropAction action)
{
    QDragEnterEvent enter(point, action, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, action, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), action, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// Drags the row onto the left part of the target's label, or onto the right end of its row.
inline bool DragRow(CDragDropTreeCtrl *tree, QTreeWidgetItem *row, QTreeWidgetItem *target, bool rightPart)
{
    std::unique_ptr<QMimeData> mime(tree->model()->mimeData({tree->indexFromItem(row)}));
    const QRect rect = tree->visualItemRect(target);
    const int labelLeft = rect.left() + tree->iconSize().width() + 4;
    const QPoint point(rightPart ? rect.right() - 2 : labelLeft + 1, rect.center().y());
    return DragTo(tree->viewport(), mime.get(), point, Qt::MoveAction);
}

inline bool DragThumbnail(CDragDropListCtrl *list, int from, int to)
{
    std::unique_ptr<QMimeData> mime(list->model()->mimeData({list->model()->index(from, 0)}));
    const QPoint point = list->visualRect(list->model()->index(to, 0)).center();
    return DragTo(list->viewport(), mime.get(), point, Qt::MoveAction);
}

// Drops one of the outline page's drag buttons on the row.
inline bool DropButton(CDragDropTreeCtrl *tree, const QByteArray &kind, QTreeWidgetItem *target)
{
    QMimeData mime;
    mime.setData(QString::fromLatin1(CDragDropTreeCtrl::kNewMime), kind);
    return DragTo(tree->viewport(), &mime, tree->visualItemRect(target).center(), Qt::CopyAction);
}
