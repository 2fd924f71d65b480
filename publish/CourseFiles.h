#pragma once

#include <QHash>
#include <QString>

class CComponentTopicButton;
class CCorvessaDoc;

// The project's files that a published course names. The publish copies whole folders of the project into
// the course ("Images/Resized", "Images/MM" and "Images/M" into its images, "Sounds" and "Movies" into its
// media, ...), and files that earlier saves left there and that nothing names any more (a clip a save moved
// to "_2", a replaced logo, the twin of a name in another case, a large button's render after the menu went
// to a list) meet the named ones in one folder. What a page, the style sheet, the menu or the run-time names
// must be the file its component holds now: these tell which file that is.
namespace CorvCourseFiles {

// Each file of the course's content folder that a screen, the menu or the course page names and that the
// publish copies from the project, by its name there in lower case ("images/pic.png", "media/intro.rm",
// "media/questions/quiz.swf", "images/questions/partsl0.png"), with the file its holder names now. The file
// may be missing (then the course is to lack it rather than take another of its name).
QHash<QString, QString> NamedProjectFiles(const CCorvessaDoc &doc);

// The picture a topic button shows in the published menu: the render of the button's own picture that its
// last save wrote; "" when the button has no picture of its own to render, or its render is not there.
// position is the button's place among its menu's buttons: a button never saved takes the render of its
// kind at that place, when the project holds one.
QString TopicButtonPicture(const CCorvessaDoc &doc, const CComponentTopicButton &button, int position);

// The file the course's background picture is copied from: the file the setting names, else the copy that
// saving the project keeps of it; "" when the setting names none or neither is there.
QString BackgroundSource(const CCorvessaDoc &doc);

// The project's copy of the logo, which the course's images get; "" when the setting names none or the copy
// is not there.
QString LogoSource(const CCorvessaDoc &doc);

// The pictures of the course settings that the course is to show and that are not there, so that it goes
// without them: the background picture as the setting names it (while the course uses its own background),
// and the logo's copy in the project. "" when the picture is there or none is set.
QString MissingBackground(const CCorvessaDoc &doc);
QString MissingLogo(const CCorvessaDoc &doc);

} // namespace CorvCourseFiles
