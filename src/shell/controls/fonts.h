#pragma once

#include <QFont>

namespace bitloom {

// The window's fonts by pixel height. Arial is metric-compatible with Liberation Sans, which
// also stands in for the bitmap fonts "System" and "MS Sans Serif".
QFont ArialFont(int pixelSize, bool bold = false);
QFont SansFont(int pixelSize, bool bold = false);

// Whether a name from QFontDatabase::families() is the family `family`. Qt lists a family that
// several foundries supply once for each, as "Arial [Monotype]"; family names match in any case.
bool namesFamily(const QString &listed, const QString &family);

} // namespace bitloom
