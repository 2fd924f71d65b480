#pragma once

#include <QString>

class QTextDocument;

// The HTML an HTML text box writes, as lean as it reads the same.
//
// The text layout writes a document's HTML stating every paragraph's margins and indents, and the size of the
// text in every run, also where they are what reading the HTML gives anyway: a table of ten thousand cells
// comes out nine times longer than an author's own, costs the reader that much more, and an edit or two
// later more than a box may show whole (HtmlNesting). Written again here, the same HTML leaves out what
// equals what the reader gives an element by itself (a paragraph's 12 pixels above and below, no indent,
// the body's face and size, a table's own spacing), and a cell's one plain paragraph is written as the
// cell's text. Read again, it lays out as the layout's own HTML does, to the pixel. Written from the document, it
// also states what the layout's own HTML leaves out although its reader honours it (a table's height, the spacing
// of letters, ...), so that the box's HTML reads as it was shown; the few formats no HTML the layout writes can
// carry are counted, so that the box does not count as shown whole.
namespace LeanHtml {

// The HTML the text layout wrote (QTextDocument::toHtml), leaner; any other HTML comes back as it is.
// readerBody: the body's style the layout writes for an empty document of the reader's default font; what the
// body states the same goes without saying (the reader gives it anyway).
QString FromLayout(const QString &written, const QString &readerBody = {});

// The document's HTML as the layout writes it, leaner, and stating the formats the layout's HTML leaves out that
// its reader honours (a table's height, the spacing of letters, ...), so that read again it lays out the same.
// While the layout writes, each block's user state stands for its number; each gets its own back.
QString FromDocument(const QTextDocument &document, const QString &readerBody = {});

// How many formats of the document, honoured by the layout, FromDocument cannot write so that they read the same.
int Unkept(const QTextDocument &document);

// The body's style as the layout writes it in written HTML; empty where there is none.
QString BodyStyle(const QString &written);

} // namespace LeanHtml
