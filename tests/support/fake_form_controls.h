/*
 * Stands in for the window's controls with plain public fields: a setter overwrites its field with
 * the latest value, and a getter returns whatever the field holds. A test presets fields such as
 * `width` or `pen` before it runs an editing routine, then reads the same object to see what the
 * routine set. No earlier values are kept, and setting one control never changes another.
 */
#pragma once

#include "document/form_controls.h"

#include <string>

namespace bitloom::test {

// Records what the document and editing routines set on the window.
class FakeFormControls : public FormControls {
public:
    bool drawing = false;
    std::string width = "1";
    std::string height = "1";
    std::string sizeCaption;
    // -1 until the size is first set, which tells a panel that was never sized from one set to 0.
    int paneeliWidth = -1, paneeliHeight = -1;
    int pikkuWidth = -1, pikkuHeight = -1;
    std::string coordinates;
    std::string modifiedMark;
    bool undoEnabled = false;
    Colour colour = clBlack;
    bool pen = false;
    bool fill = false;

    void setDrawingState(bool on) override { drawing = on; }
    std::string widthText() const override { return width; }
    std::string heightText() const override { return height; }
    void setSizeTexts(const std::string &w, const std::string &h) override
    {
        width = w;
        height = h;
    }
    void setSizeCaption(const std::string &caption) override { sizeCaption = caption; }
    void setPaneeliSize(int w, int h) override
    {
        paneeliWidth = w;
        paneeliHeight = h;
    }
    void setPikkuPaneeliSize(int w, int h) override
    {
        pikkuWidth = w;
        pikkuHeight = h;
    }
    void setCoordinatesText(const std::string &text) override { coordinates = text; }
    void setModifiedMark(const std::string &text) override { modifiedMark = text; }
    void setUndoEnabled(bool enabled) override { undoEnabled = enabled; }
    Colour currentColour() const override { return colour; }
    void setCurrentColour(Colour c) override { colour = c; }
    bool penDown() const override { return pen; }
    void setPenDown(bool down) override { pen = down; }
    bool fillDown() const override { return fill; }
    void setFillDown(bool down) override { fill = down; }
};

} // namespace bitloom::test
