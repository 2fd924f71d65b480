#include "platform/richtext/ShownFloats.h"

#include "platform/richtext/HtmlNesting.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ShownFloats {

namespace {

// The letters of a line, at the fewest: a paragraph is laid out in about its length divided by this many lines.
constexpr double kLineLetters = 10;

bool Floats(const QTextFrame &frame) { return frame.frameFormat().position() != QTextFrameFormat::InFlow; }

// Every float of the frames below the frame, a picture's as a table's (the reader makes a frame for each), in
// the order they stand in the text: a frame's children are kept in that order, and each comes before those
// inside it.
void Collect(QTextFrame &frame, std::vector<QTextFrame *> &floats)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (Floats(*child))
            floats.push_back(child);
        Collect(*child, floats);
    }
}

// The lines of text the layout lays out in each frame, as their letters and line breaks make them at the fewest
// letters a line: the frame of a block is the one whose floats its lines go over (a table, for its cells').
QHash<const QTextFrame *, double> Lines(const QTextDocument &document)
{
    QHash<const QTextFrame *, double> lines;
    const QString raw = document.toRawText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextFrame *frame = document.frameAt(block.position());
        const QStringView text = QStringView(raw).mid(block.position(), std::max(0, block.length() - 1));
        lines[frame] += 1 + double(text.count(QChar::LineSeparator)) + std::floor(double(text.size()) / kLineLetters);
    }
    return lines;
}

// The layout of a table within tables is done again for every table around it.
double Scale(const QTextFrame *frame)
{
    int tables = 0;
    for (; frame; frame = frame->parentFrame())
        tables += qobject_cast<const QTextTable *>(frame) ? 1 : 0;
    return HtmlNesting::Cost::TableScale(tables);
}

void ShowInFlow(QTextFrame &frame)
{
    QTextFrameFormat format = frame.frameFormat();
    format.setPosition(QTextFrameFormat::InFlow);
    if (auto *table = qobject_cast<QTextTable *>(&frame))
        table->setFormat(format.toTableFormat());
    else
        frame.setFrameFormat(format);
}

} // namespace

int Limit(QTextDocument &document, double budget)
{
    std::vector<QTextFrame *> floats;
    Collect(*document.rootFrame(), floats);
    if (floats.empty())
        return 0;
    const QHash<const QTextFrame *, double> lines = Lines(document);
    QHash<const QTextFrame *, int> placed;
    double spent = 0;
    size_t shown = 0;
    for (; shown < floats.size(); ++shown) {
        const QTextFrame *parent = floats[shown]->parentFrame();
        const double n = placed.value(parent) + 1;
        const double cost =
            Scale(parent) * (Cost::kFloat + n * n / Cost::kReach + lines.value(parent) / Cost::kLineReach);
        if (spent + cost > budget)
            break;
        spent += cost;
        ++placed[parent];
    }
    for (size_t i = shown; i < floats.size(); ++i)
        ShowInFlow(*floats[i]);
    return int(floats.size() - shown);
}

} // namespace ShownFloats
