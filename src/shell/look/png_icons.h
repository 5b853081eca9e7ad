#pragma once

#include <QIcon>
#include <QStringList>

namespace bitloom {

// An icon of PNG files (Qt's built-in images, say), each at its own size, read as PNG: the
// format is given and not detected, so that no image plug-in is loaded to guess it. Null when
// any file is missing.
QIcon pngIcon(const QStringList &fileNames);

} // namespace bitloom
