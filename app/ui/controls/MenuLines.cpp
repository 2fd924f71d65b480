/*
 * Turns a flat run of menu lines, each with a depth, into nested Qt menus, and makes the default
 * entry builder that wires each command number to a window's handler. Fill consumes lines in order
 * and recurses for each sub-menu. The count the recursion returns moves the caller past the lines
 * the sub-menu used.
 */
#include "app/ui/controls/MenuLines.h"

#include <QAction>
#include <QMenu>

namespace CorvMenuLines {

std::size_t Fill(QMenu &menu, std::span<const CorvCommandTable::MenuLine> lines, int depth, const Builder &builder)
{
    std::size_t used = 0;
    // For example, depths 0, 1, 1, 0 filled at depth 0: the first line opens a sub-menu, the
    // recursion takes the two depth-1 lines and returns 2, used becomes 3, and the loop goes on
    // with the last line.
    while (used < lines.size() && lines[used].depth >= depth) {
        const CorvCommandTable::MenuLine &line = lines[used++];
        if (line.id == 0 && line.title) {
            QMenu *sub = menu.addMenu(QString::fromLatin1(line.title));
            if (builder.opened)
                builder.opened(*sub, line);
            used += Fill(*sub, lines.subspan(used), depth + 1, builder);
        } else if (line.id == CorvCommandTable::kRecentFilesLine && builder.recentFiles) {
            builder.recentFiles(menu);
        } else if (line.id <= 0) {
            menu.addSeparator();
        } else {
            builder.entry(menu, line);
        }
    }
    return used;
}

Builder Entries(QObject *context, const Handlers &handlers)
{
    Builder builder;
    builder.entry = [context, &handlers](QMenu &menu, const CorvCommandTable::MenuLine &line) {
        QAction *action = menu.addAction(EntryText(line));
        const int id = line.id;
        if (handlers.numbersAsData)
            action->setData(id);
        const auto found = handlers.run.find(id);
        // An entry whose number has no handler is greyed, whatever the enabled rule says.
        if (found == handlers.run.end()) {
            action->setEnabled(false);
            return action;
        }
        action->setEnabled(!handlers.enabled || handlers.enabled(id));
        QObject::connect(action, &QAction::triggered, context, found->second);
        return action;
    };
    return builder;
}

QString EntryText(const CorvCommandTable::MenuLine &line)
{
    if (line.title)
        return QString::fromLatin1(line.title);
    const CorvCommandTable::Command *command = CorvCommandTable::Find(line.id);
    if (!command)
        return {};
    if (command->text)
        return QString::fromLatin1(command->text);
    const QString tip = QString::fromLatin1(command->tip);
    // The text after the tip's first line break is used. With no break, indexOf gives -1 and the
    // whole tip is used.
    return tip.mid(tip.indexOf(u'\n') + 1);
}

} // namespace CorvMenuLines
