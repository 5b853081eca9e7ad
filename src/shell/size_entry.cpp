#include "shell/size_entry.h"

#include <QFocusEvent>

namespace bitloom {

SizeEntry::SizeEntry(QWidget *parent) : QLineEdit(parent) {}

void SizeEntry::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void SizeEntry::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default:
        // A click places the cursor; coming back from a menu or another window keeps the
        // selection as it was.
        break;
    }
}

} // namespace bitloom
