#pragma once

#include <QGroupBox>

namespace bitloom {

// A group box whose etched frame runs through the middle of its title, so that controls placed
// just below the title stay clear of the frame line (Qt's own styles draw the frame below the
// title instead).
class GroupBox : public QGroupBox {
public:
    GroupBox(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace bitloom
