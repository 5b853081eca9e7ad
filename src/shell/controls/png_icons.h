#pragma once

#include <QIcon>
#include <QImage>
#include <QStringList>

namespace bitloom {

// Reads one of the program's own (or Qt's built-in) PNG files as PNG: the format is given and
// not detected, so that no image plug-in is loaded to guess it. Null where the file is missing.
QImage readPng(const QString &fileName);

// An icon of PNG files read that way, each at its own size. Null when any file is missing.
QIcon pngIcon(const QStringList &fileNames);

} // namespace bitloom
