/*
 * Implements the shared behaviour of windows that edit a component in place. Each is a child
 * widget of the canvas kept over its component's rectangle. While not editing it paints the
 * component itself, and while its editors show it paints a framed white box; subclasses supply
 * BeginEditing, EndEditing and LayoutEditors, which MoveWindow and resizeEvent call. A press is
 * passed to one editor, which PassDrag keeps feeding until the release, and the callback members
 * are each checked before they are called.
 */
#include "editor/ui/EditingComponentWindow.h"

#include "editor/CanvasComponentPainter.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "model/ComponentBase.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

CEditingComponentWindow::CEditingComponentWindow(CComponentBase &component, QWidget *canvas)
    : QWidget(canvas), m_base(component), m_canvas(canvas)
{
    // The window starts hidden and already placed, so the first Show needs no move.
    SetBounds(component.GetBounds());
    hide();
}

void CEditingComponentWindow::Show()
{
    // Raising it before showing it puts the window above its sibling component windows on the
    // canvas.
    raise();
    show();
}

void CEditingComponentWindow::Hide() { hide(); }

void CEditingComponentWindow::MoveWindow(const CRect &rect)
{
    SetBounds(rect);
    LayoutEditors();
    update();
}

void CEditingComponentWindow::EnableEditing(bool enable)
{
    // A repeated call changes nothing, so two EnableEditing(true) calls run BeginEditing once.
    if (enable == m_editing)
        return;
    // The flag is set before BeginEditing or EndEditing runs, which is what lets IsEditing report
    // the new state inside them.
    m_editing = enable;
    if (enable)
        BeginEditing();
    else
        EndEditing();
    update();
}

void CEditingComponentWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutEditors();
}

void CEditingComponentWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (ShowsEditors()) {
        PaintBeneathEditors(painter);
        return;
    }
    // This moves canvas coordinates onto the widget. For a component whose left is 100 and top is
    // 40, canvas point (100,40) is drawn at the widget's (0,0).
    painter.translate(-m_base.GetBounds().left, -m_base.GetBounds().top);
    CanvasComponentPainter::Paint(painter, m_base);
}

void CEditingComponentWindow::PaintBeneathEditors(QPainter &painter)
{
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // The frame is shrunk by one so its right and bottom edges fall inside the widget. With a
    // 1-pixel pen, a rectangle w wide would otherwise cover w+1 columns.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CEditingComponentWindow::SetBounds(const CRect &rect)
{
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void CEditingComponentWindow::SelectOwnComponent()
{
    if (selectComponent)
        selectComponent(m_base);
}

void CEditingComponentWindow::RunComponentCommand(int command)
{
    const auto found = componentCommands.find(command);
    // A missing command number, or one registered with an empty function, does nothing.
    if (found != componentCommands.end() && found->second)
        found->second(m_base);
}

std::function<void()> CEditingComponentWindow::ComponentCommand(int command)
{
    // The handler holds this, so it must not be called after the window is destroyed.
    return [this, command] { RunComponentCommand(command); };
}

void CEditingComponentWindow::ReportFont(const QString &face, int points)
{
    if (selectFontInToolbar)
        selectFontInToolbar(face, points);
}

void CEditingComponentWindow::ReportContentEdited()
{
    if (contentEdited)
        contentEdited();
}

void CEditingComponentWindow::ReportEditsOf(CRichEditCtrlEx &editor)
{
    connect(&editor, &CRichEditCtrlEx::DocumentEdited, this, &CEditingComponentWindow::ReportContentEdited);
}

void CEditingComponentWindow::RelayToCanvas(QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                                            Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!m_canvas)
        return;
    // The relayed position and its global counterpart are both taken in the canvas's coordinates.
    const QPoint at = mapTo(m_canvas, pos);
    QMouseEvent relayed(type, at, m_canvas->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(m_canvas, &relayed);
}

void CEditingComponentWindow::PassPressTo(CRichEditCtrlEx *editor, const QMouseEvent &event)
{
    // The target is stored even when it is null, which clears the target of an earlier press so
    // PassDrag answers false.
    m_pressTarget = editor;
    if (!editor)
        return;
    // The editor takes mouse positions in its viewport's coordinates, not the window's.
    const QPoint at = editor->viewport()->mapFrom(this, event.position().toPoint());
    editor->FollowOwnerMouse(event, at);
}

bool CEditingComponentWindow::PassDrag(const QMouseEvent &event)
{
    if (!m_pressTarget)
        return false;
    CRichEditCtrlEx *editor = m_pressTarget;
    // The target is cleared before the release is forwarded, and the local copy still receives it.
    // If the editor was deleted, the QPointer is null and the drag is not taken.
    if (event.type() == QEvent::MouseButtonRelease)
        m_pressTarget = nullptr;
    editor->FollowOwnerMouse(event, editor->viewport()->mapFrom(this, event.position().toPoint()));
    return true;
}

void CEditingComponentWindow::ShowFromTop(QAbstractScrollArea &editor)
{
    editor.verticalScrollBar()->setValue(0);
    editor.horizontalScrollBar()->setValue(0);
}

bool CEditingComponentWindow::OnFormatCommand(int) { return false; }

bool CEditingComponentWindow::AddLink(const CAddLinkValues &, CPrompt &) { return false; }

CRichEditCtrlEx *CEditingComponentWindow::ShowTextSelection(const CRichText &text)
{
    for (CRichEditCtrlEx *editor : findChildren<CRichEditCtrlEx *>()) {
        // Only an editor that shows this very text object, and is visible, qualifies.
        if (editor->GetDocument() != &text || !editor->isVisible())
            continue;
        // Setting the selection the text holds draws it again and scrolls the editor to it.
        int start = 0;
        int end = 0;
        // The selection is read and then set unchanged.
        editor->GetDocSelection(start, end);
        editor->SetDocSelection(start, end);
        return editor;
    }
    return nullptr;
}
