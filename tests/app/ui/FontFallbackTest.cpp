#include "ShownCanvas.h"
#include "editor/CanvasComponentPainter.h"
#include "platform/richtext/CharFormat.h"
#include "platform/richtext/RichTextLayout.h"
#include "publish/RunToHtmlSpan.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

CCharFormat FormatIn(const QString &face)
{
    CCharFormat format;
    format.face = face;
    format.height = 280;
    format.mask = CFM_FACE | CFM_SIZE;
    return format;
}

// The families of a run's published style, best first.
QStringList PublishedFamilies(const CCharFormat &format, const CCorvessaDoc &doc)
{
    QString span;
    RunToHtmlSpan(span, QStringLiteral("Words"), format, CRunLink(), CBodyFont::FromDocument(doc), doc);
    const QRegularExpressionMatch css = QRegularExpression(QStringLiteral("font-family:([^;]*);")).match(span);
    EXPECT_TRUE(css.hasMatch()) << span.toStdString();
    return css.captured(1).split(QStringLiteral(", "));
}

// Guards faces the machine lacks: the canvas (and the layout that measures overflow) and the published page
// name the same families for them, best first, so both fall back to the same substitute and lines break
// alike; the face itself is written as the author chose it.
TEST(FontFallback, TheCanvasAndThePublishedPageNameTheSameFamilies)
{
    ShownCanvas shown;
    const struct {
        const char *face;
        QFont::StyleHint hint;
    } cases[] = {{"Calibri", QFont::SansSerif}, {"Cambria", QFont::Serif}, {"Consolas", QFont::Monospace},
                 {"A Face Of Its Own", QFont::SansSerif}};
    for (const auto &c : cases) {
        const QString face = QString::fromLatin1(c.face);
        SCOPED_TRACE(c.face);
        ASSERT_FALSE(QFontDatabase::hasFamily(face));
        const CCharFormat format = FormatIn(face);
        QStringList published = PublishedFamilies(format, *shown.doc);
        ASSERT_GE(published.size(), 2);
        EXPECT_EQ(published.first(), face);
        const QString generic = published.takeLast();
        EXPECT_EQ(generic, c.hint == QFont::Serif       ? QStringLiteral("serif")
                           : c.hint == QFont::Monospace ? QStringLiteral("monospace")
                                                        : QStringLiteral("sans-serif"));

        for (const QFont &shownFont : {CanvasComponentPainter::FontOf(format), CRichTextLayout::FontFor(format)}) {
            EXPECT_EQ(shownFont.families(), published);
            EXPECT_EQ(shownFont.styleHint(), c.hint);
        }
    }
}

// Guards the generic family of faces the fallback list does not know: a serif face installed here was
// published with a sans-serif fallback, so a browser without it showed another kind of type than the canvas.
// The kind is that of the font the canvas shows (serif, sans-serif, monospace).
TEST(FontFallback, AnInstalledFaceFallsBackToItsOwnKind)
{
    ShownCanvas shown;
    const struct {
        const char *face;
        const char *generic;
        QFont::StyleHint hint;
    } cases[] = {{"Liberation Serif", "serif", QFont::Serif},
                 {"Liberation Mono", "monospace", QFont::Monospace},
                 {"Liberation Sans Narrow", "sans-serif", QFont::SansSerif},
                 {"DejaVu Serif", "serif", QFont::Serif},
                 {"DejaVu Sans Mono", "monospace", QFont::Monospace}};
    int checked = 0;
    for (const auto &c : cases) {
        const QString face = QString::fromLatin1(c.face);
        if (!QFontDatabase::hasFamily(face))
            continue; // the DejaVu faces come with the font system, not with the test's own packages
        SCOPED_TRACE(c.face);
        ++checked;
        const CCharFormat format = FormatIn(face);
        EXPECT_EQ(PublishedFamilies(format, *shown.doc), (QStringList{face, QString::fromLatin1(c.generic)}));
        const QFont canvasFont = CanvasComponentPainter::FontOf(format);
        EXPECT_EQ(canvasFont.styleHint(), c.hint);
        EXPECT_EQ(QFontInfo(canvasFont).family(), face) << "the canvas shows the face itself";
    }
    EXPECT_GE(checked, 3);
}

} // namespace
