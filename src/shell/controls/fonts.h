#pragma once

#include <QFont>

namespace bitloom {

// The window's fonts by pixel height. Arial is metric-compatible with Liberation Sans, which
// also stands in for the bitmap fonts "System" and "MS Sans Serif".
QFont ArialFont(int pixelSize, bool bold = false);
QFont SansFont(int pixelSize, bool bold = false);

} // namespace bitloom
