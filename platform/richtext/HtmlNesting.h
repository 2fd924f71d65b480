#pragma once

#include <QString>

// How deep the markup of an HTML text nests, and the same HTML with its nesting bounded for the text layout.
//
// Qt's HTML reader works out the style of every element from all the elements around it, so its time grows
// with the square of the nesting: a project whose HTML text holds a hundred thousand nested <div> (valid in
// the file) kept the program busy for minutes. The reader here reads the HTML as that reader does (the same
// tags, the same elements closed by a new paragraph, a new list item or table cell) and writes it again
// with every element properly closed, leaving out the markup of elements nested deeper than the bound:
// their text stays, shown in the formats of the elements above them. Markup within the bound comes out as
// it went in (a well-formed HTML text unchanged to the character), so only what is nested too deeply to be
// read in time looks different. The text of the HTML kept by its component is never touched.
//
// Breadth costs too: one table of 100,000 cells, or as many list items or pictures side by side, kept the
// program busy for minutes, and the layout's time grows faster than the count. So the number of elements
// laid out is bounded as well: past the bound, no further markup is shown; the tables then open end there,
// the other elements open stay open to the end, and the rest of the text runs on in them, below the table
// (a space stands for each line or cell left out).
namespace HtmlNesting {

// The deepest nesting shown: a page made by a word processor or a browser nests a few dozen elements deep.
constexpr int kShownDepth = 40;
// Tables inside tables shown: the layout measures a table's columns once for every table around it.
constexpr int kShownTables = 6;
// Elements shown in all (cells, rows, paragraphs, list items, spans, line breaks; not meta elements, which
// are never laid out): a page of a dozen
// screens pasted from a word processor has a few thousand; this many lay out in a fraction of a second,
// however they stand.
constexpr int kShownElements = 4000;
// Pictures shown: the box never loads them, so each is a placeholder, and a paragraph of thousands of them
// takes seconds to lay out.
constexpr int kShownPictures = 500;

struct Limits {
    int depth = kShownDepth;
    int tables = kShownTables;
    int elements = kShownElements;
    int pictures = kShownPictures;
};

struct Bounded {
    QString html;
    // Some markup was left out.
    bool flattened = false;
};

// The HTML with at most limits.depth elements around any point of it, at most limits.tables tables in
// tables, and at most limits.elements elements and limits.pictures pictures in all.
Bounded Bound(const QString &html, const Limits &limits = {});

// What the layout would be given to read, as the HTML is read.
struct Size {
    int depth = 0;     // the deepest nesting of elements
    int tables = 0;    // the most tables in tables
    int elements = 0;  // the elements, empty ones (line breaks, pictures) included
    int pictures = 0;
};
Size Measure(const QString &html);
// The deepest nesting of elements, as the HTML is read.
int Depth(const QString &html);

} // namespace HtmlNesting
