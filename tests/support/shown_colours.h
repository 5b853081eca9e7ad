#pragma once

#include <QRgb>

namespace bitloom::test {

// The colours of the window's pixels around the editing view, as read back from the screen.
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Black = 0x000000;
constexpr QRgb Grey = 0x808080;   // the field behind the view
constexpr QRgb Silver = 0xC0C0C0; // the window's background

} // namespace bitloom::test
