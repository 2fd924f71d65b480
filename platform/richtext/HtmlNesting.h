#pragma once

#include <QString>

#include <cmath>

// How deep the markup of an HTML text nests, what laying it out costs, and the same HTML bounded so that the
// text layout reads and lays it out in a fraction of a second.
//
// Qt's HTML reader works out the style of every element from all the elements around it, so its time grows
// with the square of the nesting: a project whose HTML text holds a hundred thousand nested <div> (valid in
// the file) kept the program busy for minutes. The reader here reads the HTML as that reader does (the same
// tags, the same elements closed by a new paragraph, a new list item or table cell) and writes it again
// with every element properly closed, leaving out the markup of elements nested deeper than the bound:
// their text stays, shown in the formats of the elements above them, a space standing for each line or cell
// left out. Markup within the bound comes out as it went in (a well-formed HTML text unchanged to the
// character). The text of the HTML kept by its component is never touched.
//
// The layout's time does not follow the number of elements: a glossary table of thousands of cells lays out
// in a blink, while one word of a hundred thousand letters, a paragraph of megabytes, a list of many
// thousands of items or tables in tables take seconds to minutes, as the layout measures a line again for
// every letter of a word that does not fit it, a paragraph's lines again over its whole length, a list's
// items over the list, and a table's columns once for every table around it. So the bound counts that cost
// as it reads (Cost below), and where the HTML would cost more than the budget it ends there: what comes
// after is not shown. A box whose HTML is bounded in either way is not shown whole, and its editor says so.
namespace HtmlNesting {

// The deepest nesting shown: a page made by a word processor or a browser nests a few dozen elements deep.
constexpr int kShownDepth = 40;
// Tables inside tables shown: the layout measures a table's columns once for every table around it.
constexpr int kShownTables = 6;
// What the layout of the HTML shown may cost, in the units of Cost: a little more than an ordinary page of
// the largest kind an author holds (a table of 1,000 rows of 10 cells, a list of 4,500 items), also as the
// box writes it once edited.
constexpr double kShownCost = 1900000;

struct Limits {
    int depth = kShownDepth;
    int tables = kShownTables;
    double cost = kShownCost;

    // No bound at all: the HTML goes through as the layout would read it.
    static Limits Unbounded();
};

struct Bounded {
    QString html;
    // Some markup was left out, or the HTML was cut: it is not shown whole.
    bool flattened = false;
    // The HTML was cut where it would cost more than the budget: its end is not shown.
    bool cut = false;
    // What that leaves out, for the author to weigh: the letters of its text (outside what is never shown)
    // shown and in all; past a cut, the table rows begun and the pictures; the elements whose markup was left
    // out for the nesting (their text is shown).
    qsizetype lettersShown = 0;
    qsizetype letters = 0;
    int rowsLeftOut = 0;
    int picturesLeftOut = 0;
    int elementsFlattened = 0;
    // Lengths and sizes the layout is given smaller than the HTML states, and tables and pictures floating
    // beside the text that it shows in the text's flow (CSafeHtmlDocument): shown so, it is not shown whole either.
    int sizesShrunk = 0;
    int floatsInFlow = 0;
    // Formats the layout honours that the box cannot write back so that they read the same (LeanHtml::Unkept):
    // an edit would lose them, so it is not shown whole either.
    int formatsUnkept = 0;
    // What laying out what is shown costs, in the units of Cost.
    double cost = 0;
};

// The HTML with at most limits.depth elements around any point of it, at most limits.tables tables in
// tables, ended where laying it out would cost more than limits.cost.
Bounded Bound(const QString &html, const Limits &limits = {});

// What the layout would be given to read, as the HTML is read.
struct Size {
    int depth = 0;    // the deepest nesting of elements
    int tables = 0;   // the most tables in tables
    double cost = 0;  // what laying it out costs (Cost)
};
Size Measure(const QString &html);
// The deepest nesting of elements, as the HTML is read.
int Depth(const QString &html);

// What the layout's work costs, as html_depth_bench measures it for a box opened (its editor and its picture
// on the canvas together): a unit is between half a microsecond and a microsecond of that work on a busy
// workstation, whatever the markup, so that the budget lays out in about the time the largest ordinary page
// takes.
namespace Cost {
// A character of text.
constexpr double kChar = 0.35;
// Each character of a start tag: its attributes are read and their styles parsed.
constexpr double kTagChar = 0.25;
// Each element the reader makes (a format for its text), wherever it stands, and a block (a paragraph, a
// heading) that begins where the block before holds something, or a line break, on top of that.
constexpr double kElement = 15;
constexpr double kBlock = 25;
// The reader works out an element's style from each element around it, and matches each of those against
// every rule of the style sheets read so far: for each, this, and this again for each selector of a rule.
constexpr double kLevel = 0.2;
constexpr double kRule = 0.07;
// A place of a table's grid, measured for its column's width and laid out: each cell takes one for every
// row and column it spans, and a row holds as many as the widest row (the places no cell takes are empty
// cells of the layout).
constexpr double kCell = 130;
// A picture, a placeholder object in its line.
constexpr double kPicture = 90;
// The layout goes over a paragraph's length so far for each line, over a word's letters so far where the
// word does not fit its line, and over a list's items so far for each new one: a character at offset n of
// its paragraph costs n / kParagraphReach times as much again, one at offset n of a word (letters with no
// place to break the line between them) n / kWordReach times; the item n of a list n / kListReach more, the
// picture n of a paragraph n / kPictureReach more.
constexpr double kParagraphReach = 75000;
constexpr double kWordReach = 200;
constexpr double kListReach = 7;
constexpr double kPictureReach = 2;
// Everything inside a table within a table costs this many times as much for every table around it past
// the first.
constexpr double kTableFactor = 2.1;
// What that makes of everything inside the given number of tables: kTableFactor for each table past the first.
inline double TableScale(int tables) { return tables > 1 ? std::pow(kTableFactor, tables - 1) : 1.0; }
} // namespace Cost

} // namespace HtmlNesting
