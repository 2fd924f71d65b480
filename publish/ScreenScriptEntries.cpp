/*
 * Builds the start-up entries of a screen header. Each function appends one quoted script
 * statement, or one shape array, to a CUtf8Text, with ", " in front when the list already holds
 * text. The question kinds append fixed calls on the run-time's objects. The free-form and slider
 * functions also clear and rewrite a separate argues text, which their statements read as
 * o.argues. Table rules and shape arrays are built from the component's colours, widths and
 * bounds; the caller wraps the collected shapes in their own entry.
 */
#include "publish/ScreenScriptEntries.h"

#include "model/ComponentFilledShape.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentLikert.h"
#include "model/ComponentLine.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentTable.h"
#include "platform/Escape.h"
#include "publish/PublishText.h"
#include "publish/RunToHtmlSpan.h"
#include "publish/Utf8Text.h"

#include <QPoint>

namespace CorvScreenEntries {

namespace {

// Any nonzero int becomes the script literal true; only zero gives false.
QString Flag(int flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

// ", " before an entry when the list holds one already.
void Separate(CUtf8Text &list)
{
    if (!list.IsEmpty())
        list += ", ";
}

// Appends a literal entry.
template <std::size_t N>
void AppendEntry(CUtf8Text &list, const char (&entry)[N])
{
    Separate(list);
    list += entry;
}

// The entries of a filled shape: a filled one in the fill colour, then an outline in the outline colour.
void AddFilledShape(CUtf8Text &shapes, const CComponentFilledShape &shape, const char *filledName, const char *name)
{
    const CRect &b = shape.GetBounds();
    // Each array holds kind, colour, line width, left, top, width and height. For example, a box
    // from (10,20) to (110,70) with line width 2 gives ['rect','<colour>',2,10,20,100,50].
    const auto entry = [&](const char *kind, uint32_t colour) {
        Separate(shapes);
        shapes += "['";
        shapes.Append(QLatin1StringView(kind));
        shapes += "','";
        shapes.AppendHtmlColour(colour);
        shapes += "',";
        shapes.AppendDecimal(shape.GetLineWidth());
        shapes += ",";
        shapes.AppendDecimal(b.left);
        shapes += ",";
        shapes.AppendDecimal(b.top);
        shapes += ",";
        shapes.AppendDecimal(b.Width());
        shapes += ",";
        shapes.AppendDecimal(b.Height());
        shapes += "]";
    };
    // The two flags are tested independently, and both arrays carry the same line width, so a
    // filled-only shape still records a width.
    if (shape.IsFilled())
        entry(filledName, shape.GetFillColor());
    if (shape.IsOutlined())
        entry(name, shape.GetOutlineColor());
}

} // namespace

void Append(CUtf8Text &list, const QString &entry)
{
    Separate(list);
    list += entry;
}

void AddCompleteParagraphScript(CUtf8Text &list) { AppendEntry(list, "\"cpObj.question()\""); }

void AddFillBlanksScript(CUtf8Text &list) { AppendEntry(list, "\"fbObj.question()\""); }

void AddFlashQuestionScript(CUtf8Text &list) { AppendEntry(list, "\"kvxObj.swfQ = new CustomObj('swf')\""); }

void AddMatchPairsScript(CUtf8Text &list) { AppendEntry(list, "\"mpObj.question(true)\""); }

void AddMultipleChoiceScript(CUtf8Text &list, const CComponentMultipleChoice &question)
{
    // A true-or-false question always behaves as single-answer.
    if (question.m_trueFalse)
        AppendEntry(list, "\"mcObj.question(true, true)\"");
    else if (question.m_singleAnswer)
        AppendEntry(list, "\"mcObj.question(true)\"");
    else
        AppendEntry(list, "\"mcObj.question(false)\"");
}

void AddPartIdentificationScript(CUtf8Text &list, int targetsToMatch, uint32_t highlightColour)
{
    Separate(list);
    // The colour sits in single quotes because the whole statement is a double-quoted script
    // string; with 3 targets the entry reads "piObj.question(3, '<colour>')".
    list += "\"piObj.question(";
    list.AppendDecimal(targetsToMatch);
    list += ", '";
    list.AppendHtmlColour(highlightColour);
    list += "')\"";
}

void AddFreeFormTextScript(CUtf8Text &list, CUtf8Text &argues, const CComponentFreeFormText &question)
{
    // Clearing first leaves argues holding only this question's object. The question id sits
    // inside '...', so it is escaped for a single-quoted script string.
    argues.Clear();
    argues += QStringLiteral("\"argues\": {\n\"num\": %1,\n\"rec\": %2,\n\"lim\": %3,\n\"ev\": %4,\n\"whole\": %5,\n"
                            "\"caseSen\": %6,\n\"mem\": %7,\n\"prnt\": %8,\n\"qnum\": '")
                 .arg(question.m_numberToMatch)
                 .arg(Flag(question.m_storeResponse))
                 .arg(question.m_maxCharacters)
                 .arg(Flag(question.m_evaluate), Flag(question.m_wholeWords), Flag(question.m_caseSensitive),
                      Flag(question.m_rememberResponse), Flag(question.m_showPrintButton)) +
             CorvEscape::ScriptSingleQuoted(question.m_questionId) +
             QStringLiteral("',\n\"eml\": %1\n},\n").arg(Flag(question.m_emailResponse));
    // The four statements go in through one Append, so they share one ", " separator and are
    // joined among themselves by bare commas; they read the argues fields written just above.
    Append(list, QStringLiteral(
                     "\"o.argues.obj = document.getElementById('optionFT')\","
                     "\"kvxObj.ftQ = new ftObj(o.argues.obj,o.argues.num,o.argues.rec,o.argues.lim,o.argues.ev,"
                     "o.argues.whole,o.argues.caseSen,o.argues.mem,o.argues.prnt,o.argues.qnum);\","
                     "\"kvxObj.ftQ.email = o.argues.eml || false\","
                     "\"kvxObj.ftQ.tableName = kvxPrefs.table2 || 'Table2'\""));
}

void AddSliderScript(CUtf8Text &list, CUtf8Text &argues, CComponentLikert &slider)
{
    // A scale of words runs over word positions, never decimals.
    const bool numbers = slider.m_useNumbers != 0;
    // Snapping only counts on a numeric scale. Decimals is zero on a word scale or when snapping,
    // and is otherwise the slider's own count, which PrintfFixed receives for start, end and
    // tolerance.
    const bool snap = numbers && slider.GetSnap() != 0;
    const int decimals = numbers && !snap ? slider.GetDecimalPlaces() : 0;
    // On a word scale every value is printed as zero, whatever the slider stores.
    const auto value = [&](float v) { return PrintfFixed(numbers ? v : 0.0f, decimals); };
    QString words;
    slider.BuildWordsJsArray(words);
    argues.Clear();
    argues += QStringLiteral("\"argues\": {\n\t\"start\": %1,\n\t\"end\" : %2,\n\t\"range\" : %3,\n\t\"labels\" : [\"")
                 .arg(value(slider.GetStartValue()), value(slider.GetEndValue()), value(slider.GetTolerance())) +
             CorvEscape::ScriptLiteral(slider.GetStartLabel()) + QStringLiteral("\", \"") +
             CorvEscape::ScriptLiteral(slider.GetEndLabel()) + QStringLiteral("\"],\n\t\"words\" : ") + words +
             QStringLiteral(",\n\t\"numMarkers\" : %1\n},\n").arg(slider.GetMarkers());
    // The first arg call fills %1 to %5 and the second fills %6. Note %6 takes GetDecimalPlaces
    // directly, not the adjusted decimals above. The trailing comma lets the following string join
    // as further separate entries.
    Append(list, QStringLiteral("\"kvxObj.sliderQ = new srObj(%1,%2,%3,%4,%5,%6)\",")
                         .arg(Flag(slider.GetEvaluate()), Flag(slider.IsHorizontal()), Flag(slider.m_showValue),
                              Flag(slider.m_showFill), Flag(snap))
                         .arg(slider.GetDecimalPlaces()) +
                     QStringLiteral("\"kvxObj.sliderQ.start = o.argues.start\",\"kvxObj.sliderQ.end = o.argues.end\","
                                    "\"kvxObj.sliderQ.range = o.argues.range\",\"kvxObj.sliderQ.labels = o.argues.labels\","
                                    "\"kvxObj.sliderQ.words = o.argues.words\","
                                    "\"kvxObj.sliderQ.numMarkers = o.argues.numMarkers\",\"kvxObj.sliderQ.init()\""));
}

void AddTableRules(CUtf8Text &list, const CComponentTable &table, int number)
{
    const int padding = table.GetCellPadding();
    const bool oldStyle = table.GetOldStyleBorders() != 0;
    const bool colours = table.GetSetColours() != 0;
    // "\"kvx.addTableRule('.table<n><part>', '" opens each rule.
    const auto open = [&](const char *part) {
        list += "\"kvx.addTableRule('.table";
        list.AppendDecimal(number);
        list.Append(QLatin1StringView(part));
        list += "', '";
    };
    // One separator goes before the whole group. The rules inside it are joined by "," alone, and
    // each ends with its index in the group, counting from 0.
    Separate(list);
    // Old-style borders write no border rules; set colours add a table background and a header
    // rule. So the four cases give three, two, three and two rules.
    if (oldStyle && colours) {
        open("");
        list += "position: absolute; background-color: ";
        list.AppendHtmlColour(table.GetTableBackground());
        list += ";', 0)\",";
        open(" th");
        list += "background-color: ";
        list.AppendHtmlColour(table.GetHeaderBackground());
        list += ";', 1)\",";
        open(" td");
        list += "padding: ";
        list.AppendDecimal(padding);
        list += "px;', 2)\"";
    } else if (oldStyle) {
        open("");
        list += "position: absolute;', 0)\",";
        open(" td");
        list += "padding: ";
        list.AppendDecimal(padding);
        list += "px;', 1)\"";
    } else if (colours) {
        // The table's own border width and colour, shared by the table rule and the header rule.
        const auto border = [&] {
            list.AppendDecimal(table.GetBorderWidth());
            list += "px solid ";
            list.AppendHtmlColour(table.GetTableBorderColour());
        };
        open("");
        list += "position: absolute; border-collapse: collapse; border:";
        border();
        list += "; background-color: ";
        list.AppendHtmlColour(table.GetTableBackground());
        list += ";', 0)\",";
        open(" th");
        list += "background-color: ";
        list.AppendHtmlColour(table.GetHeaderBackground());
        list += "; border:";
        border();
        list += "; padding:";
        list.AppendDecimal(padding);
        list += "px;', 1)\",";
        open(" td");
        list += "border:";
        // Cells use their own thickness and colour, not the table border's.
        list.AppendDecimal(table.GetCellBorderThickness());
        list += "px solid ";
        list.AppendHtmlColour(table.GetCellBorderColour());
        list += "; padding:";
        list.AppendDecimal(padding);
        list += "px;', 2)\"";
    } else {
        open("");
        list += "position: absolute; border-collapse: collapse; border: ";
        list.AppendDecimal(table.GetBorderWidth());
        list += "px solid #000000;', 0)\",";
        open(" td");
        list += "border: ";
        list.AppendDecimal(table.GetCellBorderThickness());
        list += "px solid #000000; padding: ";
        list.AppendDecimal(padding);
        list += "px;', 1)\"";
    }
}

void AddRectangleShape(CUtf8Text &shapes, const CComponentFilledShape &rectangle)
{
    AddFilledShape(shapes, rectangle, "filled rect", "rect");
}

void AddEllipseShape(CUtf8Text &shapes, const CComponentFilledShape &ellipse)
{
    AddFilledShape(shapes, ellipse, "filled ellipse", "ellipse");
}

void AddLineShape(CUtf8Text &shapes, const CComponentLine &line)
{
    QPoint p1, p2;
    // A line array carries its two end points instead of bounds: kind, colour, width, x1, y1, x2,
    // y2.
    line.GetPoints(p1, p2);
    Separate(shapes);
    shapes += "['line','";
    shapes.AppendHtmlColour(line.GetColor());
    shapes += "',";
    shapes.AppendDecimal(line.GetWidth());
    // For example, a line of width 1 from (5,5) to (50,30) ends as ,1,5,5,50,30].
    for (const int value : {p1.x(), p1.y(), p2.x(), p2.y()}) {
        shapes += ",";
        shapes.AppendDecimal(value);
    }
    shapes += "]";
}

} // namespace CorvScreenEntries
