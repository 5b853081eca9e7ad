#pragma once

// The rules the editor's windows keep on a desktop where Qt's defaults differ: a window centred
// with its frame (FrameCentring), a fixed-size window never maximized (NoMaximize), the menus'
// buttons and late keys (keepMenuInput), and what the window's own widgets tell a screen reader
// (installAccessibleInterfaces).
#include "shell/window_rules/accessibility.h"
#include "shell/window_rules/frame_centring.h"
#include "shell/window_rules/menu_input.h"
#include "shell/window_rules/no_maximize.h"
