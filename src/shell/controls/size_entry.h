#pragma once

#include <QLineEdit>

namespace bitloom {

// A size entry. Keyboard navigation of the menu bar takes the focus from it for a while; the
// selection the entry had stays, so that typing after a menu or the About box still replaces
// a selected size instead of adding to it.
class SizeEntry : public QLineEdit {
public:
    explicit SizeEntry(QWidget *parent);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_keptStart = 0;
    int m_keptLength = 0;
};

} // namespace bitloom
