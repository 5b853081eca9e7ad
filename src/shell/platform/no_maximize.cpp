#include "shell/platform/no_maximize.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace bitloom {

namespace {

constexpr Qt::WindowStates Larger = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

NoMaximize::NoMaximize(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    follow(window->windowHandle());
}

void NoMaximize::follow(QWindow *handle)
{
    if (!handle || handle == m_handle)
        return;
    m_handle = handle;
    // Taken back at once, within the call that set the state. On Wayland Qt sends a state only
    // where it differs from the one the compositor last configured, so the title bar's request
    // goes out alone, and the state is taken back when the compositor's answer sets it.
    connect(handle, &QWindow::windowStateChanged, this, [this] { takeBack(); });
}

void NoMaximize::takeBack()
{
    if (m_handle && (m_handle->windowStates() & Larger))
        m_handle->setWindowStates(m_handle->windowStates() & ~Larger);
}

bool NoMaximize::eventFilter(QObject *watched, QEvent *event)
{
    // The widget's window is made when it is first shown, and again if it is recreated.
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
        follow(m_window->windowHandle());
    return QObject::eventFilter(watched, event);
}

} // namespace bitloom
