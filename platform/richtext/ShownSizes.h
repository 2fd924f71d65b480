#pragma once

class QTextDocument;

// The lengths and sizes an HTML text states, made ones its layout honours in time.
//
// HTML states lengths and sizes freely: margins, paddings, spacing and borders, indents, line heights, font
// and picture sizes, in pixels, points or the font's height, as large as a number goes. The text layout
// places every line at its distance from the top in a number that holds a few million pixels: a text taller
// than that, even a paragraph with a margin of ten million pixels, keeps it busy for minutes, as do thirty
// pictures a million pixels high. So the document, read but not laid out yet, gets every such length at
// most a size no page needs (kLength, kFontPx), and where what the lengths add to the text's height would
// still come near that, the largest of them smaller again, down to what the text's own height needs. What
// is given smaller is not shown as the HTML states it.
namespace ShownSizes {

// The longest length, and the largest font, laid out as stated.
constexpr double kLength = 10000;
constexpr double kFontPx = 1000;
// The most the stated lengths may add to the height of the text, as it is estimated: the layout holds
// several times that.
constexpr double kAddedHeight = 2000000;

// Shrinks what the document states past the caps in place (see above); the number of lengths and sizes
// given smaller. The document must not be laid out yet: it is what the layout is to be given.
int Limit(QTextDocument &document, double width);

} // namespace ShownSizes
