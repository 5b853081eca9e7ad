#pragma once

#include <QLabel>

#include <functional>

namespace bitloom {

// A caption-less label painted in one colour that reacts to a click: a left press and a left
// release over it.
class ColourPatch : public QLabel {
public:
    ColourPatch(const QColor &colour, QWidget *parent);

    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

} // namespace bitloom
