/*
 * Implements the HTML text box: values set from outside are pushed to its window, Draw paints the
 * HTML laid out as rich text inside a white, framed box, and SerializeComponent stores or loads
 * the file name and HTML. Draw keeps the laid-out document in mutable members and lays it out
 * again only when the HTML or the box width changes. Storing first pulls the window's edits in
 * with ExchangeData(true), and loading pushes the read values out with ExchangeData(false).
 */
#include "model/ComponentHTMLEditor.h"

#include "model/ComponentWindow.h"
#include "platform/Archive.h"
#include "platform/richtext/SafeHtmlDocument.h"

#include <QPainter>

CComponentHTMLEditor::CComponentHTMLEditor(CEditCanvas *parent) : CComponentBase(ct_html_editor, parent) {}

CComponentHTMLEditor::~CComponentHTMLEditor() = default;

void CComponentHTMLEditor::SetValues(const Values &values)
{
    // Replaces links, file name and HTML together, then sends them to the window.
    static_cast<Values &>(*this) = values;
    ExchangeData(false);
}

void CComponentHTMLEditor::SetHtml(const QString &html)
{
    m_html = html;
    if (m_window)
        m_window->UpdateFromComponent();
}

void CComponentHTMLEditor::AddLink(const QString &text, int position, int screenLink, int targetScreen,
                                   const QString &address, int popup, int script, int fullSize, int popupHeight,
                                   int popupWidth)
{
    // Inserted at the front so the newest link comes first.
    m_links.insert(m_links.begin(), CURLLink(text, -1, position, screenLink, targetScreen, address, popup, script,
                                             fullSize, popupHeight, popupWidth));
}

void CComponentHTMLEditor::Draw(QPainter &painter) const
{
    const QRect r = m_bounds.ToQRect();
    // A zero or negative size draws nothing and builds no layout.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // A height change alone keeps the old layout; a resize from 200 to 250 wide lays the text out
    // again at 250.
    if (!m_shown || m_shownHtml != m_html || m_shownWidth != r.width()) {
        m_shown = std::make_unique<CSafeHtmlDocument>();
        m_shown->SetShownHtml(m_html);
        m_shown->setTextWidth(r.width());
        m_shownHtml = m_html;
        m_shownWidth = r.width();
    }
    painter.save();
    painter.fillRect(r, Qt::white);
    painter.setClipRect(r, Qt::IntersectClip);
    painter.translate(r.topLeft());
    m_shown->drawContents(&painter, QRectF(0, 0, r.width(), r.height()));
    painter.restore();
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom edges of the frame inside r.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

std::unique_ptr<CComponentBase> CComponentHTMLEditor::Clone(bool keepPosition) const
{
    return CloneKind<CComponentHTMLEditor>(keepPosition);
}

void CComponentHTMLEditor::SerializeComponent(CArchive &ar)
{
    if (ar.IsStoring()) {
        // The author's last edits in the window first.
        ExchangeData(true);
        StoreHead(ar);
        ar.WriteString(m_fileName);
        ar.WriteString(m_html);
        return;
    }
    // Reads the fields back in the order they were written: file name, then HTML.
    LoadBounds(ar);
    m_fileName = ar.ReadString();
    m_html = ar.ReadString();
    ExchangeData(false);
}
