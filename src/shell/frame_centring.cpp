/*
 * Centres a window, frame included, on its screen when the program shows it. While the window's
 * own frame is not known, centre works with that of another window, and the event filter places
 * the window again at the first move or resize that finds the real frame to be different.
 */
#include "shell/frame_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace bitloom {

namespace {

QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

QPoint centredFramePosition(const QRect &available, QSize innerSize, const QMargins &frame)
{
    // A 200 x 100 window with 30 of frame on top takes up 200 x 130; on an available area of 1920
    // x 1080 at 0,0 its corner goes to 860,475.
    QRect outer(QPoint(0, 0), innerSize.grownBy(frame));
    outer.moveCenter(available.center());
    return outer.topLeft();
}

FrameCentring::FrameCentring(QWidget *window, QWidget *frameLike)
    : QObject(window), m_window(window), m_frameLike(frameLike)
{
    window->installEventFilter(this);
}

void FrameCentring::centre()
{
    QMargins frame = frameOf(m_window);
    m_frameKnown = !frame.isNull();
    if (!m_frameKnown)
        frame = frameOf(m_frameLike);
    const QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_frameUsed = frame;
    // A top-level widget's position is that of its frame's top-left corner.
    m_window->move(centredFramePosition(screen->availableGeometry(), m_window->size(), frame));
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // A window coming back from being minimised is shown by the window system.
            if (!event->spontaneous())
                centre();
            break;
        case QEvent::Move:
        case QEvent::Resize: {
            if (m_frameKnown)
                break;
            const QMargins frame = frameOf(m_window);
            if (frame.isNull())
                break;
            // centre moves the window, which can bring a Move event back into this filter;
            // m_frameKnown is already set by then, so that nested call does nothing more.
            if (frame != m_frameUsed)
                centre();
            m_frameKnown = true;
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bitloom
