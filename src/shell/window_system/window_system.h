#pragma once

#include "shell/window_system/session_screens.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace bitloom {

// Which window system the editor connects to, decided before the QApplication exists.
//
// The window centres itself, puts its save prompt where it belongs, and asks for a title bar
// without a maximize button; a Wayland client can do none of these, since there the compositor
// decides them. So in a session that offers X as well (a Wayland session with XWayland), the
// editor runs through X, unless the user chose a platform (QT_QPA_PLATFORM, or -platform on the
// command line). But sharp blocks come before placement: where the compositor would enlarge
// or shrink what X programs paint (a scaled output whose X programs do not scale themselves),
// the editor runs natively and paints at the output's own scale. With no X server it runs
// natively on Wayland. On a scaled output an X server not running yet (one the compositor
// starts on demand) is neither started nor asked: it would start for the question, before the
// desktop has set its Xft.dpi, and its answer would differ from every later start's; the editor
// runs natively, as it does wherever X is not known to show it pixel for pixel. ApplicationArguments hands the choice to Qt.

// What the session offers, asked only when the answer matters.
struct SessionProbe {
    std::function<std::optional<std::vector<WaylandOutput>>()> waylandOutputs;
    std::function<std::optional<XScreen>()> xScreen;
    std::function<bool()> xServerRunning;
};

// The rule itself: the platform list to ask Qt for, given whether the user named a platform and
// the X and Wayland displays the session offers; empty where the choice is left to the user or
// to Qt. Qt takes the first of the list that connects, so a display whose server is gone still
// leaves the other.
QByteArray platformsToAsk(bool userChosePlatform, const QByteArray &xDisplay, const QByteArray &waylandDisplay,
                          const SessionProbe &probe);

// The scale the user gave an output: its device pixels to each of the compositor's logical
// ones, or, where those are the same (GNOME's layout without fractional scaling), its
// integer scale.
double outputScale(const WaylandOutput &output);

// Whether an X program is shown pixel for pixel, and at the size its Xft.dpi asks, on every
// output: the X screen is in the device pixels of each output, and Xft.dpi is 96 times the
// output's scale.
bool xProgramsScaleThemselves(const std::vector<WaylandOutput> &outputs, const XScreen &xScreen);

} // namespace bitloom
