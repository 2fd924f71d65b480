#include "platform/richtext/SafeHtmlDocument.h"

#include "platform/richtext/FontFallback.h"

#include <QFont>

CSafeHtmlDocument::CSafeHtmlDocument(QObject *parent) : QTextDocument(parent)
{
    QFont font;
    FontFallback::Apply(font, QStringLiteral("Arial"));
    font.setPixelSize(kDefaultPixelSize);
    setDefaultFont(font);
    setDocumentMargin(kMargin);
}

QVariant CSafeHtmlDocument::loadResource(int, const QUrl &)
{
    // Never the base class: it would read local files and decode data addresses the HTML names.
    ++m_refused;
    return {};
}
