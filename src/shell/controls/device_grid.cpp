#include "shell/controls/device_grid.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace bitloom {

int deviceEdge(int logical, qreal scale)
{
    // The product and the rounding (halves up) of Qt's clip of a paint.
    return static_cast<int>(std::floor(logical * scale + 0.5));
}

int logicalPixelAt(int devicePixel, qreal scale)
{
    // A guess from the division, put right by the edges themselves, so that the answer agrees
    // with deviceEdge however the two roundings fall.
    int pixel = static_cast<int>(std::floor((devicePixel + 0.5) / scale));
    while (deviceEdge(pixel, scale) > devicePixel)
        --pixel;
    while (deviceEdge(pixel + 1, scale) <= devicePixel)
        ++pixel;
    return pixel;
}

int devicePixelUnder(qreal position, qreal scale)
{
    const qreal waylandStep = scale / 256;
    return static_cast<int>(std::floor(position * scale + waylandStep));
}

int viewPixelUnder(qreal position, int viewOrigin, qreal windowScale, qreal paintScale)
{
    return logicalPixelAt(devicePixelUnder(position, windowScale), paintScale) - viewOrigin;
}

namespace {

// Qt 6.4 (Debian 12) only: it paints at the window's scale rounded down to 1/65536 but maps what
// it sends to the screen with the exact scale. Qt 6.8 paints at the exact scale (checked at 1.1,
// 1.2, 1.5 and 2.2, offscreen and on X), so this goes with Debian 12.
bool paintsAtARoundedScale([[maybe_unused]] const QWidget &widget, [[maybe_unused]] qreal windowScale)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    return widget.devicePixelRatioF() != windowScale;
#else
    return false;
#endif
}

} // namespace

bool repaintsCanFallShort(const QWidget &widget)
{
    const QWindow *window = widget.window()->windowHandle();
    if (!window)
        return false;
    const qreal scale = window->devicePixelRatio();
    if (paintsAtARoundedScale(widget, scale))
        return true;
    // On X the window manager frames the window in windows of its own; on Wayland a frame is
    // the title bar Qt draws in the window's own buffer.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return false;
    const QMargins frame = window->frameMargins();
    const auto offGrid = [scale](int margin) { return margin * scale != std::floor(margin * scale); };
    return offGrid(frame.left()) || offGrid(frame.top());
}

GridPainter::GridPainter(QPainter &painter) : m_painter(painter)
{
    const QTransform toDevice = painter.deviceTransform();
    m_scale = toDevice.m11();
    m_origin = QPoint(qRound(toDevice.dx() / m_scale), qRound(toDevice.dy() / m_scale));
    painter.setWorldTransform(toDevice.inverted());
}

void GridPainter::fillRect(const QRect &rect, const QColor &colour)
{
    const QRect inWindow = rect.translated(m_origin);
    const QPoint topLeft(deviceEdge(inWindow.left(), m_scale), deviceEdge(inWindow.top(), m_scale));
    const QPoint end(deviceEdge(inWindow.left() + inWindow.width(), m_scale),
                     deviceEdge(inWindow.top() + inWindow.height(), m_scale));
    m_painter.fillRect(QRect(topLeft, end - QPoint(1, 1)), colour);
}

} // namespace bitloom
