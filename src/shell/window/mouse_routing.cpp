// Which mouse events reach the editing view's handlers. Qt's implicit grab follows any pressed
// button; the editor's rules differ, so delivery is decided here, at the window:
// - a left press on the visible view holds the mouse until the left button is released, and
//   meanwhile every event reaches the view wherever the pointer is;
// - a left press anywhere else holds the mouse too, and nothing reaches the view;
// - otherwise an event reaches the view while the pointer is over its visible part.
// The window's other widgets see the same rule: only the left button holds the mouse.
#include "shell/window/main_form.h"

#include "shell/controls/device_grid.h"
#include "shell/controls/surface_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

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
    // The view paints its blocks on the device grid; the pointer is looked up on the same grid.
    const QPoint origin = m_boxi->mapTo(this, QPoint(0, 0));
    return {viewPixelUnder(windowPosition.x(), origin.x(), windowHandle()->devicePixelRatio(), devicePixelRatioF()),
            viewPixelUnder(windowPosition.y(), origin.y(), windowHandle()->devicePixelRatio(), devicePixelRatioF())};
}

void TMainForm::routeMouseEvent(QMouseEvent *event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    if ((press || release) && !isEditingButton(event->button()))
        return;

    // A left release taken by a menu, a dialog or another window must not leave the mouse held
    // for ever: an event without the left button held, or a new left press, shows it was lost.
    const bool leftReleased = release && event->button() == Qt::LeftButton;
    const bool leftPressed = press && event->button() == Qt::LeftButton;
    if (m_capture != MouseCapture::None &&
        (leftPressed || (!event->buttons().testFlag(Qt::LeftButton) && !leftReleased))) {
        // It ends as if released, while the view still takes input, as a release does.
        const bool strokeLost = m_capture == MouseCapture::LeftOnView;
        m_capture = MouseCapture::None;
        if (strokeLost && m_boxi->isEnabled())
            guarded([this] { BoxiMouseUp(); });
    }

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
        deliver = viewActive && InsideImage(m_document, at.x(), at.y());
        if (leftPressed)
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

void TMainForm::endStrokeWhoseReleaseWasLost()
{
    if (m_capture != MouseCapture::LeftOnView || QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        return;
    m_capture = MouseCapture::None;
    if (m_boxi->isEnabled())
        BoxiMouseUp();
}

// Qt lets the first button pressed hold the mouse for the widget under it until every button
// is up, so a right button held on the view would keep every other control from a left click.
// The widgets are shown a mouse on which the right, middle and other buttons click at once
// when pressed and hold nothing; the left button keeps Qt's usual grab. Returns whether the
// event was replaced, so that Qt does not deliver the original as well.
bool TMainForm::forwardWithoutOtherButtonsGrab(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const bool otherButton = button != Qt::NoButton && button != Qt::LeftButton;
    if (!otherButton && (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) == Qt::NoButton)
        return false;

    QWindow *window = windowHandle();
    const Qt::MouseButtons left = event->buttons() & Qt::LeftButton;
    auto forward = [&](QEvent::Type type, Qt::MouseButton which, Qt::MouseButtons held) {
        QMouseEvent copy(type, event->position(), event->scenePosition(), event->globalPosition(), which, held,
                         event->modifiers(), event->pointingDevice());
        copy.setTimestamp(event->timestamp());
        const QEvent *outer = m_forwardedEvent;
        m_forwardedEvent = &copy;
        QCoreApplication::sendEvent(window, &copy);
        m_forwardedEvent = outer;
    };

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!otherButton) {
            forward(event->type(), button, left);
            break;
        }
        forward(event->type(), button, left | button);
        // A press that starts a double click is followed at once by the double-click event;
        // its release comes after that one. (Qt itself would show the widgets the
        // double-click event alone, but the mark that says so does not survive the copy, so
        // they see the press as well: harmless for a second press of a button that is not left.)
        if (!(event->type() == QEvent::MouseButtonPress && event->flags().testFlag(Qt::MouseEventCreatedDoubleClick)))
            forward(QEvent::MouseButtonRelease, button, left);
        break;
    case QEvent::MouseButtonRelease:
        // The widgets saw this button's release when it was pressed.
        if (!otherButton)
            forward(QEvent::MouseButtonRelease, button, left);
        break;
    default:
        forward(event->type(), Qt::NoButton, left);
        break;
    }
    return true;
}

} // namespace bitloom
