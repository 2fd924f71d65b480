#include "editor/CanvasFont.h"

#include "platform/richtext/CharFormat.h"
#include "platform/richtext/FontFallback.h"

#include <algorithm>
#include <cmath>

namespace CanvasComponentPainter {

QFont FontOf(const CCharFormat &format)
{
    QFont font;
    FontFallback::Apply(font, format.face);
    // Pixels at 96 dots per inch, whatever the device: thumbnails and windows then lay out alike.
    font.setPixelSize(std::max(1, int(std::lround(std::max(1, format.height) / 20.0 * 96.0 / 72.0))));
    font.setBold(format.Has(CFE_BOLD));
    font.setItalic(format.Has(CFE_ITALIC));
    font.setUnderline(format.Has(CFE_UNDERLINE) || format.Has(CFE_LINK));
    font.setStrikeOut(format.Has(CFE_STRIKEOUT));
    return font;
}

} // namespace CanvasComponentPainter
