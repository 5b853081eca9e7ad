#pragma once

#include "document/geometry.h"

#include <string>

namespace bitloom {

// What the document and editing routines read and set on the main window. The window's widgets
// stay the one place of this state; tests use a plain recording implementation.
class FormControls {
public:
    virtual ~FormControls() = default;

    // Size choice: entries and OK enabled, drawing off; drawing: the reverse.
    virtual void setDrawingState(bool drawing) = 0;

    virtual std::string widthText() const = 0;
    virtual std::string heightText() const = 0;
    virtual void setSizeTexts(const std::string &width, const std::string &height) = 0;
    virtual void setSizeCaption(const std::string &caption) = 0;

    virtual void setPaneeliSize(int width, int height) = 0;
    virtual void setPikkuPaneeliSize(int width, int height) = 0;

    // The status bar's panels, by what they show: where the pointer is over the view, and the
    // mark that the image has unsaved changes (empty when it has none).
    virtual void setCoordinatesText(const std::string &text) = 0;
    virtual void setModifiedMark(const std::string &text) = 0;
    virtual void setUndoEnabled(bool enabled) = 0;

    virtual Colour currentColour() const = 0;
    virtual void setCurrentColour(Colour colour) = 0;

    virtual bool penDown() const = 0;
    virtual void setPenDown(bool down) = 0;
    virtual bool fillDown() const = 0;
    virtual void setFillDown(bool down) = 0;
};

} // namespace bitloom
