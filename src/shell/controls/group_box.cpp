/*
 * Draws the frame first, then blanks a strip as wide as the title and writes the title there, so
 * the line never crosses the text.
 */
#include "shell/controls/group_box.h"

#include <QPainter>
#include <qdrawutil.h>

namespace bitloom {

void GroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // A font height of 15 puts the frame's top at 7.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, frame, palette(), true, 1);
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}

} // namespace bitloom
