/*
 * Checks the script entries that CorvScreenEntries writers add to a screen's script list and to
 * its "argues" settings block, comparing the exact text the run-time reads. Each writer appends to
 * a CUtf8Text that the test turns back into a QString. The Entries helper seeds the list with a
 * start text, so a test can see whether a writer adds a separator before its entry. The slider and
 * free-form writers fill two texts at once: the statement list and the argues block those
 * statements read from.
 */
#include "ScreenTestSupport.h"

#include "model/ComponentEllipse.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentLikert.h"
#include "model/ComponentLine.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentRectangle.h"
#include "model/ComponentTable.h"
#include "publish/ScreenScriptEntries.h"
#include "publish/Utf8Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ScreenTest;
namespace E = CorvScreenEntries;

namespace {

// The statements that follow the srObj construction in every slider's list; each copies one field
// of the argues block into the slider object before init() runs.
const QString kSliderRest = QStringLiteral(
    "\"kvxObj.sliderQ.start = o.argues.start\",\"kvxObj.sliderQ.end = o.argues.end\","
    "\"kvxObj.sliderQ.range = o.argues.range\",\"kvxObj.sliderQ.labels = o.argues.labels\","
    "\"kvxObj.sliderQ.words = o.argues.words\",\"kvxObj.sliderQ.numMarkers = o.argues.numMarkers\","
    "\"kvxObj.sliderQ.init()\"");

struct SliderOut {
    QString list, argues;
};

// Fresh texts on each call, so each result holds only this slider's entries, unlike the free-form
// test, which reuses its texts.
SliderOut Slider(CComponentLikert &slider)
{
    CUtf8Text list, argues;
    E::AddSliderScript(list, argues, slider);
    return {list.ToString(), argues.ToString()};
}

// The entries a writer appends to a list that starts as start.
template <class Add>
QString Entries(Add add, const QString &start = QString())
{
    // The start text comes first, so a writer that adds ", " before its entry shows it:
    // "\"before\"" becomes "\"before\", \"mcObj.question(false)\"".
    CUtf8Text list;
    list += start;
    add(list);
    return list.ToString();
}

} // namespace

// Guards the question object a multiple-choice screen starts: a true-or-false question must behave as
// single-answer whatever its flag says.
TEST(ScreenScriptEntries, MultipleChoice)
{
    struct Case {
        int trueFalse, singleAnswer;
        const char *entry;
    };
    // With trueFalse set, the entry is question(true, true) whatever singleAnswer holds; otherwise
    // singleAnswer alone picks the argument.
    const Case cases[] = {{1, 0, "\"mcObj.question(true, true)\""},
                          {1, 1, "\"mcObj.question(true, true)\""},
                          {0, 1, "\"mcObj.question(true)\""},
                          {0, 0, "\"mcObj.question(false)\""}};
    for (const Case &c : cases) {
        CComponentMultipleChoice question;
        question.m_trueFalse = c.trueFalse;
        question.m_singleAnswer = c.singleAnswer;
        const QString list =
            Entries([&](CUtf8Text &l) { E::AddMultipleChoiceScript(l, question); }, QStringLiteral("\"before\""));
        EXPECT_EQ(list, QStringLiteral("\"before\", ") + QLatin1String(c.entry)) << c.trueFalse << c.singleAnswer;
    }
}

// Guards the slider's settings: decimals only on an unsnapped number scale, zeros on a word scale, and the
// labels kept inside their strings.
TEST(ScreenScriptEntries, Slider)
{
    // Start 1, end 5 and tolerance 0.5 with two decimals and no snap print as 1.00, 5.00 and 0.50;
    // the label's double quotes come out escaped with backslashes.
    CComponentLikert slider;
    slider.SetStartValue(1.0f);
    slider.SetEndValue(5.0f);
    slider.SetTolerance(0.5f);
    slider.SetDecimalPlaces(2);
    slider.SetSnap(0);
    slider.SetStartLabel(QStringLiteral("Never \"ever\""));
    slider.SetEndLabel(QStringLiteral("Daily"));
    SliderOut out = Slider(slider);
    EXPECT_EQ(out.argues, "\"argues\": {\n\t\"start\": 1.00,\n\t\"end\" : 5.00,\n\t\"range\" : 0.50,\n"
                          "\t\"labels\" : [\"Never \\\"ever\\\"\", \"Daily\"],\n\t\"words\" : [],\n\t\"numMarkers\" : 10\n},\n");
    EXPECT_EQ(out.list, "\"kvxObj.sliderQ = new srObj(true,true,true,true,false,2)\"," + kSliderRest);

    // Snapping prints whole numbers, so range 0.5 shows as 0; turning snap off again brings back
    // "0.00".
    slider.SetStartValue(0.0f);
    slider.SetSnap(1);
    out = Slider(slider);
    EXPECT_TRUE(out.argues.startsWith("\"argues\": {\n\t\"start\": 0,\n\t\"end\" : 5,\n\t\"range\" : 0,"))
        << "snapping: " << out.argues.toStdString();
    EXPECT_TRUE(out.list.startsWith("\"kvxObj.sliderQ = new srObj(true,true,true,true,true,2)\""));
    slider.SetSnap(0);
    EXPECT_TRUE(Slider(slider).argues.contains("\"start\": 0.00,")) << "two decimals";

    // On a word scale start, end and range print as 0, the words split on ';' into a string array,
    // and the fifth srObj argument stays false although snap is on.
    slider.SetUseNumbers(0);
    slider.SetSnap(1);
    slider.SetWords(QStringLiteral("low;mid;high"));
    out = Slider(slider);
    EXPECT_TRUE(out.argues.startsWith("\"argues\": {\n\t\"start\": 0,\n\t\"end\" : 0,\n\t\"range\" : 0,")) << "words";
    EXPECT_TRUE(out.argues.contains("\"words\" : [\"low\",\"mid\",\"high\"],"));
    EXPECT_TRUE(out.list.startsWith("\"kvxObj.sliderQ = new srObj(true,true,true,true,false,2)\""));

    slider.SetUseNumbers(1);
    slider.SetSnap(0);
    slider.SetDecimalPlaces(1);
    // A NaN start is written as zero with the slider's one decimal, 0.0.
    slider.SetStartValue(std::nanf(""));
    EXPECT_TRUE(Slider(slider).argues.contains("\"start\": 0.0,")) << "a value no script can hold";
}

// Guards the free-form question's settings object and statements, its id kept inside its quotes.
TEST(ScreenScriptEntries, FreeFormText)
{
    // Number to match 2 gives "num": 2, store response 1 gives "rec": true, and the question id
    // goes in single quotes as "qnum".
    CComponentFreeFormText question;
    question.m_numberToMatch = 2;
    question.m_storeResponse = 1;
    question.m_maxCharacters = 300;
    question.m_questionId = QStringLiteral("AB");
    CUtf8Text listText, arguesText;
    E::AddFreeFormTextScript(listText, arguesText, question);
    QString list = listText.ToString(), argues = arguesText.ToString();
    EXPECT_EQ(argues, "\"argues\": {\n\"num\": 2,\n\"rec\": true,\n\"lim\": 300,\n\"ev\": true,\n\"whole\": true,\n"
                      "\"caseSen\": false,\n\"mem\": false,\n\"prnt\": false,\n\"qnum\": 'AB',\n\"eml\": false\n},\n");
    EXPECT_EQ(list, "\"o.argues.obj = document.getElementById('optionFT')\","
                    "\"kvxObj.ftQ = new ftObj(o.argues.obj,o.argues.num,o.argues.rec,o.argues.lim,o.argues.ev,"
                    "o.argues.whole,o.argues.caseSen,o.argues.mem,o.argues.prnt,o.argues.qnum);\","
                    "\"kvxObj.ftQ.email = o.argues.eml || false\","
                    "\"kvxObj.ftQ.tableName = kvxPrefs.table2 || 'Table2'\"");
    question.m_questionId = QStringLiteral("A'\\");
    E::AddFreeFormTextScript(listText, arguesText, question);
    argues = arguesText.ToString();
    EXPECT_TRUE(argues.contains(R"("qnum": 'A\'\\',)"));
}

// Guards the table style rules for each combination of the two flags.
TEST(ScreenScriptEntries, TableRules)
{
    struct Case {
        int oldStyle, colours;
        QString rules;
    };
    // Each rule carries its place as the last argument; without colours there is no th rule, so
    // the td rule takes index 1, not 2.
    const Case cases[] = {
        {1, 1,
         "\"kvx.addTableRule('.table2', 'position: absolute; background-color: #EEEEEE;', 0)\","
         "\"kvx.addTableRule('.table2 th', 'background-color: #00FF00;', 1)\","
         "\"kvx.addTableRule('.table2 td', 'padding: 4px;', 2)\""},
        {1, 0,
         "\"kvx.addTableRule('.table2', 'position: absolute;', 0)\","
         "\"kvx.addTableRule('.table2 td', 'padding: 4px;', 1)\""},
        {0, 1,
         "\"kvx.addTableRule('.table2', 'position: absolute; border-collapse: collapse; border:2px solid #0000FF; "
         "background-color: #EEEEEE;', 0)\","
         "\"kvx.addTableRule('.table2 th', 'background-color: #00FF00; border:2px solid #0000FF; padding:4px;', 1)\","
         "\"kvx.addTableRule('.table2 td', 'border:3px solid #FF0000; padding:4px;', 2)\""},
        {0, 0,
         "\"kvx.addTableRule('.table2', 'position: absolute; border-collapse: collapse; border: 2px solid #000000;', 0)\","
         "\"kvx.addTableRule('.table2 td', 'border: 3px solid #000000; padding: 4px;', 1)\""},
    };
    for (const Case &c : cases) {
        CComponentTable::Settings settings = StyledTable(1, 1);
        settings.oldStyleBorders = c.oldStyle;
        settings.setColours = c.colours;
        CComponentTable table(nullptr, settings);
        // The 2 passed in becomes the class name .table2 in every rule.
        const QString list = Entries([&](CUtf8Text &l) { E::AddTableRules(l, table, 2); });
        EXPECT_EQ(list, c.rules) << c.oldStyle << c.colours;
    }
}

// Guards the shape entries: both parts of a filled and outlined shape in order, nothing and no stray
// separator for a shape with neither, both end points of a line.
TEST(ScreenScriptEntries, Shapes)
{
    // Bounds 10,20 to 110,70 print as x 10, y 20, width 100, height 50; filled and outlined gives
    // the filled part first, then the outline.
    CComponentRectangle rectangle;
    rectangle.SetBounds(CRect(10, 20, 110, 70), false);
    rectangle.SetFilled(1);
    rectangle.SetFillColor(kRed);
    rectangle.SetOutlineColor(kBlue);
    rectangle.SetLineWidth(3);
    CComponentEllipse hollow;
    hollow.SetOutlined(0);
    CComponentEllipse ring;
    ring.SetBounds(CRect(0, 0, 50, 40), false);
    // A line prints its two end points, 5,6 and 70,80, where the other shapes print a width and a
    // height.
    CComponentLine line;
    line.SetPoints(QPoint(5, 6), QPoint(70, 80));
    line.SetColor(kGreen);
    line.SetWidth(2);

    const QString shapes = Entries([&](CUtf8Text &l) {
        E::AddRectangleShape(l, rectangle);
        E::AddEllipseShape(l, hollow);
        E::AddEllipseShape(l, ring);
        E::AddLineShape(l, line);
    });
    EXPECT_EQ(shapes, "['filled rect','#FF0000',3,10,20,100,50], ['rect','#0000FF',3,10,20,100,50], "
                      "['ellipse','#000000',1,0,0,50,40], ['line','#00FF00',2,5,6,70,80]");

    // An ellipse neither outlined nor filled adds nothing to an empty list, not even a separator.
    EXPECT_EQ(Entries([&](CUtf8Text &l) { E::AddEllipseShape(l, hollow); }), QString());
}

// Guards the fixed question entries and the part-identification colour.
TEST(ScreenScriptEntries, QuestionObjects)
{
    // Four of these writers take no settings; the part identification writes its number and its
    // colour as a hex string, #00FF00 for kGreen.
    const QString list = Entries([&](CUtf8Text &l) {
        E::AddCompleteParagraphScript(l);
        E::AddFillBlanksScript(l);
        E::AddFlashQuestionScript(l);
        E::AddMatchPairsScript(l);
        E::AddPartIdentificationScript(l, 3, kGreen);
    });
    EXPECT_EQ(list, "\"cpObj.question()\", \"fbObj.question()\", \"kvxObj.swfQ = new CustomObj('swf')\", "
                    "\"mpObj.question(true)\", \"piObj.question(3, '#00FF00')\"");
}
