#include "platform/richtext/SafeHtmlDocument.h"

#include "platform/richtext/FontFallback.h"
#include "platform/richtext/HtmlNesting.h"
#include "platform/richtext/LeanHtml.h"
#include "platform/richtext/ShownFloats.h"
#include "platform/richtext/ShownSizes.h"

#include <QFont>
#include <QImage>

CSafeHtmlDocument::CSafeHtmlDocument(QObject *parent) : QTextDocument(parent)
{
    QFont font;
    FontFallback::Apply(font, QStringLiteral("Arial"));
    font.setPixelSize(kDefaultPixelSize);
    setDefaultFont(font);
    setDocumentMargin(kMargin);
}

HtmlNesting::Bounded CSafeHtmlDocument::SetShownHtml(const QString &html)
{
    // HTML the layout wrote (the box, before it wrote lean) is read as lean: the same text, read in less time.
    HtmlNesting::Bounded shown = HtmlNesting::Bound(LeanHtml::FromLayout(html, ReaderBody()));
    const bool undo = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    // A layout lays out nothing while the page has no size: it sees the HTML only once its sizes are made
    // ones it honours, and lays it out once.
    const QSizeF page = pageSize();
    setPageSize(QSizeF(0, 0));
    setHtml(shown.html);
    // Only what it tells is kept: the document holds the HTML.
    shown.html.clear();
    // The floats are placed out of what is left of the budget of the layout's work.
    shown.floatsInFlow = ShownFloats::Limit(*this, HtmlNesting::kShownCost - shown.cost);
    shown.sizesShrunk = ShownSizes::Limit(*this, kNarrowest);
    shown.formatsUnkept = LeanHtml::Unkept(*this);
    shown.flattened =
        shown.flattened || shown.sizesShrunk > 0 || shown.floatsInFlow > 0 || shown.formatsUnkept > 0;
    setPageSize(page);
    setUndoRedoEnabled(undo);
    return shown;
}

QString CSafeHtmlDocument::ReaderBody() const
{
    // What the layout writes for the body of an empty document of this one's font: a document of it reads so.
    QTextDocument empty;
    empty.setDefaultFont(defaultFont());
    return LeanHtml::BodyStyle(empty.toHtml());
}

QString CSafeHtmlDocument::WrittenHtml() const { return LeanHtml::FromDocument(*this, ReaderBody()); }

QVariant CSafeHtmlDocument::loadResource(int type, const QUrl &)
{
    // Never the base class: it would read local files and decode data addresses the HTML names.
    ++m_refused;
    if (type != QTextDocument::ImageResource)
        return {};
    // A picture shows as the layout's own placeholder; given here, it is decoded once rather than at every
    // picture each time the layout measures or draws it.
    static const QImage placeholder(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    return placeholder;
}
