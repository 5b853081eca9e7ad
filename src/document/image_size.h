#pragma once

#include "document/document.h"
#include "document/form_controls.h"

#include <string>

namespace bitloom {

// True when `text` is exactly one of "1" .. the decimal form of `maximum`.
bool IsValidSizeText(const std::string &text, int maximum);

// Validates the size entries; on success applies the size and switches to drawing, otherwise
// empties both entries and ends the command silently (EAbort).
void OKButtonClick(Document &document, FormControls &controls);

// Puts the window into size choice and derives everything from ImageWidth and ImageHeight.
void ApplyImageSize(Document &document, FormControls &controls);

} // namespace bitloom
