#include "shell/platform/frame_centring.h"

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
    // Placed by its inner area, which means the same before and after the window manager has
    // framed the window.
    const QPoint frameTopLeft = centredFramePosition(screen->availableGeometry(), m_window->size(), frame);
    m_window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), m_window->size()));
}

void FrameCentring::centreOnceFrameKnown()
{
    if (m_frameKnown)
        return;
    const QMargins frame = frameOf(m_window);
    if (frame.isNull())
        return;
    m_frameKnown = true;
    if (frame != m_frameUsed)
        centre();
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        // A window coming back from being minimised is shown by the window system.
        if (!event->spontaneous())
            centre();
        // The platform window learns its frame when the window manager maps it, which the
        // widget may never hear of as a move.
        if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    } else if (watched == m_handle && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        centreOnceFrameKnown();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bitloom
