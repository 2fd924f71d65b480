#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

namespace {

QString Pieces(const QString &piece, int count)
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += QString(piece).replace(QStringLiteral("%i"), QString::number(i));
    return html;
}

// The tables and pictures of the frame and those below it that float beside the text.
int Floating(const QTextFrame &frame)
{
    int floating = 0;
    for (const QTextFrame *child : frame.childFrames())
        floating += (child->frameFormat().position() != QTextFrameFormat::InFlow ? 1 : 0) + Floating(*child);
    return floating;
}

// What the reader floats of the HTML, read as it is.
int FloatingAsRead(const QString &html)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setPageSize(QSizeF(0, 0));
    document.setHtml(html);
    return Floating(*document.rootFrame());
}

// Far fewer floats in a frame than lay out in a second, even where each has to step past all the others (as a
// thousand pictures floating in a table cell do: ten seconds).
constexpr int kFloatsLaidOutInTime = 400;

} // namespace

// Guards the program against floats the layout cannot place in time, in every form the reader floats a table or
// a picture: 2,000 tables floating left before 200 paragraphs kept the program busy for over a minute, 1,000 for
// four seconds, 1,500 pictures floating left 14 s, 3,000 over a minute although the box was cut; a picture
// aligned, floated by a style sheet's rule or a class written in capitals, an escape in the property's name,
// floats as wide as the box, pictures floating in a table cell (1,000 took ten seconds), a float beside each of
// 4,000 paragraphs. The first of them float; the rest are shown in the text's flow, which is not shown whole;
// every table and picture and all the text are shown.
TEST(ShownFloatsTest, FloatsPastWhatTheLayoutPlacesInTimeAreShownInTheFlow)
{
    const QString table = QStringLiteral("<table style=\"float:left\" border=1><tr><td>f</td></tr></table>");
    const struct {
        const char *name;
        QString html;
    } forms[] = {
        {"2000 tables floating left, 200 paragraphs after",
         table.repeated(2000) + Pieces(QStringLiteral("<p>Para %i</p>"), 200)},
        {"1000 tables floating left", table.repeated(1000)},
        {"1500 pictures floating left", QStringLiteral("<img style=\"float:left\">").repeated(1500)},
        {"3000 pictures floating left", QStringLiteral("<img style=\"float:left\">").repeated(3000)},
        {"pictures aligned right", QStringLiteral("<p>") + QStringLiteral("<img src=\"p.png\" align=right>").repeated(1500)},
        {"pictures floated by a style sheet",
         QStringLiteral("<style>img { float: left }</style><p>") + QStringLiteral("<img src=\"p.png\">").repeated(1500)},
        {"tables floated by a class rule in capitals",
         QStringLiteral("<style>.f { FLOAT: Right }</style>") +
             QStringLiteral("<table class=f border=1><tr><td>f</td></tr></table>").repeated(1000)},
        {"an escape in the property's name", QStringLiteral("<img style=\"fl\\oat:left\">").repeated(1500)},
        {"400 tables as wide as the box",
         QStringLiteral("<table style=\"float:left\" width=\"100%\" border=1><tr><td>f</td></tr></table>").repeated(400)},
        {"1500 pictures floating in a table cell",
         QStringLiteral("<table border=1><tr><td>") + QStringLiteral("<img style=\"float:left\">").repeated(1500) +
             QStringLiteral("</td></tr></table>")},
        {"4000 paragraphs beside a float each",
         Pieces(QStringLiteral("<p><img style=\"float:left\" src=\"p%i.png\">Para %i</p>"), 4000)},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        CSafeHtmlDocument document;
        const HtmlNesting::Bounded shown = document.SetShownHtml(form.html);
        // Checked before laying it out: laid out as read, it would take seconds to minutes.
        ASSERT_GT(shown.floatsInFlow, 0);
        ASSERT_TRUE(shown.flattened);
        const int floating = Floating(*document.rootFrame());
        ASSERT_LE(floating, kFloatsLaidOutInTime);
        EXPECT_GT(floating, 0);
        EXPECT_EQ(shown.sizesShrunk, 0);
        // Every float the reader makes of what is shown is there, floating or in the flow; where nothing is cut,
        // every float of the HTML.
        const int asRead = FloatingAsRead(HtmlNesting::Bound(form.html).html);
        EXPECT_EQ(floating + shown.floatsInFlow, asRead);
        if (!shown.cut) {
            EXPECT_EQ(asRead, FloatingAsRead(form.html));
        }
        // Laid out on purpose: a layout that does not end in time fails on the test's time limit.
        document.setTextWidth(484);
        EXPECT_GT(document.size().height(), 0);
        if (!shown.cut) {
            EXPECT_EQ(document.toPlainText().count(QStringLiteral("Para")), form.html.count(QStringLiteral(">Para")));
        }
    }
}

// Guards the floats authors place against being shown in the flow: pictures floating beside a long page's
// paragraphs, aligned pictures of a word processor's page, a picture floating in each row of a table, a few
// floats beside a large table. Each floats as the HTML places it, and the box is shown whole.
TEST(ShownFloatsTest, OrdinaryFloatsAreShownAsPlaced)
{
    QString longPage;
    for (int i = 0; i < 2000; ++i)
        longPage += QStringLiteral("<p>") +
                    (i % 50 == 0 ? QStringLiteral("<img src=\"p%1.png\" width=\"120\" height=\"90\" style=\"float:right\">").arg(i)
                                 : QString()) +
                    QStringLiteral("Paragraph %1 of ordinary course text, as an author writes it.</p>\n").arg(i);
    QString largeTable = QStringLiteral("<table border=1>");
    for (int row = 0; row < 1000; ++row)
        largeTable += QStringLiteral("<tr>") + Pieces(QStringLiteral("<td>R%1C%i</td>").arg(row), 10) + QStringLiteral("</tr>\n");
    largeTable += QStringLiteral("</table>");
    const struct {
        const char *name;
        QString html;
        int floats;
    } pages[] = {
        {"40 pictures beside 2000 paragraphs", longPage, 40},
        {"a word processor's aligned pictures",
         Pieces(QStringLiteral("<p class=MsoNormal><img width=200 height=150 src=\"image%i.png\" align=left>Text beside "
                               "picture %i, long enough to wrap around it in the box.</p>\n"),
                60),
         60},
        {"a picture floating in each row of a table",
         QStringLiteral("<table border=1>") +
             Pieces(QStringLiteral("<tr><td><img src=\"p%i.png\" style=\"float:left\">Row %i</td><td>text</td></tr>"), 150) +
             QStringLiteral("</table>"),
         150},
        {"a few floats beside a large table",
         Pieces(QStringLiteral("<table style=\"float:right\" border=1><tr><td>Note %i</td></tr></table>"), 5) + largeTable, 5},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        CSafeHtmlDocument document;
        const HtmlNesting::Bounded shown = document.SetShownHtml(page.html);
        EXPECT_EQ(shown.floatsInFlow, 0);
        EXPECT_FALSE(shown.flattened);
        EXPECT_EQ(Floating(*document.rootFrame()), page.floats);
    }
}
