#pragma once

#include "document/geometry.h"
#include "document/surface.h"

#include <vector>

namespace bitloom {

// Everything the image consists of. The main window owns the one instance and hands it to the
// routines that read or change it. Flags are 0 or 1.
struct Document {
    int ImageWidth = 0;
    int ImageHeight = 0;
    int ByteCount = 0;
    std::vector<int> WbmpData;
    Rect ImageRect;

    int Modified = 0;
    int HasFileName = 0;
    int UndoParity = 0;
    int CloseConfirmed = 0;

    Surface Boxi; // the image being edited
    Surface PikkuBoxi; // the 1:1 preview
    Surface UndoBoxi1; // undo snapshots
    Surface UndoBoxi2;
};

// The preview's image region follows Boxi's after every change.
void RefreshPreview(Document &document);

// Whether a position on the enlarged view, in view pixels, lies on the image's pixels.
inline bool InsideImage(const Document &document, int viewX, int viewY)
{
    return viewX >= 0 && viewX < document.ImageWidth * ZoomFactor && viewY >= 0 &&
           viewY < document.ImageHeight * ZoomFactor;
}

} // namespace bitloom
