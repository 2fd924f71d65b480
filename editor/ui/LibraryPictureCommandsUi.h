#pragma once

#include "app/CommandIds.h"
#include "app/CommandTable.h"

#include <functional>

class CEditCommandContext;

// The Edit window's commands that take a picture from the graphics library: "Add graphic from library..."
// (the Tools menu's, or the canvas's own menu) puts a new picture on the current screen; "Replace graphic
// from library..." (the Tools menu's, or the picture's own context menu) gives the selected picture another.
namespace LibraryPictureCommandsUi {

// The picture's context-menu command.
constexpr int kReplaceImageFromLibrary = CorvCommand::ComponentMenu::ReplaceFromLibrary;

// Registers the commands' handlers (the menus' and the canvas's numbers of each) with the Edit window's
// registrations; done runs after each. Their rules are the command table's.
void Register(CorvCommandTable::Registrations &into, CEditCommandContext &view, const std::function<void()> &done);

} // namespace LibraryPictureCommandsUi
