#pragma once

#include <QFont>

struct CCharFormat;

// The font a text is shown in on the canvas, in the screens' pictures and in the text editor. It stands
// apart from the painter that uses it, so that laying out a text (RichTextDocumentBuilder) needs nothing of
// the painting of the kinds.
namespace CanvasComponentPainter {

// The font a run of text is shown in: its face with the fallback families the published page names too.
QFont FontOf(const CCharFormat &format);

} // namespace CanvasComponentPainter
