#include "shell/window_rules/frame_centring.h"

#include <QEvent>
#include <QMoveEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace bitloom {

QPoint centredFramePosition(const QRect &available, QSize innerSize, const QMargins &frame)
{
    QRect outer(QPoint(0, 0), innerSize.grownBy(frame));
    outer.moveCenter(available.center());
    return {std::max(outer.left(), available.left()), std::max(outer.top(), available.top())};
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
    remember(m_askedFor, m_placedAt);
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
    // Before the window manager has framed the window, and while the frame is unsized, the
    // position X reports is the window's place in a frame not yet placed on the screen (KWin 6
    // reports (0, 0) then, also once it is shown): nobody's move, and no answer.
    const QMargins frame = frameOf(m_window);
    const bool framed = isKnownFrame(frame);
    if (reported && !m_answered) {
        // Until the window manager has answered the request, X reports places it chose or was
        // asked for before: none of them is the user's, then or later. Its answer is where it
        // put the window, which it may have kept on its work area rather than where it was
        // asked: the place asked for, or else the first framed place after the request that no
        // earlier request asked for (KWin may answer an older request after the window made
        // another).
        m_answered = *reported == m_placedAt || (framed && !m_askedFor.contains(*reported));
        if (!m_askedFor.contains(*reported))
            remember(m_reportedLate, *reported);
    }
    if (!framed)
        return;
    if (frame != m_frameUsed)
        centre();
    else if (reported && !isNotTheUsers(*reported))
        m_moved = true; // moved with its frame as it was, after the answer: by the user
}

void FrameCentring::remember(QList<QPoint> &places, QPoint place)
{
    // Late reports repeat the latest places; a window manager that reports ever new frames
    // before the user moves the window leaves the list this small.
    constexpr qsizetype kept = 16;
    if (places.contains(place))
        return;
    if (places.size() == kept)
        places.removeFirst();
    places.append(place);
}

bool FrameCentring::isNotTheUsers(QPoint place) const
{
    return m_askedFor.contains(place) || m_reportedLate.contains(place);
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        // A window coming back from being minimised is shown by the window system.
        if (!event->spontaneous()) {
            m_askedFor.clear();
            m_reportedLate.clear();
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
