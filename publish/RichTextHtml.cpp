#include "publish/RichTextHtml.h"

#include "document/CorvessaDoc.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/RichTextLinks.h"
#include "model/URLLink.h"
#include "platform/Escape.h"
#include "publish/PublishContext.h"
#include "publish/TableCellSizes.h"
#include "publish/Utf8Text.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The alignment word of a paragraph alignment; null for a value that keeps the word before.
const char *AlignmentWord(int alignment)
{
    switch (alignment) {
    case PFA_LEFT: return "left";
    case PFA_CENTER: return "center";
    case PFA_RIGHT: return "right";
    case PFA_JUSTIFY: return "justify";
    default: return nullptr;
    }
}

// How an ASCII character of a run goes into a script string: as it stands, as "<br>" (paragraph ends and
// line breaks), or through the escapes (markup characters, quotes, backslash, line feed).
constexpr uint8_t kPlain = 0, kBreak = 1, kEscaped = 2;
constexpr std::array<uint8_t, 128> AsciiKinds()
{
    std::array<uint8_t, 128> kinds{};
    for (char16_t u = 0; u < 128; ++u) {
        if (u == CRichText::kParagraphEnd.unicode() || u == CRichText::kLineBreak.unicode())
            kinds[u] = kBreak;
        // Markup characters, and what MayNeedScriptEscape names among ASCII characters.
        else if (u == u'&' || u == u'<' || u == u'>' || u == u'\\' || u == u'"' || u == u'\'' || u == u'\n')
            kinds[u] = kEscaped;
    }
    return kinds;
}
constexpr std::array<uint8_t, 128> kAsciiKinds = AsciiKinds();

constexpr uint32_t kRunEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_LINK | CFE_HIDDEN;

// Whether two characters belong to one run: the same effects, size, raise, colour and face.
bool SameRun(const CCharFormat &a, const CCharFormat &b)
{
    // Characters of one stored format (most of a text) need no comparing.
    if (&a == &b)
        return true;
    return (a.effects & kRunEffects) == (b.effects & kRunEffects) && a.height == b.height && a.offset == b.offset &&
           ShownColour(a) == ShownColour(b) && a.face == b.face;
}

// The link number of a link marker, "[nnnn#" opening and "#nnnn]" closing; -1 when the six characters are
// no marker.
int MarkerNumber(QStringView marker, bool &opening)
{
    if (marker.size() != CRichTextLinks::kMarkerLength)
        return -1;
    opening = marker.front() == u'[' && marker.back() == u'#';
    const bool closing = marker.front() == u'#' && marker.back() == u']';
    if (!opening && !closing)
        return -1;
    int number = 0;
    for (const QChar c : marker.mid(1, 4)) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

} // namespace

// Writes one text, line after line, keeping the paragraph, list and link state between lines.
class CRichTextHtml::Writer
{
public:
    // Appends to out.
    Writer(const CRichTextHtml &owner, const CRichTextLinks &content, Mode mode, CUtf8Text &out)
        : m_owner(owner), m_document(owner.m_context.GetDocument()), m_content(content),
          m_text(content.GetRichText()), m_chars(m_text.GetText()), m_mode(mode), m_out(out)
    {
    }

    void Write()
    {
        const int length = int(m_chars.size());
        int start = 0;
        for (;;) {
            const int end = NextLineEnd(start, length);
            if (end == length) {
                WriteLine(start, end);
                break;
            }
            WriteLine(start, end + 1);
            // A paragraph end starts the next paragraph; a line break goes on in this one.
            if (m_chars[end] == CRichText::kParagraphEnd) {
                ++m_paragraph;
                m_paragraphStarts = true;
            } else {
                m_paragraphStarts = false;
            }
            start = end + 1;
        }
        CloseParagraph();
        CloseList();
    }

private:
    const CCharFormat &Format(int pos) const { return m_text.GetCharFormatAt(pos); }

    // The first paragraph end or line break at or after from; length when there is none.
    int NextLineEnd(int from, int length) const
    {
        const char16_t *text = m_chars.utf16();
        int i = from;
#if defined(__SSE2__)
        const __m128i paragraphEnd = _mm_set1_epi16(short(CRichText::kParagraphEnd.unicode()));
        const __m128i lineBreak = _mm_set1_epi16(short(CRichText::kLineBreak.unicode()));
        for (; i + 8 <= length; i += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
            const int hits = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi16(units, paragraphEnd), _mm_cmpeq_epi16(units, lineBreak)));
            if (hits != 0)
                return i + std::countr_zero(unsigned(hits)) / 2;
        }
#endif
        while (i < length && text[i] != CRichText::kParagraphEnd && text[i] != CRichText::kLineBreak)
            ++i;
        return i;
    }

    void WriteLine(int start, int end)
    {
        const CParaFormat &para = m_text.GetParagraphFormat(m_paragraph);
        if (const char *word = AlignmentWord(para.alignment))
            m_alignWord = word;
        const int indent = para.startIndent;
        if (para.numbering == PFN_BULLET || para.numbering == PFN_ARABIC) {
            WriteListLine(start, end, para);
        } else {
            const bool listEnded = CloseList();
            // After a list the text goes on in a paragraph of its own.
            if (m_firstLine || listEnded || std::strcmp(m_alignWord, m_lineAlignWord) != 0 || indent != m_lineIndent) {
                CloseParagraph();
                m_pending = true;
                m_pendingAlignWord = m_alignWord;
                m_pendingIndent = indent;
            }
            WriteRuns(start, end, false);
        }
        m_lineAlignWord = m_alignWord;
        m_lineIndent = indent;
        m_firstLine = false;
    }

    void WriteListLine(int start, int end, const CParaFormat &para)
    {
        OpenList(para.numbering);
        // A paragraph of the "no number" style goes on in the item before it.
        const bool ownItem = para.numberingStyle != PFNS_NONUMBER;
        if (ownItem && m_paragraphStarts) {
            WriteItemTag(start, para);
            m_itemOpen = true;
        }
        // An empty item line shows its break alone, without the format of the break.
        if (OnlyParagraphEndShows(start, end)) {
            ReadMarkers(start, end);
            m_out += "<br>";
        } else {
            WriteRuns(start, end, true);
        }
        const bool endsParagraph = end > start && m_chars[end - 1] == CRichText::kParagraphEnd;
        if (endsParagraph && ownItem && m_itemOpen) {
            m_out += "</li>";
            m_itemOpen = false;
        }
    }

    // Runs of one line: cut where the format changes and around hidden text. Each stretch of characters
    // of one stored format (most of a text is one) is looked at once.
    void WriteRuns(int start, int end, bool listLine)
    {
        int runStart = start;
        for (int i = start; i < end;) {
            const CCharFormat &format = Format(i);
            if (format.Has(CFE_HIDDEN)) {
                WriteRun(runStart, i, listLine);
                int hiddenEnd = i;
                while (hiddenEnd < end && Format(hiddenEnd).Has(CFE_HIDDEN))
                    hiddenEnd = m_text.FormatStretchEnd(hiddenEnd, end);
                ReadMarkers(i, hiddenEnd);
                i = runStart = hiddenEnd;
                continue;
            }
            if (i > runStart && !SameRun(Format(runStart), format)) {
                WriteRun(runStart, i, listLine);
                runStart = i;
            }
            i = m_text.FormatStretchEnd(i, end);
        }
        WriteRun(runStart, end, listLine);
    }

    // Whether the characters go into the script string as they stand, paragraph ends and line breaks as
    // "<br>": no markup character to make an entity of, nothing to substitute, nothing to escape. breaks
    // tells whether the text holds a paragraph end or a line break.
    bool StandsAsItIs(QStringView text, bool &breaks) const
    {
        breaks = false;
        const char16_t *units = text.utf16();
        const qsizetype length = text.size();
        qsizetype i = 0;
        while (i < length) {
#if defined(__SSE2__)
            // Eight printable ASCII characters at a time that are none of the markup and quote characters;
            // a block with anything else is looked at character by character.
            if (i + 8 <= length && PlainBlock(units + i)) {
                i += 8;
                continue;
            }
            const qsizetype blockEnd = std::min(length, i + 8);
#else
            const qsizetype blockEnd = length;
#endif
            for (; i < blockEnd; ++i) {
                const char16_t u = units[i];
                if (u < 0x80) {
                    const uint8_t kind = kAsciiKinds[u];
                    if (kind == kPlain)
                        continue;
                    if (kind == kEscaped)
                        return false;
                    breaks = true;
                } else if (CorvEscape::MayNeedScriptEscape(u)) {
                    return false;
                }
            }
        }
        return !m_owner.m_context.MaySubstitute(text);
    }

#if defined(__SSE2__)
    // Whether the eight units are printable ASCII other than the characters with a kind of their own.
    static bool PlainBlock(const char16_t *units)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
        // Below 0x20 or above 0x7E (compared as signed 16-bit numbers, so units from 0x8000 count as below).
        __m128i odd = _mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(v, _mm_set1_epi16(0x7E)));
        for (const char c : {'"', '&', '\'', '<', '>', '\\'})
            odd = _mm_or_si128(odd, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))));
        return _mm_movemask_epi8(odd) == 0;
    }
#endif

    void WriteRun(int start, int end, bool listLine)
    {
        if (start >= end)
            return;
        const QStringView range = m_chars.sliced(start, end - start);
        bool breaks = false;
        if (StandsAsItIs(range, breaks)) {
            // The common run, encoded straight from the text: what the steps below give for it.
            OpenPendingParagraph(listLine);
            const CRunSpanEnds ends = OpenRunSpan(m_out, Format(start), CurrentLink(), m_owner.m_body, m_document);
            if (!breaks) {
                m_out += range;
            } else {
                qsizetype from = 0;
                for (qsizetype i = 0; i < range.size(); ++i) {
                    if (range[i] != CRichText::kParagraphEnd && range[i] != CRichText::kLineBreak)
                        continue;
                    m_out += range.sliced(from, i - from);
                    m_out += "<br>";
                    from = i + 1;
                }
                m_out += range.sliced(from);
            }
            CloseRunSpan(m_out, ends);
            return;
        }
        QString html = CorvEscape::HtmlText(range.toString());
        m_owner.m_context.ApplyTextSubstitutions(html);
        html.replace(CRichText::kParagraphEnd, QLatin1String("<br>"));
        html.replace(CRichText::kLineBreak, QLatin1String("<br>"));
        if (html.isEmpty())
            return;
        OpenPendingParagraph(listLine);
        RunToHtmlSpan(m_out, html, Format(start), CurrentLink(), m_owner.m_body, m_document);
    }

    void OpenPendingParagraph(bool listLine)
    {
        if (!listLine && m_pending) {
            WriteParagraphTag();
            m_pending = false;
            m_paragraphOpen = true;
        }
    }

    // Hidden text is never written; its link markers open and close the links of the text between them.
    void ReadMarkers(int start, int end)
    {
        const QStringView hidden = m_chars.sliced(start, end - start);
        const int length = CRichTextLinks::kMarkerLength;
        for (int k = 0; k + length <= hidden.size();) {
            bool opening = false;
            const int number = MarkerNumber(hidden.mid(k, length), opening);
            if (number < 0) {
                ++k;
                continue;
            }
            m_linkNumber = opening ? number : -1;
            k += length;
        }
    }

    // The link the text stands in; none outside markers or for a number without a record.
    CRunLink CurrentLink() const
    {
        CRunLink link;
        const int n = m_linkNumber;
        if (n < 0 || !m_content.FindLink(n))
            return link;
        link.isLink = 1;
        link.isScreenLink = m_content.IsScreenLink(n);
        link.isScript = m_content.IsScriptLink(n);
        link.isPopup = m_content.IsPopupLink(n);
        // A link to a container leads to the first screen it holds.
        const CURLLink *record = m_content.FindLink(n);
        link.target = link.isScreenLink && record
                          ? m_owner.m_context.LinkedScreenId(m_document.FindScreenByNumber(record->GetTargetScreen()))
                          : m_content.GetLinkTarget(n, &m_document);
        link.popupHeight = m_content.GetLinkPopupHeight(n);
        link.popupWidth = m_content.GetLinkPopupWidth(n);
        return link;
    }

    // Whether the one character of the line that is not hidden is its paragraph end.
    bool OnlyParagraphEndShows(int start, int end) const
    {
        int shown = 0;
        bool paragraphEnd = false;
        for (int i = start; i < end; ++i) {
            if (Format(i).Has(CFE_HIDDEN))
                continue;
            if (++shown > 1)
                return false;
            paragraphEnd = m_chars[i] == CRichText::kParagraphEnd;
        }
        return shown == 1 && paragraphEnd;
    }

    void WriteParagraphTag()
    {
        m_out += "<p style='text-align:";
        m_out.AppendAscii(m_pendingAlignWord, qsizetype(std::strlen(m_pendingAlignWord)));
        if (m_mode == Mode::Cell && m_pendingIndent < 1) {
            m_out += ";'>";
            return;
        }
        m_out += "; margin-left:";
        m_out.AppendDecimal(m_pendingIndent / 20);
        m_out += "px;'>";
    }

    void WriteItemTag(int lineStart, const CParaFormat &para)
    {
        if (m_mode == Mode::Textbox)
            m_out += "    ";
        m_out += "<li style='color:";
        m_out.AppendHtmlColour(ShownColour(Format(lineStart)));
        m_out += "; text-align:";
        m_out.AppendAscii(m_alignWord, qsizetype(std::strlen(m_alignWord)));
        m_out += "; margin-left:";
        const int indent = para.startIndent;
        if (para.numbering == PFN_BULLET) {
            m_out.AppendDecimal(indent / 20 + (m_owner.m_context.Settings().LeftAlignBulletedLists ? 18 : 0));
            m_out += "px;'>";
            return;
        }
        const double margin = indent / 225.0 + (m_owner.m_context.Settings().LeftAlignNumberedLists ? 1.6 : 0.0);
        m_out += QString::number(margin, 'f', 1);
        m_out += "em;'>";
    }

    void OpenList(int kind)
    {
        if (m_listKind == kind)
            return;
        // A list of the other kind right after a list closes that one first.
        if (!CloseList()) {
            CloseParagraph();
            m_pending = false;
        }
        if (kind == PFN_BULLET)
            m_out += "<ul>";
        else
            m_out += "<ol>";
        m_listKind = kind;
    }

    // True when a list was open.
    bool CloseList()
    {
        if (m_listKind == 0)
            return false;
        if (m_itemOpen)
            m_out += "</li>";
        m_itemOpen = false;
        if (m_listKind == PFN_BULLET)
            m_out += "</ul>";
        else
            m_out += "</ol>";
        m_listKind = 0;
        return true;
    }

    void CloseParagraph()
    {
        if (m_paragraphOpen)
            m_out += "</p>";
        m_paragraphOpen = false;
    }

    const CRichTextHtml &m_owner;
    const CCorvessaDoc &m_document;
    const CRichTextLinks &m_content;
    const CRichText &m_text;
    const QStringView m_chars;
    const Mode m_mode;

    CUtf8Text &m_out;
    const char *m_alignWord = "left";
    // Alignment and indent of the line before.
    const char *m_lineAlignWord = "";
    int m_lineIndent = 0;
    bool m_firstLine = true;
    // The paragraph that opens with its first text, with the alignment and indent of its start tag.
    bool m_pending = false;
    const char *m_pendingAlignWord = "left";
    int m_pendingIndent = 0;
    bool m_paragraphOpen = false;
    int m_listKind = 0; // 0, or the numbering of the open list
    bool m_itemOpen = false;
    int m_linkNumber = -1;
    // The paragraph of the line being written, and whether the line starts it.
    int m_paragraph = 0;
    bool m_paragraphStarts = true;
};

CRichTextHtml::CRichTextHtml(const CPublishContext &context)
    : m_context(context), m_body(CBodyFont::FromDocument(context.GetDocument()))
{
}

QString CRichTextHtml::TextToHtml(const CRichTextLinks &content, Mode mode) const
{
    CUtf8Text out;
    AppendTextHtml(out, content, mode);
    return out.ToString();
}

void CRichTextHtml::AppendTextHtml(CUtf8Text &out, const CRichTextLinks &content, Mode mode) const
{
    Writer(*this, content, mode, out).Write();
}

QString CRichTextHtml::TextboxToHtml(const CComponentTextbox &textbox) const
{
    CUtf8Text out;
    AppendTextboxHtml(out, textbox);
    return out.ToString();
}

void CRichTextHtml::AppendTextboxHtml(CUtf8Text &out, const CComponentTextbox &textbox) const
{
    out += "\"<div style='position:absolute; ";
    const CRect &box = textbox.GetBounds();
    out.AppendBoxPlace(box.left, box.top, box.Width(), box.Height());
    out += " overflow:auto;";
    const bool rightToLeft = textbox.GetRightToLeft() != 0;
    if (rightToLeft != (m_context.Settings().RightToLeft != 0)) {
        if (rightToLeft)
            out += " direction:rtl; unicode-bidi:embed;";
        else
            out += " direction:ltr; unicode-bidi:embed;";
    }
    out += "'>";
    AppendTextHtml(out, textbox.GetContent(), Mode::Textbox);
    out += "</div>\"";
}

QString CRichTextHtml::TableToHtml(const CComponentTable &table, int number) const
{
    CUtf8Text out;
    AppendTableHtml(out, table, number);
    return out.ToString();
}

bool CRichTextHtml::AppendTableHtml(CUtf8Text &out, const CComponentTable &table, int number) const
{
    const auto &cells = table.GetCellList();
    if (cells.empty())
        return false;
    // The table keeps the size the author gave it: a box of its bounds holds it, and a text longer than its
    // cells scrolls there instead of growing the table over what lies below it.
    const CRect &bounds = table.GetBounds();
    out += "\"<div class='kvxTableBox' style='position:absolute; ";
    out.AppendBoxPlace(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    out += " overflow:auto;'><table class='table";
    out.AppendDecimal(number);
    out += "' style='left:0px; top:0px;' summary='";
    // The summary reads back as the author typed it: its quotes become entities of the attribute.
    out += CorvEscape::ScriptLiteral(CorvEscape::HtmlAttribute(table.GetSummary()));
    out += "'";
    if (table.GetOldStyleBorders())
        out += " border='1'";
    out += ">";

    const std::vector<QSize> sizes = TableCellSizes(table);
    const int kind = table.GetHeaderKind();
    const int columns = table.GetColumnCount();
    for (int i = 0; i < table.GetRowCount(); ++i) {
        out += "<tr>";
        for (int j = 0; j < columns; ++j) {
            const size_t cell = size_t(i) * size_t(columns) + size_t(j);
            const QSize size = cell < sizes.size() ? sizes[cell] : QSize(0, 0);
            const bool rowHeader = (kind == CComponentTable::headerLeft || kind == CComponentTable::headerBoth) && j == 0;
            const bool columnHeader =
                !rowHeader && (kind == CComponentTable::headerTop || kind == CComponentTable::headerBoth) && i == 0;
            if (rowHeader)
                out += "<th scope='row' style='box-sizing:border-box; width:";
            else if (columnHeader)
                out += "<th scope='col' style='box-sizing:border-box; width:";
            else
                out += "<td style='box-sizing:border-box; width:";
            out.AppendDecimal(size.width());
            out += "px; height:";
            out.AppendDecimal(size.height());
            if (rowHeader || columnHeader)
                out += "px; vertical-align: top;'>";
            else
                out += "px; vertical-align: top; '>";
            // A cell list shorter than the grid gives empty cells, never a read past its end.
            if (cell < cells.size())
                AppendTextHtml(out, cells[cell], Mode::Cell);
            if (rowHeader || columnHeader)
                out += "</th>";
            else
                out += "</td>";
        }
        out += "</tr>";
    }
    out += "</table></div>\"";
    return true;
}
