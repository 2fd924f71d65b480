#include "editor/CanvasComponentPainter.h"
#include "editor/RichTextDocumentBuilder.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 330;
const QString kWords = QStringLiteral("In case of fire press the nearest fire alarm, leave by the marked exit routes and "
                                      "wait at the assembly point until the warden has counted everyone.");

// One paragraph of words in Arial at the size, raised (or lowered) by the offset in twips, then a plain
// paragraph after it.
CRichText Paragraphs(int points, bool bold, int offset)
{
    CRichText text;
    CCharFormat base;
    base.mask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_OFFSET;
    base.face = QStringLiteral("Arial");
    base.height = 240;
    text.SetDefaultCharFormat(base);
    text.ReplaceAll(kWords + u'\r' + QStringLiteral("Walk, do not run."));
    CCharFormat raised = base;
    raised.height = points * 20;
    raised.SetEffect(CFE_BOLD, bold);
    raised.offset = offset;
    text.SetCharFormat(0, int(kWords.size()), raised);
    text.SetLayoutSize(kWidth, 0);
    return text;
}

struct Lines {
    std::vector<int> starts;
    std::vector<double> bottoms;
    double height = 0;
};

// The display lines as the canvas and the editors lay the text out.
Lines ShownLines(QTextDocument &document, const CRichText &text)
{
    document.setDocumentMargin(0);
    document.setTextWidth(kWidth);
    RichTextDocumentBuilder::Fill(document, text);
    Lines lines;
    lines.height = document.documentLayout()->documentSize().height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double blockTop = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines.starts.push_back(block.position() + line.textStart());
            lines.bottoms.push_back(blockTop + line.y() + line.height());
        }
    }
    return lines;
}

// The display lines as the overflow measurement lays the text out.
Lines MeasuredLines(const CRichText &text)
{
    Lines lines;
    const CRichTextLayout &layout = text.Layout();
    for (int i = 0; i < layout.GetLineCount(); ++i) {
        lines.starts.push_back(layout.GetLine(i).start);
        lines.bottoms.push_back(layout.GetLine(i).top + layout.GetLine(i).height);
    }
    lines.height = layout.GetHeight();
    return lines;
}

// The topmost row holding ink in the columns [left, right) of a picture.
int InkTop(const QImage &image, int left, int right)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}

} // namespace

// Guards raised text drawn as a superscript: the imported body (raised 20 twips), its headings (200 twips)
// and the text of a question (60 twips) keep their size on the canvas and in the editors, so their lines
// break at the same words as the overflow measurement (and the published page) breaks them, and each line
// of such a paragraph is taller by the raise in both, the raise above the text.
TEST(RaisedText, KeepsItsSizeAndBreaksItsLinesWhereTheMeasurementDoes)
{
    const struct Case {
        const char *name;
        int points;
        bool bold;
        int offset;
    } cases[] = {
        {"body", 12, false, 20},
        {"heading", 14, true, 200},
        {"question text", 12, false, 60},
        {"lowered", 12, false, -60},
    };
    for (const Case &c : cases) {
        const CRichText plainText = Paragraphs(c.points, c.bold, 0);
        const CRichText raisedText = Paragraphs(c.points, c.bold, c.offset);
        QTextDocument plainDocument;
        QTextDocument raisedDocument;
        const Lines plainShown = ShownLines(plainDocument, plainText);
        const Lines shown = ShownLines(raisedDocument, raisedText);
        const Lines measured = MeasuredLines(raisedText);
        const Lines plainMeasured = MeasuredLines(plainText);

        // The raised run is as large as the plain one, and no superscript.
        const QTextCharFormat format = raisedDocument.begin().begin().fragment().charFormat();
        EXPECT_EQ(format.verticalAlignment(), QTextCharFormat::AlignNormal) << c.name;
        EXPECT_EQ(format.font().pixelSize(), plainDocument.begin().begin().fragment().charFormat().font().pixelSize())
            << c.name;

        ASSERT_GE(shown.starts.size(), 4u) << c.name << ": the paragraph wraps";
        EXPECT_EQ(shown.starts, plainShown.starts) << c.name << ": raising moves no word to another line";
        EXPECT_EQ(shown.starts, measured.starts) << c.name << ": the canvas breaks where the measurement does";

        // Every line of the raised paragraph is taller by the raise (or lowering); the plain one after it is not.
        const double raise = std::abs(c.offset) / 15.0;
        const size_t paragraphLines = shown.starts.size() - 1;
        for (size_t i = 0; i <= paragraphLines; ++i) {
            const double grown = double(std::min(i + 1, paragraphLines)) * raise;
            EXPECT_NEAR(shown.bottoms[i] - plainShown.bottoms[i], grown, 1.0) << c.name << " shown line " << i;
            EXPECT_NEAR(measured.bottoms[i] - plainMeasured.bottoms[i], grown, 1e-6) << c.name << " measured line " << i;
        }
        EXPECT_NEAR(shown.height - plainShown.height, paragraphLines * raise, 1.0) << c.name;
        EXPECT_NEAR(measured.height - plainMeasured.height, paragraphLines * raise, 1e-6) << c.name;
    }
}

// Guards the amount of the move: a run raised 200 twips stands 200 / 15 pixels above the unraised text of
// its line, and the first line has room for it above: nothing is cut off at the top of the box.
TEST(RaisedText, MovesByItsOffsetAndStaysInsideTheBox)
{
    CRichText text;
    CCharFormat base;
    base.mask = CFM_FACE | CFM_SIZE | CFM_OFFSET;
    base.face = QStringLiteral("Arial");
    base.height = 480;
    text.SetDefaultCharFormat(base);
    text.ReplaceAll(QStringLiteral("HHHH"));
    CCharFormat raised = base;
    raised.offset = 200;
    text.SetCharFormat(2, 4, raised);
    QTextDocument document;
    document.setDocumentMargin(0);
    RichTextDocumentBuilder::Fill(document, text);
    document.setTextWidth(400);
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document.drawContents(&painter);
    painter.end();
    const int advance = int(QFontMetricsF(document.begin().begin().fragment().charFormat().font()).horizontalAdvance("HH"));
    const int plainTop = InkTop(picture, 0, advance - 2);
    const int raisedTop = InkTop(picture, advance + 2, 2 * advance);
    ASSERT_GE(raisedTop, 0);
    EXPECT_NEAR(plainTop - raisedTop, 200 / 15.0, 1.5);
    // The raised glyphs stand where unraised ones would in a line without the raise: inside the box.
    QTextDocument unraised;
    unraised.setDocumentMargin(0);
    CRichText plain = text;
    base.offset = 0;
    plain.SetCharFormat(0, 4, base);
    RichTextDocumentBuilder::Fill(unraised, plain);
    unraised.setTextWidth(400);
    QImage reference(400, 100, QImage::Format_RGB32);
    reference.fill(Qt::white);
    QPainter referencePainter(&reference);
    unraised.drawContents(&referencePainter);
    referencePainter.end();
    EXPECT_NEAR(raisedTop, InkTop(reference, 0, advance), 1.5);
}

// Guards sizes that are no whole number of pixels (14 points are 18.67 pixels at 96 dots per inch): Qt draws
// them at whole pixels (19), and a heading drawn so on the canvas and measured so for its box came out 1.7%
// longer than the published page sets it, so its lines broke a word earlier than the learner's. Its text is
// as long as the font sets it at its exact size, but for Qt's rounding of each advance to 1/64 pixel.
TEST(RaisedText, TextOfAnySizeIsAsLongAsAtItsExactSize)
{
    const QString words = kWords.left(100);
    const double rounding = words.size() / 64.0;
    for (const int points : {8, 10, 11, 12, 13, 14, 18, 22})
        for (const bool bold : {false, true}) {
            CCharFormat format;
            format.face = QStringLiteral("Arial");
            format.height = points * 20;
            format.SetEffect(CFE_BOLD, bold);
            const QFont shown = CanvasComponentPainter::FontOf(format);
            QRawFont exact = QRawFont::fromFont(shown);
            ASSERT_TRUE(exact.isValid());
            exact.setPixelSize(points * 96.0 / 72.0);
            double length = 0;
            for (const QPointF &advance : exact.advancesForGlyphIndexes(exact.glyphIndexesForString(words),
                                                                         QRawFont::UseDesignMetrics))
                length += advance.x();
            EXPECT_NEAR(QFontMetricsF(shown).horizontalAdvance(words), length, rounding) << points << " points, bold " << bold;
            EXPECT_NEAR(QFontMetricsF(CRichTextLayout::FontFor(format)).horizontalAdvance(words), length, rounding)
                << points << " points, bold " << bold << ", measured";
        }
}
