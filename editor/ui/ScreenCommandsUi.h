#pragma once

#include "app/CommandTable.h"
#include "editor/ScreenCommands.h"
#include "model/ComponentRemediation.h"

#include <functional>
#include <optional>

class CCorvessaDoc;
class QWidget;

// The dialogs of the Edit window's screen commands: each opens modally over the parent with the course's
// right-to-left setting and its messages going to the document's prompt.
namespace ScreenCommandsUi {

// Registers the nine question commands with the Edit window's registrations, each kind under the numbers
// it is reached by (the Insert menu's, the canvas's menu's and, for the five kinds that have them, the Edit
// window's own): each inserts its kind of question screen through the screen commands.
void RegisterQuestions(CorvCommandTable::Registrations &into, CScreenCommands &commands);

CScreenCommands::Dialogs MakeDialogs(QWidget *parent, CCorvessaDoc &doc);
// The remediation dialog for the controller's hook: a new remediation (nothing counted yet, no pass mark)
// opens with the dialog's own defaults.
std::function<bool(SRemediationValues &)> RemediationDialog(QWidget *parent, CCorvessaDoc &doc);

} // namespace ScreenCommandsUi
