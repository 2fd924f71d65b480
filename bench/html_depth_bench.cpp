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
// ("cells"). Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include "IdleStart.h"
#include "document/CorvessaDoc.h"
#include "document/ProjectFile.h"
#include "model/ComponentHTMLEditor.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Notices.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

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
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int index = 0;
    for (const auto &[name, html] : cases) {
        if (!name.contains(only))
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
    return 0;
}
