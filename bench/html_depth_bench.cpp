// How long opening an HTML text nested 100,000 deep, or holding one table of very many cells, keeps the
// program busy: `corvessa` beside this program is started as a process of its own with a one-screen project on
// its command line until its window is idle (the program reports that moment when started with
// CORVESSA_REPORT_IDLE set, then ends). Each project holds one HTML text box: nested 100,000 deep in one kind
// of markup, in a mix of kinds, or in many nested pieces side by side; one table of 100,000 or 2,000,000
// cells in a row, or of 100,000 rows; beside each, a project whose box holds flat paragraphs of the same
// number of characters. The figures are the best of three starts: the wall time to the idle window and the
// processor time the whole run took. The in-process lines show the layout reading <div> nested 5,000 deep,
// and a table of 100,000 cells, with and without the bound (unbounded, the first grows with the square of
// the depth; tables nested that deep would not finish). An argument runs only the cases whose name holds it
// ("cells"); "boxes" runs only the boxes opened in this process, "boxes:<words>" those whose name holds the
// words. Run with QT_QPA_PLATFORM=offscreen where there is no display, and on one processor (taskset -c 3)
// to see what one core does.
//
// The box lines open one box in this process as the program does (its edit control shown at the box's size,
// and the box drawn as the canvas and the thumbnails draw it) for pages an author may hold: a word
// processor's glossary table, a large plain table, formatted words, paragraphs, list items, pictures, tables
// the box wrote itself after one edit and two; the forms that cost the layout most (tables in tables, words of
// hundreds of thousands of letters, megabytes in one paragraph); and what an HTML text may state that the
// layout cannot honour in time or that its reader works through unseen: lengths and sizes of millions of
// pixels in every property and unit, cells spanning rows, words joined by no-break spaces, what a head holds,
// a style sheet's rules, inline elements nested deep; tables and pictures floating beside the text in every
// form the reader floats them, tables of stated heights; and long pages in large sizes. Each is laid out to
// its end and the event loop run until the thread is quiet; the figure is the processor time of this thread,
// best of three, and whether the box was shown whole. The edited lines type a letter into the box and take its
// HTML back, as leaving it does.
//
// "program" (or "program:<words>") starts corvessa itself on a project holding each of those boxes, until its
// window thread has done nothing for a second (CORVESSA_REPORT_IDLE=quiet): the processor time of that thread,
// best of three, beside a box of a few words; a start still busy after a minute is reported so.

#include "IdleStart.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "model/ComponentHTMLEditor.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Notices.h"
#include "editor/ui/HtmlEditCtrl.h"
#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFrame>
#include <QTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

CNotices g_notices;

constexpr int kDeep = 100000;
constexpr int kRuns = 3;

struct Markup {
    const char *name;
    QStringList opens;
    QStringList closes;
};

QString Nested(const Markup &markup, int depth, const QString &text)
{
    QString html;
    for (int i = 0; i < depth; ++i)
        html += markup.opens[i % markup.opens.size()];
    html += text;
    for (int i = depth - 1; i >= 0; --i)
        html += markup.closes[i % markup.closes.size()];
    return html;
}

// One table of rows by columns cells, each "<td>x".
QString WideTable(int rows, int columns)
{
    QString html = QStringLiteral("<table border=\"1\">");
    html.reserve(qsizetype(rows) * (4 + 5 * columns) + 32);
    const QString row = QStringLiteral("<td>x").repeated(columns);
    for (int r = 0; r < rows; ++r)
        html += QStringLiteral("<tr>") + row;
    html += QStringLiteral("</table>");
    return html;
}

// Paragraphs of ordinary text, as many characters as the size given.
QString Flat(qsizetype size)
{
    QString html;
    html.reserve(size + 64);
    while (html.size() < size)
        html += QStringLiteral("<p>A paragraph of ordinary course text, as an author writes it.</p>");
    return html;
}

bool WriteProject(const QString &path, const QString &html)
{
    CCorvessaDoc doc(CCorvContext::Empty());
    doc.OnNewDocument();
    auto screen = std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), QStringLiteral("Deep"), QString(),
                                              QString(), 0, QStringLiteral("1"), pt_document, -1);
    auto box = std::make_unique<CComponentHTMLEditor>();
    box->SetBounds(CRect(36, 32, 520, 332), false);
    box->SetFileName(QStringLiteral("tb1.rtf"));
    box->SetHtml(html);
    (void)screen->AddComponent(std::move(box));
    doc.AddScreen(std::move(screen));
    return CProjectFile::Save(doc, path, g_notices).Ok();
}

double LayoutSeconds(const std::function<void(QTextDocument &)> &read)
{
    QElapsedTimer clock;
    clock.start();
    CSafeHtmlDocument document;
    document.setTextWidth(484);
    read(document);
    (void)document.size();
    return double(clock.nsecsElapsed()) / 1e9;
}

// ---- Pages an author may hold, and the costly forms ----

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A glossary saved by a word processor: 400 rows of four cells, a paragraph and a span in each.
QString Glossary()
{
    QString html = QStringLiteral("<html><body><table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0>\n");
    for (int row = 0; row < 400; ++row) {
        html += QStringLiteral("<tr>\n");
        for (int cell = 0; cell < 4; ++cell)
            html += QStringLiteral("<td width=150 valign=top>\n<p class=MsoNormal><span lang=EN-GB>Term %1, part %2 "
                                   "of its text</span></p>\n</td>\n")
                        .arg(row)
                        .arg(cell);
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n<p class=MsoNormal>After the glossary</p></body></html>");
}

// A table of rows by columns plain cells, a line a row.
QString PlainTable(int rows, int columns)
{
    QString html = QStringLiteral("<table border=\"1\">\n");
    for (int row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < columns; ++column)
            html += QStringLiteral("<td>R%1C%2</td>").arg(row).arg(column);
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n<p>END</p>");
}

// Words in bold, italic, colour and underline, ten to a paragraph.
QString FormattedSpans(int count)
{
    const char *const opens[] = {"<b>", "<i>", "<span style=\"color:#c00000\">", "<u>"};
    const char *const closes[] = {"</b>", "</i>", "</span>", "</u>"};
    QString html;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            html += QStringLiteral("<p>");
        html += QLatin1String(opens[i % 4]) + QStringLiteral("word%1").arg(i) + QLatin1String(closes[i % 4]) + u' ';
        if (i % 10 == 9)
            html += QStringLiteral("</p>\n");
    }
    return html;
}

QString Paragraphs(int count)
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<p>Paragraph %1 of ordinary course text.</p>\n").arg(i);
    return html;
}

QString ListItems(int count)
{
    QString html = QStringLiteral("<ul>\n");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<li>Item %1 of the list</li>\n").arg(i);
    return html + QStringLiteral("</ul>");
}

QString Pictures(int count)
{
    QString html = QStringLiteral("<p>");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<img src=\"images/p%1.png\" width=\"40\" height=\"30\"> ").arg(i);
    return html + QStringLiteral("</p>");
}

// What the box itself writes for a table once it is edited: Qt's HTML, a paragraph in every cell.
QString SavedTable(int rows, int columns)
{
    QTextDocument document;
    document.setHtml(PlainTable(rows, columns));
    return document.toHtml();
}

// Tables in tables, levels deep, the cells shared out among them (ten columns a table).
QString TablesInTables(int levels, int cells)
{
    const int perTable = cells / levels;
    std::function<QString(int)> level = [&](int at) -> QString {
        if (at == levels)
            return QStringLiteral("inner");
        QString html = QStringLiteral("<table border=\"1\"><tr><td>") + level(at + 1) + QStringLiteral("</td>");
        for (int column = 1; column < 10; ++column)
            html += QStringLiteral("<td>c%1</td>").arg(column);
        html += QStringLiteral("</tr>");
        for (int row = 1; row < perTable / 10; ++row) {
            html += QStringLiteral("<tr>");
            for (int column = 0; column < 10; ++column)
                html += QStringLiteral("<td>L%1R%2C%3</td>").arg(at).arg(row).arg(column);
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</table>");
    };
    return level(0);
}

// One paragraph of runs in colours, each of letters without a space.
QString ColouredRuns(int runs, int letters)
{
    QString html = QStringLiteral("<p>");
    const QString run(letters, u'x');
    for (int i = 0; i < runs; ++i)
        html += QStringLiteral("<span style=\"color:#%1\">").arg((i * 7919) % 0xffffff, 6, 16, QLatin1Char('0')) + run +
                QStringLiteral("</span>");
    return html + QStringLiteral("</p>");
}

QString OneParagraph(qsizetype size)
{
    const QString sentence = QStringLiteral("A sentence of ordinary course text, as an author writes it. ");
    QString html = QStringLiteral("<p>");
    html.reserve(size + 16);
    while (html.size() < size)
        html += sentence;
    return html + QStringLiteral("</p>");
}

// ---- What an HTML text states: lengths, sizes, spans, and what the reader works through unseen ----

QString Repeat(const QString &piece, int count, const QString &open = {}, const QString &close = {})
{
    QString html = open;
    html.reserve(open.size() + piece.size() * qsizetype(count) + close.size());
    for (int i = 0; i < count; ++i)
        html += QString(piece).replace(QStringLiteral("%i"), QString::number(i));
    return html + close;
}

// A table of rows by columns cells, each with the attributes given.
QString TableWith(int rows, int columns, const QString &tableAttributes, const QString &cellAttributes)
{
    const QString row = QStringLiteral("<tr>") + Repeat(QStringLiteral("<td") + cellAttributes + QStringLiteral(">c%i</td>"), columns) +
                        QStringLiteral("</tr>\n");
    return QStringLiteral("<table") + tableAttributes + QStringLiteral(">\n") + row.repeated(rows) +
           QStringLiteral("</table><p>after</p>");
}

// Inline elements nested depth deep around a word, count times side by side.
QString InlineNests(int depth, int count)
{
    const char *const kinds[] = {"b", "i", "u", "span", "em", "strong", "font", "s"};
    QString open;
    QString close;
    for (int i = 0; i < depth; ++i) {
        open += QStringLiteral("<%1>").arg(QLatin1String(kinds[i % 8]));
        close.prepend(QStringLiteral("</%1>").arg(QLatin1String(kinds[i % 8])));
    }
    return QStringLiteral("<p>") + (open + QStringLiteral("w ") + close).repeated(count) + QStringLiteral("</p>");
}

// A long page in a large font: headings and paragraphs of ordinary text at 24pt, as many of each.
QString LargeFontPage(int sections)
{
    const QString text = QStringLiteral("A sentence of ordinary course text, as an author writes it, in a large font. ").repeated(13);
    QString html;
    for (int i = 0; i < sections; ++i)
        html += QStringLiteral("<h2 style=\"font-size:24pt\">Heading %1</h2>\n<p style=\"font-size:24pt\">").arg(i) + text +
                QStringLiteral("</p>\n");
    return html;
}

// What the box itself writes for the HTML after the author typed one letter at its start, as many times.
QString WrittenByTheBox(QString html, int edits)
{
    for (int edit = 0; edit < edits; ++edit) {
        CHtmlEditCtrl box;
        box.SetDocumentHtml(html);
        QTextCursor cursor(box.document());
        cursor.insertText(QStringLiteral("A"));
        html = box.GetDocumentHtml();
    }
    return html;
}

struct Opened {
    double cpuSeconds = 0;
    bool whole = true;
};

// The event loop runs until the window thread has been quiet (under 2 ms of processor in 300 ms), for at most
// the time given.
void RunUntilQuiet(int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer quiet;
    quiet.start();
    double last = ThreadCpuSeconds();
    while (clock.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        const double now = ThreadCpuSeconds();
        if (now - last > 0.002) {
            last = now;
            quiet.restart();
        } else if (quiet.elapsed() >= 300) {
            return;
        }
    }
}

// The box opened as the program opens it: its edit control shown at the box's size and laid out to the end,
// and the box drawn as the canvas and the thumbnails draw it, the event loop run until the thread is quiet.
// With edit, a letter is typed into it and its HTML taken back, as the box gives it when left.
Opened OpenBox(const QString &html, bool edit = false)
{
    Opened opened;
    const double start = ThreadCpuSeconds();
    {
        CComponentHTMLEditor box;
        box.SetBounds(CRect(36, 32, 520, 332), false);
        box.SetHtml(html);
        CHtmlEditCtrl control;
        control.resize(484, 300);
        control.show();
        control.SetDocumentHtml(html);
        opened.whole = control.IsShownWhole();
        QTextDocument *document = control.document();
        (void)document->documentLayout()->frameBoundingRect(document->rootFrame());
        QImage canvas(1008, 560, QImage::Format_RGB32);
        QPainter painter(&canvas);
        box.Draw(painter);
        painter.end();
        QImage thumbnail(126, 70, QImage::Format_RGB32);
        QPainter small(&thumbnail);
        small.scale(0.125, 0.125);
        box.Draw(small);
        small.end();
        RunUntilQuiet(600000);
        if (edit) {
            QTextCursor cursor(document);
            cursor.insertText(QStringLiteral("A"));
            RunUntilQuiet(600000);
            (void)control.GetDocumentHtml();
        }
    }
    opened.cpuSeconds = ThreadCpuSeconds() - start;
    return opened;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvessa"));
    if (!QFileInfo(program).isExecutable()) {
        std::printf("corvessa is not built beside this program\n");
        return 1;
    }
    const Markup kinds[] = {
        {"div", {"<div>"}, {"</div>"}},
        {"table", {"<table><tr><td>"}, {"</td></tr></table>"}},
        {"ul", {"<ul><li>"}, {"</li></ul>"}},
        {"b-i", {"<b><i>"}, {"</i></b>"}},
        {"blockquote", {"<blockquote>"}, {"</blockquote>"}},
        {"mix", {"<div>", "<table><tr><td>", "<ul><li>", "<b><i>", "<blockquote>"},
         {"</div>", "</td></tr></table>", "</li></ul>", "</i></b>", "</blockquote>"}},
    };
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/config");
    QDir().mkpath(config);
    // A first start makes the configuration folder, as the author's first start does; it is not counted.
    const QString warmUp = dir.path() + QStringLiteral("/warm.kvx");
    if (!WriteProject(warmUp, Flat(1000)))
        return 1;
    (void)IdleStart::Once(program, {warmUp}, config);

    std::printf("corvessa opening a project with one HTML text box until its window is idle, best of %d: wall and "
                "processor seconds, beside flat paragraphs of the same size\n",
                kRuns);
    std::vector<std::pair<QString, QString>> cases;
    for (const Markup &kind : kinds)
        cases.emplace_back(QStringLiteral("%1 x %2 deep").arg(QLatin1String(kind.name)).arg(kDeep),
                           Nested(kind, kDeep, QStringLiteral("Bottom of the pile")));
    // Wide: one table of very many cells, five characters a cell, in one row or one a row.
    for (const int cells : {100000, 2000000})
        cases.emplace_back(QStringLiteral("table of %1 cells").arg(cells), WideTable(1, cells));
    cases.emplace_back(QStringLiteral("table of 100000 rows"), WideTable(100000, 1));
    // Wide and deep: pieces nested 1,000 deep in the mix, side by side.
    QString wide;
    for (int piece = 0; piece < 100; ++piece)
        wide += Nested(kinds[5], 1000, QStringLiteral("Piece %1").arg(piece));
    cases.emplace_back(QStringLiteral("100 mix pieces x 1000 deep"), wide);
    const QString chosen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // "boxes" runs the boxes only; "boxes:<words>" those whose name holds the words.
    // "program" runs the program until quiet only; "program:<words>" for the boxes whose name holds the words.
    const bool programOnly = chosen.startsWith(QLatin1String("program"));
    const bool boxesOnly = chosen.startsWith(QLatin1String("boxes")) || programOnly;
    const QString only = chosen.startsWith(QLatin1String("boxes")) ? chosen.mid(6)
                         : programOnly                             ? chosen.mid(8)
                                                                   : chosen;
    int index = 0;
    for (const auto &[name, html] : cases) {
        if (boxesOnly || !name.contains(only))
            continue;
        const QString deepProject = dir.path() + QStringLiteral("/deep%1.kvx").arg(index);
        const QString flatProject = dir.path() + QStringLiteral("/flat%1.kvx").arg(index);
        ++index;
        if (!WriteProject(deepProject, html) || !WriteProject(flatProject, Flat(html.size())))
            return 1;
        const IdleStart::Start deep = IdleStart::BestOf(kRuns, program, {deepProject}, config);
        const IdleStart::Start flat = IdleStart::BestOf(kRuns, program, {flatProject}, config);
        if (!deep.ok || !flat.ok)
            return 1;
        std::printf("html_depth case=\"%s\" chars=%lld deep_s=%.2f deep_cpu_s=%.2f flat_s=%.2f flat_cpu_s=%.2f\n",
                    qPrintable(name), static_cast<long long>(html.size()), deep.ms / 1000, deep.cpuSeconds,
                    flat.ms / 1000, flat.cpuSeconds);
        std::fflush(stdout);
    }

    // In this process: the layout reading <div> 5,000 deep as it is and within the bound.
    if (!boxesOnly) {
        const QString divs = Nested(kinds[0], 5000, QStringLiteral("Bottom"));
        const double unbounded = LayoutSeconds([&divs](QTextDocument &document) { document.setHtml(divs); });
        const double bounded = LayoutSeconds([&divs](QTextDocument &document) {
            static_cast<CSafeHtmlDocument &>(document).SetShownHtml(divs);
        });
        std::printf("html_depth layout div x 5000 deep: unbounded_s=%.2f bounded_s=%.3f\n", unbounded, bounded);
        const QString table = WideTable(1, 100000);
        const double wideUnbounded = LayoutSeconds([&table](QTextDocument &document) { document.setHtml(table); });
        const double wideBounded = LayoutSeconds([&table](QTextDocument &document) {
            static_cast<CSafeHtmlDocument &>(document).SetShownHtml(table);
        });
        std::printf("html_depth layout table of 100000 cells: unbounded_s=%.2f bounded_s=%.3f\n", wideUnbounded,
                    wideBounded);
    }

    const std::pair<const char *, std::function<QString()>> pages[] = {
        {"glossary 400x4 p span", [] { return Glossary(); }},
        {"table 1000x10 plain", [] { return PlainTable(1000, 10); }},
        {"5000 formatted spans", [] { return FormattedSpans(5000); }},
        {"5000 paragraphs", [] { return Paragraphs(5000); }},
        {"4500 list items", [] { return ListItems(4500); }},
        {"600 pictures", [] { return Pictures(600); }},
        {"table 270x10 saved by the box", [] { return SavedTable(270, 10); }},
        {"6 tables in tables 3800 cells", [] { return TablesInTables(6, 3800); }},
        {"3990 coloured runs of 100 letters", [] { return ColouredRuns(3990, 100); }},
        {"word of 200000 letters", [] { return QStringLiteral("<p>") + QString(200000, u'w') + QStringLiteral("</p>"); }},
        {"10 MB of sentences in one paragraph", [] { return OneParagraph(10 * 1000 * 1000); }},
        {"table of 100000 cells", [] { return WideTable(1, 100000); }},
        {"list of 20000 items", [] { return ListItems(20000); }},
        {"20000 pictures of no size in one paragraph",
         [] { return QStringLiteral("<p>") + QStringLiteral("<img src=\"p.png\">").repeated(20000) + QStringLiteral("</p>"); }},
        {"100000 lines broken in one paragraph",
         [] { return QStringLiteral("<p>") + QStringLiteral("line<br>").repeated(100000) + QStringLiteral("</p>"); }},
        {"div x 100000 deep", [&kinds] { return Nested(kinds[0], kDeep, QStringLiteral("Bottom of the pile")); }},
        // What the box writes itself, opened again.
        {"table 1050x10 written by the box after one edit", [] { return WrittenByTheBox(PlainTable(1050, 10), 1); }},
        {"table 1050x10 written by the box after two edits", [] { return WrittenByTheBox(PlainTable(1050, 10), 2); }},
        {"table 1150x10 written by the box after one edit", [] { return WrittenByTheBox(PlainTable(1150, 10), 1); }},
        {"30000 paragraphs written by the box after one edit", [] { return WrittenByTheBox(Paragraphs(30000), 1); }},
        // Lengths, sizes and spans the layout cannot honour in time, and what the reader works through unseen.
        {"56 bytes: a margin of 10000000px",
         [] { return QStringLiteral("<p style=\"margin-bottom:10000000px\">Para</p><p>after</p>"); }},
        {"20 paragraphs with a margin of 1000000px",
         [] { return Repeat(QStringLiteral("<p style=\"margin-top:1000000px\">Para %i</p>"), 20); }},
        {"30 pictures of 1000000x1000000",
         [] { return Repeat(QStringLiteral("<img src=\"p%i.png\" width=\"1000000\" height=\"1000000\">"), 30); }},
        {"table 300 rows cellpadding and cellspacing 100000",
         [] { return TableWith(300, 2, QStringLiteral(" cellpadding=\"100000\" cellspacing=\"100000\""), {}); }},
        {"200 cells with rowspan 100000",
         [] { return TableWith(200, 1, {}, QStringLiteral(" rowspan=\"100000\"")); }},
        {"table 100x10 rowspan 100 in every cell",
         [] { return TableWith(100, 10, {}, QStringLiteral(" rowspan=\"100\"")); }},
        {"200 KB of words joined by no-break spaces",
         [] { return QStringLiteral("<p>") + QStringLiteral("word\u00a0").repeated(40000) + QStringLiteral("</p>"); }},
        {"500000 elements in the head",
         [] { return Repeat(QStringLiteral("<b>h</b>"), 500000, QStringLiteral("<html><head>"),
                            QStringLiteral("</head><body><p>Body</p></body></html>")); }},
        {"100000 tables in the head",
         [] { return Repeat(QStringLiteral("<table><tr><td>h</td></tr></table>"), 100000, QStringLiteral("<html><head>"),
                            QStringLiteral("</head><body><p>Body</p></body></html>")); }},
        {"20000 class rules over 3000 paragraphs",
         [] { return Repeat(QStringLiteral(".c%i { color: #102030; }\n"), 20000, QStringLiteral("<html><head><style>"),
                            QStringLiteral("</style></head><body>")) +
                     Repeat(QStringLiteral("<p class=\"c%i\">Paragraph %i</p>\n"), 3000) + QStringLiteral("</body></html>"); }},
        {"38-deep inline nesting 5000 times", [] { return InlineNests(38, 5000); }},
        // The same classes in other lengths, properties and units.
        {"text-indent 10000000px", [] { return Repeat(QStringLiteral("<p style=\"text-indent:10000000px\">Para %i</p>"), 20); }},
        {"padding 1000000px in cells",
         [] { return TableWith(50, 4, {}, QStringLiteral(" style=\"padding:1000000px\"")); }},
        {"line-height 10000000px", [] { return Repeat(QStringLiteral("<p style=\"line-height:10000000px\">Para %i</p>"), 20); }},
        {"font-size 100000px", [] { return Repeat(QStringLiteral("<p style=\"font-size:100000px\">Para %i</p>"), 20); }},
        {"font-size 5000pt", [] { return Repeat(QStringLiteral("<p style=\"font-size:5000pt\">Para %i</p>"), 20); }},
        {"letter-spacing 1000000px",
         [] { return Repeat(QStringLiteral("<p style=\"letter-spacing:1000000px\">Paragraph %i</p>"), 20); }},
        {"margin 100000em", [] { return Repeat(QStringLiteral("<p style=\"margin-top:100000em\">Para %i</p>"), 20); }},
        {"margin 1e7px", [] { return Repeat(QStringLiteral("<p style=\"margin-left:1e7px\">Para %i</p>"), 20); }},
        {"table width and height 10000000",
         [] { return TableWith(20, 4, QStringLiteral(" width=\"10000000\" height=\"10000000\""), {}); }},
        {"cell width 10000000", [] { return TableWith(20, 4, {}, QStringLiteral(" width=\"10000000\"")); }},
        {"table border 1000000", [] { return TableWith(20, 4, QStringLiteral(" border=\"1000000\""), {}); }},
        {"cell borders 1000000px",
         [] { return TableWith(20, 4, {}, QStringLiteral(" style=\"border:1000000px solid black\"")); }},
        {"block indent 10000000", [] { return Repeat(QStringLiteral("<p style=\"-qt-block-indent:10000000\">Para %i</p>"), 20); }},
        {"rule width 10000000", [] { return Repeat(QStringLiteral("<hr width=\"10000000\"><p>Para %i</p>"), 20); }},
        {"a row of 1000 cells over 1000 rows of one",
         [] { return QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(1000) + QStringLiteral("</tr>") +
                     QStringLiteral("<tr><td>y</td></tr>").repeated(1000) + QStringLiteral("</table>"); }},
        {"5000 class rules in a style sheet over 1000 elements 30 deep",
         [] { return Repeat(QStringLiteral(".c%i { color: #102030; }\n"), 5000, QStringLiteral("<style>"), QStringLiteral("</style>")) +
                     InlineNests(30, 35); }},
        // Tables and pictures floating beside the text, in every form the reader floats them: the layout places
        // each against all placed before it.
        {"2000 tables floating left, 200 paragraphs after",
         [] { return QStringLiteral("<table style=\"float:left\" border=1><tr><td>f</td></tr></table>").repeated(2000) +
                     Repeat(QStringLiteral("<p>Paragraph %i after the tables.</p>"), 200); }},
        {"1000 tables floating left",
         [] { return QStringLiteral("<table style=\"float:left\" border=1><tr><td>f</td></tr></table>").repeated(1000); }},
        {"1500 pictures floating left", [] { return QStringLiteral("<img style=\"float:left\">").repeated(1500); }},
        {"3000 pictures floating left", [] { return QStringLiteral("<img style=\"float:left\">").repeated(3000); }},
        {"1500 pictures aligned right", [] { return QStringLiteral("<img src=\"p.png\" align=right>").repeated(1500); }},
        {"1500 pictures floating by a style sheet",
         [] { return QStringLiteral("<style>img { float: left }</style><p>") + QStringLiteral("<img src=\"p.png\">").repeated(1500); }},
        {"1000 tables floating right by a class rule",
         [] { return QStringLiteral("<style>.f { FLOAT: Right }</style>") +
                     QStringLiteral("<table class=f border=1><tr><td>f</td></tr></table>").repeated(1000); }},
        {"400 tables of the full width floating",
         [] { return QStringLiteral("<table style=\"float:left\" width=\"100%\" border=1><tr><td>f</td></tr></table>").repeated(400); }},
        {"1500 pictures floating in a table cell",
         [] { return QStringLiteral("<table border=1><tr><td>") + QStringLiteral("<img style=\"float:left\">").repeated(1500) +
                     QStringLiteral("</td></tr></table>"); }},
        {"4000 paragraphs beside a floating picture each",
         [] { return Repeat(QStringLiteral("<p><img style=\"float:left\" src=\"p%i.png\">Paragraph %i</p>"), 4000); }},
        // Heights a table states.
        {"3000 tables of height 10000",
         [] { return QStringLiteral("<table border=1 height=10000><tr><td>t</td></tr></table>").repeated(3000); }},
        {"a table of 3000 rows holding a table of height 10000",
         [] { return QStringLiteral("<table border=1>") +
                     QStringLiteral("<tr><td><table height=10000><tr><td>t</td></tr></table></td></tr>").repeated(3000) +
                     QStringLiteral("</table>"); }},
        // Long pages of large sizes, which the layout handles in a fraction of a second.
        {"600 headings and 600 paragraphs at 24pt", [] { return LargeFontPage(600); }},
        {"3500 figures of 800x600",
         [] { return Repeat(QStringLiteral("<p><img src=\"figures/f%i.png\" width=\"800\" height=\"600\"><br>Figure %i</p>\n"), 3500); }},
    };
    if (programOnly) {
        // The program itself: corvessa opening a project of one screen holding the box, until its window
        // thread has done nothing for a second; beside it the same project holding a box of a few words.
        std::printf("corvessa opening a project with one HTML text box until its window thread is quiet, best of "
                    "%d: processor seconds of the window thread\n",
                    kRuns);
        const auto quiet = [&](const QString &name, const QString &html) {
            const QString project = dir.path() + QStringLiteral("/quiet.kvx");
            if (!WriteProject(project, html))
                return false;
            // A start still busy after a minute is not started again.
            const IdleStart::Start start = IdleStart::BestOf(kRuns, program, {project}, config, true, 60000);
            if (start.ok)
                std::printf("html_program case=\"%s\" chars=%lld window_cpu_s=%.3f peak_rss_mb=%.0f\n",
                            qPrintable(name), static_cast<long long>(html.size()), start.windowCpuSeconds,
                            start.peakRssMb);
            else
                std::printf("html_program case=\"%s\" chars=%lld still busy after %.0f s\n", qPrintable(name),
                            static_cast<long long>(html.size()), start.ms / 1000);
            std::fflush(stdout);
            return true;
        };
        if (!quiet(QStringLiteral("a few words"), QStringLiteral("Click here to add text")))
            return 1;
        for (const auto &[name, make] : pages)
            if (QString::fromLatin1(name).contains(only) && !quiet(QString::fromLatin1(name), make()))
                return 1;
        return 0;
    }
    std::printf("one HTML text box opened in this process, laid out to its end: processor seconds of the window "
                "thread, best of %d\n",
                kRuns);
    for (const auto &[name, make] : pages) {
        if (!QString::fromLatin1(name).contains(only))
            continue;
        const QString html = make();
        Opened best;
        for (int run = 0; run < kRuns; ++run) {
            const Opened opened = OpenBox(html);
            if (run == 0 || opened.cpuSeconds < best.cpuSeconds)
                best = opened;
            // One slow run is enough to know.
            if (opened.cpuSeconds > 10)
                break;
        }
        std::printf("html_box case=\"%s\" chars=%lld window_cpu_s=%.3f shown=%s shown_cost=%.0f\n", name,
                    static_cast<long long>(html.size()), best.cpuSeconds, best.whole ? "whole" : "part",
                    HtmlNesting::Measure(HtmlNesting::Bound(html).html).cost);
        std::fflush(stdout);
    }

    // A screen switched to, its box typed into and left: the author's own table, and the one the box wrote.
    const std::pair<const char *, std::function<QString()>> edited[] = {
        {"table 1050x10 as the author wrote it", [] { return PlainTable(1050, 10); }},
        {"table 1050x10 as the box wrote it", [] { return WrittenByTheBox(PlainTable(1050, 10), 1); }},
    };
    for (const auto &[name, make] : edited) {
        if (!QString::fromLatin1(name).contains(only))
            continue;
        const QString html = make();
        Opened best;
        for (int run = 0; run < kRuns; ++run) {
            const Opened opened = OpenBox(html, true);
            if (run == 0 || opened.cpuSeconds < best.cpuSeconds)
                best = opened;
        }
        std::printf("html_box_edited case=\"%s\" chars=%lld window_cpu_s=%.3f shown=%s\n", name,
                    static_cast<long long>(html.size()), best.cpuSeconds, best.whole ? "whole" : "part");
        std::fflush(stdout);
    }
    return 0;
}
