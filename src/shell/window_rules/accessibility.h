#pragma once

namespace bitloom {

// Tells assistive technologies what the editor's own widgets are: the colour patches are
// buttons that can be pressed, the swatch tells the current colour, and the editing view and
// the preview are pictures. Installed once, before the first window is shown.
void installAccessibleInterfaces();

} // namespace bitloom
