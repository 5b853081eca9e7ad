#pragma once

class QMenuBar;

namespace bitloom {

// Keys typed just after a menu of `bar` closes reach the widget that has the keyboard. An open
// menu holds the X keyboard grab, and X reports every key it delivers before the program has let
// the grab go (typed fast, or on a slow machine) to the menu's own window; Qt then hands them to
// the menu, which is hidden by the time they are read and drops them, or drops them itself where
// the menu's window is already gone. Applies to the menus `bar` holds when called.
void giveLateMenuKeysToFocus(QMenuBar *bar);

} // namespace bitloom
