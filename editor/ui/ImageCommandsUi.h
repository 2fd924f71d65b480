#pragma once

#include "app/CommandIds.h"
#include "app/CommandTable.h"

#include <functional>
#include <optional>

class CCorvPage;
class CCorvessaDoc;
class CScrollViewEx;
class QWidget;

// The picture commands of the Edit window and of a picture's context menu: a new picture from a file,
// another picture from a file, the alternative text, the keywords, linking the picture and removing the link. Each runs its
// dialog over the picture selected on the canvas and marks the screen modified when something changed.
class CImageCommandsUi
{
public:
    // The picture's own menu's numbers of the commands.
    enum : int {
        ReplaceFromFileMenu = CorvCommand::ComponentMenu::ReplaceFromFile,
        ReplaceAltTextMenu = CorvCommand::ComponentMenu::ReplaceAltText,
        DeleteLinkMenu = CorvCommand::ComponentMenu::DeleteLink,
    };

    CImageCommandsUi(CCorvessaDoc &doc, CScrollViewEx &canvas, QWidget *parent);

    // Registers the commands' handlers (the menus', the canvas's and the picture's own menu's numbers of
    // each) with the registrations given: each runs on the commands make gives at the time (none: nothing
    // runs), then done.
    static void Register(CorvCommandTable::Registrations &into, const std::function<std::optional<CImageCommandsUi>()> &make,
                         const std::function<void()> &done);

    void AddGraphicFromFile();
    void ReplaceFromFile();
    void ReplaceAltText();
    void EditKeywords();
    // Add link on a selected picture: the link dialog, opened on the picture's link when it has one; on OK
    // the whole picture links to what was chosen.
    void AddLink();
    void DeleteLink();

private:
    class CComponentImage *SelectedImage(bool tell) const;
    void ScreenChanged();

    CCorvessaDoc &m_doc;
    CScrollViewEx &m_canvas;
    QWidget *m_parent;
};
