#pragma once

#include <QIcon>
#include <QImage>

class QStyle;

namespace bitloom {

// Small pixel pictures drawn in code; the bottom-left pixel's colour is transparent.
QImage PencilGlyph(); // 17 x 17, for the pen tool
QImage BucketGlyph(); // 20 x 20, for the fill tool
QImage ProgramIcon(); // 32 x 32

// Qt's standard OK check mark. Taken straight from the style's built-in images where they
// exist: asking the style first searches the icon themes, which costs milliseconds at start.
// They are read as PNG, so that no image plug-in is loaded for them.
QIcon OkIcon(const QStyle &style);

} // namespace bitloom
