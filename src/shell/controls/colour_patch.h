#pragma once

#include "document/geometry.h"

#include <QFrame>
#include <QLabel>

#include <functional>

namespace bitloom {

// A caption-less label painted in one colour that reacts to a click: a left press and a left
// release over it.
class ColourPatch : public QLabel {
public:
    ColourPatch(const QColor &colour, QWidget *parent);

    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    // What a click does; also the press action of assistive technologies.
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

// "White" or "Black": the colour as the window's words say it.
QString colourName(Colour colour);

// The swatch beside the patches: its colour is the current drawing colour, which its
// accessible name tells as well.
class ColourSwatch : public QFrame {
public:
    explicit ColourSwatch(QWidget *parent);

    Colour colour() const { return m_colour; }
    void setColour(Colour colour);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showColour();

    Colour m_colour = clBlack;
};

} // namespace bitloom
