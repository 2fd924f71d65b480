/*
 * Paints a screen in its own 1008 x 560 coordinates and turns the painting into images of any
 * size. PaintBackdrop lays down the screen colour, the background picture and the grid.
 * PaintCanvas adds the frame and a given component list, while the two DrawPage forms draw a
 * page's components over white or over a backdrop without grid. DrawnAt is where every image is
 * made: it fills it white, scales the painter when the size differs from the screen and hands it
 * to one of these routines.
 */
#include "editor/ScreenRenderer.h"

#include "document/CorvessaDoc.h"
#include "document/CourseSettings.h"
#include "editor/CanvasComponentPainter.h"
#include "image/qt/ImageQt.h"
#include "image/xImage.h"
#include "model/ColorRef.h"
#include "model/ComponentBase.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/PictureFiles.h"
#include "platform/PathUtil.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// The whole screen, right edge 1007 and bottom 559; the fills and the clip use it.
const QRect kScreenRect(0, 0, 1008, 560);
// The frame of a small thumbnail: the screen inset by 5 pixels left and right and 4 top and bottom, its
// outline on the pixels from (5, 4) to (1002, 555) (a one-pixel pen draws one pixel past the width).
const QRect kFrameRect(5, 4, 997, 551);

// The custom colour needs all three: settings given, a custom background chosen and the background
// shown; otherwise white.
QColor ScreenColour(const CScreenRenderer::Canvas &canvas)
{
    if (canvas.settings && canvas.settings->UseCustomBackground && canvas.backgroundFlag)
        return ColorFromColorRef(canvas.settings->BgColor);
    return Qt::white;
}

// Unfilled, the frame is only an outline and what lies inside stays visible; filled, the inside is
// whited out first.
void PaintFrame(QPainter &painter, bool filled = true)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    const QRect outline = kFrameRect.adjusted(0, 0, 1, 1);
    if (filled)
        painter.fillRect(outline, Qt::white);
    CanvasComponentPainter::Outline(painter, outline);
    painter.restore();
}

} // namespace

// The custom picture's backslashes become slashes before resolving, and its existence is left to
// LoadBackground. A theme needs a name and a program folder: folder "/app" with theme "Blue" gives
// "/app/themes/Blue/bg.jpg" once the slash is added, returned only when that file exists.
QString CScreenRenderer::BackgroundPath(const CCourseSettings &settings, const QString &programFolder)
{
    if (settings.UseCustomBackground)
        return CorvPath::ResolveNoCase(QString(settings.BgImage).replace(u'\\', u'/'));
    if (settings.Theme.isEmpty() || programFolder.isEmpty())
        return {};
    QString folder = programFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString path = CorvPath::ResolveNoCase(folder + QStringLiteral("themes/") + settings.Theme + QStringLiteral("/bg.jpg"));
    return QFileInfo(path).isFile() ? path : QString();
}

QImage CScreenRenderer::LoadBackground(const CCourseSettings &settings, const QString &programFolder)
{
    const QString path = BackgroundPath(settings, programFolder);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    CxImage picture;
    // The format follows the extension; a file that fails to load or loads invalid gives a null
    // image.
    if (!PictureFiles::Load(picture, path, GetImageFormatFromExt(path)) || !picture.IsValid())
        return {};
    return toQImage(picture);
}

void CScreenRenderer::PaintBackdrop(QPainter &painter, const Canvas &canvas)
{
    painter.fillRect(kScreenRect, ScreenColour(canvas));
    const QImage *picture = canvas.background;
    if (canvas.backgroundFlag && picture && !picture->isNull()) {
        const bool tiled = canvas.settings && canvas.settings->UseCustomBackground && canvas.settings->UseBgImgTile;
        // Copies never reach beyond the screen, nor beyond what the picture covers.
        painter.save();
        painter.setClipRect(kScreenRect);
        if (tiled) {
            // Copies start at multiples of the picture's size: a 300 x 200 picture lands at x 0,
            // 300, 600, 900 and y 0, 200, 400, twelve copies, the clip trimming the last row and
            // column.
            for (int y = 0; y < kScreenSize.height(); y += picture->height())
                for (int x = 0; x < kScreenSize.width(); x += picture->width())
                    painter.drawImage(QPoint(x, y), *picture);
        } else {
            painter.drawImage(QPoint(0, 0), *picture);
        }
        painter.restore();
    }
    if (canvas.gridFlag) {
        painter.save();
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        // Lines every 40 pixels, none on the top or left edge: horizontal at y 40 to 560, 14 of
        // them; vertical at x 40 to 1000, 25 of them.
        for (int y = kGridStep; y <= kScreenSize.height(); y += kGridStep)
            painter.drawLine(0, y, kScreenSize.width(), y);
        for (int x = kGridStep; x < kScreenSize.width(); x += kGridStep)
            painter.drawLine(x, 0, x, kScreenSize.height());
        painter.restore();
    }
}

void CScreenRenderer::PaintCanvas(QPainter &painter, const Canvas &canvas, const std::vector<CComponentBase *> &components)
{
    PaintBackdrop(painter, canvas);
    // After the backdrop, so a filled frame whites it out inside, and before the components, which
    // stay on top.
    if (canvas.frame)
        PaintFrame(painter);
    for (CComponentBase *component : components)
        CanvasComponentPainter::Paint(painter, *component);
}

void CScreenRenderer::DrawPage(QPainter &painter, const CCorvPage &page, bool frame)
{
    painter.fillRect(kScreenRect, Qt::white);
    if (frame)
        PaintFrame(painter);
    for (const auto &component : page.GetComponentList())
        CanvasComponentPainter::Paint(painter, *component);
}

void CScreenRenderer::DrawPage(QPainter &painter, const CCorvPage &page, bool frame, const Canvas &backdrop)
{
    // A copy, so the caller's grid setting is untouched while the grid stays out of the picture.
    Canvas under = backdrop;
    under.gridFlag = false;
    PaintBackdrop(painter, under);
    if (frame)
        PaintFrame(painter, false);
    for (const auto &component : page.GetComponentList())
        CanvasComponentPainter::Paint(painter, *component);
}

bool CScreenRenderer::CanRenderOffThread(const CCorvPage &page)
{
    // An empty page passes; one component of a kind not paintable off the window thread fails the
    // page.
    for (const auto &component : page.GetComponentList())
        if (!CanvasComponentPainter::PaintsOffThread(component->GetType()))
            return false;
    return true;
}

QImage CScreenRenderer::DrawnAt(QSize size, const std::function<void(QPainter &)> &paint)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const CanvasComponentPainter::TextScratch scratch;
    QPainter painter(&image);
    // Only the exact screen size is drawn unscaled, and proportions need not hold: for 100 x 70, x
    // scales by 100/1008, about 0.099, and y by 70/560, 0.125.
    if (size != kScreenSize) {
        // The screen's coordinates scaled into the picture: a thumbnail costs what its own pixels cost.
        // Edges and thin lines are antialiased, so that a line covers the share of a thumbnail pixel it
        // covers on the screen, and pictures are sampled smoothly, as a stretch of the whole screen does.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(double(size.width()) / kScreenSize.width(), double(size.height()) / kScreenSize.height());
    }
    paint(painter);
    return image;
}

QImage CScreenRenderer::Render(const CCorvessaDoc & /*doc*/, const CCorvPage &page, QSize size)
{
    // The document is unused; only the 100 x 70 size gets the frame.
    return DrawnAt(size, [&](QPainter &painter) { DrawPage(painter, page, size == kSmallThumbnail); });
}

QImage CScreenRenderer::Render(const CCorvPage &page, QSize size, const Canvas &backdrop)
{
    return DrawnAt(size, [&](QPainter &painter) { DrawPage(painter, page, size == kSmallThumbnail, backdrop); });
}

QImage CScreenRenderer::RenderSmallThumbnail(const CCorvPage &page)
{
    return DrawnAt(kSmallThumbnail, [&](QPainter &painter) { DrawPage(painter, page, true); });
}

QImage CScreenRenderer::RenderLargeThumbnail(const CCorvPage &page)
{
    return DrawnAt(kLargeThumbnail, [&](QPainter &painter) { DrawPage(painter, page, false); });
}

QImage CScreenRenderer::RenderCanvas(const Canvas &canvas, const std::vector<CComponentBase *> &components, QSize size)
{
    return DrawnAt(size, [&](QPainter &painter) { PaintCanvas(painter, canvas, components); });
}
