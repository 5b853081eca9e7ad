/*
 * Shows one colour and calls back when a left press is followed by a left release inside the
 * label; a release outside cancels the click.
 */
#include "shell/colour_patch.h"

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
    // Cleared before the callback, so another release needs a new press to count.
    m_pressed = false;
    if (clicked && m_onClick)
        m_onClick();
}

} // namespace bitloom
