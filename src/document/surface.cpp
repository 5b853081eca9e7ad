/*
 * Keeps one bool per pixel, row by row. Single pixels, lines and fills go through store, which
 * grows the changed rectangle only when a pixel really flips; copyRect writes whole spans and
 * grows it itself. takeChangedRect hands the rectangle out and starts a new one.
 */
#include "document/surface.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace bitloom {

Surface::Surface() { m_white.fill(true); }

Colour Surface::pixel(int x, int y) const
{
    if (!onSurface(x, y))
        return OutsideColour;
    return isWhite(x, y) ? clWhite : clBlack;
}

void Surface::setPixel(int x, int y, Colour colour)
{
    // Any colour other than clWhite is stored as black.
    if (onSurface(x, y))
        store(x, y, colour == clWhite);
}

// The index is not checked, so callers must pass a position on the surface; (2, 1) is cell 1 * 96
// + 2 = 98.
void Surface::store(int x, int y, bool white)
{
    bool &cell = m_white[y * Width + x];
    if (cell == white)
        return;
    cell = white;
    m_changed = m_changed.united({x, y, x + 1, y + 1});
}

void Surface::moveTo(int x, int y)
{
    m_penX = x;
    m_penY = y;
}

void Surface::lineTo(int x, int y)
{
    // Integer Bresenham; points off the surface are skipped, so lines may start or end anywhere.
    const int dx = std::abs(x - m_penX);
    const int dy = -std::abs(y - m_penY);
    const int stepX = m_penX < x ? 1 : -1;
    const int stepY = m_penY < y ? 1 : -1;
    const bool white = m_penColour == clWhite;
    int error = dx + dy;
    int cx = m_penX;
    int cy = m_penY;
    for (;;) {
        if (onSurface(cx, cy))
            store(cx, cy, white);
        if (cx == x && cy == y)
            break;
        // Both tests use the same doubled error, so one pass may step in x and y together. From
        // (0, 0) to (3, 1) the line visits (0, 0), (1, 0), (2, 1) and (3, 1).
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            cx += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            cy += stepY;
        }
    }
    moveTo(x, y);
}

void Surface::floodFill(int x, int y, Colour over, const Rect &limit)
{
    const Rect area = limit.intersected(Bounds);
    // With the brush equal to `over`, painted pixels would still match and the loop below would
    // never end.
    if (!area.contains(x, y) || pixel(x, y) != over || m_brushColour == over)
        return;
    const bool paintWhite = m_brushColour == clWhite;
    // Each pixel is painted as it is pushed, so none is pushed twice.
    std::vector<int> pending;
    pending.reserve(static_cast<std::size_t>(Width * Height));
    auto visit = [&](int px, int py) {
        if (area.contains(px, py) && pixel(px, py) == over) {
            store(px, py, paintWhite);
            pending.push_back(py * Width + px);
        }
    };
    visit(x, y);
    while (!pending.empty()) {
        // Taking the newest entry makes the fill depth-first without recursion, so a large area
        // cannot exhaust the call stack.
        const int index = pending.back();
        pending.pop_back();
        const int px = index % Width;
        const int py = index / Width;
        visit(px - 1, py);
        visit(px + 1, py);
        visit(px, py - 1);
        visit(px, py + 1);
    }
}

void Surface::fillRect(const Rect &rect)
{
    const Rect area = rect.intersected(Bounds);
    const bool white = m_brushColour == clWhite;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            store(x, y, white);
}

void Surface::copyRect(const Surface &source, const Rect &rect)
{
    // The preview is refreshed on every move of the pen, so each row copies only the span
    // between its first and its last differing pixel.
    const Rect area = rect.intersected(Bounds);
    for (int y = area.top; y < area.bottom; ++y) {
        const bool *from = source.m_white.data() + y * Width;
        bool *to = m_white.data() + y * Width;
        // Past this check the row holds a difference, so both searches below stop inside the area
        // without a bounds test.
        if (std::equal(from + area.left, from + area.right, to + area.left))
            continue;
        int first = area.left;
        while (from[first] == to[first])
            ++first;
        int last = area.right - 1;
        while (from[last] == to[last])
            --last;
        std::copy(from + first, from + last + 1, to + first);
        // The right edge is exclusive: differences at columns 3 and 7 of row 2 add {3, 2, 8, 3}.
        m_changed = m_changed.united({first, y, last + 1, y + 1});
    }
}

Rect Surface::takeChangedRect()
{
    const Rect changed = m_changed;
    m_changed = Rect{};
    return changed;
}

} // namespace bitloom
