#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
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

// The HTML costs more than may be shown, and is cut within the budget: what is shown is bounded again unchanged
// and (where the HTML's first thousand characters show words) begins as the HTML does.
HtmlNesting::Bounded ExpectCutWithinTheBudget(const QString &html, bool wordsFirst = true)
{
    EXPECT_GT(HtmlNesting::Measure(html).cost, HtmlNesting::kShownCost);
    const HtmlNesting::Bounded bounded = HtmlNesting::Bound(html);
    EXPECT_TRUE(bounded.flattened && bounded.cut);
    EXPECT_LE(HtmlNesting::Measure(bounded.html).cost, HtmlNesting::kShownCost);
    EXPECT_TRUE(HtmlNesting::Bound(bounded.html).html == bounded.html);
    if (!wordsFirst)
        return bounded;
    const QString shown = ShownWords(bounded.html).join(u' ').left(30);
    const QString source = ShownWords(html.left(1000)).join(u' ');
    EXPECT_EQ(shown.isEmpty(), source.isEmpty());
    EXPECT_TRUE(source.startsWith(shown)) << qPrintable(shown);
    return bounded;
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
        EXPECT_TRUE(shown.SetShownHtml(html).flattened);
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

// Guards the program against markup whose layout costs most (one table of very many cells, rows, list items or
// pictures side by side: a table of 100,000 cells kept it busy for seconds, one of 2,000,000 for minutes): past
// what the layout may cost, nothing more is shown. What is shown costs at most that, its words stand in their
// order and apart from their neighbours, the last of them perhaps cut short, and the rest is not shown.
TEST(HtmlNestingTest, WideMarkupIsCutWhereItCostsTooMuch)
{
    constexpr int kWide = 20000;
    const HtmlNesting::Limits limits{.cost = 40000};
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
            html += piece.arg(i);
            words << QStringLiteral("w%1").arg(i);
        }
        html += QString::fromLatin1(kind.close) + QStringLiteral("<p>After</p>");

        const HtmlNesting::Bounded bounded = HtmlNesting::Bound(html, limits);
        EXPECT_TRUE(bounded.flattened);
        EXPECT_TRUE(bounded.cut);
        EXPECT_LE(HtmlNesting::Measure(bounded.html).cost, limits.cost);
        const QStringList shown = ShownWords(bounded.html);
        ASSERT_GT(shown.size(), 10);
        ASSERT_LT(shown.size(), kWide);
        EXPECT_EQ(shown.mid(0, shown.size() - 1), words.mid(0, shown.size() - 1));
        EXPECT_TRUE(words[shown.size() - 1].startsWith(shown.last()));
    }
}

// Guards the bound at its edge: HTML costing exactly what may be shown goes through to the character; any less
// allowed, and it is cut where the budget ends, its cost within it.
TEST(HtmlNestingTest, MarkupUpToTheBudgetGoesThroughUnchanged)
{
    const QString cells = QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(500) +
                          QStringLiteral("</tr></table><p>After</p>");
    const QString picture = QStringLiteral("<img src=\"a.png\">");
    const QString pictures = QStringLiteral("<p>") + picture.repeated(300) + QStringLiteral("</p>");
    // The head of a page saved by a word processor may hold many meta elements.
    const QString metas = QStringLiteral("<html><head>") + QStringLiteral("<meta name=\"m\">").repeated(20000) +
                          QStringLiteral("</head><body><p>After</p></body></html>");
    for (const QString &html : {cells, pictures, metas}) {
        const double cost = HtmlNesting::Measure(html).cost;
        const HtmlNesting::Bounded exact = HtmlNesting::Bound(html, {.cost = cost});
        EXPECT_EQ(exact.html, html);
        EXPECT_FALSE(exact.flattened);
        const HtmlNesting::Bounded less = HtmlNesting::Bound(html, {.cost = cost - 1});
        EXPECT_TRUE(less.flattened && less.cut);
        EXPECT_LE(HtmlNesting::Measure(less.html).cost, cost - 1);
        EXPECT_LT(less.html.size(), html.size());
    }
    // Elements never laid out are read all the same: 500,000 of them in a head kept the program busy 9 s.
    EXPECT_GT(HtmlNesting::Measure(metas).cost, 20000 * HtmlNesting::Cost::kElement);
}

// Guards a word processor's glossary and the other large pages authors keep: the bound counted their elements
// and cut them (a glossary of 400 rows showed 308, a list of 4,500 items 4,000, 600 pictures 500), and a table
// of 270 rows that the box had written itself, a paragraph in every cell, was cut at its next opening (1,150
// rows of 10 cells, or 30,000 paragraphs, after one edit). Each goes through unchanged, and so does the HTML the
// box writes for it, read and written again.
TEST(HtmlNestingTest, LargeOrdinaryPagesAndWhatTheBoxWritesAreShownWhole)
{
    QString glossary = QStringLiteral("<html><body><table class=MsoTableGrid border=1>\n");
    for (int row = 0; row < 400; ++row) {
        glossary += QStringLiteral("<tr>\n");
        for (int cell = 0; cell < 4; ++cell)
            glossary += QStringLiteral("<td width=150 valign=top>\n<p class=MsoNormal><span lang=EN-GB>Term %1, "
                                       "part %2</span></p>\n</td>\n")
                            .arg(row)
                            .arg(cell);
        glossary += QStringLiteral("</tr>\n");
    }
    glossary += QStringLiteral("</table>\n<p class=MsoNormal>After the glossary</p></body></html>");
    const auto repeat = [](const char *open, const char *piece, const char *close, int count) {
        QString html = QString::fromLatin1(open);
        for (int i = 0; i < count; ++i)
            html += QString::fromLatin1(piece).arg(i);
        return html + QString::fromLatin1(close);
    };
    const auto table = [](int rows) {
        QString html = QStringLiteral("<table border=\"1\">\n");
        for (int row = 0; row < rows; ++row) {
            html += QStringLiteral("<tr>");
            for (int column = 0; column < 10; ++column)
                html += QStringLiteral("<td>R%1C%2</td>").arg(row).arg(column);
            html += QStringLiteral("</tr>\n");
        }
        return html + QStringLiteral("</table><p>END</p>");
    };
    const struct {
        const char *name;
        QString html;
    } pages[] = {
        {"glossary 400 x 4", glossary},
        {"table 1000 x 10", table(1000)},
        {"table 1150 x 10", table(1150)},
        {"30000 paragraphs", repeat("", "<p>Paragraph %1 of ordinary course text.</p>\n", "", 30000)},
        {"5000 formatted spans", repeat("<p>", "<b>b%1</b> <i>i</i> <span style=\"color:#c00000\">c</span> <u>u</u> ",
                                        "</p>", 1250)},
        {"5000 paragraphs", repeat("", "<p>Paragraph %1 of ordinary course text.</p>\n", "", 5000)},
        {"4500 list items", repeat("<ul>\n", "<li>Item %1 of the list</li>\n", "</ul>", 4500)},
        {"600 pictures", repeat("<p>", "<img src=\"images/p%1.png\"> ", "</p>", 600)},
        {"table 270 x 10 written by the box", Layout(repeat("<table border=1>", "<tr><td>R%1</td><td>a</td><td>b</td>"
                                                        "<td>c</td><td>d</td><td>e</td><td>f</td><td>g</td><td>h</td>"
                                                        "<td>i</td></tr>\n", "</table>", 270))},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        const HtmlNesting::Bounded bounded = HtmlNesting::Bound(page.html);
        EXPECT_FALSE(bounded.flattened) << HtmlNesting::Measure(page.html).cost;
        EXPECT_TRUE(bounded.html == page.html);
        // What the box writes, and what the layout wrote for it before the box wrote lean, shown again.
        const QString written = Layout(page.html);
        EXPECT_FALSE(CSafeHtmlDocument().SetShownHtml(written).flattened) << HtmlNesting::Measure(written).cost;
        EXPECT_FALSE(CSafeHtmlDocument().SetShownHtml(Layout(written)).flattened);
        CSafeHtmlDocument box;
        (void)box.SetShownHtml(page.html);
        const QString lean = box.WrittenHtml();
        EXPECT_FALSE(HtmlNesting::Bound(lean).flattened) << HtmlNesting::Measure(lean).cost;
    }
}

// Guards the program against the markup that costs the layout most, within every other bound: tables in tables
// (3,800 cells six deep took 2.6 s), one paragraph of 3,990 runs of 100 letters in colours (74 s), a word of
// 200,000 letters (16 s), 10 MB of sentences in one paragraph (minutes), a list of 20,000 items, 20,000
// pictures or 100,000 lines in one paragraph, a cell spanning a million columns (one of 100,000 took 1.5 s).
// Each is cut where it would cost more than may be shown, its beginning shown.
TEST(HtmlNestingTest, CostlyMarkupIsCutWithinTheBudget)
{
    std::function<QString(int)> tables = [&tables](int level) -> QString {
        if (level == 6)
            return QStringLiteral("inner");
        QString html = QStringLiteral("<table border=1><tr><td>") + tables(level + 1) + QStringLiteral("</td>");
        html += QStringLiteral("<td>c</td>").repeated(9) + QStringLiteral("</tr>");
        for (int row = 1; row < 63; ++row)
            html += QStringLiteral("<tr>") + QStringLiteral("<td>L%1</td>").arg(level).repeated(10) + QStringLiteral("</tr>");
        return html + QStringLiteral("</table>");
    };
    QString runs = QStringLiteral("<p>");
    for (int i = 0; i < 3990; ++i)
        runs += QStringLiteral("<span style=\"color:#%1\">").arg(i * 4099 % 0xffffff, 6, 16, QLatin1Char('0')) +
                QString(100, u'x') + QStringLiteral("</span>");
    runs += QStringLiteral("</p>");
    QString sentences = QStringLiteral("<p>");
    while (sentences.size() < 10 * 1000 * 1000)
        sentences += QStringLiteral("A sentence of ordinary course text, as an author writes it. ");
    const struct {
        const char *name;
        QString html;
    } forms[] = {
        {"6 tables in tables", tables(0)},
        {"3990 coloured runs", runs},
        {"a word of 200000 letters", QStringLiteral("<p>") + QString(200000, u'w') + QStringLiteral("</p>")},
        {"10 MB in one paragraph", sentences + QStringLiteral("</p>")},
        {"20000 list items", QStringLiteral("<ol>") + QStringLiteral("<li>item").repeated(20000) + QStringLiteral("</ol>")},
        {"20000 pictures", QStringLiteral("<p>") + QStringLiteral("<img src=\"a.png\">").repeated(20000)},
        {"100000 lines in one paragraph", QStringLiteral("<p>") + QStringLiteral("line<br>").repeated(100000)},
        {"a cell of 1000000 columns", QStringLiteral("<p>before</p><table><tr><td COLSPAN=\"1000000\">x</td></tr>"
                                                     "</table><p>after</p>")},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        (void)ExpectCutWithinTheBudget(form.html);
    }
}

// Guards the program against what the bound did not price: cells spanning rows, which push the cells of the
// rows below them to the right (200 cells spanning 100,000 rows: 2.6 s; a 100 x 10 table of cells spanning
// 100 rows: 4-9 s), a row far wider than the others (every row gets as many cells), words joined by no-break
// spaces (taken for breaks: 200 KB took 12 s), elements in a head or a style sheet's rules (500,000 elements or
// 100,000 tables in a head: 9-12 s and 500 MB; 20,000 class rules over 3,000 paragraphs: 5 s, every element is
// matched against every rule), and inline elements nested 38 deep 5,000 times (4-5 s: the reader works out an
// element's style from each element around it). Each costs more than may be shown and is cut.
TEST(HtmlNestingTest, WhatTheReaderWorksThroughIsPriced)
{
    const auto repeat = [](const QString &piece, int count) {
        QString html;
        for (int i = 0; i < count; ++i)
            html += QString(piece).replace(QStringLiteral("%i"), QString::number(i));
        return html;
    };
    const auto table = [&repeat](int rows, int columns, const char *cell) {
        return QStringLiteral("<table>") +
               repeat(QStringLiteral("<tr>") + repeat(QString::fromLatin1(cell), columns) + QStringLiteral("</tr>"), rows) +
               QStringLiteral("</table><p>after</p>");
    };
    QString nested;
    for (int i = 0; i < 38; ++i)
        nested += QStringLiteral("<%1>").arg(QLatin1String(i % 2 ? "b" : "span"));
    nested += QStringLiteral("w ");
    for (int i = 37; i >= 0; --i)
        nested += QStringLiteral("</%1>").arg(QLatin1String(i % 2 ? "b" : "span"));
    const struct {
        const char *name;
        QString html;
    } forms[] = {
        {"200 cells spanning 100000 rows", table(200, 1, "<td rowspan=\"100000\">c</td>")},
        {"100 x 10 cells spanning 100 rows", table(100, 10, "<td rowspan=100>c</td>")},
        {"a row of 1000 cells over 1000 rows of one",
         QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(1000) + QStringLiteral("</tr>") +
             QStringLiteral("<tr><td>y</td></tr>").repeated(1000) + QStringLiteral("</table>")},
        {"200 KB of words joined by no-break spaces",
         QStringLiteral("<p>") + QStringLiteral("word\u00a0").repeated(40000) + QStringLiteral("</p>")},
        {"500000 elements in a head", QStringLiteral("<html><head>") + QStringLiteral("<b>h</b>").repeated(500000) +
                                          QStringLiteral("</head><body><p>Body</p></body></html>")},
        {"100000 tables in a head",
         QStringLiteral("<html><head>") + QStringLiteral("<table><tr><td>h</td></tr></table>").repeated(100000) +
             QStringLiteral("</head><body><p>Body</p></body></html>")},
        {"20000 class rules over 3000 paragraphs",
         QStringLiteral("<style>") + repeat(QStringLiteral(".c%i { color: #102030; }\n"), 20000) +
             QStringLiteral("</style>") + repeat(QStringLiteral("<p class=\"c%i\">Paragraph %i</p>"), 3000)},
        {"inline elements 38 deep 5000 times", QStringLiteral("<p>") + nested.repeated(5000) + QStringLiteral("</p>")},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        const HtmlNesting::Bounded bounded = ExpectCutWithinTheBudget(form.html, false);
        EXPECT_LT(bounded.lettersShown, bounded.letters);
    }
}

// Guards what the author is told before changing a box shown in part: how much of its text, which rows and
// pictures would go, counted past where the box was cut (outside what is never shown).
TEST(HtmlNestingTest, ACutTellsWhatIsNotShown)
{
    QString html = QStringLiteral("<html><head><style>p { color: red }</style></head><body><table>");
    for (int row = 0; row < 100; ++row)
        html += QStringLiteral("<tr><td>R%1</td><td><img src=\"p%1.png\"></td></tr>").arg(row, 3, 10, QLatin1Char('0'));
    html += QStringLiteral("</table><p>The &amp; end</p></body></html>");
    const HtmlNesting::Bounded whole = HtmlNesting::Bound(html);
    ASSERT_FALSE(whole.flattened);
    EXPECT_EQ(whole.letters, 100 * 4 + 7);
    EXPECT_EQ(whole.lettersShown, whole.letters);
    const double cost = HtmlNesting::Measure(html).cost;
    const HtmlNesting::Bounded cut = HtmlNesting::Bound(html, {.cost = cost / 2});
    ASSERT_TRUE(cut.cut);
    EXPECT_EQ(cut.letters, whole.letters);
    QTextDocument shown;
    shown.setHtml(cut.html);
    const int rowsShown = int(shown.toPlainText().count(u'R'));
    EXPECT_GT(rowsShown, 10);
    EXPECT_EQ(cut.rowsLeftOut, 100 - rowsShown);
    EXPECT_NEAR(cut.picturesLeftOut, 100 - rowsShown, 1);
    // The letters of the rows shown, the last perhaps cut short.
    EXPECT_NEAR(double(cut.lettersShown), rowsShown * 4.0, 4);
}

// Guards the words on either side of a cell or block left out for the nesting: separated by nothing, a line
// break or a tab, they ran together into one word ("R190C1R190C2...", laid out letter by letter).
TEST(HtmlNestingTest, ALeftOutCellOrBlockLeavesASpace)
{
    const QString deep = QStringLiteral("<div>").repeated(HtmlNesting::kShownDepth);
    for (const QString &separator : {QString(), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
                                    QStringLiteral("\n\n")}) {
        SCOPED_TRACE(qPrintable(QString(separator).replace(u'\n', QStringLiteral("\\n"))));
        const QString inside = QStringList{QStringLiteral("<table><tr><td>a</td>"), QStringLiteral("<td><p>b</p></td>"),
                                           QStringLiteral("</tr><tr><td>c</td></tr></table>"), QStringLiteral("<p>d</p>"),
                                           QStringLiteral("<div>e</div>"), QStringLiteral("<li>f</li>"),
                                           QStringLiteral("g<br>h")}
                                   .join(separator);
        EXPECT_EQ(ShownWords(deep + inside), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}));
    }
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
        {"<b><br"sv, {.depth = 1, .cost = 30}},
        {"<p>ab<td>cd</td>ef"sv, {.depth = 2, .cost = 150}},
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
        EXPECT_LE(size.cost, c.limits.cost);
    }
}
