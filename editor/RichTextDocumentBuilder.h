#pragma once

#include "platform/richtext/CharFormat.h"

#include <QTextCharFormat>

#include <utility>
#include <vector>

class CRichText;
class QTextDocument;

// Lays a rich text into a Qt text document, the one way the canvas paints a text (and its thumbnails do) and
// the text editor shows it: the same fonts, bullets and numbers, indents, tab stops and line breaks, so a
// text does not move when the author starts or stops editing it. Hidden characters are left out; the
// document holds the visible characters only (paragraph ends as block ends, line breaks as line
// separators), so its positions map to the text's as CRichEditMapping counts them.
//
// A list paragraph's text starts where the overflow measurement puts it: after the room of a bullet and a
// space in the paragraph's first font, beyond its start indent; the bullet or number stands in that room.
namespace RichTextDocumentBuilder {

// The Qt character formats made for the text's character formats while one lives: the runs and paragraphs
// of the texts of one screen mostly share a few, and making one (its font above all) costs more than
// laying out a short run. Belongs to one thread.
class CharFormats
{
public:
    // The Qt format for the character format (made now, or kept); valid until the next call.
    const QTextCharFormat &For(const CCharFormat &format);

private:
    static constexpr size_t kCapacity = 32;
    std::vector<std::pair<CCharFormat, QTextCharFormat>> m_made;
};

// Replaces the document's content by the text (its direction, wrapping and tab stops included), right to
// left when the text is or rightToLeft asks for it. The formats made are kept in formats when given. A
// document with a layout is laid out once, when it is full.
void Fill(QTextDocument &document, const CRichText &text, CharFormats *formats = nullptr, bool rightToLeft = false);

} // namespace RichTextDocumentBuilder
