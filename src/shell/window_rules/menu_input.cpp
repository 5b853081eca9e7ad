#include "shell/window_rules/menu_input.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>

namespace bitloom {

namespace {

// Installed on one menu. A release of a button other than left is dropped wherever it is: the
// menu would pick the item under it, or, moved elsewhere, close, and would also forget a left
// press still held on an item. A press or double click of another button over the menu is
// dropped too, so that it neither starts a pick nor moves the current item; outside the menu
// it closes the menu as any press outside does.
class LeftButtonPicks : public QObject {
public:
    explicit LeftButtonPicks(QMenu *menu) : QObject(menu), m_menu(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_menu)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            return mouse->button() != Qt::LeftButton && m_menu->rect().contains(mouse->position().toPoint());
        }
        default:
            return false;
        }
    }

private:
    QMenu *m_menu;
};

// Installed on one menu: a key that reaches it once it is hidden goes to the focus widget, in the
// order the keys came.
class LateKeysToFocus : public QObject {
public:
    explicit LateKeysToFocus(QMenu *menu) : QObject(menu), m_menu(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_menu || m_menu->isVisible())
            return false;
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
            event->type() != QEvent::ShortcutOverride)
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == m_menu)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        QKeyEvent resent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(focus, &resent);
        // Taken in every case, or the hidden menu acts on it. What the focus widget said goes
        // back with it: an accepted ShortcutOverride keeps Qt from firing a shortcut for the key
        // the widget wants (an entry's Ctrl+Z), and only then does the key press follow.
        event->setAccepted(resent.isAccepted());
        return true;
    }

private:
    QMenu *m_menu;
};

// A menu closed by a key (Escape) has its X window destroyed there and then; keys X had already
// reported to that window, still waiting in the program's queue, name a window the program no
// longer has, and Qt drops them. They go to the window with the keyboard instead, or else to
// the menu bar's window, as if X had reported them there.
class KeysOfClosedWindowsToFocus : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeysOfClosedWindowsToFocus(QMenuBar *bar) : QObject(bar), m_bar(bar)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const int type = event->response_type & 0x7f; // the top bit marks a sent event
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // Press and release events have the same layout.
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (isOpenWindow(key->event))
            return false;
        QWindow *target = QGuiApplication::focusWindow();
        if (!target || !target->handle())
            target = m_bar->window()->windowHandle();
        if (!target || !target->handle())
            return false;
        key->event = xcb_window_t(target->winId());
        key->child = XCB_NONE;
        return false;
    }

private:
    static bool isOpenWindow(xcb_window_t id)
    {
        // winId() would make a native window for a window that has none: ask only those that have.
        const QWindowList windows = QGuiApplication::allWindows();
        return std::any_of(windows.begin(), windows.end(),
                           [id](QWindow *window) { return window->handle() && window->winId() == id; });
    }

    QMenuBar *m_bar;
};

} // namespace

void keepMenuInput(QMenuBar *bar)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new KeysOfClosedWindowsToFocus(bar);
    // One pass over the menus of the bar, each given both of its filters.
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu()) {
            new LeftButtonPicks(menu);
            new LateKeysToFocus(menu);
        }
}

} // namespace bitloom
