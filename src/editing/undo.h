#pragma once

#include "document/document.h"
#include "document/form_controls.h"

namespace bitloom {

// Every release that reaches the editing view snapshots the image into the older of the two
// undo surfaces.
void BoxiMouseUp(Document &document);

// Restores the older snapshot into both snapshots and the image; one level only.
void UndoClick(Document &document, FormControls &controls);

} // namespace bitloom
