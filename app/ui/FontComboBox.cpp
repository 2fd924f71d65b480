/*
 * Fills the box from family names sorted and deduplicated by CorvBarRules::FontBoxNames and
 * reselects the remembered name after each refill. ShowName adds a temporary entry for a face the
 * machine lacks and removes it when another face is shown. The frame's hot state comes from two
 * flags: hover tracking set by enter and leave events, and focus set by focus events. Any change
 * goes through RepaintFrame, which records the state, counts the repaint and schedules paintEvent
 * to draw the two sunken lines.
 */
#include "app/ui/FontComboBox.h"

#include "app/BarRules.h"

#include <QPainter>

CFontComboBox::CFontComboBox(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void CFontComboBox::FillFonts()
{
    FillFonts(CorvBarRules::InstalledFontBoxNames());
}

void CFontComboBox::FillFonts(const QStringList &names)
{
    QList<CorvBarRules::FontFamily> families;
    for (const QString &name : names)
        families.append({name, true, false});
    const QStringList sorted = CorvBarRules::FontBoxNames(families);
    // Blocked so that clearing and refilling sends no index-change signals to listeners.
    const QSignalBlocker quiet(this);
    clear();
    // A refill drops any entry added for a missing face, so its name is forgotten with it.
    m_missingName.clear();
    addItems(sorted);
    // The first case-insensitive match wins; with no match the index stays -1 and nothing is
    // selected.
    int selected = -1;
    for (int i = 0; i < sorted.size() && selected < 0; ++i)
        if (sorted[i].compare(m_selectedName, Qt::CaseInsensitive) == 0)
            selected = i;
    setCurrentIndex(selected);
}

void CFontComboBox::ShowName(const QString &name)
{
    const QSignalBlocker quiet(this);
    const QString face = name.trimmed();
    // A missing-face entry is removed only when a different face is shown; showing the same face
    // again (in any case) keeps it and finds it below.
    if (!m_missingName.isEmpty() && m_missingName.compare(face, Qt::CaseInsensitive) != 0) {
        const int old = findText(m_missingName, Qt::MatchFixedString);
        if (old >= 0)
            removeItem(old);
        m_missingName.clear();
    }
    if (face.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    int index = findText(face, Qt::MatchFixedString);
    if (index < 0) {
        // Finds the first entry not below the face, ignoring case: with "Arial" and "Verdana"
        // listed, "Garamond" stops at index 1 and goes between them.
        index = 0;
        while (index < count() && itemText(index).compare(face, Qt::CaseInsensitive) < 0)
            ++index;
        insertItem(index, face);
        setItemData(index, tr("Not installed on this computer: shown in a family of the same kind"), Qt::ToolTipRole);
        m_missingName = face;
    }
    setCurrentIndex(index);
}

void CFontComboBox::RepaintFrame(bool hot)
{
    m_hot = hot;
    // Each call is counted, including calls that leave the state unchanged.
    ++(hot ? m_hotRepaints : m_coldRepaints);
    update();
}

void CFontComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    // Two sunken lines around the box: dark shadow and light inside, shadow and highlight outside.
    QPainter painter(this);
    const QPalette &p = palette();
    QRect inner = rect().adjusted(1, 1, -2, -2);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const auto sunken = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    sunken(inner, p.color(QPalette::Shadow), p.color(QPalette::Midlight));
    sunken(outer, p.color(QPalette::Dark), p.color(QPalette::Light));
}

void CFontComboBox::enterEvent(QEnterEvent *event)
{
    // With focus the frame is already hot, so entering only marks tracking.
    if (!m_hasFocus && !m_tracking) {
        RepaintFrame(true);
        m_tracking = true;
    }
    QComboBox::enterEvent(event);
}

void CFontComboBox::leaveEvent(QEvent *event)
{
    if (m_tracking) {
        m_tracking = false;
        // Leaving while focused keeps the frame hot; focus out cools it later.
        if (!m_hasFocus)
            RepaintFrame(false);
    }
    QComboBox::leaveEvent(event);
}

void CFontComboBox::focusInEvent(QFocusEvent *event)
{
    m_hasFocus = true;
    RepaintFrame(true);
    QComboBox::focusInEvent(event);
}

void CFontComboBox::focusOutEvent(QFocusEvent *event)
{
    m_hasFocus = false;
    // Cools the frame even while the mouse is still over the box; m_tracking stays set, so the
    // later leave repaints it cold once more.
    RepaintFrame(false);
    QComboBox::focusOutEvent(event);
}
