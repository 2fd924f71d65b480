/*
 * Runs the HTML text box's canvas window: an edit control covers the window and is shown, in
 * design mode, only between BeginEditing and EndEditing. m_shownHtml keeps the HTML last loaded
 * into or read back from the control, so the component and the control are brought in line only
 * when they differ. Mouse input takes two routes: presses on the window go to the canvas and, once
 * the box is being edited, to the control as well; presses on the control's viewport are caught by
 * the event filter and held until they turn out to be a click, which is replayed to the control,
 * or a drag, which is relayed to the canvas. m_passing marks the events the window sends the
 * control itself, so the filter lets them through.
 */
#include "editor/ui/WndHTMLEditor.h"

#include "app/CommandIds.h"
#include "app/ui/controls/MenuLines.h"
#include "editor/ui/HtmlEditCtrl.h"
#include "model/ComponentHTMLEditor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>

CWndHTMLEditor::CWndHTMLEditor(CComponentHTMLEditor &component, QWidget *canvas)
    : CEditingComponentWindow(component, canvas), m_component(component), m_edit(new CHtmlEditCtrl(this))
{
    setAccessibleName(tr("HTML text box"));
    // The control shows its text over the window's white and frame, as the box's picture has them.
    QPalette palette = m_edit->palette();
    // Base is made transparent in every colour group so the control never paints over the window's
    // white and frame, whether the window is active, inactive or disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    m_edit->setPalette(palette);
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->setGeometry(rect());
    m_edit->hide();
    // The control stays hidden until BeginEditing; m_shownHtml is set here so that
    // UpdateFromComponent can later tell whether the component's HTML moved on.
    m_shownHtml = component.GetHtml();
    m_edit->SetDocumentHtml(m_shownHtml);
    // This filter is what lets OnEditorMouse hold back presses on the control while the box is
    // being edited.
    m_edit->viewport()->installEventFilter(this);
    connect(m_edit, &CHtmlEditCtrl::Edited, this, [this] {
        if (contentEdited)
            contentEdited();
    });
    connect(m_edit, &CHtmlEditCtrl::ContextMenuRequested, this, [this](const QPoint &globalPos) {
        // The box is selected first so that the menu's component commands act on it.
        SelectOwnComponent();
        ShowMenuAt(globalPos);
    });
}

CWndHTMLEditor::~CWndHTMLEditor() = default;

void CWndHTMLEditor::LayoutEditors() { m_edit->setGeometry(rect()); }

void CWndHTMLEditor::Invalidate()
{
    update();
    m_edit->viewport()->update();
}

void CWndHTMLEditor::UpdateFromComponent()
{
    // The HTML handed back a moment ago is already in the control: loading it again would lose the caret.
    if (m_component.GetHtml() != m_shownHtml) {
        m_shownHtml = m_component.GetHtml();
        m_edit->SetDocumentHtml(m_shownHtml);
    }
    update();
}

void CWndHTMLEditor::UpdateComponent()
{
    // An untouched box keeps the HTML it was given to the byte, and one shown in part keeps it unless the
    // author chose to change what is shown.
    if (!m_edit->IsEdited() || !m_edit->MayChange())
        return;
    m_shownHtml = m_edit->GetDocumentHtml();
    // Clearing the flag makes a second call without new typing return early.
    m_edit->SetEdited(false);
    m_component.SetHtml(m_shownHtml);
}

void CWndHTMLEditor::BeginEditing()
{
    m_edit->SetDesignMode(true);
    m_edit->show();
    ShowFromTop(*m_edit);
}

void CWndHTMLEditor::EndEditing()
{
    // The edits are handed back before the control leaves design mode, and any held or forwarded
    // press is dropped so the next editing session starts without stale state.
    UpdateComponent();
    m_forwarding = false;
    m_held.reset();
    m_dragging = false;
    m_edit->SetDesignMode(false);
    m_edit->hide();
}

void CWndHTMLEditor::ResetCaret() { m_edit->setTextCursor(QTextCursor(m_edit->document())); }

void CWndHTMLEditor::ForwardToEditor(QMouseEvent *event)
{
    QWidget *viewport = m_edit->viewport();
    // Only the position is mapped from window to viewport coordinates; the global position,
    // buttons and modifiers are copied as they are.
    const QPointF at = viewport->mapFrom(this, event->position());
    QMouseEvent forwarded(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers());
    // The send is synchronous, so setting m_passing around it keeps eventFilter from catching and
    // holding this event again.
    m_passing = true;
    QCoreApplication::sendEvent(viewport, &forwarded);
    m_passing = false;
}

bool CWndHTMLEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only press, move and release on the viewport during editing are taken; all other events go
    // to the base filter.
    if (watched == m_edit->viewport() && IsEditing() && !m_passing &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease))
        return OnEditorMouse(static_cast<QMouseEvent *>(event));
    return CEditingComponentWindow::eventFilter(watched, event);
}

bool CWndHTMLEditor::OnEditorMouse(QMouseEvent *event)
{
    const QPoint at = m_edit->viewport()->mapTo(this, event->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press of another button returns false and reaches the control as it is.
        if (event->button() != Qt::LeftButton)
            return false;
        m_held = HeldPress{at, event->modifiers()};
        m_dragging = false;
        return true;
    case QEvent::MouseMove:
        if (!m_held)
            return false;
        if (!m_dragging) {
            // With a start-drag distance of 10, a move from (20,20) to (25,24) has a Manhattan
            // length of 9 and is swallowed; a move to (26,25) gives 11 and starts the drag.
            if ((at - m_held->at).manhattanLength() < QApplication::startDragDistance())
                return true;
            // Dragged: the canvas gets the press where it was, as a press on any selected component.
            m_dragging = true;
            RelayToCanvas(QEvent::MouseButtonPress, m_held->at, Qt::LeftButton, Qt::LeftButton, m_held->modifiers);
            // Once a widget grabs the mouse, the later moves and the release go to it and not
            // through this filter, so the held state is dropped; the current move is still relayed
            // below.
            if (QWidget::mouseGrabber()) {
                // Its tracker holds the mouse until the release.
                m_held.reset();
                m_dragging = false;
            }
        }
        RelayToCanvas(QEvent::MouseMove, at, Qt::NoButton, event->buttons(), event->modifiers());
        return true;
    case QEvent::MouseButtonRelease: {
        // A release with nothing held, such as one after a grab, or a release of another button
        // passes to the control.
        if (!m_held || event->button() != Qt::LeftButton)
            return false;
        // Copied because the reset below destroys the held value.
        const HeldPress held = *m_held;
        m_held.reset();
        if (m_dragging) {
            m_dragging = false;
            RelayToCanvas(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, event->modifiers());
            return true;
        }
        // A click: the caret goes where it fell.
        m_edit->setFocus(Qt::MouseFocusReason);
        QWidget *viewport = m_edit->viewport();
        // The click is replayed at the press point, not the release point, so a small slip below
        // the drag distance does not move the caret.
        const QPoint inside = viewport->mapFrom(this, held.at);
        QMouseEvent press(QEvent::MouseButtonPress, inside, viewport->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, held.modifiers);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, viewport->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, held.modifiers);
        m_passing = true;
        QCoreApplication::sendEvent(viewport, &press);
        QCoreApplication::sendEvent(viewport, &release);
        m_passing = false;
        return true;
    }
    default:
        return false;
    }
}

void CWndHTMLEditor::mousePressEvent(QMouseEvent *event)
{
    // The event is accepted before the button check, so no press, of any button, reaches the
    // parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The canvas selects the box (or starts what its drawing tools or trackers do there); once the box is
    // being edited the same press puts the caret where it fell, so typing goes in at once.
    RelayToCanvas(event->type(), event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
    // IsEditing is checked after the relay because the canvas's handling of this press can be what
    // starts the editing.
    if (!IsEditing())
        return;
    // m_forwarding sends the rest of this press's moves and its release to the control, so a drag
    // from it selects text.
    m_forwarding = true;
    m_edit->setFocus(Qt::MouseFocusReason);
    ForwardToEditor(event);
}

void CWndHTMLEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (m_forwarding)
        ForwardToEditor(event);
    else
        RelayToCanvas(event->type(), event->position().toPoint(), event->button(), event->buttons(),
                      event->modifiers());
}

void CWndHTMLEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // Forwarding ends before the last event is sent, so the next press starts fresh.
    if (m_forwarding) {
        m_forwarding = false;
        ForwardToEditor(event);
        return;
    }
    // Only left releases go to the canvas, matching the presses, which are relayed only for the
    // left button.
    if (event->button() == Qt::LeftButton)
        RelayToCanvas(event->type(), event->position().toPoint(), event->button(), event->buttons(),
                      event->modifiers());
}

void CWndHTMLEditor::contextMenuEvent(QContextMenuEvent *event)
{
    SelectOwnComponent();
    ShowMenuAt(event->globalPos());
    event->accept();
}

void CWndHTMLEditor::ShowMenuAt(const QPoint &globalPos)
{
    // The menu is owned here and deleted when exec returns.
    std::unique_ptr<QMenu> menu = CreateContextMenu(this);
    menu->exec(globalPos);
}

std::unique_ptr<QMenu> CWndHTMLEditor::CreateContextMenu(QWidget *parent)
{
    using Command = CHtmlEditCtrl::EditCommand;
    namespace Id = CorvCommand::TextboxMenu;
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(QStringLiteral("TEXTBOX"));
    menu->setAccessibleName(tr("Text box menu"));
    // An entry acts, or is greyed when there is nothing it could do; those without a handler are greyed.
    const bool canCopy = m_edit->QueryCommandEnabled(Command::Copy);
    const bool canPaste = m_edit->QueryCommandEnabled(Command::Paste);
    const bool canBullet = m_edit->QueryCommandEnabled(Command::UnorderedList);
    CorvMenuLines::Handlers handlers;
    handlers.run = {
        {Id::CutTextbox, ComponentCommand(Id::CutTextbox)},
        {Id::CopyTextbox, ComponentCommand(Id::CopyTextbox)},
        {Id::PasteTextbox, [this] { OnPasteText(); }},
        {Id::CopyText, [this] { OnCopyText(); }},
        {Id::PasteText, [this] { OnPasteText(); }},
        {Id::Bullet, [this] { OnBullet(); }},
        {Id::BringToTop, ComponentCommand(Id::BringToTop)},
        {Id::SendToBack, ComponentCommand(Id::SendToBack)},
    };
    const std::unordered_map<int, bool> rule{
        {Id::PasteTextbox, canPaste}, {Id::CopyText, canCopy}, {Id::PasteText, canPaste}, {Id::Bullet, canBullet}};
    // Ids that have no rule are enabled; the others follow the state read above.
    handlers.enabled = [rule](int id) {
        const auto found = rule.find(id);
        return found == rule.end() || found->second;
    };
    CorvMenuLines::Fill(*menu, CorvCommandTable::TextboxContextMenu(), 0, CorvMenuLines::Entries(this, handlers));
    return menu;
}

void CWndHTMLEditor::OnCopyText() { m_edit->ExecCommand(CHtmlEditCtrl::EditCommand::Copy); }

void CWndHTMLEditor::OnPasteText() { m_edit->ExecCommand(CHtmlEditCtrl::EditCommand::Paste); }

void CWndHTMLEditor::OnBullet()
{
    // Focus goes back to the control only when ExecCommand returns true.
    if (m_edit->ExecCommand(CHtmlEditCtrl::EditCommand::UnorderedList))
        m_edit->setFocus();
}

void CWndHTMLEditor::OnNumbering()
{
    if (m_edit->ExecCommand(CHtmlEditCtrl::EditCommand::OrderedList))
        m_edit->setFocus();
}

void CWndHTMLEditor::OnUndo()
{
    // Outside editing, undo does nothing, which matches CanUndo returning false then.
    if (IsEditing())
        m_edit->undo();
}

bool CWndHTMLEditor::CanUndo() const { return IsEditing() && m_edit->document()->isUndoAvailable(); }
