#pragma once

#include <QFont>
#include <QPalette>

class QApplication;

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

// Gives the application the designed palette and font, and keeps them: desktop themes ask Qt
// programs for their colours and fonts at start (Qt's GTK and KDE platform themes, qt6ct, a
// dark colour scheme) and again while the program runs (a changed colour scheme, qt6ct's
// settings read anew), through the application palette and font, the palettes and fonts Qt
// keeps for single widget classes, the tool tips' palette and the icon theme.
void keepDesignedLook(QApplication &application);

} // namespace bitloom
