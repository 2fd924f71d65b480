#include "platform/richtext/LeanHtml.h"

#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <optional>

namespace LeanHtml {

namespace {

struct Attribute {
    QString name;
    QString value;  // as written, between its quotes: its "&", "<", ">" and '"' as references
    QChar quote = u'"';
};

// A text as an attribute's value between '"': its "&", "<", ">" and '"' as references, as the layout writes its
// own values (so that an ordinary one is written as the layout wrote it). Every value written here goes through it
// (SetAttribute).
QString AttributeValue(const QString &text) { return text.toHtmlEscaped(); }

// An attribute's value as written, by the layout or AttributeValue, its references read: those are the only ones
// either writes. "&amp;" goes last, so that what it stood for is not read again.
QString AttributeText(const QString &value)
{
    if (!value.contains(u'&'))
        return value;
    QString text = value;
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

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
        // The layout quotes a value with '"', a direction with '\''.
        if (nameEnd == pos || nameEnd + 1 >= end || raw[nameEnd] != u'=' ||
            (raw[nameEnd + 1] != u'"' && raw[nameEnd + 1] != u'\''))
            return;
        const QChar quote = raw[nameEnd + 1];
        const qsizetype close = raw.indexOf(quote, nameEnd + 2);
        if (close < 0 || close > end)
            return;
        token.attributes.append(
            {raw.mid(pos, nameEnd - pos).toLower(), raw.mid(nameEnd + 2, close - nameEnd - 2), quote});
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
        tag += u' ' + a.name + u'=' + a.quote + a.value + a.quote;
    return tag + (token.selfClosed ? QStringLiteral(" />") : QStringLiteral(">"));
}

// A style attribute's declarations, in order: property (lower case) and value, as style sheet text (references
// read, strings in their quotes).
using Declarations = QList<std::pair<QString, QString>>;

// The declarations of a style attribute's value as written: its references read first, so that neither a
// reference's ";" nor one in a quoted string (a face's name) ends a declaration.
Declarations Read(const QString &style)
{
    const QString text = AttributeText(style);
    Declarations declarations;
    const auto add = [&declarations](QStringView part) {
        const qsizetype colon = part.indexOf(u':');
        if (colon >= 0)
            declarations.append(
                {part.left(colon).trimmed().toString().toLower(), part.mid(colon + 1).trimmed().toString()});
    };
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            add(QStringView(text).mid(start, i - start));
            start = i + 1;
        }
    }
    add(QStringView(text).mid(start));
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

// Sets the attribute of a start tag to the text, escaped, in its place or after the others.
void SetAttribute(Token &token, const QString &name, const QString &text)
{
    const QString value = AttributeValue(text);
    for (Attribute &a : token.attributes)
        if (a.name == name) {
            a.value = value;
            a.quote = u'"';
            return;
        }
    token.attributes.append({name, value});
}

// Sets a start tag's style, after its other attributes, or leaves it out when empty.
void SetStyle(Token &token, const Declarations &declarations)
{
    token.attributes.removeIf([](const Attribute &a) { return a.name == QLatin1String("style"); });
    if (!declarations.isEmpty())
        SetAttribute(token, QStringLiteral("style"), Written(declarations));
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

// ---- What the layout's HTML leaves out ----
//
// The layout's HTML does not state every format its reader honours: read again, a table loses its height, letters
// their spacing, a run its size one of <font size> gives (or a size in points beside it), its kerning turned off
// and the style of its underline; a list item its own marks, a list with none gets discs; a paragraph kept on its
// lines becomes preformatted text in a fixed face; a right-to-left paragraph set to the left (or to the right by
// a style) is set as its direction sets it; a rule loses its margins; an empty paragraph its size. Where the HTML
// holds such a format the writer states it on the element the layout writes for it. The elements are found from
// the document: every block's number is written in its tag (as its user state), the tables and rules come in
// the order of the document, and a block's runs are counted out of its text.
//
// It also leaves out the text on a rule's line: the rule alone is written. That text is written from a document
// holding the block alone, as a paragraph before the rule. A rule on a list item, which the layout writes as an
// unclosed "<li<hr />" that reads as nothing, is written as the item holding the rule.

// The characters the layout marks a frame's start and end with.
constexpr char16_t kFrameStart = 0xfdd0;
constexpr char16_t kFrameEnd = 0xfdd1;

// How many of the document's characters a run of the layout's text stands for: an entity is one.
qsizetype Letters(QStringView raw)
{
    qsizetype letters = 0;
    for (qsizetype i = 0; i < raw.size(); ++i, ++letters)
        if (raw[i] == u'&')
            i = std::max(i, raw.indexOf(u';', i));
    return letters;
}

// Where in a run of the layout's text its first characters end.
qsizetype RawOffset(QStringView raw, qsizetype letters)
{
    qsizetype i = 0;
    for (; i < raw.size() && letters > 0; ++i, --letters)
        if (raw[i] == u'&')
            i = std::max(i, raw.indexOf(u';', i));
    return i;
}

// A start tag with the attributes given as (name, text).
Token StartTag(const QString &name, const QList<std::pair<QString, QString>> &attributes)
{
    Token token;
    token.tag = true;
    token.name = name;
    for (const auto &[attribute, text] : attributes)
        SetAttribute(token, attribute, text);
    token.read = true;
    token.raw = Written(token);
    return token;
}

Token EndTag(const QString &name)
{
    Token token;
    token.tag = true;
    token.closing = true;
    token.name = name;
    token.raw = QStringLiteral("</") + name + u'>';
    return token;
}

Token TextToken(const QString &raw)
{
    Token token;
    token.raw = raw;
    return token;
}

Declarations StyleOf(const Token &token) { return Read(token.Value(QStringLiteral("style")).value_or(QString())); }

// States the declaration in the tag's style, unless the style states the property already.
void State(Token &token, const QString &property, const QString &value)
{
    Declarations style = StyleOf(token);
    for (const auto &declaration : std::as_const(style))
        if (declaration.first == property)
            return;
    style.append({property, value});
    SetStyle(token, style);
}

// A number as the reader reads it back to the same value.
QString Number(double value) { return QString::number(value, 'g', 15); }

// The spacing of a run's letters as the reader takes it: in pixels, or in percent of their own spacing, which it
// reads from a length in the font's height.
std::optional<QString> LetterSpacing(const QTextCharFormat &format)
{
    if (!format.hasProperty(QTextFormat::FontLetterSpacing))
        return std::nullopt;
    const double value = format.fontLetterSpacing();
    if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        return value == 0 ? std::nullopt : std::optional(Number(value) + QStringLiteral("px"));
    return value == 100 ? std::nullopt : std::optional(Number((value - 100) / 100) + QStringLiteral("em"));
}

QString UnderlineStyleName(const QTextCharFormat &format)
{
    if (!format.hasProperty(QTextFormat::TextUnderlineStyle))
        return {};
    switch (format.underlineStyle()) {
    case QTextCharFormat::DashUnderline: return QStringLiteral("dashed");
    case QTextCharFormat::DotLine: return QStringLiteral("dotted");
    case QTextCharFormat::DashDotLine: return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine: return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline: return QStringLiteral("wave");
    default: return {};
    }
}

QString ListStyleName(int style)
{
    switch (style) {
    case QTextListFormat::ListDisc: return QStringLiteral("disc");
    case QTextListFormat::ListCircle: return QStringLiteral("circle");
    case QTextListFormat::ListSquare: return QStringLiteral("square");
    case QTextListFormat::ListDecimal: return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha: return QStringLiteral("lower-alpha");
    case QTextListFormat::ListUpperAlpha: return QStringLiteral("upper-alpha");
    case QTextListFormat::ListLowerRoman: return QStringLiteral("lower-roman");
    case QTextListFormat::ListUpperRoman: return QStringLiteral("upper-roman");
    case QTextListFormat::ListStyleUndefined: return QStringLiteral("none");
    default: return {};
    }
}

// The names the layout writes a size one step from the body's by (size adjustments -1 to 3).
const QStringList &SizeNames()
{
    static const QStringList names{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
                                   QStringLiteral("x-large"), QStringLiteral("xx-large")};
    return names;
}

// The faces as the value of a style's font-family: each name a quoted string that the reader takes back as it is,
// whatever it holds (quotes, "&", ";", "<"...): between apostrophes, or quotation marks where it holds an
// apostrophe and no quotation mark, with a backslash before each backslash and each quote of its kind.
QString Families(const QStringList &families)
{
    QStringList quoted;
    for (const QString &family : families) {
        const QChar quote = family.contains(u'\'') && !family.contains(u'"') ? u'"' : u'\'';
        QString name = family;
        name.replace(u'\\', QStringLiteral("\\\\")).replace(quote, QStringLiteral("\\") + quote);
        quoted << quote + name + quote;
    }
    return quoted.join(u',');
}

// The font a format states beyond the body's, as a style the reader gives a paragraph; nullopt where it states
// what no style says (a size adjustment <font size> alone gives). A step of size is laid out whatever size
// beside it.
std::optional<Declarations> FontOf(const QTextCharFormat &format, const QFont &body)
{
    Declarations font;
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        const int adjustment = format.intProperty(QTextFormat::FontSizeAdjustment);
        if (adjustment < -1 || adjustment > 3)
            return std::nullopt;
        font.append({QStringLiteral("font-size"), SizeNames()[adjustment + 1]});
    } else if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() != body.pointSizeF())
        font.append({QStringLiteral("font-size"), Number(format.fontPointSize()) + QStringLiteral("pt")});
    else if (format.hasProperty(QTextFormat::FontPixelSize) &&
             format.intProperty(QTextFormat::FontPixelSize) != body.pixelSize())
        font.append({QStringLiteral("font-size"),
                     QString::number(format.intProperty(QTextFormat::FontPixelSize)) + QStringLiteral("px")});
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && families != body.families())
        font.append({QStringLiteral("font-family"), Families(families)});
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() != body.weight())
        font.append({QStringLiteral("font-weight"), QString::number(format.fontWeight())});
    if (format.hasProperty(QTextFormat::FontItalic) && format.fontItalic() != body.italic())
        font.append({QStringLiteral("font-style"),
                     format.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal")});
    return font;
}

// The family of the fixed-pitch face, which the reader gives preformatted text.
QString FixedFamily() { return QFontDatabase::systemFont(QFontDatabase::FixedFont).families().value(0); }

// Whether a block's own font is the one the reader gives the element the layout writes for it.
bool FontAsRead(const QTextBlock &block, const QFont &body)
{
    const QTextCharFormat own = block.charFormat();
    const int level = block.blockFormat().headingLevel();
    const bool heading = level >= 1 && level <= 5;
    if (own.hasProperty(QTextFormat::FontSizeAdjustment) != heading ||
        (heading && own.intProperty(QTextFormat::FontSizeAdjustment) != 4 - level))
        return false;
    const bool ownPixels = own.hasProperty(QTextFormat::FontPixelSize);
    if (own.hasProperty(QTextFormat::FontPointSize) ||
        (ownPixels && own.intProperty(QTextFormat::FontPixelSize) != body.pixelSize()))
        return false;
    const QStringList families = own.fontFamilies().toStringList();
    const QStringList fixed{FixedFamily()};
    if (!families.isEmpty() && families != body.families() &&
        !(block.blockFormat().nonBreakableLines() && families == fixed))
        return false;
    if (own.hasProperty(QTextFormat::FontWeight) && own.fontWeight() != (heading ? QFont::Bold : body.weight()))
        return false;
    return !own.hasProperty(QTextFormat::FontItalic) || own.fontItalic() == body.italic();
}

// The frames the text of a frame holds (tables among them), in order; not the frames that only place pictures,
// which hold no text (they start after they end).
QList<QTextFrame *> TextFrames(const QTextFrame *frame)
{
    QList<QTextFrame *> frames = frame->childFrames();
    frames.removeIf([](const QTextFrame *child) { return child->firstPosition() > child->lastPosition(); });
    return frames;
}

void AddTextFramesBelow(const QTextFrame *frame, QList<QTextFrame *> &below)
{
    for (QTextFrame *child : TextFrames(frame)) {
        below.append(child);
        AddTextFramesBelow(child, below);
    }
}

// The frames of text below a frame, at any depth, in the order they stand in the text: each before the frames
// it holds.
QList<QTextFrame *> TextFramesBelow(const QTextFrame *frame)
{
    QList<QTextFrame *> below;
    AddTextFramesBelow(frame, below);
    return below;
}

bool IsRule(const QTextBlock &block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// Whether the layout's HTML leaves the block out: an empty block that is all a table's cell holds, or that
// follows a frame's start or end.
bool LeftOut(const QTextBlock &block)
{
    if (block.length() > 1)
        return false;
    const QTextDocument *document = block.document();
    const int position = block.position();
    if (position > 0) {
        const QChar before = document->characterAt(position - 1);
        if (before == kFrameStart || before == kFrameEnd)
            return true;
    }
    QTextCursor cursor(block);
    if (const QTextTable *table = cursor.currentTable()) {
        const QTextTableCell cell = table->cellAt(position);
        return cell.firstCursorPosition().block() == block && cell.lastCursorPosition().block() == block;
    }
    return false;
}

// A stretch of a block's text with formats the layout's HTML may leave out.
struct Stretch {
    qsizetype from = 0;  // characters from the block's start
    qsizetype to = 0;
    Declarations style;  // what it leaves out for certain
    // A size adjustment: left out where the run's style names no size step.
    std::optional<int> adjustment;
};

// Whether a run's format may hold what the layout's HTML leaves out.
bool MayLeaveOut(const QTextFormat &format)
{
    return format.isCharFormat() && !format.isImageFormat() &&
           (format.hasProperty(QTextFormat::FontLetterSpacing) || format.hasProperty(QTextFormat::FontKerning) ||
            format.hasProperty(QTextFormat::TextUnderlineStyle) ||
            format.hasProperty(QTextFormat::FontSizeAdjustment));
}

QList<Stretch> Stretches(const QTextBlock &block)
{
    QList<Stretch> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!MayLeaveOut(format))
            continue;
        Stretch run;
        run.from = fragment.position() - block.position();
        run.to = run.from + fragment.length();
        if (const std::optional<QString> spacing = LetterSpacing(format))
            run.style.append({QStringLiteral("letter-spacing"), *spacing});
        if (format.hasProperty(QTextFormat::FontKerning) && !format.fontKerning())
            run.style.append({QStringLiteral("font-kerning"), QStringLiteral("none")});
        if (const QString underline = UnderlineStyleName(format); !underline.isEmpty())
            run.style.append({QStringLiteral("text-underline-style"), underline});
        if (format.hasProperty(QTextFormat::FontSizeAdjustment))
            run.adjustment = format.intProperty(QTextFormat::FontSizeAdjustment);
        if (!run.style.isEmpty() || run.adjustment)
            runs.append(std::move(run));
    }
    return runs;
}

// Whether the run's own span names its size step.
bool NamesSizeStep(const Token &span)
{
    for (const auto &[property, value] : StyleOf(span))
        if (property == QLatin1String("font-size") && SizeNames().contains(value))
            return true;
    return false;
}

Token FontSizeTag(int adjustment)
{
    // With its sign, the size is the step itself.
    const QString size = (adjustment < 0 ? QString() : QStringLiteral("+")) + QString::number(adjustment);
    return StartTag(QStringLiteral("font"), {{QStringLiteral("size"), size}});
}

// Whether a token ends the text of a block the layout wrote: any tag but those of its runs.
bool EndsText(const Token &token)
{
    static const QSet<QString> kRun{QStringLiteral("span"), QStringLiteral("a"), QStringLiteral("br"),
                                    QStringLiteral("img")};
    return token.tag && !kRun.contains(token.name);
}

// What the layout writes for the rule on a list item: "<li", the item's attributes, then the rule, unclosed. An
// item's tag that reads whole is none, whatever its style holds.
bool IsListRule(const Token &token)
{
    return token.tag && !token.closing && token.raw.startsWith(QLatin1String("<li")) &&
           (token.name == QLatin1String("li<hr") || (token.name == QLatin1String("li") && !token.read)) &&
           token.raw.indexOf(QLatin1String("<hr"), 1) > 0;
}

QList<Token> Stated(const QTextDocument &document);

class CStater
{
public:
    CStater(const QTextDocument &document, QList<Token> tokens, QList<int> ownStates)
        : m_document(document), m_in(std::move(tokens)), m_ownStates(std::move(ownStates))
    {
    }

    QList<Token> Run()
    {
        Identify();
        FindFrames();
        const QList<QTextFormat> formats = m_document.allFormats();
        m_runsToState = std::any_of(formats.begin(), formats.end(), MayLeaveOut);
        for (qsizetype i = 0; i < m_in.size(); ++i) {
            Token &token = m_in[i];
            if (IsListRule(token)) {
                StateListRule(i);
                continue;
            }
            if (!token.tag || token.closing || !token.read)
                continue;
            if (m_blockOf[i] >= 0)
                i = StateBlockAt(i);
            else if (token.name == QLatin1String("table"))
                StateTable(token);
            else if (token.name == QLatin1String("ul") || token.name == QLatin1String("ol"))
                StateList(token, i);
            else if (token.name == QLatin1String("hr"))
                StateRule(i);
        }
        if (m_texts.isEmpty())
            return std::move(m_in);
        // The texts stated, in the places of the texts as written.
        QList<Token> out;
        out.reserve(m_in.size() + 4 * m_texts.size());
        qsizetype copied = 0;
        for (Text &text : m_texts) {
            for (; copied < text.from; ++copied)
                out.append(std::move(m_in[copied]));
            out.append(std::move(text.tokens));
            copied = text.to;
        }
        for (; copied < m_in.size(); ++copied)
            out.append(std::move(m_in[copied]));
        return out;
    }

private:
    // The block each start tag was written for, read from the user state at the end of its style and taken out
    // of it; the state the author's HTML gave the block, if any, is written back.
    void Identify()
    {
        static const QString kState = QStringLiteral(" -qt-user-state:");
        m_blockOf = QList<int>(m_in.size(), -1);
        for (qsizetype i = 0; i < m_in.size(); ++i) {
            Token &token = m_in[i];
            if (!token.tag || token.closing || !token.read || token.attributes.isEmpty())
                continue;
            for (qsizetype a = 0; a < token.attributes.size(); ++a) {
                QString &style = token.attributes[a].value;
                const bool isStyle = token.attributes[a].name == QLatin1String("style");
                const qsizetype at = isStyle ? style.lastIndexOf(kState) : -1;
                const qsizetype end = at < 0 ? -1 : style.indexOf(u';', at);
                if (end < 0)
                    continue;
                bool ok = false;
                const int number = QStringView(style).mid(at + kState.size(), end - at - kState.size()).toInt(&ok);
                if (!ok || number < 0 || number >= m_ownStates.size())
                    break;
                style.remove(at, end + 1 - at);
                if (m_ownStates[number] != -1)
                    style += kState + QString::number(m_ownStates[number]) + u';';
                if (style.trimmed().isEmpty())
                    token.attributes.removeAt(a);
                m_blockOf[i] = number;
                break;
            }
        }
    }

    // The frames in the order their tables are written: each before what it holds, the document's own first
    // when it is written as a table.
    void FindFrames()
    {
        qsizetype tables = 0;
        bool rootFirst = false;
        for (const Token &token : std::as_const(m_in))
            if (token.Starts("table")) {
                rootFirst = rootFirst || (tables == 0 && token.raw.contains(QLatin1String("-qt-table-type: root")));
                ++tables;
            }
        if (rootFirst)
            m_frames.append(m_document.rootFrame());
        m_frames.append(TextFramesBelow(m_document.rootFrame()));
        // Written otherwise than expected: nothing is stated on a table.
        if (m_frames.size() != tables)
            m_frames.clear();
    }

    void StateTable(Token &token)
    {
        if (m_nextFrame >= m_frames.size())
            return;
        const auto *table = qobject_cast<const QTextTable *>(m_frames[m_nextFrame++]);
        if (!table)
            return;
        const QTextLength height = table->format().height();
        if (height.type() == QTextLength::VariableLength || token.Value(QStringLiteral("height")))
            return;
        SetAttribute(token, QStringLiteral("height"),
                     Number(height.rawValue()) +
                         (height.type() == QTextLength::PercentageLength ? QStringLiteral("%") : QString()));
    }

    // A list is written before its first item: one whose items have no marks gets discs unless it says so.
    void StateList(Token &token, qsizetype at)
    {
        qsizetype item = at + 1;
        while (item < m_in.size() && m_blockOf[item] < 0)
            ++item;
        if (item >= m_in.size())
            return;
        const QTextBlock block = m_document.findBlockByNumber(m_blockOf[item]);
        const QTextList *list = block.textList();
        if (!list || list->itemNumber(block) != 0 || list->format().style() != QTextListFormat::ListStyleUndefined)
            return;
        State(token, QStringLiteral("list-style-type"), QStringLiteral("none"));
    }

    // The rules are written in order, each in its place among the blocks; those between that the layout
    // leaves out are empty. The block of the rule written next; none where the next written is no rule.
    QTextBlock NextRule()
    {
        for (QTextBlock block = m_document.findBlockByNumber(m_nextBlock); block.isValid(); block = block.next()) {
            const bool leftOut = LeftOut(block);
            if (IsRule(block) && !leftOut) {
                m_nextBlock = block.blockNumber() + 1;
                return block;
            }
            if (!leftOut)
                return {};
        }
        return {};
    }

    // States the rule's margins on its tag; the margin above goes to the text on its line, where there is any.
    void StateRuleMargins(Token &rule, const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        if (format.topMargin() != 0 && block.length() <= 1)
            State(rule, QStringLiteral("margin-top"), Number(format.topMargin()) + QStringLiteral("px"));
        if (format.bottomMargin() != 0)
            State(rule, QStringLiteral("margin-bottom"), Number(format.bottomMargin()) + QStringLiteral("px"));
    }

    // The text on a rule's line, which the layout's HTML leaves out, is written as a paragraph of its own before
    // the rule: as shown, above it.
    void StateRule(qsizetype at)
    {
        const QTextBlock block = NextRule();
        if (!block.isValid())
            return;
        StateRuleMargins(m_in[at], block);
        if (const std::optional<Alone> text = TextOnRuleLine(block, true))
            m_texts.append({at, at, text->tokens.mid(text->start, text->to + 1 - text->start)});
    }

    // A rule on a list item is written as the item holding the rule, after the text on its line if any, and the
    // list it ends is closed. Where that text cannot be written, the item is still written whole.
    void StateListRule(qsizetype at)
    {
        const Token &written = m_in[at];
        const qsizetype hr = written.raw.indexOf(QLatin1String("<hr"), 1);
        QList<Token> item = Tokens(written.raw.left(hr) + u'>');
        QList<Token> rule = Tokens(written.raw.mid(hr));
        if (item.size() != 1 || !item[0].Starts("li") || rule.size() != 1 || !rule[0].Starts("hr"))
            return;
        QList<Token> out{item[0]};
        const QTextBlock block = NextRule();
        if (block.isValid()) {
            StateRuleMargins(rule[0], block);
            if (const std::optional<Alone> text = TextOnRuleLine(block, false))
                out.append(text->tokens.mid(text->from, text->to - text->from));
        }
        out << rule[0] << EndTag(QStringLiteral("li"));
        if (const QTextList *list = block.isValid() ? block.textList() : nullptr;
            list && list->itemNumber(block) == list->count() - 1)
            out << EndTag(IsOrdered(list->format().style()) ? QStringLiteral("ol") : QStringLiteral("ul"));
        m_texts.append({at, at + 1, std::move(out)});
    }

    static bool IsOrdered(int style)
    {
        return style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
               style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
               style == QTextListFormat::ListUpperRoman;
    }

    // A block written by itself: its tokens as the writer states them, the block's start tag at start (after the
    // list's, where it is an item), its text from from to to, where its end tag is.
    struct Alone {
        QList<Token> tokens;
        qsizetype start = 0;
        qsizetype from = 0;
        qsizetype to = 0;
    };

    std::optional<Alone> WrittenAlone(const QTextBlock &block, const QTextBlockFormat &format) const;

    // The text on a rule's line written by itself, in the line's format without the rule (and without the margin
    // below, where the rule keeps that); none where the line holds no text or it cannot be written so.
    std::optional<Alone> TextOnRuleLine(const QTextBlock &block, bool dropBottomMargin) const
    {
        if (block.length() <= 1)
            return std::nullopt;
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        if (dropBottomMargin)
            format.setBottomMargin(0);
        return WrittenAlone(block, format);
    }

    // Whether the layout's fixed face is the block's own: it was preformatted text.
    static bool IsPreformatted(const QTextBlock &block)
    {
        return block.charFormat().fontFamilies().toStringList().value(0) == FixedFamily();
    }

    // States on the block's tag (or on its list item's) what the tag leaves out.
    void StateBlock(Token &tag, Token *item, const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::ListStyle)) {
            Token &owner = item ? *item : tag;
            const QString name = ListStyleName(format.intProperty(QTextFormat::ListStyle));
            if (owner.name == QLatin1String("li") && owner.read && !name.isEmpty())
                State(owner, QStringLiteral("list-style-type"), name);
        }
        // Left is written as no alignment and right as set to the right whatever the direction: in a
        // right-to-left paragraph those read otherwise.
        const Qt::Alignment alignment = format.alignment();
        const bool absolute = alignment & Qt::AlignAbsolute;
        const bool left = (alignment & Qt::AlignLeft) && absolute;
        const bool right = (alignment & Qt::AlignRight) && !absolute;
        if ((left || right) && block.textDirection() == Qt::RightToLeft) {
            if (left) {
                SetAttribute(tag, QStringLiteral("align"), QStringLiteral("left"));
            } else {
                tag.attributes.removeIf([](const Attribute &a) { return a.name == QLatin1String("align"); });
                State(tag, QStringLiteral("text-align"), QStringLiteral("right"));
            }
        }
        // A paragraph kept on its lines is written as preformatted text, which the reader sets in its fixed face
        // where no face is stated: its own is.
        if (tag.name == QLatin1String("pre") && format.nonBreakableLines() && !IsPreformatted(block)) {
            const QStringList families = block.charFormat().fontFamilies().toStringList();
            State(tag, QStringLiteral("font-family"),
                  Families(families.isEmpty() ? m_document.defaultFont().families() : families));
        }
        // An empty paragraph is as high as its font.
        if (block.begin().atEnd())
            if (const std::optional<Declarations> font = FontOf(block.charFormat(), m_document.defaultFont()))
                for (const auto &[property, value] : *font)
                    State(tag, property, value);
    }

    // States what the layout left out of the block whose tag is at `at`, on the tag and in its text; the index
    // of the text's last token.
    qsizetype StateBlockAt(qsizetype at)
    {
        const QTextBlock block = m_document.findBlockByNumber(m_blockOf[at]);
        m_nextBlock = block.blockNumber() + 1;
        Token *item = at > 0 && m_in[at].name == QLatin1String("pre") && m_in[at - 1].Starts("li") ? &m_in[at - 1]
                                                                                                   : nullptr;
        StateBlock(m_in[at], item, block);
        qsizetype end = at + 1;
        while (end < m_in.size() && !EndsText(m_in[end]))
            ++end;
        if (std::optional<QList<Token>> text = StatedText(block, at + 1, end))
            m_texts.append({at + 1, end, std::move(*text)});
        return end - 1;
    }

    // The block's text as written between tokens from and to, its runs stating what the layout left out;
    // nullopt where it is to stay as written (nothing to state, or the text is not the block's).
    std::optional<QList<Token>> StatedText(const QTextBlock &block, qsizetype from, qsizetype to)
    {
        if (!m_runsToState)
            return std::nullopt;
        const QList<Stretch> runs = Stretches(block);
        if (runs.isEmpty())
            return std::nullopt;
        QList<Token> out;
        bool stated = false;
        qsizetype position = 0;
        qsizetype next = 0;      // the run open or next
        bool open = false;
        bool ownSpan = false;    // the run's span is one stated here
        bool hadSpan = false;    // the layout wrote a span for the run
        bool font = false;       // the run is in a <font> stated here
        bool fontAfterSpan = false;  // its end follows the end of the layout's span
        const auto start = [&] {
            const Stretch &run = runs[next];
            Token *span = !out.isEmpty() && out.last().Starts("span") && out.last().read ? &out.last() : nullptr;
            font = run.adjustment && !(span && NamesSizeStep(*span));
            hadSpan = span;
            ownSpan = false;
            stated = stated || font || !run.style.isEmpty();
            if (span) {
                for (const auto &[property, value] : run.style)
                    State(*span, property, value);
                if (font)
                    out.insert(out.size() - 1, FontSizeTag(*run.adjustment));
            } else {
                if (font)
                    out.append(FontSizeTag(*run.adjustment));
                if (!run.style.isEmpty()) {
                    out.append(StartTag(QStringLiteral("span"), {{QStringLiteral("style"), Written(run.style)}}));
                    ownSpan = true;
                }
            }
            open = true;
        };
        const auto end = [&] {
            if (ownSpan)
                out.append(EndTag(QStringLiteral("span")));
            if (font && hadSpan)
                fontAfterSpan = true;
            else if (font)
                out.append(EndTag(QStringLiteral("font")));
            open = false;
            ++next;
        };
        for (qsizetype k = from; k < to; ++k) {
            const Token &token = m_in[k];
            if (fontAfterSpan) {
                if (!token.Ends("span"))
                    return std::nullopt;
                out.append(token);
                out.append(EndTag(QStringLiteral("font")));
                fontAfterSpan = false;
                continue;
            }
            const qsizetype letters =
                !token.tag ? Letters(token.raw) : token.Starts("br") || token.Starts("img") ? 1 : 0;
            if (letters == 0) {
                out.append(token);
                continue;
            }
            // The token's characters, cut where a run starts or ends.
            qsizetype done = 0;
            while (done < letters) {
                if (!open && next < runs.size() && position == runs[next].from)
                    start();
                if (!open && next < runs.size() && runs[next].from < position)
                    return std::nullopt;
                qsizetype until = position + letters - done;
                if (open)
                    until = std::min(until, runs[next].to);
                else if (next < runs.size())
                    until = std::min(until, runs[next].from);
                if (token.tag) {
                    out.append(token);
                } else {
                    const qsizetype a = RawOffset(token.raw, done);
                    const qsizetype b = RawOffset(token.raw, done + until - position);
                    out.append(until - position == letters ? token : TextToken(token.raw.mid(a, b - a)));
                }
                done += until - position;
                position = until;
                if (open && position == runs[next].to)
                    end();
            }
        }
        if (!stated || open || fontAfterSpan || next < runs.size() || position != block.length() - 1)
            return std::nullopt;
        return out;
    }

    // A block's text stated: the tokens that stand for tokens from to to as written.
    struct Text {
        qsizetype from = 0;
        qsizetype to = 0;
        QList<Token> tokens;
    };

    const QTextDocument &m_document;
    QList<Token> m_in;
    QList<int> m_ownStates;
    QList<Text> m_texts;
    QList<int> m_blockOf;
    QList<QTextFrame *> m_frames;
    qsizetype m_nextFrame = 0;
    int m_nextBlock = 0;
    // Whether any run's format may hold what the layout's HTML leaves out.
    bool m_runsToState = false;
};

// The document's HTML as the layout writes it, as tokens stating what it leaves out; none where it cannot be read.
QList<Token> Stated(const QTextDocument &document)
{
    // Each block's number stands in its tag while the layout writes it; the blocks keep their own states.
    QList<int> own;
    own.reserve(document.blockCount());
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++number) {
        own.append(block.userState());
        block.setUserState(number);
    }
    const QString written = document.toHtml();
    number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.setUserState(own[number++]);
    QList<Token> tokens = Tokens(written);
    if (tokens.isEmpty())
        return {};
    return CStater(document, std::move(tokens), std::move(own)).Run();
}

// A document that holds text only to write it: it loads nothing its pictures name.
class CWritingDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

bool IsBlockTag(const Token &token)
{
    static const QSet<QString> kBlocks{QStringLiteral("p"),  QStringLiteral("li"), QStringLiteral("pre"),
                                       QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
                                       QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6")};
    return token.tag && !token.closing && kBlocks.contains(token.name);
}

std::optional<CStater::Alone> CStater::WrittenAlone(const QTextBlock &block, const QTextBlockFormat &format) const
{
    // The block's text in a document of its own, of the same font, in a block of the format, an item of a list
    // like its own where it is one: its runs are written as they are here.
    CWritingDocument alone;
    alone.setDefaultFont(m_document.defaultFont());
    QTextCursor into(&alone);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().isImageFormat()) {
            into.insertText(fragment.text(), fragment.charFormat());
            continue;
        }
        // A picture set beside the text stands in a frame of its own, which it gets here too.
        QTextImageFormat picture = fragment.charFormat().toImageFormat();
        const auto *frame = qobject_cast<const QTextFrame *>(m_document.objectForFormat(picture));
        picture.clearProperty(QTextFormat::ObjectIndex);
        for (int k = 0; k < fragment.length(); ++k) {
            if (frame && frame->frameFormat().position() != QTextFrameFormat::InFlow)
                into.insertImage(picture, frame->frameFormat().position());
            else
                into.insertText(QString(QChar::ObjectReplacementCharacter), picture);
        }
    }
    QTextBlockFormat own = format;
    own.clearProperty(QTextFormat::ObjectIndex);
    into.setBlockFormat(own);
    into.setBlockCharFormat(block.charFormat());
    if (const QTextList *list = block.textList())
        into.createList(list->format());
    if (alone.blockCount() != 1 || alone.begin().length() != block.length())
        return std::nullopt;
    Alone written;
    written.tokens = Stated(alone);
    QList<Token> &tokens = written.tokens;
    qsizetype at = 0;
    while (at < tokens.size() && !tokens[at].Starts("body"))
        ++at;
    while (at < tokens.size() && !IsBlockTag(tokens[at]))
        ++at;
    if (at >= tokens.size())
        return std::nullopt;
    // A list item's paragraph is written in its item (as preformatted text is).
    written.start = at;
    while (at + 1 < tokens.size() && IsBlockTag(tokens[at + 1]))
        ++at;
    written.from = at + 1;
    written.to = written.from;
    while (written.to < tokens.size() && !EndsText(tokens[written.to]))
        ++written.to;
    if (written.to >= tokens.size() || !tokens[written.to].closing)
        return std::nullopt;
    return written;
}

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

QString FromDocument(const QTextDocument &document, const QString &readerBody)
{
    QList<Token> tokens = Stated(document);
    if (tokens.isEmpty())
        return FromLayout(document.toHtml(), readerBody);
    return CLeaner(std::move(tokens), readerBody).Run();
}

int Unkept(const QTextDocument &document)
{
    int unkept = 0;
    // Frames of text that are not tables read back otherwise, and so does the document's own frame written
    // as one.
    for (const QTextFrame *frame : TextFramesBelow(document.rootFrame()))
        unkept += qobject_cast<const QTextTable *>(frame) ? 0 : 1;
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.clearProperty(QTextFormat::BackgroundBrush);
    QTextFrameFormat plain;
    plain.setMargin(document.documentMargin());
    unkept += root == plain ? 0 : 1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextCharFormat own = block.charFormat();
        const bool empty = block.begin().atEnd();
        // A paragraph kept on its lines (preformatted text, or white-space:nowrap): the layout's HTML is read
        // with every paragraph breaking its lines.
        unkept += block.blockFormat().nonBreakableLines() ? 1 : 0;
        // What the layout leaves out of its HTML: a rule, or an empty paragraph's font, in a cell by itself or
        // after a table.
        if (empty && LeftOut(block)) {
            const std::optional<Declarations> font = FontOf(own, document.defaultFont());
            unkept += IsRule(block) || !font || !font->isEmpty() ? 1 : 0;
        } else if (empty && !FontOf(own, document.defaultFont())) {
            // An empty paragraph in a size <font size> alone gives.
            ++unkept;
        } else if (!empty && document.characterAt(block.position() + block.length() - 2) == QChar::LineSeparator &&
                   !FontAsRead(block, document.defaultFont())) {
            // The empty line after a break at the paragraph's end is as high as the paragraph's own font, which
            // the layout's HTML leaves out.
            ++unkept;
        }
    }
    return unkept;
}

} // namespace LeanHtml
