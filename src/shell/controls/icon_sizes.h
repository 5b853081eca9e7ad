#pragma once

#include <QImage>

namespace bitloom {

// The program icon at a size of the desktop's icon theme: 32 x 32 is ProgramIcon() itself, its
// whole multiples are it enlarged pixel for pixel, and 16, 22, 24 and 48 are drawn for their size
// in the same two colours and the same shapes. Any other size gives a null image.
QImage programIconAt(int size);

} // namespace bitloom
