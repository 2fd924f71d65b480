/*
 * Builds the navigator, a two-tab widget whose pages each wrap one control from the editor: the
 * thumbnail list and the outline tree. The tree page also holds two tool buttons that are dragged,
 * not clicked. Dragging one starts a copy drag whose mime data carries the bytes "container" or
 * "remediation" under CDragDropTreeCtrl::kNewMime. The tree control is what reads those bytes on
 * drop. The controller passed to the view is handed to both pages, and through them to both
 * controls.
 */
#include "editor/ui/PropertySheetView.h"

#include "editor/EditController.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/DragDropTreeCtrl.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A button that is dragged rather than clicked: it drops a new outline entry of its kind.
class CDragButton : public QToolButton
{
public:
    CDragButton(const QString &text, const QByteArray &kind, const QString &tip, QWidget *parent)
        : QToolButton(parent), m_kind(kind)
    {
        setText(text);
        setToolTip(tip);
        setAccessibleName(text);
        setObjectName(text + QStringLiteral("Button"));
        setFixedSize(90, 32);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The press point is kept so that the move handler can measure how far the mouse has
        // travelled since the press.
        m_pressed = event->position().toPoint();
        QToolButton::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A drag starts only while the left button is held and the Manhattan distance from the
        // press reaches the platform's drag distance. For example, a press at (10,10) and a move
        // to (13,14) give 3 + 4 = 7.
        if (!(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
            return;
        // The press is released first so that the button is not left drawn down while exec()
        // blocks until the drop or cancel.
        setDown(false);
        // The drag is parented to the button, and setMimeData hands the mime data to the drag, so
        // the handler deletes neither.
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(CDragDropTreeCtrl::kNewMime), m_kind);
        drag->setMimeData(mime);
        // The drag image is a snapshot of the button as currently drawn.
        drag->setPixmap(grab());
        // Only a copy is offered, and the drop result is not looked at.
        drag->exec(Qt::CopyAction);
    }

private:
    QByteArray m_kind;
    QPoint m_pressed;
};

} // namespace

CPropPageThumbs::CPropPageThumbs(CEditController &controller, QWidget *parent)
    : QWidget(parent), m_thumbs(new CDragDropListCtrl(controller, this))
{
    setObjectName(QStringLiteral("ThumbsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_thumbs);
    // Focus given to the page passes to the thumbnail list.
    setFocusProxy(m_thumbs);
}

// The buttons' tooltips are loaded from the string table.
CPropPageTree::CPropPageTree(CEditController &controller, QWidget *parent)
    : QWidget(parent), m_tree(new CDragDropTreeCtrl(controller, this)),
      m_containerButton(new CDragButton(QStringLiteral("Container"), "container", CStringTable::Load(61461), this)),
      m_remediationButton(new CDragButton(QStringLiteral("Remediation"), "remediation", CStringTable::Load(61462), this))
{
    setObjectName(QStringLiteral("TreePage"));
    auto *buttons = new QHBoxLayout;
    // The stretches on both sides keep the two buttons centred under the tree.
    buttons->addStretch();
    buttons->addWidget(m_containerButton);
    buttons->addWidget(m_remediationButton);
    buttons->addStretch();
    buttons->setContentsMargins(0, 4, 0, 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
}

CPropertySheetView::CPropertySheetView(CEditController &controller, QWidget *parent)
    : QTabWidget(parent), m_thumbsPage(new CPropPageThumbs(controller, this)),
      m_treePage(new CPropPageTree(controller, this))
{
    setObjectName(QStringLiteral("Navigator"));
    setAccessibleName(QStringLiteral("Navigator"));
    addTab(m_thumbsPage, QStringLiteral("Thumbs"));
    addTab(m_treePage, QStringLiteral("Tree"));
    // The Thumbs page opens first.
    setCurrentIndex(0);
}
