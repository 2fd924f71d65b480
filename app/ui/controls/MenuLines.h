#pragma once

#include "app/CommandTable.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <span>

class QAction;
class QMenu;

// Menus made from the command table's menu lines: the menu bar's menus, the edit bar's popups and the
// canvas's context menu are built here, each window saying only what an entry of its own does.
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

// The text of a command line's entry: the line's own title, else its row's menu text, else its tool tip.
QString EntryText(const CorvCommandTable::MenuLine &line);

} // namespace CorvMenuLines
