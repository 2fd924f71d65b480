#include "editor/CanvasFont.h"

#include "platform/richtext/CharFormat.h"
#include "platform/richtext/RichTextLayout.h"

namespace CanvasComponentPainter {

QFont FontOf(const CCharFormat &format)
{
    // The font the overflow measurement lays the text out in (pixels at 96 dots per inch whatever the
    // device, spaced as the published page sizes them), so that lines break at the same words on the
    // canvas, in the editors, in the measurement and in the page. Links are underlined.
    QFont font = CRichTextLayout::FontFor(format);
    font.setUnderline(format.Has(CFE_UNDERLINE) || format.Has(CFE_LINK));
    return font;
}

} // namespace CanvasComponentPainter
