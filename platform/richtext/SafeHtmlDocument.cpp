#include "platform/richtext/SafeHtmlDocument.h"

#include "platform/richtext/FontFallback.h"
#include "platform/richtext/HtmlNesting.h"

#include <QFont>

CSafeHtmlDocument::CSafeHtmlDocument(QObject *parent) : QTextDocument(parent)
{
    QFont font;
    FontFallback::Apply(font, QStringLiteral("Arial"));
    font.setPixelSize(kDefaultPixelSize);
    setDefaultFont(font);
    setDocumentMargin(kMargin);
}

bool CSafeHtmlDocument::SetShownHtml(const QString &html)
{
    const HtmlNesting::Bounded shown = HtmlNesting::Bound(html);
    setHtml(shown.html);
    return shown.flattened;
}

QVariant CSafeHtmlDocument::loadResource(int, const QUrl &)
{
    // Never the base class: it would read local files and decode data addresses the HTML names.
    ++m_refused;
    return {};
}
