#include "shell/window_system/window_system.h"

#include <QtGlobal>

#include <cmath>

namespace bitloom {

namespace {

const char xFirst[] = "xcb;wayland";
const char nativeFirst[] = "wayland;xcb";

// Scales the compositor reports as sizes in whole pixels (1707 for 2560 at 1.5) match within this.
bool nearly(double a, double b) { return std::abs(a - b) <= 0.01 * std::max(a, b); }

// The output in the compositor's logical coordinates; without xdg-output its size is its device
// pixels over its integer scale, and its place unknown.
QRect logicalArea(const WaylandOutput &output)
{
    if (!output.logical.isEmpty())
        return output.logical;
    const int scale = std::max(1, output.integerScale);
    return QRect(QPoint(), output.devicePixels / scale);
}

bool scaled(const std::vector<WaylandOutput> &outputs)
{
    for (const WaylandOutput &output : outputs)
        if (!nearly(outputScale(output), 1))
            return true;
    return false;
}

} // namespace

double outputScale(const WaylandOutput &output)
{
    const QRect logical = logicalArea(output);
    if (logical.isEmpty() || output.devicePixels.isEmpty())
        return 1;
    const double perLogical = double(output.devicePixels.width()) / logical.width();
    return nearly(perLogical, 1) ? std::max(1, output.integerScale) : perLogical;
}

bool xProgramsScaleThemselves(const std::vector<WaylandOutput> &outputs, const XScreen &xScreen)
{
    if (outputs.empty() || xScreen.pixels.isEmpty())
        return false;
    QRect layout;
    for (const WaylandOutput &output : outputs) {
        if (output.logical.isEmpty() && outputs.size() > 1)
            return false; // no places to lay the outputs out by
        layout |= logicalArea(output);
    }
    if (layout.isEmpty())
        return false;
    // The X screen spans the compositor's layout, in X pixels.
    const double xPerLogical = double(xScreen.pixels.width()) / layout.width();
    if (!nearly(xPerLogical, double(xScreen.pixels.height()) / layout.height()))
        return false;
    const double dpiScale = (xScreen.xftDpi > 0 ? xScreen.xftDpi : 96) / 96;
    for (const WaylandOutput &output : outputs) {
        const QRect logical = logicalArea(output);
        const double devicePerLogical = double(output.devicePixels.width()) / logical.width();
        if (!nearly(xPerLogical, devicePerLogical) || !nearly(dpiScale, outputScale(output)))
            return false;
    }
    return true;
}

QByteArray platformsToAsk(bool userChosePlatform, const QByteArray &xDisplay, const QByteArray &waylandDisplay,
                          const SessionProbe &probe)
{
    if (userChosePlatform || xDisplay.isEmpty())
        return {};
    if (waylandDisplay.isEmpty())
        return xFirst;
    // The X screen is asked only of a scaled session: an unscaled one shows X programs 1:1.
    const std::optional<std::vector<WaylandOutput>> outputs = probe.waylandOutputs();
    if (!outputs || !scaled(*outputs))
        return xFirst;
    if (!probe.xServerRunning())
        return nativeFirst;
    const std::optional<XScreen> xScreen = probe.xScreen();
    if (xScreen && xProgramsScaleThemselves(*outputs, *xScreen))
        return xFirst;
    return nativeFirst;
}

} // namespace bitloom
