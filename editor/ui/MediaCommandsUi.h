#pragma once

#include "app/CommandIds.h"
#include "app/CommandTable.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class CComponentBase;
class CComponentCanvas;
class CCorvessaDoc;
class QWidget;

// The editing commands the media windows' context menus send to the Edit window: Edit of a sound, of a movie
// or an embedded video, Replace Link Text and a topic button's picture from a file or from the graphics
// library. Each acts on the canvas's selected component.
namespace MediaCommandsUi {

enum Command : int {
    EditAudio = CorvCommand::ComponentMenu::EditAudio,
    EditVideo = CorvCommand::ComponentMenu::EditVideo,
    ReplaceTopicFromFile = CorvCommand::ComponentMenu::ReplaceTopicFromFile,
    ReplaceTopicFromLibrary = CorvCommand::ComponentMenu::ReplaceTopicFromLibrary,
    ReplaceLinkText = CorvCommand::ComponentMenu::ReplaceLinkText,
};

// Where the large topic buttons find their screens' thumbnails by index (the Edit window's thumbnail
// list); unset, such a button shows no picture.
void SetListPictureSource(std::function<QImage(int index)> source);
const std::function<QImage(int index)> &ListPictureSource();

// The choosers the topic commands open. The file chooser is the desktop's file picker when unset; the
// library chooser gives the chosen picture's file name, and while it is unset "Replace graphic from
// library..." is greyed.
struct Pickers {
    std::function<QString(QWidget *parent)> pictureFile;
    std::function<std::optional<QString>(QWidget *parent)> libraryPicture;
};
Pickers &GetPickers();

// Whether the number is one of these commands.
bool IsMediaCommand(int command);
// Whether the command can run on the component; false for any other number.
bool CanRun(int command, const CComponentBase &component);
// Whether the command can run on the selected component.
bool IsEnabled(int command, const CComponentCanvas &canvas);
// Registers the commands' handlers with the Edit window's registrations. Each runs its dialog for the
// component selected on the canvas given at the time and applies it (the document is marked modified when
// something changed), then ran; nothing runs without a canvas or while the command cannot run there.
void Register(CorvCommandTable::Registrations &into, const std::function<CComponentCanvas *()> &canvas,
              CCorvessaDoc &doc, const std::function<QWidget *()> &parent, const std::function<void()> &ran);

} // namespace MediaCommandsUi
