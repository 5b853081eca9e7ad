/*
 * Turns mouse events on the zoomed view into edits of the image. A press fills or sets a dot,
 * depending on which tool button is down, and a pen press also moves the surface's drawing
 * position there. Moves with the left button held draw on from that position, so the press has to
 * be handled before the moves.
 */
#include "editing/tools.h"

namespace bitloom {

const char *const OutsideCoordinateText = "X:       Y:";
const char *const StartCoordinateText = "X:      Y:";
const char *const ModifiedMark = "Modified";

namespace {

Colour opposite(Colour colour) { return colour == clWhite ? clBlack : clWhite; }

// Fills from (x, y) with `paint` over the other colour, staying inside the image.
void fillWith(Document &document, Colour paint, int x, int y)
{
    // Any other paint would make opposite() answer white, so nothing is filled.
    if (paint != clBlack && paint != clWhite)
        return;
    document.Boxi.setBrushColour(paint);
    document.Boxi.floodFill(x, y, opposite(paint), document.ImageRect);
    RefreshPreview(document);
}

void penDot(Document &document, FormControls &controls, Colour colour, int viewX, int viewY)
{
    const int x = PixelOf(viewX);
    const int y = PixelOf(viewY);
    // Gives the first lineTo of a drag its starting point.
    document.Boxi.moveTo(x, y);
    document.Boxi.setPixel(x, y, colour);
    RefreshPreview(document);
    if (!InsideImage(document, viewX, viewY))
        controls.setCoordinatesText(OutsideCoordinateText);
    MarkModified(document, controls);
}

} // namespace

std::string CoordinateText(int viewX, int viewY)
{
    // The gap before Y narrows from four spaces to two once viewX reaches 60, measured in view
    // pixels, not image pixels.
    return "X: " + std::to_string(PixelOf(viewX)) + (viewX < 60 ? "    Y: " : "  Y: ") + std::to_string(PixelOf(viewY));
}

void PenClick(FormControls &controls) { controls.setFillDown(false); }
void FillClick(FormControls &controls) { controls.setPenDown(false); }
void PiirtoWhiteClick(FormControls &controls) { controls.setCurrentColour(clWhite); }
void PiirtoBlackClick(FormControls &controls) { controls.setCurrentColour(clBlack); }

void MarkModified(Document &document, FormControls &controls)
{
    document.Modified = 1;
    controls.setModifiedMark(ModifiedMark);
    controls.setUndoEnabled(true);
}

void BoxiMouseDown(Document &document, FormControls &controls, HeldButtons held, int viewX, int viewY)
{
    const Colour colour = controls.currentColour();
    if (controls.fillDown()) {
        if (held.left)
            fillWith(document, colour, PixelOf(viewX), PixelOf(viewY));
        if (held.right)
            fillWith(document, opposite(colour), PixelOf(viewX), PixelOf(viewY));
        MarkModified(document, controls);
    }
    if (controls.penDown()) {
        document.Boxi.setPenColour(colour);
        // Both tests can hold, since `held` names every button down: a right press with left still
        // held sets the dot twice, and the opposite colour stays.
        if (held.left)
            penDot(document, controls, colour, viewX, viewY);
        if (held.right)
            penDot(document, controls, opposite(colour), viewX, viewY);
    }
}

void BoxiMouseMove(Document &document, FormControls &controls, HeldButtons held, int viewX, int viewY)
{
    controls.setCoordinatesText(CoordinateText(viewX, viewY));
    if (!held.left)
        return;
    const int x = PixelOf(viewX);
    const int y = PixelOf(viewY);
    document.Boxi.setPenColour(controls.currentColour());
    if (controls.penDown()) {
        document.Boxi.lineTo(x, y);
        // Colours the end pixel whether or not lineTo includes it.
        document.Boxi.setPixel(x, y, document.Boxi.penColour());
        // Replaces the position written at the top, so this check must come after it.
        if (!InsideImage(document, viewX, viewY))
            controls.setCoordinatesText(OutsideCoordinateText);
        RefreshPreview(document);
    }
    if (controls.penDown() || controls.fillDown())
        MarkModified(document, controls);
}

} // namespace bitloom
