#pragma once

#include <QFont>
#include <QPalette>

namespace bitloom {

// The colours and the font the window and its dialogs were designed with: a light palette
// (black text, white entries, light grey buttons; the main window paints its own silver over
// it) and Qt's plain "Sans Serif" at 9 points for whatever sets no font of its own (the menus,
// the tool tips, the message boxes, the save dialog). They are what Qt draws on a desktop that
// asks nothing of it. Every role of every colour group is set, so nothing of a desktop's
// palette shows through.
const QPalette &designedPalette();
const QFont &designedFont();
// The icon theme of a desktop that asks nothing, hicolor: the message boxes and the save dialog
// show Qt's own icons.
QString designedIconTheme();

} // namespace bitloom
