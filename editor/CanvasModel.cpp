/*
 * Keeps the canvas's widget-free state: a non-owning list of displayed components in drawing
 * order, the selection with its tracker kind, and a drawing tool that moves from armed to pressed
 * to released. Hit testing walks the list from the back so the front-most component wins, with
 * lines tested by distance to their segment. Forget must be called before a listed component is
 * destroyed, since the list and the selection hold raw pointers. Static helpers derive tracker
 * style, aspect ratio and screen clamping from the kind table and the 1008 x 560 screen.
 */
#include "editor/CanvasModel.h"

#include "model/ComponentBase.h"
#include "model/ComponentKind.h"
#include "model/ComponentLine.h"

#include <algorithm>
#include <cmath>

void CCanvasModel::Clear()
{
    m_list.clear();
    m_selected = nullptr;
    m_tracker = Tracker::None;
}

void CCanvasModel::Append(CComponentBase *component)
{
    if (component)
        m_list.push_back(component);
}

void CCanvasModel::Forget(CComponentBase *component)
{
    // Removes every copy of the pointer; one that is not listed leaves the list unchanged.
    std::erase(m_list, component);
    if (m_selected == component) {
        m_selected = nullptr;
        m_tracker = Tracker::None;
    }
}

bool CCanvasModel::Contains(const CComponentBase *component) const
{
    return std::find(m_list.begin(), m_list.end(), component) != m_list.end();
}

void CCanvasModel::Select(CComponentBase *component)
{
    m_selected = component;
    if (!component) {
        m_tracker = Tracker::None;
        return;
    }
    // The move-only kinds share the rectangle tracker; TrackerStyle tells them apart by drawing
    // them hatched only.
    switch (CComponentKind::Of(component->GetType()).tracker) {
    case CComponentKind::Tracker::line: m_tracker = Tracker::Line; break;
    case CComponentKind::Tracker::none: m_tracker = Tracker::None; break;
    case CComponentKind::Tracker::rect:
    case CComponentKind::Tracker::moveOnly: m_tracker = Tracker::Rect; break;
    }
}

CComponentBase *CCanvasModel::SelectAt(const QPoint &point)
{
    // A miss selects null, which clears both the selection and the tracker.
    CComponentBase *hit = HitTest(m_list, point);
    Select(hit);
    return hit;
}

bool CCanvasModel::HitsLine(const QPoint &first, const QPoint &second, const QPoint &point)
{
    const double dx = second.x() - first.x();
    const double dy = second.y() - first.y();
    const double lengthSquared = dx * dx + dy * dy;
    // t is where the point projects onto the segment, clamped to [0, 1] so that the nearest point
    // lies on the segment. A zero-length line keeps t at 0 and measures from first. For
    // (0,0)-(10,0), the point (5,4) gives t 0.5 and a distance of 4, which is a hit. The point
    // (15,3) gives t 1.5, clamped to 1, and a distance from (10,0) of about 5.83, which misses.
    double t = 0;
    if (lengthSquared > 0)
        t = std::clamp(((point.x() - first.x()) * dx + (point.y() - first.y()) * dy) / lengthSquared, 0.0, 1.0);
    const double distance = std::hypot(point.x() - (first.x() + t * dx), point.y() - (first.y() + t * dy));
    return distance <= kLineSlop;
}

CComponentBase *CCanvasModel::HitTest(const std::vector<CComponentBase *> &list, const QPoint &point)
{
    // Reverse order: the last listed is drawn last and so lies in front.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CComponentBase *c = *it;
        const CComponentKind &kind = CComponentKind::Of(c->GetType());
        // A line is hit along its length: the tracker's end points are the line's own.
        if (kind.tracker == CComponentKind::Tracker::line) {
            // The static_cast relies on every kind with the line tracker being a CComponentLine.
            auto *line = static_cast<CComponentLine *>(c);
            QPoint p1, p2;
            line->GetPoints(p1, p2);
            if (line->HitTest(point) || HitsLine(p1, p2, point))
                return c;
            continue;
        }
        // Windowless kinds are skipped even when the point lies in their bounds.
        if (!kind.Has(CComponentKind::kCanvasWindow) || !c->GetBounds().PtInRect(point.x(), point.y()))
            continue;
        // A topic button's window keeps its clicks to itself: what lies behind it is not reached either.
        return kind.Has(CComponentKind::kTopicButton) ? nullptr : c;
    }
    return nullptr;
}

int CCanvasModel::TrackerStyle(int type)
{
    return CComponentKind::Of(type).tracker == CComponentKind::Tracker::moveOnly ? kStyleHatchedOnly : kStyleHandles;
}

double CCanvasModel::TrackerRatio(const CComponentBase *component)
{
    if (!component || !CComponentKind::Is(component->GetType(), CComponentKind::kKeepsAspect))
        return -1;
    const CRect &b = component->GetBounds();
    // For 200 x 100 bounds the ratio is 2.0; zero height gives -1 rather than a division by zero.
    return b.Height() != 0 ? double(b.Width()) / double(b.Height()) : -1;
}

QRect CCanvasModel::ClampIntoScreen(const QRect &rect)
{
    QRect r = rect;
    // Each edge is corrected in turn, so the later ones win. With x -10 and width 1100, the
    // rectangle first moves to 0, then right 1100 exceeds 1008, so it moves by -92 and ends at
    // left -92.
    if (r.left() < 0)
        r.translate(-r.left(), 0);
    if (r.top() < 0)
        r.translate(0, -r.top());
    const int right = r.left() + r.width();
    if (right > kWidth)
        r.translate(kWidth - right, 0);
    const int bottom = r.top() + r.height();
    if (bottom > kHeight)
        r.translate(0, kHeight - bottom);
    return r;
}

void CCanvasModel::ArmDrawing(Shape shape)
{
    m_shape = shape;
    // Re-arming while armed keeps m_pressed, so a drag already in progress continues with the new
    // shape.
    if (!m_drawing) {
        m_drawing = true;
        m_pressed = false;
    }
}

void CCanvasModel::Disarm()
{
    m_drawing = false;
    m_pressed = false;
}

void CCanvasModel::PressDrawing(const QPoint &point)
{
    // A press without an armed tool is ignored, so Move and Release stay inert too.
    if (!m_drawing)
        return;
    m_pressed = true;
    m_start = point;
    m_current = point;
}

void CCanvasModel::MoveDrawing(const QPoint &point)
{
    if (IsDrawingPressed())
        m_current = point;
}

QRect CCanvasModel::RubberRect() const
{
    const int left = std::min(m_start.x(), m_current.x());
    const int top = std::min(m_start.y(), m_current.y());
    return QRect(left, top, std::abs(m_current.x() - m_start.x()), std::abs(m_current.y() - m_start.y()));
}

std::optional<CCanvasModel::DrawnShape> CCanvasModel::ReleaseDrawing(const QPoint &point)
{
    if (!IsDrawingPressed())
        return std::nullopt;
    m_current = point;
    DrawnShape shape{m_shape, m_start, m_current, RubberRect()};
    // Disarmed before the extent check, so a click without a drag still uses up the arming.
    Disarm();
    // A line has no extent only when its ends coincide; a rectangle or ellipse has none when its
    // width or height is 0.
    if (shape.shape == Shape::Line ? shape.first == shape.second : shape.rect.isEmpty())
        return std::nullopt;
    return shape;
}
