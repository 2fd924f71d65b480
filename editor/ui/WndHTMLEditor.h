#pragma once

#include "editor/ui/EditingComponentWindow.h"

#include <functional>
#include <memory>
#include <optional>

class CComponentHTMLEditor;
class CHtmlEditCtrl;
class QMenu;

// The canvas window of an HTML text box. It holds the box's edit control over the whole of it, loaded with
// the component's HTML when the window is made. Only while the box is the canvas's selection is the control
// shown and in design mode, taking the author's typing; when the box stops being edited (another component
// selected, the screen left, the project saved) the edited HTML goes back to the component. Otherwise the
// window paints the box as the screen's pictures do, which is the control's own look.
//
// While the box is selected, a press inside it is held back: released where it was, it puts the caret there
// (as any click into a text does); dragged on, it goes to the canvas, which moves the box as it moves any
// selected component. The press that selects the box puts the caret where it fell, and a drag from it
// selects text.
//
// It carries the text box's context menu: Copy Text, Paste Text (and Paste Textbox), Bullet act on the
// control; Cut and Copy Textbox, Bring to top and Send to back are the canvas's; the entries the HTML text
// has no command for are greyed.
class CWndHTMLEditor : public CEditingComponentWindow
{
    Q_OBJECT
public:
    CWndHTMLEditor(CComponentHTMLEditor &component, QWidget *canvas);
    ~CWndHTMLEditor() override;

    // CComponentWindow
    void Invalidate() override;
    void UpdateFromComponent() override;
    void UpdateComponent() override;
    void ResetCaret() override;

    CHtmlEditCtrl *Editor() const { return m_edit; }
    CComponentHTMLEditor &Component() const { return m_component; }

    // The editing commands; each does nothing when the control cannot carry it out now.
    void OnCopyText();
    void OnPasteText();
    void OnBullet();
    void OnNumbering();
    // Undo in the control, and whether there is something to undo.
    void OnUndo();
    bool CanUndo() const;

    // The TEXTBOX menu as this window offers it.
    std::unique_ptr<QMenu> CreateContextMenu(QWidget *parent);

    // The menu's entries carry the TEXTBOX menu's command numbers (CorvCommand::TextboxMenu); the component
    // commands among them go to the canvas through componentCommands.

protected:
    // CEditingComponentWindow
    void BeginEditing() override;
    void EndEditing() override;
    void LayoutEditors() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void ShowMenuAt(const QPoint &globalPos);
    // A press, move or release sent on to the control at the same place.
    void ForwardToEditor(QMouseEvent *event);
    // The mouse over the control of the box being edited: what a press there becomes.
    bool OnEditorMouse(QMouseEvent *event);

    CComponentHTMLEditor &m_component;
    CHtmlEditCtrl *m_edit;
    // The HTML the control was last loaded with or handed back.
    QString m_shownHtml;
    // The press that selected the box goes on to the control, and the drag after it.
    bool m_forwarding = false;
    // A press into the box being edited, held back until it is a click or a drag (window coordinates).
    struct HeldPress {
        QPoint at;
        Qt::KeyboardModifiers modifiers;
    };
    std::optional<HeldPress> m_held;
    // The held press was dragged on: the canvas has it, and the moves and the release that it did not take.
    bool m_dragging = false;
    // An event this window sends the control itself, which it lets through.
    bool m_passing = false;
};
