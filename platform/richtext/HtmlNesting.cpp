#include "platform/richtext/HtmlNesting.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

namespace HtmlNesting {

namespace {

// Elements the layout starts a block for (a new paragraph closes the inline elements since the last one).
bool IsBlock(const QString &id)
{
    static const QSet<QString> kBlocks{
        QStringLiteral("blockquote"), QStringLiteral("body"), QStringLiteral("caption"), QStringLiteral("center"),
        QStringLiteral("dd"),         QStringLiteral("div"),  QStringLiteral("dl"),      QStringLiteral("dt"),
        QStringLiteral("h1"),         QStringLiteral("h2"),   QStringLiteral("h3"),      QStringLiteral("h4"),
        QStringLiteral("h5"),         QStringLiteral("h6"),   QStringLiteral("hr"),      QStringLiteral("li"),
        QStringLiteral("ol"),         QStringLiteral("p"),    QStringLiteral("pre"),     QStringLiteral("td"),
        QStringLiteral("th"),         QStringLiteral("ul")};
    return kBlocks.contains(id);
}

// Elements the layout starts a new line for: where one is left out, a space stands for it, so that the
// words on either side do not run together (a run of thousands of cells would make one word, which the
// layout breaks into lines letter by letter, in time that grows with the square of its length).
bool BreaksLine(const QString &id)
{
    return IsBlock(id) || id == QLatin1String("br") || id == QLatin1String("tr") || id == QLatin1String("table");
}

// Elements that never hold anything: what follows them is their parent's.
bool IsEmptyElement(const QString &id)
{
    return id == QLatin1String("img") || id == QLatin1String("hr") || id == QLatin1String("br") ||
           id == QLatin1String("meta");
}

// Elements whose text is not shown: when their markup is left out, their text goes too.
bool HidesText(const QString &id)
{
    return id == QLatin1String("head") || id == QLatin1String("style") || id == QLatin1String("script") ||
           id == QLatin1String("title");
}

// Whether an element may stand inside the parent; one that may not closes elements until one it may.
bool AllowedIn(const QString &id, const QString &parent)
{
    if (id == QLatin1String("dd") || id == QLatin1String("dt"))
        return parent == QLatin1String("dl");
    if (id == QLatin1String("tr"))
        return parent == QLatin1String("table") || parent == QLatin1String("thead") ||
               parent == QLatin1String("tbody") || parent == QLatin1String("tfoot");
    if (id == QLatin1String("td") || id == QLatin1String("th"))
        return parent == QLatin1String("tr");
    if (id == QLatin1String("thead") || id == QLatin1String("tbody") || id == QLatin1String("tfoot") ||
        id == QLatin1String("caption"))
        return parent == QLatin1String("table");
    if (id == QLatin1String("body"))
        return parent != QLatin1String("head");
    return true;
}

// The element a tag name stands for ("qt" is another name of the body).
QString IdOf(const QString &tag) { return tag == QLatin1String("qt") ? QStringLiteral("body") : tag; }

// Spaces that join the words on either side: the layout never breaks a line at them.
bool JoinsWords(QChar c)
{
    return c == QChar::Nbsp || c.unicode() == 0x2007 || c.unicode() == 0x202F;
}

// Whether the layout may break a line before the character, so that a word does not run on across it:
// after a space (not one that joins words), and between the characters of the scripts written without spaces.
bool BreaksWord(QChar c)
{
    if (c.isSpace())
        return !JoinsWords(c);
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi: return true;
    default: return false;
    }
}

// The length of the character reference at pos ("&amp;", "&#233;"), which the layout shows as one
// character; 0 where there is none.
qsizetype EntityLength(QStringView text, qsizetype pos)
{
    qsizetype end = pos + 1;
    while (end < text.size() && end - pos < 32 &&
           (text[end].isLetterOrNumber() || (end == pos + 1 && text[end] == u'#')))
        ++end;
    return end < text.size() && text[end] == u';' && end > pos + 1 ? end + 1 - pos : 0;
}

// A word at pos, as the layout's reader reads one, and pos past it: quoted (single quotes may be escaped by
// a backslash), or up to a space, "<", "=", ">" or "/>". Entities inside count for nothing here: none holds
// any of those characters.
QString ReadWord(const QString &in, qsizetype &pos)
{
    const qsizetype len = in.size();
    const qsizetype start = pos;
    if (pos < len && in[pos] == u'"') {
        const qsizetype close = in.indexOf(u'"', pos + 1);
        pos = close < 0 ? len : close + 1;
        return in.mid(start + 1, (close < 0 ? len : close) - start - 1);
    }
    if (pos < len && in[pos] == u'\'') {
        ++pos;
        while (pos < len) {
            const QChar c = in[pos++];
            if (c == u'\'' && in[pos - 2] != u'\\')
                return in.mid(start + 1, pos - start - 2);
        }
        return in.mid(start + 1);
    }
    while (pos < len) {
        const QChar c = in[pos];
        if (c == u'>' || (c == u'/' && pos + 1 < len && in[pos + 1] == u'>') || c == u'<' || c == u'=' ||
            c.isSpace())
            break;
        ++pos;
    }
    return in.mid(start, pos - start);
}

// The name of an end tag as the reader takes it: the word after "</", in lower case, without the spaces
// around it.
QString EndTagName(const QString &in, qsizetype &pos) { return ReadWord(in, pos).toLower().trimmed(); }

// How the end tag of an element of that name is written so that it is read again as that name: as it is,
// or quoted where the name holds what ends a word (a start tag such as <"a b"> names one). Empty where no
// end tag can name it (spaces around the name): the element is then closed where what holds it closes.
QString EndTagFor(const QString &tag)
{
    for (const QString &spelt : {tag, u'"' + tag + u'"'}) {
        const QString written = QLatin1String("</") + spelt + u'>';
        qsizetype pos = 2;
        if (EndTagName(written, pos) == tag && pos == written.size() - 1)
            return written;
    }
    return {};
}

// The selectors of a style sheet's rules: each is matched against every element read after it.
qint64 Selectors(QStringView css)
{
    qint64 selectors = 0;
    int depth = 0;
    qint64 commas = 0;
    for (const QChar c : css) {
        if (c == u'{') {
            if (depth == 0)
                selectors += commas + 1;
            ++depth;
            commas = 0;
        } else if (c == u'}') {
            depth = std::max(0, depth - 1);
            commas = 0;
        } else if (c == u',' && depth == 0) {
            ++commas;
        }
    }
    return selectors;
}

// What stands in HTML past a point: the letters of its text (outside what is never shown), its table rows
// and its pictures. Read as plainly as it can be: it is not shown.
struct Rest {
    qsizetype letters = 0;
    int rows = 0;
    int pictures = 0;
};

Rest TallyRest(QStringView html)
{
    Rest rest;
    int hidden = 0;
    qsizetype pos = 0;
    while (pos < html.size()) {
        const qsizetype open = html.indexOf(u'<', pos);
        const qsizetype end = open < 0 ? html.size() : open;
        if (hidden == 0) {
            for (qsizetype i = pos; i < end; ++i) {
                if (html[i] == u'&') {
                    const qsizetype entity = EntityLength(html, i);
                    if (entity > 0) {
                        ++rest.letters;
                        i += entity - 1;
                        continue;
                    }
                }
                if (!html[i].isSpace() && !html[i].isLowSurrogate())
                    ++rest.letters;
            }
        }
        if (open < 0)
            break;
        qsizetype at = open + 1;
        while (at < html.size() && html[at].isSpace())
            ++at;
        const bool closing = at < html.size() && html[at] == u'/';
        if (closing)
            ++at;
        qsizetype nameEnd = at;
        while (nameEnd < html.size() && html[nameEnd].isLetterOrNumber())
            ++nameEnd;
        const QString name = html.mid(at, nameEnd - at).toString().toLower();
        if (HidesText(name))
            hidden = std::max(0, hidden + (closing ? -1 : 1));
        else if (!closing && hidden == 0 && name == QLatin1String("tr"))
            ++rest.rows;
        else if (!closing && hidden == 0 && name == QLatin1String("img"))
            ++rest.pictures;
        const qsizetype close = html.indexOf(u'>', nameEnd);
        pos = close < 0 ? html.size() : close + 1;
    }
    return rest;
}

class CBounder
{
public:
    CBounder(const QString &html, const Limits &limits) : m_in(html), m_len(html.size()), m_limits(limits)
    {
        m_out.reserve(html.size());
    }

    void Run()
    {
        while (m_pos < m_len && !m_spent) {
            const qsizetype next = m_in.indexOf(u'<', m_pos);
            const qsizetype end = next < 0 ? m_len : next;
            if (m_hidden == 0)
                Text(QStringView(m_in).mid(m_pos, end - m_pos));
            m_pos = end;
            if (m_pos < m_len && !m_spent)
                Tag();
        }
        // What is open ends here; a cut HTML's elements are closed as they are written.
        m_finishing = true;
        while (!m_stack.empty())
            Pop(m_spent);
    }

    QString TakeHtml() { return std::move(m_out); }
    bool Flattened() const { return m_flattened || m_spent; }
    bool Cut() const { return m_spent; }
    Size Read() const { return {m_deepest, m_tablesDeep, m_cost}; }

    // What of the HTML is shown, and what not.
    void Report(Bounded &bounded) const
    {
        bounded.lettersShown = m_letters;
        bounded.letters = m_letters;
        bounded.elementsFlattened = m_elementsFlattened;
        if (m_restFrom < 0)
            return;
        const Rest rest = TallyRest(QStringView(m_in).mid(m_restFrom));
        bounded.letters += rest.letters;
        bounded.rowsLeftOut = rest.rows;
        bounded.picturesLeftOut = rest.pictures;
    }

private:
    enum class Kind {
        Written,  // its start tag is written
        Implied,  // the layout makes it (a table and row around a cell that has none): only its end is written
        Dropped,  // nested too deep, or past the number shown: neither tag is written, its text is
    };
    // Where a table's cells stand, as the layout lays its grid out: a row holds as many cells as the widest
    // row, and a cell spanning rows pushes the cells below it to the right. Every place of the grid is a cell
    // the layout makes and lays out, written or not.
    struct Span {
        qint64 row = 0;
        qint64 rows = 1;
        qint64 columns = 1;
    };
    struct Grid {
        qint64 rows = 0;
        qint64 columns = 0;
        qint64 inRow = 0;          // the columns the current row takes so far
        std::vector<Span> spans;   // the last cell placed in each column
    };
    struct Entry {
        QString tag;
        QString id;
        Kind kind;
        int nearestBlock;  // the index of the closest block element at or below it; -1: none
        int shownDepth;    // the written and implied entries up to it
        int tables;        // the written and implied tables up to it
        int items = 0;     // a list's items so far
        Grid grid = {};    // a table's cells
    };

    // ---- Reading, as the layout's reader reads ----

    void EatSpace()
    {
        while (m_pos < m_len && m_in[m_pos].isSpace() && m_in[m_pos] != QChar::ParagraphSeparator)
            ++m_pos;
    }

    bool At(QChar c, qsizetype ahead = 0) const { return m_pos + ahead < m_len && m_in[m_pos + ahead] == c; }

    QString Word() { return ReadWord(m_in, m_pos); }

    // Reads a start tag's attributes; the columns and rows a cell spans are kept (the layout's grid grows by
    // them).
    void Attributes()
    {
        while (m_pos < m_len) {
            EatSpace();
            if (At(u'>') || At(u'/'))
                return;
            const QString name = Word();
            if (name.isEmpty())
                return;
            EatSpace();
            if (At(u'=')) {
                ++m_pos;
                EatSpace();
                const QString value = Word();
                if (name.compare(QLatin1String("colspan"), Qt::CaseInsensitive) == 0)
                    m_span = std::max(1, value.toInt());
                else if (name.compare(QLatin1String("rowspan"), Qt::CaseInsensitive) == 0)
                    m_rowSpan = std::max(1, value.toInt());
            }
        }
    }

    // Past the next ">"; whether a "/" came before it.
    bool SkipToTagEnd()
    {
        bool slash = false;
        while (m_pos < m_len && m_in[m_pos] != u'>') {
            slash = slash || m_in[m_pos] == u'/';
            ++m_pos;
        }
        m_pos = std::min(m_pos + 1, m_len);
        return slash;
    }

    void Tag()
    {
        const qsizetype start = m_pos++;
        EatSpace();
        if (At(u'!')) {
            ++m_pos;
            if (At(u'-') && At(u'-', 1)) {
                const qsizetype end = m_in.indexOf(QLatin1String("-->"), m_pos + 2);
                m_pos = end < 0 ? m_len : end + 3;
            } else {
                (void)SkipToTagEnd();
            }
            Write(start);
            return;
        }
        if (At(u'/')) {
            ++m_pos;
            const QString tag = EndTagName(m_in, m_pos);
            (void)SkipToTagEnd();
            EndTag(tag, start);
            return;
        }
        const QString tag = Word().toLower();
        m_span = 1;
        m_rowSpan = 1;
        if (m_pos < m_len && m_in[m_pos].isSpace())
            Attributes();
        const bool closed = SkipToTagEnd();
        StartTag(tag, closed, start);
    }

    // ---- The tree ----

    void Write(qsizetype tagStart)
    {
        if (m_hidden == 0)
            m_out.append(QStringView(m_in).mid(tagStart, m_pos - tagStart));
    }

    int Top() const { return int(m_stack.size()) - 1; }
    bool Has(const QString &id) const { return m_where.contains(id); }
    // The innermost element shown (the entries left out all stand above those shown); -1: none.
    int LastShown() const { return m_stack.empty() ? -1 : m_stack.back().shownDepth - 1; }

    void EndTag(const QString &tag, qsizetype tagStart)
    {
        // The closest open element of that name, with all opened inside it; an end tag nothing matches is
        // left out, as the layout ignores it.
        const auto where = m_where.constFind(tag);
        if (tag.isEmpty() || where == m_where.cend() || where->isEmpty())
            return;
        const int target = where->last();
        if (target == Top() && m_stack.back().kind == Kind::Written) {
            Pop(false);
            Write(tagStart);
        } else {
            while (Top() >= target)
                Pop(true);
        }
    }

    // Where a new element goes: the index of its parent (-1: the document), closing what it closes.
    int ParentFor(const QString &id) const
    {
        int parent = Top();
        if (id == QLatin1String("p") && parent >= 0) {
            // A paragraph inside a paragraph's inline elements closes them and that paragraph.
            const int block = m_stack[size_t(parent)].nearestBlock;
            if (block >= 0 && m_stack[size_t(block)].id == QLatin1String("p"))
                parent = block;
        }
        if ((id == QLatin1String("p") || id == QLatin1String("li")) && parent >= 0 &&
            m_stack[size_t(parent)].id == id)
            --parent;
        while (parent >= 0 && !AllowedIn(id, m_stack[size_t(parent)].id))
            --parent;
        return parent;
    }

    void StartTag(const QString &tag, bool closed, qsizetype tagStart)
    {
        const QString id = IdOf(tag);
        if (tag.isEmpty()) {
            // Read as text, holding nothing.
            Write(tagStart);
            return;
        }
        // A cell outside a row, or a row outside a table, gets them from the layout.
        QStringList implied;
        if (id == QLatin1String("td") && !Has(QStringLiteral("tr")))
            implied = {QStringLiteral("table"), QStringLiteral("tr")};
        else if (id == QLatin1String("tr") && !Has(QStringLiteral("table")))
            implied = {QStringLiteral("table")};
        const int parent = implied.isEmpty() ? ParentFor(id) : Top();
        while (Top() > parent)
            Pop(true);
        const Entry *above = m_stack.empty() ? nullptr : &m_stack.back();
        const int shownDepth = above ? above->shownDepth : 0;
        const int tables = above ? above->tables : 0;
        const int newTables = int(std::count(implied.begin(), implied.end(), QStringLiteral("table"))) +
                              (id == QLatin1String("table") ? 1 : 0);
        const bool deep = (above && above->kind == Kind::Dropped) ||
                          shownDepth + int(implied.size()) + 1 > m_limits.depth ||
                          tables + newTables > m_limits.tables;
        // A line break, picture, rule or meta element holds nothing: shown wherever it stands, as its
        // parent's. Any other element written closed still makes what it stands for (a cell, a paragraph),
        // so it goes with the depth as an open one does.
        const bool empty = IsEmptyElement(id);
        const bool dropped = deep && !empty;
        if (m_spent)
            return;
        if (!dropped && !Afford(implied, id, m_pos - tagStart)) {
            Spend(tagStart);
            return;
        }
        for (const QString &made : implied) {
            Push(made, made, dropped ? Kind::Dropped : Kind::Implied);
            if (!dropped)
                Place(made);
        }
        if (!dropped)
            Place(id);
        if (empty || closed) {
            if (dropped) {
                m_flattened = m_flattened || m_hidden == 0;
                if (m_hidden == 0)
                    ++m_elementsFlattened;
                LeftOut(id);
                return;
            }
            if (!empty) {
                const int around = m_stack.empty() ? 0 : m_stack.back().tables;
                Reach(int(m_stack.size()) + 1, around + (id == QLatin1String("table") ? 1 : 0));
            }
            Write(tagStart);
            // What it stands for ends at once: a closed paragraph or cell is an empty one.
            if (BreaksLine(id))
                NewLine(IsBlock(id));
            return;
        }
        Push(tag, id, dropped ? Kind::Dropped : Kind::Written);
        m_flattened = m_flattened || dropped;
        if (dropped && m_hidden == 0)
            ++m_elementsFlattened;
        if (!dropped)
            Write(tagStart);
        else
            LeftOut(id);
    }

    // ---- What the layout's work costs ----

    // Everything inside a table within tables costs the more for each table around it.
    double Scale() const
    {
        const int tables = m_stack.empty() ? 0 : m_stack.back().tables;
        return Cost::TableScale(tables);
    }

    bool Counted() const { return m_hiding == 0; }

    // The budget ends at that point of the HTML: nothing after it is read.
    void Spend(qsizetype at)
    {
        m_spent = true;
        m_restFrom = std::clamp<qsizetype>(at, 0, m_len);
    }

    // Adds what the elements made for a start tag of that length cost (the implied ones and the element, as
    // they will be pushed); false, nothing added, where that passes the budget. Every element is read: its
    // style worked out from each element around it, against every rule of the style sheets read so far. One
    // whose text is laid out is laid out too: a table's row and the places its cells take in the table's
    // grid, a list's item, a picture, a block.
    bool Afford(const QStringList &implied, const QString &id, qsizetype tagLength)
    {
        const bool laidOut = Counted();
        const Entry *above = m_stack.empty() ? nullptr : &m_stack.back();
        int depth = above ? above->shownDepth : 0;
        int tables = above ? above->tables : 0;
        // The grid the element goes into: the innermost table's, or a new one the layout makes around it.
        const bool newTable = implied.contains(QStringLiteral("table"));
        const Grid *grid = newTable ? nullptr : OpenGrid();
        qint64 rows = grid ? grid->rows : 0;
        const qint64 columns = grid ? grid->columns : 0;
        bool newRow = false;
        double cost = 0;
        const auto add = [&](const QString &made) {
            tables += made == QLatin1String("table") ? 1 : 0;
            ++depth;
            const double scale = Cost::TableScale(tables);
            double own = Cost::kElement + depth * (Cost::kLevel + double(m_rules) * Cost::kRule);
            if (!laidOut) {
            } else if (made == QLatin1String("tr") && (grid || newTable)) {
                own += double(columns) * Cost::kCell;
                ++rows;
                newRow = true;
            } else if (made == QLatin1String("td") || made == QLatin1String("th")) {
                if (grid || newTable) {
                    const qint64 end = CellEnd(grid, newRow, rows - 1);
                    own += double(std::max<qint64>(0, end - columns)) * double(std::max<qint64>(1, rows)) * Cost::kCell;
                } else {
                    own += Cost::kCell;
                }
            } else if (made == QLatin1String("li")) {
                own += Cost::kBlock + ListItem() / Cost::kListReach;
            } else if (made == QLatin1String("img")) {
                own += Cost::kPicture + m_pictures / Cost::kPictureReach;
            } else if ((IsBlock(made) && !m_blockEmpty) || made == QLatin1String("br")) {
                // A paragraph where no text stands yet is laid out in the block already there.
                own += Cost::kBlock;
            }
            cost += own * scale;
        };
        for (const QString &made : implied)
            add(made);
        add(id);
        cost += double(tagLength) * Cost::kTagChar * Scale();
        if (m_cost + cost > m_limits.cost)
            return false;
        m_cost += cost;
        if (!laidOut)
            return true;
        if (id == QLatin1String("li"))
            CountItem();
        if (id == QLatin1String("br"))
            // A line break is a character of its paragraph.
            ++m_paragraph;
        if (id == QLatin1String("img")) {
            // A picture stands in the text: the line may break beside it, and the block holds something.
            ++m_pictures;
            m_word = 0;
            m_blockEmpty = false;
        }
        return true;
    }

    // The grid of the innermost open table shown; null: none.
    Grid *OpenGrid()
    {
        const auto where = m_where.constFind(QStringLiteral("table"));
        for (qsizetype i = where == m_where.cend() ? 0 : where->size(); i > 0; --i) {
            Entry &table = m_stack[size_t(where->at(i - 1))];
            if (table.kind != Kind::Dropped)
                return &table.grid;
        }
        return nullptr;
    }

    // Where the columns of the cell of the start tag read last end, in the row given: past the cells of the
    // row so far and those of the rows above spanning down into it. A new row or a new grid starts empty.
    qint64 CellEnd(const Grid *grid, bool newRow, qint64 row) const
    {
        qint64 column = grid && !newRow ? grid->inRow : 0;
        while (grid && column < qint64(grid->spans.size())) {
            const Span &span = grid->spans[size_t(column)];
            if (span.row + span.rows <= row)
                break;
            column += span.columns;
        }
        return column + m_span;
    }

    // The element of the start tag read last takes its place in the innermost table's grid: a row begins, or
    // a cell takes its columns in the row.
    void Place(const QString &id)
    {
        if (!Counted())
            return;
        Grid *grid = OpenGrid();
        if (!grid)
            return;
        if (id == QLatin1String("tr")) {
            ++grid->rows;
            grid->inRow = 0;
            return;
        }
        if (id != QLatin1String("td") && id != QLatin1String("th"))
            return;
        if (grid->rows == 0)
            ++grid->rows;
        const qint64 row = grid->rows - 1;
        const qint64 end = CellEnd(grid, false, row);
        const qint64 start = end - m_span;
        // Spans past what any layout lays out in time are not followed: the budget ends long before.
        const qint64 tracked = std::min(end, kTrackedColumns);
        if (tracked > qint64(grid->spans.size()))
            grid->spans.resize(size_t(tracked));
        for (qint64 column = start; column < tracked; ++column)
            grid->spans[size_t(column)] = {row, m_rowSpan, m_span};
        grid->inRow = end;
        grid->columns = std::max(grid->columns, end);
    }

    // The open list an item goes into: its index, -1 for none.
    int OpenList() const
    {
        int list = -1;
        for (const char *name : {"ul", "ol"}) {
            const auto where = m_where.constFind(QLatin1String(name));
            if (where != m_where.cend() && !where->isEmpty())
                list = std::max(list, where->last());
        }
        return list;
    }
    int ListItem() const
    {
        const int list = OpenList();
        return list < 0 ? m_looseItems : m_stack[size_t(list)].items;
    }
    void CountItem()
    {
        const int list = OpenList();
        ++(list < 0 ? m_looseItems : m_stack[size_t(list)].items);
    }

    // A line begins: a new block, or a line break in the same one. Not inside an element whose text is not
    // laid out: nothing there begins a line.
    void NewLine(bool block)
    {
        if (!Counted())
            return;
        m_word = 0;
        m_spaceDue = false;
        if (block) {
            m_paragraph = 0;
            m_pictures = 0;
            m_blockEmpty = true;
        }
    }

    // Text between tags, written as far as the budget reaches.
    void Text(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (!Counted()) {
            // Not laid out, only read: a style sheet's rules, a title.
            const double affordable = std::max(0.0, m_limits.cost - m_cost) / Cost::kChar;
            const qsizetype taken = affordable >= double(text.size()) ? text.size() : qsizetype(affordable);
            m_cost += double(taken) * Cost::kChar;
            if (m_styles > 0)
                m_styleText.append(text.left(taken));
            m_out.append(text.left(taken));
            if (taken < text.size())
                Spend(m_pos + taken);
            return;
        }
        if (m_spaceDue) {
            // A line left out before this text: a space keeps it apart from the text before, whatever
            // stands between them (the layout may show a line break in the HTML as nothing).
            m_spaceDue = false;
            if (text[0] != u' ' && !m_out.isEmpty() && m_out.back() != u' ')
                Text(u" ");
            if (m_spent)
                return;
        }
        const double scale = Scale();
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype entity = text[i] == u'&' ? EntityLength(text, i) : 0;
            qsizetype step = entity > 0 ? entity : 1;
            if (step == 1 && text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                step = 2;
            const QChar shown = entity > 0 ? QChar(u'x') : text[i];
            const bool breaks = BreaksWord(shown);
            const double cost = scale * Cost::kChar *
                                (1 + double(m_paragraph) / Cost::kParagraphReach +
                                 (breaks ? 0 : double(m_word) / Cost::kWordReach));
            if (m_cost + cost > m_limits.cost) {
                Spend(m_pos + i);
                break;
            }
            m_cost += cost;
            ++m_paragraph;
            m_word = breaks ? 0 : m_word + 1;
            if (!shown.isSpace()) {
                m_blockEmpty = false;
                ++m_letters;
            }
            i += step;
        }
        m_out.append(text.left(i));
    }

    // The start or end of an element is left out: one space stands for a line the layout would have begun,
    // before the text that follows.
    void LeftOut(const QString &id)
    {
        if (m_hidden == 0 && BreaksLine(id))
            m_spaceDue = true;
    }

    void Push(const QString &tag, const QString &id, Kind kind)
    {
        const Entry *above = m_stack.empty() ? nullptr : &m_stack.back();
        Entry entry{tag, id, kind, above ? above->nearestBlock : -1, above ? above->shownDepth : 0,
                    above ? above->tables : 0};
        if (IsBlock(id))
            entry.nearestBlock = int(m_stack.size());
        if (kind != Kind::Dropped) {
            ++entry.shownDepth;
            entry.tables += id == QLatin1String("table") ? 1 : 0;
            if (BreaksLine(id))
                NewLine(IsBlock(id) || id == QLatin1String("tr") || id == QLatin1String("table"));
        } else if (HidesText(id)) {
            ++m_hidden;
        }
        if (HidesText(id))
            ++m_hiding;
        if (id == QLatin1String("style") && kind != Kind::Dropped)
            ++m_styles;
        m_where[tag].append(int(m_stack.size()));
        m_stack.push_back(std::move(entry));
        Reach(int(m_stack.size()), m_stack.back().tables);
    }

    void Reach(int depth, int tables)
    {
        m_deepest = std::max(m_deepest, depth);
        m_tablesDeep = std::max(m_tablesDeep, tables);
    }

    // Closes the innermost element; written is whether its end tag is written as this reader spells it.
    void Pop(bool written)
    {
        Entry &entry = m_stack.back();
        if (entry.kind == Kind::Dropped && HidesText(entry.id))
            --m_hidden;
        if (HidesText(entry.id))
            --m_hiding;
        const bool dropped = entry.kind == Kind::Dropped;
        const QString id = entry.id;
        if (id == QLatin1String("style") && !dropped && --m_styles == 0) {
            // The reader reads a style sheet where it ends; its rules are matched against every element after.
            m_rules += Selectors(m_styleText);
            m_styleText.clear();
        }
        if (written && !dropped && m_hidden == 0)
            m_out += EndTagFor(entry.tag);
        QList<int> &where = m_where[entry.tag];
        where.removeLast();
        if (where.isEmpty())
            m_where.remove(entry.tag);
        m_stack.pop_back();
        if (m_finishing)
            return;
        // The text after an element that begins a line begins one too; where the element is left out, a
        // space keeps it apart from the text before.
        if (dropped)
            LeftOut(id);
        else if (BreaksLine(id))
            NewLine(IsBlock(id) || id == QLatin1String("tr") || id == QLatin1String("table"));
    }

    const QString &m_in;
    const qsizetype m_len;
    const Limits m_limits;
    qsizetype m_pos = 0;
    QString m_out;
    std::vector<Entry> m_stack;
    // Where each tag name stands in the stack, innermost last.
    QHash<QString, QList<int>> m_where;
    // Elements left out whose text is not shown (none of their text is written).
    int m_hidden = 0;
    // Elements open whose text is not laid out, left out or not: their text costs nothing.
    int m_hiding = 0;
    int m_deepest = 0;
    int m_tablesDeep = 0;
    // What laying out what is written costs, and where the layout stands in it: the characters of the
    // block so far, of the word so far, whether the block holds anything yet, list items outside any list.
    double m_cost = 0;
    qsizetype m_paragraph = 0;
    qsizetype m_word = 0;
    bool m_blockEmpty = true;
    // A line was left out: a space is written before the next text.
    bool m_spaceDue = false;
    int m_pictures = 0;  // in the block so far
    // The columns the cell of the start tag read last spans.
    int m_span = 1;
    int m_looseItems = 0;
    // Rows of a table further right than this are not followed (its columns are counted all the same).
    static constexpr qint64 kTrackedColumns = qint64(1) << 20;
    // The rows the cell of the start tag read last spans.
    int m_rowSpan = 1;
    // Style sheets open, what they hold so far, and the selectors of those read.
    int m_styles = 0;
    QString m_styleText;
    qint64 m_rules = 0;
    // The letters of text written where it is laid out, and the elements left out for the nesting.
    qsizetype m_letters = 0;
    int m_elementsFlattened = 0;
    // Where the HTML was cut.
    qsizetype m_restFrom = -1;
    // The budget is spent: nothing more is read, what is open is closed.
    bool m_spent = false;
    bool m_flattened = false;
    bool m_finishing = false;
};

} // namespace

Limits Limits::Unbounded()
{
    return {INT_MAX, INT_MAX, std::numeric_limits<double>::infinity()};
}

Bounded Bound(const QString &html, const Limits &limits)
{
    const Limits bounds{std::max(1, limits.depth), std::max(1, limits.tables), std::max(0.0, limits.cost)};
    CBounder bounder(html, bounds);
    bounder.Run();
    Bounded bounded;
    bounder.Report(bounded);
    bounded.html = bounder.TakeHtml();
    bounded.flattened = bounder.Flattened();
    bounded.cut = bounder.Cut();
    bounded.cost = bounder.Read().cost;
    return bounded;
}

Size Measure(const QString &html)
{
    CBounder bounder(html, Limits::Unbounded());
    bounder.Run();
    return bounder.Read();
}

int Depth(const QString &html) { return Measure(html).depth; }

} // namespace HtmlNesting
