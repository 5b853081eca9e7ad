#include "shell/window_rules/menu_buttons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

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

} // namespace

void pickMenuItemsWithLeftButtonOnly(QMenuBar *bar)
{
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            new LeftButtonPicks(menu);
}

} // namespace bitloom
