#pragma once

#include <QLineEdit>

namespace bitloom {

// A size entry that selects its whole text whenever it receives the focus other than by a mouse
// click (Tab, Shift+Tab, a shortcut, or the program moving the focus there), so that typing
// replaces the size instead of adding to it.
class SizeEntry : public QLineEdit {
public:
    explicit SizeEntry(QWidget *parent);

    // Moves the focus here with the whole text selected, also while the window is not yet
    // active and the focus arrives only later.
    void takeFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace bitloom
