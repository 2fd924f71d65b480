#pragma once

#include "editor/ui/ComponentWindows.h"
#include "editor/ui/MediaComponentWindow.h"

#include <memory>
#include <span>

class CComponentBase;
class CComponentCanvas;
class CComponentWindow;

// The one place where the canvas's component windows are made and wired. A component gets its window when
// its screen goes on show (CComponentBase::Show asks the canvas, the canvas asks here) and loses it when the
// screen leaves the canvas, so the number of windows follows the screen on show and not the project. Every
// callback through which a window reaches the canvas (selection, the formatting bar, Cut, Copy, Paste,
// Bring to top, Send to back, Properties, Update table) is set here, and nowhere else.
namespace CComponentWindowFactory {

// The window and context menu of a kind: one row per type code, in code order (a kind without its row
// fails the user interface's tests).
struct KindWindow {
    using Maker = std::unique_ptr<CComponentWindow> (*)(CComponentBase &component, CComponentCanvas &canvas,
                                                        const KindWindow &row);
    int type;
    Maker make;                        // null: the canvas has no window for the kind
    const CComponentMenu *menu;        // the window's context menu; null: none
    CMediaComponentWindow::Look look;  // the media windows' own look; none for the other windows
};
std::span<const KindWindow> Windows();

// The window of the component's kind on the canvas, hidden, over its bounds; null for the kinds the canvas
// paints itself (the line) and those without a picture (remediation, media).
std::unique_ptr<CComponentWindow> Make(CComponentBase &component, CComponentCanvas &canvas);

} // namespace CComponentWindowFactory
