#include "editor/ui/MediaComponentWindow.h"

#include "editor/CanvasComponentPainter.h"
#include "editor/ComponentPainter.h"
#include "editor/ui/MediaCommandsUi.h"
#include "model/ComponentLink.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

CMediaComponentWindow::CMediaComponentWindow(CComponentBase &component, CComponentCanvas &canvas,
                                             const CComponentMenu *menu, Look look)
    : CCanvasComponentWindow(component, canvas, menu), m_look(look)
{
}

QSize CMediaComponentWindow::GetTextExtent(const QString &text) const
{
    // The link's own font, which its caption is shown in.
    if (const auto *link = dynamic_cast<const CComponentLink *>(&Component()))
        return QFontMetrics(ComponentPainter::LinkFont(*link, font())).size(Qt::TextSingleLine, text);
    return CCanvasComponentWindow::GetTextExtent(text);
}

void CMediaComponentWindow::paintEvent(QPaintEvent *event)
{
    // The kinds not being edited paint as the screen's pictures show them, unless their look is shown
    // always (sounds and movies name their file); the kinds the pictures leave out show their look.
    if (!IsLive() && !m_look.always && CanvasComponentPainter::IsDrawnKind(Component().GetType())) {
        CCanvasComponentWindow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    m_look.paint(painter, Component(), rect());
}

// An entry of the media edit commands is offered where the command can run on this component, by the same
// rule its handler asks.
bool CMediaComponentWindow::KindEntryEnabled(int command) const
{
    if (MediaCommandsUi::IsMediaCommand(command))
        return MediaCommandsUi::CanRun(command, Component());
    return CCanvasComponentWindow::KindEntryEnabled(command);
}
