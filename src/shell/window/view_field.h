#pragma once

#include "document/geometry.h"

#include <QRect>
#include <QString>

namespace bitloom {

// Where the enlarged view sits in the client area: the field of the largest image, at the zoom.
// The view's panel takes the image's part of it; the rest of the field is painted grey.
constexpr QRect ViewField(10, 15, ViewWidth, ViewHeight);

// The zoom label's text, "Zoom: 600%".
inline QString ZoomText() { return QStringLiteral("Zoom: %1%").arg(ZoomFactor * 100); }

} // namespace bitloom
