#include "publish/RunToHtmlSpan.h"

#include "platform/richtext/FontFallback.h"

#include "document/CorvessaDoc.h"
#include "model/CorvPage.h"
#include "model/PlaceholderTemplate.h"
#include "platform/Escape.h"
#include "platform/richtext/RichText.h"
#include "publish/PublishText.h"
#include "publish/Utf8Text.h"

namespace {

// How a run is written: bare body text, the heading style of the course, or with its own format.
enum class RunKind { Plain, Heading, Styled };

RunKind Classify(const CCharFormat &format, const CBodyFont &body)
{
    // The face is compared last: the cheaper tests settle most runs. Case folding keeps every character
    // in its plane, so faces of different lengths never match.
    const bool inBodyStyle = ShownColour(format) == body.colour && format.offset == 0 && !format.Has(CFE_ITALIC)
                             && !format.Has(CFE_UNDERLINE) && !format.Has(CFE_STRIKEOUT)
                             && format.face.size() == body.face.size()
                             && (format.face == body.face || format.face.compare(body.face, Qt::CaseInsensitive) == 0);
    const int points = format.height / 20;
    if (inBodyStyle && !format.Has(CFE_BOLD) && points == body.points)
        return RunKind::Plain;
    if (inBodyStyle && format.Has(CFE_BOLD) && points == body.points + 2)
        return RunKind::Heading;
    return RunKind::Styled;
}

QString ScreenLinkAnchor(const CRunLink &link, const CCorvessaDoc &document)
{
    if (link.target.isEmpty())
        return QString();
    // Glossary screens have publish ids "9000_n": their links open the term, not a screen.
    if (link.target.startsWith(QLatin1String("9000"))) {
        const CCorvPage *entry = document.FindGlossaryScreenByPublishId(link.target);
        if (!entry)
            return QString();
        // The term as the glossary list names it: line ends, which an imported term keeps, are not part of it.
        QString term = entry->GetTitle();
        term.remove(u'\r');
        term.remove(u'\n');
        term.remove(CRichText::kLineBreak);
        return QStringLiteral("<a href='#' class='glossaryLink' data-kvx-click='kvx.glossary(\\\"") +
               ContentsHandlerArgument(term) + QStringLiteral("\\\")'>");
    }
    if (link.isPopup)
        return QStringLiteral("<a href='#' data-kvx-click='kvx.popup(\\\"") + ContentsHandlerArgument(link.target) +
               QStringLiteral("\\\",%1,%2)'>").arg(link.popupWidth).arg(link.popupHeight);
    return QStringLiteral("<a href='#' data-kvx-click='kvx.gotoNewPage(\\\"") + ContentsHandlerArgument(link.target) +
           QStringLiteral("\\\")'>");
}

// The opening anchor of the run's link; "" when the run opens none.
QString Anchor(const CRunLink &link, const CCorvessaDoc &document)
{
    if (!link.isLink)
        return QString();
    if (link.isScreenLink)
        return ScreenLinkAnchor(link, document);
    if (link.isScript)
        return ScriptLinkAnchor(link.target);
    if (link.target.isEmpty())
        return QString();
    // "_blank;" names a window of that name, in which the run-time opens every web link.
    return QStringLiteral("<a href='") + CPlaceholderTemplate::AttributeValue(link.target) + QStringLiteral("' target='_blank;'>");
}

void AppendDecoration(CUtf8Text &out, const CCharFormat &format)
{
    const bool underline = format.Has(CFE_UNDERLINE);
    const bool strikeout = format.Has(CFE_STRIKEOUT);
    if (underline && strikeout)
        out += "text-decoration:line-through underline;";
    else if (underline)
        out += "text-decoration:underline;";
    else if (strikeout)
        out += "text-decoration:line-through;";
}

void AppendStyledSpan(CUtf8Text &out, const CCharFormat &format, bool inLink)
{
    out += "<span style='font-size: ";
    out.AppendDecimal(format.height / 20);
    out += "pt; font-family:";
    // The face with its fallback families. A text keeps to a few faces: the last one's value is kept, per
    // thread, as screens are written on several.
    thread_local QString lastFace;
    thread_local QByteArray lastValue;
    if (lastValue.isNull() || format.face != lastFace) {
        lastFace = format.face;
        CUtf8Text value;
        value += CPlaceholderTemplate::AttributeValue(FontFallback::CssFamilies(format.face));
        lastValue = value.Bytes().toByteArray();
    }
    out.AppendUtf8(lastValue);
    out += "; ";
    // Inside a link the link style of the course gives the colour.
    if (!inLink) {
        out += "color: ";
        out.AppendHtmlColour(ShownColour(format));
        out += "; ";
    }
    if (format.Has(CFE_BOLD))
        out += "font-weight:bold; ";
    if (format.Has(CFE_ITALIC))
        out += "font-style:italic; ";
    // Raised or lowered text keeps its size and moves by its offset (twips: a twentieth of a point), as the
    // editor shows it, so that lines break at the same words.
    if (format.offset != 0) {
        out += "vertical-align:";
        out += QString::number(format.offset / 20.0);
        out += "pt; ";
    }
    AppendDecoration(out, format);
    out += "'>";
}

} // namespace

CBodyFont CBodyFont::FromDocument(const CCorvessaDoc &document)
{
    CBodyFont body;
    body.face = document.Settings().FontName[0];
    body.points = document.Settings().FontSizePoints[0].trimmed().toInt();
    body.colour = document.Settings().FontColor[0];
    return body;
}

uint32_t ShownColour(const CCharFormat &format)
{
    return (format.effects & CFE_AUTOCOLOR) ? 0 : (format.colour & 0xFFFFFF);
}

QString HtmlColour(uint32_t colour)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char16_t text[7] = {u'#',
                              char16_t(kDigits[(colour >> 4) & 0xF]),
                              char16_t(kDigits[colour & 0xF]),
                              char16_t(kDigits[(colour >> 12) & 0xF]),
                              char16_t(kDigits[(colour >> 8) & 0xF]),
                              char16_t(kDigits[(colour >> 20) & 0xF]),
                              char16_t(kDigits[(colour >> 16) & 0xF])};
    return QString(reinterpret_cast<const QChar *>(text), 7);
}

CRunSpanEnds OpenRunSpan(CUtf8Text &out, const CCharFormat &format, const CRunLink &link, const CBodyFont &body,
                         const CCorvessaDoc &document)
{
    CRunSpanEnds ends;
    if (link.isLink) {
        const QString anchor = Anchor(link, document);
        out += anchor;
        ends.anchor = !anchor.isEmpty();
    }
    const RunKind kind = Classify(format, body);
    if (kind == RunKind::Heading)
        out += "<span style='font-size:1.2em; font-weight:bold;'>";
    else if (kind == RunKind::Styled)
        AppendStyledSpan(out, format, link.isLink != 0);
    ends.span = kind != RunKind::Plain;
    return ends;
}

void CloseRunSpan(CUtf8Text &out, CRunSpanEnds ends)
{
    if (ends.span)
        out += "</span>";
    // Only an anchor that was opened is closed: a link to a screen that is gone leaves no stray "</a>".
    if (ends.anchor)
        out += "</a>";
}

void RunToHtmlSpan(CUtf8Text &out, const QString &text, const CCharFormat &format, const CRunLink &link,
                   const CBodyFont &body, const CCorvessaDoc &document)
{
    if (text.isEmpty())
        return;
    const CRunSpanEnds ends = OpenRunSpan(out, format, link, body, document);
    out += CorvEscape::ScriptLiteral(text);
    CloseRunSpan(out, ends);
}

void RunToHtmlSpan(QString &out, const QString &text, const CCharFormat &format, const CRunLink &link,
                   const CBodyFont &body, const CCorvessaDoc &document)
{
    CUtf8Text run;
    RunToHtmlSpan(run, text, format, link, body, document);
    out += run.ToString();
}
