#pragma once

#include <QIcon>
#include <QStyle>

namespace bitloom {

// Qt's own image of a standard icon the dialogs show, as Qt shows it with no desktop theme, or
// a null icon where this Qt has no image of it.
QIcon builtInStandardIcon(QStyle::StandardPixmap icon, Qt::LayoutDirection direction);

} // namespace bitloom
