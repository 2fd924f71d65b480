#pragma once

#include "app/CommandTable.h"
#include "app/UiState.h"

#include <QString>

class CCorvPage;
class COutlineTree;

// Who routes the commands (the main frame): whether a command's rule enables it now, and running a command
// as its menu entry or key does, the rule asked first. The Edit view's own bar menus and keys go through it,
// so that they follow the command table as the frame's menus do.
class CCommandRouter
{
public:
    virtual ~CCommandRouter() = default;
    virtual bool IsCommandEnabled(int commandId) const = 0;
    // False when the command is greyed or nobody handles it.
    virtual bool OnCommand(int commandId) = 0;
};

// What the main frame and the Publish window ask of the Edit view: its current screen, the facts of it the
// command rules read, the font of the selected text and the course outline. Its editing commands are not
// here: the Edit view registers their handlers with the command table. The Edit view implements it; tests
// give a fake.
class CEditViewApi
{
public:
    virtual ~CEditViewApi() = default;
    // The screen being edited; null when there is none.
    virtual CCorvPage *GetCurrentPage() const = 0;
    // Fills in the Edit view's part of the state the command rules read: its current screen, the selection
    // on its canvas, its held component, its outline, whether it is shown.
    virtual void FillUiState(CUiState &state) const = 0;
    virtual void SetFontName(const QString &faceName) = 0;
    virtual void SetFontSize(int points) = 0;
    // The course outline, in the order and nesting of the screens.
    virtual const COutlineTree &GetTreeCtrl() const = 0;

    // The frame that routes the commands, null when there is none.
    virtual void SetCommandRouter(CCommandRouter * /*router*/) {}
    // Carries out Undo, Cut, Copy or Paste on the selection as the frame decided.
    virtual void OnClipboard(CorvCommandTable::ClipboardAction /*action*/) {}
    // Makes the screen the current one and shows it (the spelling check goes screen by screen).
    virtual void MakeCurrentScreen(CCorvPage * /*screen*/) {}
    // The View menu's toggles of the Edit window.
    virtual void ShowSorter(bool /*show*/) {}
    virtual void SetShowBackground(bool /*show*/) {}
    virtual void SetShowGrid(bool /*show*/) {}
};
