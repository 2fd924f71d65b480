#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string_view>

namespace {

QString Nest(const QString &open, const QString &close, const QString &text, int depth)
{
    QString html;
    html.reserve((open.size() + close.size()) * depth + text.size());
    for (int i = 0; i < depth; ++i)
        html += open;
    html += text;
    for (int i = 0; i < depth; ++i)
        html += close;
    return html;
}

// The words the layout shows, in order: pictures and every kind of space and line between them left out.
QStringList ShownWords(const QString &html)
{
    CSafeHtmlDocument shown;
    (void)shown.SetShownHtml(html);
    static const QRegularExpression between(QStringLiteral("[\\s\\x{2028}\\x{2029}\\x{fffc}]+"));
    return shown.toPlainText().split(between, Qt::SkipEmptyParts);
}

// What the text layout makes of the HTML, written out again.
QString Layout(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

} // namespace

// Guards the HTML of an ordinary box against any change on its way to the layout: markup within the bound
// goes through to the character, quoted ">" and "<" and comments included.
TEST(HtmlNestingTest, MarkupWithinTheBoundGoesThroughUnchanged)
{
    QTextDocument written;
    written.setHtml(QStringLiteral("<p><b>Fire</b> exits</p><ul><li>Stairs</li><li>Doors</li></ul>"
                                   "<table border=\"1\"><tr><td>A</td><td>B</td></tr></table>"));
    const QString cases[] = {
        QStringLiteral("Click here to add text"),
        written.toHtml(),
        QStringLiteral("<!DOCTYPE html><html><head><title>T</title><style>p { color: red; }</style></head>"
                       "<body><!-- a <b> in a comment --><p title='a > b' class=\"x<y\">One<br>two<br/>three"
                       "<img src=\"a.png\"></p></body></html>"),
        QStringLiteral("<div><span style=\"color:#00f\">a &lt;b&gt; &amp; c</span></div><p>open to the end"),
        QStringLiteral("<font color=red size=+1>bare attributes</font><hr><p>after</p>"),
    };
    for (const QString &html : cases) {
        SCOPED_TRACE(qPrintable(html.left(60)));
        const HtmlNesting::Bounded bounded = HtmlNesting::Bound(html);
        EXPECT_EQ(bounded.html, html);
        EXPECT_FALSE(bounded.flattened);
    }
}

// Guards the elements the layout closes by itself (a paragraph, list item or cell left open, an end tag that
// closes several, one that closes nothing, a cell outside any table): written out with every element closed,
// the HTML is laid out as it was.
TEST(HtmlNestingTest, ElementsClosedImplicitlyAreLaidOutAsBefore)
{
    const QString cases[] = {
        QStringLiteral("<p>one<p>two<p><b>three<p>four"),
        QStringLiteral("<ul><li>one<li>two<ul><li>inner</ul><li>three</ul>after"),
        QStringLiteral("<table><tr><td>a<td>b<tr><td>c<td>d</table>below"),
        QStringLiteral("<td>stray cell<td>another</td>text"),
        QStringLiteral("<tr><td>stray row</tr><p>after"),
        QStringLiteral("<div><b><i>misnested</b> rest</i> tail</div></div></span>end"),
        QStringLiteral("<dl><dt>term<dd>text<dt>next<dd>more</dl><dd>outside"),
        QStringLiteral("<b>bold<p>para<p>again</b>plain"),
        QStringLiteral("<html><body><p>body<body>again</p></body></html>"),
        QStringLiteral("<div/>text after a closed div<p/>and a closed paragraph"),
        QStringLiteral("<pre>\nfirst\n  second\n</pre><p>after"),
    };
    for (const QString &html : cases) {
        SCOPED_TRACE(qPrintable(html));
        EXPECT_EQ(Layout(HtmlNesting::Bound(html).html), Layout(html));
    }
}

// Guards the program against HTML nested deeper than the layout reads in time (a hundred thousand levels
// kept it busy for minutes; the program's own test opens that): every such HTML, one tag or a mix, comes out
// with its nesting bounded and its text kept, in tables of tables too.
TEST(HtmlNestingTest, DeepNestingIsBoundedAndItsTextKept)
{
    constexpr int kDeep = 20000;
    const struct {
        const char *open;
        const char *close;
    } kinds[] = {
        {"<div>", "</div>"},
        {"<table><tr><td>", "</td></tr></table>"},
        {"<ul><li>", "</li></ul>"},
        {"<b><i>", "</i></b>"},
        {"<blockquote>", "</blockquote>"},
        {"<div><span style=\"color:red\"><ol><li><table><tr><td><p>", "</p></td></tr></table></li></ol></span></div>"},
        {"<div>", ""},
        {"<p><b><p><div>", "</b>"},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.open);
        const QString html = Nest(QString::fromLatin1(kind.open), QString::fromLatin1(kind.close),
                                  QStringLiteral("The words at the bottom"), kDeep);
        EXPECT_GE(HtmlNesting::Depth(html), kDeep);
        const HtmlNesting::Bounded bounded = HtmlNesting::Bound(html);
        EXPECT_TRUE(bounded.flattened);
        EXPECT_LE(HtmlNesting::Depth(bounded.html), HtmlNesting::kShownDepth);
        EXPECT_LE(bounded.html.count(QStringLiteral("<table")), HtmlNesting::kShownTables);
        EXPECT_LT(bounded.html.size(), 10000);
        CSafeHtmlDocument shown;
        EXPECT_TRUE(shown.SetShownHtml(html));
        EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("The words at the bottom")));
    }
    // Many deep pieces side by side: each is bounded, all their text stays.
    const QString piece = Nest(QStringLiteral("<div><b>"), QStringLiteral("</b></div>"), QStringLiteral("w"), 500);
    const HtmlNesting::Bounded wide = HtmlNesting::Bound(piece.repeated(200));
    EXPECT_LE(HtmlNesting::Depth(wide.html), HtmlNesting::kShownDepth);
    EXPECT_EQ(wide.html.count(u'w'), 200);
}

// Guards the text of what is left out: a style sheet or script nested too deep is not shown as words; a
// nested element's text is.
TEST(HtmlNestingTest, FlattenedStyleAndScriptTextIsNotShown)
{
    const QString html = Nest(QStringLiteral("<div>"), QStringLiteral("</div>"),
                              QStringLiteral("<style>p { color: red }</style><script>run()</script>"
                                             "<span>shown</span>"),
                              50);
    QTextDocument document;
    document.setHtml(HtmlNesting::Bound(html, {.depth = 10}).html);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("shown"));
}

// Guards the program against one table of very many cells, rows, list items or pictures side by side (a table of
// 100,000 cells kept it busy for seconds, one of 2,000,000 for minutes: the layout's time grows faster than their
// number): what is shown holds a bounded number of elements, and every word stays, in its order and apart from
// its neighbours, the text after them too.
TEST(HtmlNestingTest, WideMarkupIsBoundedAndItsTextKept)
{
    constexpr int kWide = 20000;
    const struct {
        const char *open;
        const char *piece;  // %1: the piece's number
        const char *close;
    } kinds[] = {
        {"<table border=\"1\"><tr>", "<td>w%1", "</table>"},
        {"<table>", "<tr><td>w%1</td></tr>", "</table>"},
        {"", "<td>w%1", ""},
        {"", "<table><tr><td>w%1</td></tr></table>", ""},
        {"<ol>", "<li>w%1", "</ol>"},
        {"", "<p>w%1</p>", ""},
        {"<p>", "<b>w%1</b> ", "</p>"},
        {"", "w%1<br>", ""},
        {"", "<img src=\"p.png\">w%1 ", ""},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.piece);
        QString html = QString::fromLatin1(kind.open);
        QStringList words;
        const QString piece = QString::fromLatin1(kind.piece);
        for (int i = 0; i < kWide; ++i) {
            html += piece.contains(u'%') ? piece.arg(i) : piece;
            if (piece.contains(u'%'))
                words << QStringLiteral("w%1").arg(i);
        }
        html += QString::fromLatin1(kind.close) + QStringLiteral("<p>After</p>");
        words << QStringLiteral("After");

        const HtmlNesting::Bounded bounded = HtmlNesting::Bound(html);
        EXPECT_TRUE(bounded.flattened);
        const HtmlNesting::Size size = HtmlNesting::Measure(bounded.html);
        EXPECT_LE(size.elements, HtmlNesting::kShownElements);
        EXPECT_LE(size.pictures, HtmlNesting::kShownPictures);
        EXPECT_LE(size.depth, HtmlNesting::kShownDepth);
        EXPECT_EQ(ShownWords(bounded.html), words);
        CSafeHtmlDocument shown;
        EXPECT_TRUE(shown.SetShownHtml(html));
    }
}

// Guards the markup of a large but ordinary box against the size bound: exactly as many elements and pictures
// as are shown go through to the character; one more is left out, its text kept.
TEST(HtmlNestingTest, MarkupUpToTheSizeBoundGoesThroughUnchanged)
{
    const QString cell = QStringLiteral("<td>x</td>");
    const QString cells = QStringLiteral("<table><tr>") + cell.repeated(HtmlNesting::kShownElements - 2) +
                          QStringLiteral("</tr></table>");
    const QString picture = QStringLiteral("<img src=\"a.png\">");
    const QString pictures =
        QStringLiteral("<p>") + picture.repeated(HtmlNesting::kShownPictures) + QStringLiteral("</p>");
    // The head of a page saved by a word processor may hold many meta elements: they are never laid out.
    const QString metas = QStringLiteral("<html><head>") + QStringLiteral("<meta name=\"m\">").repeated(20000) +
                          QStringLiteral("</head><body><p>After</p></body></html>");
    for (const QString &html : {cells, pictures, metas}) {
        const HtmlNesting::Bounded bounded = HtmlNesting::Bound(html);
        EXPECT_EQ(bounded.html, html);
        EXPECT_FALSE(bounded.flattened);
    }
    const HtmlNesting::Bounded more = HtmlNesting::Bound(QString(cells).insert(11, QStringLiteral("<td>y</td>")));
    EXPECT_TRUE(more.flattened);
    EXPECT_EQ(HtmlNesting::Measure(more.html).elements, HtmlNesting::kShownElements);
    EXPECT_TRUE(more.html.endsWith(QStringLiteral("<td>x</td></tr></table> x")));
    const HtmlNesting::Bounded morePictures = HtmlNesting::Bound(QString(pictures).insert(3, picture));
    EXPECT_TRUE(morePictures.flattened);
    EXPECT_EQ(morePictures.html.count(QStringLiteral("<img")), HtmlNesting::kShownPictures);
}

// Guards the bound against markup it read one way and wrote another (found by fuzzing): a tag name in quotes or
// holding a slash, closed with an end tag that reads as another name; an element written closed (a cell, a row,
// a paragraph) kept where it stood too deep, which made the output deeper than the bound when read again; NUL
// bytes among them. Its output is bounded again to the same text with nothing left out, and is within its limits.
TEST(HtmlNestingTest, BoundingItsOwnOutputChangesNothing)
{
    using namespace std::string_view_literals;
    const struct {
        std::string_view html;
        HtmlNesting::Limits limits;
    } cases[] = {
        {"<tr><'>'><tr"sv, {.depth = 6, .tables = 3}},
        {"<'>'><th"sv, {.depth = 1, .tables = 2}},
        {"<\">\"><caption"sv, {.depth = 4, .tables = 1}},
        {"<p><'>'><p"sv, {.depth = 6, .tables = 3}},
        {"<'\xEF\xBF\xBD>'x><dd"sv, {.depth = 6, .tables = 4}},
        {"<p><td><p/<><td"sv, {.depth = 6, .tables = 3}},
        {"<p><tr><th</"sv, {.depth = 1, .tables = 4}},
        {"<\x03><td><tbody</"sv, {.depth = 1, .tables = 3}},
        {"<td><table><tr</"sv, {.depth = 9, .tables = 1}},
        {"<tr/><o><td><tr/>"sv, {.depth = 4, .tables = 1}},
        {"<r><dl><dd</"sv, {.depth = 1, .tables = 1}},
        {"<l><p><r><li><p /"sv, {.depth = 3, .tables = 2}},
        {"<td><table><tr\r/"sv, {.depth = 3, .tables = 2}},
        {"<i><t0><d><tr/><td</"sv, {.depth = 3, .tables = 2}},
        {"\xEF\xBF\xBD<l><bo>><d><tr/>t<td</b"sv, {.depth = 3, .tables = 2}},
        {"< \">\"><dt"sv, {.depth = 3, .tables = 2}},
        {"><n><p t><n \0>\r\ra<pre>\r\r\0<p /st\x01\0"sv, {.depth = 3, .tables = 2}},
        {"<b><br"sv, {.depth = 1, .elements = 4}},
        {"<t><t/>"sv, {.depth = 1}},
    };
    for (const auto &c : cases) {
        const QString html = QString::fromUtf8(c.html.data(), qsizetype(c.html.size()));
        SCOPED_TRACE(qPrintable(html));
        const HtmlNesting::Bounded once = HtmlNesting::Bound(html, c.limits);
        const HtmlNesting::Bounded twice = HtmlNesting::Bound(once.html, c.limits);
        EXPECT_EQ(twice.html, once.html);
        EXPECT_FALSE(twice.flattened);
        const HtmlNesting::Size size = HtmlNesting::Measure(once.html);
        EXPECT_LE(size.depth, c.limits.depth);
        EXPECT_LE(size.tables, c.limits.tables);
        EXPECT_LE(size.elements, c.limits.elements);
    }
}
