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
namespace HtmlNesting {

// The deepest nesting shown: a page made by a word processor or a browser nests a few dozen elements deep.
constexpr int kShownDepth = 40;
// Tables inside tables shown: the layout measures a table's columns once for every table around it.
constexpr int kShownTables = 6;

struct Bounded {
    QString html;
    // Some markup was left out.
    bool flattened = false;
};

// The HTML with at most maxDepth elements around any point of it, and at most maxTables tables in tables.
Bounded Bound(const QString &html, int maxDepth = kShownDepth, int maxTables = kShownTables);
// The deepest nesting of elements, as the HTML is read.
int Depth(const QString &html);

} // namespace HtmlNesting
