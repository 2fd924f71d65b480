#pragma once

#include "editor/CanvasFont.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <memory>
#include <span>

struct CCharFormat;
class CComponentBase;
class CRichText;
class QPainter;
class QTextDocument;
namespace RichTextDocumentBuilder {
class CharFormats;
}

// Paints a component from its own values, at its bounds in canvas coordinates: the canvas's windows and
// the thumbnails both paint through here, so a screen looks the same on the canvas and in its pictures.
// Kinds that draw themselves (shapes, pictures, topic buttons, some questions) do; the others are drawn
// here as their windows show them.
namespace CanvasComponentPainter {

// How a kind is painted: one row per type code, in code order (a kind without its row fails the editor's
// tests). The painter paints a component of the kind within rect, its bounds; null for the kinds a screen's
// pictures leave out. offThread: painting the kind touches nothing but the component itself, so that a
// thread other than the window thread may paint it.
struct KindPainter {
    int type;
    void (*paint)(QPainter &painter, CComponentBase &component, const QRect &rect);
    bool offThread;
};
std::span<const KindPainter> Painters();

// The kinds a screen's pictures show: all but buttons, links, media and remediation.
bool IsDrawnKind(int type);
// Whether painting the kind touches nothing but the component itself.
bool PaintsOffThread(int type);
// Paints one component of a drawn kind; nothing for the others.
void Paint(QPainter &painter, CComponentBase &component);
// The pixels of drawRect(r.adjusted(0, 0, -1, -1)) with the painter's pen: r's outermost rows and columns.
void Outline(QPainter &painter, const QRect &r);
// The slider question's picture: 344 x 30 horizontal, 30 x 344 vertical.
QImage SliderPicture(bool horizontal);
// How far a text box's text stands inside its frame: not at all. The text is laid out over the whole box,
// as the overflow measurement and the published page lay it out, so that its lines break at the same words.
constexpr int kTextInset = 0;
// How far a table cell's text stands inside the cell's editor.
constexpr int kCellTextMargin = 2;
// The rich text laid into the rectangle, clipped to shown (the rectangle itself when null); hidden
// characters are not shown.
void PaintRichText(QPainter &painter, const CRichText &text, const QRect &rect, const QRect &shown = {});

// While one lives, the texts painted on its thread off the window thread are laid out in one document of
// its own, emptied for each, rather than in a document made and thrown away for each text: a screen's
// picture lays out some twenty of them. The Qt formats made for the texts' character formats are kept
// while it lives, on every thread. Scopes nest; the outermost serves, so that a scope held around several
// screens' pictures serves them all. offTheCanvas: the texts are of screens not on the canvas, which the
// window thread too lays out in the scratch document rather than keeping them beside the canvas's own.
class TextScratch
{
public:
    explicit TextScratch(bool offTheCanvas = false);
    ~TextScratch();
    TextScratch(const TextScratch &) = delete;
    TextScratch &operator=(const TextScratch &) = delete;

private:
    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<RichTextDocumentBuilder::CharFormats> m_formats;
    TextScratch *m_outer;
};

} // namespace CanvasComponentPainter
