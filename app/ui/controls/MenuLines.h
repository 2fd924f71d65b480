#pragma once

#include "app/CommandTable.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <span>
#include <unordered_map>

class QAction;
class QMenu;
class QObject;

// Menus made from the command table's menu lines: the menu bar's menus, the edit bar's popups, the canvas's
// context menu and the windows' own menus are built here, each window saying only what an entry of its own
// does.
namespace CorvMenuLines {

struct Builder {
    // Adds the entry of a command line to the menu (its text: EntryText).
    std::function<QAction *(QMenu &menu, const CorvCommandTable::MenuLine &line)> entry;
    // A sub-menu the lines opened; may be unset.
    std::function<void(QMenu &sub, const CorvCommandTable::MenuLine &line)> opened;
    // Where the recent files go; unset, a separator stands there.
    std::function<void(QMenu &menu)> recentFiles;
};

// Adds the lines of the given depth to the menu, from the first line on, each sub-menu opening with the
// deeper lines after it; stops before the first line of a lesser depth and returns the number of lines used.
std::size_t Fill(QMenu &menu, std::span<const CorvCommandTable::MenuLine> lines, int depth, const Builder &builder);

// What a window's own entries do, by their numbers, and when they are enabled: the window fills it as it
// builds its menu (Entries).
struct Handlers {
    // The handler of each entry; an entry that has none is greyed.
    std::unordered_map<int, std::function<void()>> run;
    // The window's own rule for an entry that has a handler; unset, every such entry is enabled.
    std::function<bool(int id)> enabled;
    // Whether each entry carries its number as its data.
    bool numbersAsData = true;
};

// The builder of a window's own menu from its lines: each entry with its text (EntryText), enabled by the
// handlers' rule, running its handler (while context lives) when chosen.
Builder Entries(QObject *context, const Handlers &handlers);

// The text of a command line's entry: the line's own title, else its row's menu text, else its tool tip.
QString EntryText(const CorvCommandTable::MenuLine &line);

} // namespace CorvMenuLines
