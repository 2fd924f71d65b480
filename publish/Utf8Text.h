#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <memory>

// A published file's text, grown as UTF-8 bytes: markup goes in as the ASCII it is, the author's text is
// encoded as it is appended. The bytes are those of the whole text, as UTF-16, encoded once for the file:
// a surrogate pair split across two appends is still one character, and an unpaired surrogate becomes
// U+FFFD (which Replaced reports). One buffer serves file after file: Clear keeps what it has allocated.
class CUtf8Text
{
public:
    CUtf8Text() = default;
    CUtf8Text(const CUtf8Text &) = delete;
    CUtf8Text &operator=(const CUtf8Text &) = delete;
    CUtf8Text(CUtf8Text &&) = default;
    CUtf8Text &operator=(CUtf8Text &&) = default;

    void Clear()
    {
        m_size = 0;
        m_pendingHigh = 0;
        m_replaced = false;
    }
    bool IsEmpty() const { return m_size == 0 && m_pendingHigh == 0; }
    // The bytes written so far; a high surrogate still waiting for its partner is not among them.
    qsizetype Size() const { return m_size; }
    // A place to cut the text back to, and the cut: the text is again what it was at the mark.
    struct Mark {
        qsizetype size = 0;
        char16_t pendingHigh = 0;
    };
    Mark GetMark() const { return Mark{m_size, m_pendingHigh}; }
    void Truncate(Mark mark)
    {
        if (mark.size <= m_size) {
            m_size = mark.size;
            m_pendingHigh = mark.pendingHigh;
        }
    }

    // Markup: a string literal of ASCII characters.
    template <std::size_t N>
    void Append(const char (&ascii)[N])
    {
        AppendAscii(ascii, qsizetype(N - 1));
    }
    void AppendAscii(const char *ascii, qsizetype length)
    {
        FlushPending();
        if (length <= 0)
            return;
        Room(length);
        std::memcpy(m_data.get() + m_size, ascii, size_t(length));
        m_size += length;
    }
    void AppendAscii(char c)
    {
        FlushPending();
        Room(1);
        m_data[size_t(m_size++)] = c;
    }
    void Append(QLatin1StringView latin1);
    // Bytes that are UTF-8 already (whole characters).
    void AppendUtf8(QByteArrayView utf8)
    {
        FlushPending();
        Room(utf8.size());
        std::memcpy(m_data.get() + m_size, utf8.data(), size_t(utf8.size()));
        m_size += utf8.size();
    }
    void Append(const CUtf8Text &other);
    // Text, encoded.
    void Append(QStringView text);
    void Append(const QString &text) { Append(QStringView(text)); }
    void Append(QChar c) { Append(QStringView(&c, 1)); }

    // The decimal digits of a number, as QString::number writes them.
    void AppendDecimal(int value);
    // "#RRGGBB" of a COLORREF (0x00BBGGRR).
    void AppendHtmlColour(uint32_t colour);
    // "left:Lpx; top:Tpx; width:Wpx; height:Hpx;", the style of a published box's place.
    void AppendBoxPlace(int left, int top, int width, int height);

    template <class T>
    CUtf8Text &operator+=(const T &value)
    {
        Append(value);
        return *this;
    }

    // The bytes, once a high surrogate left waiting at the end has become U+FFFD.
    QByteArrayView Bytes()
    {
        FlushPending();
        return QByteArrayView(m_data.get(), m_size);
    }
    // Whether an unpaired surrogate became U+FFFD.
    bool Replaced()
    {
        FlushPending();
        return m_replaced;
    }
    // The text read back (for callers that want a string).
    QString ToString() { return QString::fromUtf8(Bytes()); }

private:
    void Room(qsizetype more)
    {
        if (m_capacity - m_size < more)
            Grow(more);
    }
    void Grow(qsizetype more);
    void FlushPending()
    {
        if (m_pendingHigh != 0)
            WriteReplacement();
    }
    void WriteReplacement();

    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    // A high surrogate that ended the last text appended, waiting to see whether a low one follows.
    char16_t m_pendingHigh = 0;
    bool m_replaced = false;
};
