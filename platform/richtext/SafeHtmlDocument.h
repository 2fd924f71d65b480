#pragma once

#include "platform/richtext/HtmlNesting.h"

#include <QTextDocument>

// An HTML document that is only shown: the HTML of an HTML text box comes from a project file, which may
// have been made anywhere, so nothing it names is ever fetched. Pictures, style sheets and whatever else
// it refers to (local files, data and remote addresses alike) load as nothing (a picture as a placeholder),
// and scripts are not run (the text layout has no script engine). Markup nested deeper than the layout reads
// in time is shown flattened, and HTML that would take the layout longer than it may is shown up to there
// (HtmlNesting); tables and pictures floating past what the layout places in time are shown in the text's
// flow (ShownFloats), and lengths and sizes past what it honours in time are shown smaller (ShownSizes). It
// lays its text out in the face and size an HTML text box starts with, inside the same margin on every
// machine, so the canvas, its editor and the thumbnails break lines alike.
class CSafeHtmlDocument : public QTextDocument
{
public:
    // The room between the box's edge and its text, in pixels.
    static constexpr int kMargin = 5;
    // The text's face and size where the HTML names none.
    static constexpr int kDefaultPixelSize = 16;

    explicit CSafeHtmlDocument(QObject *parent = nullptr);

    // The narrowest an HTML text box is laid out at: the lengths are made ones the layout honours in time at it.
    static constexpr int kNarrowest = 200;

    // The HTML shown, replacing the document, as it was bounded: whether it is shown in part, cut, its floats
    // shown in the flow, its sizes made smaller, formats in it the box cannot write back. What is too much for
    // the layout is changed before the layout sees it.
    HtmlNesting::Bounded SetShownHtml(const QString &html);

    // The document's HTML as the box writes it: the layout's own, as lean as it reads the same, stating what the
    // layout's own leaves out (LeanHtml::FromDocument).
    QString WrittenHtml() const;

    // How many times the document was asked for something its HTML names (tests).
    int RefusedLoads() const { return m_refused; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // The body's style the layout writes for this document's font when it holds nothing.
    QString ReaderBody() const;
    // HTML comes in through SetShownHtml only.
    using QTextDocument::setHtml;

    int m_refused = 0;
};
