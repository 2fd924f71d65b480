#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QTextDocument>

#include <gtest/gtest.h>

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
    document.setHtml(HtmlNesting::Bound(html, 10).html);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("shown"));
}
