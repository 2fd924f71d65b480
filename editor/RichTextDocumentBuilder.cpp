#include "editor/RichTextDocumentBuilder.h"

#include "editor/CanvasFont.h"
#include "model/ColorRef.h"
#include "platform/richtext/RichText.h"

#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace RichTextDocumentBuilder {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// The rich-edit control's tab stops: every half inch.
constexpr double kTabStopPixels = 720 / kTwipsPerPixel;

bool IsHidden(const CCharFormat &format) { return format.Has(CFE_HIDDEN); }

QTextCharFormat CharFormat(const CCharFormat &f)
{
    QTextCharFormat shown;
    const QFont font = CanvasComponentPainter::FontOf(f);
    shown.setFont(font);
    if (f.Has(CFE_LINK))
        shown.setForeground(QColor(0, 0, 255));
    else
        shown.setForeground(f.Has(CFE_AUTOCOLOR) ? QColor(Qt::black) : ColorFromColorRef(f.colour));
    // A raised or lowered run keeps its size and moves its baseline by its offset. Qt counts the move in
    // hundredths of the font's height.
    if (f.offset != 0) {
        const QFontMetricsF metrics(font);
        const double height = metrics.ascent() + metrics.descent();
        if (height > 0)
            shown.setBaselineOffset(100.0 * f.offset / kTwipsPerPixel / height);
    }
    return shown;
}

Qt::Alignment AlignmentOf(int alignment)
{
    switch (alignment) {
    case PFA_RIGHT: return Qt::AlignRight;
    case PFA_CENTER: return Qt::AlignHCenter;
    case PFA_JUSTIFY: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// The room a paragraph's raised and lowered text needs: every line of a paragraph that holds such text is
// taller by its largest raise and its largest lowering, as the overflow measurement lays it out. Qt moves
// the text without making room: the lines get it as their least height, given above the text.
struct Raise
{
    double ascent = 0;  // pixels, the tallest font of the paragraph's text
    double descent = 0;
    double leading = 0;
    double up = 0;      // pixels
    double down = 0;
    double LineHeight() const { return std::ceil(ascent + descent + leading) + up + down; }
};

std::optional<Raise> RaiseOf(const CRichText &text, int start, int end, const CCharFormat &first, CharFormats &made)
{
    // The formats of the paragraph's visible runs; an empty line is as tall as its paragraph end.
    std::vector<const CCharFormat *> runs;
    bool any = false;
    for (int i = start; i < end;) {
        const CCharFormat &f = text.GetCharFormatAt(i);
        int j = i + 1;
        while (j < end && text.GetCharFormatAt(j).SameValues(f))
            ++j;
        if (!IsHidden(f)) {
            runs.push_back(&f);
            any = any || f.offset != 0;
        }
        i = j;
    }
    if (runs.empty()) {
        runs.push_back(&first);
        any = first.offset != 0;
    }
    if (!any)
        return std::nullopt;
    Raise r;
    for (const CCharFormat *f : runs) {
        const QFontMetricsF metrics(made.For(*f).font());
        r.ascent = std::max(r.ascent, metrics.ascent());
        r.descent = std::max(r.descent, metrics.descent());
        r.leading = std::max(r.leading, metrics.leading());
        r.up = std::max(r.up, f->offset / kTwipsPerPixel);
        r.down = std::max(r.down, -f->offset / kTwipsPerPixel);
    }
    return r;
}

// The first line starts at the start indent, the others the offset further in; a list paragraph's lines
// all start after the marker's room (and the first no further left than the others).

QTextBlockFormat BlockFormat(const CParaFormat &pf, const CCharFormat &first, const std::optional<Raise> &raise)
{
    const bool numbered = pf.numbering != 0;
    const double room =
        numbered ? QFontMetricsF(CanvasComponentPainter::FontOf(first)).horizontalAdvance(QStringLiteral("\u2022 ")) : 0.0;
    const double firstIndent =
        std::max(0.0, pf.startIndent / kTwipsPerPixel + room + (numbered ? std::max(pf.offset, 0) / kTwipsPerPixel : 0.0));
    const double restIndent = std::max(0.0, (pf.startIndent + pf.offset) / kTwipsPerPixel + room);
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(pf.alignment));
    block.setLeftMargin(restIndent);
    block.setTextIndent(firstIndent - restIndent);
    if (raise)
        block.setLineHeight(raise->LineHeight(), QTextBlockFormat::MinimumHeight);
    return block;
}

// The marker Qt draws to the left of a list paragraph's first line; none for a paragraph of a list that
// shows no number of its own.
bool HasMarker(const CParaFormat &pf) { return pf.numbering != 0 && pf.numberingStyle != PFNS_NONUMBER; }

QTextListFormat ListFormat(const CParaFormat &pf)
{
    QTextListFormat lf;
    // The paragraph's own margins place it; the list adds no indent of its own.
    lf.setIndent(0);
    switch (pf.numbering) {
    case PFN_BULLET:
        lf.setStyle(QTextListFormat::ListDisc);
        return lf;
    case PFN_LCLETTER: lf.setStyle(QTextListFormat::ListLowerAlpha); break;
    case PFN_UCLETTER: lf.setStyle(QTextListFormat::ListUpperAlpha); break;
    case PFN_LCROMAN: lf.setStyle(QTextListFormat::ListLowerRoman); break;
    case PFN_UCROMAN: lf.setStyle(QTextListFormat::ListUpperRoman); break;
    default: lf.setStyle(QTextListFormat::ListDecimal); break;
    }
    switch (pf.numberingStyle) {
    case PFNS_PARENS:
        lf.setNumberPrefix(QStringLiteral("("));
        lf.setNumberSuffix(QStringLiteral(")"));
        break;
    case PFNS_PERIOD: lf.setNumberSuffix(QStringLiteral(".")); break;
    case PFNS_PLAIN: lf.setNumberSuffix(QString()); break;
    default: lf.setNumberSuffix(QStringLiteral(")")); break;
    }
    return lf;
}

// The format of the paragraph's first visible character, else the one typed text would take there.
CCharFormat FirstShownFormat(const CRichText &text, int start, int end)
{
    for (int i = start; i < end; ++i)
        if (!IsHidden(text.GetCharFormatAt(i)))
            return text.GetCharFormatAt(i);
    return text.GetCharFormat(start, start);
}

} // namespace

const QTextCharFormat &CharFormats::For(const CCharFormat &format)
{
    for (const auto &[from, made] : m_made)
        if (from.SameValues(format))
            return made;
    if (m_made.size() >= kCapacity)
        m_made.clear();
    m_made.emplace_back(format, CharFormat(format));
    return m_made.back().second;
}

void Fill(QTextDocument &document, const CRichText &text, CharFormats *formats, bool rightToLeft)
{
    CharFormats own;
    CharFormats &made = formats ? *formats : own;
    document.clear();
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(kTabStopPixels);
    option.setTextDirection(rightToLeft || text.IsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    document.setDefaultTextOption(option);

    const QString &chars = text.GetText();
    QTextCursor cursor(&document);
    // One edit: a document with a layout (an editor's) is laid out once when it is filled, not again after
    // each run and paragraph, which made a key in a long text of many runs cost the square of its length.
    cursor.beginEditBlock();
    QTextList *list = nullptr;
    CParaFormat listFormat;
    for (int p = 0; p < text.GetParagraphCount(); ++p) {
        const int start = text.ParagraphStart(p);
        const int end = text.ParagraphEnd(p);
        const CParaFormat &pf = text.GetParaFormatAt(start);
        const CCharFormat first = FirstShownFormat(text, start, end);
        const QTextBlockFormat block = BlockFormat(pf, first, RaiseOf(text, start, end, first, made));
        if (p == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        // An empty paragraph's height, and its marker's font and colour.
        cursor.setBlockCharFormat(made.For(first));
        if (HasMarker(pf)) {
            if (list && listFormat.numbering == pf.numbering && listFormat.numberingStyle == pf.numberingStyle)
                list->add(cursor.block());
            else
                list = cursor.createList(ListFormat(pf));
            listFormat = pf;
        } else {
            list = nullptr;
        }
        for (int i = start; i < end;) {
            const CCharFormat &f = text.GetCharFormatAt(i);
            int j = i + 1;
            while (j < end && text.GetCharFormatAt(j).SameValues(f))
                ++j;
            if (!IsHidden(f)) {
                QString run = chars.mid(i, j - i);
                run.replace(CRichText::kLineBreak, QChar(QChar::LineSeparator));
                cursor.insertText(run, made.For(f));
            }
            i = j;
        }
    }
    cursor.endEditBlock();
}

} // namespace RichTextDocumentBuilder
