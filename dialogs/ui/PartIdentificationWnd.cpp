/*
 * Shows a picture with up to kMaxParts rectangular targets over it in a fixed-size widget, and
 * lets the user move and resize the targets with the mouse or keyboard. All layout arithmetic is
 * delegated to PartPictureGeometry: where the picture lies, whether it is scaled, which bars are
 * needed, how targets are clamped and mapped. The widget keeps only the picture, the scaling flag
 * and the raw target rectangles, and recomputes the picture's place on every use. Targets are
 * stored unscrolled; OnScreen subtracts the scroll bars' values for painting and hit testing. Each
 * read goes through GetPartRect, which clamps the target into the picture; release and key steps
 * write that clamped rectangle back and emit partsChanged.
 */
#include "dialogs/ui/PartIdentificationWnd.h"

#include "dialogs/PartPictureGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <tuple>

namespace {

// Side in pixels of the square resize handle at each target's lower-right corner. The same value
// sizes the painted square and the hit test in mousePressEvent, so the two match.
constexpr int kHandle = 7;
// Scroll bar thickness; passed to BarsNeeded and taken off the other direction's page when a bar
// shows.
constexpr int kBar = 14;

// Builds the QRect from the CRect's top-left corner and its Width() and Height().
QRect ToQRect(const CRect &r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

} // namespace

CPartIdentificationWnd::CPartIdentificationWnd(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PartPicture"));
    setAccessibleName(QStringLiteral("Picture with the targets"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kMaxParts; ++i)
        m_parts[size_t(i)] = PartPictureGeometry::DefaultPart(i);
    // The bars are children of this widget, so Qt deletes them with it; they stay hidden until
    // UpdateBars decides they are needed.
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar *bar : {m_hbar, m_vbar}) {
        bar->setSingleStep(kLine);
        bar->hide();
        // Any value change repaints, since the picture and the targets are drawn shifted by the
        // scroll offset.
        connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
        // Lines of 6 pixels and pages of the window's size, whatever the bar's own steps are.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
            using PartPictureGeometry::Scroll;
            Scroll step = Scroll::Other;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub: step = Scroll::LineBack; break;
            case QAbstractSlider::SliderSingleStepAdd: step = Scroll::LineForward; break;
            case QAbstractSlider::SliderPageStepSub: step = Scroll::PageBack; break;
            case QAbstractSlider::SliderPageStepAdd: step = Scroll::PageForward; break;
            case QAbstractSlider::SliderToMinimum: step = Scroll::Start; break;
            case QAbstractSlider::SliderToMaximum: step = Scroll::End; break;
            default: return;
            }
            // When actionTriggered fires, the slider position has already been stepped but not yet
            // committed to value. Setting it here replaces Qt's step with ScrollPosition's, which
            // is computed from the pre-action value and the full window extent rather than the
            // bar's reduced page step.
            const int page = bar == m_hbar ? kWidth : kHeight;
            bar->setSliderPosition(PartPictureGeometry::ScrollPosition(step, bar->value(), page, bar->maximum() + 1));
        });
    }
}

CRect CPartIdentificationWnd::PictureRect() const
{
    if (m_picture.isNull())
        return CRect(0, 0, kWidth, kHeight);
    return PartPictureGeometry::LayoutImage(m_picture.width(), m_picture.height(), kWidth, kHeight, m_scaling).image;
}

bool CPartIdentificationWnd::IsScaled() const
{
    return !m_picture.isNull() &&
           PartPictureGeometry::LayoutImage(m_picture.width(), m_picture.height(), kWidth, kHeight, m_scaling).scaled;
}

void CPartIdentificationWnd::SetBitmap(const QImage &picture)
{
    m_picture = picture;
    // Only the first non-null picture shifts the defaults by the picture's top-left corner. For
    // example, a picture laid out at (100, 0) moves a target at (10, 10, 60, 40) to (110, 10, 160,
    // 40). A null picture does not set the flag, and later pictures do not shift the targets
    // again.
    if (!m_pictureSet && !picture.isNull()) {
        const CRect at = PictureRect();
        for (CRect &part : m_parts)
            part = CRect(part.left + at.left, part.top + at.top, part.right + at.left, part.bottom + at.top);
    }
    m_pictureSet = m_pictureSet || !picture.isNull();
    UpdateBars();
    update();
}

void CPartIdentificationWnd::SetScalingAllowed(bool allowed)
{
    m_scaling = allowed;
    UpdateBars();
    update();
}

void CPartIdentificationWnd::UpdateBars()
{
    // Only a picture shown at its natural size scrolls.
    bool horizontal = false, vertical = false;
    // A scaled picture fits the area and never scrolls; with no picture both flags stay false and
    // both bars hide.
    if (!m_picture.isNull() && !IsScaled())
        std::tie(horizontal, vertical) =
            PartPictureGeometry::BarsNeeded(m_picture.width(), m_picture.height(), kWidth, kHeight, kBar);
    // A visible bar takes kBar pixels from the other direction. With both bars shown the page is
    // 736 x 286, and a 1000-pixel-wide picture gives a horizontal range of 0 to 264.
    const int pageWidth = kWidth - (vertical ? kBar : 0);
    const int pageHeight = kHeight - (horizontal ? kBar : 0);
    m_hbar->setGeometry(0, kHeight - kBar, pageWidth, kBar);
    m_vbar->setGeometry(kWidth - kBar, 0, kBar, pageHeight);
    m_hbar->setPageStep(pageWidth);
    m_vbar->setPageStep(pageHeight);
    // A hidden bar gets range 0, which also pulls its value, and so the scroll offset, back to 0.
    m_hbar->setRange(0, horizontal ? std::max(0, m_picture.width() - pageWidth) : 0);
    m_vbar->setRange(0, vertical ? std::max(0, m_picture.height() - pageHeight) : 0);
    m_hbar->setVisible(horizontal);
    m_vbar->setVisible(vertical);
}

void CPartIdentificationWnd::SetPartCount(int count)
{
    // Keeps the count within 1 to kMaxParts and the current target inside it. For example, count 3
    // with current 5 makes current 2; targets beyond the count keep their rectangles.
    m_count = std::clamp(count, 1, kMaxParts);
    m_current = std::min(m_current, m_count - 1);
    update();
}

void CPartIdentificationWnd::SetPartRect(int index, const CRect &rect)
{
    // Out-of-range indexes are ignored; the rectangle is stored as given and clamped only when
    // read.
    if (index < 0 || index >= kMaxParts)
        return;
    m_parts[size_t(index)] = rect;
    update();
}

void CPartIdentificationWnd::SetPartRect(int index, const CRect &rect, bool mapFromPicture)
{
    if (!mapFromPicture) {
        SetPartRect(index, rect);
        return;
    }
    // Without a picture there is no natural size: the target is taken as it is.
    SetPartRect(index, PartPictureGeometry::MapPartRect(rect, PictureRect(), m_picture.width(), m_picture.height(),
                                                        IsScaled(), m_scaling));
}

CRect CPartIdentificationWnd::GetPartRect(int index) const
{
    // Returns an empty CRect for a bad index; the stored rectangle may lie outside the picture, so
    // it is clamped on every read.
    if (index < 0 || index >= kMaxParts)
        return {};
    return Clamped(m_parts[size_t(index)]);
}

void CPartIdentificationWnd::ResetScrollPosition()
{
    // setValue emits valueChanged when the value changes, and the connection in the constructor
    // then repaints.
    m_hbar->setValue(0);
    m_vbar->setValue(0);
}

QPoint CPartIdentificationWnd::ScrollOffset() const { return {m_hbar->value(), m_vbar->value()}; }

CRect CPartIdentificationWnd::Clamped(CRect r) const
{
    // With no picture there is nothing to clamp against, so the rectangle passes through
    // unchanged.
    if (m_picture.isNull())
        return r;
    return PartPictureGeometry::ClampPart(r, PictureRect());
}

QRect CPartIdentificationWnd::OnScreen(int index) const
{
    // Goes through GetPartRect, so even mid-drag the drawn and hit-tested target stays clamped
    // inside the picture.
    return ToQRect(GetPartRect(index)).translated(-ScrollOffset());
}

int CPartIdentificationWnd::PartAt(const QPoint &point) const
{
    // The front target (the last drawn) first; targets beyond the count do not answer.
    for (int i = m_count - 1; i >= 0; --i)
        if (OnScreen(i).adjusted(0, 0, 1, 1).contains(point))
            return i;
    // No target under the point, or the point lies only on targets beyond the count.
    return -1;
}

void CPartIdentificationWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        painter.drawImage(ToQRect(PictureRect()).translated(-ScrollOffset()), m_picture);
    for (int i = 0; i < m_count; ++i) {
        const QRect r = OnScreen(i);
        const bool current = i == m_current;
        // The outline is red only for the current target while the widget has the focus; the
        // handle below is red for the current target regardless of focus.
        painter.setPen(QPen(current && hasFocus() ? Qt::red : Qt::blue, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.fillRect(QRect(r.right() - kHandle + 1, r.bottom() - kHandle + 1, kHandle, kHandle),
                         current ? Qt::red : Qt::blue);
        painter.setPen(Qt::black);
        painter.drawText(r.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
    }
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CPartIdentificationWnd::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int part = PartAt(at);
    // Presses with other buttons and presses outside every target change nothing, not even the
    // current target.
    if (part < 0 || event->button() != Qt::LeftButton)
        return;
    m_current = part;
    m_dragPart = part;
    const QRect r = OnScreen(part);
    // A press inside the kHandle square resizes. For example, with r.right() = 200, x must be 194
    // to 200: seven pixels, matching the painted square.
    m_resizing = at.x() > r.right() - kHandle && at.y() > r.bottom() - kHandle;
    m_dragStart = at;
    // The drag starts from the clamped rectangle that is drawn, not from a raw stored one.
    m_dragRect = GetPartRect(part);
    update();
}

void CPartIdentificationWnd::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragPart < 0)
        return;
    const QPoint d = event->position().toPoint() - m_dragStart;
    // Each move applies the total offset from the press to the starting rectangle, so steps never
    // accumulate.
    CRect r = m_dragRect;
    if (m_resizing) {
        // Keeps at least 4 pixels. For example, left 10 and right 30 dragged by -40 gives right =
        // max(14, -10) = 14.
        r.right = std::max(r.left + 4, r.right + d.x());
        r.bottom = std::max(r.top + 4, r.bottom + d.y());
    } else {
        r = CRect(r.left + d.x(), r.top + d.y(), r.right + d.x(), r.bottom + d.y());
    }
    // Stored raw while dragging; it is clamped only on release.
    m_parts[size_t(m_dragPart)] = r;
    update();
}

void CPartIdentificationWnd::mouseReleaseEvent(QMouseEvent *)
{
    if (m_dragPart < 0)
        return;
    // A target dragged outside comes back inside the picture.
    m_parts[size_t(m_dragPart)] = GetPartRect(m_dragPart);
    // Ends the drag, so later moves without a press are ignored.
    m_dragPart = -1;
    update();
    emit partsChanged();
}

bool CPartIdentificationWnd::focusNextPrevChild(bool next)
{
    // Tab walks the targets, then leaves the picture.
    const int to = m_current + (next ? 1 : -1);
    // Steps only while focused and within the count; past the first or last target Tab falls
    // through to Qt's normal focus chain.
    if (hasFocus() && to >= 0 && to < m_count) {
        m_current = to;
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void CPartIdentificationWnd::keyPressEvent(QKeyEvent *event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // Other keys go to the base class, so they can still reach the parent dialog.
    default: QWidget::keyPressEvent(event); return;
    }
    CRect r = GetPartRect(m_current);
    if (event->modifiers() & Qt::ShiftModifier) {
        r.right = std::max(r.left + 4, r.right + dx);
        r.bottom = std::max(r.top + 4, r.bottom + dy);
    } else {
        r = CRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
    }
    m_parts[size_t(m_current)] = r;
    // Writing back the clamped rectangle right away means a step that would leave the picture is
    // pulled back inside before the next step.
    m_parts[size_t(m_current)] = GetPartRect(m_current);
    update();
    // Each single key step emits partsChanged, unlike mouse drags, which emit only on release.
    emit partsChanged();
}
