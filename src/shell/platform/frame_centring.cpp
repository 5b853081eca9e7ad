#include "shell/platform/frame_centring.h"

#include <QEvent>
#include <QMoveEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace bitloom {

QPoint centredFramePosition(const QRect &available, QSize innerSize, const QMargins &frame)
{
    QRect outer(QPoint(0, 0), innerSize.grownBy(frame));
    outer.moveCenter(available.center());
    return outer.topLeft();
}

bool isKnownFrame(const QMargins &frame)
{
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

FrameCentring::FrameCentring(QWidget *window, QWidget *frameLike, FrameSource frameSource)
    : QObject(window), m_window(window), m_frameLike(frameLike), m_frameSource(std::move(frameSource))
{
    if (!m_frameSource)
        m_frameSource = [](const QWindow &handle) { return handle.frameMargins(); };
    window->installEventFilter(this);
}

QMargins FrameCentring::frameOf(const QWidget *window) const
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle ? m_frameSource(*handle) : QMargins();
}

void FrameCentring::centre()
{
    QMargins frame = frameOf(m_window);
    if (!isKnownFrame(frame))
        frame = frameOf(m_frameLike);
    if (!isKnownFrame(frame))
        frame = QMargins();
    const QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_frameUsed = frame;
    m_moved = false;
    // Placed by its inner area, which means the same before and after the window manager has
    // framed the window.
    const QPoint frameTopLeft = centredFramePosition(screen->availableGeometry(), m_window->size(), frame);
    m_placedAt = frameTopLeft + QPoint(frame.left(), frame.top());
    if (!m_notTheUsers.contains(m_placedAt))
        m_notTheUsers.append(m_placedAt);
    // X reports no move to where the window is already.
    m_answered = m_placedAt == m_reportedAt;
    m_window->setGeometry(QRect(m_placedAt, m_window->size()));
}

void FrameCentring::followFrame(const QPoint *reported)
{
    if (reported)
        m_reportedAt = *reported;
    if (!m_handle || m_moved)
        return;
    if (reported && !m_answered) {
        // Until the window manager has answered the request, X reports places it chose or was
        // asked for before: none of them is the user's, then or later.
        if (*reported == m_placedAt)
            m_answered = true;
        else if (!m_notTheUsers.contains(*reported))
            m_notTheUsers.append(*reported);
    }
    // Before the window manager has framed the window, and while the frame is unsized, the
    // position X reports is the window's place in a frame not yet placed on the screen (KWin 6
    // reports (0, 0) then, also once it is shown): nobody's move.
    const QMargins frame = frameOf(m_window);
    if (!isKnownFrame(frame))
        return;
    if (frame != m_frameUsed)
        centre();
    else if (reported && !m_notTheUsers.contains(*reported))
        m_moved = true; // moved with its frame as it was, after the answer: by the user
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        // A window coming back from being minimised is shown by the window system.
        if (!event->spontaneous()) {
            m_notTheUsers.clear();
            centre();
        }
        // The platform window learns its frame when the window manager maps it, which the
        // widget may never hear of as a move.
        if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    } else if (watched == m_handle && event->type() == QEvent::Move) {
        followFrame(&static_cast<QMoveEvent *>(event)->pos());
    } else if (watched == m_handle && (event->type() == QEvent::Expose || event->type() == QEvent::Resize)) {
        followFrame(nullptr);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bitloom
