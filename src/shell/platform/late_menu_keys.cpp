#include "shell/platform/late_menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace bitloom {

namespace {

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

} // namespace

void giveLateMenuKeysToFocus(QMenuBar *bar)
{
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            new LateKeysToFocus(menu);
}

} // namespace bitloom
