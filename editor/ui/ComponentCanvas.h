#pragma once

#include "model/ComponentTable.h"

class CComponentBase;
class CCorvPage;
class CCorvessaDoc;
class QObject;
class QPoint;
class QString;
class QWidget;

// The Edit canvas as its component windows and their commands see it: where the windows live, what they
// ask the canvas to do for their component, and what they report. The canvas (CScrollViewEx) implements
// it; the windows, their factory and their commands know nothing more of it, so that the canvas can make
// the windows without the windows depending on the canvas.
class CComponentCanvas
{
public:
    virtual ~CComponentCanvas() = default;

    // The widget the windows are children of (the scrolled page, in canvas coordinates).
    virtual QWidget *Page() const = 0;
    // The canvas as an object: a queued call that refers to the canvas names it as its context, and a
    // guard on it tells whether the canvas still exists.
    virtual QObject *Object() = 0;

    virtual CCorvessaDoc *GetDocument() const = 0;
    virtual CCorvPage *GetCurrentScreen() const = 0;
    virtual CComponentBase *GetSelectedComponent() const = 0;
    // Whether the component is still on display on the canvas.
    virtual bool IsShown(const CComponentBase *component) const = 0;
    // Whether the component clipboard holds a component to paste.
    virtual bool CanPasteComponent() const = 0;

    // ---- Mouse input, at canvas points ----
    virtual void CanvasPress(const QPoint &point) = 0;
    virtual void CanvasMove(const QPoint &point) = 0;
    virtual void CanvasRelease(const QPoint &point) = 0;

    // ---- What a window asks the canvas to do for its component ----
    // Null clears the selection.
    virtual void SelectComponent(CComponentBase *component) = 0;
    virtual bool Cut(CComponentBase *component) = 0;
    virtual void Copy(CComponentBase *component) = 0;
    virtual void OnPaste() = 0;
    virtual void BringToTop(CComponentBase *component) = 0;
    virtual void SendToBack(CComponentBase *component) = 0;
    virtual void ShowProperties(CComponentBase *component) = 0;
    // "Update table": the table dialog preset from the settings given; true on OK.
    virtual bool ShowUpdateTable(CComponentTable &table, CComponentTable::Settings &settings) = 0;
    virtual void DeleteTrackers() = 0;
    // Repaint the whole canvas with erasing.
    virtual void Invalidate() = 0;
    // The screen shown was changed (a component's text edited in place): it and the project are marked.
    virtual void MarkModified() = 0;

    // ---- What a window reports ----
    // A command that the Edit window carries out (a context-menu entry, a double click on a question).
    virtual void RequestCommand(int command) = 0;
    // The face and size of the text selected in a text box or table cell, for the font boxes.
    virtual void ReportSelectionFont(const QString &face, int points) = 0;
};
