/*
 * Sets the image size limits, the zoom and the two drawing colours, and supplies the rectangle
 * arithmetic that Surface uses for bounds checks, clipping and its changed area.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace bitloom {

constexpr int MaxImageWidth = 96;
constexpr int MaxImageHeight = 80;
constexpr int ZoomFactor = 6;
// The enlarged view of the largest image, in view pixels.
constexpr int ViewWidth = MaxImageWidth * ZoomFactor;
constexpr int ViewHeight = MaxImageHeight * ZoomFactor;

// A 24-bit RGB value; only black and white are ever drawn.
using Colour = std::uint32_t;
constexpr Colour clBlack = 0x000000;
constexpr Colour clWhite = 0xFFFFFF;

// Right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    Rect united(const Rect &other) const
    {
        // An empty side must not count: taking minimum and maximum of {0, 0, 0, 0} and {5, 5, 6,
        // 6} would give {0, 0, 6, 6}, stretching the area to the origin.
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    Rect intersected(const Rect &other) const
    {
        Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
        // Rectangles that don't overlap can yield a right edge below the left one; they all become
        // the zero rectangle.
        return r.isEmpty() ? Rect{} : r;
    }

    friend bool operator==(const Rect &a, const Rect &b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Rect &a, const Rect &b) { return !(a == b); }
};

} // namespace bitloom
