#pragma once

class QEvent;
class QString;

namespace bitloom {

// Gives the application its style (ApplicationStyle over Fusion, or over the style the user
// named, which Qt has made by now) and the designed tool-tip palette, font and icon theme, which
// no style gives; the palettes come from the style.
void keepDesignedLook(bool userChoseStyle);

// What the main window passes on of its changes: a theme's later changes and a style set while
// the program runs. A new application palette or font (qt6ct when its settings change, a
// platform theme's colour scheme on older Qt) is undone at once. A changed theme (which Qt
// sends to every window, and qt6ct to every widget, after Qt has taken the theme's tool-tip
// palette again) and a new style (KDE's platform theme sets its widget style when the user picks
// another) are undone once, in the next turn of the event loop, when the change is over: the
// designed style is put back, and the font set again, which drops the fonts Qt takes from the
// platform theme for single widget classes whenever the style changes. Every widget that owns
// designed state sets it again itself on the style's return (see TMainForm::changeEvent).
void lookMayHaveChanged(const QEvent &event);

// Whether ApplicationStyle is the application's style (directly, or under a style sheet).
bool applicationStyleIsInstalled();

// The name of the style underneath ApplicationStyle, or of the application's style itself:
// the key by which QStyleFactory makes another instance of it.
QString baseStyleName();

} // namespace bitloom
