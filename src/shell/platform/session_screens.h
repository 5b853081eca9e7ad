#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace bitloom {

// What a Wayland session tells its clients of its outputs, read before the QApplication exists
// (there is no Qt connection yet to ask).
struct WaylandOutput {
    QSize devicePixels;   // the current mode, turned as the output is turned
    int integerScale = 1; // wl_output's scale: the buffer scale a client should paint at
    // The output's place and size in the compositor's own coordinates (xdg-output); empty where
    // the compositor does not offer xdg-output, which leaves the integer scale.
    QRect logical;
};

// The outputs of the Wayland display named by the environment (WAYLAND_DISPLAY), or nothing when
// none can be reached. One connection and two round trips, closed again before returning.
std::optional<std::vector<WaylandOutput>> readWaylandOutputs();

// What an X server offers its clients to size themselves by.
struct XScreen {
    QSize pixels;          // the root window
    double xftDpi = 0;     // Xft.dpi from the server's resources; 0 when not set
};

// The first screen of the X display `display`, or nothing when it cannot be reached.
std::optional<XScreen> readXScreen(const QByteArray &display);

} // namespace bitloom
