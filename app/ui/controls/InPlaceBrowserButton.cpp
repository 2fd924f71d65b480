/*
 * Builds the editor of a browse cell: a line edit sized to the cell and a "..." tool button at its
 * right. A click on the button, or F4 or Alt+Down pressed in the line edit, emits browseRequested.
 * The line edit takes the focus for the whole widget, and the button never takes it, so clicking
 * the button does not move the focus off the text.
 */
#include "app/ui/controls/InPlaceBrowserButton.h"

#include "app/DropDownListRules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

CInPlaceBrowserButton::CInPlaceBrowserButton(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    m_edit->setAccessibleName(QStringLiteral("Cell text"));
    m_button->setText(QStringLiteral("..."));
    m_button->setAccessibleName(QStringLiteral("Browse"));
    m_button->setToolTip(QStringLiteral("Browse (F4)"));
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    setAutoFillBackground(true);
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &CInPlaceBrowserButton::browseRequested);
}

void CInPlaceBrowserButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_edit->setGeometry(CorvDropDownList::BrowseEditRect(rect()));
    // Both rectangles are worked out from the widget's rectangle; the button's also uses the
    // style's scroll bar width. raise keeps the button drawn above the line edit.
    m_button->setGeometry(CorvDropDownList::BrowseButtonRect(rect(), style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    m_button->raise();
}

bool CInPlaceBrowserButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            emit browseRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
