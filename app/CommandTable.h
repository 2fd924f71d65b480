#pragma once

#include "app/UiState.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class CCorvPage;

// Every command of the main frame's menus and bars as data, one row each: its menu text, its tip ("status
// text\ntool tip"), its keys, the rules that enable and tick it over a CUiState, and who carries it out. The
// frame builds its actions and menus from here and asks nobody else whether a command is enabled; the rules
// need no window. Who carries a command out registers its handler here by the command's number when it is
// made (Registrations), so that from a row a reader reaches the handler in one step (HandlerOf). The menus,
// the edit bar's popups, the canvas's context menu and the windows' own menus are tables of menu lines beside
// the rows; a window's own entry is carried out by the handler the window keeps for its number
// (CorvMenuLines::Handlers).
//
// A new command is its number (CommandIds.h), its row and its line in a menu table here (or its place in a
// bar's button list, MainFrame.cpp), and its handler registered by the owner its row names: the frame's
// RegisterCommands, the application's, or the Edit window's (EditFrmVw.cpp, or the module of its commands
// that the Edit window registers). The command walk (tests/app/ui/CommandWalkTest.cpp) then wants an entry
// that presses it.
namespace CorvCommandTable {

// When a command is enabled: the one rule of the command, over the state of the program and of the Edit
// window (CUiState).
enum class Rule {
    none,             // no rule written: never enabled
    always,
    otherView,        // a view command (mode bar, Windows menu): its view is not the visible one
    editCurrent,      // the Edit window is the visible view
    undo,             // Edit current, a text box or HTML editor selected that can undo
    cutCopy,          // Edit current, a text box, HTML editor, image, video or audio selected
    paste,            // Edit current, a current screen, and a text selection or a held component
    find,             // Edit current and the course has screens
    screenAllowed,    // Edit current and the Edit window can add a screen there
    newDocument,      // Edit current and no import pending
    questionAllowed,  // Edit current and a current container, content or question screen
    editOrdinary,     // Edit current and an ordinary screen
    flashVideo,       // Edit current and a current screen that is neither a container nor a remediation
    menuLink,         // Edit current, an ordinary screen, a text box or picture selected
    picture,          // Edit current, an ordinary screen, a picture selected
    noAssessment,     // the outline holds no assessment folder, container or screen
    noPopupsFolder,
    noGlossaryFolder,
    editScreen,       // Edit current, a current screen and the course has screens
    remediation,      // the current screen is a remediation
    questionScreen,   // a current container, content or question screen
    questionPage,     // the current screen is a question screen
    ordinary,         // an ordinary screen (not a container, popups, remediation or glossary screen)
    barLink,          // an ordinary screen, a text box, table or picture selected
    textSelection,    // a current screen, a text box or table selected
    listSelection,    // a current screen, a text box or table selected, or an HTML text box being edited
    filledShape,      // an ordinary screen, an ellipse or a rectangle selected
    outlinedShape,    // an ordinary screen, an ellipse, a line or a rectangle selected
    editWindowShown,  // the Edit window is on the screen
};

// Who carries a command out: the owner whose registration the row's number must find.
enum class Handler {
    none,
    frame,       // the main frame: its bars, the View toggles, the clipboard keys, spelling, help
    application, // the application: projects, publishing, preferences, the four views
    editWindow,  // the Edit window, whichever view is visible; its rule is asked before it runs
    fontBox,     // the frame's font box, which hands the face or size chosen to the Edit window
    canvas,      // the canvas: its own menu's Paste (no row names it)
};

// When a command shows ticked.
enum class Check {
    none,
    framework,
    previewUsingHtm,
    standardResolution,
    sorter,
    background, // while shown and the Edit window is visible
    grid,
    language,   // the dictionary language is this command
    lineTool,
    rectangleTool,
    circleTool,
};

struct Command {
    int id;
    const char *text;  // menu text with its "&"; null for a button only
    const char *tip;   // "status text\ntool tip"
    const char *keys;  // portable key texts, "; " between them, the first shown in the menu
    Rule enabled;
    Check checked;
    Handler by;
};

// One line of a menu: a command, a separator (id 0, no title) or a sub-menu opening (title, id 0) closed by
// a line of depth one less; the recent files stand at the line of id kRecentFilesLine. A command's entry
// shows its row's text, or the line's title when it has one (the canvas's entries, which have no row).
struct MenuLine {
    int depth;
    int id;
    const char *title;
};
constexpr int kRecentFilesLine = -1;

// A popup menu of the edit bar, opened by the button of its command; its lines start at depth 0.
struct PopupMenu {
    int command;
    const char *name; // the menu's object name
    std::span<const MenuLine> lines;
};

std::span<const Command> Commands();
const Command *Find(int commandId);
bool IsEnabled(const Command &command, const CUiState &state);
bool IsChecked(const Command &command, const CUiState &state);
// The menu bar, menu by menu (depth 0 lines are the menus' titles).
std::span<const MenuLine> MenuBar();
// The edit bar's popup menu of the command (new screens, questions, media, graphics); null for any other.
const PopupMenu *BarPopup(int commandId);
// The canvas's context menu (CorvCommand::CanvasMenu entries, each line with its text; depth 0 in the menu).
std::span<const MenuLine> CanvasContextMenu();
// The windows' own menus, each line with its text (depth 0); each window greys and carries out its entries
// itself. The in-place menu of a text box (and of an HTML text box, which greys most of it), of a table's
// cell, and of the outline's items and the thumbnails.
std::span<const MenuLine> TextboxContextMenu();
std::span<const MenuLine> TableCellContextMenu();
std::span<const MenuLine> ScreenListContextMenu();
// The context menus of the components' windows, one for each kind that has one: Cut, Copy and Paste, the
// kind's own entries, Bring to top and Send to back, Properties, as far as the kind has them.
enum class ComponentMenuKind { audio, question, ellipse, picture, rectangle, video, topic, link };
std::span<const MenuLine> ComponentContextMenu(ComponentMenuKind kind);
// The canvas's own rule for its menu: the entries greyed for the screen shown (null: none), an empty
// component clipboard and the document's import still to come. Cut and Copy are always greyed.
std::vector<int> CanvasMenuGreyed(const CCorvPage *screen, bool clipboardEmpty, bool importPending);

// A page type on which components are placed: not a container, popups-only, remediation or glossary screen.
bool IsOrdinaryScreenType(int pageType);

// What Undo, Cut, Copy and Paste do with the Edit window's selection. Nothing unless the Edit window is
// the visible view: elsewhere a focused text field handles the standard keys itself, and a component still
// selected in the hidden Edit window is never touched.
enum class ClipboardAction {
    none,
    undoText,          // undo in the selected text box
    undoHtml,          // undo in the selected HTML editor's own text
    cutComponent,
    copyComponent,
    copySelectedText,  // the HTML editor's selected text
    pasteText,         // clipboard text into the selected text box or HTML editor
    pasteComponent,    // the held component onto the current screen
};
ClipboardAction Dispatch(int commandId, const CUiState &state);

// ---- Handlers ----

// What carries a command out, given the number it was reached by.
using Runner = std::function<void(int commandId)>;

// The handlers one owner registered with the table, by command number; they stand in it while this object
// lives, so the owner keeps it as a member and its handlers leave with it. A number of the table is
// registered by the owner its row names; the numbers no row has (the canvas's and the components' own
// menus, the Publish window's buttons, the views' aliases) by whoever carries them out. The registration
// made last of a number stands in front of those before it until it leaves (a stand-in Edit window).
class Registrations
{
public:
    explicit Registrations(Handler owner) : m_owner(owner) {}
    ~Registrations();
    Registrations(const Registrations &) = delete;
    Registrations &operator=(const Registrations &) = delete;

    Handler Owner() const { return m_owner; }
    void Add(int commandId, Runner run);
    // One handler for several numbers of one command (its menu entry, its button, the canvas's entry).
    void Add(std::initializer_list<int> commandIds, const Runner &run);
    // Runs this owner's own handler of the number; false when it registered none.
    bool Run(int commandId) const;

private:
    Handler m_owner;
};

// The handler in front for a number: its owner and what it runs.
struct Registered {
    const Registrations *registrations;
    Handler owner;
    Runner run;
};
// Null when nobody registered the number. The pointer lasts until the next registration or removal.
const Registered *HandlerOf(int commandId);

} // namespace CorvCommandTable
