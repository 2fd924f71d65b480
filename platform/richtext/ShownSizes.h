#pragma once

class QTextDocument;

// The lengths and sizes an HTML text states, made ones its layout honours in time.
//
// HTML states lengths and sizes freely: margins, paddings, spacing and borders, indents, line heights, font
// and picture sizes, a table's height, in pixels, points or the font's height, as large as a number goes. The
// text layout places the lines of a page within 8,388,607 pixels of its top: a line past that keeps it busy
// for good, as a paragraph with a margin of ten million pixels did, or thirty pictures a million pixels high.
// So the document, read but not laid out yet, gets every such length at most a size no page needs (kLength,
// kFontPx), and where the text would still be estimated higher than the layout places in time, the largest
// of them smaller again (fonts named after the old sizes of HTML too), down to what the text's own height
// needs. The estimate is made at the narrowest the box is laid out at, so that it holds however the box is
// sized, with lines as long as a table's columns let them be where it states their widths (a column one
// pixel wide holds a word a line). Widths are never made smaller for it: that makes the text no lower. What
// is given smaller is not shown as the HTML states it.
namespace ShownSizes {

// The longest length, and the largest font, laid out as stated.
constexpr double kLength = 10000;
constexpr double kFontPx = 1000;
// How high the text may be estimated, stated lengths and sizes included, before they are made smaller: the
// layout places lines within 8,388,607 pixels, and the estimate, made to be more than the layout makes, may
// miss some of it.
constexpr double kHeight = 5000000;
// Where the text's own height alone comes near that, what the lengths may add to it all the same.
constexpr double kAddedHeight = 2000000;

// Shrinks what the document states past the caps in place (see above); the number of lengths and sizes
// given smaller. The document must not be laid out yet: it is what the layout is to be given.
int Limit(QTextDocument &document, double width);

} // namespace ShownSizes
