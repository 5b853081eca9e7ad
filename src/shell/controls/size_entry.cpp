#include "shell/controls/size_entry.h"

#include <QFocusEvent>

namespace bitloom {

SizeEntry::SizeEntry(QWidget *parent) : QLineEdit(parent) {}

// Qt's entry drops its selection when the menu bar takes the focus (Alt, or Alt and a letter)
// and gets the focus back without it.
void SizeEntry::focusOutEvent(QFocusEvent *event)
{
    m_keptStart = selectionStart();
    m_keptLength = event->reason() == Qt::MenuBarFocusReason ? selectionLength() : 0;
    QLineEdit::focusOutEvent(event);
}

void SizeEntry::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_keptLength > 0 && !hasSelectedText())
        setSelection(m_keptStart, m_keptLength);
    m_keptLength = 0;
}

} // namespace bitloom
