#include "shell/controls/status_panel.h"

#include <QCoreApplication>
#include <QEvent>

namespace bitloom {

namespace {

const QEvent::Type PaintNewText = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

StatusPanel::StatusPanel(const QRect &geometry, QWidget *parent) : QLabel(parent)
{
    setGeometry(geometry);
    // A label whose size may change asks its parent for a new layout with every text; the
    // status bar would then lay out and repaint all of itself on every pen move.
    setFixedSize(geometry.size());
}

void StatusPanel::showText(const QString &text)
{
    if (text == this->text())
        return;
    if (!isVisible() || !updatesEnabled()) {
        setText(text);
        return;
    }
    // Qt paints every widget asked for in one pass and flushes them together, so a new text
    // waits: its paint is asked for by an event that comes after the window's update request,
    // whose priority is low, has been handled.
    setUpdatesEnabled(false);
    setText(text);
    QCoreApplication::postEvent(this, new QEvent(PaintNewText), Qt::LowEventPriority - 1);
}

bool StatusPanel::event(QEvent *event)
{
    if (event->type() != PaintNewText)
        return QLabel::event(event);
    setUpdatesEnabled(true); // asks for a repaint of the whole panel
    return true;
}

} // namespace bitloom
