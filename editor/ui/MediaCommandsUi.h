#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class CComponentCanvas;
class CCorvessaDoc;
class QWidget;

// The editing commands the media windows' context menus send to the Edit window: Edit of a sound (32811),
// of a movie or an embedded video (32814), Replace Link Text (32892) and a topic button's picture from a
// file (32884) or from the graphics library (32885). Each acts on the canvas's selected component.
namespace MediaCommandsUi {

enum Command : int {
    EditAudio = 32811,
    EditVideo = 32814,
    ReplaceTopicFromFile = 32884,
    ReplaceTopicFromLibrary = 32885,
    ReplaceLinkText = 32892,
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

bool Handles(int command);
// Whether the command can run on the selected component.
bool IsEnabled(int command, const CComponentCanvas &canvas);
// Runs the command's dialog for the selected component and applies it; the document is marked modified
// when something changed. False when the command is not one of these or nothing is selected for it.
bool Run(int command, CComponentCanvas &canvas, CCorvessaDoc &doc, QWidget *parent);

} // namespace MediaCommandsUi
