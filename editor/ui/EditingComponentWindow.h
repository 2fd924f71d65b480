#pragma once

#include "model/ComponentWindow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <unordered_map>

class CAddLinkValues;
class CComponentBase;
class CPrompt;
class CRichEditCtrlEx;
class CRichText;
class QAbstractScrollArea;
class QMouseEvent;
class QPainter;

// What the canvas windows that edit text in place (text boxes, tables, HTML text) share: a child widget of
// the canvas page made hidden over its component's bounds, shown on top of its siblings, moved over a
// rectangle with its editors laid out again, editing begun and ended, the picture of the component while its
// editors do not show, the callbacks through which it reports to its canvas, and the relay of a press it does
// not take to the canvas.
class CEditingComponentWindow : public QWidget, public CComponentWindow
{
    Q_OBJECT
public:
    // CComponentWindow
    void Show() override;
    void Hide() override;
    void MoveWindow(const CRect &rect) override;
    // Only while its component is the canvas's selection does the window edit it; it is painted again
    // whenever that changes.
    void EnableEditing(bool enable) override;

    bool IsEditing() const { return m_editing; }

    // What the Edit window's commands do to the text of a window that edits text; nothing in one that does
    // not. A formatting command of the bars (bold, a bullet, an alignment...) on the selected text: false
    // when the window takes none.
    virtual bool OnFormatCommand(int commandId);
    // The editor whose selected words Add link would link (a text box's, a table's focused cell); null when
    // there is none.
    virtual CRichEditCtrlEx *LinkableTextEditor() { return nullptr; }
    // Links those words to the target; false, nothing changed, when they cannot be linked (the prompt tells
    // why where the text refused).
    virtual bool AddLink(const CAddLinkValues &target, CPrompt &prompt);
    // The selection of one of the component's texts (a search's match) shown in the editor that edits the
    // text, highlighted and scrolled into its view; that editor, or null when none of the window's editors
    // shows the text (the window is not being edited).
    virtual CRichEditCtrlEx *ShowTextSelection(const CRichText &text);

    // Where the window reports to its canvas: its component to be selected; the component commands of its
    // menus (Cut, Copy, Paste, Bring to top, Send to back, Properties), each by the number of its entry, as
    // whoever made the window registered them; the selection's face and size for the formatting bar (only
    // when both are the same over the whole selection).
    std::function<void(CComponentBase &)> selectComponent;
    std::unordered_map<int, std::function<void(CComponentBase &)>> componentCommands;
    std::function<void(const QString &face, int points)> selectFontInToolbar;
    // The author changed the component in the window (typed, formatted, took off a link, dragged a bar): the
    // screen holding it, and so the project, are changed at once, not only once the window is left.
    std::function<void()> contentEdited;

protected:
    CEditingComponentWindow(CComponentBase &component, QWidget *canvas);

    // What editing beginning and ending does to the kind's editors (IsEditing() already tells which).
    virtual void BeginEditing() = 0;
    virtual void EndEditing() = 0;
    // The editors laid out over the window's size. A hidden window gets its resize event only when shown:
    // moving it lays them out at once.
    virtual void LayoutEditors() = 0;
    // While its editors show, the window paints only what lies beneath them (PaintBeneathEditors); otherwise
    // the component as the screen's pictures show it, whatever made it (the canvas and the thumbnails look
    // the same, no selection shows).
    virtual bool ShowsEditors() const { return m_editing; }
    // The editors' text over the box's white, in its one-pixel black frame.
    virtual void PaintBeneathEditors(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QWidget *Canvas() const { return m_canvas; }
    // The widget over the rectangle (canvas coordinates).
    void SetBounds(const CRect &rect);
    // The callbacks, each doing nothing while unset.
    void SelectOwnComponent();
    void RunComponentCommand(int command);
    // The handler of a menu entry that runs the component command of its number.
    std::function<void()> ComponentCommand(int command);
    void ReportFont(const QString &face, int points);
    void ReportContentEdited();
    // Every edit the author makes in the editor is reported as the window's own (ReportContentEdited).
    void ReportEditsOf(CRichEditCtrlEx &editor);
    // A press at pos (window coordinates) sent to the canvas as its own.
    void RelayToCanvas(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers);
    // The first click into a component that is not being edited lands on this window, and selecting the
    // component makes its editors only then: the press goes on to the editor under it (when the selection
    // made one), so the caret stands where the author clicked, and the rest of the drag follows it there.
    void PassPressTo(CRichEditCtrlEx *editor, const QMouseEvent &event);
    // A move or release of a drag whose press went to an editor; false when no press went on.
    bool PassDrag(const QMouseEvent &event);
    // An editor beginning to edit shows the text from its top, where the window's picture of the component
    // has it, not scrolled to a caret left further down the last time: the click that begins editing, and
    // every click after it, lands on the line that was under the pointer.
    static void ShowFromTop(QAbstractScrollArea &editor);

private:
    CComponentBase &m_base;
    QWidget *m_canvas;
    QPointer<CRichEditCtrlEx> m_pressTarget;
    bool m_editing = false;
};
