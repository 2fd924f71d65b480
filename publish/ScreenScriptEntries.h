#pragma once

#include <QString>

#include <cstdint>

class CComponentFilledShape;
class CComponentFreeFormText;
class CComponentLikert;
class CComponentLine;
class CComponentMultipleChoice;
class CComponentTable;
class CUtf8Text;

// The start-up entries a screen file's header lists under "scriptstorun": each a script statement (or a few
// separated by ",") written as a script string literal, appended in the order of the screen's components
// with ", " between entries, as UTF-8. The free-form question and the slider also set the header's "argues" object,
// which their statements read as o.argues; with both on a screen the later one's stays.
namespace CorvScreenEntries {

// Appends entry to the list, after ", " when the list is not empty.
void Append(CUtf8Text &list, const QString &entry);

void AddCompleteParagraphScript(CUtf8Text &list);
void AddFillBlanksScript(CUtf8Text &list);
void AddFlashQuestionScript(CUtf8Text &list);
void AddMatchPairsScript(CUtf8Text &list);
void AddMultipleChoiceScript(CUtf8Text &list, const CComponentMultipleChoice &question);
// The number of targets the student must match and the COLORREF that highlights a found one.
void AddPartIdentificationScript(CUtf8Text &list, int targetsToMatch, uint32_t highlightColour);
void AddFreeFormTextScript(CUtf8Text &list, CUtf8Text &argues, const CComponentFreeFormText &question);
// Reads the slider's words array, which trims a single word in the component.
void AddSliderScript(CUtf8Text &list, CUtf8Text &argues, CComponentLikert &slider);
// The style rules of the class "table<number>" that the table's markup carries.
void AddTableRules(CUtf8Text &list, const CComponentTable &table, int number);

// The entries of one shape for the "kvx.drawShapes" entry, appended to shapes after ", " when it is not
// empty: a filled and an outlined one for a rectangle or ellipse that is both (filled first), none for
// one that is neither.
void AddRectangleShape(CUtf8Text &shapes, const CComponentFilledShape &rectangle);
void AddEllipseShape(CUtf8Text &shapes, const CComponentFilledShape &ellipse);
void AddLineShape(CUtf8Text &shapes, const CComponentLine &line);

} // namespace CorvScreenEntries
