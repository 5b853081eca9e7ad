// Which mouse events reach the editing view's handlers. Qt's implicit grab follows any pressed
// button; the editor's rules differ, so delivery is decided here, at the window:
// - a left press on the visible view holds the mouse until the left button is released, and
//   meanwhile every event reaches the view wherever the pointer is;
// - a left press anywhere else holds the mouse too, and nothing reaches the view;
// - otherwise an event reaches the view while the pointer is over its visible part.
#include "shell/main_form.h"

#include "shell/surface_view.h"

#include <QMouseEvent>

#include <cmath>

namespace bitloom {

namespace {

bool isEditingButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

HeldButtons heldButtons(const QMouseEvent *event)
{
    return {event->buttons().testFlag(Qt::LeftButton), event->buttons().testFlag(Qt::RightButton)};
}

} // namespace

QPoint TMainForm::toViewPosition(QPointF windowPosition) const
{
    const QPoint origin = m_boxi->mapTo(this, QPoint(0, 0));
    return {static_cast<int>(std::floor(windowPosition.x())) - origin.x(),
            static_cast<int>(std::floor(windowPosition.y())) - origin.y()};
}

bool TMainForm::overVisibleView(QPoint at) const
{
    return at.x() >= 0 && at.y() >= 0 && at.x() < m_document.ImageWidth * ZoomFactor &&
           at.y() < m_document.ImageHeight * ZoomFactor;
}

void TMainForm::routeMouseEvent(QMouseEvent *event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    if ((press || release) && !isEditingButton(event->button()))
        return;

    // A left release lost to another window must not leave the mouse held for ever.
    const bool leftReleased = release && event->button() == Qt::LeftButton;
    if (m_capture != MouseCapture::None && !event->buttons().testFlag(Qt::LeftButton) && !leftReleased &&
        !(press && event->button() == Qt::LeftButton))
        m_capture = MouseCapture::None;

    const QPoint at = toViewPosition(event->position());
    const bool viewActive = m_boxi->isEnabled();
    bool deliver = false;
    switch (m_capture) {
    case MouseCapture::LeftOnView:
        deliver = viewActive;
        if (leftReleased)
            m_capture = MouseCapture::None;
        break;
    case MouseCapture::LeftElsewhere:
        if (leftReleased)
            m_capture = MouseCapture::None;
        break;
    case MouseCapture::None:
        deliver = viewActive && overVisibleView(at);
        if (press && event->button() == Qt::LeftButton)
            m_capture = deliver ? MouseCapture::LeftOnView : MouseCapture::LeftElsewhere;
        break;
    }
    if (!deliver)
        return;

    const HeldButtons held = heldButtons(event);
    guarded([&] {
        if (press)
            BoxiMouseDown(held, at);
        else if (release)
            BoxiMouseUp();
        else
            BoxiMouseMove(held, at);
    });
}

} // namespace bitloom
