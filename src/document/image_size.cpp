/*
 * Turns the typed size into the document's dimensions and the values derived from them.
 * OKButtonClick checks both entries before it changes the document, then ApplyImageSize resets the
 * state for a new image.
 */
#include "document/image_size.h"

#include "document/abort.h"

namespace bitloom {

bool IsValidSizeText(const std::string &text, int maximum)
{
    // Comparing with each number's own decimal form refuses "", "0", "007" and "+5", so the later
    // std::stoi calls cannot throw.
    for (int value = 1; value <= maximum; ++value)
        if (text == std::to_string(value))
            return true;
    return false;
}

void OKButtonClick(Document &document, FormControls &controls)
{
    const std::string width = controls.widthText();
    const std::string height = controls.heightText();
    if (!IsValidSizeText(width, MaxImageWidth) || !IsValidSizeText(height, MaxImageHeight)) {
        controls.setSizeTexts("", "");
        controls.setPikkuPaneeliSize(document.ImageWidth, document.ImageHeight);
        controls.setPaneeliSize(document.ImageWidth * ZoomFactor, document.ImageHeight * ZoomFactor);
        Abort();
    }
    document.ImageWidth = std::stoi(width);
    document.ImageHeight = std::stoi(height);
    ApplyImageSize(document, controls);
    // Must follow ApplyImageSize, which switches drawing off.
    controls.setDrawingState(true);
}

void ApplyImageSize(Document &document, FormControls &controls)
{
    controls.setDrawingState(false);
    // Each row is padded to whole bytes: width 10 and height 4 give 2 * 4 = 8 bytes.
    if (document.ImageWidth > 0)
        document.ByteCount = (document.ImageWidth + 7) / 8 * document.ImageHeight;
    document.WbmpData.resize(static_cast<std::size_t>(document.ByteCount));
    controls.setSizeCaption(controls.widthText() + " x " + controls.heightText());
    controls.setPaneeliSize(document.ImageWidth * ZoomFactor, document.ImageHeight * ZoomFactor);
    document.ImageRect = Rect{0, 0, document.ImageWidth, document.ImageHeight};
    document.UndoParity = 0;
    document.CloseConfirmed = 0;
    controls.setPikkuPaneeliSize(document.ImageWidth, document.ImageHeight);
    document.Modified = 0;
    document.HasFileName = 0;
}

} // namespace bitloom
