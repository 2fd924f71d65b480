#pragma once

#include <QString>
#include <QStringList>

class COutlineTree;

// HTML text boxes are not part of a published course: the message that closes a publish names the screens
// that hold them, so that the author does not learn of it from a learner.
namespace CorvHtmlBoxNotice {

// The screens of the course that hold an HTML text box, in the outline's order, each as its label and title.
QStringList Screens(const COutlineTree *tree);

// How many screens the closing message names; the others are counted.
constexpr int kScreensNamed = 10;

// What the closing message ends with: "" when no screen holds an HTML text box, else a paragraph (led by a
// blank line) that names the first screens, one a line, and counts the rest ("and 490 more"), so that the
// message stays short however many screens hold one.
QString Text(const COutlineTree *tree);

} // namespace CorvHtmlBoxNotice
