/*
 * Turns UTF-16 text, Latin-1 text, numbers and colours into the UTF-8 bytes of one growing buffer.
 * A surrogate pair can be split across appends: a high surrogate at the end of a text waits in
 * m_pendingHigh. The next text's first unit completes it, or it becomes U+FFFD. Any other kind of
 * append flushes it first, and every replacement sets the flag Replaced reports. Room is called
 * before each write, so writes never check bounds themselves.
 */
#include "publish/Utf8Text.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

bool IsHigh(char16_t u) { return (u & 0xFC00) == 0xD800; }
bool IsLow(char16_t u) { return (u & 0xFC00) == 0xDC00; }

char *PutPair(char *out, char16_t high, char16_t low)
{
    // D83D with DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80.
    const char32_t c = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return out + 4;
}

// U+FFFD in place of a unit that cannot be encoded (an unpaired surrogate), noted as a replacement.
char *PutReplacement(char *out, bool &replaced)
{
    std::memcpy(out, kReplacement, 3);
    replaced = true;
    return out + 3;
}

} // namespace

void CUtf8Text::Grow(qsizetype more)
{
    // Capacity at least doubles, with 4096 as the floor. For example, size 5000, capacity 8192 and
    // 10 more bytes give 16384. Only the used bytes are copied over.
    const qsizetype capacity = std::max({m_size + more, 2 * m_capacity, qsizetype(4096)});
    auto data = std::make_unique<char[]>(size_t(capacity));
    if (m_size > 0)
        std::memcpy(data.get(), m_data.get(), size_t(m_size));
    m_data = std::move(data);
    m_capacity = capacity;
}

void CUtf8Text::WriteReplacement()
{
    m_pendingHigh = 0;
    m_replaced = true;
    AppendAscii(kReplacement, 3);
}

void CUtf8Text::Append(QLatin1StringView latin1)
{
    FlushPending();
    // Each Latin-1 byte takes one or two UTF-8 bytes: 0xE9 becomes C3 A9.
    Room(2 * latin1.size());
    char *out = m_data.get() + m_size;
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            *out++ = char(c);
        } else {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    m_size = out - m_data.get();
}

void CUtf8Text::Append(const CUtf8Text &other)
{
    // The other text's bytes are whole characters, save a high surrogate it still waits on.
    if (other.m_size > 0) {
        if (m_pendingHigh != 0) {
            // Bytes are about to follow the waiting high surrogate, so no low one can come: it
            // becomes U+FFFD first.
            WriteReplacement();
        }
        Room(other.m_size);
        std::memcpy(m_data.get() + m_size, other.m_data.get(), size_t(other.m_size));
        m_size += other.m_size;
        m_replaced = m_replaced || other.m_replaced;
    }
    if (other.m_pendingHigh != 0) {
        // Any surrogate of ours still waiting has been replaced by now. The other text's waiting
        // surrogate becomes ours, to be paired by whatever is appended next.
        FlushPending();
        m_pendingHigh = other.m_pendingHigh;
    }
}

void CUtf8Text::Append(QStringView text)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    if (in == end)
        return;
    // Each unit takes at most three bytes (a pair four for two units); a waiting high surrogate three more.
    Room(3 * text.size() + 3);
    char *out = m_data.get() + m_size;
    // The first unit decides the waiting high surrogate. A low one is used up in the pair;
    // anything else only writes U+FFFD and is then encoded by the loop as usual.
    if (m_pendingHigh != 0) {
        if (IsLow(*in)) {
            out = PutPair(out, m_pendingHigh, *in);
            ++in;
        } else {
            out = PutReplacement(out, m_replaced);
        }
        m_pendingHigh = 0;
    }
    while (in < end) {
        // Runs of ASCII, most of any text, eight or four units at a time where they allow.
#if defined(__SSE2__)
        while (end - in >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
            const __m128i high = _mm_and_si128(units, _mm_set1_epi16(short(0xFF80)));
            // Each unit is masked to its bits above 0x7F. The run goes on only when all eight are
            // zero, so the saturating pack on the next line keeps every value exact. Only the low
            // eight bytes are stored.
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, units));
            out += 8;
            in += 8;
        }
#endif
        while (end - in >= 4) {
            uint64_t four;
            std::memcpy(&four, in, 8);
            // Four units read as one 64-bit word. The mask is the same in every 16-bit lane, so
            // byte order does not change the test.
            if (four & 0xFF80FF80FF80FF80ull)
                break;
            out[0] = char(in[0]);
            out[1] = char(in[1]);
            out[2] = char(in[2]);
            out[3] = char(in[3]);
            out += 4;
            in += 4;
        }
        if (in == end)
            break;
        const char16_t u = *in++;
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (IsHigh(u)) {
            // A high surrogate at the very end is held back, not written, so Size leaves it out
            // until it is resolved.
            if (in == end) {
                // Its partner may come with the next text.
                m_pendingHigh = u;
                break;
            }
            if (IsLow(*in)) {
                out = PutPair(out, u, *in);
                ++in;
            } else {
                out = PutReplacement(out, m_replaced);
            }
        } else if (IsLow(u)) {
            // A low surrogate with no high one before it cannot be encoded.
            out = PutReplacement(out, m_replaced);
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    m_size = out - m_data.get();
}

void CUtf8Text::AppendDecimal(int value)
{
    FlushPending();
    Room(11);
    char *out = m_data.get() + m_size;
    // In unsigned arithmetic, so that the most negative number has its digits too.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    if (value < 0)
        *out++ = '-';
    // Most numbers of a screen (places, sizes, counts) have one to four digits.
    if (magnitude < 10) {
        *out++ = char('0' + magnitude);
    } else if (magnitude < 100) {
        *out++ = char('0' + magnitude / 10);
        *out++ = char('0' + magnitude % 10);
    } else if (magnitude < 1000) {
        *out++ = char('0' + magnitude / 100);
        *out++ = char('0' + magnitude / 10 % 10);
        *out++ = char('0' + magnitude % 10);
    } else {
        // The largest magnitude, 4294967295, has ten digits. With the sign that makes eleven
        // bytes, which Room(11) reserved.
        char digits[10];
        int at = 10;
        do {
            digits[--at] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        std::memcpy(out, digits + at, size_t(10 - at));
        out += 10 - at;
    }
    m_size = out - m_data.get();
}

void CUtf8Text::AppendBoxPlace(int left, int top, int width, int height)
{
    Append("left:");
    AppendDecimal(left);
    Append("px; top:");
    AppendDecimal(top);
    Append("px; width:");
    AppendDecimal(width);
    Append("px; height:");
    AppendDecimal(height);
    Append("px;");
}

void CUtf8Text::AppendHtmlColour(uint32_t colour)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Each byte is written with its high nibble first, starting with red in the low byte:
    // 0x00336699 gives "#996633".
    const char text[7] = {'#',
                          kDigits[(colour >> 4) & 0xF],
                          kDigits[colour & 0xF],
                          kDigits[(colour >> 12) & 0xF],
                          kDigits[(colour >> 8) & 0xF],
                          kDigits[(colour >> 20) & 0xF],
                          kDigits[(colour >> 16) & 0xF]};
    AppendAscii(text, 7);
}
