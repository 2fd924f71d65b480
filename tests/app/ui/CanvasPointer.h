#pragma once

// The author's pointer on the Edit canvas: a press at a canvas point reaches what lies under it (a component's
// window or the page); the moves and the release of the held button go where the window system sends them:
// to the widget that holds the mouse (a tracker's page), else to the widget the press went to.
#include "editor/ui/ScrollViewEx.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

class CanvasPointer
{
public:
    explicit CanvasPointer(const CScrollViewEx &canvas) : m_canvas(canvas) {}

    QWidget *Page() const { return m_canvas.Page(); }
    // The widget the pointer reaches at a canvas point, and the point in its coordinates.
    QWidget *At(const QPoint &point, QPoint &local) const
    {
        QWidget *target = Page()->childAt(point);
        if (!target || target == m_canvas.Overlay())
            target = Page();
        local = target->mapFrom(Page(), point);
        return target;
    }
    void Press(const QPoint &point)
    {
        QPoint local;
        QWidget *target = At(point, local);
        m_pressed = target;
        QTest::mousePress(target, Qt::LeftButton, {}, local);
    }
    void Release(const QPoint &point)
    {
        QWidget *target = Holder(point);
        m_pressed = nullptr;
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(Page(), point));
    }
    void MoveTo(const QPoint &point)
    {
        QWidget *target = Holder(point);
        if (m_pressed) {
            // The button is held: QTest's move carries no buttons.
            const QPoint local = target->mapFrom(Page(), point);
            QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        } else {
            QTest::mouseMove(target, target->mapFrom(Page(), point));
        }
    }
    void Click(const QPoint &point)
    {
        Press(point);
        Release(point);
    }
    void Drag(const QPoint &from, const QPoint &to)
    {
        Press(from);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to);
    }

private:
    // Who gets the moves and the release at the point.
    QWidget *Holder(const QPoint &point) const
    {
        if (QWidget *grabber = QWidget::mouseGrabber())
            return grabber;
        if (m_pressed)
            return m_pressed;
        QPoint local;
        return At(point, local);
    }

    const CScrollViewEx &m_canvas;
    QPointer<QWidget> m_pressed;
};
