#pragma once

class QTextDocument;

// Tables and pictures floating beside the text, as many as its layout places in time.
//
// The reader floats a table or a picture wherever the HTML says so, in any of the ways it can (a style attribute,
// a style sheet's rule, a picture's alignment). The layout keeps a list of the floats of each frame (the page, or
// a table for those in its cells) and goes over all of it for every line of text, and for every float it places:
// a float finds its place by stepping down past the floats in its way, one row of them at a time, going over the
// list at each step. Where the floats pile up, each steps past all placed before it, so their time grows with the
// cube of their number: a thousand tables floating side by side took four seconds, two thousand over a minute, a
// thousand pictures floating in a table cell ten seconds. So the document, read but not laid out yet, keeps its
// floats, in their order, as long as what placing them costs fits the budget, priced as if every float steps
// past every other; the floats after that are shown in the text's flow, where they stand in it. A float shown so
// is not shown as the HTML places it.
namespace ShownFloats {

// What the layout's work for the floats costs, in the units of HtmlNesting::Cost.
namespace Cost {
// A float placed, on top of its table or picture.
constexpr double kFloat = 5;
// The float n of a frame steps past the floats placed before it, going over all of them at each step: n * n
// divided by this.
constexpr double kReach = 5;
// Each line of text of a frame goes over its floats: a float costs the lines divided by this.
constexpr double kLineReach = 30;
} // namespace Cost

// Shows the floats of the document past the budget in the text's flow (see above); the number of them. The
// document must not be laid out yet.
int Limit(QTextDocument &document, double budget);

} // namespace ShownFloats
