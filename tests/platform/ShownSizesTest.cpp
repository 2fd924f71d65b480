#include "platform/richtext/SafeHtmlDocument.h"
#include "platform/richtext/ShownSizes.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString Repeat(const QString &piece, int count)
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += QString(piece).replace(QStringLiteral("%i"), QString::number(i));
    return html;
}

QString TableWith(int rows, int columns, const QString &table, const QString &cell)
{
    const QString row = QStringLiteral("<tr>") + Repeat(QStringLiteral("<td") + cell + QStringLiteral(">c%i</td>"), columns) +
                        QStringLiteral("</tr>");
    return QStringLiteral("<table") + table + u'>' + row.repeated(rows) + QStringLiteral("</table><p>after</p>");
}

// Below where the layout places lines in time: within 8,388,607 pixels of the top.
constexpr double kLaidOutInTime = 8388607;

} // namespace

// Guards the program against lengths and sizes no layout honours in time, in every property and unit an HTML
// text may state them in: a paragraph with a margin of 10,000,000 pixels (56 bytes) kept the program busy for
// minutes, as did 20 paragraphs with margins of 1,000,000 pixels, 30 pictures 1,000,000 pixels high, a table
// with a cell padding and spacing of 100,000, 3,000 tables of height 10,000, 600 KB of words in a column one
// pixel wide in a large font or a heading's. The layout is given them smaller; that is not shown whole, and
// the document lays out at a height the layout honours.
TEST(ShownSizesTest, LengthsPastWhatTheLayoutHonoursAreShownSmaller)
{
    const struct {
        const char *name;
        QString html;
    } forms[] = {
        {"a margin of 10000000px", QStringLiteral("<p style=\"margin-bottom:10000000px\">Para</p><p>after</p>")},
        {"20 margins of 1000000px", Repeat(QStringLiteral("<p style=\"margin-top:1000000px\">Para %i</p>"), 20)},
        {"30 pictures of 1000000 x 1000000",
         Repeat(QStringLiteral("<img src=\"p%i.png\" width=\"1000000\" height=\"1000000\">"), 30)},
        {"cell padding and spacing 100000", TableWith(300, 2, QStringLiteral(" cellpadding=100000 cellspacing=100000"), {})},
        {"text-indent", Repeat(QStringLiteral("<p style=\"text-indent:10000000px\">Para %i</p>"), 20)},
        {"padding of cells", TableWith(50, 4, {}, QStringLiteral(" style=\"padding:1000000px\""))},
        {"line-height", Repeat(QStringLiteral("<p style=\"line-height:10000000px\">Para %i</p>"), 20)},
        {"font-size in pixels", Repeat(QStringLiteral("<p style=\"font-size:100000px\">Para %i</p>"), 20)},
        {"font-size in points", Repeat(QStringLiteral("<p style=\"font-size:5000pt\">Para %i</p>"), 20)},
        {"letter-spacing", Repeat(QStringLiteral("<p style=\"letter-spacing:1000000px\">Paragraph %i</p>"), 20)},
        {"margins in em", Repeat(QStringLiteral("<p style=\"margin-top:100000em\">Para %i</p>"), 20)},
        {"margins written with an exponent", Repeat(QStringLiteral("<p style=\"margin-top:1e7px\">Para %i</p>"), 20)},
        {"table width and height", TableWith(20, 4, QStringLiteral(" width=10000000 height=10000000"), {})},
        {"cell width", TableWith(20, 4, {}, QStringLiteral(" width=10000000"))},
        {"table border", TableWith(20, 4, QStringLiteral(" border=1000000"), {})},
        {"cell borders", TableWith(20, 4, {}, QStringLiteral(" style=\"border:1000000px solid black\""))},
        {"block indent", Repeat(QStringLiteral("<p style=\"-qt-block-indent:10000000\">Para %i</p>"), 20)},
        {"rule width", Repeat(QStringLiteral("<hr width=\"10000000\"><p>Para %i</p>"), 20)},
        {"a style sheet's margins", QStringLiteral("<style>p { margin-top: 1000000px }</style>") +
                                        Repeat(QStringLiteral("<p>Para %i</p>"), 20)},
        // Each within what one length may state, together far past what the layout honours.
        {"2000 margins of 5000px", Repeat(QStringLiteral("<p style=\"margin-top:5000px\">Para %i</p>"), 2000)},
        {"4000 paragraphs in a font of 900px", Repeat(QStringLiteral("<p style=\"font-size:900px\">Paragraph %i</p>"), 4000)},
        // A table is as high as it states: 3,000 tables of 10,000 pixels made 30,000,000, which kept the program busy.
        {"3000 tables of height 10000", QStringLiteral("<table border=1 height=10000><tr><td>Para</td></tr></table>").repeated(3000)},
        {"3000 rows holding a table of height 10000",
         QStringLiteral("<table border=1>") +
             QStringLiteral("<tr><td><table height=\"10000\"><tr><td>Para</td></tr></table></td></tr>").repeated(3000) +
             QStringLiteral("</table><p>after</p>")},
        // Each line as short as a column stated one pixel wide lets it be (a word a line), in a large font or a
        // heading's: 600 KB of words laid out for good.
        {"a narrow column of words in a large font",
         QStringLiteral("<table border=1><tr><td width=1 style=\"font-size:24pt\">") + QStringLiteral("a ").repeated(300000) +
             QStringLiteral("</td></tr></table><p>after</p>")},
        {"a heading in a narrow table", QStringLiteral("<table border=1 width=\"1%\"><tr><td><h1>") +
                                            QStringLiteral("a ").repeated(300000) + QStringLiteral("</h1></td></tr></table>")},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        CSafeHtmlDocument document;
        const HtmlNesting::Bounded shown = document.SetShownHtml(form.html);
        // Checked before laying it out: laid out as stated, it would not end.
        ASSERT_TRUE(shown.flattened);
        EXPECT_FALSE(shown.cut);
        EXPECT_GT(shown.sizesShrunk, 0);
        document.setTextWidth(484);
        EXPECT_LT(document.size().height(), kLaidOutInTime);
        // Its text is all shown.
        EXPECT_EQ(document.toPlainText().count(QStringLiteral("Para")), form.html.count(QStringLiteral(">Para")));
        EXPECT_EQ(document.toPlainText().count(QStringLiteral("after")), form.html.count(QStringLiteral(">after")));
    }
}

// Guards the sizes authors use against being shown smaller: margins, indents, headings, large pictures, a
// title in a large font, spacing and padding of tables, line heights and letter spacing as pages state them,
// also many of them; long pages in large sizes, which the layout handles in a fraction of a second (600
// headings and 600 paragraphs at 24pt, 3,500 figures of 800 x 600 were shown smaller), tables of stated heights.
TEST(ShownSizesTest, OrdinarySizesAreShownAsStated)
{
    const QString pages[] = {
        QStringLiteral("<h1 style=\"font-size:72pt\">Title</h1><p style=\"margin-left:40px; text-indent:-20px; "
                       "line-height:150%; letter-spacing:2px\">Text</p><p style=\"margin:24px 0 36px 0\">More</p>"),
        Repeat(QStringLiteral("<p><img src=\"p%i.png\" width=\"1600\" height=\"1200\"></p>"), 40),
        TableWith(1000, 10, QStringLiteral(" border=1 cellpadding=8 cellspacing=4 width=\"100%\""),
                  QStringLiteral(" style=\"padding:6px; border:1px solid black\"")),
        Repeat(QStringLiteral("<p style=\"font-size:48px; margin-bottom:30px\">Paragraph %i of a long page</p>"), 5000),
        QStringLiteral("<ul style=\"-qt-list-indent: 3\"><li>deep</li></ul><hr width=\"80%\"><p style=\"font-size:400px\">Big</p>"),
        Repeat(QStringLiteral("<h2 style=\"font-size:24pt\">Heading %i</h2>\n<p style=\"font-size:24pt\">") +
                   QStringLiteral("A sentence of ordinary course text, as an author writes it, in a large font. ").repeated(13) +
                   QStringLiteral("</p>\n"),
               600),
        Repeat(QStringLiteral("<p><img src=\"figures/f%i.png\" width=\"800\" height=\"600\"><br>Figure %i</p>\n"), 3500),
        Repeat(QStringLiteral("<table border=1 height=\"300\" width=\"200\"><tr><td>Cell %i</td></tr></table><p>Text</p>"), 500),
        QStringLiteral("<table border=1 cellpadding=4>") +
            Repeat(QStringLiteral("<tr><td width=\"150\">Term %i</td><td width=\"40%\">The words that explain term %i, "
                                  "in a sentence or two of ordinary course text.</td></tr>"),
                   1000) +
            QStringLiteral("</table>"),
        Repeat(QStringLiteral("<h1>Heading %i</h1><p><font size=\"5\">Text of the section, in a larger size.</font></p>"), 5000),
        TableWith(1000, 10, QStringLiteral(" border=1 width=\"100%\""), {})
            .replace(QStringLiteral(">c"), QStringLiteral(">A sentence of ordinary course text in a cell, number ")),
    };
    for (const QString &html : pages) {
        SCOPED_TRACE(qPrintable(html.left(80)));
        CSafeHtmlDocument document;
        const HtmlNesting::Bounded shown = document.SetShownHtml(html);
        EXPECT_EQ(shown.sizesShrunk, 0);
        EXPECT_FALSE(shown.flattened);
    }
}
