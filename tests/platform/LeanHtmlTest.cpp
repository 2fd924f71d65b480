#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/LeanHtml.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// A document of every format an author's HTML text holds, read by the box.
QString Formatted()
{
    return QStringLiteral(
        "<h1>Fire safety</h1><h3 align=\"center\">Before you start</h3>"
        "<p>Plain text with <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s>, "
        "<span style=\"color:#c00000; background-color:#ffff00\">coloured</span>, <sup>raised</sup> and "
        "<sub>lowered</sub> words, <a href=\"https://example.org/a?b=1&amp;c=2\">a link</a>, "
        "<span style=\"font-family:'Liberation Serif'; font-size:24px\">a larger face</span> and "
        "<span style=\"font-size:16px\">the box's own size</span>.</p>"
        "<p style=\"margin-left:40px; text-indent:20px\">Indented,  with   spaces\tand a tab,&nbsp;joined.</p>"
        "<p></p><p>After an empty paragraph<br>and a line break.</p>"
        "<ul><li>One</li><li><b>Two</b><ul><li>Inner</li></ul></li><li>Three</li></ul>"
        "<ol type=\"a\"><li>First</li><li>Second</li></ol>"
        "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"90%\">"
        "<tr><th>Head</th><td colspan=\"2\" bgcolor=\"#eeeeee\">Spanning</td></tr>"
        "<tr><td rowspan=\"2\">Tall</td><td><b>Bold cell</b></td><td>  spaced  </td></tr>"
        "<tr><td></td><td><p>Two</p><p>paragraphs</p></td></tr>"
        "<tr><td align=\"right\">Right</td><td>a<br>b</td><td><span style=\"font-size:16px\">sized</span> cell</td></tr>"
        "</table>"
        "<pre>  preformatted\n    text</pre>"
        "<p align=\"justify\" style=\"line-height:150%\">Justified text in a taller line, long enough to wrap over more "
        "than one line of the box, so that its lines are set apart and stretched to the box's width.</p>"
        "<p><img src=\"images/a.png\" width=\"40\" height=\"30\"> after a picture</p><hr><p>End</p>");
}

QImage Drawn(QTextDocument &document)
{
    document.setTextWidth(474);
    const QSizeF size = document.size();
    QImage image(474, int(size.height()) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    return image;
}

// What the layout holds of a document, format by format, in words.
QStringList Held(const QTextDocument &document)
{
    QStringList held;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString line = QStringLiteral("block %1 %2 %3 %4 %5 %6 %7 %8 heading %9")
                           .arg(format.topMargin())
                           .arg(format.bottomMargin())
                           .arg(format.leftMargin())
                           .arg(format.rightMargin())
                           .arg(format.indent())
                           .arg(format.textIndent())
                           .arg(int(format.alignment()))
                           .arg(format.lineHeight())
                           .arg(format.headingLevel());
        if (const QTextList *list = block.textList())
            line += QStringLiteral(" list %1 %2").arg(int(list->format().style())).arg(list->format().indent());
        held << line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            held << QStringLiteral("  [%1] %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(it.fragment().text(), f.font().toString(), f.foreground().color().name(),
                             f.background().color().name(), f.anchorHref())
                        .arg(int(f.verticalAlignment()))
                        .arg(f.isImageFormat() ? f.toImageFormat().name() : QString())
                        .arg(f.isImageFormat() ? f.toImageFormat().width() : 0)
                        .arg(f.fontUnderline());
        }
    }
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (const auto *table = qobject_cast<QTextTable *>(frame)) {
            held << QStringLiteral("table %1 x %2 spacing %3 padding %4 border %5")
                        .arg(table->rows())
                        .arg(table->columns())
                        .arg(table->format().cellSpacing())
                        .arg(table->format().cellPadding())
                        .arg(table->format().border());
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    held << QStringLiteral("cell %1 %2 spans %3 %4")
                                .arg(row)
                                .arg(column)
                                .arg(cell.rowSpan())
                                .arg(cell.columnSpan());
                }
        }
    return held;
}

// The HTML the box writes, after the author typed a letter at its start, as many times.
QString WrittenAfterEdits(const QString &html, int edits)
{
    QString written = html;
    for (int edit = 0; edit < edits; ++edit) {
        CSafeHtmlDocument document;
        (void)document.SetShownHtml(written);
        QTextCursor(&document).insertText(QStringLiteral("A"));
        written = document.WrittenHtml();
    }
    return written;
}

} // namespace

// Guards what the box writes against losing what the author's formatting means: written lean, the HTML lays out
// as the layout's own verbose HTML does, to the pixel and format by format (lists, tables and their spans,
// links, faces, sizes, colours, indents, spaces kept in a paragraph), and it is far shorter.
TEST(LeanHtmlTest, WrittenLeanTheHtmlReadsAsTheLayoutWroteIt)
{
    CSafeHtmlDocument read;
    // Read whole; only the two preformatted lines, which no HTML the layout writes keeps unbroken, are formats
    // the box cannot write.
    const HtmlNesting::Bounded bounded = read.SetShownHtml(Formatted());
    ASSERT_FALSE(bounded.cut);
    ASSERT_EQ(bounded.elementsFlattened, 0);
    ASSERT_EQ(bounded.sizesShrunk, 0);
    ASSERT_EQ(bounded.formatsUnkept, 2);
    QTextCursor(&read).insertText(QStringLiteral("Edited: "));
    const QString verbose = read.toHtml();
    const QString lean = read.WrittenHtml();
    EXPECT_LT(lean.size(), verbose.size() * 3 / 4) << lean.size() << " of " << verbose.size();
    for (const QString &again : {verbose, lean}) {
        CSafeHtmlDocument first;
        (void)first.SetShownHtml(verbose);
        CSafeHtmlDocument second;
        (void)second.SetShownHtml(again);
        EXPECT_EQ(Held(second), Held(first));
        EXPECT_TRUE(Drawn(second) == Drawn(first));
    }
    // Read and written lean again, it comes out the same (once read back: the layout's own first round trip
    // changes a little, its second nothing).
    CSafeHtmlDocument second;
    (void)second.SetShownHtml(lean);
    const QString again = second.WrittenHtml();
    CSafeHtmlDocument third;
    (void)third.SetShownHtml(again);
    EXPECT_EQ(third.WrittenHtml(), again);
    // HTML the layout did not write comes back as it is.
    EXPECT_EQ(LeanHtml::FromLayout(Formatted()), Formatted());
}

// Guards the HTML the box writes for a large table: a 1,050 x 10 table of 158 KB was written at 1.41 MB (a
// styled paragraph and a span of the body's size in every cell), and its second edit was opened cut. Written
// after each of two edits it costs about what the author's own HTML costs, and every cell is shown.
TEST(LeanHtmlTest, ATableTheBoxWritesCostsWhatTheAuthorsCosts)
{
    QString table = QStringLiteral("<table border=\"1\">\n");
    for (int row = 0; row < 1050; ++row) {
        table += QStringLiteral("<tr>");
        for (int column = 0; column < 10; ++column)
            table += QStringLiteral("<td>R%1C%2</td>").arg(row).arg(column);
        table += QStringLiteral("</tr>\n");
    }
    table += QStringLiteral("</table><p>END</p>");
    const double own = HtmlNesting::Measure(table).cost;
    for (const int edits : {1, 2}) {
        SCOPED_TRACE(edits);
        const QString written = WrittenAfterEdits(table, edits);
        EXPECT_LT(written.size(), table.size() * 6 / 5);
        EXPECT_LT(HtmlNesting::Measure(written).cost, own * 1.1);
        EXPECT_FALSE(HtmlNesting::Bound(written).flattened);
        QTextDocument shown;
        shown.setHtml(written);
        EXPECT_TRUE(shown.toPlainText().startsWith(QString(edits, u'A') + QStringLiteral("\nR0C0")));
        EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("R1049C8\nR1049C9")));
        EXPECT_TRUE(shown.toPlainText().endsWith(QStringLiteral("END")));
    }
}

// Guards the formats the layout honours that its own HTML leaves out: after one key, the box wrote a table of
// 300 pixels without its height (it opened 68 pixels high), and letters spaced 3 pixels apart as if set close,
// with no question before. The box states each such format, in each form the reader takes it, and what it
// wrote lays out as what it showed.
TEST(LeanHtmlTest, FormatsTheLayoutHonoursAreWrittenAfterOneKey)
{
    const struct {
        const char *name;
        const char *html;
        const char *stated;  // as the written HTML states it
    } forms[] = {
        {"a table's height", "<table border=1 height=300 width=200><tr><td>t</td></tr></table><p>after</p>",
         "height=\"300\""},
        {"a table's height in a fraction of a pixel, beside a picture and a table in a table",
         "<p><img src=\"a.png\" width=20 height=20></p><table border=1><tr><td>a</td><td><table border=1><tr><td>"
         "in</td></tr></table></td></tr></table><table border=1 height=\"150.25\"><tr><td>b</td></tr></table>",
         "height=\"150.25\""},
        {"a paragraph's letters spaced in pixels", "<p style=\"letter-spacing:3px\">spaced letters</p>",
         "letter-spacing:3px"},
        {"letters spaced closer, and by a fraction", "<p><span style=\"letter-spacing:-1px\">tight</span> and "
         "<span style=\"letter-spacing:1.5px\">loose</span></p>", "letter-spacing:1.5px"},
        {"letters spaced in the font's height", "<p><span style=\"letter-spacing:0.5em\">wide</span> "
         "<span style=\"letter-spacing:-0.05em; font-size:20px\">close</span></p>", "letter-spacing:0.5em"},
        {"the body's and a cell's letters spaced", "<body style=\"letter-spacing:2px\"><h1>Title</h1><table border=1>"
         "<tr><td style=\"letter-spacing:4px\">cell</td><td>plain</td></tr></table><p>a <b>bold</b> word</p></body>",
         "letter-spacing:4px"},
        {"spaced letters in a link, beside a picture and escaped text", "<p><a href=\"x\">y<img src=\"i.png\" "
         "width=10 height=10><span style=\"letter-spacing:3px\">z</span></a> &lt;&amp;&gt; "
         "<span style=\"letter-spacing:2px\">a&amp;b</span> c</p>", "letter-spacing:2px"},
        {"the smallest and largest <font size>", "<p>plain <font size=1>tiny <b>bold</b></font> <font size=7>huge"
         "</font> <font size=+4>more</font></p>", "<font size=\"+4\">"},
        {"a step of size beside a size in points", "<p><span style=\"font-size:15pt\"><big>big</big></span></p>",
         "<font size=\"+1\">"},
        {"kerning turned off", "<p><span style=\"font-kerning:none\">AVAVA To Ty</span></p>", "font-kerning:none"},
        {"underlines of other styles", "<p><span style=\"text-underline-style:wave\">wave</span> "
         "<span style=\"text-underline-style:dashed\">dashes</span> <span style=\"text-underline-style:dotted\">dots"
         "</span></p>", "text-underline-style:wave"},
        {"a list item's own marks", "<ul><li style=\"list-style-type:square\">a</li><li>b</li></ul>",
         "list-style-type:square"},
        {"a list without marks", "<ol style=\"list-style-type:none\"><li>a</li><li>b</li></ol>",
         "list-style-type:none"},
        {"right to left set to the left, and set right by a style", "<p dir=\"rtl\" align=\"left\">left</p>"
         "<p dir=\"rtl\" style=\"text-align:right\">right</p>", "align=\"left\""},
        {"a rule's margins", "<p>x</p><hr style=\"margin-top:30px; margin-bottom:10px\"><p>y</p>",
         "margin-top:30px"},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        CSafeHtmlDocument shown;
        EXPECT_FALSE(shown.SetShownHtml(QString::fromUtf8(form.html)).flattened);
        QTextCursor(&shown).insertText(QStringLiteral("A"));
        const QString written = shown.WrittenHtml();
        EXPECT_TRUE(written.contains(QLatin1String(form.stated))) << qPrintable(written);
        EXPECT_FALSE(written.contains(QLatin1String("-qt-user-state")));
        CSafeHtmlDocument reopened;
        EXPECT_FALSE(reopened.SetShownHtml(written).flattened);
        EXPECT_EQ(Held(reopened), Held(shown));
        EXPECT_TRUE(Drawn(reopened) == Drawn(shown));
        EXPECT_EQ(reopened.size(), shown.size());
    }
}

// Guards the formats the box cannot write so that they read the same: its HTML is read with every paragraph
// breaking its lines, the layout writes frames of text otherwise than it read them, and it leaves out the font
// of an empty line. HTML holding them is not shown whole, so the question comes before an edit; the same HTML
// without them is.
TEST(LeanHtmlTest, FormatsTheBoxCannotWriteMakeTheHtmlNotShownWhole)
{
    const struct {
        const char *name;
        const char *html;
        bool whole;
    } forms[] = {
        {"preformatted text", "<pre>int main()  {  return 0;  }</pre>", false},
        {"a paragraph kept on one line", "<p style=\"white-space:nowrap\">one line</p>", false},
        {"a frame of text", "<table style=\"-qt-table-type:frame\" border=1 width=200><tr><td>framed</td></tr></table>",
         false},
        {"an empty line after a break, in a paragraph's size", "<p style=\"font-size:40px\">a<br></p>", false},
        {"an empty cell in a size", "<table border=1><tr><td style=\"font-size:40px\"></td></tr></table>", false},
        {"a rule alone in a cell", "<table border=1><tr><td><hr></td></tr></table>", false},
        {"an empty line after a break", "<p>a<br></p><h1>Title<br></h1>", true},
        {"an empty cell", "<table border=1><tr><td></td><td>b</td></tr></table>", true},
        {"a rule", "<p>x</p><hr><p>y</p>", true},
        {"a picture", "<p><img src=\"a.png\" width=20 height=20> and a table</p><table><tr><td>c</td></tr></table>",
         true},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        CSafeHtmlDocument shown;
        const HtmlNesting::Bounded bounded = shown.SetShownHtml(QString::fromUtf8(form.html));
        EXPECT_EQ(bounded.flattened, !form.whole);
        EXPECT_EQ(bounded.formatsUnkept > 0, !form.whole);
    }
}

namespace {

// The blocks of a document in order: a rule as "<hr>" (with the text of its line, if any, after it), a list
// item with "* " before its text.
QStringList RulesAndText(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool rule = block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        blocks << (block.textList() ? QStringLiteral("* ") : QString()) + (rule ? QStringLiteral("<hr>") : QString()) +
                      block.text();
    }
    return blocks;
}

} // namespace

// Guards the text typed on a rule's line: in a box that begins with a rule, Ctrl+Home puts the caret on the rule's
// own line, and text typed there is shown above the rule, but the layout's HTML writes that line as the rule alone,
// so the text was lost on save. The box writes it as a paragraph of its own before the rule, as it was shown, with
// its formats, also on a rule in a list; a rule with nothing typed on its line is written as before.
TEST(LeanHtmlTest, TextTypedOnARulesLineIsWrittenBeforeTheRule)
{
    QTextCharFormat spaced;
    spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spaced.setFontLetterSpacing(3);
    spaced.setFontWeight(QFont::Bold);
    const struct {
        const char *name;
        const char *html;
        int block;  // the rule's line typed on
        QTextCharFormat format;
        QStringList shown;   // read, typed on
        QStringList reread;  // what the box wrote, read again
        const char *stated;
    } forms[] = {
        {"a box that begins with a rule", "<hr><p>Below</p>", 0, {}, {"<hr>Typed", "Below"},
         {"Typed", "<hr>", "Below"}, "Typed"},
        {"a rule between paragraphs, in spaced bold letters", "<p>Above</p><hr><p>Below</p>", 1, spaced,
         {"Above", "<hr>Typed", "Below"}, {"Above", "Typed", "<hr>", "Below"}, "letter-spacing:3px"},
        {"a rule with margins, and a rule after it",
         "<hr style=\"margin-top:30px; margin-bottom:10px\"><hr><p>x</p>", 0, {}, {"<hr>Typed", "<hr>", "x"},
         {"Typed", "<hr>", "<hr>", "x"}, "margin-bottom:10px"},
        {"a rule in a list", "<ul><li>one</li><li><hr></li><li>three</li></ul>", 1, {},
         {"* one", "* <hr>Typed", "* three"}, {"* one", "* Typed", "<hr>", "* three"}, "<li>Typed<hr />"},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        CSafeHtmlDocument shown;
        ASSERT_FALSE(shown.SetShownHtml(QString::fromUtf8(form.html)).flattened);
        QTextCursor(shown.findBlockByNumber(form.block)).insertText(QStringLiteral("Typed"), form.format);
        ASSERT_EQ(RulesAndText(shown), form.shown);
        const QString written = shown.WrittenHtml();
        EXPECT_TRUE(written.contains(QLatin1String(form.stated))) << qPrintable(written);
        CSafeHtmlDocument reopened;
        EXPECT_FALSE(reopened.SetShownHtml(written).flattened);
        EXPECT_EQ(RulesAndText(reopened), form.reread) << qPrintable(written);
    }
    // Nothing typed on its line, a rule is written as the layout writes it; on a list item, as the item.
    const struct {
        const char *html;
        const char *written;
        QStringList reread;
    } untyped[] = {
        {"<hr><p>Below</p>", "<hr />\n<p>Typed Below</p>", {"<hr>", "Typed Below"}},
        {"<ul><li>one</li><li><hr></li></ul><p>Below</p>", "<li><hr /></li></ul>", {"* one", "* <hr>", "Typed Below"}},
        {"<ol><li>one</li><li><hr></li></ol><p>Below</p>", "<li><hr /></li></ol>", {"* one", "* <hr>", "Typed Below"}},
    };
    for (const auto &form : untyped) {
        SCOPED_TRACE(form.html);
        CSafeHtmlDocument shown;
        (void)shown.SetShownHtml(QString::fromUtf8(form.html));
        QTextCursor(shown.lastBlock()).insertText(QStringLiteral("Typed "));
        const QString written = shown.WrittenHtml();
        EXPECT_TRUE(written.contains(QLatin1String(form.written))) << qPrintable(written);
        CSafeHtmlDocument reopened;
        (void)reopened.SetShownHtml(written);
        EXPECT_EQ(RulesAndText(reopened), form.reread) << qPrintable(written);
    }
}

namespace {

// The faces of a document, block by block: the text and each run's face, or an empty block's own face.
QStringList Faces(const QTextDocument &document)
{
    QStringList faces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        if (block.begin().atEnd())
            line += QStringLiteral(" | ") + block.charFormat().fontFamilies().toStringList().join(u'/');
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += QStringLiteral(" | ") + it.fragment().text() + u'=' +
                    it.fragment().charFormat().fontFamilies().toStringList().join(u'/');
        faces << line;
    }
    return faces;
}

// A face's name as a quoted string of a style attribute in HTML: between quotation marks, a backslash before
// those it holds, and then the attribute's references.
QString StyleString(const QString &face)
{
    QString css = face;
    css.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return (u'"' + css + u'"').toHtmlEscaped();
}

} // namespace

// Guards the faces the box writes: the name of the face of a paragraph kept on its lines, or of an empty one,
// was written between apostrophes as it is, so a name holding a quotation mark and markup ended the attribute
// and added a picture to the box; and a style was cut at each ";" before its references were read, so a name
// holding "&" or ";" was lost at every write (and an empty paragraph in it came back as a line). Each name comes
// back as it was, in an ordinary, a preformatted and an empty paragraph, and nothing is added.
TEST(LeanHtmlTest, FaceNamesAreWrittenSoThatTheyReadBackAsTheyAre)
{
    const QStringList faces{QStringLiteral("Liberation Serif"),
                            QStringLiteral("O'Brien Sans"),
                            QStringLiteral("Evil\"><img src=x.png>"),
                            QStringLiteral("Fish & Chips"),
                            QStringLiteral("Semi;Colon"),
                            QStringLiteral("<b>Bold</b> Face")};
    for (const QString &face : faces) {
        SCOPED_TRACE(face.toStdString());
        const QString style = QStringLiteral(" style=\"font-family:%1\"").arg(StyleString(face));
        const QString html =
            QStringLiteral("<p%1>kept</p><pre%1>kept  as it is</pre><p%1>x</p><p>after</p>").arg(style);
        CSafeHtmlDocument shown;
        (void)shown.SetShownHtml(html);
        ASSERT_EQ(shown.blockCount(), 4);
        // The change: the third paragraph's letter deleted, the paragraph left empty in its face.
        QTextCursor cursor(shown.findBlockByNumber(2));
        cursor.deleteChar();
        for (int block = 0; block < 3; ++block)
            ASSERT_EQ(shown.findBlockByNumber(block).charFormat().fontFamilies().toStringList(), QStringList{face})
                << "block " << block;
        ASSERT_TRUE(shown.findBlockByNumber(2).text().isEmpty());
        const QString written = shown.WrittenHtml();
        EXPECT_FALSE(written.contains(QLatin1String("<img"))) << qPrintable(written);
        EXPECT_FALSE(written.contains(QLatin1String("<b>"))) << qPrintable(written);

        CSafeHtmlDocument reopened;
        (void)reopened.SetShownHtml(written);
        EXPECT_EQ(Faces(reopened), Faces(shown)) << qPrintable(written);
        EXPECT_FALSE(reopened.toPlainText().contains(QChar::ObjectReplacementCharacter)) << qPrintable(written);
    }
}
