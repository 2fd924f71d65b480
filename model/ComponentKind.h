#pragma once

#include "model/ComponentType.h"

#include <memory>
#include <span>

class CComponentBase;
class CEditCanvas;

// What a component kind is, as the program knows it without windows, painters or the publisher: one row
// per type code, in code order (ComponentKindTable.cpp). Code that asks what a kind does reads its row; the
// kind's own class keeps its own behaviour. The rows stand in a source of their own, the one that includes
// every kind's class, so that the kinds' own files may read the table without a circle of includes.
//
// The layers above keep a row of their own for each kind, keyed by the same code, for what needs their
// types: how its picture is painted (editor/CanvasComponentPainter.cpp), its window and context menu
// (editor/ui/ComponentWindowFactory.cpp) and its published piece (publish/PublishedKindTable.cpp). Each
// layer's tests fail while a kind lacks its row there. A new kind is its own class and one row in each.
struct CComponentKind
{
    // What the kind is and how the canvas and the editing commands treat it.
    enum Trait : unsigned {
        kCanvasWindow = 1u << 0,    // has a window on the canvas while its screen is shown
        kQuestionPanel = 1u << 1,   // one of the six questions shown as a panel of fields, alone on its screen
        kScreenQuestion = 1u << 2,  // what Edit question edits on a question screen (its dialog: ScreenCommands)
        kPastable = 1u << 3,        // Paste puts a copy on the current screen
        kTopicButton = 1u << 4,     // a menu's topic button: counted in drawing order, its window keeps its clicks
        kKeepsAspect = 1u << 5,     // dragging a corner keeps its width to height
        kKeepsSize = 1u << 6,       // the Properties dialog moves it and leaves its size
        kNotStored = 1u << 7,       // never written: a loader reads its type code alone
        kMainListOnly = 1u << 8,    // stored on main-list screens only
        kEditingWindow = 1u << 10,  // its window edits text while the component is selected, with a caret
    };

    // The tracker the canvas shows around the selected component.
    enum class Tracker {
        rect,      // hatched border with handles: moved and resized
        moveOnly,  // hatched border only: moved, never resized
        line,      // the line tracker on its two end points
        none,      // no tracker
    };

    // The Edit commands that act on a selected component of the kind.
    enum Command : unsigned {
        kEditsText = 1u << 0,          // Undo and pasting text work in its text
        kCutCopy = 1u << 1,            // Cut and Copy of the Edit menu
        kMenuLink = 1u << 2,           // Add link of the Tools menu
        kBarLink = 1u << 3,            // Add link of the bar
        kFormatsText = 1u << 4,        // the font, style, list and alignment buttons
        kListsWhileEditing = 1u << 5,  // the list buttons, while its own text is being edited
        kPicture = 1u << 6,            // the picture commands: replace, alternative text, keywords, Ken Burns
        kFillColour = 1u << 7,         // Fill Color
        kLineColour = 1u << 8,         // Line Color and Line Style
        kEditAudio = 1u << 9,          // Edit of a sound
        kEditVideo = 1u << 10,         // Edit of a movie or an embedded video
        kReplaceLinkText = 1u << 11,
        kHtmlText = 1u << 12,          // its text is HTML in an editor of its own: the Edit menu's Undo undoes
                                       // there and Copy copies the words selected there; a held component is
                                       // pasted in preference to text
    };

    using Creator = std::unique_ptr<CComponentBase> (*)(CEditCanvas *parent);

    int type;
    const char *className;  // "CComponentLink"
    const char *name;       // as the author reads it, the accessible name of its window ("Link")
    Creator create;         // null: a code this program does not make
    unsigned traits;
    Tracker tracker;
    unsigned commands;

    bool Has(Trait trait) const { return (traits & trait) != 0; }
    bool Takes(Command command) const { return (commands & command) != 0; }

    // The row of a type code; a row with no name, no creator, no traits and no commands for a code outside
    // 0-24.
    static const CComponentKind &Of(int type);
    static bool Is(int type, Trait trait) { return Of(type).Has(trait); }
    static bool Takes(int type, Command command) { return Of(type).Takes(command); }
    // Every row, in code order.
    static std::span<const CComponentKind> All();
};
