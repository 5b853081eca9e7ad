#pragma once

#include "document/geometry.h"

#include <array>

namespace bitloom {

// A fixed MaxImageWidth x MaxImageHeight grid of black-or-white pixels with the few canvas
// operations the editor draws with. It remembers which pixels changed so that views repaint
// only those.
class Surface {
public:
    static constexpr int Width = MaxImageWidth;
    static constexpr int Height = MaxImageHeight;
    static constexpr Rect Bounds{0, 0, Width, Height};
    // What reading outside the surface gives: neither black nor white, so no fill starts there.
    static constexpr Colour OutsideColour = 0xFF000000u;

    Surface();

    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour colour);

    void setPenColour(Colour colour) { m_penColour = colour; }
    Colour penColour() const { return m_penColour; }
    void moveTo(int x, int y);
    // Draws from the pen position to (x, y), both ends included, and moves the pen there.
    void lineTo(int x, int y);
    int penX() const { return m_penX; }
    int penY() const { return m_penY; }

    void setBrushColour(Colour colour) { m_brushColour = colour; }
    Colour brushColour() const { return m_brushColour; }
    // 4-connected fill of the area of colour `over` around (x, y), kept inside `limit`.
    void floodFill(int x, int y, Colour over, const Rect &limit);
    void fillRect(const Rect &rect);

    // Copies `rect` of `source` to the same place here.
    void copyRect(const Surface &source, const Rect &rect);

    // The pixels changed since the last call, as one bounding rectangle; resets it.
    Rect takeChangedRect();
    const Rect &changedRect() const { return m_changed; }

private:
    static bool onSurface(int x, int y) { return Bounds.contains(x, y); }
    bool isWhite(int x, int y) const { return m_white[y * Width + x]; }
    void store(int x, int y, bool white);

    std::array<bool, Width * Height> m_white;
    Colour m_penColour = clBlack;
    Colour m_brushColour = clWhite;
    int m_penX = 0;
    int m_penY = 0;
    Rect m_changed;
};

} // namespace bitloom
