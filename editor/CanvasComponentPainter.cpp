#include "editor/CanvasComponentPainter.h"

#include "editor/ComponentPainter.h"
#include "editor/QuestionLayouts.h"
#include "editor/RichTextDocumentBuilder.h"
#include "editor/TableGrid.h"
#include "image/qt/ImageQt.h"

#include "model/ColorRef.h"
#include "model/ComponentAudio.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentImage.h"
#include "model/ComponentLikert.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentVideo.h"
#include "model/ComponentYouTube.h"
#include "model/RichTextLinks.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>

namespace CanvasComponentPainter {

// A solid one-pixel pen on an unrotated, aliased painter fills the outline as four spans, which costs a
// fraction of stroking it pixel by pixel.
void Outline(QPainter &painter, const QRect &r)
{
    const QPen pen = painter.pen();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (pen.style() != Qt::SolidLine || pen.widthF() > 1.0 || pen.brush().style() != Qt::SolidPattern
        || painter.testRenderHint(QPainter::Antialiasing) || painter.deviceTransform().type() > QTransform::TxTranslate
        || r.width() < 2 || r.height() < 2) {
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor colour = pen.color();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    if (r.height() > 2) {
        painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
        painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
    }
}

namespace {

QFont PlainFont(int pixels = 13)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// A one-pixel black frame on white, as the question and text-box windows paint their client area.
void Frame(QPainter &painter, const QRect &r)
{
    painter.fillRect(r, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    Outline(painter, r);
}

void PaintTextbox(QPainter &painter, const CComponentTextbox &textbox, const QRect &r)
{
    Frame(painter, r);
    // The text is laid out over the whole box, over its frame, as it is in the box's editor.
    PaintRichText(painter, textbox.GetRichText(), r.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset), r);
}

// Whether the cell is a header cell of the table's kind (the published page's th): the left column, the
// top row, or both.
bool IsHeaderCell(int headerKind, int row, int column)
{
    const bool left = (headerKind == CComponentTable::headerLeft || headerKind == CComponentTable::headerBoth) &&
                      column == 0;
    const bool top = (headerKind == CComponentTable::headerTop || headerKind == CComponentTable::headerBoth) && row == 0;
    return left || top;
}

// One side of a border as the published page's style rules give it: its width and colour (0 wide: none).
struct Edge {
    int width = 0;
    QColor colour;
};

// Of two borders that meet on one line, the one the page draws: the wider, and of two as wide the first
// (the cell's before the table's, the left or upper cell's before the other).
Edge Wider(const Edge &first, const Edge &second) { return second.width > first.width ? second : first; }

// Old-style borders, as the page's table with border='1' shows them: the table in a one-pixel raised
// frame, each cell in a one-pixel sunken frame two pixels inside it and two pixels from its neighbours,
// the table's background between them.
void PaintOldStyleTable(QPainter &painter, const CComponentTable &table, const QRect &r, const std::vector<int> &xs,
                        const std::vector<int> &ys)
{
    const QColor light(168, 168, 168);
    const QColor dark(84, 84, 84);
    const auto frame = [&painter](const QRect &f, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(f.left(), f.top(), f.width(), 1), topLeft);
        painter.fillRect(QRect(f.left(), f.top(), 1, f.height()), topLeft);
        painter.fillRect(QRect(f.left() + 1, f.bottom(), f.width() - 1, 1), bottomRight);
        painter.fillRect(QRect(f.right(), f.top() + 1, 1, f.height() - 1), bottomRight);
    };
    const int rows = int(ys.size()) - 1;
    const int columns = int(xs.size()) - 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const QRect cell = QRect(QPoint(xs[size_t(column)], ys[size_t(row)]),
                                     QPoint(xs[size_t(column) + 1] - 1, ys[size_t(row) + 1] - 1))
                                   .adjusted(column == 0 ? 3 : 1, row == 0 ? 3 : 1, column == columns - 1 ? -3 : -1,
                                             row == rows - 1 ? -3 : -1);
            if (cell.width() < 2 || cell.height() < 2)
                continue;
            if (table.GetSetColours() && IsHeaderCell(table.GetHeaderKind(), row, column))
                painter.fillRect(cell, ColorFromColorRef(table.GetHeaderBackground()));
            frame(cell, dark, light);
        }
    frame(r, light, dark);
}

// The page's collapsed borders: the table's border (its width, in its colour) and each cell's (a header
// cell's as wide as the table's in the table's colour, or none without colours; another cell's the cell
// border thickness in the cell border colour). Where two meet the wider shows; the lines between cells
// lie over the cells' boundaries, those on the table's edge inside it.
void PaintCollapsedTable(QPainter &painter, const CComponentTable &table, const QRect &r, const std::vector<int> &xs,
                         const std::vector<int> &ys)
{
    const bool colours = table.GetSetColours() != 0;
    const Edge outer{std::max(0, table.GetBorderWidth()),
                     colours ? ColorFromColorRef(table.GetTableBorderColour()) : QColor(Qt::black)};
    const Edge plain{std::max(0, table.GetCellBorderThickness()),
                     colours ? ColorFromColorRef(table.GetCellBorderColour()) : QColor(Qt::black)};
    const Edge header = colours ? outer : Edge{};
    const int rows = int(ys.size()) - 1;
    const int columns = int(xs.size()) - 1;
    const auto cellEdge = [&](int row, int column) {
        return IsHeaderCell(table.GetHeaderKind(), row, column) ? header : plain;
    };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (colours && IsHeaderCell(table.GetHeaderKind(), row, column))
                painter.fillRect(QRect(QPoint(xs[size_t(column)], ys[size_t(row)]),
                                       QPoint(xs[size_t(column) + 1] - 1, ys[size_t(row) + 1] - 1)),
                                 ColorFromColorRef(table.GetHeaderBackground()));
    // The lines between cells, centred on their boundaries.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int top = ys[size_t(row)];
            const int bottom = ys[size_t(row) + 1];
            const int left = xs[size_t(column)];
            const int right = xs[size_t(column) + 1];
            if (column + 1 < columns) {
                const Edge e = Wider(cellEdge(row, column), cellEdge(row, column + 1));
                painter.fillRect(QRect(right - e.width / 2, top, e.width, bottom - top), e.colour);
            }
            if (row + 1 < rows) {
                const Edge e = Wider(cellEdge(row, column), cellEdge(row + 1, column));
                painter.fillRect(QRect(left, bottom - e.width / 2, right - left, e.width), e.colour);
            }
        }
    // The table's edge, cell by cell along it.
    for (int row = 0; row < rows; ++row) {
        const int top = ys[size_t(row)];
        const int height = ys[size_t(row) + 1] - top;
        const Edge left = Wider(cellEdge(row, 0), outer);
        const Edge right = Wider(cellEdge(row, columns - 1), outer);
        painter.fillRect(QRect(r.left(), top, left.width, height), left.colour);
        painter.fillRect(QRect(r.right() + 1 - right.width, top, right.width, height), right.colour);
    }
    for (int column = 0; column < columns; ++column) {
        const int left = xs[size_t(column)];
        const int width = xs[size_t(column) + 1] - left;
        const Edge top = Wider(cellEdge(0, column), outer);
        const Edge bottom = Wider(cellEdge(rows - 1, column), outer);
        painter.fillRect(QRect(left, r.top(), width, top.width), top.colour);
        painter.fillRect(QRect(left, r.bottom() + 1 - bottom.width, width, bottom.width), bottom.colour);
    }
}

void PaintTable(QPainter &painter, const CComponentTable &table, const QRect &r)
{
    // The cells where the table's window puts its cell editors, after the splitter bars the author dragged
    // (the published table has the same sizes): the boundaries run along the middle of the bars, each text
    // lies where its editor shows it, and the borders are those the published page draws.
    const CTableGrid grid(r.width(), r.height(), table.GetRowCount(), table.GetColumnCount(),
                          table.GetSplitterPositions());
    const int rows = grid.GetRows();
    const int columns = grid.GetColumns();
    std::vector<int> xs{r.left()};
    for (int column = 1; column < columns; ++column)
        xs.push_back(r.left() + grid.ColumnBarRect(column).center().x());
    xs.push_back(r.right() + 1);
    std::vector<int> ys{r.top()};
    for (int row = 1; row < rows; ++row)
        ys.push_back(r.top() + grid.RowBarRect(row).center().y());
    ys.push_back(r.bottom() + 1);

    painter.fillRect(r, table.GetSetColours() ? ColorFromColorRef(table.GetTableBackground()) : QColor(Qt::white));
    if (table.GetOldStyleBorders())
        PaintOldStyleTable(painter, table, r, xs, ys);
    else
        PaintCollapsedTable(painter, table, r, xs, ys);
    const auto &cells = table.GetCellList();
    for (int index = 0; index < rows * columns && size_t(index) < cells.size(); ++index) {
        const QRect editor = grid.CellRect(index).translated(r.topLeft());
        PaintRichText(painter, cells[size_t(index)].GetRichText(),
                      editor.adjusted(kCellTextMargin, kCellTextMargin, -kCellTextMargin, -kCellTextMargin), editor);
    }
}

// A box of a question window as the screen pictures show it: the rectangle with the current pen and brush,
// its text inset 5 pixels, neither wrapped nor spilling out. A box too low for a line within the inset (a
// word box is 20 pixels high) shows its line whole, centred between its frame lines.
void Box(QPainter &painter, const CRect &box, const QPoint &origin, const QString *text = nullptr)
{
    const QRect r = box.ToQRect().translated(origin);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (!text)
        return;
    constexpr int kInset = 5;
    QRect inside = r.adjusted(kInset, kInset, -kInset, -kInset);
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (inside.height() < painter.fontMetrics().height()) {
        inside = QRect(inside.left(), r.top() + 1, inside.width(), r.height() - 2);
        align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    painter.drawText(inside, int(align), *text);
}

void PaintMultipleChoice(QPainter &painter, const CComponentMultipleChoice &question, const QRect &r)
{
    namespace L = QuestionLayouts;
    const auto &v = question.GetValues();
    Frame(painter, r);
    SMultipleChoiceValues::Options options = v.m_options;
    const int n = L::CountOptions(options);
    const L::MultipleChoice layout = L::LayoutMultipleChoice(r.width(), r.height(), n, v.m_trueFalse != 0);
    Box(painter, L::MultipleChoiceThumbnailStem(r.width(), r.height(), n), r.topLeft(), &v.m_stem);
    for (int i = 0; i < n; ++i)
        Box(painter, layout.options[size_t(i)], r.topLeft(), &options[size_t(i)]);
}

void PaintCompleteParagraph(QPainter &painter, const CComponentCompleteParagraph &question, const QRect &r)
{
    const auto &v = question.GetValues();
    Frame(painter, r);
    const auto layout = QuestionLayouts::LayoutCompleteParagraph(r.width(), r.height());
    Box(painter, layout.question, r.topLeft(), &v.m_instruction);
    for (size_t i = 0; i < layout.words.size(); ++i)
        Box(painter, layout.words[i], r.topLeft(), &v.m_words[i]);
    Box(painter, layout.paragraph, r.topLeft(), &v.m_paragraph);
}

void PaintFillBlanks(QPainter &painter, const CComponentFillBlanks &question, const QRect &r)
{
    const auto &v = question.GetValues();
    Frame(painter, r);
    const auto layout = QuestionLayouts::LayoutFillBlanks(r.width(), r.height());
    Box(painter, layout.instruction, r.topLeft(), &v.m_instruction);
    Box(painter, layout.question, r.topLeft(), &v.m_questionText);
    for (size_t i = 0; i < layout.answers.size(); ++i)
        Box(painter, layout.answers[i], r.topLeft(), &v.m_words[i]);
}

void PaintMatchPairs(QPainter &painter, const CComponentMatchPairs &question, const QRect &r)
{
    const auto &v = question.GetValues();
    Frame(painter, r);
    const auto layout = QuestionLayouts::LayoutMatchPairs(r.width(), r.height());
    Box(painter, layout.question, r.topLeft(), &v.m_questionText);
    const QString zoom = QString::fromLatin1(QuestionLayouts::kZoomThumbnailCaption);
    Box(painter, layout.zoom, r.topLeft(), &zoom);
    for (size_t i = 0; i < layout.leftTexts.size(); ++i) {
        Box(painter, layout.leftTexts[i], r.topLeft(), &v.m_leftTexts[i]);
        Box(painter, layout.rightTexts[i], r.topLeft(), &v.m_rightTexts[i]);
    }
}

void PaintLikert(QPainter &painter, const CComponentLikert &likert, const QRect &r)
{
    const auto &v = likert.GetValues();
    Frame(painter, r);
    const bool horizontal = v.m_horizontal != 0;
    const auto layout = QuestionLayouts::LayoutLikertThumbnail(r.width(), r.height(), horizontal);
    Box(painter, layout.question, r.topLeft(), &v.m_questionText);
    painter.drawImage(layout.picture.ToQRect().translated(r.topLeft()), SliderPicture(horizontal));
}

void PaintPartIdentification(QPainter &painter, const CComponentPartIdentification &question, const QRect &r)
{
    Frame(painter, r);
    const auto layout = QuestionLayouts::LayoutPartIdentificationThumbnail(r.width(), r.height());
    Box(painter, layout.question, r.topLeft(), &question.GetQuestionText());
    const QRect area = layout.picture.ToQRect().translated(r.topLeft());
    painter.fillRect(area, Qt::white);
    if (question.GetPicture().IsValid()) {
        // As the picture window lays it out; what does not fit the area is cut off.
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        painter.drawImage(question.GetImageRect().ToQRect().translated(area.topLeft()), toQImage(question.GetPicture()));
        painter.restore();
    }
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

} // namespace

QImage SliderPicture(bool horizontal)
{
    constexpr int kLength = QuestionLayouts::Likert::kLength;
    constexpr int kThickness = QuestionLayouts::Likert::kThickness;
    // A track with eleven ticks and the knob at its start, drawn once along x and turned for the vertical one.
    static const QImage along = [] {
        QImage image(kLength, kThickness, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(240, 240, 240));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const int y = kThickness / 2;
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(8, y - 3, kLength - 16, 6), 3, 3);
        for (int i = 0; i <= 10; ++i) {
            const int x = 8 + (kLength - 17) * i / 10;
            p.drawLine(x, y + 6, x, y + 11);
        }
        p.setBrush(QColor(60, 110, 200));
        p.setPen(QPen(QColor(30, 60, 120), 1));
        p.drawRoundedRect(QRectF(3, 3, 12, kThickness - 6), 3, 3);
        return image;
    }();
    // Vertically the knob sits at the bottom, the start of the scale.
    static const QImage across = along.transformed(QTransform().rotate(-90));
    return horizontal ? along : across;
}

namespace {

std::unique_ptr<QTextDocument> MakeDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setUndoRedoEnabled(false);
    return document;
}

// Fills the document with the text and lays it out at the width. A document used before is emptied, and
// its layout dropped first, so that nothing is laid out while it fills and it is laid out whole once, as a
// new document is.
void LayOutInto(QTextDocument &document, const CRichText &text, int width,
                RichTextDocumentBuilder::CharFormats *formats)
{
    document.setDocumentLayout(nullptr);
    document.setTextWidth(width);
    RichTextDocumentBuilder::Fill(document, text, formats);
    // Laid out now, once, keeping the shaped glyphs: without that every paint would shape the text again.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    (void)document.documentLayout()->documentSize();
}

thread_local TextScratch *t_scratch = nullptr;
thread_local QTextDocument *t_scratchDocument = nullptr;
thread_local RichTextDocumentBuilder::CharFormats *t_scratchFormats = nullptr;

std::unique_ptr<QTextDocument> LayOut(const CRichText &text, int width)
{
    auto document = MakeDocument();
    LayOutInto(*document, text, width, t_scratchFormats);
    return document;
}

// The laid-out text of the boxes painted last. A screen's text is laid out once for its thumbnail and its
// canvas, and a repaint (a selection, a move, a switch back) lays nothing out again. An entry is used only
// while the text it was made from is still the same; the least recently used goes when the cache is full.
// Only the window thread uses it: a thread that draws thumbnails beside it lays its text out itself, since
// laid-out text holds the glyphs of the fonts of the thread that laid it out.
class CLaidOutText
{
public:
    static CLaidOutText &Instance()
    {
        static CLaidOutText *cache = [] {
            auto *made = new CLaidOutText;
            // Documents go while the application still exists: their fonts belong to it.
            qAddPostRoutine([] {
                Instance().m_index.clear();
                Instance().m_entries.clear();
            });
            return made;
        }();
        return *cache;
    }

    static bool OnWindowThread()
    {
        return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    }

    QTextDocument &For(const CRichText &text, int width)
    {
        const Key key{&text, width};
        auto found = m_index.find(key);
        if (found != m_index.end()) {
            if (found->second->content.SameContent(text)) {
                m_entries.splice(m_entries.begin(), m_entries, found->second);
                return *found->second->document;
            }
            m_entries.erase(found->second);
            m_index.erase(found);
        }
        Trim(kCapacity - 1);
        m_entries.push_front(Entry{key, text, LayOut(text, width)});
        m_index[key] = m_entries.begin();
        return *m_entries.front().document;
    }

private:
    // About twenty screens of text boxes.
    static constexpr size_t kCapacity = 384;
    using Key = std::pair<const CRichText *, int>;
    struct Entry {
        Key key;
        CRichText content;
        std::unique_ptr<QTextDocument> document;
    };

    void Trim(size_t size)
    {
        while (m_entries.size() > size) {
            m_index.erase(m_entries.back().key);
            m_entries.pop_back();
        }
    }

    std::list<Entry> m_entries; // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_index;
};

} // namespace

void PaintRichText(QPainter &painter, const CRichText &text, const QRect &rect, const QRect &shown)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QRect clip = shown.isNull() ? rect : shown;
    std::unique_ptr<QTextDocument> own;
    QTextDocument *document = nullptr;
    if (t_scratchDocument) {
        document = t_scratchDocument;
        LayOutInto(*document, text, rect.width(), t_scratchFormats);
    } else if (CLaidOutText::OnWindowThread()) {
        document = &CLaidOutText::Instance().For(text, rect.width());
    } else {
        own = LayOut(text, rect.width());
        document = own.get();
    }
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.translate(rect.topLeft());
    document->drawContents(&painter, QRectF(clip.translated(-rect.topLeft())));
    painter.restore();
}

TextScratch::TextScratch(bool offTheCanvas) : m_outer(t_scratch)
{
    t_scratch = this;
    // An outer scope's document and formats serve this one too.
    if (m_outer)
        return;
    m_formats = std::make_unique<RichTextDocumentBuilder::CharFormats>();
    t_scratchFormats = m_formats.get();
    // The window thread keeps the laid-out texts it paints, unless they are of screens off the canvas.
    if (offTheCanvas || !CLaidOutText::OnWindowThread()) {
        m_document = MakeDocument();
        t_scratchDocument = m_document.get();
    }
}

TextScratch::~TextScratch()
{
    t_scratch = m_outer;
    if (m_outer)
        return;
    t_scratchDocument = nullptr;
    t_scratchFormats = nullptr;
}

namespace {

// The kinds whose pictures their own classes draw, each at its bounds.
void DrawItself(QPainter &painter, CComponentBase &component, const QRect &)
{
    component.Draw(painter);
}

void PaintImage(QPainter &painter, CComponentBase &component, const QRect &)
{
    static_cast<CComponentImage &>(component).PaintPicture(painter);
}

void PaintAudioPicture(QPainter &painter, CComponentBase &component, const QRect &r)
{
    ComponentPainter::PaintAudio(painter, static_cast<CComponentAudio &>(component), r,
                                 ComponentPainter::Look::Picture);
}

void PaintVideoPicture(QPainter &painter, CComponentBase &component, const QRect &r)
{
    ComponentPainter::PaintVideo(painter, static_cast<CComponentVideo &>(component), r,
                                 ComponentPainter::Look::Picture);
}

void PaintYouTubePicture(QPainter &painter, CComponentBase &, const QRect &r)
{
    ComponentPainter::PaintYouTube(painter, r);
}

// A painter of one kind's values, as a row's painter of any component of that kind.
template <class Kind, void (*PaintKind)(QPainter &, const Kind &, const QRect &)>
void As(QPainter &painter, CComponentBase &component, const QRect &r)
{
    PaintKind(painter, static_cast<const Kind &>(component), r);
}

// How each kind's picture is painted, one row per type code in code order: buttons, links, media and
// remediation are in no picture. The flag says whether painting the kind touches nothing but the component
// itself, so that a thread other than the window thread may paint it.
constexpr KindPainter kPainters[] = {
    {ct_complete_paragraph, &As<CComponentCompleteParagraph, PaintCompleteParagraph>, false},
    {ct_fill_blanks, &As<CComponentFillBlanks, PaintFillBlanks>, false},
    {ct_match_pairs, &As<CComponentMatchPairs, PaintMatchPairs>, false},
    {ct_multiple_choice, &As<CComponentMultipleChoice, PaintMultipleChoice>, false},
    {ct_part_identification, &As<CComponentPartIdentification, PaintPartIdentification>, false},
    {ct_button, nullptr, true},
    {ct_textbox, &As<CComponentTextbox, PaintTextbox>, true},
    {ct_image, &PaintImage, true},
    {ct_video, &PaintVideoPicture, false},
    {ct_audio, &PaintAudioPicture, false},
    {ct_rectangle, &DrawItself, true},
    {ct_line, &DrawItself, true},
    {ct_ellipse, &DrawItself, true},
    {ct_small_topic, &DrawItself, false},
    {ct_large_topic, &DrawItself, false},
    {ct_link, nullptr, true},
    {ct_table, &As<CComponentTable, PaintTable>, true},
    {ct_media, nullptr, true},
    {ct_free_form_text, &DrawItself, false},
    {ct_html_editor, &DrawItself, false},
    {ct_flash_question, &PaintVideoPicture, false},
    {ct_youtube, &PaintYouTubePicture, false},
    {ct_remediation, nullptr, true},
    {ct_flash_video, &PaintVideoPicture, false},
    {ct_likert, &As<CComponentLikert, PaintLikert>, false},
};

const KindPainter *PainterOf(int type)
{
    return type >= 0 && type < int(std::size(kPainters)) ? &kPainters[type] : nullptr;
}

} // namespace

std::span<const KindPainter> Painters() { return kPainters; }

bool IsDrawnKind(int type)
{
    const KindPainter *row = PainterOf(type);
    return row && row->paint;
}

bool PaintsOffThread(int type)
{
    const KindPainter *row = PainterOf(type);
    return row && row->offThread;
}

void Paint(QPainter &painter, CComponentBase &component)
{
    const KindPainter *row = PainterOf(component.GetType());
    if (!row || !row->paint)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(PlainFont());
    row->paint(painter, component, component.GetBounds().ToQRect());
    painter.restore();
}

} // namespace CanvasComponentPainter
