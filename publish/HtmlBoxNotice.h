#pragma once

#include <QString>
#include <QStringList>

class COutlineTree;

// HTML text boxes are not part of a published course: the message that closes a publish names the screens
// that hold them, so that the author does not learn of it from a learner.
namespace CorvHtmlBoxNotice {

// The screens of the course that hold an HTML text box, in the outline's order, each as its label and title.
QStringList Screens(const COutlineTree *tree);

// What the closing message ends with: "" when no screen holds an HTML text box, else a paragraph (led by a
// blank line) that names each screen.
QString Text(const COutlineTree *tree);

} // namespace CorvHtmlBoxNotice
