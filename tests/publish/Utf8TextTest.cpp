#include "platform/CodePage.h"
#include "publish/Utf8Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <variant>
#include <vector>

namespace {

// One append: author text (UTF-16), or markup as a literal.
struct Piece {
    std::variant<QString, const char *> value;
};

Piece Text(const QString &text) { return {text}; }
Piece Text(std::u16string_view units) { return {QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()))}; }
Piece Markup(const char *ascii) { return {ascii}; }

} // namespace

// Guards the screen files' bytes: text appended piece by piece must be what encoding the whole text at once
// gives (the code page conversion every other published file goes through), surrogate pairs split across
// two pieces included, and unpaired surrogates as U+FFFD, reported, never dropped or mangled.
TEST(Utf8Text, AppendsEncodeAsTheWholeText)
{
    struct Case {
        const char *name;
        std::vector<Piece> pieces;
    };
    const char16_t high = 0xD83D, low = 0xDE00; // U+1F600
    const Case cases[] = {
        {"ASCII and markup", {Markup("<p>"), Text(QStringLiteral("Plain words of a course, long enough.")), Markup("</p>")}},
        {"Latin-1 and other BMP characters",
         {Text(QStringLiteral("caf\u00e9 \u00fcber \u00df")), Markup(" "), Text(QStringLiteral("\u4e2d\u6587 \u20ac \u2028"))}},
        {"outside the BMP, whole", {Text(std::u16string_view(u"a\U0001F600b\U00010348"))}},
        {"a pair split across two texts", {Text(std::u16string(u"ab") + high), Text(std::u16string(1, low) + u"cd")}},
        {"a high surrogate before markup", {Text(std::u16string(u"ab") + high), Markup("</span>"), Text(QStringLiteral("x"))}},
        {"a high surrogate that ends the text", {Text(std::u16string(u"end") + high)}},
        {"a low surrogate alone", {Text(std::u16string(u"x") + low + u"y")}},
        {"two high surrogates", {Text(std::u16string(u"x") + high + high + low)}},
        {"a long text with a character after each block of ASCII",
         {Text(QString(37, u'a') + QStringLiteral("\u00e9") + QString(9, u'b') + QStringLiteral("\u4e2d") + QString(3, u'c'))}},
        {"empty texts", {Text(QString()), Markup(""), Text(QStringLiteral("z"))}},
    };
    for (const Case &c : cases) {
        QString whole;
        CUtf8Text text;
        for (const Piece &piece : c.pieces) {
            if (const QString *unicode = std::get_if<QString>(&piece.value)) {
                whole += *unicode;
                text += *unicode;
            } else {
                const char *ascii = std::get<const char *>(piece.value);
                whole += QLatin1String(ascii);
                text.AppendAscii(ascii, qsizetype(qstrlen(ascii)));
            }
        }
        bool lossy = false;
        const QByteArray expected = CCodePage::FromUnicode(whole, CCodePage::kUtf8, &lossy);
        EXPECT_EQ(text.Bytes().toByteArray().toHex(' '), expected.toHex(' ')) << c.name;
        EXPECT_EQ(text.Replaced(), lossy) << c.name;
    }
}

// Guards the cut a screen writer makes when a component leaves no piece: the text is again what it was at
// the mark, a high surrogate that waited there included.
TEST(Utf8Text, TruncateRestoresTheMark)
{
    CUtf8Text text;
    text += QString(QChar(u'a')) + QChar(char16_t(0xD83D));
    const CUtf8Text::Mark mark = text.GetMark();
    text += " + \n";
    text += QStringLiteral("dropped \u00e9");
    text.Truncate(mark);
    text += QString(QChar(char16_t(0xDE00)));
    EXPECT_EQ(text.Bytes().toByteArray(), QByteArray("a\xF0\x9F\x98\x80"));

    // Numbers and colours as the string forms write them.
    CUtf8Text numbers;
    QString expected;
    for (const int value : {0, 7, -7, 10, 42, -99, 100, 999, -560, 1000, 1008, 123456789,
                            std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        numbers.AppendDecimal(value);
        numbers += " ";
        expected += QString::number(value) + u' ';
    }
    numbers.AppendHtmlColour(0x00C08040);
    EXPECT_EQ(numbers.ToString(), expected + QStringLiteral("#4080C0"));
}
