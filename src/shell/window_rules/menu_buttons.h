#pragma once

class QMenuBar;

namespace bitloom {

// Menus of the menu bar pick an item with the left button only, as on the platform the window
// assumes (there only context menus pick with the right button too). Qt's menus act on the
// release of any button over an item, and since Qt 6.8 an open menu gets the mouse before the
// window below it, so the window's own mouse rule does not reach them. Applies to the menus
// `bar` holds when called.
void pickMenuItemsWithLeftButtonOnly(QMenuBar *bar);

} // namespace bitloom
