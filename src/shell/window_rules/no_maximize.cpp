#include "shell/window_rules/no_maximize.h"

#include "shell/window_system/wayland_module.h"
#include "shell/window_system/wayland_probe/wayland_probe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>

namespace bitloom {

namespace {

constexpr Qt::WindowStates Larger = Qt::WindowMaximized | Qt::WindowFullScreen;

// On Wayland Qt sends a state only where it differs from the one the compositor last
// configured, so taking it back through Qt sends nothing until the compositor has answered the
// request, and the window is drawn maximized meanwhile. The toplevel's own request to undo it
// follows the title bar's in the same batch instead, and the compositor answers both at once.
void unsetOnWayland(QWindow *window, Qt::WindowStates states)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr;
    void *module = toplevel ? waylandModule() : nullptr;
    using Unset = void (*)(void *, int, int);
    const auto unset = module ? reinterpret_cast<Unset>(dlsym(module, BITLOOM_WAYLAND_UNSET_FUNCTION)) : nullptr;
    if (unset)
        unset(toplevel, bool(states & Qt::WindowMaximized), bool(states & Qt::WindowFullScreen));
}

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
    // Taken back at once, within the call that set the state, before the request leaves.
    connect(handle, &QWindow::windowStateChanged, this, [this] { takeBack(); });
}

void NoMaximize::takeBack()
{
    if (!m_handle || !(m_handle->windowStates() & Larger))
        return;
    unsetOnWayland(m_handle, m_handle->windowStates());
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
