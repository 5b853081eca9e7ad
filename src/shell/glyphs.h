#pragma once

#include <QImage>

namespace bitloom {

// Small pixel pictures drawn in code; the bottom-left pixel's colour is transparent.
QImage PencilGlyph();  // 17 x 17, for the pen tool
QImage BucketGlyph();  // 20 x 20, for the fill tool
QImage ProgramIcon();  // 32 x 32

} // namespace bitloom
