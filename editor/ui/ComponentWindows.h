#pragma once

#include "app/CommandTable.h"
#include "model/ComponentWindow.h"

#include <QWidget>

#include <memory>
#include <span>

class CComponentBase;
class CComponentCanvas;
class QMenu;

// The context menu of a kind's window, as the window factory hands it over: its lines (the command table's
// menu of the kind) and the numbers of the entries every kind may have (0 where the menu has no such entry).
// Its other entries are the kind's own, which the Edit window carries out.
struct CComponentMenu {
    CorvCommandTable::ComponentMenuKind kind;
    int cut, copy, paste, toTop, toBack, properties;
    // A right click selects the component before its menu opens (the others leave the selection).
    bool selectsFirst;

    std::span<const CorvCommandTable::MenuLine> Lines() const { return CorvCommandTable::ComponentContextMenu(kind); }
    // Whether the entry of the number is one of those every kind may have.
    bool IsCommon(int command) const;
};

// What the entries every component's menu may have (Cut, Copy, Paste, Bring to top, Send to back,
// Properties) do on the canvas, the windows' own menus and the text windows' alike.
namespace ComponentMenuWork {
using Work = void (*)(CComponentCanvas &canvas, CComponentBase *component);
void Cut(CComponentCanvas &canvas, CComponentBase *component);
void Copy(CComponentCanvas &canvas, CComponentBase *component);
void Paste(CComponentCanvas &canvas, CComponentBase *component);
// Restacking acts on the canvas's selection: the component whose menu it was becomes it first.
void ToTop(CComponentCanvas &canvas, CComponentBase *component);
void ToBack(CComponentCanvas &canvas, CComponentBase *component);
void Properties(CComponentCanvas &canvas, CComponentBase *component);
// Runs the work once the menu that asked for it has returned, and only while the component is still on the
// canvas: Cut deletes the window whose menu it was.
void RunLater(CComponentCanvas &canvas, CComponentBase *component, Work work);
} // namespace ComponentMenuWork

// The window of a component on the canvas: it shows the component as its screen's pictures show it,
// hands left-button input to the canvas at the same canvas point (so selecting, moving and resizing
// belong to the canvas alone), and carries the kind's context menu. Topic buttons keep their mouse input
// to themselves and are selected by their context menu. The canvas makes every kind's window through
// CComponentWindowFactory, which hands it the kind's context menu.
class CCanvasComponentWindow : public QWidget, public CComponentWindow
{
    Q_OBJECT
public:
    // menu: the kind's context menu; null for a kind without one.
    CCanvasComponentWindow(CComponentBase &component, CComponentCanvas &canvas, const CComponentMenu *menu);

    CComponentBase &Component() const { return m_component; }

    // CComponentWindow
    void Show() override;
    void Hide() override;
    void MoveWindow(const CRect &rect) override;
    void Invalidate() override { update(); }
    void UpdateFromComponent() override { update(); }
    QSize GetTextExtent(const QString &text) const override;
    // The canvas's selection is live: it shows its kind's own window. The others paint as the screen's
    // pictures do (the canvas and the thumbnails look the same).
    void EnableEditing(bool enable) override;
    bool IsLive() const { return m_live; }

    // The context menu a right click opens (null for kinds without one); pictures and topic buttons are
    // selected first. Its commands run once the menu has closed.
    std::unique_ptr<QMenu> BuildContextMenu();

    // Whether the kind hands its mouse input to the canvas (topic buttons do not).
    static bool ForwardsMouse(int type);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // The window's rule for an entry of the kind's own (those after Cut, Copy and Paste); every one is
    // enabled unless the kind's window says otherwise.
    virtual bool KindEntryEnabled(int) const { return true; }
    // The window became live or stopped being so; it is painted again in any case.
    virtual void LiveChanged() {}
    CComponentCanvas &Canvas() const { return m_canvas; }

private:
    QPoint CanvasPoint(const QPoint &local) const;
    void Forward(QMouseEvent *event);

    CComponentBase &m_component;
    CComponentCanvas &m_canvas;
    const CComponentMenu *m_menu;
    bool m_live = false;
};
