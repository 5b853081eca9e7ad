/*
 * Keeps two snapshots of the image, overwritten in turn; UndoParity 0 means UndoBoxi1 is the
 * newer, 1 means UndoBoxi2.
 */
#include "editing/undo.h"

namespace bitloom {

void BoxiMouseUp(Document &document)
{
    document.UndoParity = document.UndoParity == 0 ? 1 : 0;
    Surface &newest = document.UndoParity == 0 ? document.UndoBoxi1 : document.UndoBoxi2;
    newest.copyRect(document.Boxi, document.ImageRect);
}

void UndoClick(Document &document, FormControls &controls)
{
    Surface &older = document.UndoParity == 1 ? document.UndoBoxi1 : document.UndoBoxi2;
    Surface &newer = document.UndoParity == 1 ? document.UndoBoxi2 : document.UndoBoxi1;
    document.Boxi.copyRect(older, document.ImageRect);
    // With both snapshots equal, the parity can stay as it is.
    newer.copyRect(older, document.ImageRect);
    RefreshPreview(document);
    controls.setUndoEnabled(false);
    document.Modified = 1;
}

} // namespace bitloom
