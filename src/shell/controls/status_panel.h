#pragma once

#include <QLabel>

namespace bitloom {

// A status bar panel of fixed size placed by hand. Its text is what the last showText gave at
// once, but a new text is painted only after whatever the same turn of the event loop painted:
// the pen's mark reaches the screen before the coordinates under it are laid out and drawn.
class StatusPanel : public QLabel {
public:
    StatusPanel(const QRect &geometry, QWidget *parent);

    void showText(const QString &text);

protected:
    bool event(QEvent *event) override;
};

} // namespace bitloom
