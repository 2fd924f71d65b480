/*
 * Keeps rich text as one string with a format index per character into a table of interned
 * character formats, plus one paragraph format per paragraph, one more than the count of paragraph
 * ends. Every edit goes through InsertAt, DeleteRange, InsertEach or AppendRaw, which keep the
 * paragraph list in step with the text and call ContentChanged to drop the cached RTF, layout and
 * paragraph starts; these are rebuilt lazily on the next query. Selection commands act on
 * m_selStart..m_selEnd, and a pending insertion format set on an empty selection lasts until the
 * next SetSel or replacement. Line, scroll and overflow queries use a CRichTextLayout built for
 * m_width, with m_height deciding how many lines are hidden. RTF is written through CRtfWriter and
 * cached; reading fills a fresh document whose content is then taken over.
 */
#include "platform/richtext/RichText.h"

#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QPainter>

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The strings that end a sentence, in the order they are tried: the first that occurs before the hidden
// part at all decides, and the overflow starts just after its last occurrence. A closing quotation after
// a period stays with its sentence; a period wins over a line break; a question mark or semicolon counts
// only where neither precedes the hidden part.
const QString kSentenceEnds[] = {
    QStringLiteral(".\u201D"), QStringLiteral(".\""), QStringLiteral("."),
    QStringLiteral("\n"),      QStringLiteral("?"),   QStringLiteral(";"),
};

// "\r\n" is folded first so the pair yields one "\r" rather than two; then each lone "\n" becomes
// "\r". For example "a\r\nb\nc" gives "a\rb\rc".
QString NormaliseLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(u'\n', u'\r');
    return text;
}

// The test FindText's whole-word search applies to the characters on each side of a match.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Heights are in twentieths of a point, as SetSelectionPointSize's points * 20 shows, so 200 is 10
// points.
CCharFormat InitialDefaultFormat()
{
    CCharFormat f;
    f.mask = CFM_ALL;
    f.effects = CFE_AUTOCOLOR;
    f.height = 200;
    f.face = QStringLiteral("Arial");
    return f;
}

} // namespace

// One empty paragraph exists even with no text, so m_paras is never empty and ParagraphFromChar on
// an empty text returns 0.
CRichText::CRichText() : m_defaultFormat(InitialDefaultFormat()) { m_paras.emplace_back(); }

// The layout and paragraph-start caches are not copied; the copy rebuilds them on first use.
CRichText::CRichText(const CRichText &other)
    : m_text(other.m_text), m_charFormats(other.m_charFormats), m_formats(other.m_formats),
      m_formatIndex(other.m_formatIndex), m_paras(other.m_paras), m_defaultFormat(other.m_defaultFormat),
      m_insertFormat(other.m_insertFormat), m_selStart(other.m_selStart), m_selEnd(other.m_selEnd),
      m_rightToLeft(other.m_rightToLeft), m_width(other.m_width), m_height(other.m_height),
      m_firstVisibleLine(other.m_firstVisibleLine), m_rtfSource(other.m_rtfSource)
{
}

// The full copy is built before anything of this object changes, and moving it in also replaces
// this object's caches with the copy's empty ones.
CRichText &CRichText::operator=(const CRichText &other)
{
    if (this != &other) {
        CRichText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CRichText::CRichText(CRichText &&other) noexcept = default;
CRichText &CRichText::operator=(CRichText &&other) noexcept = default;
CRichText::~CRichText() = default;

// ---------------------------------------------------------------------------------------------------------
// Storage

int CRichText::InternFormat(const CCharFormat &format)
{
    // Formats are stored with a full mask and, under automatic colour, colour 0, so formats
    // differing only in a colour that is ignored share one index.
    CCharFormat f = format;
    f.mask = CFM_ALL;
    if (f.Has(CFE_AUTOCOLOR))
        f.colour = 0;
    // Only these five values form the key; two formats equal in all of them map to the same index.
    auto key = std::make_tuple(f.effects, f.height, f.offset, f.colour, f.face);
    auto it = m_formatIndex.find(key);
    if (it != m_formatIndex.end())
        return it->second;
    m_formats.push_back(f);
    const int index = int(m_formats.size()) - 1;
    m_formatIndex.emplace(std::move(key), index);
    return index;
}

// Drops formats no character uses any more, so that long editing does not grow the table without end.
void CRichText::CompactFormats()
{
    // Compacts only once the table has at least 512 entries and at least twice as many entries as
    // characters: 600 formats over 250 characters compact (600 >= 500), over 400 characters they
    // do not (600 < 800).
    if (m_formats.size() < 512 || m_formats.size() < 2 * size_t(m_text.size()))
        return;
    std::vector<CCharFormat> old;
    old.swap(m_formats);
    m_formatIndex.clear();
    // Re-interning only the indices still in use rebuilds the table in order of first use, so
    // every character's index may change.
    m_charFormats = InternFormats(old, m_charFormats.begin(), m_charFormats.end());
}

// Maps indices into another table (formats) onto this document's table; every index in [first,
// last) must be valid in formats.
std::vector<int> CRichText::InternFormats(const std::vector<CCharFormat> &formats,
                                          std::vector<int>::const_iterator first,
                                          std::vector<int>::const_iterator last)
{
    std::vector<int> out;
    out.reserve(size_t(last - first));
    std::vector<int> remap(formats.size(), -1);
    for (; first != last; ++first) {
        // remap caches each source index so every distinct source format is interned once, however
        // many characters use it.
        int &to = remap[size_t(*first)];
        if (to < 0)
            to = InternFormat(formats[size_t(*first)]);
        out.push_back(to);
    }
    return out;
}

// An empty cache means stale, as ContentChanged clears it; each entry is the position just after a
// paragraph end, so "ab" + end + "c" gives {0, 3}.
void CRichText::RebuildParagraphStarts() const
{
    if (!m_paraStarts.empty())
        return;
    m_paraStarts.reserve(m_paras.size());
    m_paraStarts.push_back(0);
    for (int i = 0; i < m_text.size(); ++i)
        if (m_text[i] == kParagraphEnd)
            m_paraStarts.push_back(i + 1);
}

int CRichText::ParagraphFromChar(int pos) const
{
    RebuildParagraphStarts();
    pos = std::clamp(pos, 0, GetTextLength());
    // upper_bound finds the first start beyond pos, so with starts {0, 3}, pos 2 gives paragraph 0
    // and pos 3 gives 1; a paragraph end belongs to the paragraph it closes.
    auto it = std::upper_bound(m_paraStarts.begin(), m_paraStarts.end(), pos);
    return int(it - m_paraStarts.begin()) - 1;
}

int CRichText::ParagraphStart(int paragraph) const
{
    RebuildParagraphStarts();
    if (paragraph < 0 || paragraph >= int(m_paraStarts.size()))
        return -1;
    return m_paraStarts[size_t(paragraph)];
}

// Returns the position of the paragraph's own end character; the last paragraph has none and ends
// at the text length.
int CRichText::ParagraphEnd(int paragraph) const
{
    RebuildParagraphStarts();
    if (paragraph < 0 || paragraph >= int(m_paraStarts.size()))
        return -1;
    if (paragraph + 1 < int(m_paraStarts.size()))
        return m_paraStarts[size_t(paragraph) + 1] - 1;
    return GetTextLength();
}

// Compares the tables entry by entry, so documents that look alike but intern formats in another
// order compare unequal; selection, size and default format are not compared.
bool CRichText::SameContent(const CRichText &other) const
{
    if (this == &other)
        return true;
    if (m_text != other.m_text || m_rightToLeft != other.m_rightToLeft || m_charFormats != other.m_charFormats
        || m_formats.size() != other.m_formats.size() || m_paras.size() != other.m_paras.size())
        return false;
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (!m_formats[i].SameValues(other.m_formats[i]))
            return false;
    for (size_t i = 0; i < m_paras.size(); ++i)
        if (!m_paras[i].SameValues(other.m_paras[i]))
            return false;
    return true;
}

// Called after every change to the text; the caches rebuild on demand.
void CRichText::ContentChanged()
{
    m_rtfSource.clear();
    m_layout.reset();
    m_paraStarts.clear();
}

// pos must lie in [0, length]; a pending insertion format set on an empty selection wins over
// everything.
CCharFormat CRichText::InsertionFormat(int pos) const
{
    if (m_insertFormat)
        return *m_insertFormat;
    const int length = GetTextLength();
    if (length == 0)
        return m_defaultFormat;
    // Text typed at the start of a paragraph takes the format of what follows it; elsewhere the format
    // of the character before it.
    if (pos > 0 && m_text[pos - 1] != kParagraphEnd)
        return m_formats[size_t(m_charFormats[size_t(pos) - 1])];
    if (pos < length)
        return m_formats[size_t(m_charFormats[size_t(pos)])];
    // Reached only at the text end just after a paragraph end, which then lends its own format.
    return m_formats[size_t(m_charFormats[size_t(pos) - 1])];
}

// Inserts characters at pos. Each paragraph end among them closes a paragraph that takes the matching
// format of fragmentParas (or, for plain text, the format of the paragraph it splits); the text after the
// last one joins the rest of the split paragraph, which keeps its format.
void CRichText::InsertAt(int pos, const QString &text, const std::vector<int> &formats,
                         const std::vector<CParaFormat> &fragmentParas)
{
    // Callers pass one format index per character of text, as m_charFormats must stay as long as
    // m_text.
    if (text.isEmpty())
        return;
    const int paragraph = ParagraphFromChar(pos);
    // Copied before m_paras[paragraph] is overwritten, because the tail of the split paragraph
    // takes it back. Example: inserting "x", end, "y", end, "z" with fragmentParas {A, B} into a
    // paragraph of format S gives paragraphs A (text before pos and "x"), B ("y") and S ("z" and
    // the rest).
    const CParaFormat split = m_paras[size_t(paragraph)];
    const int ends = int(text.count(kParagraphEnd));
    std::vector<CParaFormat> added;
    added.reserve(size_t(ends));
    for (int i = 0; i < ends; ++i)
        added.push_back(i < int(fragmentParas.size()) ? fragmentParas[size_t(i)] : split);
    if (ends > 0) {
        m_paras[size_t(paragraph)] = added.front();
        std::vector<CParaFormat> rest(added.begin() + 1, added.end());
        rest.push_back(split);
        m_paras.insert(m_paras.begin() + paragraph + 1, rest.begin(), rest.end());
    }
    m_text.insert(pos, text);
    m_charFormats.insert(m_charFormats.begin() + pos, formats.begin(), formats.end());
    ContentChanged();
}

// Deletes [start, end). When whole paragraphs go, the paragraph that remains keeps the format of the one
// whose text survives at the join: the first one's, unless the deletion began at its start.
void CRichText::DeleteRange(int start, int end)
{
    // Example: with "ab", end, "cd", end, "ef" in paragraphs P0, P1, P2, deleting [1, 4) keeps P0,
    // while deleting [0, 4) keeps P1, since it began at P0's start.
    start = std::clamp(start, 0, GetTextLength());
    end = std::clamp(end, start, GetTextLength());
    if (start == end)
        return;
    // Paragraph numbers are taken before the text changes, while the paragraph-start cache still
    // matches it.
    const int first = ParagraphFromChar(start);
    const int last = ParagraphFromChar(end);
    if (last > first) {
        const CParaFormat kept = start == ParagraphStart(first) ? m_paras[size_t(last)] : m_paras[size_t(first)];
        // Removes last - first paragraphs, one per paragraph end deleted, keeping one paragraph
        // per remaining end plus one.
        m_paras.erase(m_paras.begin() + first + 1, m_paras.begin() + last + 1);
        m_paras[size_t(first)] = kept;
    }
    m_text.remove(start, end - start);
    m_charFormats.erase(m_charFormats.begin() + start, m_charFormats.begin() + end);
    ContentChanged();
    // Runs after the deletion so formats used only by deleted characters can go.
    CompactFormats();
}

void CRichText::InsertEach(const std::vector<Insertion> &insertions, const CCharFormat &change)
{
    if (insertions.empty())
        return;
    // Each text's format is the one it would take if it went in alone: the texts go between characters
    // that are all still there, as the positions rise strictly.
    std::vector<int> formats;
    formats.reserve(insertions.size());
    qsizetype added = 0;
    for (const Insertion &insertion : insertions) {
        // All formats are worked out before any text is added, from the unchanged text. Example:
        // "abc" with insertions at 1 ("X") and 3 ("Y") gives "aXbcY", X taking a's format and Y
        // c's.
        CCharFormat f = InsertionFormat(std::clamp(insertion.at, 0, GetTextLength()));
        f.Apply(change);
        formats.push_back(InternFormat(f));
        added += insertion.text.size();
    }
    QString text;
    text.reserve(m_text.size() + added);
    std::vector<int> charFormats;
    charFormats.reserve(m_charFormats.size() + size_t(added));
    int from = 0;
    for (size_t i = 0; i < insertions.size(); ++i) {
        // Clamping at from means a position lower than the one before goes in at the earlier point
        // instead of going back.
        const int at = std::clamp(insertions[i].at, from, GetTextLength());
        text.append(QStringView(m_text).mid(from, at - from));
        charFormats.insert(charFormats.end(), m_charFormats.begin() + from, m_charFormats.begin() + at);
        text.append(insertions[i].text);
        charFormats.insert(charFormats.end(), size_t(insertions[i].text.size()), formats[i]);
        from = at;
    }
    text.append(QStringView(m_text).mid(from));
    charFormats.insert(charFormats.end(), m_charFormats.begin() + from, m_charFormats.end());
    m_text = std::move(text);
    m_charFormats = std::move(charFormats);
    m_insertFormat.reset();
    // The caret goes to the start, and no pending insertion format survives.
    m_selStart = m_selEnd = 0;
    ContentChanged();
}

void CRichText::AppendRaw(QStringView text, const CCharFormat &format)
{
    if (text.isEmpty())
        return;
    const int index = InternFormat(format);
    const int ends = int(text.count(kParagraphEnd));
    // Each paragraph end appended opens a paragraph copying the format of the current last one.
    for (int i = 0; i < ends; ++i)
        m_paras.push_back(m_paras.back());
    m_text.append(text);
    m_charFormats.insert(m_charFormats.end(), size_t(text.size()), index);
    ContentChanged();
}

// Out-of-range paragraph numbers are ignored.
void CRichText::SetParagraphFormatRaw(int paragraph, const CParaFormat &format)
{
    if (paragraph < 0 || paragraph >= int(m_paras.size()))
        return;
    m_paras[size_t(paragraph)] = format;
    // Stored paragraph formats carry mask 0, as SetParaFormat stores them; only the layout is
    // dropped, the cached RTF stays.
    m_paras[size_t(paragraph)].mask = 0;
    m_layout.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Text, selection, replacing

QString CRichText::GetTextRange(int start, int end) const
{
    start = std::clamp(start, 0, GetTextLength());
    // A negative end means the end of the text.
    end = end < 0 ? GetTextLength() : std::clamp(end, start, GetTextLength());
    return m_text.mid(start, end - start);
}

void CRichText::ClampSelection()
{
    // Keeps 0 <= m_selStart <= m_selEnd <= length, which the selection commands rely on before
    // indexing.
    m_selStart = std::clamp(m_selStart, 0, GetTextLength());
    m_selEnd = std::clamp(m_selEnd, m_selStart, GetTextLength());
}

void CRichText::SetSel(int start, int end)
{
    m_insertFormat.reset();
    // A negative start collapses the selection onto its (clamped) end.
    if (start < 0) {
        m_selStart = m_selEnd;
        ClampSelection();
        m_selStart = m_selEnd;
        return;
    }
    if (end < 0)
        end = GetTextLength();
    // Reversed ends are swapped, so SetSel(5, 2) selects [2, 5).
    if (start > end)
        std::swap(start, end);
    m_selStart = start;
    m_selEnd = end;
    ClampSelection();
}

void CRichText::GetSel(int &start, int &end) const
{
    start = m_selStart;
    end = m_selEnd;
}

QString CRichText::GetSelText() const { return GetTextRange(m_selStart, m_selEnd); }

void CRichText::ReplaceSel(const QString &text)
{
    ClampSelection();
    const QString normalised = NormaliseLineEnds(text);
    // Taken before the deletion: a selection lends the format of its first character, an empty one
    // the insertion format.
    const CCharFormat format =
        m_selStart < m_selEnd ? m_formats[size_t(m_charFormats[size_t(m_selStart)])] : InsertionFormat(m_selStart);
    const int index = InternFormat(format);
    const int start = m_selStart;
    DeleteRange(m_selStart, m_selEnd);
    InsertAt(start, normalised, std::vector<int>(size_t(normalised.size()), index), {});
    m_insertFormat.reset();
    // The caret ends just after the inserted text, counted after line-end normalising, so "a\r\nb"
    // advances it by 3.
    m_selStart = m_selEnd = start + int(normalised.size());
}

void CRichText::ReplaceSel(const CRichText &fragment)
{
    if (&fragment == this) {
        // Inserting the document into itself: the deletion below would change the text being inserted.
        const CRichText copy(fragment);
        ReplaceSel(copy);
        return;
    }
    ClampSelection();
    // The fragment's formats are interned into this table before the deletion, which could
    // otherwise compact the table first.
    const std::vector<int> formats =
        InternFormats(fragment.m_formats, fragment.m_charFormats.begin(), fragment.m_charFormats.end());
    const int start = m_selStart;
    DeleteRange(m_selStart, m_selEnd);
    // Each paragraph end of the fragment closes a paragraph with the fragment's matching format;
    // the fragment's last paragraph format is not used, the split paragraph's tail keeps its own.
    InsertAt(start, fragment.m_text, formats, fragment.m_paras);
    m_insertFormat.reset();
    m_selStart = m_selEnd = start + fragment.GetTextLength();
}

// Deletes the selection and leaves the caret where it began.
void CRichText::Clear()
{
    ClampSelection();
    DeleteRange(m_selStart, m_selEnd);
    m_insertFormat.reset();
    m_selEnd = m_selStart;
}

CRichText CRichText::GetFragment(int start, int end) const
{
    start = std::clamp(start, 0, GetTextLength());
    end = end < 0 ? GetTextLength() : std::clamp(end, start, GetTextLength());
    CRichText fragment;
    fragment.m_defaultFormat = m_defaultFormat;
    // An empty range gives an empty fragment holding just the paragraph format at start.
    if (start == end) {
        fragment.m_paras.front() = m_paras[size_t(ParagraphFromChar(start))];
        return fragment;
    }
    fragment.m_text = m_text.mid(start, end - start);
    fragment.m_charFormats =
        fragment.InternFormats(m_formats, m_charFormats.begin() + start, m_charFormats.begin() + end);
    const int first = ParagraphFromChar(start);
    // Takes one paragraph format per paragraph end in the fragment, plus the one its text finishes
    // in.
    fragment.m_paras.assign(m_paras.begin() + first,
                            m_paras.begin() + first + fragment.m_text.count(kParagraphEnd) + 1);
    // The whole fragment is selected, from 0 to its length.
    fragment.m_selEnd = fragment.GetTextLength();
    return fragment;
}

CRichText CRichText::Copy() const { return GetFragment(m_selStart, m_selEnd); }

CRichText CRichText::Cut()
{
    CRichText fragment = Copy();
    Clear();
    return fragment;
}

// ---------------------------------------------------------------------------------------------------------
// Formats

CCharFormat CRichText::GetCharFormat(int start, int end) const
{
    start = std::clamp(start, 0, GetTextLength());
    end = std::clamp(end, start, GetTextLength());
    // An empty range reports the insertion format there with a full mask.
    if (start == end) {
        CCharFormat f = InsertionFormat(start);
        f.mask = CFM_ALL;
        return f;
    }
    CCharFormat result = m_formats[size_t(m_charFormats[size_t(start)])];
    result.mask = CFM_ALL;
    int last = m_charFormats[size_t(start)];
    // Interned formats are equal only if their indices are, so the mask is narrowed only where the
    // index changes, and the loop stops once no attribute is uniform.
    for (int i = start + 1; i < end && result.mask != 0; ++i) {
        const int index = m_charFormats[size_t(i)];
        if (index != last)
            result.NarrowMask(m_formats[size_t(index)]);
        last = index;
    }
    return result;
}

CCharFormat CRichText::GetSelectionCharFormat() const { return GetCharFormat(m_selStart, m_selEnd); }

void CRichText::SetCharFormat(int start, int end, const CCharFormat &change)
{
    start = std::clamp(start, 0, GetTextLength());
    end = std::clamp(end, start, GetTextLength());
    bool changed = false;
    bool rtfChanged = false;
    // converted maps each existing format index to its changed one, so each distinct format is
    // changed and interned once per call.
    std::vector<int> converted(m_formats.size(), -1);
    for (int i = start; i < end; ++i) {
        const int from = m_charFormats[size_t(i)];
        if (converted[size_t(from)] < 0) {
            CCharFormat f = m_formats[size_t(from)];
            f.Apply(change);
            converted[size_t(from)] = InternFormat(f); // may grow m_formats, not `converted`
        }
        const int to = converted[size_t(from)];
        if (to != from) {
            changed = true;
            // The cached RTF is kept when the change makes no difference that RTF carries.
            if (!m_formats[size_t(from)].SameInRtf(m_formats[size_t(to)]))
                rtfChanged = true;
            m_charFormats[size_t(i)] = to;
        }
    }
    // Text and paragraph starts are unchanged, so only the layout (and perhaps the RTF) goes.
    if (changed)
        m_layout.reset();
    if (rtfChanged)
        m_rtfSource.clear();
}

void CRichText::SetSelectionCharFormat(const CCharFormat &change)
{
    ClampSelection();
    // On an empty selection the change becomes the pending insertion format for the next text
    // typed there, until SetSel clears it.
    if (m_selStart == m_selEnd) {
        CCharFormat f = InsertionFormat(m_selStart);
        f.Apply(change);
        m_insertFormat = f;
        return;
    }
    SetCharFormat(m_selStart, m_selEnd, change);
}

CCharFormat CRichText::GetDefaultCharFormat() const
{
    CCharFormat f = m_defaultFormat;
    f.mask = CFM_ALL;
    return f;
}

// Characters carry their own formats, so the default only reaches the layout through an empty
// document's insertion format.
void CRichText::SetDefaultCharFormat(const CCharFormat &change)
{
    m_defaultFormat.Apply(change);
    m_defaultFormat.mask = CFM_ALL;
    if (IsEmpty())
        m_layout.reset();
}

CParaFormat CRichText::GetParaFormat() const
{
    const int first = ParagraphFromChar(m_selStart);
    // The last paragraph uses m_selEnd - 1 so a selection ending just after a paragraph end does
    // not count the next paragraph: "ab", end, "cd" with [0, 3) spans only paragraph 0.
    const int last = m_selEnd > m_selStart ? ParagraphFromChar(m_selEnd - 1) : first;
    CParaFormat result = m_paras[size_t(first)];
    result.mask = PFM_ALL;
    for (int p = first + 1; p <= last; ++p)
        result.NarrowMask(m_paras[size_t(p)]);
    return result;
}

// Returns the first position after pos, below end, whose format differs from pos's, or end when
// none does; out-of-range pos comes back unchanged.
int CRichText::FormatStretchEnd(int pos, int end) const
{
    if (pos < 0 || pos >= GetTextLength())
        return pos;
    end = std::min(end, GetTextLength());
    const int *formats = m_charFormats.data();
    const int format = formats[pos];
    int i = pos + 1;
#if defined(__SSE2__)
    // Four characters at a time while they share the format.
    const __m128i same = _mm_set1_epi32(format);
    for (; i + 4 <= end; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i *>(formats + i));
        // Each matching int sets four mask bits, so the count of low one bits divided by 4 gives
        // the equal ints before the first difference: 0x00FF gives 8 / 4 = 2, so i + 2.
        const int equal = _mm_movemask_epi8(_mm_cmpeq_epi32(four, same));
        if (equal != 0xFFFF)
            return i + std::countr_one(unsigned(equal)) / 4;
    }
#endif
    while (i < end && formats[i] == format)
        ++i;
    return i;
}

// Returns a reference into m_paras, valid until the next paragraph change.
const CParaFormat &CRichText::GetParaFormatAt(int pos) const { return m_paras[size_t(ParagraphFromChar(pos))]; }

void CRichText::SetParaFormat(const CParaFormat &change)
{
    ClampSelection();
    const int first = ParagraphFromChar(m_selStart);
    const int last = m_selEnd > m_selStart ? ParagraphFromChar(m_selEnd - 1) : first;
    bool changed = false;
    // Stores each paragraph with mask 0 and only where a value actually changes, so a no-op change
    // keeps the layout and RTF caches.
    for (int p = first; p <= last; ++p) {
        CParaFormat f = m_paras[size_t(p)];
        f.Apply(change);
        f.mask = 0;
        if (!f.SameValues(m_paras[size_t(p)])) {
            m_paras[size_t(p)] = f;
            changed = true;
        }
    }
    if (changed) {
        m_layout.reset();
        m_rtfSource.clear();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Find

int CRichText::FindText(uint32_t flags, int start, int end, const QString &what, int *matchEnd) const
{
    const QString pattern = NormaliseLineEnds(what);
    const int n = int(pattern.size());
    const int length = GetTextLength();
    // An empty pattern never matches.
    if (n == 0)
        return -1;
    const Qt::CaseSensitivity cs = (flags & FR_MATCHCASE) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto wholeWord = [&](int at) {
        if (!(flags & FR_WHOLEWORD))
            return true;
        const bool before = at > 0 && IsWordChar(m_text[at - 1]);
        // A match is a whole word only when neither neighbouring character is a letter, digit or
        // underscore.
        const bool after = at + n < length && IsWordChar(m_text[at + n]);
        return !before && !after;
    };
    auto found = [&](int at) {
        if (matchEnd)
            *matchEnd = at + n;
        return at;
    };
    // Forward: matches start at or after start and must end by end, with a negative end meaning
    // the text end.
    if (flags & FR_DOWN) {
        const int from = std::clamp(start, 0, length);
        const int to = end < 0 ? length : std::clamp(end, 0, length);
        for (int at = int(m_text.indexOf(pattern, from, cs)); at >= 0 && at + n <= to;
             at = int(m_text.indexOf(pattern, at + 1, cs)))
            if (wholeWord(at))
                return found(at);
        return -1;
    }
    // Backward: a negative start means the text end; matches must end at or before from and start
    // at or after end, so LastSentenceEnd's call with end 0 searches the whole text before its
    // start.
    const int from = start < 0 ? length : std::clamp(start, 0, length);
    const int limit = end < 0 ? 0 : std::clamp(end, 0, length);
    if (from - n < 0)
        return -1;
    // Each round looks again just before the last match, and stops at -1 after a match at 0.
    for (int at = int(m_text.lastIndexOf(pattern, from - n, cs)); at >= limit;
         at = at > 0 ? int(m_text.lastIndexOf(pattern, at - 1, cs)) : -1)
        if (wholeWord(at))
            return found(at);
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// Lines and scrolling

void CRichText::SetLayoutSize(int width, int height)
{
    // Only a width change can change line breaks; the height only decides how many lines are
    // hidden, and the scroll position resets.
    if (width != m_width)
        m_layout.reset();
    m_width = width;
    m_height = height;
    m_firstVisibleLine = 0;
}

// Built lazily at m_width from this document; edits reset it.
const CRichTextLayout &CRichText::Layout() const
{
    if (!m_layout)
        m_layout = std::make_unique<CRichTextLayout>(*this, m_width);
    return *m_layout;
}

int CRichText::GetLineCount() const { return Layout().GetLineCount(); }

int CRichText::LineIndex(int line) const
{
    // A negative line means the line holding the selection end; a line beyond the last gives -1.
    if (line < 0)
        line = Layout().LineFromChar(m_selEnd);
    if (line >= GetLineCount())
        return -1;
    return Layout().GetLine(line).start;
}

int CRichText::LineFromChar(int pos) const { return Layout().LineFromChar(pos < 0 ? m_selEnd : pos); }

int CRichText::LineLength(int line) const
{
    if (line < 0 || line >= GetLineCount())
        return 0;
    const CRichTextLine &l = Layout().GetLine(line);
    // Counts start to end, whereas GetLine returns the text from start up to next.
    return l.end - l.start;
}

QString CRichText::GetLine(int line) const
{
    if (line < 0 || line >= GetLineCount())
        return {};
    const CRichTextLine &l = Layout().GetLine(line);
    return GetTextRange(l.start, l.next);
}

// A height of 0 or less means no limit and so no hidden lines.
int CRichText::HiddenLineCount() const { return m_height > 0 ? Layout().CountHiddenLines(m_height) : 0; }

void CRichText::LineScroll(int lines)
{
    // The first visible line stays within 0 and the hidden line count.
    m_firstVisibleLine = std::clamp(m_firstVisibleLine + lines, 0, HiddenLineCount());
}

// ---------------------------------------------------------------------------------------------------------
// Whole-text operations

void CRichText::ClearAll()
{
    SetSel(0, -1);
    Clear();
}

void CRichText::ReplaceAll(const QString &text)
{
    SetSel(0, -1);
    ReplaceSel(text);
}

CRichText CRichText::CutAll()
{
    SetSel(0, -1);
    return Cut();
}

void CRichText::ScrollToTop()
{
    if (m_firstVisibleLine > 0)
        LineScroll(-m_firstVisibleLine);
}

void CRichText::HideRange(int start, int end)
{
    SetSel(start, end);
    CCharFormat change;
    change.mask = CFM_HIDDEN;
    change.effects = CFE_HIDDEN;
    SetSelectionCharFormat(change);
}

// The link effect goes from the whole range, also where only part of it was a link.
void CRichText::RemoveLinkStyle(int start, int end)
{
    SetSel(start, end);
    CCharFormat change;
    change.mask = CFM_LINK;
    SetSelectionCharFormat(change);
}

bool CRichText::IsLastParagraphBulleted()
{
    // With no lines in the layout no paragraph counts as bulleted.
    if (GetLineCount() == 0)
        return false;
    return m_paras.back().numbering == PFN_BULLET;
}

bool CRichText::IsParagraphNumbered() const { return GetParaFormat().numbering != 0; }

// ---------------------------------------------------------------------------------------------------------
// Appending

void CRichText::AppendSelected(const QString &text)
{
    // Appends at the end and selects what was appended, so format changes that follow apply to it
    // alone.
    const int end = GetTextLength();
    SetSel(end, end);
    ReplaceSel(text);
    SetSel(end, GetTextLength());
}

int CRichText::AppendText(const QString &text, int flag)
{
    AppendSelected(text);
    // Only flag 1 formats the appended text and returns 1; other flags return 0.
    if (flag != 1)
        return 0;
    CCharFormat change;
    // 240 is 12 points; CFM_BOLD is in the mask but CFE_BOLD is not set here, so bold follows the
    // default-constructed effects.
    change.mask = CFM_SIZE | CFM_OFFSET | CFM_BOLD;
    change.height = 240;
    change.offset = 20;
    SetSelectionCharFormat(change);
    return 1;
}

int CRichText::AppendHeading(const QString &text, const QString &face, int points)
{
    AppendSelected(text);
    CCharFormat change;
    change.mask = CFM_SIZE | CFM_FACE | CFM_OFFSET | CFM_BOLD;
    change.effects = CFE_BOLD;
    change.face = face;
    // 14 points gives height 280.
    change.height = points * 20;
    change.offset = 200;
    SetSelectionCharFormat(change);
    return 1;
}

int CRichText::AppendBulletedLine()
{
    AppendSelected(QStringLiteral("\n"));
    // Changes the new last paragraph in place rather than through SetParaFormat, so the caches are
    // dropped by hand.
    CParaFormat &last = m_paras.back();
    last.numbering = PFN_BULLET;
    last.offset = 10;
    m_layout.reset();
    m_rtfSource.clear();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Paragraph and character commands

void CRichText::ToggleBullet()
{
    const CParaFormat current = GetParaFormat();
    CParaFormat change;
    change.offset = 10;
    // Uses the selection's narrowed format, so a mix of bulleted and other paragraphs goes by the
    // first paragraph's numbering.
    if (current.numbering == PFN_BULLET) {
        change.mask = PFM_NUMBERING | PFM_OFFSET;
        change.numbering = 0;
    } else {
        change.mask = PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART | PFM_OFFSET;
        change.numbering = PFN_BULLET;
        change.numberingStyle = PFNS_PLAIN;
        change.numberingStart = 1;
    }
    SetParaFormat(change);
}

void CRichText::ToggleNumbering()
{
    const CParaFormat current = GetParaFormat();
    CParaFormat change;
    // Cycles through three states: not Arabic becomes Arabic with a period, Arabic with no number
    // shows the period again, other Arabic switches numbering off with no number.
    if (current.numbering != PFN_ARABIC) {
        change.mask = PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART | PFM_OFFSET;
        change.numbering = PFN_ARABIC;
        change.numberingStyle = PFNS_PERIOD;
        change.numberingStart = 1;
        change.offset = 10;
    } else if (current.numberingStyle == PFNS_NONUMBER) {
        change.mask = PFM_NUMBERINGSTYLE;
        change.numberingStyle = PFNS_PERIOD;
    } else {
        change.mask = PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_OFFSET;
        change.numbering = 0;
        change.numberingStyle = PFNS_NONUMBER;
        change.offset = 10;
    }
    SetParaFormat(change);
}

void CRichText::SetAlignment(int alignment)
{
    CParaFormat change;
    change.mask = PFM_ALIGNMENT;
    change.alignment = alignment;
    SetParaFormat(change);
}

// The first selected paragraph's offset is given to every selected paragraph along with the indent change.
void CRichText::ChangeIndent(int change, uint32_t extraMask)
{
    const CParaFormat current = GetParaFormat();
    CParaFormat f;
    f.mask = PFM_OFFSETINDENT | PFM_OFFSET | extraMask;
    f.startIndent = change;
    f.offset = current.offset;
    SetParaFormat(f);
}

// Uniform: inverted; mixed: switched on.
void CRichText::ToggleEffect(uint32_t mask, uint32_t effect)
{
    const CCharFormat current = GetSelectionCharFormat();
    CCharFormat change;
    change.mask = mask;
    change.SetEffect(effect, (current.mask & mask) ? !current.Has(effect) : true);
    SetSelectionCharFormat(change);
}

void CRichText::SetSelectionColour(uint32_t colour)
{
    CCharFormat change;
    change.mask = CFM_COLOR;
    change.colour = colour;
    SetSelectionCharFormat(change);
}

void CRichText::SetSelectionFace(const QString &face)
{
    CCharFormat change;
    change.mask = CFM_FACE;
    change.face = face;
    SetSelectionCharFormat(change);
}

void CRichText::SetSelectionPointSize(int points)
{
    // 11 points gives height 220.
    CCharFormat change;
    change.mask = CFM_SIZE;
    change.height = points * 20;
    SetSelectionCharFormat(change);
}

void CRichText::SetRightToLeft(bool rightToLeft)
{
    m_rightToLeft = rightToLeft;
    // Leaves the whole text selected after aligning it.
    SetSel(0, -1);
    if (rightToLeft)
        AlignRight();
    else
        AlignLeft();
}

// ---------------------------------------------------------------------------------------------------------
// Overflow

// Scrolled as far down as the height allows: the first visible line is the count of hidden ones.
int CRichText::CountHiddenLines()
{
    m_firstVisibleLine = HiddenLineCount();
    return m_firstVisibleLine;
}

bool CRichText::IsOverflowing() { return CountHiddenLines() > 0; }

int CRichText::LastSentenceEnd()
{
    // Also scrolls to the bottom, via CountHiddenLines.
    const int hidden = CountHiddenLines();
    const int start = hidden > 0 ? LineIndex(GetLineCount() - hidden) : GetTextLength();
    for (const QString &end : kSentenceEnds) {
        int matchEnd = 0;
        // Searches backward for a match ending at or before start, and returns the position just
        // after it; with no ending found at all the cut falls at start.
        if (FindText(0, start, 0, end, &matchEnd) >= 0)
            return matchEnd;
    }
    return start;
}

CRichText CRichText::GetOverflowAfterLastSentence()
{
    SetSel(LastSentenceEnd(), -1);
    return Copy();
}

CRichText CRichText::CutOverflowAfterLastSentence()
{
    int start = LastSentenceEnd();
    // Spaces and line ends after the sentence end stay in this document, so the cut fragment
    // starts with its text.
    while (start < GetTextLength() && (m_text[start] == u' ' || m_text[start] == u'\r' || m_text[start] == u'\n'))
        ++start;
    SetSel(start, -1);
    return Cut();
}

void CRichText::DeleteOverflowAfterLastSentence()
{
    // Without hidden lines nothing is deleted.
    if (CountHiddenLines() <= 0)
        return;
    SetSel(LastSentenceEnd(), -1);
    ReplaceSel(QString());
}

QString CRichText::GetTrailingHeadingText(const QString &face, int points)
{
    const int lines = GetLineCount();
    int top = -1;
    // Walks lines upward, skipping blank ones, and stops at the first line that is not all bold at
    // this size and face (compared case-insensitively); the text from the topmost heading line on
    // is selected and returned.
    for (int line = lines - 1; line >= 0; --line) {
        const int start = LineIndex(line);
        const int next = line + 1 < lines ? LineIndex(line + 1) : GetTextLength();
        SetSel(start, next);
        // Paragraph ends and line breaks are white space too.
        QString text = GetTextRange(start, next);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (text.isEmpty())
            continue;
        const CCharFormat f = GetCharFormat(start, start + int(text.size()));
        // Each CFM bit in the mask means the attribute is the same across the line, so a partly
        // bold line fails.
        const bool heading = (f.mask & CFM_BOLD) && f.Has(CFE_BOLD) && (f.mask & CFM_SIZE) &&
                             f.height == points * 20 && (f.mask & CFM_FACE) &&
                             f.face.compare(face, Qt::CaseInsensitive) == 0;
        if (!heading)
            break;
        top = start;
    }
    if (top < 0)
        return {};
    SetSel(top, -1);
    return GetSelText();
}

// ---------------------------------------------------------------------------------------------------------
// RTF and drawing

QString CRichText::GetRtf() const
{
    // Cached until content changes or a format change that RTF carries.
    if (m_rtfSource.isEmpty())
        m_rtfSource = CRtfWriter::Write(*this);
    return m_rtfSource;
}

void CRichText::SetRtf(const QString &rtf)
{
    // The fresh document starts with this one's default format, and its content is then taken
    // over.
    CRichText read;
    read.m_defaultFormat = m_defaultFormat;
    CRtfReader::Read(rtf, read);
    TakeContent(read);
}

void CRichText::SetRtfBytes(const QByteArray &rtf)
{
    CRichText read;
    read.m_defaultFormat = m_defaultFormat;
    CRtfReader::ReadBytes(rtf, read);
    TakeContent(read);
}

// Takes over the text, formats and cached RTF that the reader built; size, direction and default format stay.
void CRichText::TakeContent(CRichText &read)
{
    m_text = std::move(read.m_text);
    m_charFormats = std::move(read.m_charFormats);
    m_formats = std::move(read.m_formats);
    m_formatIndex = std::move(read.m_formatIndex);
    m_paras = std::move(read.m_paras);
    // ContentChanged clears the cached RTF, so the reader's RTF is copied after it, not before.
    ContentChanged();
    m_rtfSource = read.m_rtfSource;
    m_insertFormat.reset();
    m_selStart = m_selEnd = 0;
    m_firstVisibleLine = 0;
}

QString CRichText::GetDrawText() const
{
    QString out;
    const CRichTextLayout &layout = Layout();
    // Each layout line becomes one output line ending in "\n", without hidden characters or line
    // breaks; characters from end to next are left out.
    for (int line = 0; line < layout.GetLineCount(); ++line) {
        const CRichTextLine &l = layout.GetLine(line);
        for (int i = l.start; i < l.end; ++i)
            if (!GetCharFormatAt(i).Has(CFE_HIDDEN) && m_text[i] != kLineBreak)
                out += m_text[i];
        out += u'\n';
    }
    return out;
}

void CRichText::DrawToDC(QPainter &painter, const CRect &rect) const
{
    painter.save();
    // Draws plain text in the default format's font, top-left aligned; per-character formats are
    // not drawn, and save and restore keep the painter's state.
    painter.setFont(CRichTextLayout::FontFor(m_defaultFormat));
    painter.drawText(rect.ToQRect(), Qt::AlignLeft | Qt::AlignTop, GetDrawText());
    painter.restore();
}
