/*
 * A push button that shows a colour as a swatch and keeps it as a 24-bit colour value. When
 * clicked, it asks its chooser function for a new colour, repaints and emits colourClicked.
 */
#include "app/ui/controls/ColorSelectButton.h"

#include "app/ui/controls/ColourDialog.h"
#include "model/ColorRef.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CColorSelectButton::CColorSelectButton(QWidget *parent) : QPushButton(parent), m_chooser(CorvColourDialog::Ask)
{
    setMinimumSize(40, 24);
    // Hosts name the button after what it colours; this is what it says until they do.
    setAccessibleName(QStringLiteral("Colour"));
    connect(this, &QPushButton::clicked, this, &CColorSelectButton::OnClicked);
}

QColor CColorSelectButton::ToQColor(uint32_t colour) { return ColorFromColorRef(colour); }

uint32_t CColorSelectButton::FromQColor(const QColor &colour) { return ColorRefFromColor(colour); }

void CColorSelectButton::SetColor(uint32_t colour)
{
    // The top byte is dropped, so 0xFF336699 is stored as 0x336699. The tooltip and accessible
    // description then show the colour's name.
    m_colour = colour & 0xFFFFFF;
    setToolTip(ToQColor(m_colour).name());
    setAccessibleDescription(toolTip());
    update();
}

void CColorSelectButton::OnClicked()
{
    // A cancelled chooser returns no value and the colour stays as it was; colourClicked is
    // emitted in both cases.
    if (const std::optional<uint32_t> chosen = m_chooser(m_colour, window()))
        SetColor(*chosen);
    emit colourClicked();
}

void CColorSelectButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so that only the button bevel is drawn under the swatch.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect swatch = rect().adjusted(4, 4, -4, -4);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setBrush(ToQColor(m_colour));
    // Shrinking by one pixel keeps the outline's right and bottom edges inside the swatch
    // rectangle, which sits 4 pixels inside the button.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
