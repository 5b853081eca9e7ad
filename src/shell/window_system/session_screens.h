#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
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

// Whether an X server serves the X display `display` now, told without connecting to it: a
// compositor that starts XWayland on demand (GNOME Shell in a systemd session, Weston) starts it
// for the first client that connects, before the desktop's settings daemon has set its Xft.dpi.
// An X server runs where a process of one (Xwayland, Xorg, ...) names the display on its command
// line, among the processes in `processes`, and sees the same root folder (one in a chroot serves
// another display of the same number). A display on another host, or no process folder,
// tells nothing: true.
bool xServerIsRunning(const QByteArray &display, const QString &processes = QStringLiteral("/proc"));

} // namespace bitloom
