#include "shell/controls/colour_patch.h"

#include <QEvent>
#include <QMouseEvent>

namespace bitloom {

ColourPatch::ColourPatch(const QColor &colour, QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Disabled, QPalette::Window, colour);
    setPalette(palette);
}

void ColourPatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void ColourPatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (clicked)
        click();
}

void ColourPatch::click()
{
    if (isEnabled() && m_onClick)
        m_onClick();
}

QString colourName(Colour colour) { return colour == clWhite ? QStringLiteral("White") : QStringLiteral("Black"); }

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setColour(clBlack);
}

void ColourSwatch::setColour(Colour colour)
{
    m_colour = colour;
    showColour();
    // Screen readers learn the colour from the name; setting it announces the change.
    setAccessibleName(QStringLiteral("Current color: ") + colourName(colour));
}

void ColourSwatch::showColour()
{
    // The swatch shows the colour also while it is disabled.
    QPalette palette = this->palette();
    const QColor shown = QColor::fromRgb(m_colour);
    palette.setColor(QPalette::Active, QPalette::Window, shown);
    palette.setColor(QPalette::Inactive, QPalette::Window, shown);
    palette.setColor(QPalette::Disabled, QPalette::Window, shown);
    setPalette(palette);
}

void ColourSwatch::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // A style may give a widget colours of its own as it polishes it.
    if (event->type() == QEvent::StyleChange)
        showColour();
}

} // namespace bitloom
