#pragma once

class QMenuBar;

namespace bitloom {

// The menus of `bar` (those it holds when called) take the mouse and the keyboard as on the
// platform the window assumes:
// - An item is picked with the left button only (there only context menus pick with the right
//   button too). Qt's menus act on the release of any button over an item, and since Qt 6.8 an
//   open menu gets the mouse before the window below it, so the window's own mouse rule does not
//   reach them.
// - Keys typed just after a menu closes reach the widget that has the keyboard. An open menu
//   holds the X keyboard grab, and X reports every key it delivers before the program has let the
//   grab go (typed fast, or on a slow machine) to the menu's own window; Qt then hands them to the
//   menu, which is hidden by the time they are read and drops them, or drops them itself where
//   the menu's window is already gone.
void keepMenuInput(QMenuBar *bar);

} // namespace bitloom
