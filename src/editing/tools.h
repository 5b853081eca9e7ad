#pragma once

#include "document/document.h"
#include "document/form_controls.h"

#include <string>

namespace bitloom {

// The buttons held when a mouse event happens (after it, for a press or a release).
struct HeldButtons {
    bool left = false;
    bool right = false;
};

// The image pixel under a view position, truncating toward zero as the view's rules say.
inline int PixelOf(int viewPosition) { return viewPosition / ZoomFactor; }

// The coordinates panel's texts, and the modified mark.
std::string CoordinateText(int viewX, int viewY);
extern const char *const OutsideCoordinateText;
extern const char *const StartCoordinateText;
extern const char *const ModifiedMark;

// The tool buttons toggle themselves; each click raises the other tool.
void PenClick(FormControls &controls);
void FillClick(FormControls &controls);
void PiirtoWhiteClick(FormControls &controls);
void PiirtoBlackClick(FormControls &controls);

// Mouse handlers of the editing view; (viewX, viewY) in view pixels, may lie outside the view
// while a left press on it holds the mouse.
void BoxiMouseDown(Document &document, FormControls &controls, HeldButtons held, int viewX, int viewY);
void BoxiMouseMove(Document &document, FormControls &controls, HeldButtons held, int viewX, int viewY);

void MarkModified(Document &document, FormControls &controls);

} // namespace bitloom
