#pragma once

#include "editor/ui/ComponentWindows.h"

class QPainter;
class QRect;

// The canvas windows of sounds, movies, embedded videos, buttons, shapes, links and topic buttons: each
// shows its component's fixed look (editor/ComponentPainter.h), which the window factory hands it from the
// kind's row; their context menus are the shared ones.
class CMediaComponentWindow : public CCanvasComponentWindow
{
    Q_OBJECT
public:
    // How the window shows its component in its client rectangle: while live, and always when the look
    // says so (sounds and movies name their file); otherwise it paints as the screen's pictures do.
    struct Look {
        void (*paint)(QPainter &painter, CComponentBase &component, const QRect &client);
        bool always;
    };

    CMediaComponentWindow(CComponentBase &component, CComponentCanvas &canvas, const CComponentMenu *menu, Look look);

    // A link measures its caption in its own font.
    QSize GetTextExtent(const QString &text) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A topic button's library entry is greyed while no library chooser exists.
    bool KindEntryEnabled(int command) const override;

private:
    Look m_look;
};
