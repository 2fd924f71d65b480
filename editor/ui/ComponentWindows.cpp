/*
 * Gives each canvas component a child widget of the canvas page. The widget paints the component,
 * passes mouse input to the canvas in page coordinates, and builds the kind's context menu. The
 * menu's common entries go through ComponentMenuWork::RunLater, which queues the work on the
 * canvas's object and runs it only while the canvas exists and still shows the component. The
 * kind's other entries select the component and ask the canvas to carry out the command.
 * EnableEditing switches a live flag, and subclasses react to it through LiveChanged.
 */
#include "editor/ui/ComponentWindows.h"

#include "app/ui/controls/MenuLines.h"
#include "editor/CanvasComponentPainter.h"
#include "editor/ui/ComponentCanvas.h"
#include "model/ComponentBase.h"
#include "model/ComponentKind.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <functional>

CCanvasComponentWindow::CCanvasComponentWindow(CComponentBase &component, CComponentCanvas &canvas,
                                               const CComponentMenu *menu)
    : QWidget(canvas.Page()), m_component(component), m_canvas(canvas), m_menu(menu)
{
    // The window starts hidden at the component's bounds until Show is called. With no system
    // background, parts the component does not paint show the page beneath.
    hide();
    setGeometry(component.GetBounds().ToQRect());
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::fromLatin1(CComponentKind::Of(component.GetType()).name));
}

bool CCanvasComponentWindow::ForwardsMouse(int type) { return !CComponentKind::Is(type, CComponentKind::kTopicButton); }

void CCanvasComponentWindow::Show()
{
    show();
    // Raising puts the window above its sibling component windows on the page.
    raise();
}

void CCanvasComponentWindow::Hide() { hide(); }

void CCanvasComponentWindow::EnableEditing(bool enable)
{
    // A repeated call with the same value returns early, so LiveChanged fires only on a real
    // change.
    if (enable == m_live)
        return;
    m_live = enable;
    LiveChanged();
    update();
}

void CCanvasComponentWindow::MoveWindow(const CRect &rect)
{
    setGeometry(rect.ToQRect());
    update();
}

QSize CCanvasComponentWindow::GetTextExtent(const QString &text) const
{
    return QFontMetrics(font()).size(Qt::TextSingleLine, text);
}

void CCanvasComponentWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.translate(-m_component.GetBounds().left, -m_component.GetBounds().top);
    // Kinds the canvas painter knows are drawn by it; every other kind draws itself with a black
    // pen.
    if (CanvasComponentPainter::IsDrawnKind(m_component.GetType())) {
        CanvasComponentPainter::Paint(painter, m_component);
    } else {
        painter.setPen(Qt::black);
        m_component.Draw(painter);
    }
}

QPoint CCanvasComponentWindow::CanvasPoint(const QPoint &local) const
{
    // A window at (100,200) on the page maps its local point (5,5) to (105,205). That is the same
    // point a click made directly on the page would give.
    return mapTo(m_canvas.Page(), local);
}

void CCanvasComponentWindow::Forward(QMouseEvent *event)
{
    const QPoint point = CanvasPoint(event->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Presses and releases reach the canvas only for the left button, while moves are
        // forwarded whatever button is held.
        if (event->button() == Qt::LeftButton)
            m_canvas.CanvasPress(point);
        break;
    case QEvent::MouseMove:
        m_canvas.CanvasMove(point);
        break;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton)
            m_canvas.CanvasRelease(point);
        break;
    default:
        break;
    }
}

void CCanvasComponentWindow::mousePressEvent(QMouseEvent *event)
{
    if (ForwardsMouse(m_component.GetType()))
        Forward(event);
    // The press is accepted even when it is not forwarded, as for topic buttons, so it does not
    // pass on to the page.
    event->accept();
}

void CCanvasComponentWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (ForwardsMouse(m_component.GetType()))
        Forward(event);
}

void CCanvasComponentWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (ForwardsMouse(m_component.GetType()))
        Forward(event);
}

bool CComponentMenu::IsCommon(int command) const
{
    // A zero entry never counts as common, even when command 0 is asked about.
    for (int common : {cut, copy, paste, toTop, toBack, properties})
        if (common != 0 && common == command)
            return true;
    return false;
}


void CCanvasComponentWindow::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    // A null menu, or one with no entries, is never shown.
    if (menu && !menu->isEmpty())
        menu->exec(event->globalPos());
}

std::unique_ptr<QMenu> CCanvasComponentWindow::BuildContextMenu()
{
    const CComponentMenu *row = m_menu;
    if (!row)
        return nullptr;
    // Selecting happens while the menu is built, before it opens.
    if (row->selectsFirst)
        m_canvas.SelectComponent(&m_component);

    QPointer<QObject> alive(m_canvas.Object());
    CComponentCanvas *canvas = &m_canvas;
    CComponentBase *component = &m_component;
    const auto later = [canvas, component](ComponentMenuWork::Work work) {
        return [canvas, component, work] { ComponentMenuWork::RunLater(*canvas, component, work); };
    };

    // The kind's own entries select the component and go to the Edit window.
    CorvMenuLines::Handlers handlers;
    for (const CorvCommandTable::MenuLine &line : row->Lines()) {
        const int command = line.id;
        // Only lines with a positive id that is not a common entry get a kind handler.
        if (command > 0 && !row->IsCommon(command))
            handlers.run[command] = [alive, canvas, component, command] {
                // Liveness is checked when the entry is chosen, not when the menu is built.
                if (!alive)
                    return;
                canvas->SelectComponent(component);
                canvas->RequestCommand(command);
            };
    }
    // A nonzero cut is taken to mean that copy and paste are set too, and a nonzero toTop that
    // toBack is set.
    if (row->cut) {
        handlers.run[row->cut] = later(&ComponentMenuWork::Cut);
        handlers.run[row->copy] = later(&ComponentMenuWork::Copy);
        handlers.run[row->paste] = later(&ComponentMenuWork::Paste);
    }
    if (row->toTop) {
        handlers.run[row->toTop] = later(&ComponentMenuWork::ToTop);
        handlers.run[row->toBack] = later(&ComponentMenuWork::ToBack);
    }
    if (row->properties)
        handlers.run[row->properties] = later(&ComponentMenuWork::Properties);
    // Paste follows the canvas's clipboard state. The other common entries are always enabled, and
    // kind entries follow KindEntryEnabled.
    handlers.enabled = [this, row](int command) {
        if (command == row->paste)
            return m_canvas.CanPasteComponent();
        return row->IsCommon(command) || KindEntryEnabled(command);
    };

    auto menu = std::make_unique<QMenu>(this);
    CorvMenuLines::Fill(*menu, row->Lines(), 0, CorvMenuLines::Entries(this, handlers));
    return menu;
}

namespace ComponentMenuWork {

void Cut(CComponentCanvas &canvas, CComponentBase *component) { canvas.Cut(component); }
void Copy(CComponentCanvas &canvas, CComponentBase *component) { canvas.Copy(component); }
void Paste(CComponentCanvas &canvas, CComponentBase *) { canvas.OnPaste(); }

void ToTop(CComponentCanvas &canvas, CComponentBase *component)
{
    canvas.SelectComponent(component);
    canvas.BringToTop(component);
}

void ToBack(CComponentCanvas &canvas, CComponentBase *component)
{
    canvas.SelectComponent(component);
    canvas.SendToBack(component);
}

void Properties(CComponentCanvas &canvas, CComponentBase *component) { canvas.ShowProperties(component); }

void RunLater(CComponentCanvas &canvas, CComponentBase *component, Work work)
{
    QPointer<QObject> alive(canvas.Object());
    CComponentCanvas *shown = &canvas;
    QMetaObject::invokeMethod(
        canvas.Object(),
        [alive, shown, component, work] {
            // The check is made when the queued call runs. By then, Cut may have deleted the
            // window whose menu asked for the work, or the component may have left the canvas.
            if (alive && shown->IsShown(component))
                work(*shown, component);
        },
        Qt::QueuedConnection);
}

} // namespace ComponentMenuWork
