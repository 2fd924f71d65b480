#pragma once

class CCorvPage;
class CCorvessaDoc;
class CScrollViewEx;
class QWidget;

// The Edit window as the modules of its commands see it: the document, the canvas and the screen they act
// on, the window their popups and dialogs open over, and what they tell it back. The Edit window
// implements it, so that a module of its commands needs nothing more of the window.
class CEditCommandContext
{
public:
    virtual ~CEditCommandContext() = default;

    // The Edit window: the parent of the popups and dialogs a command opens, whose answers go with it.
    virtual QWidget &Window() = 0;
    virtual CCorvessaDoc &Document() = 0;
    // Null while the window has no canvas.
    virtual CScrollViewEx *Canvas() const = 0;
    // The screen being edited; null when there is none.
    virtual CCorvPage *GetCurrentPage() const = 0;
    // A command changed the screen: it and the project are marked changed and its pictures drawn again.
    virtual void ScreenChanged(CCorvPage *screen) = 0;
};
