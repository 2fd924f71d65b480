#include "platform/richtext/ShownSizes.h"

#include <QFont>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace ShownSizes {

namespace {

// The pixels of a point on the screens the box is drawn for, and of a step of indent.
constexpr double kPxPerPt = 96.0 / 72.0;
constexpr double kIndentPx = 40;
// A letter's width and a line's height, as parts of the font's size: a little more than most letters take.
constexpr double kLetterWidth = 0.7;
constexpr double kLineHeight = 1.25;

// A font size named after the old sizes of HTML (a heading's, <font size=7>, "xx-large") is the document's
// own size times this; the layout takes sizes past the largest as the largest.
constexpr int kLargestNamedSize = 4;
double NamedSizeFactor(int adjustment)
{
    constexpr double kFactors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return kFactors[std::clamp(adjustment + 2, 0, 6)];
}

// The caps of one layout: lengths and fonts at most these, proportions in percent at most this.
struct Caps {
    double length = kLength;   // pixels
    double fontPx = kFontPx;   // pixels
    double percent = 1000;     // proportional line heights and letter spacing, in percent
    int namedSize = INT_MAX;   // the largest size named after the old sizes
    // The caps of the same kind, as small as the scale makes them (the fonts at least the document's own).
    Caps Scaled(double scale, double defaultFontPx) const
    {
        const double font = std::max(fontPx * scale, std::min(fontPx, defaultFontPx));
        int named = kLargestNamedSize;
        while (named > 0 && NamedSizeFactor(named) * defaultFontPx > font)
            --named;
        return {length * scale, font, std::max(100.0, percent * scale), named};
    }
};

// Properties holding a length in pixels, in any kind of format: margins, indents, paddings, spacing, borders,
// a picture's size, the space between words.
constexpr int kLengths[] = {
    QTextFormat::BlockTopMargin,     QTextFormat::BlockBottomMargin,  QTextFormat::BlockLeftMargin,
    QTextFormat::BlockRightMargin,   QTextFormat::TextIndent,         QTextFormat::FontWordSpacing,
    QTextFormat::FrameBorder,        QTextFormat::FrameMargin,        QTextFormat::FramePadding,
    QTextFormat::FrameTopMargin,     QTextFormat::FrameBottomMargin,  QTextFormat::FrameLeftMargin,
    QTextFormat::FrameRightMargin,   QTextFormat::TableCellSpacing,   QTextFormat::TableCellPadding,
    QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding, QTextFormat::TableCellLeftPadding,
    QTextFormat::TableCellRightPadding, QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
    QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder,
};
// Properties holding a length that may be in pixels or in percent of the room there is: a frame's height
// (QTextFormat::FrameHeight), and widths. A width made smaller makes the text no lower, often higher (its lines
// shorter): widths are capped at kLength and 1000% whatever else is made smaller.
constexpr int kWidths[] = {QTextFormat::FrameWidth, QTextFormat::BlockTrailingHorizontalRulerWidth};
constexpr double kWidestPercent = 1000;
// Properties counting steps of indent.
constexpr int kIndents[] = {QTextFormat::BlockIndent, QTextFormat::ListIndent};

// Caps the properties of a format in place; the number of them made smaller.
class CCapper
{
public:
    explicit CCapper(const Caps &caps) : m_caps(caps) {}

    int Cap(QTextFormat &format) const
    {
        if (format.propertyCount() == 0)
            return 0;
        int shrunk = 0;
        for (const int property : kLengths)
            shrunk += CapNumber(format, property, m_caps.length);
        shrunk += CapTextLength(format, QTextFormat::FrameHeight, false);
        for (const int property : kWidths)
            shrunk += CapTextLength(format, property, true);
        for (const int property : kIndents)
            shrunk += CapNumber(format, property, std::floor(m_caps.length / kIndentPx));
        shrunk += CapColumns(format);
        shrunk += CapPicture(format);
        shrunk += CapNumber(format, QTextFormat::FontPixelSize, m_caps.fontPx);
        if (format.intProperty(QTextFormat::FontSizeAdjustment) > m_caps.namedSize) {
            format.setProperty(QTextFormat::FontSizeAdjustment, m_caps.namedSize);
            ++shrunk;
        }
        shrunk += CapNumber(format, QTextFormat::FontPointSize, m_caps.fontPx / kPxPerPt);
        const bool percent = format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing;
        shrunk += CapNumber(format, QTextFormat::FontLetterSpacing, percent ? m_caps.percent : m_caps.length);
        const int lineHeightType = format.intProperty(QTextFormat::LineHeightType);
        if (lineHeightType == QTextBlockFormat::ProportionalHeight)
            shrunk += CapNumber(format, QTextFormat::LineHeight, m_caps.percent);
        else if (lineHeightType != QTextBlockFormat::SingleHeight)
            shrunk += CapNumber(format, QTextFormat::LineHeight, m_caps.length);
        return shrunk;
    }

private:
    // A number past the cap, either way, becomes the cap (a number that is none, nothing).
    static int CapNumber(QTextFormat &format, int property, double most)
    {
        if (!format.hasProperty(property))
            return 0;
        const QVariant value = format.property(property);
        const double number = value.toDouble();
        if (std::abs(number) <= most)
            return 0;
        const double capped = std::isnan(number) ? 0.0 : std::copysign(most, number);
        if (value.typeId() == QMetaType::Int)
            format.setProperty(property, int(capped));
        else
            format.setProperty(property, capped);
        return 1;
    }

    QTextLength Capped(const QTextLength &length, bool width) const
    {
        const bool percent = length.type() == QTextLength::PercentageLength;
        const double most = width ? (percent ? kWidestPercent : kLength) : (percent ? m_caps.percent : m_caps.length);
        const double value = length.rawValue();
        if (length.type() == QTextLength::VariableLength || std::abs(value) <= most)
            return length;
        return QTextLength(length.type(), std::isnan(value) ? 0.0 : std::copysign(most, value));
    }

    int CapTextLength(QTextFormat &format, int property, bool width) const
    {
        if (!format.hasProperty(property))
            return 0;
        const QTextLength length = format.lengthProperty(property);
        const QTextLength capped = Capped(length, width);
        if (capped == length)
            return 0;
        format.setProperty(property, capped);
        return 1;
    }

    int CapColumns(QTextFormat &format) const
    {
        if (!format.hasProperty(QTextFormat::TableColumnWidthConstraints))
            return 0;
        QList<QTextLength> columns = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
        int shrunk = 0;
        for (QTextLength &column : columns) {
            const QTextLength capped = Capped(column, true);
            if (capped != column) {
                column = capped;
                ++shrunk;
            }
        }
        if (shrunk > 0)
            format.setProperty(QTextFormat::TableColumnWidthConstraints, columns);
        return shrunk;
    }

    // A picture keeps its proportions.
    int CapPicture(QTextFormat &format) const
    {
        const double width = std::abs(format.doubleProperty(QTextFormat::ImageWidth));
        const double height = std::abs(format.doubleProperty(QTextFormat::ImageHeight));
        if (std::isnan(width) || std::isnan(height)) {
            format.clearProperty(QTextFormat::ImageWidth);
            format.clearProperty(QTextFormat::ImageHeight);
            return 1;
        }
        const double largest = std::max(width, height);
        if (largest <= m_caps.length)
            return 0;
        const double scale = m_caps.length / largest;
        if (format.hasProperty(QTextFormat::ImageWidth))
            format.setProperty(QTextFormat::ImageWidth, std::floor(width * scale));
        if (format.hasProperty(QTextFormat::ImageHeight))
            format.setProperty(QTextFormat::ImageHeight, std::floor(height * scale));
        return 1;
    }

    Caps m_caps;
};

double DefaultPx(const QTextDocument &document)
{
    const QFont font = document.defaultFont();
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kPxPerPt;
}

// What a format of the document states, as the height of the text follows it: margins, indents and line
// height (a paragraph's), font size and spacing or a picture's size (a run's), paddings and borders (a
// cell's, a table's). Lengths as absolute numbers; unset ones as nothing.
struct Stated {
    double top = 0, bottom = 0, left = 0, right = 0, indent = 0, textIndent = 0;
    int lineType = QTextBlockFormat::SingleHeight;
    double line = 0;
    double px = 0;  // 0: the document's own size
    int named = 0;  // a size named after the old font sizes (FontSizeAdjustment): it stands for any other
    double letterSpacing = 0, letterPercent = 0, wordSpacing = 0;
    bool picture = false;
    double pictureWidth = 16, pictureHeight = 16;
    double padding[4] = {-1, -1, -1, -1};  // top, bottom, left, right; -1: the table's
    double border[4] = {0, 0, 0, 0};
    double spacing = 0, cellPadding = 0, frameBorder = 0, framePadding = 0, frameTop = 0, frameBottom = 0;
    double frameLeft = 0, frameRight = 0;
    double frameHeight = 0;  // a table's own height, in pixels
    double listIndent = 0;
};

double Abs(const QTextFormat &format, int property)
{
    const double value = std::abs(format.doubleProperty(property));
    return std::isnan(value) ? 0.0 : value;
}

Stated Read(const QTextFormat &format)
{
    Stated s;
    if (format.propertyCount() == 0)
        return s;
    s.top = Abs(format, QTextFormat::BlockTopMargin);
    s.bottom = Abs(format, QTextFormat::BlockBottomMargin);
    s.left = Abs(format, QTextFormat::BlockLeftMargin);
    s.right = Abs(format, QTextFormat::BlockRightMargin);
    s.indent = kIndentPx * std::abs(double(format.intProperty(QTextFormat::BlockIndent)));
    s.textIndent = std::max(0.0, format.doubleProperty(QTextFormat::TextIndent));
    s.lineType = format.intProperty(QTextFormat::LineHeightType);
    s.line = Abs(format, QTextFormat::LineHeight);
    if (format.hasProperty(QTextFormat::FontPixelSize))
        s.px = std::abs(double(format.intProperty(QTextFormat::FontPixelSize)));
    else if (format.hasProperty(QTextFormat::FontPointSize))
        s.px = Abs(format, QTextFormat::FontPointSize) * kPxPerPt;
    s.named = format.intProperty(QTextFormat::FontSizeAdjustment);
    if (format.hasProperty(QTextFormat::FontLetterSpacing)) {
        if (format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing)
            s.letterPercent = Abs(format, QTextFormat::FontLetterSpacing);
        else
            s.letterSpacing = Abs(format, QTextFormat::FontLetterSpacing);
    }
    s.wordSpacing = Abs(format, QTextFormat::FontWordSpacing);
    s.picture = format.isImageFormat();
    if (format.hasProperty(QTextFormat::ImageWidth))
        s.pictureWidth = Abs(format, QTextFormat::ImageWidth);
    if (format.hasProperty(QTextFormat::ImageHeight))
        s.pictureHeight = Abs(format, QTextFormat::ImageHeight);
    const int paddings[] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                            QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding};
    const int borders[] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                           QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder};
    for (int side = 0; side < 4; ++side) {
        if (format.hasProperty(paddings[side]))
            s.padding[side] = Abs(format, paddings[side]);
        s.border[side] = Abs(format, borders[side]);
    }
    s.spacing = Abs(format, QTextFormat::TableCellSpacing);
    s.cellPadding = Abs(format, QTextFormat::TableCellPadding);
    s.frameBorder = Abs(format, QTextFormat::FrameBorder);
    s.framePadding = Abs(format, QTextFormat::FramePadding);
    s.frameTop = Abs(format, QTextFormat::FrameTopMargin);
    s.frameBottom = Abs(format, QTextFormat::FrameBottomMargin);
    s.frameLeft = Abs(format, QTextFormat::FrameLeftMargin);
    s.frameRight = Abs(format, QTextFormat::FrameRightMargin);
    // A height in percent is of the frame around, which a page does not have.
    if (const QTextLength height = format.lengthProperty(QTextFormat::FrameHeight);
        height.type() == QTextLength::FixedLength && !std::isnan(height.rawValue()))
        s.frameHeight = std::abs(height.rawValue());
    s.listIndent = kIndentPx * std::abs(double(format.intProperty(QTextFormat::ListIndent)));
    return s;
}

// How high the layout makes the document, at the caps given (any number of them at once): the lines of each
// paragraph as its letters fill them, as high as its largest font or its line height, its pictures and
// margins, one after the other (the cells of a row too: more than they take side by side); and each table's
// rows, their spacing, paddings and borders, and the height the table states, as well as its rows.
class CHeights
{
public:
    CHeights(const QTextDocument &document, QList<Caps> caps, double width)
        : m_document(document), m_caps(std::move(caps)), m_width(width), m_defaultPx(DefaultPx(document))
    {
        const QList<QTextFormat> formats = document.allFormats();
        m_stated.reserve(formats.size());
        for (const QTextFormat &format : formats)
            m_stated.append(Read(format));
    }

    QList<double> Run() const
    {
        QList<double> heights(m_caps.size(), 2 * m_document.documentMargin());
        const QString raw = m_document.toRawText();
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            Block(block, raw, heights);
        Tables(*m_document.rootFrame(), heights);
        return heights;
    }

private:
    const Stated &Of(int index) const
    {
        static const Stated none;
        return index >= 0 && index < m_stated.size() ? m_stated[index] : none;
    }

    double Px(const Stated &s, const Caps &caps) const
    {
        if (s.named != 0)
            return m_defaultPx * NamedSizeFactor(std::min(s.named, caps.namedSize));
        return s.px > 0 ? std::min(s.px, caps.fontPx) : m_defaultPx;
    }

    void Block(const QTextBlock &block, const QString &raw, QList<double> &heights) const
    {
        const Stated &format = Of(block.blockFormatIndex());
        const Stated &blockText = Of(block.charFormatIndex());
        double listIndent = 0;
        if (const QTextList *list = block.textList())
            listIndent = Of(list->formatIndex()).listIndent;
        qsizetype breaks = 0;
        const QStringView text = QStringView(raw).mid(block.position(), block.length() - 1);
        for (const QChar c : text)
            breaks += c == QChar::LineSeparator ? 1 : 0;
        // The cell the block stands in, where its table or one around it states a width.
        const auto *table = qobject_cast<const QTextTable *>(m_document.frameAt(block.position()));
        const Cell cell = table && StatesWidths(*table) ? CellOf(*table, table->cellAt(block.position())) : Cell();
        for (qsizetype at = 0; at < m_caps.size(); ++at) {
            const Caps &caps = m_caps[at];
            const double length = caps.length;
            const auto capped = [length](double value) { return std::min(value, length); };
            const double width = cell.table ? CellRoom(cell, at) : m_width;
            const double room = width - capped(format.left) - capped(format.right) - capped(format.indent) -
                                capped(format.textIndent) - capped(listIndent);
            double largest = Px(blockText, caps);
            double letter = 0;
            double letters = 0;
            double pictures = 0;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const Stated &run = Of(fragment.charFormatIndex());
                const double count = fragment.length();
                if (run.picture) {
                    const double scale = std::min(1.0, length / std::max({run.pictureWidth, run.pictureHeight, 1.0}));
                    letters += run.pictureWidth * scale * count;
                    letter = std::max(letter, run.pictureWidth * scale);
                    pictures += run.pictureHeight * scale * count;
                    continue;
                }
                const double px = Px(run, caps);
                largest = std::max(largest, px);
                double width = kLetterWidth * px;
                if (run.letterPercent > 0)
                    width *= std::max(100.0, std::min(run.letterPercent, caps.percent)) / 100;
                width += capped(run.letterSpacing) + capped(run.wordSpacing);
                letter = std::max(letter, width);
                letters += width * count;
            }
            double line = kLineHeight * largest;
            switch (format.lineType) {
            case QTextBlockFormat::FixedHeight: line = capped(format.line); break;
            case QTextBlockFormat::MinimumHeight: line = std::max(line, capped(format.line)); break;
            case QTextBlockFormat::LineDistanceHeight: line += capped(format.line); break;
            case QTextBlockFormat::ProportionalHeight: line *= std::min(format.line, caps.percent) / 100; break;
            default: break;
            }
            const double lines = 1 + std::floor(letters / std::max({room, letter, 1.0})) + double(breaks);
            heights[at] += capped(format.top) + capped(format.bottom) + lines * line + pictures;
        }
    }

    // A cell of a table: where it stands and its format.
    struct Cell {
        const QTextTable *table = nullptr;
        int column = 0;
        int span = 1;
        int format = -1;
    };
    static Cell CellOf(const QTextTable &table, const QTextTableCell &cell)
    {
        if (!cell.isValid())
            return {};
        return {&table, cell.column(), std::max(1, cell.columnSpan()), cell.tableCellFormatIndex()};
    }

    // Whether the table, or one it stands in, states its width or a column's: the lines of its cells are
    // then as long as that lets them be, and no longer as long as the box's.
    bool StatesWidths(const QTextTable &table) const
    {
        const auto known = m_statesWidths.constFind(&table);
        if (known != m_statesWidths.cend())
            return *known;
        const QTextTableFormat format = table.format();
        bool states = format.width().type() != QTextLength::VariableLength;
        for (const QTextLength &column : format.columnWidthConstraints())
            states = states || column.type() != QTextLength::VariableLength;
        if (const auto *outer = qobject_cast<const QTextTable *>(table.parentFrame()))
            states = states || StatesWidths(*outer);
        m_statesWidths.insert(&table, states);
        return states;
    }

    // The width the lines of a cell fill, at the caps (index at), before the margins of its paragraphs: its
    // columns' room, less its paddings and borders.
    double CellRoom(const Cell &cell, qsizetype at) const
    {
        const double length = m_caps[at].length;
        const Stated &own = Of(cell.table->formatIndex());
        const Stated &cellFormat = Of(cell.format);
        const QList<double> &columns = Columns(*cell.table, at);
        double room = std::min(own.spacing, length) * (cell.span - 1);
        for (int column = cell.column; column < cell.column + cell.span && column < columns.size(); ++column)
            room += columns[column];
        for (const int side : {2, 3}) {
            const double padding = cellFormat.padding[side] >= 0 ? cellFormat.padding[side] : own.cellPadding;
            room -= std::min(padding, length) + std::min(cellFormat.border[side], length);
        }
        return room;
    }

    // The room of each column of the table, at the caps (index at): the width its column states, or the
    // table's room left by those. The cells of a row count one after another, each as high as its text is at
    // that room: as much as when the columns share the room, each as high as the highest (the layout gives
    // the room to the columns whose text needs it). The table's room is the width it states, or that of the
    // cell or page it stands in.
    const QList<double> &Columns(const QTextTable &table, qsizetype at) const
    {
        QList<QList<double>> &ofTable = m_columns[&table];
        if (ofTable.isEmpty())
            ofTable.resize(m_caps.size());
        QList<double> &columns = ofTable[at];
        if (!columns.isEmpty())
            return columns;
        const double length = m_caps[at].length;
        const Stated &own = Of(table.formatIndex());
        double around = m_width;
        if (const auto *outer = qobject_cast<const QTextTable *>(table.parentFrame()))
            if (const Cell holder = CellOf(*outer, outer->cellAt(table.firstPosition() - 1)); holder.table)
                around = CellRoom(holder, at);
        const QTextTableFormat format = table.format();
        // A width stated, in pixels; -1: none.
        const auto stated = [](const QTextLength &width, double of) {
            const double value = std::isnan(width.rawValue()) ? 0.0 : std::abs(width.rawValue());
            return width.type() == QTextLength::FixedLength        ? std::min(value, kLength)
                   : width.type() == QTextLength::PercentageLength ? of * std::min(value, kWidestPercent) / 100
                                                                   : -1.0;
        };
        const double statedWidth = stated(format.width(), around);
        const int count = table.columns();
        const double inner = (statedWidth >= 0 ? statedWidth : around) -
                             2 * (std::min(own.frameBorder, length) + std::min(own.framePadding, length)) -
                             std::min(own.frameLeft, length) - std::min(own.frameRight, length) -
                             (count + 1) * std::min(own.spacing, length);
        const QList<QTextLength> constraints = format.columnWidthConstraints();
        columns.resize(count);
        double taken = 0;
        for (int column = 0; column < count; ++column) {
            columns[column] = column < constraints.size() ? stated(constraints[column], inner) : -1.0;
            taken += std::max(0.0, columns[column]);
        }
        const double left = std::max(0.0, inner - taken);
        for (double &column : columns)
            column = column < 0 ? left : column;
        return columns;
    }

    // What the tables add around their cells' text: per row, the spacing and the largest paddings and
    // borders of its cells; per table, its own, and the height it states (the layout makes it that high
    // however little its rows hold).
    void Tables(const QTextFrame &frame, QList<double> &heights) const
    {
        for (QTextFrame *child : frame.childFrames()) {
            const Stated &own = Of(child->formatIndex());
            const auto *table = qobject_cast<const QTextTable *>(child);
            for (qsizetype at = 0; at < m_caps.size(); ++at) {
                const double length = m_caps[at].length;
                heights[at] += std::min(own.frameTop, length) + std::min(own.frameBottom, length) +
                               2 * (std::min(own.frameBorder, length) + std::min(own.framePadding, length)) +
                               std::min(own.frameHeight, length);
            }
            if (table) {
                for (int row = 0; row < table->rows(); ++row) {
                    QList<double> largest(m_caps.size(), 0.0);
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCell cell = table->cellAt(row, column);
                        if (!cell.isValid() || cell.row() != row || cell.column() != column)
                            continue;
                        const Stated &cellFormat = Of(cell.tableCellFormatIndex());
                        for (qsizetype at = 0; at < m_caps.size(); ++at) {
                            const double length = m_caps[at].length;
                            const auto side = [&](int which) {
                                const double padding = cellFormat.padding[which] >= 0 ? cellFormat.padding[which]
                                                                                      : own.cellPadding;
                                return std::min(padding, length) + std::min(cellFormat.border[which], length);
                            };
                            largest[at] = std::max(largest[at], side(0) + side(1));
                        }
                    }
                    for (qsizetype at = 0; at < m_caps.size(); ++at)
                        heights[at] += largest[at] + std::min(own.spacing, m_caps[at].length);
                }
            }
            Tables(*child, heights);
        }
    }

    const QTextDocument &m_document;
    QList<Caps> m_caps;
    double m_width;
    // The rooms of each table's columns, at each of the caps, and whether it states widths.
    mutable QHash<const QTextTable *, QList<QList<double>>> m_columns;
    mutable QHash<const QTextTable *, bool> m_statesWidths;
    double m_defaultPx;
    QList<Stated> m_stated;
};

// Whether any format states more than the caps allow.
bool Exceeds(const QTextDocument &document, const Caps &caps)
{
    const CCapper capper(caps);
    for (QTextFormat format : document.allFormats())
        if (capper.Cap(format) > 0)
            return true;
    return false;
}

// Every list of the document once.
QList<QTextList *> Lists(const QTextDocument &document)
{
    QList<QTextList *> lists;
    QSet<QTextList *> seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (QTextList *list = block.textList(); list && !seen.contains(list)) {
            seen.insert(list);
            lists.append(list);
        }
    return lists;
}

int CapFrames(QTextFrame &frame, const CCapper &capper)
{
    int shrunk = 0;
    for (QTextFrame *child : frame.childFrames()) {
        QTextFrameFormat format = child->frameFormat();
        if (const int capped = capper.Cap(format)) {
            shrunk += capped;
            if (auto *table = qobject_cast<QTextTable *>(child))
                table->setFormat(format.toTableFormat());
            else
                child->setFrameFormat(format);
        }
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    if (!cell.isValid() || cell.row() != row || cell.column() != column)
                        continue;
                    QTextCharFormat cellFormat = cell.format();
                    if (const int capped = capper.Cap(cellFormat)) {
                        shrunk += capped;
                        cell.setFormat(cellFormat);
                    }
                }
        }
        shrunk += CapFrames(*child, capper);
    }
    return shrunk;
}

int Apply(QTextDocument &document, const Caps &caps)
{
    const CCapper capper(caps);
    int shrunk = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat blockFormat = block.blockFormat();
        if (const int capped = capper.Cap(blockFormat)) {
            shrunk += capped;
            cursor.setBlockFormat(blockFormat);
        }
        QTextCharFormat blockCharFormat = block.charFormat();
        if (const int capped = capper.Cap(blockCharFormat)) {
            shrunk += capped;
            cursor.setBlockCharFormat(blockCharFormat);
        }
        // The fragments change once all are read: a change may join a fragment with its neighbour.
        std::vector<std::pair<QTextFragment, QTextCharFormat>> changed;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat charFormat = it.fragment().charFormat();
            if (const int capped = capper.Cap(charFormat)) {
                shrunk += capped;
                changed.emplace_back(it.fragment(), charFormat);
            }
        }
        for (const auto &[fragment, charFormat] : changed) {
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(charFormat);
        }
    }
    for (QTextList *list : Lists(document)) {
        QTextListFormat format = list->format();
        if (const int capped = capper.Cap(format)) {
            shrunk += capped;
            list->setFormat(format);
        }
    }
    QTextFrame *root = document.rootFrame();
    QTextFrameFormat rootFormat = root->frameFormat();
    if (const int capped = capper.Cap(rootFormat)) {
        shrunk += capped;
        root->setFrameFormat(rootFormat);
    }
    return shrunk + CapFrames(*root, capper);
}

// About how high the document's layout is, at the width, with every length and size at most its cap: the
// lines of each paragraph as its letters fill them, their height by their largest font, the margins,
// pictures, table rows and their spacing.
double Estimate(const QTextDocument &document, const Caps &caps, double width)
{
    return CHeights(document, {caps}, width).Run().first();
}

} // namespace

int Limit(QTextDocument &document, double width)
{
    const double defaultPx = DefaultPx(document);
    const Caps stated;
    // What the text needs with every length gone and no font larger than the document's own: the lengths
    // are made smaller while the text is estimated higher than kHeight, and add more than kAddedHeight to that.
    const QList<double> first = CHeights(document, {stated, stated.Scaled(0, defaultPx)}, width).Run();
    const double own = first[1];
    const auto tooHigh = [own](double height) { return height > kHeight && height - own > kAddedHeight; };
    Caps caps = stated;
    double height = first[0];
    for (double scale = 0.5; tooHigh(height) && caps.length > 0; scale /= 2) {
        caps = stated.Scaled(scale < 1e-4 ? 0 : scale, defaultPx);
        height = Estimate(document, caps, width);
    }
    return Exceeds(document, caps) ? Apply(document, caps) : 0;
}

} // namespace ShownSizes
