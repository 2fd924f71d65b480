/*
 * Builds the picture and Flash-video pieces of a screen file. For a picture, KenBurnsGeometryOf
 * works out every position of its pan-and-zoom effect once from the marquee, the editor's scale
 * and the component's bounds. AppendImageHtml then writes a container div, an optional link anchor
 * and an img element placed where the animation starts. AddKenBurnsScript writes the matching
 * kvx.KB start-up entry, which carries where the animation ends. Both call KenBurnsGeometryOf on
 * their own, so the markup and the entry agree only while the image is unchanged between the two
 * calls. MediaToHtml takes the video player's markup from the component and copies its video and
 * still into content/media.
 */
#include "publish/ScreenPanels.h"

#include "document/CorvessaDoc.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentImage.h"
#include "model/CorvPage.h"
#include "model/PlaceholderTemplate.h"
#include "platform/Escape.h"
#include "platform/PathUtil.h"
#include "publish/PublishContext.h"
#include "publish/OutputCopier.h"
#include "publish/PublishText.h"
#include "publish/ScreenScriptEntries.h"
#include "publish/Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace CorvScreenPanels {

namespace {

// A marker's reference point lies this far right of and below its top-left corner.
constexpr int kMarkerReference = 14;

// Truncated toward zero, as every derived value is; false for a value no int can hold (an infinite zoom
// from an empty marquee, or sizes from a damaged file), which would make the conversion undefined.
bool ToInt(float value, int &out)
{
    // 2147483648.0f is exactly 2^31, so every float strictly inside these bounds truncates to a
    // value an int can hold.
    if (!std::isfinite(value) || value <= -2147483648.0f || value >= 2147483648.0f)
        return false;
    // Truncation toward zero: 12.9 gives 12 and -3.7 gives -3.
    out = int(value);
    return true;
}

// "%g" in the C locale; a value that is not a number is written as 0, so the entry stays a script.
QString G(float value)
{
    char text[32];
    // Precision 6 in general format, as %g gives it: 1.5 gives "1.5" and 1e7 gives "1e+07". 32
    // characters hold any such double, and the length comes from result.ptr because to_chars
    // writes no terminator.
    const auto result = std::to_chars(std::begin(text), std::end(text), std::isfinite(value) ? double(value) : 0.0,
                                      std::chars_format::general, 6);
    return QString::fromLatin1(text, result.ptr - text);
}

// Only exactly 1 counts as set; 2 or -1 give "false".
QString Flag(int value) { return value == 1 ? QStringLiteral("true") : QStringLiteral("false"); }

bool UsesMarquee(int effect)
{
    // Relies on the marquee effects forming one contiguous run of the enumeration, from zoom-in to
    // grow.
    return effect >= CComponentImage::effectZoomIn && effect <= CComponentImage::effectGrow;
}

// The panning modes: dragged by the learner, scrolled with scroll bars, or along the markers.
enum PanMode { panDrag = 0, panScroll = 1, panAutomated = 2 };

int PanModeOf(const CComponentImage &image)
{
    // Any other stored mode, including an out-of-range one, is treated as drag.
    return image.m_panningMode == panScroll || image.m_panningMode == panAutomated ? image.m_panningMode : panDrag;
}

// Works out every value of the geometry; false when one of them cannot be had.
bool Derive(const CComponentImage &image, KenBurnsGeometry &g)
{
    const CRect &m = image.GetStartRect();
    const float s = g.scale;
    // The differences are taken in int64_t so that extreme stored corners cannot overflow int.
    // Example: marquee (100,50)-(300,200) at scale 2 gives wz 400 and hz 300.
    const float wz = float(int64_t(m.right) - m.left) * s;
    const float hz = float(int64_t(m.bottom) - m.top) * s;
    // The centre is halved in integers before scaling, so an odd sum loses its half: (100+300)/2
    // is 200, and (50+200)/2 is 125.
    const float cx = float((int64_t(m.left) + m.right) / 2);
    const float cy = float((int64_t(m.top) + m.bottom) / 2);
    // The negated comparison also rejects NaN. A zero or negative width means an empty or inverted
    // marquee, and a scale of 0 gives a width of 0. The height is only checked for being finite.
    if (!(wz > 0.0f) || !std::isfinite(wz) || !std::isfinite(hz))
        return false;
    // Continuing the example with a container of 800x600: r = 800/400 = 2, so the zoomed picture
    // is 1600x1200, OX = -|400 - 2*400| = -400 and OY = -|300 - 2*250| = -200.
    g.zoom = float(g.width) / wz;
    const float r = g.zoom;
    bool ok = ToInt(float(g.width) * r, g.zoomedWidth) && ToInt(float(g.height) * r, g.zoomedHeight);
    // g.width / 2 is integer division, so a width of 801 gives 400. The fabs keeps the offset at
    // zero or below.
    ok = ok && ToInt(-std::fabs(float(g.width / 2) - r * (cx * s)), g.offsetX);
    ok = ok && ToInt(-std::fabs(float(g.height / 2) - r * (cy * s)), g.offsetY);
    ok = ok && ToInt(float(m.left) * s, g.marqueeLeft) && ToInt(float(m.top) * s, g.marqueeTop);
    ok = ok && ToInt(wz, g.marqueeWidth) && ToInt(hz, g.marqueeHeight);
    ok = ok && ToInt(cx * s, g.centreX) && ToInt(cy * s, g.centreY);
    // In the example, the pan starts at 2*200 = 400 and 2*100 = 200.
    ok = ok && ToInt(r * (float(m.left) * s), g.panX) && ToInt(r * (float(m.top) * s), g.panY);
    // Only an automated pan needs the marker path; every other case returns here with the result
    // of the conversions.
    if (!ok || g.effect != CComponentImage::effectPan || PanModeOf(image) != panAutomated)
        return ok;
    // A damaged file may count more markers than there are.
    const int count = std::clamp(image.m_markerCount, 0, CComponentImage::kMaxMarkers);
    // The clamp keeps the index inside m_markers, even for a negative count.
    for (int k = 0; k < count; ++k) {
        const CRect &marker = image.m_markers[size_t(k)];
        QPoint point;
        int x = 0, y = 0;
        // Example: a marker at left 30 with scale 2 and zoom 2 gives (30+14)*2*2 = 176. A point
        // that overflows fails the whole derivation.
        if (!ToInt(float(int64_t(marker.left) + kMarkerReference) * s * r, x) ||
            !ToInt(float(int64_t(marker.top) + kMarkerReference) * s * r, y))
            return false;
        point.setX(x);
        point.setY(y);
        g.path.append(point);
    }
    return true;
}

// The picture's src: its file name, lower-cased as the copy into "images" names it, encoded for a URL.
QString PictureSource(const CComponentImage &image)
{
    return QStringLiteral("images/") + CorvEscape::UrlPathSegment(CorvPath::FileName(image.GetImageFile()).toLower());
}

void AppendContainer(CUtf8Text &out, const KenBurnsGeometry &g, int number, const CRect &b, int panMode)
{
    // Opens a script string literal that is closed at the end of AppendImageHtml. The id
    // kb<number> matches the 'container' value of the start-up entry.
    out += "\"<div id='kb";
    out.AppendDecimal(number);
    out += "' style='";
    // An animated picture stays inside its container; a picture panned with scroll bars scrolls in it.
    if (g.effect == CComponentImage::effectPan && panMode == panScroll)
        out += "overflow:auto; ";
    else if (g.effect != CComponentImage::effectNone)
        out += "overflow:hidden; ";
    out += "position:absolute; ";
    // The container stands at the component's own place, sized by the width and height kept in the
    // geometry.
    out.AppendBoxPlace(b.left, b.top, g.width, g.height);
    out += "'>";
}

// The image element in the place where its animation starts.
void AppendImage(CUtf8Text &out, const KenBurnsGeometry &g, int number, const CComponentImage &image, int panMode)
{
    // The id kb<number>img matches the 'src' value of the start-up entry.
    out += "<img id='kb";
    out.AppendDecimal(number);
    out += "img'";
    if (g.effect == CComponentImage::effectFadeIn)
        out += " class='fadein'";
    else if (g.effect == CComponentImage::effectFadeOut)
        out += " class='fadeout'";
    out += " src='";
    out += CPlaceholderTemplate::AttributeValue(PictureSource(image));
    out += "' alt='";
    out += CPlaceholderTemplate::AttributeValue(image.GetAltText());
    out += "' title='";
    out += CPlaceholderTemplate::AttributeValue(image.GetTitleText());
    out += "' style='position:absolute; ";
    // The helper also closes the style and the tag, so each case below must either call it once or
    // close them itself, as the default case does.
    const auto placed = [&](int left, int top, int width, int height, bool margin) {
        out.AppendBoxPlace(left, top, width, height);
        if (margin)
            out += " margin:0;";
        out += "'>";
    };
    // Each effect starts at one end of its motion, and the entry carries the other end: zoom in
    // starts at the container's size (the entry has the zoomed size and centre), zoom out starts
    // zoomed at (OX, OY), and grow starts on the marquee.
    switch (g.effect) {
    case CComponentImage::effectZoomIn: placed(0, 0, g.width, g.height, true); break;
    case CComponentImage::effectZoomOut: placed(g.offsetX, g.offsetY, g.zoomedWidth, g.zoomedHeight, true); break;
    case CComponentImage::effectPan:
        if (panMode == panAutomated)
            placed(g.offsetX, g.offsetY, g.zoomedWidth, g.zoomedHeight, true);
        else
            placed(0, 0, g.zoomedWidth, g.zoomedHeight, true);
        break;
    case CComponentImage::effectShrink: placed(0, 0, g.width, g.height, true); break;
    case CComponentImage::effectGrow: placed(g.marqueeLeft, g.marqueeTop, g.marqueeWidth, g.marqueeHeight, true); break;
    case CComponentImage::effectFadeIn:
    case CComponentImage::effectFadeOut: placed(0, 0, g.width, g.height, false); break;
    // No effect, or an effect reset to none: the picture fills its container.
    default: out += "left:0px; top:0px; width:100%; height:100%; margin:0;'>"; break;
    }
}

// The anchor of a linked picture; "" when it has none or its screen is gone.
QString Anchor(const CPublishContext &context, const CComponentImage &image)
{
    // An empty anchor also makes AppendImageHtml leave out the closing </a>.
    if (!image.IsLinked())
        return QString();
    const CURLLink &link = image.GetLink();
    if (link.IsScreenLink()) {
        // A container holds no screen of its own: the link shows the first screen it holds.
        const CCorvPage *target = context.LinkedScreen(context.GetDocument().FindScreenByNumber(link.GetTargetScreen()));
        if (!target)
            return QString();
        // The C++ literal \\\" writes \" into the output, because the markup sits inside a
        // double-quoted script string; for example kvx.gotoNewPage(\"<id>\").
        const QString id = ContentsHandlerArgument(target->GetPublishId());
        if (link.GetPopup())
            return QStringLiteral("<a href='#' data-kvx-click='kvx.popup(\\\"") + id +
                   QStringLiteral("\\\",%1,%2)'>").arg(link.GetPopupWidth()).arg(link.GetPopupHeight());
        return QStringLiteral("<a href='#' data-kvx-click='kvx.gotoNewPage(\\\"") + id + QStringLiteral("\\\")'>");
    }
    if (link.IsScript())
        return ScriptLinkAnchor(link.GetUrl());
    // An external address opens in a new window or tab.
    return QStringLiteral("<a href='") + CPlaceholderTemplate::AttributeValue(link.GetUrl()) +
           QStringLiteral("' target='_blank'>");
}

QString PanPath(const KenBurnsGeometry &g, const CComponentImage &image)
{
    QStringList legs;
    // Each leg is [x,y,time], and the wait comes only between legs. Two markers give
    // "[176,120,2],0.5,[300,200,2]", and no markers give "", so 'seq' becomes [].
    for (qsizetype k = 0; k < g.path.size(); ++k) {
        QString leg =
            QStringLiteral("[%1,%2,%3]").arg(g.path[k].x()).arg(g.path[k].y()).arg(G(image.m_timeToEachMarker));
        if (k + 1 < g.path.size())
            leg += u',' + G(image.m_waitAtEachMarker);
        legs.append(leg);
    }
    return legs.join(u',');
}

QString KenBurnsEntry(const KenBurnsGeometry &g, const CComponentImage &image, int number)
{
    const QString container = QStringLiteral("kb%1").arg(number);
    const QString source = container + QStringLiteral("img");
    // Shared by the size and fade entries; 'bounce' and 'oe' are always fixed at 0 and null.
    const QString timing = QStringLiteral("'seconds':%1, 'accelType':%2, 'bounce':0, 'oe':null, 'click':%3")
                               .arg(G(image.m_timeToComplete))
                               .arg(image.m_acceleration)
                               .arg(Flag(image.m_clickStart));
    const QString delay = G(image.m_waitBeforeStart);
    // The first argument is the kind of KB motion: size, move or fade.
    const QString head = QStringLiteral("\"kvx.KB('%1', {'container':'%2','src':'%3',");
    switch (g.effect) {
    case CComponentImage::effectZoomIn:
        return head.arg(QStringLiteral("size"), container, source) +
               QStringLiteral("'type':'zoom in','w':%1,'h':%2,'cx':%3, 'cy':%4,%5, 'delay':%6});\"")
                   .arg(g.zoomedWidth)
                   .arg(g.zoomedHeight)
                   .arg(g.centreX)
                   .arg(g.centreY)
                   .arg(timing, delay);
    case CComponentImage::effectZoomOut:
        return head.arg(QStringLiteral("size"), container, source) +
               QStringLiteral(" 'type':'zoom out','w':%1,'h':%2, %3,'delay':%4});\"")
                   .arg(g.width)
                   .arg(g.height)
                   .arg(timing, delay);
    case CComponentImage::effectPan:
        if (PanModeOf(image) == panAutomated)
            return head.arg(QStringLiteral("move"), container, source) +
                   QStringLiteral(
                       "'type':'pan', 'seq':[%1], 'accelType':%2, 'bounce':0, 'oe':null, 'click':%3,'delay':%4});\"")
                       .arg(PanPath(g, image))
                       .arg(image.m_acceleration)
                       .arg(Flag(image.m_clickStart), delay);
        // A drag or scroll pan carries only its start point and no timing.
        return QStringLiteral("\"kvx.KB('%1', {'container': '%2', 'src': '%3', 'x': %4, 'y': %5});\"")
            .arg(PanModeOf(image) == panScroll ? QStringLiteral("scroll") : QStringLiteral("usermove"), container,
                 source)
            .arg(g.panX)
            .arg(g.panY);
    case CComponentImage::effectShrink:
        return head.arg(QStringLiteral("size"), container, source) +
               QStringLiteral("'type':'shrink','w':%1,'h':%2, 'lt':%3, 'tp':%4,%5,'delay':%6});\"")
                   .arg(g.marqueeWidth)
                   .arg(g.marqueeHeight)
                   .arg(g.marqueeLeft)
                   .arg(g.marqueeTop)
                   .arg(timing, delay);
    case CComponentImage::effectGrow:
        return head.arg(QStringLiteral("size"), container, source) +
               QStringLiteral("'type':'grow','w':%1,'h':%2, %3,'delay':%4});\"")
                   .arg(g.width)
                   .arg(g.height)
                   .arg(timing, delay);
    case CComponentImage::effectFadeIn:
    case CComponentImage::effectFadeOut: {
        const QString type =
            g.effect == CComponentImage::effectFadeIn ? QStringLiteral("fade in") : QStringLiteral("fade out");
        return head.arg(QStringLiteral("fade"), container, source) +
               QStringLiteral("'type':'%1', %2,'delay':%3});\"").arg(type, timing, delay);
    }
    // No effect (including one reset by KenBurnsGeometryOf) gives an empty entry, which
    // AddKenBurnsScript leaves out of the list.
    default: return QString();
    }
}

} // namespace

KenBurnsGeometry KenBurnsGeometryOf(const CComponentImage &image)
{
    KenBurnsGeometry g;
    g.width = image.GetBounds().Width();
    g.height = image.GetBounds().Height();
    g.scale = image.m_scale;
    g.effect = image.GetAnimationEffect();
    // A stored effect outside the known range is published as none.
    if (g.effect < CComponentImage::effectNone || g.effect > CComponentImage::effectFadeOut)
        g.effect = CComponentImage::effectNone;
    // An effect that needs the marquee is published without animation when the marquee gives no zoom.
    const bool derived = Derive(image, g);
    // Failure is ignored for fade and no effect, which do not use the marquee. The reset keeps the
    // container's size and scale, so the container is still placed correctly.
    if (UsesMarquee(g.effect) && !derived) {
        const int width = g.width;
        const int height = g.height;
        g = KenBurnsGeometry();
        g.width = width;
        g.height = height;
        g.scale = image.m_scale;
    }
    return g;
}

bool HasPictureFile(const CComponentBase &component)
{
    // Any component that is not a picture gives false.
    const auto *image = dynamic_cast<const CComponentImage *>(&component);
    return image && !image->GetImageFile().isEmpty();
}

bool AppendImageHtml(const CPublishContext &context, CComponentBase &component, int number, CUtf8Text &out)
{
    const auto *image = dynamic_cast<const CComponentImage *>(&component);
    if (!image)
        return false;
    // Geometry is derived here and again in AddKenBurnsScript from the same image.
    const KenBurnsGeometry g = KenBurnsGeometryOf(*image);
    const QString anchor = Anchor(context, *image);
    const int panMode = PanModeOf(*image);
    AppendContainer(out, g, number, image->GetBounds(), panMode);
    out += anchor;
    AppendImage(out, g, number, *image, panMode);
    if (!anchor.isEmpty())
        out += "</a>";
    // Closes the container and the script string literal opened in AppendContainer.
    out += "</div>\"";
    return true;
}

bool ImageToHtml(const CPublishContext &context, CComponentBase &component, int number, QString &piece)
{
    CUtf8Text out;
    const bool made = AppendImageHtml(context, component, number, out);
    // The piece is set even on failure; it is then empty.
    piece = out.ToString();
    return made;
}

void AddKenBurnsScript(CUtf8Text &list, const CComponentBase &component, int number)
{
    const auto *image = dynamic_cast<const CComponentImage *>(&component);
    if (!image)
        return;
    // Most pictures have no effect, and so no entry; a picture without a file has no image to move.
    if (image->GetAnimationEffect() == CComponentImage::effectNone || image->GetImageFile().isEmpty())
        return;
    const QString entry = KenBurnsEntry(KenBurnsGeometryOf(*image), *image, number);
    if (!entry.isEmpty())
        CorvScreenEntries::Append(list, entry);
}

bool MediaToHtml(const CPublishContext &context, CComponentBase &component, QString &piece)
{
    // Cleared first, so a component that is not a video leaves the piece empty.
    piece.clear();
    const auto *video = dynamic_cast<const CComponentFlashVideo *>(&component);
    if (!video)
        return false;
    // A markup failure is reported to the context but does not stop the copying, and the component
    // still counts as a video.
    if (const CResult<QString> built = video->BuildPublishHtml(context.GetDocument().GetContext()))
        piece = *built;
    else
        context.AddError(built.Error());
    // The player finds its video and still beside the screens' media; a copy that fails is passed over.
    COutputCopier copier(context.GetTargetFolder());
    for (const QString &path : {video->GetFilePath(), video->m_stillImagePath}) {
        // A path whose safe bare name comes out empty is skipped, as is an empty path.
        const QString name = CorvPath::SafeBareName(CorvPath::FileName(path));
        if (!path.isEmpty() && !name.isEmpty())
            copier.CopyFile(CorvPath::ResolveNoCase(CorvPath::ToSlashes(path)),
                            QStringLiteral("content/media/") + name);
    }
    return true;
}

} // namespace CorvScreenPanels
