#include "platform/richtext/LeanHtml.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace LeanHtml {

namespace {

struct Attribute {
    QString name;
    QString value;  // as written, between its quotes
};

// A tag or a run of text, as the layout wrote it.
struct Token {
    QString raw;
    bool tag = false;
    bool closing = false;
    QString name;                  // a tag's, in lower case
    QList<Attribute> attributes;   // a start tag's, when read
    bool read = false;             // its attributes were read: it can be written again from them
    bool selfClosed = false;

    std::optional<QString> Value(const QString &attribute) const
    {
        for (const Attribute &a : attributes)
            if (a.name == attribute)
                return a.value;
        return std::nullopt;
    }
    bool Starts(const char *tagName) const { return tag && !closing && name == QLatin1String(tagName); }
    bool Ends(const char *tagName) const { return tag && closing && name == QLatin1String(tagName); }
};

// The start tag's attributes as the layout writes them: name="value", separated by spaces.
void ReadAttributes(Token &token)
{
    const QString &raw = token.raw;
    qsizetype pos = 1 + (token.closing ? 1 : 0) + token.name.size();
    const qsizetype end = raw.size() - 1;
    while (pos < end) {
        if (raw[pos].isSpace()) {
            ++pos;
            continue;
        }
        if (raw[pos] == u'/' && pos + 1 == end) {
            token.selfClosed = true;
            ++pos;
            continue;
        }
        qsizetype nameEnd = pos;
        while (nameEnd < end && !raw[nameEnd].isSpace() && raw[nameEnd] != u'=' && raw[nameEnd] != u'/')
            ++nameEnd;
        if (nameEnd == pos || nameEnd + 1 >= end || raw[nameEnd] != u'=' || raw[nameEnd + 1] != u'"')
            return;
        const qsizetype close = raw.indexOf(u'"', nameEnd + 2);
        if (close < 0 || close > end)
            return;
        token.attributes.append({raw.mid(pos, nameEnd - pos).toLower(), raw.mid(nameEnd + 2, close - nameEnd - 2)});
        pos = close + 1;
    }
    token.read = true;
}

QList<Token> Tokens(const QString &html)
{
    QList<Token> tokens;
    qsizetype pos = 0;
    while (pos < html.size()) {
        const qsizetype open = html.indexOf(u'<', pos);
        if (open != pos) {
            const qsizetype end = open < 0 ? html.size() : open;
            Token text;
            text.raw = html.mid(pos, end - pos);
            tokens.append(std::move(text));
            pos = end;
            continue;
        }
        // A quoted ">" does not end the tag.
        qsizetype close = open + 1;
        bool quoted = false;
        while (close < html.size() && (quoted || html[close] != u'>')) {
            quoted = html[close] == u'"' ? !quoted : quoted;
            ++close;
        }
        if (close >= html.size())
            return {};
        Token token;
        token.raw = html.mid(open, close + 1 - open);
        token.tag = true;
        qsizetype nameStart = open + 1;
        token.closing = html[nameStart] == u'/';
        nameStart += token.closing ? 1 : 0;
        qsizetype nameEnd = nameStart;
        while (nameEnd < close && !html[nameEnd].isSpace() && html[nameEnd] != u'/')
            ++nameEnd;
        token.name = html.mid(nameStart, nameEnd - nameStart).toLower();
        if (!token.closing)
            ReadAttributes(token);
        tokens.append(std::move(token));
        pos = close + 1;
    }
    return tokens;
}

QString Written(const Token &token)
{
    if (!token.read || token.closing)
        return token.raw;
    QString tag = u'<' + token.name;
    for (const Attribute &a : token.attributes)
        tag += u' ' + a.name + QStringLiteral("=\"") + a.value + u'"';
    return tag + (token.selfClosed ? QStringLiteral(" />") : QStringLiteral(">"));
}

// A style attribute's declarations, in order: property (lower case) and value.
using Declarations = QList<std::pair<QString, QString>>;

Declarations Read(const QString &style)
{
    Declarations declarations;
    for (const QString &part : style.split(u';')) {
        const qsizetype colon = part.indexOf(u':');
        if (colon < 0)
            continue;
        declarations.append({part.left(colon).trimmed().toLower(), part.mid(colon + 1).trimmed()});
    }
    return declarations;
}

QString Written(const Declarations &declarations)
{
    QStringList parts;
    for (const auto &[property, value] : declarations)
        parts << property + u':' + value + u';';
    return parts.join(u' ');
}

// What the reader gives a block element by itself, as the layout writes it.
const QHash<QString, QString> &BlockDefaults(const QString &element)
{
    static const QHash<QString, QString> none;
    static const auto defaults = [](const char *top, const char *bottom) {
        return QHash<QString, QString>{{QStringLiteral("margin-top"), QLatin1String(top)},
                                       {QStringLiteral("margin-bottom"), QLatin1String(bottom)},
                                       {QStringLiteral("margin-left"), QStringLiteral("0px")},
                                       {QStringLiteral("margin-right"), QStringLiteral("0px")},
                                       {QStringLiteral("-qt-block-indent"), QStringLiteral("0")},
                                       {QStringLiteral("text-indent"), QStringLiteral("0px")}};
    };
    static const QHash<QString, QHash<QString, QString>> blocks{
        {QStringLiteral("p"), defaults("12px", "12px")},  {QStringLiteral("pre"), defaults("12px", "12px")},
        {QStringLiteral("li"), defaults("0px", "0px")},   {QStringLiteral("h1"), defaults("18px", "12px")},
        {QStringLiteral("h2"), defaults("16px", "12px")}, {QStringLiteral("h3"), defaults("14px", "12px")},
        {QStringLiteral("h4"), defaults("12px", "12px")}, {QStringLiteral("h5"), defaults("12px", "4px")},
        {QStringLiteral("h6"), defaults("0px", "0px")},
    };
    const auto found = blocks.constFind(element);
    return found == blocks.cend() ? none : *found;
}

// A block's declarations without those it has by itself; no margin above and below said in one.
Declarations LeanBlock(const QString &element, const Declarations &declarations)
{
    const QHash<QString, QString> &defaults = BlockDefaults(element);
    Declarations lean;
    bool top = false;
    bool bottom = false;
    for (const auto &declaration : declarations) {
        if (defaults.value(declaration.first) == declaration.second)
            continue;
        top = top || declaration == std::pair{QStringLiteral("margin-top"), QStringLiteral("0px")};
        bottom = bottom || declaration == std::pair{QStringLiteral("margin-bottom"), QStringLiteral("0px")};
        lean.append(declaration);
    }
    if (top && bottom && defaults.value(QStringLiteral("margin-left")) == QLatin1String("0px")) {
        lean.removeIf([](const auto &d) { return d.first == QLatin1String("margin-top") || d.first == QLatin1String("margin-bottom"); });
        lean.prepend({QStringLiteral("margin"), QStringLiteral("0px")});
    }
    return lean;
}

// Sets a start tag's style, or leaves it out when empty.
void SetStyle(Token &token, const Declarations &declarations)
{
    token.attributes.removeIf([](const Attribute &a) { return a.name == QLatin1String("style"); });
    if (!declarations.isEmpty())
        token.attributes.append({QStringLiteral("style"), Written(declarations)});
}

// Elements the layout writes around a run that change none of the body's fonts by themselves.
bool KeepsFonts(const QString &element)
{
    static const QSet<QString> kNeutral{QStringLiteral("html"), QStringLiteral("body"), QStringLiteral("table"),
                                        QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tr"),
                                        QStringLiteral("td"), QStringLiteral("p"), QStringLiteral("li"),
                                        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("a")};
    return kNeutral.contains(element);
}

bool IsFontProperty(const QString &property)
{
    return property == QLatin1String("font-family") || property == QLatin1String("font-size") ||
           property == QLatin1String("font-weight") || property == QLatin1String("font-style");
}

// Whether text reads the same in a cell as in a paragraph that keeps its spaces: no space at either end, none
// next to another, no tab.
bool SpacesReadAlike(const QList<Token> &inside)
{
    QString text;
    for (const Token &token : inside)
        text += token.tag ? QStringLiteral("x") : token.raw;
    return !text.startsWith(u' ') && !text.endsWith(u' ') && !text.contains(QStringLiteral("  ")) &&
           !text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r');
}

class CLeaner
{
public:
    CLeaner(QList<Token> tokens, const QString &readerBody) : m_tokens(std::move(tokens)), m_readerBody(Read(readerBody))
    {
    }

    QString Run()
    {
        m_out.reserve(m_tokens.size() * 8);
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            Token &token = m_tokens[i];
            if (!token.tag) {
                m_out += token.raw;
            } else if (token.closing) {
                Close(token);
            } else if (const qsizetype last = token.Starts("td") ? Cell(i) : -1; last >= 0) {
                i = last;
            } else {
                Open(token);
            }
        }
        return m_out;
    }

private:
    struct Open_ {
        QString name;
        Declarations style;
        bool dropped = false;  // a span left out: its end tag goes too
    };

    void Open(Token &token)
    {
        Declarations style = Read(token.Value(QStringLiteral("style")).value_or(QString()));
        bool dropped = false;
        if (token.name == QLatin1String("body")) {
            m_body = style;
            if (token.read) {
                Declarations own = style;
                own.removeIf([this](const auto &d) { return m_readerBody.contains(d); });
                SetStyle(token, own);
            }
        } else if (!BlockDefaults(token.name).isEmpty() && token.read) {
            style = LeanBlock(token.name, style);
            SetStyle(token, style);
        } else if (token.name == QLatin1String("span") && token.read) {
            style = LeanRun(style);
            SetStyle(token, style);
            dropped = token.attributes.isEmpty();
        } else if (token.name == QLatin1String("table") && token.read) {
            LeanTable(token);
        }
        if (!token.selfClosed && !IsEmptyElement(token.name))
            m_open.append({token.name, style, dropped});
        if (!dropped)
            m_out += Written(token);
    }

    void Close(const Token &token)
    {
        for (qsizetype at = m_open.size() - 1; at >= 0; --at) {
            if (m_open[at].name != token.name)
                continue;
            const bool dropped = m_open[at].dropped;
            m_open.resize(at);
            if (!dropped)
                m_out += token.raw;
            return;
        }
        m_out += token.raw;
    }

    static bool IsEmptyElement(const QString &name)
    {
        return name.startsWith(u'!') || name == QLatin1String("br") || name == QLatin1String("img") ||
               name == QLatin1String("meta") || name == QLatin1String("hr");
    }

    // A run's declarations without those of the body's fonts it has anyway: where nothing around it but
    // paragraphs, lists, cells and links changes them.
    Declarations LeanRun(const Declarations &declarations) const
    {
        for (const Open_ &open : m_open) {
            if (!KeepsFonts(open.name) && open.name != QLatin1String("body"))
                return declarations;
        }
        Declarations lean;
        for (const auto &declaration : declarations) {
            bool set = false;
            for (const Open_ &open : m_open)
                if (open.name != QLatin1String("body"))
                    for (const auto &around : open.style)
                        set = set || around.first == declaration.first;
            if (IsFontProperty(declaration.first) && !set && m_body.contains(declaration))
                continue;
            lean.append(declaration);
        }
        return lean;
    }

    // A table's margins of nothing and its own spacing and padding go without saying.
    static void LeanTable(Token &token)
    {
        Declarations style = Read(token.Value(QStringLiteral("style")).value_or(QString()));
        style.removeIf([](const auto &d) { return d.first.startsWith(QLatin1String("margin-")) && d.second == QLatin1String("0px"); });
        SetStyle(token, style);
        token.attributes.removeIf([](const Attribute &a) {
            return (a.name == QLatin1String("cellspacing") && a.value == QLatin1String("2")) ||
                   (a.name == QLatin1String("cellpadding") && a.value == QLatin1String("0"));
        });
    }

    // A cell holding one plain paragraph (no margin, no other format of its own), or one empty paragraph,
    // is written as the cell with the paragraph's text: read, it is the same paragraph. The index of the
    // cell's end tag when the cell at i was written so, else -1.
    qsizetype Cell(qsizetype i)
    {
        qsizetype at = i + 1;
        if (at < m_tokens.size() && !m_tokens[at].tag && m_tokens[at].raw.trimmed().isEmpty())
            ++at;
        if (at >= m_tokens.size() || !m_tokens[at].Starts("p") || !m_tokens[at].read)
            return -1;
        const Token &paragraph = m_tokens[at];
        if (paragraph.attributes.size() != 1 || !paragraph.Value(QStringLiteral("style")))
            return -1;
        const Declarations style = LeanBlock(QStringLiteral("p"), Read(*paragraph.Value(QStringLiteral("style"))));
        const Declarations plain{{QStringLiteral("margin"), QStringLiteral("0px")}};
        const Declarations empty{{QStringLiteral("-qt-paragraph-type"), QStringLiteral("empty")},
                                 {QStringLiteral("margin"), QStringLiteral("0px")}};
        QList<Token> inside;
        qsizetype end = at + 1;
        for (; end < m_tokens.size() && !m_tokens[end].Ends("p"); ++end) {
            const Token &token = m_tokens[end];
            if (token.tag && !token.closing && token.name != QLatin1String("span") && token.name != QLatin1String("a") &&
                token.name != QLatin1String("br") && token.name != QLatin1String("img"))
                return -1;
            inside.append(token);
        }
        if (end + 1 >= m_tokens.size() || !m_tokens[end + 1].Ends("td"))
            return -1;
        const bool isEmpty = style == empty && inside.size() == 1 && inside[0].Starts("br");
        if (!isEmpty && (style != plain || !SpacesReadAlike(inside)))
            return -1;
        Open(m_tokens[i]);
        if (!isEmpty) {
            m_open.append({QStringLiteral("p"), {}, true});
            for (qsizetype k = at + 1; k < end; ++k) {
                Token &token = m_tokens[k];
                if (!token.tag)
                    m_out += token.raw;
                else if (token.closing)
                    Close(token);
                else
                    Open(token);
            }
            Close(m_tokens[end]);
        }
        Close(m_tokens[end + 1]);
        return end + 1;
    }

    QList<Token> m_tokens;
    QString m_out;
    QList<Open_> m_open;
    Declarations m_body;
    // What the reader's body is anyway.
    Declarations m_readerBody;
};

} // namespace

QString BodyStyle(const QString &written)
{
    const qsizetype body = written.indexOf(QLatin1String("<body style=\""));
    if (body < 0)
        return {};
    const qsizetype start = body + 13;
    const qsizetype end = written.indexOf(u'"', start);
    return end < 0 ? QString() : written.mid(start, end - start);
}

QString FromLayout(const QString &written, const QString &readerBody)
{
    // Only the layout's own HTML: its marks stand at its start.
    if (!written.startsWith(QLatin1String("<!DOCTYPE HTML PUBLIC")) ||
        !written.left(400).contains(QLatin1String("<meta name=\"qrichtext\" content=\"1\" />")))
        return written;
    QList<Token> tokens = Tokens(written);
    if (tokens.isEmpty())
        return written;
    return CLeaner(std::move(tokens), readerBody).Run();
}

} // namespace LeanHtml
